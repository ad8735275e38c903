// The small menu beside a chat line: write to the sender, block or unblock them in chat, and translate. On an
// alliance comment board the block button bans the sender from the board or lifts the ban, for the leader of the
// board's own alliance only. An earlier menu that works on the talking controller's older lines is kept beside it.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Geometry.h"
#include "engine/widgets/ControlButton.h"

#include <string>
#include <string_view>

class ChatStructure;

namespace engine {
class Node;
}

class ChatFuncNewWindow : public engine::Creatable<ChatFuncNewWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "UnionFunBtnWindow";
    static constexpr int kCommonSheet = 504;
    static constexpr int kShadeOpacity = 20;

    ChatFuncNewWindow();
    ~ChatFuncNewWindow() override;

    /// The line stays the list's; the menu forgets it when it leaves the screen.
    bool init(int channel, ChatStructure* line, const engine::Vec2& point, const std::string& boardAllianceId);
    void onEnter() override;
    void onExit() override;

    void onMailBtnClick();
    void onBlockBtnClick();
    void onTranslateBtnClick() {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::ControlButton* getBlockButton() const { return m_buttonBlock; }

private:
    void bindLayout(LayoutBindings& bind) override;
    std::string senderId() const;
    void close();

    /// Held, so that a line the channel lets go of while it is shown here stays readable.
    engine::RefPtr<ChatStructure> m_line;
    int m_channel = 0;
    std::string m_boardAllianceId;
    bool m_sheetHeld = false;

    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::ControlButton> m_buttonSendMail;
    SafeObject<engine::ControlButton> m_buttonBlock;
    SafeObject<engine::ControlButton> m_buttonTranslate;
};

/// The earlier sender menu: write or block, with a question before blocking. Nothing opens it.
class ChatFunView : public engine::Creatable<ChatFunView, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "UnionFunBtnWindow";
    /// The sender of the system's own lines, which offer no menu.
    static constexpr const char* kSystemSender = "3000002";
    static constexpr float kRightMargin = 200;

    ChatFunView();
    ~ChatFunView() override;

    /// Fails for a line outside the list, the player's own line, or a system line.
    virtual bool init(int index, int channel, const engine::Vec2& point);
    void onEnter() override;

    void onMailBtnClick();
    void onBlockBtnClick();
    void onYesBlock();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_index = 0;
    int m_channel = 0;
    std::string m_senderUid;
    std::string m_senderName;
    std::string m_message;
    std::string m_allianceId;

    SafeObject<engine::Node> m_topLayer;
    SafeObject<engine::ControlButton> m_buttonSendMail;
    SafeObject<engine::ControlButton> m_buttonBlock;
    SafeObject<engine::ControlButton> m_buttonTranslate;
};
