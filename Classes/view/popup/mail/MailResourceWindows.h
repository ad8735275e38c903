// The resource help mail and the resource gathering mail: one row per report (the sender and the resources sent,
// or the field's level, the resources gathered and the items found), the position to tap, and the time. A pull past
// the end loads the next page while the server holds more; the keep toggle and delete act on the whole mail, and
// leaving marks it read.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "net/AwaitedRequest.h"

#include <string>
#include <string_view>

class MailDataInfo;
class MailShortageCellInfo;
class MailShortageHelpCellInfo;
class MailShortageHelpInfo;
class MailShortageInfo;
class RVLabel;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

/// What both rows share: the loading label, the tap on the position and the hidden delete button.
class ResourceReportCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    static constexpr int kLoadingLabelTag = 10001;
    static constexpr int kTouchPriority = 2;
    static constexpr float kTapTravel = 10;
    // A record whose kind equals this value is the placeholder row, not a report. kindOfRecord()
    // returns it and isLoadingRow() tests for it, so no real report may use kind 3.
    static constexpr int kLoadingKind = 3;

    ResourceReportCell();
    ~ResourceReportCell() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    // Empty on purpose: movement is not followed here, so a drag can be told from a tap only when
    // the touch ends, by comparing its position with m_touchStart.
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    /// The hidden delete button: refused while the mail is kept, else removes this report from the mail.
    void onDeleteBtnClickHandler();

    RVLabel* getLoadingLabel() const { return m_loadingLabel; }
    RVLabel* getNameText() const { return m_nameText; }
    RVLabel* getPosText() const { return m_posTxt; }
    engine::Node* getPosBG() const { return m_posBG; }
    engine::Scale9Sprite* getRewardBG() const { return m_rewardBG; }
    engine::Node* getRoot() const { return m_root; }

protected:
    // Takes the layout name because each row class has its own kLayout. Call it from init() rather
    // than a constructor: bindLayout() is virtual, and during base construction the derived
    // override that binds the extra fields would not be reached.
    bool loadCell(std::string_view layout);
    void bindLayout(LayoutBindings& bind) override;
    /// The position, the time and the widths of the tap area and its underline.
    void fillPlace(int pointId, int createTime);
    // Goes by the record's kind, whereas the window's isLoadingRow(idx) goes by position. The two
    // agree only while the placeholder is the last entry of m_shown.
    bool isLoadingRow() const { return kindOfRecord() == kLoadingKind; }
    // The base knows no record type, so it asks for the kind, uid, point and mail type through
    // these four. Each row class answers from its own m_record, which is null until a record has
    // been set, so they must not be called before that.
    virtual int kindOfRecord() const = 0;
    virtual std::string uidOfRecord() const = 0;
    virtual int pointOfRecord() const = 0;
    virtual int mailTypeForTaps() const = 0;

    // A raw pointer, which by itself does not keep the mail alive; the window holds the same kind
    // of pointer in a SafeObject.
    MailDataInfo* m_mail = nullptr;
    int m_index = 0;
    engine::Vec2 m_touchStart;
    bool m_touchRegistered = false;
    SafeObject<engine::Node> m_root;
    SafeObject<RVLabel> m_loadingLabel;

    SafeObject<engine::Scale9Sprite> m_underlineSpr;
    SafeObject<engine::Scale9Sprite> m_rewardBG;
    SafeObject<engine::Node> m_posBG;
    SafeObject<RVLabel> m_nameText;
    SafeObject<RVLabel> m_posTxt;
    SafeObject<RVLabel> m_timeText;
    // Not the window's button of the same name: this one removes a single report, that one acts on
    // the whole mail.
    SafeObject<engine::ControlButton> m_deleteBtn;
    SafeObject<engine::Node> m_PicNode;
};

class ResourceHelpMaillCell : public engine::Creatable<ResourceHelpMaillCell, ResourceReportCell> {
public:
    static constexpr std::string_view kLayout = "MailResourceHelpCell";
    static constexpr int kSlots = 4;

    ResourceHelpMaillCell();
    ~ResourceHelpMaillCell() override;

    virtual bool init(MailShortageHelpInfo* record, MailShortageHelpCellInfo* mail, int index);
    // Takes the same arguments as init(), so an existing row can be pointed at another report
    // without being built again. Record, mail and index belong together and change as a set.
    void setCellData(MailShortageHelpInfo* record, MailShortageHelpCellInfo* mail, int index);

    // Reached by no control.
    void onShieldClickHandler();
    void onYesClickHandler() {}
    void setMailCellStatus(bool status) {}
    void setTranslation() {}
    void openChatFunction() {}

    engine::Node* getSlot(int i) const;
    engine::Node* getTotalNode() const { return m_totalNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    int kindOfRecord() const override;
    std::string uidOfRecord() const override;
    int pointOfRecord() const override;
    int mailTypeForTaps() const override;

    MailShortageHelpInfo* m_record = nullptr;
    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Node> m_rewardNode;
    SafeObject<RVLabel> m_numText;
    // Holds kSlots - 1 = 3 entries, with indexes 0 to 2, so one of the four slots is not kept
    // here. An index of 3 is valid for kSlots but runs past this array.
    SafeObject<engine::Node> m_slots[kSlots - 1];
};

class ResourceMailCell : public engine::Creatable<ResourceMailCell, ResourceReportCell> {
public:
    static constexpr std::string_view kLayout = "LetterResItem";

    ResourceMailCell();
    ~ResourceMailCell() override;

    bool init(MailShortageInfo* record, MailShortageCellInfo* mail, int index);
    void setCellData(MailShortageInfo* record, MailShortageCellInfo* mail, int index);

    // Reached by no control.
    void onShieldClickHandler() {}
    void onYesClickHandler() {}
    void setMailCellStatus(bool status) {}
    void setTranslation() {}
    void openChatFunction() {}

    engine::Node* getPicNode() const { return m_PicNode; }
    engine::Node* getNode1() const { return m_node1; }

private:
    void bindLayout(LayoutBindings& bind) override;
    int kindOfRecord() const override;
    std::string uidOfRecord() const override;
    int pointOfRecord() const override;
    int mailTypeForTaps() const override;
    RVLabel* lineAt(float y, const std::string& text);
    // The height has to match what MailResourceWindow::rowHeightOf() gives the table for the same
    // record, or neighbouring rows overlap or leave gaps.
    void setRowHeight(float height, float raise);

    MailShortageInfo* m_record = nullptr;
    float m_picNodeY = 0;
    SafeObject<engine::Node> m_node1;
    SafeObject<engine::Node> m_node2;
};

/// The window both mails share: the list of reports and its paging, the keep toggle, delete and the read state.
class ResourceReportWindow : public BasePopWindow,
                             public engine::TableViewDataSource,
                             public engine::TableViewDelegate {
public:
    static constexpr std::string_view kLayout = "MailResourceLayout";
    static constexpr float kRowWidth = 604;
    static constexpr float kLoadingHeight = 50;
    // The window and its rows are separate touch delegates, at -2 and 2. Which one sees a touch
    // first depends on both values, so change them together.
    static constexpr int kWindowTouchPriority = -2;
    static constexpr float kPullDistance = 30;

    ResourceReportWindow();
    ~ResourceReportWindow() override;

    void onEnter() override;
    void onExit() override;

    void refreshWindow();
    void refreshAddMailList(engine::Ref* object);
    void setWindowData();
    void readDialogContent();
    void addLoadingAnimation();
    void removeLoadingAnimation();
    void sendReloadMoreMailReq(float dt);
    void onAddSaveClickHandler();
    void onDeleteClickHandler();
    void onPostBtnClickHandler() {}
    void closeInputRefeshList() {}

    // Counts the placeholder too while more pages remain. m_shown is used without a null check, so
    // it must be set before the table first asks.
    unsigned numberOfCellsInTableView(engine::TableView* table) override { return m_shown->count(); }
    // Only a nominal size: both windows override tableCellSizeForIndex(), which gives the size row
    // by row.
    engine::Size cellSizeForTable(engine::TableView* table) override { return {kRowWidth, 142}; }
    // Nothing to do here, because the rows are touch delegates themselves and handle taps on the
    // position.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    MailDataInfo* getMail() const { return m_mail; }
    engine::Array* getShown() const { return m_shown; }
    bool hasMore() const { return m_more; }
    // The handle itself is the state, so removing the spinner must also clear m_spinner, or it
    // would still count as shown.
    bool isSpinnerShown() const { return m_spinner.getObject() != nullptr; }
    /// A page request is out and its answer has not come.
    bool isPageRequested() const { return m_pageRequest.isOut(); }
    /// Observer of the page answers: the one to this window's request lets it ask again.
    void pageAnswered(engine::Ref* object);
    engine::TableView* getTableView() const { return m_tableView; }
    // The pairing runs against the member names: the keep button is m_unSaveBtn and the unkeep
    // button is m_addSaveBtn. Check which one is meant before changing either.
    engine::ControlButton* getKeepButton() const { return m_unSaveBtn; }
    engine::ControlButton* getUnkeepButton() const { return m_addSaveBtn; }

protected:
    bool initWith(MailDataInfo* mail, const char* titleKey, const char* picture);
    // With ten reports and a placeholder, count() is 11 and only idx 10 matches; once m_more is
    // false no row does. Adding one to idx avoids subtracting from the count of an empty list.
    bool isLoadingRow(unsigned idx) const { return m_more && idx + 1 == m_shown->count(); }
    // The derived windows have no fields of their own, so their answers come from the mail held
    // here. m_mail must therefore be set, with the type that window's init() accepts, before these
    // are called.
    virtual engine::Array* records() const = 0;
    virtual int totalRecords() const = 0;
    virtual engine::Ref* loadingRecord() const = 0;

    SafeObject<MailDataInfo> m_mail;
    // The rows on screen, kept apart from records(): while m_more is set it ends with the
    // placeholder, so its count is one higher than the number of reports shown.
    SafeObject<engine::Array> m_shown;
    SafeObject<engine::TableView> m_tableView;
    // Must change together with the placeholder in m_shown. If it were set without one, the last
    // real report would be taken for the loading row.
    bool m_more = false;
    // Remembers the request that is out, so that another pull does not ask for the same page again
    // before pageAnswered() has seen the answer.
    AwaitedRequest m_pageRequest;

private:
    void bindLayout(LayoutBindings& bind) override;
    void applySaveButtons();
    // Unsigned, while totalRecords() is an int: compared directly, a negative total would be
    // converted to a huge one.
    unsigned heldRecords() const;

    SafeObject<engine::Sprite> m_spinner;
    float m_pullMin = 0;
    float m_pullOffset = 0;
    float m_pageMin = 0;
    engine::Vec2 m_touchStart;

    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_battlePicNode;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::ControlButton> m_addSaveBtn;
    SafeObject<RVLabel> m_titleText;
    SafeObject<engine::ControlButton> m_deleteBtn;
    SafeObject<engine::ControlButton> m_unSaveBtn;
};

class MailResourceHelpWindow : public engine::Creatable<MailResourceHelpWindow, ResourceReportWindow> {
public:
    MailResourceHelpWindow();
    ~MailResourceHelpWindow() override;

    virtual bool init(MailShortageHelpCellInfo* mail);
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;

private:
    engine::Array* records() const override;
    int totalRecords() const override;
    engine::Ref* loadingRecord() const override;
};

class MailResourceWindow : public engine::Creatable<MailResourceWindow, ResourceReportWindow> {
public:
    MailResourceWindow();
    ~MailResourceWindow() override;

    bool init(MailShortageCellInfo* mail);
    /// The height of a gathering report's row.
    static float rowHeightOf(const MailShortageInfo* record);
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;

private:
    engine::Array* records() const override;
    int totalRecords() const override;
    // Declared as a plain Ref because the two windows use different record types. The row reads
    // its kind through a MailShortageInfo pointer, so the placeholder has to be of that type here.
    engine::Ref* loadingRecord() const override;
};
