// The head row of a scout report: the scouted player (portrait, name, level, position) or alliance building, or a
// failure note; and the whole content of a being-scouted notice: who scouted the city.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/base/Dictionary.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

#include <string>
#include <string_view>

class MailDataInfo;
class RVLabel;
class RVLabelTTF;
class RVUserHImgNode;

namespace engine {
class Scale9Sprite;
class Touch;
} // namespace engine

/// The portrait file of a portrait name: the name followed by ".png", and "portrait044.png" for none. A player
/// who never chose a portrait is sent with an empty name, and ".png" alone names no picture: the report would show
/// a blank square where the face belongs, so the default portrait stands in.
std::string reportPortraitFile(const std::string& pic);

/// The notice that another player scouted the city.
class DetectedByPlayerCell : public engine::Node, public LayoutBinder, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "DetectedByPlayerCell";
    static constexpr float kPortraitWidth = 80;
    static constexpr float kTapTravel = 20;

    static DetectedByPlayerCell* create(MailDataInfo* mail);
    ~DetectedByPlayerCell() override;
    bool init(MailDataInfo* mail);
    void onEnter() override;
    void onExit() override;
    /// Nothing: the cell takes its own touches.
    void cellTouch(engine::Touch* touch) {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    RVLabelTTF* getTipText() const { return m_tipText; }
    engine::Node* getHeadNode() const { return m_playHeadNode; }
    engine::Scale9Sprite* getHeadBG() const { return m_headBG; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<MailDataInfo> m_mail;
    SafeObject<RVLabelTTF> m_tipText;
    SafeObject<engine::Node> m_playHeadNode;
    SafeObject<engine::Node> m_battlePicNode;
    SafeObject<RVLabel> m_playerTitle;
    SafeObject<engine::Scale9Sprite> m_headBG;
    SafeObject<RVUserHImgNode> m_headImage;
    engine::Vec2 m_touchStart;
    bool m_touchRegistered = false;
};

/// The target of a scout report; a tap on its position sends the world map there.
class DetectPlayerInfoCell : public engine::Node, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "DetectPlayerCell";
    static constexpr float kPortraitWidth = 94;
    static constexpr int kTerritoryPoint = 8;

    static DetectPlayerInfoCell* create(engine::Dictionary* user, int pointType);
    ~DetectPlayerInfoCell() override;
    bool init(engine::Dictionary* user, int pointType);
    /// A touch on the position area jumps the world map to the target and closes every window.
    void cellTouch(engine::Touch* touch);

    RVLabel* getLevelText() const { return m_playLv; }
    RVLabelTTF* getNameText() const { return m_playName; }
    RVLabel* getPointText() const { return m_playPoint; }
    RVLabel* getTitleText() const { return m_playerTitle; }
    RVLabel* getFailText() const { return m_failText; }
    engine::Node* getFailNode() const { return m_failNode; }
    engine::Node* getInfoNode() const { return m_palyInfoNode; }
    engine::Node* getHeadNode() const { return m_playHeadNode; }
    engine::Node* getPictureNode() const { return m_battlePicNode; }
    engine::Node* getPositionArea() const { return m_posBG; }
    RVLabel* getTowerTip() const { return m_towerTipTitle; }

private:
    void bindLayout(LayoutBindings& bind) override;

    /// Held: the tap reads it again.
    SafeObject<engine::Dictionary> m_user;
    int m_pointType = 0;
    SafeObject<RVLabel> m_playLv;
    SafeObject<RVLabelTTF> m_playName;
    SafeObject<RVLabel> m_playPoint;
    SafeObject<engine::Node> m_playHeadNode;
    SafeObject<engine::Node> m_palyInfoNode;
    SafeObject<engine::Node> m_posBG;
    SafeObject<engine::Node> m_failNode;
    SafeObject<RVLabel> m_failText;
    SafeObject<RVLabel> m_playerTitle;
    SafeObject<RVLabel> m_towerTipTitle;
    SafeObject<engine::Node> m_battlePicNode;
    SafeObject<RVUserHImgNode> m_headImage;
};
