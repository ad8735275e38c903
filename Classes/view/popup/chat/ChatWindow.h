// The chat page: the kingdom and alliance tabs, the channel's lines with the newest at the foot, and the input line
// with its send button. A line the player sends shows at once as a pending copy, which the server's copy replaces
// in place; the kingdom channel holds each player to one line per cool-down.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "controller/chat/ChatController.h"
#include "view/guiExt/OSEditBoxDelegate.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <map>
#include <string>
#include <string_view>

class ChatCell;
class OSEditBox;

namespace engine {
class Node;
class Scale9Sprite;
} // namespace engine

class ChatWindow : public engine::Creatable<ChatWindow, BasePopWindow>,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate,
                   public OSEditBoxDelegate {
public:
    static constexpr std::string_view kLayout = "TalkWindow";
    static constexpr int kCountry = ChatController::kCountry;
    static constexpr int kAlliance = ChatController::kAlliance;
    static constexpr int kSendCooldown = 15;
    static constexpr int kMaxLength = 100;
    static constexpr int32_t kTimeGap = 600;
    static constexpr float kRowWidth = 620;
    static constexpr float kRowHeight = 120;
    static constexpr float kInputHeight = 45;
    static constexpr int kMaxInputLines = 3;
    static constexpr int kJoinPromptTag = 124;
    static constexpr int kCommonSheet = 503;
    static constexpr float kListFoot = 110;
    static constexpr const char* kKeyboardNotice = "keyboardStateChange";
    static constexpr const char* kSendKey = "100101";

    ChatWindow();
    ~ChatWindow() override;

    /// 2 opens the alliance tab; any other code the kingdom tab.
    virtual bool init(int channel);
    void onEnter() override;
    void onExit() override;

    void onSendBtnClick();
    void onCountryClick();
    void onUnionClick();
    void onJoinClick();

    /// "newChatPush": an index of 0 or more redraws that confirmed line; else a new line may have come.
    void onChatData(engine::Ref* object);
    /// "keyboardStateChange": "height" and "isHide"; anything missing counts as a hidden keyboard.
    void onKeyboardChange(engine::Ref* object);
    void updateTableViewOffset();
    void updateOsEditTextHeight(bool force);
    void setJoinUnionVisable(bool show);
    bool checkSendAvailable();
    void onEnterFrame(float elapsed);
    void onTextEvent(int code) override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Size cellSizeForTable(engine::TableView* table) override { return {0, 0}; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    int getChannel() const { return m_channel; }
    engine::TableView* getTableView() const { return m_tableView; }
    /// How many lines' row heights are kept measured.
    size_t measuredRowCount() const { return m_rowHeights.size(); }
    OSEditBox* getEditBox() const { return m_editBox; }
    engine::ControlButton* getSendButton() const { return m_sendBtn; }
    engine::Node* getListContainer() const { return m_listContainer; }
    engine::Node* getEditNode() const { return m_editBGNode; }
    engine::Scale9Sprite* getInputArea() const { return m_inputArea; }
    int getKeyboardHeight() const { return m_keyboardHeight; }

private:
    void bindLayout(LayoutBindings& bind) override;
    ChatLines& channelLines();
    /// Seconds since the player's last kingdom line.
    int32_t sinceLastSend() const;
    void startTick();
    /// The height of a line's row, kept by line so that a reload lays no text out again.
    float rowHeight(const ChatStructure* line);
    /// Shows every line of the channel afresh.
    void reloadRows();
    /// Lets go of the measured heights of lines that neither channel holds any more.
    void forgetGoneRows();
    /// Follows the channel's dropping of its oldest lines; true when that reloaded every row.
    bool followDroppedLines();

    ChatLines* m_showLines = nullptr;
    SafeObject<engine::TableView> m_tableView;
    SafeObject<OSEditBox> m_editBox;
    SafeObject<ChatCell> m_measureCell;
    int m_channel = kCountry;
    float m_inputX = 0;
    float m_inputTop = 0;
    float m_inputWidth = 0;
    float m_inputBaseHeight = kInputHeight;
    engine::Size m_listSize;
    engine::Vec2 m_listPos;
    int m_keyboardHeight = 0;
    /// Rows the table shows, so that a line of the other channel is not taken for one of this one.
    unsigned m_rowsShown = 0;
    /// The channel's count of dropped lines when the rows were last laid out: the rows start after them.
    uint64_t m_droppedSeen = 0;
    struct MeasuredRow {
        std::string content;
        int64_t time = 0;
        float height = 0;
    };
    std::map<const ChatStructure*, MeasuredRow> m_rowHeights;

    SafeObject<engine::ControlButton> m_sendBtn;
    SafeObject<engine::ControlButton> m_countryBtn;
    SafeObject<engine::ControlButton> m_unionBtn;
    SafeObject<engine::Node> m_editBGNode;
    SafeObject<engine::Node> m_topNode;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Scale9Sprite> m_inputArea;
    SafeObject<engine::Scale9Sprite> m_topbg1;
    SafeObject<engine::Scale9Sprite> m_topbg2;
    SafeObject<engine::Node> m_topTouch;
};
