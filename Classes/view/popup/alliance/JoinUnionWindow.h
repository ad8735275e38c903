// The alliance list: the server's alliances page by page, a search by name or tag, the way to an alliance's profile
// and to founding a new one. The HUD's alliance button opens it for a player without an alliance.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "net/AwaitedRequest.h"

#include <string_view>
#include <vector>

class RVLabel;
class RVLabelTTF;
class UnionInfo;

namespace engine {
class ControlButton;
class Dictionary;
class EditBox;
class Scale9Sprite;
class Sprite;
} // namespace engine

/// One row of the alliance list: flag, "(TAG) Name", leader, members, power and language, or the marker of an open
/// application. A row without a record is the list's footer, which asks the player to pull for more.
class JoinUnionCell : public engine::Creatable<JoinUnionCell, engine::TableViewCell>,
                      public engine::TouchDelegate,
                      public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "AddUnionItem";
    static constexpr int kLayoutTag = 111;
    static constexpr int kFooterTag = 222;
    static constexpr int kFlagTag = 444;
    static constexpr int kTouchPriority = 3;
    /// A touch that moves this far up or down is a scroll, not a tap.
    static constexpr float kTapSlop = 30;
    static constexpr float kFlagScale = 0.4F;

    JoinUnionCell();
    ~JoinUnionCell() override;

    /// The record is retained while the row shows it; the list node bounds the row's touches.
    bool init(UnionInfo* record, engine::Node* listNode);
    void onEnter() override;
    void onExit() override;

    void updateUnionInfo(UnionInfo* record);
    void setHlight();
    void unHlight();

    void onClickView();
    void onClickJoin();
    void onClickApply();
    void onClickRevoke();
    void joinSuccessHandle(engine::Ref* object);
    void successHandle(engine::Ref* object);
    void cancelApplyHandle(engine::Ref* object);
    void joinLaterHandle();
    /// Nothing calls it; it does nothing.
    void scrollTextHandle() {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    UnionInfo* getRecord() const { return m_record; }
    RVLabelTTF* getNameLabel() const { return m_nameLabel; }
    engine::Sprite* getLanguageIcon() const { return m_langIcon; }
    RVLabel* getFooterLabel() const { return m_footerLabel; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void fill();
    void setTint(const engine::Color3B& colour);
    void sendApplication(int type, std::string_view notice, void (JoinUnionCell::*handler)(engine::Ref*));

    SafeObject<RVLabelTTF> m_nameTxt;
    SafeObject<RVLabelTTF> m_leaderTxt;
    SafeObject<RVLabelTTF> m_allianceNumTxt;
    SafeObject<RVLabelTTF> m_forceTxt;
    SafeObject<RVLabelTTF> m_appTxt;
    SafeObject<engine::ControlButton> m_btnJoin;
    SafeObject<engine::ControlButton> m_applyBtn;
    SafeObject<engine::ControlButton> bntRevoke;
    SafeObject<engine::Node> m_appNode;
    SafeObject<engine::Node> m_allianceIcon;
    SafeObject<engine::Node> m_clickNode;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<RVLabelTTF> m_language;
    SafeObject<engine::Sprite> m_langIcon;
    SafeObject<RVLabelTTF> m_nameLabel;
    SafeObject<RVLabel> m_footerLabel;
    engine::Node* m_listNode = nullptr;
    engine::Vec2 m_touchStart;
    SafeObject<UnionInfo> m_record;
};

class JoinUnionWindow : public engine::Creatable<JoinUnionWindow, BasePopWindow>,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate {
public:
    static constexpr std::string_view kLayout = "AddUnionWindow";
    /// What every opener passes.
    static constexpr float kDefaultType = 11;
    static constexpr engine::Size kRowSize{640, 172};
    static constexpr engine::Size kFooterSize{640, 40};
    /// Rows per page as the next-page number counts them, and per page as the alliance controller counts pages.
    static constexpr int kRowsPerPage = 9;
    static constexpr int kAlliancesPerPage = 20;
    /// A pull past the end by more than this asks for the next page.
    static constexpr float kPullToLoad = 30;
    /// A pull past the end follows the finger at this fraction.
    static constexpr float kPullFollow = 1.0F / 5;
    static constexpr int kEmptyTextTag = 404;
    static constexpr float kOwnAllianceExtra = 100;
    static constexpr float kFreeCostShift = 70;

    JoinUnionWindow();
    ~JoinUnionWindow() override;

    virtual bool init(float type);
    void onEnter() override;
    void onExit() override;

    void createUnion();
    void onClickSearch();
    void updateUnion(engine::Ref* object);
    void getMoreInfo(engine::Ref* object);
    void callMoreInfo(float elapsed);
    void showUnion(engine::Ref* object);
    void addLoadAni();
    void removeLoadAni();
    /// Unbound refresh handlers: each asks for the refresh page again.
    void pageChangeHandle();
    void onclickBtn1() { pageChangeHandle(); }
    void onclickBtn2() { pageChangeHandle(); }
    void onclickBtn3() { pageChangeHandle(); }
    void onClickSelect() {}

    /// The page the further-page request asks for with that many records held.
    static int nextPageFor(size_t recordsHeld) { return static_cast<int>(recordsHeld / kRowsPerPage) + 1; }
    /// The pages of twenty that a total fills.
    static int pagesOfTwenty(int total) { return total / kAlliancesPerPage + (total % kAlliancesPerPage != 0 ? 1 : 0); }

    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {}
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const std::vector<engine::RefPtr<UnionInfo>>& getRecords() const { return m_records; }
    int getTotal() const { return m_total; }
    bool isPagingEnabled() const { return m_pagingEnabled; }
    /// A further page is asked for and its answer has not come.
    bool isPageRequested() const { return m_pageRequest.isOut(); }
    /// Observer of the page answers: the one to this window's request lets it ask again.
    void pageAnswered(engine::Ref* object);
    engine::TableView* getTable() const { return m_table; }
    engine::EditBox* getSearchBox() const { return m_searchBox; }
    engine::Node* getListNode() const { return m_allianceList; }
    engine::Sprite* getSpinner() const { return m_spinner; }
    RVLabel* getCostLabel() const { return m_createBtnCost; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void sendListRequest(int type, int page, const std::string& searchKey = {});
    void observeList();
    void appendRecords(const engine::Dictionary* reply);
    bool isFooter(unsigned idx) const { return idx == m_records.size(); }

    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Sprite> m_spinner;
    SafeObject<engine::ControlButton> m_btnAlliance;
    SafeObject<engine::ControlButton> m_btnSearch;
    SafeObject<RVLabel> m_createBtnCost;
    SafeObject<RVLabel> m_allianceBtnTitle;
    SafeObject<engine::Node> m_searchNode;
    SafeObject<engine::Node> m_allianceList;
    SafeObject<engine::TableView> m_table;
    SafeObject<engine::EditBox> m_searchBox;
    SafeObject<engine::Sprite> m_iconGold;
    std::vector<engine::RefPtr<UnionInfo>> m_records;
    int m_currentPage = 0;
    float m_windowType = kDefaultType;
    int m_total = 0;
    bool m_pagingEnabled = true;
    AwaitedRequest m_pageRequest;
    int m_highlightedRow = -1;
    engine::Vec2 m_touchStart;
};
