/*
 * Builds a popup with three edit boxes and answers its two buttons. init loads the layout first,
 * because the bindings named in bindLayout supply m_btnOk and the m_subNode under which the boxes
 * are placed. The OK handler compares the two password texts and, when they agree, writes the
 * address to UserDefault. Both handlers end by asking PopupWindowManager to remove the popup.
 */
#include "view/popup/setting/RegisterWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"

#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

namespace {

constexpr float kBoxWidth = 320;
constexpr float kBoxHeight = 60;
constexpr float kFontSize = 20;
constexpr const char* kBoxBackground = "num_text_bg.png";
constexpr const char* kMismatch = "password error!";

engine::EditBox* makeBox(engine::Node* parent, engine::Vec2 at)
{
    engine::EditBox* box =
        engine::EditBox::create(engine::Size(kBoxWidth, kBoxHeight), RVReloadRes::create_scale_9sprite(kBoxBackground));
    // The anchor makes the position mean the left edge and the vertical middle. A box at y 300
    // with height 60 spans 270 to 330, so steps of 100 in init leave gaps of 40.
    box->setAnchorPoint(engine::Vec2(0, 0.5f));
    box->setPosition(at);
    box->setFontSize(kFontSize);
    box->setPlaceHolder("");
    box->setMaxLength(RegisterWindow::kMaxLength);
    box->setFontColor(engine::Color3B(255, 255, 255));
    box->setReturnType(engine::KeyboardReturnType::Done);
    // Without a parent the box is still returned, so init can go on to set its mode or flag.
    if (parent) {
        parent->addChild(box);
    }
    return box;
}

} // namespace

bool RegisterWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    // Without a layout root the popup takes the size of the whole window.
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    RVUsualMeths::setButtonLabelStr(m_btnOk.getObject(), langText("E100015"));
    m_addressBox = makeBox(m_subNode.getObject(), engine::Vec2(70, 300));
    m_addressBox->setInputMode(engine::EditBoxInputMode::EmailAddress);
    m_passwordBox = makeBox(m_subNode.getObject(), engine::Vec2(70, 200));
    m_passwordBox->setInputFlag(engine::EditBoxInputFlag::Password);
    m_confirmBox = makeBox(m_subNode.getObject(), engine::Vec2(70, 100));
    m_confirmBox->setInputFlag(engine::EditBoxInputFlag::Password);
    return true;
}

void RegisterWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_btnCancel", m_btnCancel);
    bind.member("m_btnOk", m_btnOk);
    bind.member("m_subNode", m_subNode);
    bind.handler("keyPressedBtnCancel", this, &RegisterWindow::onCloseWindowHandler);
    bind.handler("keyPressedBtnOk", this, &RegisterWindow::onOkHandler);
}

void RegisterWindow::onOkHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // A mismatch returns before the store is touched and leaves the popup open, so the player can
    // correct the texts.
    if (m_passwordBox->getText() != m_confirmBox->getText()) {
        RVUsualMeths::flyTips(kMismatch, engine::Color3B(255, 0, 0), 0.5f);
        return;
    }
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey(kAddressKey, m_addressBox->getText());
    store.flush();
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void RegisterWindow::onCloseWindowHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}
