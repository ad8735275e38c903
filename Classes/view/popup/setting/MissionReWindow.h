// Questions to the game masters: a page with two tabs, the form that sends a new question (a one-line title, a
// description and the send button) and the list of the player's dialogs with the answers they got. A badge counts
// the dialogs whose answer the player has not seen yet. Everything comes from the server's support mail.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVInputFieldMultiLine.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <string>
#include <string_view>
#include <vector>

/// One dialog of the list: its time, title and question, and the answer or the note that none came yet. The cell
/// grows to what the question and the answer need.
class MissionReviewCell : public engine::Creatable<MissionReviewCell, engine::Node>, public LayoutBinder {
public:
    static constexpr const char* kLayout = "QuestionRewindowItem";
    /// The measured texts kept at most; past that they are measured afresh.
    static constexpr size_t kMeasuredTexts = 4096;

    /// Null when the layout cannot be read.
    bool init(engine::Dictionary* record);

    /// The height that a cell of this record takes. Asked of a cell made without a record: its own labels measure
    /// the texts that no cell has measured before, and its bubbles are still those of the layout.
    float heightFor(const engine::Dictionary* record);

    RVLabel* getTimeLabel() const { return m_timeLabel; }
    RVLabel* getTitleLabel() const { return m_titleLabel; }
    RVLabel* getQuestionLabel() const { return m_questionLabel; }
    RVLabel* getAnswerLabel() const { return m_answerLabel; }
    RVLabel* getAnswerTitleLabel() const { return m_answerTitleLabel; }
    engine::Node* getNewNode() const { return m_newNode; }
    engine::Node* getAnswerNode() const { return m_answerNode; }
    engine::Node* getTopNode() const { return m_topNode; }
    engine::Scale9Sprite* getFrame() const { return m_BG9Spr; }
    engine::Scale9Sprite* getQuestionBubble() const { return m_questionBG9Spr; }
    engine::Scale9Sprite* getAnswerBubble() const { return m_answerBG9Spr; }
    engine::Sprite* getLeftLine() const { return m_xianL9Spr; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    /// How much the question bubble, then the answer bubble, must grow for these texts; with `show` the label also
    /// takes the text, else a text measured before is not laid out again.
    float questionGrowth(const std::string& question, bool show);
    float answerGrowth(const std::string& answer, bool show);
    static float textHeight(RVLabel* label, const std::string& text, bool show);

    SafeObject<engine::Node> m_cellBG;
    SafeObject<engine::Node> m_topNode;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<engine::Scale9Sprite> m_BG9Spr;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<engine::Node> m_newNode;
    SafeObject<engine::Scale9Sprite> m_questionBG9Spr;
    SafeObject<RVLabel> m_questionLabel;
    SafeObject<engine::Node> m_answerNode;
    SafeObject<engine::Scale9Sprite> m_answerBG9Spr;
    SafeObject<RVLabel> m_answerLabel;
    SafeObject<engine::Sprite> m_xianL9Spr;
    SafeObject<engine::Sprite> m_xianR9Spr;
    SafeObject<RVLabel> m_answerTitleLabel;
    SafeObject<engine::Dictionary> m_record;
};

class MissionReWindow : public engine::Creatable<MissionReWindow, BasePopWindow>,
                        public engine::TableViewDataSource,
                        public DefaultTableViewDelegate {
public:
    static constexpr const char* kLayout = "QuestionRewindow";
    /// The common sheet of the fields and the sent hint.
    static constexpr int kSheet = 514;
    /// The HUD frame of the page.
    static constexpr int kPopupViewType = 11;
    /// The tabs.
    static constexpr int kFormTab = 0;
    static constexpr int kListTab = 1;
    /// What the title and the description must hold: bytes of the title, characters of the description.
    static constexpr size_t kTitleMinBytes = 3;
    static constexpr size_t kDescriptionMinChars = 1;
    static constexpr int kTitleMaxChars = 30;
    static constexpr int kDescriptionMaxChars = 600;
    /// The support mail's answers, posted by its reply handler.
    static constexpr std::string_view kListNotice = "msg_get_gm_maillist_back";
    static constexpr std::string_view kReadNotice = "msg_get_gm_mailread_back";
    static constexpr std::string_view kSentNotice = "msg_get_gm_mailsend_back";
    static constexpr std::string_view kPopupCloseNotice = "msg_popup_close_event";

    bool init();
    void onEnter() override;
    void onExit() override;

    /// The platform's text and back-key hooks of a page; this one answers none of them.
    virtual void onTextChanged(const std::string& /*text*/) {}
    virtual void sendMessage(const std::string& /*text*/) {}
    virtual void onBackPressed() {}
    virtual void setHeightFromNative(int /*width*/, int /*height*/) {}

    /// The list is the scroll view alone: no table asks for rows.
    engine::Size tableCellSizeForIndex(engine::TableView* /*table*/, unsigned /*idx*/) override { return {}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* /*table*/, unsigned /*idx*/) override { return nullptr; }
    unsigned numberOfCellsInTableView(engine::TableView* /*table*/) override { return 0; }

    /// Shows the current tab and the badge; on the list tab, builds the list and marks every dialog seen.
    void refreshPage();

    void onCountryClickHandler();
    void onUnionClickHandler();
    void onPostBtnClickHandler();

    /// The dialog list arrived: it replaces the held one, newest first.
    void getServerData(engine::Ref* dialogs);
    /// A dialog was read elsewhere: its mark goes.
    void getReadCallBack(engine::Ref* read);
    /// The question went through: the hint, and both fields start again.
    void getSendCallBack();
    /// A field changed: the warnings of both checks, and the send button while both pass.
    void onEditTextEvent();
    /// A field grew or shrank by a line. The form's fields keep their size, so the page stays as it is.
    void onInputAddLine(engine::Ref* step);
    /// The keyboard lifted or put back the page layer; the field moves the layer itself.
    void onInputFieldCloseEvent() {}
    /// A popup closed; nothing on this page depends on how many stay open.
    void popupCloseEvent();
    /// The page's one-second beat; nothing on it counts down.
    void onSecond(float /*dt*/) {}

    /// Claims every touch, so that none goes through to the page below.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}
    void onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}
    /// The cells of the dialogs that come near the view are made as the list scrolls.
    void scrollViewDidScroll(engine::ScrollView* view) override;

    int getCurrentTab() const { return m_currentTab; }
    /// The list's rows: each dialog's height, and its cell once it has come near the view.
    const std::vector<float>& getRowHeights() const { return m_rowHeights; }
    MissionReviewCell* getCell(size_t row) const { return row < m_cells.size() ? m_cells[row].getObject() : nullptr; }
    engine::Array* getList() const { return m_list; }
    float getListHeight() const { return m_listHeight; }
    engine::Node* getContent() const { return m_content; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    engine::Layer* getListLayer() const { return m_listLayer; }
    RVInputFieldMultiLine* getTitleField() const { return m_titleField; }
    RVInputFieldMultiLine* getDescriptionField() const { return m_descriptionField; }
    engine::ControlButton* getSendButton() const { return m_sendBtn; }
    engine::ControlButton* getFormTab() const { return m_countryBtn; }
    engine::ControlButton* getListTab() const { return m_unionBtn; }
    engine::Node* getQuestionNode() const { return m_questionNode; }
    engine::Node* getInfoList() const { return m_infoList; }
    engine::Node* getNewNode() const { return m_newNode; }
    RVLabel* getNewCount() const { return m_newQuesNum; }
    RVLabel* getTitleWarning() const { return m_titleWarnLabel; }
    RVLabel* getDescriptionWarning() const { return m_desWarnLabel; }

    /// Newest first by the dialogs' "time", as an exchange sort that never swaps two of equal time directly.
    static void sortByTime(engine::Array* records);

private:
    void bindLayout(LayoutBindings& bind) override;
    void requestList();
    void buildList();
    /// Makes the cells of the rows in view; scrolling makes the others as they come in, before they are drawn.
    void showRowsNearView();
    void markAllSeen();

    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Node> m_tabNode;
    SafeObject<engine::ControlButton> m_countryBtn;
    SafeObject<engine::ControlButton> m_unionBtn;
    SafeObject<engine::Node> m_questionNode;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_titleWarnLabel;
    SafeObject<engine::Node> m_desEnterNode;
    SafeObject<engine::Node> m_titleEnterNode;
    SafeObject<RVLabel> m_desLabel;
    SafeObject<RVLabel> m_desWarnLabel;
    SafeObject<engine::ControlButton> m_sendBtn;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_newNode;
    SafeObject<RVLabel> m_newQuesNum;

    SafeObject<RVInputFieldMultiLine> m_titleField;
    SafeObject<RVInputFieldMultiLine> m_descriptionField;
    /// Never filled: the dialogs are drawn in the scroll view.
    SafeObject<engine::TableView> m_tableView;
    SafeObject<engine::Layer> m_listLayer;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Node> m_content;
    SafeObject<engine::Array> m_list;
    int m_currentTab = kFormTab;
    float m_listHeight = 0;
    /// A cell without a dialog that measures the rows; each row's top (from the list's top) and height, its new
    /// mark as the list was built (-1 without one), and its cell once made.
    SafeObject<MissionReviewCell> m_measure;
    std::vector<float> m_rowTops;
    std::vector<float> m_rowHeights;
    std::vector<int> m_rowNew;
    std::vector<SafeObject<MissionReviewCell>> m_cells;
};
