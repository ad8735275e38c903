// The mailbox page: the personal, report and system tabs with their unread badges, the list of the tab's mails
// newest first, paged from the server by a pull past the end, the contents of listed mails fetched before the list
// shows, and the batch operations (select all, read all, delete the selection, delete the whole tab).
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "net/AwaitedRequest.h"

#include <set>
#include <string>
#include <string_view>

class MailDataInfo;
class RVLabel;
class RV_CheckBox;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

/// The background of the mail list: a tap on it that no row took closes every swiped row.
class LayerTouchBg : public engine::Creatable<LayerTouchBg, engine::Layer> {
public:
    static constexpr const char* kRecoverNotice = "mailListdeleterecover";
    static constexpr int kTouchPriority = 3;

    ~LayerTouchBg() override;
    bool init(const engine::Size& size);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

private:
    bool holds(const engine::Touch* touch) const;

    engine::Size m_size;
    bool m_registered = false;
};

class MailsPopUpWindow : public engine::Creatable<MailsPopUpWindow, BasePopWindow>,
                         public engine::TableViewDataSource,
                         public engine::TableViewDelegate {
public:
    static constexpr std::string_view kLayout = "LetterWindow";
    static constexpr int kRowHeight = 136;
    static constexpr float kRowWidth = 604;
    static constexpr float kLoadMoreHeight = 60;
    static constexpr int kLoadingLabelTag = 10001;
    /// A pull farther than this past the end asks for the next page.
    static constexpr float kPullDistance = 30;
    static constexpr int kTabCount = 3;

    MailsPopUpWindow();
    ~MailsPopUpWindow() override;

    /// Tab 0 personal, 1 reports, 2 system; a negative tab shows tab 1 from the window's second entry on.
    bool init(int tab);
    void onEnter() override;
    void onExit() override;

    /// Switches to a tab and loads its page 0.
    void onTabClickByType(int tab);

    // --- notifications ---------------------------------------------------------------------------------------------

    /// "mailListChange": a page arrived (a dictionary with "group" and, past page 0, "add") or mails changed.
    void refreshWindow(engine::Ref* object);
    /// "mailListAdd": mails were added (an integer).
    void refreshPlusList(engine::Ref* object);
    /// "mailreloadmore", and the end of a pull: asks for the next page.
    void sendReloadinfMoreMail();
    /// "mailListDelete": the row at that index was deleted.
    void deletedMailcellByList(engine::Ref* object);
    /// "checkBoxSelect" / "checkBoxUnselect" of the window's own check box.
    void oninspectBoxCallBack(engine::Ref* object);

    // --- the batch operations --------------------------------------------------------------------------------------

    void TabCallBack(engine::Ref* sender, engine::ControlEvent event);
    void ReadAllCallBack();
    void DeletedAllCallBack();
    void sureDeleteAllMails();
    void AllsSelected();
    void onDeleteds();
    void OKDeletedAllMail();
    void WriteMailsBtnCallBack();
    void onplusSaveCallBack();
    void DeletedCallBack();
    void OkDeletedMails();
    int getsShowType() const;
    void sorted();
    void WriteCallBack() {}
    void setsLoadingMoreFlag() {}
    int getsMaxMailNums() const;
    void resetMailsDeletedFlag();

    // --- the list --------------------------------------------------------------------------------------------------

    /// The keys of the tab's mails, newest first.
    void generatedsDataArr();
    /// Asks for the contents of listed mails that lack them; true when a request went out.
    bool getsDataSubject();
    void updateDataInfo();
    void setsUnreadingEffects();
    void plusLoadingGif();
    void minusLoadingGif();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// The mail key of a record: a chat room's id for a room, else its mail id.
    static std::string mailKeyOf(const MailDataInfo* mail);

    int getTab() const { return m_tab; }
    engine::Array* getKeyList() const { return m_keyList; }
    engine::TableView* getTableView() const { return m_tableView; }
    bool hasMore() const { return m_hasMore; }
    bool isContentLoading() const { return m_contentLoading; }
    bool isAllSelected() const { return m_allSelected; }
    bool isSpinnerShown() const { return m_spinner.getObject() != nullptr; }
    /// A page of the tab is asked for and its answer has not come.
    bool isPageRequested() const { return m_pageRequest.isOut(); }
    /// Observer of the page answers: the one to this window's request lets it ask again.
    void pageAnswered(engine::Ref* object);
    RV_CheckBox* getCheckBox() const { return m_checkBox; }
    engine::Node* getEmptyNote() const { return m_noMailParNode; }
    engine::Node* badgeOf(int tab) const;
    RVLabel* badgeTextOf(int tab) const;
    engine::ControlButton* tabButtonOf(int tab) const;

private:
    void bindLayout(LayoutBindings& bind) override;
    void onPullScheduled(float dt);
    void nextPageScheduled(float dt);

    int m_tab = 0;
    bool m_allSelected = false;
    bool m_tabChanged = false;
    int m_addedCount = 0;
    int m_removedHeight = 0;
    bool m_hasMore = false;
    AwaitedRequest m_pageRequest;
    bool m_contentLoading = false;
    float m_pullMinOffset = 0;
    float m_pullOffset = 0;
    float m_newMinOffset = 0;
    bool m_keepPosition = false;
    engine::Vec2 m_touchStart;
    /// Mail ids whose contents this tab load has asked for already: each is asked once, so that a reply that
    /// lacks one shows the list rather than asking again.
    std::set<std::string> m_askedContent;

    SafeObject<engine::TableView> m_tableView;
    SafeObject<engine::Array> m_keyList;
    SafeObject<engine::Array> m_spareList;
    SafeObject<RV_CheckBox> m_checkBox;
    SafeObject<engine::Sprite> m_spinner;
    SafeObject<LayerTouchBg> m_touchBg;

    SafeObject<engine::ControlButton> m_readAllBtn;
    SafeObject<engine::ControlButton> m_deleteAllBtn;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Node> m_downNode;
    SafeObject<RVLabel> m_noMail;
    SafeObject<engine::Node> m_noMailParNode;
    SafeObject<engine::Node> m_sysUnreadNode;
    SafeObject<engine::Node> m_userUnreadNode;
    SafeObject<engine::Node> m_reportUnreadNode;
    SafeObject<RVLabel> m_sysUnReadTF;
    SafeObject<RVLabel> m_userUnreadTF;
    SafeObject<RVLabel> m_reportUnreadTF;
    SafeObject<RVLabel> m_deleteAllTF;
    SafeObject<RVLabel> m_readAllTF;
    SafeObject<engine::Node> m_BGNode;
    SafeObject<engine::Node> m_nodeEdit;
    SafeObject<engine::ControlButton> m_btnAll;
    SafeObject<engine::ControlButton> m_btnDel;
    SafeObject<engine::ControlButton> m_wrireMailBtn;
    SafeObject<engine::ControlButton> m_saveBtn;
    SafeObject<engine::ControlButton> m_shoujianButton;
    SafeObject<engine::ControlButton> m_reportButton;
    SafeObject<engine::ControlButton> m_noticeButton;
    SafeObject<engine::ControlButton> m_collectButton;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Node> m_btnNode;
    SafeObject<engine::Scale9Sprite> m_darkFrameMask;
};
