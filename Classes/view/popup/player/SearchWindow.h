// The search for players and alliances by a text: two tabs, an edit field, a search button and a grid of the
// results (two players or one alliance a row) that ends in a status row; pulling the list past its end loads the
// next page. A player result opens its action panel, an alliance result the alliance's page.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "model/PlayerRankDataInfo.h"
#include "net/AwaitedRequest.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableViewCell.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class RVLabel;
class UnionInfo;
class WaitingPanel;

namespace engine {
class Array;
class ControlButton;
class EditBox;
class Scale9Sprite;
class Sprite;
class SpriteBatchNode;
} // namespace engine

/// One result of the grid, or the status row at its end.
class SearchInfoCell : public engine::Creatable<SearchInfoCell, engine::TableViewCell>,
                       public LayoutBinder,
                       public engine::TouchDelegate {
public:
    static constexpr const char* kLayout = "SearchCell";
    enum State : int32_t { kResult = 0, kMore = 1, kLimit = 2, kAll = 3, kNothing = 4, kTooShort = 5 };
    enum Kind : int32_t { kPlayer = 1, kAlliance = 2 };
    /// The child tag of the portrait and of the flag.
    static constexpr int kPictureTag = 444;

    SearchInfoCell();
    ~SearchInfoCell() override;

    virtual bool init(PlayerSeekInfo* player, UnionInfo* alliance, engine::Node* list, int32_t state, int32_t kind);
    void setCellData(PlayerSeekInfo* player, UnionInfo* alliance, engine::Node* list, int32_t state, int32_t kind);
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int32_t getState() const { return m_state; }
    int32_t getKind() const { return m_kind; }
    RVLabel* getTipLabel() const { return m_tipLabel; }
    /// The status text of a state for a kind; empty for a result.
    static std::string stateText(int32_t state, int32_t kind);

private:
    void bindLayout(LayoutBindings& bind) override;
    void darken(bool dark);
    bool inPlayerArea(engine::Touch* touch) const;
    bool inAllianceArea(engine::Touch* touch) const;

    PlayerSeekInfo* m_player = nullptr;
    UnionInfo* m_alliance = nullptr;
    engine::Node* m_list = nullptr;
    int32_t m_state = kResult;
    int32_t m_kind = kPlayer;

    SafeObject<RVLabel> m_tipLabel;
    SafeObject<engine::Node> m_playerNode;
    SafeObject<engine::Node> m_clickNode1;
    SafeObject<engine::Node> m_clickNode2;
    SafeObject<engine::Node> m_playerIconNode;
    SafeObject<engine::Sprite> m_flagBg;
    SafeObject<RVLabel> m_myAlliLabel;
    SafeObject<RVLabel> m_myAlliNameLabel;
    SafeObject<RVLabel> m_kingdomLabel;
    SafeObject<RVLabel> m_playerNameLabel;
    SafeObject<engine::Node> m_allianceNode;
    SafeObject<RVLabel> m_alliNameLabel;
    SafeObject<RVLabel> m_leaderLabel;
    SafeObject<RVLabel> m_numLabel;
    SafeObject<RVLabel> m_forceLabel;
    SafeObject<RVLabel> m_alliLanLabel;
    SafeObject<engine::Node> m_allianceIconNode;
    SafeObject<engine::Node> m_clickNode;
    SafeObject<engine::Scale9Sprite> m_bg;
};

class SearchWindow : public engine::Creatable<SearchWindow, BasePopWindow>,
                     public RVMultiColTableViewDataSource,
                     public RVMultiColTableViewDelegate {
public:
    static constexpr const char* kLayout = "SearchView";
    static constexpr int kPlayerTab = 1;
    static constexpr int kAllianceTab = 2;
    /// A search text needs this many bytes.
    static constexpr size_t kShortestText = 3;
    /// A pull this far past the list's end loads the next page.
    static constexpr float kPullToLoad = 30;

    SearchWindow();
    ~SearchWindow() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void onClickPlayerIcon();
    void onClickAllianceIcon();
    void onClickSearchIcon();
    void addLoadAnimition();
    void removeLoadAnimition();
    void generateSearchTabView();
    void generateSearchTabViewMore();
    void callMoreInfo(float unused);
    void getSearchPlayerData(engine::Ref* reply);
    void getSearchAllianceData(engine::Ref* reply);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Size gridSizeForTable(RVMultiColTableView* table) override;
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override;
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    int getTab() const { return m_tab; }
    size_t resultCount(int tab) const;
    uint32_t getTotal(int tab) const { return m_tabs[index(tab)].total; }
    uint32_t getMax(int tab) const { return m_tabs[index(tab)].max; }
    uint32_t getFirstPage(int tab) const { return m_tabs[index(tab)].firstPage; }
    const std::string& getLastText(int tab) const { return m_tabs[index(tab)].lastText; }
    engine::EditBox* getEditBox() const { return m_editBox; }
    RVMultiColTableView* getGrid() const { return m_grid; }
    bool isLoading() const { return m_spinner != nullptr; }
    /// The waiting mark over the search button is shown.
    bool isWaitingShown() const { return m_waitingPanel != nullptr; }
    /// A search or a page is out on a link that still stands, and its answer has not come.
    bool isAwaitingAnswer() const;
    const std::vector<PlayerSeekInfo>& getPlayers() const { return m_players; }

private:
    struct TabState {
        uint32_t total = 0;
        uint32_t max = 0;
        uint32_t firstPage = 0;
        std::string lastText;
    };
    /// A tab's last request, whose reply is awaited.
    struct Pending {
        std::string text;
        int page = 0;
        AwaitedRequest awaited;
    };

    void bindLayout(LayoutBindings& bind) override;
    static size_t index(int tab) { return tab == kAllianceTab ? 1 : 0; }
    void showTab(int tab);
    void clearResults(int tab);
    void showWaiting();
    void removeWaiting();
    void request(int tab, const std::string& text, int page);
    /// Ends the wait once no request is out any more on the link that stands, though none was answered.
    void watchLink(float unused);
    void onPlayersFound(engine::Ref* reply);
    void onAlliancesFound(engine::Ref* reply);
    void takeReply(int tab, engine::Ref* reply);
    void appendResults(int tab, const engine::Array* list);

    SafeObject<engine::EditBox> m_editBox;
    SafeObject<RVMultiColTableView> m_grid;
    SafeObject<engine::Sprite> m_spinner;
    SafeObject<engine::SpriteBatchNode> m_background;
    int m_tab = kPlayerTab;
    std::vector<PlayerSeekInfo> m_players;
    SafeObject<engine::Array> m_alliances;
    SafeObject<WaitingPanel> m_waitingPanel;
    std::array<TabState, 2> m_tabs{};
    std::array<Pending, 2> m_pending{};
    bool m_awaitingAlliances = false;

    SafeObject<engine::ControlButton> m_playerBtn;
    SafeObject<engine::ControlButton> m_allianceBtn;
    SafeObject<engine::ControlButton> m_searchBtn;
    SafeObject<engine::Node> m_editNode;
    SafeObject<engine::Node> m_listNode;
    SafeObject<engine::Node> m_bgNode;
};
