// A mail conversation: its messages as speech bubbles, newest at the foot, older ones fetched by a pull past the top;
// the input line with its send button, and the keep toggle in the page frame's title bar. Each row is a
// `MailDialogCell`: the player's own messages on the right, the other party's on the left, with alliance cards and
// the answer buttons of invitations, applications and move-city cards.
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
class MailsChatBoxInfo;
class RVInputFieldMultiLine;
class RVLabel;
class RVLabelTTF;
class RVUserHImgNode;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

class MailDialogCell : public engine::Creatable<MailDialogCell, engine::TableViewCell>,
                       public LayoutBinder,
                       public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "LetterChatItem";
    static constexpr int kHintTag = 10001;
    static constexpr int kTouchPriority = 2;
    static constexpr float kBubbleWrap = 290;
    static constexpr float kBubbleMaxWidth = 318;
    static constexpr float kBubblePad = 28;
    static constexpr float kBubbleExtra = 32;
    static constexpr float kBaseHeight = 114;
    static constexpr float kCardHeight = 140;
    static constexpr float kButtonsHeight = 50;
    static constexpr float kInviteHeight = 190;

    MailDialogCell();
    ~MailDialogCell() override;

    /// The message and the conversation belong to the conversation record; the row holds neither.
    bool init(MailsChatBoxInfo* line, MailDataInfo* mail, int index);
    void onEnter() override;
    void onExit() override;

    void setData(MailsChatBoxInfo* line, MailDataInfo* mail, int index);
    void setCellStatus(bool hide);
    void setAllianceInfo(float height);
    static bool checkSameLangBySystem(const std::string& code);
    static void dealReshowMailStr(RVLabelTTF* label, const std::string& text);
    /// Whether the line is the player's own: drawn on the right.
    static bool isOwnLine(const MailsChatBoxInfo* line);
    /// A talking room's line written by another member of the room.
    static bool isRoomMemberLine(const MailsChatBoxInfo* line);

    void onTranslateClickHandler();
    void onAgreeClickHandler();
    void onRefuseBtnHandler();
    void joinSuccessHandler();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    MailsChatBoxInfo* getLine() const { return m_boxInfo; }
    RVLabel* getHintLabel() const { return m_hintLabel; }
    engine::Node* getTotalNode() const { return m_totalNode; }
    engine::Node* getOwnSide() const { return m_cellnode1; }
    engine::Node* getOtherSide() const { return m_cellnode2; }
    engine::Node* getOtherHead() const { return m_headNode2; }
    engine::Node* getTimeNode() const { return m_timeNode; }
    engine::Node* getAllianceNode() const { return m_allianceNode; }
    engine::Node* getButtons() const { return m_btnNode; }
    engine::ControlButton* getAgreeButton() const { return m_agreeBtn; }
    engine::ControlButton* getRefuseButton() const { return m_refuseBtn; }
    engine::Node* getTranslateNode() const { return m_translateNode2; }
    engine::Node* getLangNode() const { return m_langNode2; }
    engine::Scale9Sprite* getOwnBubble() const { return m_cellBGSpr1; }
    engine::Scale9Sprite* getOtherBubble() const { return m_cellBGSpr2; }
    engine::Scale9Sprite* getOtherCardBubble() const { return m_cellBGSpr2_Ali; }
    RVLabelTTF* getOwnText() const { return m_contentText1; }
    RVLabelTTF* getOtherText() const { return m_contentText2; }
    RVLabel* getTranslateLabel() const { return m_translateLabel2; }
    bool isShowingTranslation() const { return m_showingTranslation; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void drawOwn(MailsChatBoxInfo* line);
    void drawOther(MailsChatBoxInfo* line);
    void answered();

    SafeObject<RVLabel> m_hintLabel;
    SafeObject<RVUserHImgNode> m_headImage;
    engine::Vec2 m_touchStart;
    int m_index = 0;
    MailsChatBoxInfo* m_boxInfo = nullptr;
    MailDataInfo* m_mailInfo = nullptr;
    bool m_showingTranslation = false;
    bool m_touchRegistered = false;
    bool m_joinObserved = false;
    /// The accept button's place in the layout, which kinds with one button leave.
    float m_agreeX = 0;

    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Node> m_timeNode;
    SafeObject<RVLabel> m_timeText1;
    SafeObject<engine::Node> m_cellnode1;
    SafeObject<engine::Node> m_headNode1;
    SafeObject<engine::Scale9Sprite> m_headBGSpr1;
    SafeObject<RVLabelTTF> m_contentText1;
    SafeObject<engine::Scale9Sprite> m_cellBGSpr1;
    SafeObject<engine::Sprite> m_cellBGSprArrow1;
    SafeObject<engine::Scale9Sprite> m_cellBGSpr1_Ali;
    SafeObject<engine::Sprite> m_cellBGSprArrow1_Ali;
    SafeObject<engine::Node> m_cellnode2;
    SafeObject<engine::Node> m_headNode2;
    SafeObject<engine::Scale9Sprite> m_headBGSpr2;
    SafeObject<RVLabelTTF> m_contentText2;
    SafeObject<engine::Scale9Sprite> m_cellBGSpr2;
    SafeObject<engine::Sprite> m_cellBGSprArrow2;
    SafeObject<engine::Scale9Sprite> m_cellBGSpr2_Ali;
    SafeObject<engine::Sprite> m_cellBGSprArrow2_Ali;
    SafeObject<engine::Node> m_translateNode2;
    SafeObject<engine::Node> m_langNode2;
    SafeObject<RVLabel> m_translateLabel2;
    SafeObject<engine::Node> m_allianceNode;
    SafeObject<engine::Sprite> m_allianceFlag;
    SafeObject<RVLabel> m_allianNameTTF;
    SafeObject<RVLabel> m_allianPowerTTF;
    SafeObject<RVLabel> m_memberNumTTF;
    SafeObject<engine::Scale9Sprite> m_allianceBg9Spr;
    SafeObject<engine::Node> m_btnNode;
    SafeObject<engine::ControlButton> m_agreeBtn;
    SafeObject<engine::ControlButton> m_refuseBtn;
};

class MailDialogWindow : public engine::Creatable<MailDialogWindow, BasePopWindow>,
                         public engine::TableViewDataSource,
                         public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "LetterChatWindow";
    static constexpr float kRowWidth = 640;
    static constexpr float kLoadMoreHeight = 50;
    static constexpr int kTimeGap = 300;
    static constexpr float kPullDistance = 30;
    static constexpr int kSummaryLength = 10;
    /// The measured texts kept at most; past it they are measured afresh.
    static constexpr size_t kMeasuredTexts = 4096;

    MailDialogWindow();
    /// Drops a new conversation that never got a message but has text typed, when the map still holds it.
    ~MailDialogWindow() override;

    bool init(MailDataInfo* mail);
    void onEnter() override;
    void onExit() override;

    /// "mailPerson_Chat_Change", "mailListDelete" and the input field's open and close notices.
    void refreshWindow(engine::Ref* object);
    /// "mailListAdd": older messages came.
    void refreshAddList(engine::Ref* object);
    /// "mailpersonrefresh": the conversation record that now holds the messages.
    void refreshByFirstTalkHandler(engine::Ref* object);
    void setData();
    void resizeTableView();
    void readDialogContent();
    static std::string getModLangeage(const std::string& code);
    /// The summary of a text: its first 10 characters and "..." when longer.
    static std::string summaryOf(const std::string& text);
    virtual void sendMessage(const std::string& text);
    virtual void onTextChangedDeal(const std::string& text) {}
    virtual void onBackPressed() {}
    virtual void setHeightFromNative(int a, int b) {}
    void sendReloadMoreMailReq(float unused);
    void addLoadingAnimation();
    void removeLoadingAnimation();
    void onPostBtnClickHandler();
    void onAddSaveClickHandler();
    void popupCloseEventDeal() {}
    // The native input's hooks: the multi-line field handles its own typing and keyboard here.
    void onTextChangedHandler() {}
    void onBackPressedHandler() {}
    void showNativeTextInput() {}
    void closeInputRefeshList() {}

    engine::Size cellSizeForTable(engine::TableView* table) override { return {580, 980}; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    MailDataInfo* getMail() const { return m_mailInfo; }
    engine::Array* getRows() const { return m_rowList; }
    engine::TableView* getTableView() const { return m_tableView; }
    RVInputFieldMultiLine* getInputField() const { return m_inputField; }
    engine::ControlButton* getSendButton() const { return m_sendBtn; }
    engine::ControlButton* getKeepButton() const { return m_addSaveBtn; }
    engine::ControlButton* getUnkeepButton() const { return m_unSaveBtn; }
    bool hasMore() const { return m_hasMore; }
    bool isLoading() const { return m_loadingSprite.getObject() != nullptr; }
    /// A page of older messages is asked for and its answer has not come.
    bool isPageRequested() const { return m_pageRequest.isOut(); }
    /// Observer of the page answers: the one to this window's request lets it ask again.
    void pageAnswered(engine::Ref* object);
    const std::string& getTitle() const { return m_title; }
    float getKeyboardLift() const { return m_keyboardLift; }

private:
    void bindLayout(LayoutBindings& bind) override;
    std::string nameWithAlliance() const;
    float rowHeight(const MailsChatBoxInfo* line);
    /// The drawn height of a text wrapped in a bubble, cut to whole points.
    float textHeight(const std::string& text);

    /// Held for the window's life: a reload of the mailbox or a refresh may take it out of the map.
    SafeObject<MailDataInfo> m_mailInfo;
    SafeObject<RVInputFieldMultiLine> m_inputField;
    SafeObject<engine::Array> m_rowList;
    SafeObject<engine::TableView> m_tableView;
    SafeObject<RVLabelTTF> m_measureLabel;
    SafeObject<engine::Sprite> m_loadingSprite;
    bool m_hasMore = false;
    AwaitedRequest m_pageRequest;
    float m_pullOffsetY = 0;
    float m_pullLimitY = 0;
    float m_keyboardLift = 0;
    engine::Vec2 m_touchStart;
    std::string m_title;

    SafeObject<engine::ControlButton> m_sendBtn;
    SafeObject<engine::Node> m_editNode;
    SafeObject<engine::Node> m_saveNode;
    SafeObject<RVLabel> m_titleText;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::ControlButton> m_unSaveBtn;
    SafeObject<engine::ControlButton> m_addSaveBtn;
};
