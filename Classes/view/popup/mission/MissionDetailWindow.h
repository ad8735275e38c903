// The detail page of one quest: its id, title, progress and icon, its rewards one row each, and one button that
// claims the reward or, for the three special quests, performs their own action.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/TableViewCell.h"

#include <string_view>

class QuestionInfo;
class RVLabel;

namespace engine {
class Array;
class ControlButton;
class Scale9Sprite;
} // namespace engine

/// One reward of the quest: its picture, name and amount.
class AchievementDetailRewardCell : public engine::Creatable<AchievementDetailRewardCell, engine::TableViewCell>,
                                    public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "MissionItemInfoAward";
    static constexpr int kItemIconSize = 55;

    AchievementDetailRewardCell();
    ~AchievementDetailRewardCell() override;

    bool init(QuestionInfo* quest, int index);
    /// Fills the row from reward `index` of the quest, emptying what an earlier fill showed.
    void setData(QuestionInfo* quest, int index);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<QuestionInfo> m_quest;
    int m_index = 0;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_nameText;
    SafeObject<RVLabel> m_numText;
};

class MissionDetailWindow : public engine::Creatable<MissionDetailWindow, BasePopWindow>,
                            public RVMultiColTableViewDataSource,
                            public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "AchievementInfoPopUpView";
    static constexpr float kGridWidth = 240;
    static constexpr float kGridHeight = 70;

    MissionDetailWindow();
    ~MissionDetailWindow() override;

    bool init(QuestionInfo* quest);
    void onEnter() override;

    /// Refills the kind line, the icon, the button and the rewards from the quest.
    void refreshWindow(engine::Ref* object = nullptr);
    void rewardButtonTouch(engine::Ref* sender, engine::ControlEvent event);

    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    engine::Size gridSizeForTable(RVMultiColTableView* table) override;
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return 1; }
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;

    QuestionInfo* getQuest() const { return m_quest; }
    RVMultiColTableView* getTable() const { return m_table; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<QuestionInfo> m_quest;
    SafeObject<RVMultiColTableView> m_table;
    SafeObject<engine::Array> m_cells;

    SafeObject<RVLabel> m_titleTxt;
    SafeObject<RVLabel> m_nameText;
    SafeObject<RVLabel> m_descTxt;
    SafeObject<engine::Scale9Sprite> m_progress;
    SafeObject<RVLabel> m_progressTxt;
    SafeObject<RVLabel> m_rewardTitle;
    SafeObject<engine::ControlButton> m_rewardBtn;
    SafeObject<engine::Node> m_headNode;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Node> m_rewardListNode;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::Scale9Sprite> m_rewardListBG;
    SafeObject<engine::Node> m_listNode;
};
