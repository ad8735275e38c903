/*
 * Builds a one-line entry form in a shared layout, posts the typed code with a signature and turns
 * the reply into a message. The path runs from the edit box through onBtnOkClick and buildBody to
 * the HTTP client, and back through onCDKeyBack, messageForReply and keyForResult to a panel.
 * Touches are sorted out by the window: onTouchEnded decides between sending, closing and doing
 * nothing. buildBody and keyForResult depend on their arguments alone, so they can be called
 * without a window.
 */
#include "view/popup/activity/CDKeyWindow.h"

#include "BuildSettings.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVDigest.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "controller/online/ConfigureManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"

#include "engine/base/Json.h"
#include "engine/io/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

#include <cstdlib>

namespace {

constexpr const char* kInputFrame = "duihua_shurukuang.png";
constexpr float kFrameWidth = 470;
constexpr float kFrameHeight = 48;
constexpr float kInputWidth = 450;
constexpr float kInputHeight = 30;
constexpr float kInputFontSize = 22;
constexpr float kDescriptionDrop = 10;
constexpr float kMessageDrop = 40;

// Null when the sprite cannot be created, so callers test the result before placing it.
engine::Scale9Sprite* inputFrame(float width, float height)
{
    engine::Scale9Sprite* frame = RVReloadRes::create_scale_9sprite(kInputFrame);
    if (frame) {
        // Insets left 5, right 5, top 2, bottom 2.
        frame->setInsetLeft(5);
        frame->setInsetRight(5);
        frame->setInsetTop(2);
        frame->setInsetBottom(2);
        frame->setPreferredSize(engine::Size(width, height));
        // Anchored at the middle of the left edge, so the x position is where the frame starts: at
        // -10 with a width of 470 it ends at 460.
        frame->setAnchorPoint({0, 0.5F});
    }
    return frame;
}

/// Form encoding of a value: what is not a letter, a digit or one of "-._~" goes as %XX, so that a code cannot add
/// fields of its own to the request.
std::string formValue(const std::string& text)
{
    std::string out;
    // Read as unsigned so that a byte above 0x7F formats as two hex digits, such as %C3, and not
    // as a negative number.
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // The code "A&uid=1" becomes "A%26uid%3D1": it stays one value, and no second uid
            // field appears.
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

} // namespace

CDKeyWindow::CDKeyWindow() = default;
CDKeyWindow::~CDKeyWindow()
{
    // The edit box holds this window as its delegate. Detaching it keeps the box, should something
    // else still hold it, from calling a destroyed object.
    if (m_input) {
        m_input->setDelegate(nullptr);
    }
}

bool CDKeyWindow::init()
{
    if (!BasePopWindow::init() || !loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_nameNode) {
        if (engine::Scale9Sprite* frame = inputFrame(kFrameWidth, kFrameHeight)) {
            frame->setPosition(-10, 0);
            m_nameNode->addChild(frame);
        }
        engine::Scale9Sprite* background = inputFrame(kInputWidth, kInputHeight);
        // The box needs a background of its own size, but the visible border is the larger frame
        // added above, so this one is made fully transparent.
        if (background) {
            background->setOpacity(0);
        }
        m_input = engine::EditBox::create(engine::Size(kInputWidth, kInputHeight), background);
        if (m_input) {
            // Spaces count toward this limit while typing, since they are removed only when the
            // code is sent.
            m_input->setMaxLength(kMaxCodeLength);
            m_input->setFontSize(kInputFontSize);
            m_input->setFontColor(engine::Color3B(0, 0, 0));
            m_input->setReturnType(engine::KeyboardReturnType::Done);
            m_input->setInputMode(engine::EditBoxInputMode::EmailAddress);
            m_input->setInputFlag(engine::EditBoxInputFlag::InitialCapsSentence);
            // 235 is half of kFrameWidth, but as a plain number it does not follow a change of
            // that width.
            m_input->setPosition(235, 0);
            m_input->setPlaceHolder(langText("101273"));
            // The end of editing and the return key both lead to checkCanUse through this
            // delegate.
            m_input->setDelegate(this);
            m_nameNode->addChild(m_input);
        }
    }
    RVUsualMeths::setButtonLabelStr(m_okBtn, langText("E100015"));
    setText(m_nameLabel, langText("101272"));
    setText(m_desLabel, langText("101280"));
    setText(m_msgLabel, langText("101284"));
    if (m_desLabel) {
        m_desLabel->setPositionY(m_desLabel->getPositionY() - kDescriptionDrop);
    }
    if (m_msgLabel) {
        m_msgLabel->setPositionY(m_msgLabel->getPositionY() - kMessageDrop);
    }
    if (m_goldIcon) {
        m_goldIcon->setVisible(false);
    }
    claimTouches(kTouchPriority, false);
    return true;
}

// There is no handler for the OK button, since onTouchEnded calls onBtnOkClick directly, and no
// entry for m_input, which init creates in code.
void CDKeyWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bg", m_bg);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_msgLabel", m_msgLabel);
    bind.member("m_desLabel", m_desLabel);
    bind.member("m_okBtn", m_okBtn);
    bind.member("m_nameNode", m_nameNode);
    bind.member("m_goldIcon", m_goldIcon);
    bind.handler("onClickCloseBtn", this, &CDKeyWindow::onClickCloseBtn);
}

// The signature covers the encoded query exactly as sent, so encoding comes first and the field
// order matters. Code "AB+1" with uid "7" gives the query "cdKey=AB%2B1&uid=7"; its MD5 hex
// followed by the salt is hashed again, and that second hash becomes the sign field.
std::string CDKeyWindow::buildBody(const std::string& code, const std::string& uid, std::string_view salt)
{
    const std::string query = "cdKey=" + formValue(code) + "&uid=" + formValue(uid);
    const std::string sign = rvdigest::md5Hex(rvdigest::md5Hex(query) + std::string(salt));
    return query + "&sign=" + sign;
}

void CDKeyWindow::onBtnOkClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // The button state is refreshed only when editing ends or returns, so the text is tested again
    // here.
    if (!m_input || m_input->getText().empty()) {
        return;
    }
    const std::string code = RVUsualMeths::replaceString(m_input->getText(), " ", "");
    // Writes the stripped code back so that the player sees what is sent: "AB CD" turns into
    // "ABCD".
    m_input->setText(code);
    const std::string url = ConfigureManager::getInstance()->getWebApiRoot() + std::string(kExchangePath);
    const std::string body = buildBody(code, WorldData::shared()->playerInfo.uid, build_settings::kGiftCodeSalt);
    engine::RefPtr<engine::HttpRequest> request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Post);
    request->setUrl(url);
    request->setRequestData(body);
    request->setResponseCallback(this, &CDKeyWindow::onCDKeyBack);
    request->setTag(std::string(kRequestTag));
    // Raised before the request goes out; onCDKeyBack takes it down first thing, whatever the
    // outcome of the transfer.
    MainManagerController::getInstance()->showWaitingPanel();
    engine::HttpClient::getInstance()->sendImmediate(request.get());
}

std::string CDKeyWindow::keyForResult(int code)
{
    switch (code) {
    case 0:
        return "110618";
    case -1:
        return "110617";
    case -3:
    case -4:
    case 10001:
    case 10002:
        return "E100018";
    case -8:
        return "110616";
    case -100:
        return "101285";
    case 2:
        return "101276";
    case 45:
        return "101281";
    case 46:
        return "101286";
    default:
        // The empty key tells messageForReply to show the bare number.
        return {};
    }
}

// Checks run from the outside in: a failed transfer, then a body that is not a JSON object, then
// the result code. A body of {"result":"-8"} gives the text of key 110616, while {"result":"7"}
// has no key and gives "CDKey error: 7".
std::string CDKeyWindow::messageForReply(bool succeeded, const std::string& body)
{
    if (!succeeded) {
        return langText("310");
    }
    const std::optional<engine::Json> reply = engine::Json::parse(body, "gift code reply");
    if (!reply || !reply->isObject()) {
        return langText("2");
    }
    // The service sends the code as text; a number is read the same way.
    const int code = std::atoi(reply->getString("result", "0").c_str());
    const std::string key = keyForResult(code);
    if (key.empty()) {
        return fmt::format("CDKey error: {}", code);
    }
    return langText(key);
}

void CDKeyWindow::onCDKeyBack(engine::HttpClient* /*client*/, engine::HttpResponse* response)
{
    MainManagerController::getInstance()->removeWaitingPanel();
    // The response may be null, so its body is read below only when this is true; messageForReply
    // ignores the body otherwise.
    const bool succeeded = response != nullptr && response->isSucceed();
    YesNoPanel::showYesPanel(messageForReply(succeeded, succeeded ? response->getResponseDataString() : ""), false,
                             nullptr, false);
}

void CDKeyWindow::checkCanUse()
{
    if (m_okBtn) {
        // Without an edit box the button is disabled too.
        m_okBtn->setEnabled(m_input && !m_input->getText().empty());
    }
}

void CDKeyWindow::editBoxEditingDidEnd(engine::EditBox* /*box*/)
{
    checkCanUse();
}

void CDKeyWindow::editBoxReturn(engine::EditBox* /*box*/)
{
    checkCanUse();
}

void CDKeyWindow::close()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void CDKeyWindow::onClickCloseBtn(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    close();
}

bool CDKeyWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // Accepts every touch, since onTouchEnded must also hear of those that begin outside the panel
    // in order to close the window.
    return true;
}

void CDKeyWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A release on the panel never closes the window. It sends the code only if it falls on the OK
    // button while that is enabled.
    if (m_bg && isNodeContainTouch(m_bg, touch)) {
        if (m_okBtn && m_okBtn->isEnabled() && isNodeContainTouch(m_okBtn, touch)) {
            onBtnOkClick(m_okBtn, engine::ControlEvent::TouchUpInside);
        }
        return;
    }
    // Outside the panel only a tap closes. A finger that moved 3 across and 3 up has gone about
    // 4.2 and closes; 3 across and 4 up is exactly 5 and does not.
    if (touch->getLocation().distance(touch->getStartLocation()) < kTapDistance) {
        // Removing the popup may drop the last reference to it, so this one keeps the window alive
        // until close has returned.
        engine::RefPtr<CDKeyWindow> hold(this);
        close();
    }
}
