// The gift-code exchange: the player types a code, which goes to the account service with a signature; the
// service's answer shows in a message panel. The window grants nothing itself.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <string>
#include <string_view>

class RVLabel;

namespace engine {
class HttpClient;
class HttpResponse;
class Scale9Sprite;
class Sprite;
} // namespace engine

class CDKeyWindow : public engine::Creatable<CDKeyWindow, BasePopWindow>, public engine::EditBoxDelegate {
public:
    /// The rename window shares this layout; the exchange hides what it does not use.
    static constexpr std::string_view kLayout = "NameChange";
    static constexpr std::string_view kExchangePath = "/mix/account/cdKeyxchange";
    static constexpr std::string_view kRequestTag = "sendCDkey";
    static constexpr int kTouchPriority = 1;
    static constexpr int kMaxCodeLength = 30;
    /// A tap moves less than this between press and release.
    static constexpr float kTapDistance = 5;

    CDKeyWindow();
    ~CDKeyWindow() override;

    bool init();

    void onBtnOkClick(engine::Ref* sender, engine::ControlEvent event);
    void onCDKeyBack(engine::HttpClient* client, engine::HttpResponse* response);
    void checkCanUse();
    void onClickCloseBtn(engine::Ref* sender, engine::ControlEvent event);

    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// The signed form body of an exchange: the query, "&sign=" and MD5 hex of (MD5 hex of the query, the salt).
    static std::string buildBody(const std::string& code, const std::string& uid, std::string_view salt);
    /// The message of a finished transfer: a language key's text, or "CDKey error: %d" for a code without one.
    static std::string messageForReply(bool succeeded, const std::string& body);
    /// The language key of a result code, empty for a code without a message of its own.
    static std::string keyForResult(int code);

    engine::EditBox* getInput() const { return m_input; }
    engine::ControlButton* getOkButton() const { return m_okBtn; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void close();

    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_msgLabel;
    SafeObject<RVLabel> m_desLabel;
    SafeObject<engine::ControlButton> m_okBtn;
    SafeObject<engine::Node> m_nameNode;
    SafeObject<engine::Sprite> m_goldIcon;
    SafeObject<engine::EditBox> m_input;
};
