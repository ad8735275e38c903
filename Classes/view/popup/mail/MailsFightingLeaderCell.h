// One side's leading commander in a battle report: attacker or defender, the portrait, name with alliance tag,
// level and coordinates (a link to that tile of the world map), and six figures of the side's result.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

#include <string>
#include <string_view>

class RVLabel;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

class MailsFightingLeaderCell : public engine::Creatable<MailsFightingLeaderCell, engine::Node>,
                                public LayoutBinder,
                                public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "LetterFightLeaderItem";
    static constexpr int kTouchPriority = 2;
    static constexpr float kPortraitWidth = 120;
    static constexpr const char* kDefaultPortrait = "portrait044.png";
    /// A name that draws one line this high leaves room: the backgrounds shrink and the figures move up.
    static constexpr float kOneLineName = 24;
    static constexpr float kShortBackground = 160;
    static constexpr float kFiguresLift = 20;

    MailsFightingLeaderCell();
    ~MailsFightingLeaderCell() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    /// The figures: the power change (negative for a loss), kills, wounded, survivors, traps lost and dead.
    void setsParam(int power, int kill, int hurt, int left, int trap, int dead);
    /// The commander: its name (with the alliance tag), position index, side, portrait name without extension and
    /// level text.
    void setName(const std::string& name, int pointId, bool attacker, const std::string& pic, const std::string& level);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const engine::Vec2& getTile() const { return m_tile; }
    engine::Node* getPortraitHolder() const { return m_picNode; }
    engine::Node* getTouchArea() const { return m_touchNode; }
    engine::Node* getFigures() const { return m_paramNode; }
    engine::Node* getRedBackground() const;
    engine::Node* getBlueBackground() const;
    engine::Node* getUnderline() const;
    engine::Node* getAttackIcon() const;
    engine::Node* getDefenceIcon() const;
    RVLabel* getNameLabel() const { return m_nameLabel; }
    RVLabel* getLevelLabel() const { return m_levelLabel; }
    RVLabel* getPointLabel() const { return m_pointLabel; }
    RVLabel* getPowerLabel() const { return m_powerLabel; }
    RVLabel* getKillLabel() const { return m_kilLabel; }
    RVLabel* getHurtLabel() const { return m_hurtLabel; }
    RVLabel* getLeftLabel() const { return m_leftLabel; }
    RVLabel* getTrapLabel() const { return m_trapLabel; }
    RVLabel* getDeadLabel() const { return m_deadLabel; }

private:
    void bindLayout(LayoutBindings& bind) override;

    engine::Vec2 m_tile;
    /// A commander without a position shows no coordinates, and a tap on their place goes nowhere.
    bool m_hasTile = false;
    engine::Vec2 m_touchStart;

    SafeObject<engine::Sprite> m_iconAttSpr;
    SafeObject<engine::Sprite> m_iconDefSpr;
    SafeObject<engine::Scale9Sprite> m_bgRed;
    SafeObject<engine::Scale9Sprite> m_bgBlue;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_levelLabel;
    SafeObject<RVLabel> m_pointLabel;
    SafeObject<engine::Scale9Sprite> m_underlineSpr;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_paramNode;
    SafeObject<RVLabel> m_powerLabel;
    SafeObject<RVLabel> m_kilLabel;
    SafeObject<RVLabel> m_hurtLabel;
    SafeObject<RVLabel> m_leftLabel;
    SafeObject<RVLabel> m_trapLabel;
    SafeObject<RVLabel> m_deadLabel;
};
