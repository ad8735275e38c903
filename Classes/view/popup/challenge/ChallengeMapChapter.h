// The chapter of the chapter map: one medal for every stage of the stage line, each on a slot of the line's own
// layout, showing its number, its kind and whether it is closed, open or passed.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

/// The mark around the open medal.
class ChallengeMedalOpen : public engine::Creatable<ChallengeMedalOpen, RvAnimNode> {
public:
    static constexpr std::string_view kLayout = "ChallengeChooseItemV2open";
    virtual bool init();
};

/// The glow under the open medal.
class ChallengeMedalOpening : public engine::Creatable<ChallengeMedalOpening, RvAnimNode> {
public:
    static constexpr std::string_view kLayout = "ChallengeChooseItemV2opening";
    bool init();
};

class ChallengeMedal : public engine::Creatable<ChallengeMedal, RvAnimNode>, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "ChallengeChooseItemV2";
    enum State : int32_t { Close = 0, Open = 1, Pass = 2 };
    enum Type : int32_t { Plain = 0, Gold = 1, Boss = 2 };
    /// Where the decorations of the open medal sit on its main node.
    static constexpr float kDecorationAt = 60;

    ChallengeMedal();
    ~ChallengeMedal() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void setType(Type type);
    /// 0, 1 and 2 set that kind; any other value changes nothing.
    void setTypeByN(int value);
    Type getType() const { return m_type; }
    void setState(State state);
    State getState() const { return m_state; }
    void setNumber(const std::string& text);
    void setTouchFunc(std::function<void(int)> func) { m_touchFunc = std::move(func); }
    virtual int getIndex() const { return m_index; }
    virtual void setIndex(int index) { m_index = index; }

    engine::Node* getMainNode() const { return m_mainNode; }
    bool hasDecorations() const { return m_open != nullptr && m_opening != nullptr; }

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

private:
    void bindLayout(LayoutBindings& bind) override;
    void removeDecorations();

    int m_index = 0;
    State m_state = Close;
    Type m_type = Plain;
    std::function<void(int)> m_touchFunc;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_typeNode;
    SafeObject<engine::Sprite> m_goldSpr;
    SafeObject<engine::Sprite> m_bossSpr;
    SafeObject<RVLabelBMFont> m_number;
    SafeObject<ChallengeMedalOpen> m_open;
    SafeObject<ChallengeMedalOpening> m_opening;
};

class ChallengeMapChapter : public engine::Creatable<ChallengeMapChapter, engine::Node>, public LayoutBinder {
public:
    /// The seconds a page takes to slide in.
    static constexpr float kPageSlideSeconds = 0.3F;

    ChallengeMapChapter();
    ~ChallengeMapChapter() override;

    virtual bool init(int bigStage, int smallStage);
    bool onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node) override;

    using engine::Node::update;
    void update();
    void gotoPage(int page);
    ChallengeMedal* getCurrentMedal() const;

    const std::vector<SafeObject<ChallengeMedal>>& getMedals() const { return m_medals; }
    int getLastPage() const { return m_lastPage; }
    int getCurrentPage() const { return m_currentPage; }
    engine::Node* getMainNode() const { return m_mainNode; }
    const engine::Vec2& getOrigin() const { return m_origin; }

private:
    void onMedalTouched(int stageId);

    int m_bigStage = 0;
    int m_smallStage = 0;
    engine::Vec2 m_origin;
    int m_currentPage = 0;
    int m_lastPage = -1;
    SafeObject<engine::Node> m_mainNode;
    std::map<std::string, SafeObject<engine::Node>, std::less<>> m_slots;
    std::vector<SafeObject<ChallengeMedal>> m_medals;
};
