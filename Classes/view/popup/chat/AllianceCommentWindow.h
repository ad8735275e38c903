// An alliance's comment board: the comments players left on it, newest at the foot, and an input line whose send
// holds the player to one line per cool-down, shared with the kingdom chat.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "controller/chat/ChatController.h"
#include "view/guiExt/OSEditBoxDelegate.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <string>
#include <string_view>

class ChatCell;
class OSEditBox;

namespace engine {
class Node;
class Scale9Sprite;
} // namespace engine

class AllianceCommentWindow : public engine::Creatable<AllianceCommentWindow, BasePopWindow>,
                              public engine::TableViewDataSource,
                              public engine::TableViewDelegate,
                              public OSEditBoxDelegate {
public:
    static constexpr std::string_view kLayout = "TalkAllianceCommentWindow";
    /// The only code the board serves.
    static constexpr int kBoardChannel = ChatController::kComment;
    static constexpr int kSendCooldown = 15;
    static constexpr int kMaxLength = 100;
    static constexpr float kRowWidth = 620;
    static constexpr float kRowHeight = 120;
    static constexpr float kInputHeight = 45;
    static constexpr int kMaxInputLines = 3;

    AllianceCommentWindow();
    ~AllianceCommentWindow() override;

    virtual bool init(int channel, const std::string& allianceId);
    void onEnter() override;
    void onExit() override;

    void onSendBtnClick();
    void onChatData(engine::Ref* object);
    void onKeyboardChange(engine::Ref* object);
    void onTextEvent(int code) override;
    void onEnterFrame(float elapsed);
    void updateOsEditTextHeight();
    void updateTableViewOffset();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Size cellSizeForTable(engine::TableView* table) override { return {0, 0}; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    engine::TableView* getTableView() const { return m_tableView; }
    OSEditBox* getEditBox() const { return m_editBox; }
    engine::ControlButton* getSendButton() const { return m_sendBtn; }
    engine::Node* getEditNode() const { return m_editBGNode; }
    engine::Scale9Sprite* getInputArea() const { return m_inputArea; }
    engine::Node* getListContainer() const { return m_listContainer; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// Takes the alliance's list from the controller and asks the server for the board.
    void fetch();

    std::string m_allianceId;
    int m_channel = kBoardChannel;
    ChatLines* m_commentList = nullptr;
    /// Rows the table shows, so that a line of another list is not taken for one of this board.
    unsigned m_rowsShown = 0;
    SafeObject<engine::TableView> m_tableView;
    SafeObject<OSEditBox> m_editBox;
    SafeObject<ChatCell> m_measureCell;
    float m_inputX = 0;
    float m_inputTop = 0;
    float m_inputWidth = 0;
    float m_inputBaseHeight = kInputHeight;
    engine::Vec2 m_listPos;
    engine::Size m_listSize;
    int m_keyboardHeight = 0;

    SafeObject<engine::ControlButton> m_sendBtn;
    SafeObject<engine::Node> m_editBGNode;
    SafeObject<engine::Node> m_topNode;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Scale9Sprite> m_inputArea;
};
