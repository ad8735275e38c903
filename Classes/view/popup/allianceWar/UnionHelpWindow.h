// The alliance's help requests: a page listing the open requests of the members, one row each, from which the player
// helps one request or every other member's at once; outside an alliance the page invites the player to join one.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"
#include "view/popup/ListRowSizes.h"
#include "view/popup/allianceWar/UnionHelp.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>
#include <vector>

class RVLabel;
class RVLabelTTF;
class RVUserHImgNode;

namespace engine {
class Dictionary;
class Scale9Sprite;
class Sprite;
} // namespace engine

/// One help request of the list, with its asker, its progress and, for another member's request, the help button.
class UnionHelpWindowCell : public engine::Creatable<UnionHelpWindowCell, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "UnionHelpWindowItem";

    UnionHelpWindowCell();
    /// A row still waiting for its reward stops observing here.
    ~UnionHelpWindowCell() override;

    virtual bool init();
    /// Shows the record, which the window's list owns.
    void bind(const UnionHelp* record);
    virtual const UnionHelp* getUnionHelp() const { return m_unionHelp; }
    virtual void setUnionHelp(const UnionHelp* record) { m_unionHelp = record; }

    void onHelpClickHandle();
    /// The reward of a help has come: this row's request is done.
    void helpSuccessHandle(engine::Ref* reward);

    bool isWaiting() const { return !m_sentHelpId.empty(); }
    engine::ControlButton* getHelpButton() const { return m_helpBtn; }
    RVLabel* getDescText() const { return m_descTxt; }
    engine::Scale9Sprite* getProgressBar() const { return m_progress; }
    int getProgressWidth() const { return m_progressWidth; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_iconPlaceHolder;
    SafeObject<RVLabel> m_descTxt;
    SafeObject<RVLabelTTF> m_nameLabel;
    SafeObject<RVLabel> m_progressTxt;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Scale9Sprite> m_progress;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::ControlButton> m_helpBtn;
    SafeObject<RVUserHImgNode> m_headImage;
    const UnionHelp* m_unionHelp = nullptr;
    int m_progressWidth = 0;
    /// The description's width scale in the layout, before any squeeze.
    float m_descScaleX = 1;
    /// The id of the request this row helped, copied when it sent, since the list may change before the reward.
    std::string m_sentHelpId;
};

class UnionHelpWindow : public engine::Creatable<UnionHelpWindow, BasePopWindow>,
                        public engine::TableViewDataSource,
                        public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UnionHelpWindow";
    /// The count of requests the player may help changed.
    static constexpr const char* kCountNotice = "msg_alliance_help_num_change";
    /// A row's help was paid: the request leaves the list.
    static constexpr const char* kHelpedNotice = "msg_update_alliance_help_data";
    static constexpr const char* kListNotice = "msg.get.displayhelp";
    static constexpr const char* kRewardNotice = "msg.ALLIANCEHelp.back";
    static constexpr const char* kNewNotice = "msg_alliance_new_help";
    static constexpr const char* kCountOfOneNotice = "msg_alliance_help_one_num";

    UnionHelpWindow();
    ~UnionHelpWindow() override;

    virtual bool init(bool loadCommonRes);
    void onEnter() override;
    void onExit() override;

    engine::Size cellSizeForTable(engine::TableView* table) override { return HELP_CELL_SIZE; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override { return HELP_CELL_SIZE; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    void dealRefreshDisplayHelp(engine::Ref* object);
    void addOneHelpHandle(engine::Ref* object);
    void updateHelpDataHandle(engine::Ref* object);
    void removeOneHelpHandle(engine::Ref* object);
    void clickHellpAllHandle();
    void openJoinUnion();
    void onHelpBack(engine::Ref* object);

    void setHelpIndex(int index) { m_helpIndex = index; }
    int getHelpIndex() const { return m_helpIndex; }
    const std::vector<UnionHelp>& getHelpList() const { return m_helpList; }
    engine::TableView* getTable() const { return m_tableView; }
    engine::ControlButton* getHelpAllButton() const { return m_helpAll; }
    engine::Node* getNoHelpNode() const { return m_noHelpNode; }
    engine::Node* getMarker() const { return m_sanjiaoNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void refreshView();
    void insertRecord(UnionHelp record);
    void showSpinner();
    bool hasOthersRequest() const;
    void stopObservingReward();

    int m_helpIndex = -1;
    int m_lastFlyTime = 0;
    bool m_loadCommonRes = false;
    bool m_inAlliance = false;
    bool m_rewardObserved = false;
    SafeObject<engine::ControlButton> m_helpAll;
    SafeObject<engine::ControlButton> m_btnJoin;
    SafeObject<RVLabel> m_noAllianceTip;
    SafeObject<RVLabel> m_noAllianceTip1;
    SafeObject<engine::Node> m_buttonNode;
    SafeObject<engine::Node> m_noAllianeNode;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_sanjiaoNode;
    SafeObject<RVLabel> m_tipTxt;
    SafeObject<engine::TableView> m_tableView;
    SafeObject<engine::Sprite> m_loadingSprite;
    SafeObject<RVLabel> m_btnJoinTitle;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_noHelpNode;
    std::vector<UnionHelp> m_helpList;
    /// Rows given back while still waiting for their reward, held until it comes.
    std::vector<engine::RefPtr<UnionHelpWindowCell>> m_recycledCells;
};
