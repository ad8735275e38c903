// One participant card of the battle detail window: the player's portrait, alliance tag and name, level and world
// coordinates (a link to that tile), then one row per unit kind; the main defender's card of a city defence adds
// its trap rows and its turret row.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

#include <string_view>

class MailDataInfo;
class RVLabel;

namespace engine {
class Array;
class Dictionary;
class Scale9Sprite;
class Sprite;
} // namespace engine

class MailsFightingDetailCells : public engine::Creatable<MailsFightingDetailCells, engine::Node>,
                                 public LayoutBinder,
                                 public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "LetterFightDetailItem";
    static constexpr int kTouchPriority = -2;
    /// The card's top part, above its unit rows.
    static constexpr float kTopHeight = 180;
    static constexpr float kPortraitWidth = 95;
    static constexpr const char* kDefaultPortrait = "portrait044.png";
    /// The battle type of a city's defence, whose main defender also shows traps and the turret.
    static constexpr int kCityDefence = 2;

    MailsFightingDetailCells();
    ~MailsFightingDetailCells() override;

    /// Index 0 is the side's main player, n the n-th helping player. The card holds the record while it lives.
    bool init(MailDataInfo* mail, bool attacker, int index);
    void onEnter() override;
    void onExit() override;

    void initedSoldiersArray(engine::Array* units);
    void initedTrapArrays(engine::Array* traps);
    void initedBombUnit(engine::Dictionary* turret);
    void plusSoldiersCell(engine::Dictionary* unit, bool underline);
    void plusTrapCell(engine::Dictionary* unit, bool underline);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    float getCardHeight() const { return m_cardHeight; }
    const engine::Vec2& getTile() const { return m_tile; }
    bool isAttacker() const { return m_attacker; }
    int getIndex() const { return m_index; }
    engine::Node* getRowHolder() const { return m_baseNode; }
    engine::Node* getPortraitHolder() const { return m_picNode; }
    engine::Node* getTouchArea() const { return m_touchNode; }
    engine::Node* getRedBackground() const;
    engine::Node* getBlueBackground() const;
    engine::Node* getUnderline() const;
    RVLabel* getNameLabel() const { return m_nameLabel; }
    RVLabel* getLevelLabel() const { return m_nameLabel1; }
    RVLabel* getPointLabel() const { return m_pointLabel; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// The main defender of a city defence: its last soldier row keeps its line, and trap and turret rows follow.
    bool showsDefences() const;
    void addRow(engine::Dictionary* unit, bool underline, bool trap, bool turret);

    SafeObject<MailDataInfo> m_mail;
    bool m_attacker = false;
    int m_index = 0;
    engine::Vec2 m_touchStart;
    engine::Vec2 m_tile;
    float m_cardHeight = kTopHeight;

    SafeObject<engine::Node> m_baseNode;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Scale9Sprite> m_bgBlue;
    SafeObject<engine::Scale9Sprite> m_bgRed;
    SafeObject<engine::Scale9Sprite> m_underlineSpr;
    SafeObject<engine::Sprite> m_iconAttSpr;
    SafeObject<engine::Sprite> m_iconDefSpr;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_nameLabel1;
    SafeObject<RVLabel> m_pointLabel;
    SafeObject<engine::Node> m_touchNode;
};
