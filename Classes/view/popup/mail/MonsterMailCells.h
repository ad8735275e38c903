// The three views of one monster report in the grouped monster mail list: a first kill, a lost or missed attack,
// and a victory. Each shows the title, the time, the monster's picture, name and level and its position, the troop
// figures or a tip, and the grid of rewards; a tap on the position takes the player to the monster's tile.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

class MailFreakCellList;
class MailFreakInfo;
class RVLabel;

namespace engine {
class Array;
class Scale9Sprite;
} // namespace engine

/// What the three views share: the members, the common lines, the reward grid and the tap on the position.
class MonsterMailView : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 130;
    static constexpr int kColumns = 4;
    static constexpr float kColumnStep = 140;
    static constexpr float kRowStep = 160;
    static constexpr int kTouchPriority = 2;
    static constexpr float kTapTravel = 10;

    MonsterMailView();
    ~MonsterMailView() override;

    /// The rows of the reward grid of an entry: one for none.
    static int rewardRows(const MailFreakInfo* entry);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    MailFreakInfo* getEntry() const { return m_entry; }
    engine::Node* getRewardNode() const { return m_rewardNode; }
    engine::Node* getTotalNode() const { return m_totalNode; }
    engine::Node* getHeadNode() const { return m_headNode; }
    engine::Node* getPosBG() const { return m_posBG; }
    engine::Node* getArmInfoNode() const { return m_armInfoNode; }
    engine::Node* getMissNode() const { return m_nodeMiss; }
    engine::Node* getFailNode() const { return m_nodeFail; }
    engine::Scale9Sprite* getRewardBG() const { return m_rewardBG; }
    RVLabel* getTitleText() const { return m_titleText; }
    RVLabel* getNameText() const { return m_nameText; }
    RVLabel* getPosText() const { return m_posTxt; }
    RVLabel* getTipText() const { return m_tipText; }
    RVLabel* getFirstKillTip() const { return m_firstkillTipText; }
    RVLabel* getMissText() const { return m_missText; }
    RVLabel* getPowerText() const { return m_powerText; }
    RVLabel* getWoundedText() const { return m_woundedText; }
    RVLabel* getNumText() const { return m_numText; }
    RVLabel* getKillText() const { return m_killText; }

protected:
    /// Which of the three views: each binds its own members of the layout.
    enum class Look { FirstKill, Lost, Victory };

    bool loadView(Look look, std::string_view layout, MailFreakInfo* entry, MailFreakCellList* list, int index);
    void keep(MailFreakInfo* entry, MailFreakCellList* list, int index);
    /// Time, name and level, position and picture.
    void fillShared();
    void fillTroops();
    /// Draws the grid and moves the lower node down by its growth.
    void drawRewards(engine::Node* lower);
    std::string levelText() const;
    std::string nameText() const;
    void bindLayout(LayoutBindings& bind) override;

    MailFreakInfo* m_entry = nullptr;
    MailFreakCellList* m_list = nullptr;
    int m_index = 0;
    Look m_look = Look::FirstKill;
    engine::Vec2 m_touchStart;
    bool m_touchRegistered = false;
    SafeObject<engine::Node> m_root;

    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Node> m_headNode;
    SafeObject<engine::Scale9Sprite> m_underlineSpr;
    SafeObject<engine::Node> m_posBG;
    SafeObject<RVLabel> m_titleText;
    SafeObject<RVLabel> m_timeText;
    SafeObject<RVLabel> m_nameText;
    SafeObject<RVLabel> m_posTxt;
    SafeObject<RVLabel> m_firstkillTipText;
    SafeObject<RVLabel> m_tipText;
    SafeObject<engine::Scale9Sprite> m_rewardBG;
    SafeObject<RVLabel> m_rewardTitleText;
    SafeObject<engine::Node> m_rewardNode;
    SafeObject<RVLabel> m_powerTitleText;
    SafeObject<RVLabel> m_powerText;
    SafeObject<RVLabel> m_woundedTitleText;
    SafeObject<RVLabel> m_woundedText;
    SafeObject<RVLabel> m_numTitleText;
    SafeObject<RVLabel> m_numText;
    SafeObject<RVLabel> m_killTitleText;
    SafeObject<RVLabel> m_killText;
    SafeObject<engine::Node> m_armInfoNode;
    SafeObject<RVLabel> m_missText;
    SafeObject<engine::Node> m_nodeMiss;
    SafeObject<engine::Node> m_nodeFail;
};

class MonsterFirstKillMailCell : public engine::Creatable<MonsterFirstKillMailCell, MonsterMailView> {
public:
    static constexpr std::string_view kLayout = "MailMonster1Cell";

    bool init(MailFreakInfo* entry, MailFreakCellList* list, int index);
    void setCellData(MailFreakInfo* entry, MailFreakCellList* list, int index);
};

class MonsterFailMailCell : public engine::Creatable<MonsterFailMailCell, MonsterMailView> {
public:
    static constexpr std::string_view kLayout = "MailMonsterCell";

    /// With `miss` the attack found no monster; without it the attack was lost.
    bool init(MailFreakInfo* entry, MailFreakCellList* list, int index, bool miss);
    void setData(MailFreakInfo* entry, MailFreakCellList* list, int index, bool miss);
};

class MonsterVictoryMailCell : public engine::Creatable<MonsterVictoryMailCell, MonsterMailView> {
public:
    static constexpr std::string_view kLayout = "MailMonster2Cell";

    bool init(MailFreakInfo* entry, MailFreakCellList* list, int index);
    void setData(MailFreakInfo* entry, MailFreakCellList* list, int index);
};
