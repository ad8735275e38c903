// The alliance fortress: whether the alliance holds one of the small fortresses of the map, and for the one it holds
// the bonus, the enemy army that will come and its count-down; the fortress rewards lead to their own dialog.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include "DseReward.pb.h"
#include "DseWorldPoint.pb.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

class RVLabel;
struct WorldCityInfo;

namespace engine {
class Array;
} // namespace engine

/// One fortress reward box with its count-down.
class UnionRewardCell : public engine::Creatable<UnionRewardCell, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "UnionFortRewardCell";

    UnionRewardCell();
    ~UnionRewardCell() override;

    bool init();
    void onEnter() override;
    void onExit() override;
    void setData(int64_t start, int64_t value);
    /// Called once when the count-down ends while the row shows it.
    void setOnEnded(std::function<void(int64_t end)> onEnded) { m_onEnded = std::move(onEnded); }
    void tick(float elapsed);

    int64_t getEnd() const { return m_end; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<engine::Node> m_iconNode;
    int64_t m_start = 0;
    int64_t m_end = 0;
    int64_t m_value = 0;
    /// Told once when the count-down is over.
    std::function<void(int64_t end)> m_onEnded;
};

/// The fortress reward boxes and the button that claims them.
class UnionRewardWindow : public engine::Creatable<UnionRewardWindow, BasePopWindow>,
                          public engine::TableViewDataSource,
                          public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UnionFortReward";
    static constexpr const char* kRewardNotice = "msgFortressReward";
    static constexpr engine::Size kRowSize{530, 137};

    UnionRewardWindow();
    ~UnionRewardWindow() override;

    bool init();
    void onEnter() override;
    void onExit() override;

    void onDataChanged(engine::Ref* object);
    void onCloseClick();
    void onReceiveClick();

    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override { return kRowSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    size_t getRewardCount() const { return m_rewards.size(); }
    engine::TableView* getTable() const { return m_tableView; }
    /// Asks for the reward state again when the row at an index reaches its end: once for each row and end, so that
    /// a reply showing the same ended rows again does not ask again, while rows that end together each ask.
    void askState(unsigned row, int64_t end);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_titleLabel;
    SafeObject<engine::ControlButton> m_closeButton;
    SafeObject<engine::ControlButton> m_receiveButton;
    SafeObject<engine::Node> m_scrollArea;
    SafeObject<engine::Node> m_mainNode;
    std::vector<int32_t> m_rewards;
    SafeObject<engine::TableView> m_tableView;
    int32_t m_effectiveTime = 0;
    std::set<std::pair<unsigned, int64_t>> m_askedEnds;
};

class UnionFortWindow : public engine::Creatable<UnionFortWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "UnionFortWindow";
    static constexpr const char* kPointNotice = "dseWorldPointBack";
    static constexpr int kSlots = 4;

    UnionFortWindow();
    ~UnionFortWindow() override;

    bool init();
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void onTabClick1();
    void onTabClick2();
    void onMarchClick();
    void onWatchClick();
    void onHelpClick();
    void onWorldPointBack(engine::Ref* object);
    void onRewardBack(engine::Ref* object);
    void onTab1DataBack();
    void fillDownNode();
    /// The enemy army records of the own fortress, each serialized into an engine string.
    engine::Array* getEnemyArmyArr() const;
    void purgeWorldCityInfo();

    int getOwnFortress() const { return m_ownFortress; }
    int getHeldCount() const { return m_heldCount; }
    int64_t getEnemyTotal() const;

    /// The count-down to the NPC time, each frame while the alliance holds a fortress.
    void tick(float elapsed);

private:
    void bindLayout(LayoutBindings& bind) override;
    void askPoints();
    /// The own fortress's part of the reply; null without a point.
    const ExNpcSmall* ownFortress() const;

    SafeObject<engine::ControlButton> m_marchButton;
    SafeObject<engine::ControlButton> m_watchButton;
    SafeObject<engine::ControlButton> m_tab1;
    SafeObject<engine::ControlButton> m_tab2;
    SafeObject<RVLabel> m_collectionNum;
    SafeObject<RVLabel> m_rewardTipsTxt;
    SafeObject<RVLabel> m_getdrewardText;
    SafeObject<RVLabel> m_collectionText;
    SafeObject<RVLabel> m_noFortText;
    SafeObject<RVLabel> m_noFortTip;
    SafeObject<RVLabel> m_soldierText;
    SafeObject<RVLabel> m_enemytipsText1;
    SafeObject<RVLabel> m_enemytipsText2;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_fortressNode;
    SafeObject<engine::Node> m_nofortress;
    SafeObject<engine::Node> m_rewardNode;
    SafeObject<engine::Node> m_downNode;
    std::array<SafeObject<engine::Node>, kSlots> m_armyIcons;
    std::array<SafeObject<engine::Node>, kSlots> m_armies;
    std::array<SafeObject<RVLabel>, kSlots> m_numTexts;
    DseWorldPoint m_pointReply;
    DseReward m_rewardReply;
    std::unique_ptr<WorldCityInfo> m_lentPoint;
    int m_ownFortress = -1;
    int m_heldCount = 0;
    bool m_ticking = false;
    /// The NPC time that the count-down last asked again for: a reply that keeps a time already past asks once.
    int64_t m_askedForNpcTime = -1;
};
