#include "view/popup/player/ChangeNameWindow.h"

#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"

#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVInputFieldMultiLine.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/RV_UTF8Utils.h"

#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>

namespace {

constexpr const char* kFieldFrame = "duihua_shurukuang.png";
constexpr int kFontSize = 30;
constexpr int kTouchPriority = 0;
const engine::Color3B kHintColour{96, 49, 0};
const engine::Color3B kErrorColour{255, 0, 0};
const engine::Color3B kInputColour{0, 0, 0};
/// The nickname word list of `getStringWithoutBlock`.
constexpr int kNicknameWords = 1;

int units(const std::string& name)
{
    return RV_UTF8Utils::getStrLen(name, ChangeNameWindow::kUnitWeight);
}

void show(engine::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

void enable(engine::ControlButton* button, bool enabled)
{
    if (button) {
        button->setEnabled(enabled);
    }
}

int renamePrice()
{
    return RVUsualMeths::getBuyItemNeedGoldCnt(ChangeNameWindow::kRenameItemText);
}

} // namespace

ChangeNameWindow::ChangeNameWindow() = default;
ChangeNameWindow::~ChangeNameWindow() = default;

void ChangeNameWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_okBtn", m_okBtn);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_nickNameTitle", m_nickNameTitle);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_msgLabel", m_msgLabel);
    bind.member("m_nameNode", m_nameNode);
    bind.member("m_nameOkNode", m_nameOkNode);
    bind.member("m_bg", m_bg);
    bind.member("m_btnText", m_btnText);
    bind.member("m_goldNum", m_goldNum);
    bind.member("m_goldIcon", m_goldIcon);
    bind.handler("onOkBtnClick", this, &ChangeNameWindow::onOkBtnClick);
    bind.handler("onClickCloseBtn", this, &ChangeNameWindow::onClickCloseBtn);
}

bool ChangeNameWindow::holdsRenameItem()
{
    return ToolNewManager::getInstance()->getToolInfoByIdHandle(kRenameItem)->getCNT() >= 1;
}

bool ChangeNameWindow::init(const std::string& /*itemId*/)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_nameLabel) {
        m_nameLabel->setString(langText("120002"));
    }
    RVUsualMeths::setButtonLabelStr(m_okBtn, langText("120009"));
    // The hint keeps the layout's look until the first name test.
    if (m_msgLabel) {
        m_msgLabel->setString(RegionalController::shared()->getLangForKey1("120004", std::to_string(kLongestName)));
    }

    const engine::Size fieldSize = m_nameNode ? m_nameNode->getContentSize() : engine::Size{360, 56};
    m_nameInput = RVInputFieldMultiLine::create(fieldSize, kFieldFrame, kFontSize);
    m_nameInput->set_add_H(0);
    m_nameInput->setAnchorPoint({0, 0});
    m_maxNameLen = kLongestName;
    m_nameInput->set_max_chars(kInputLimit);
    m_nameInput->setLineNumber(1);
    m_nameInput->setFontColor(kInputColour);
    m_nameInput->setPosition(0, 0);
    m_nameInput->setSwallowsTouches(true);
    m_nameInput->setMoveFlag(true);
    m_nameInput->setTouchPriority(0);
    m_nameInput->setcalCharLen(true);
    m_nameInput->setOnlySingleLine(true);
    m_nameInput->set_place_holder(langText("120003"));
    if (m_nameNode) {
        m_nameNode->addChild(m_nameInput);
    }

    enable(m_okBtn, false);
    m_nameInvalid = false;
    m_checkedName.clear();
    show(m_nameOkNode, false);

    if (!holdsRenameItem()) {
        RVUsualMeths::setButtonLabelStr(m_okBtn, "");
        if (m_btnText) {
            m_btnText->setString(langText("120009"));
        }
        if (m_goldNum) {
            m_goldNum->setString(std::to_string(renamePrice()));
        }
    } else {
        show(m_btnText, false);
        show(m_goldNum, false);
        show(m_goldIcon, false);
    }
    return true;
}

void ChangeNameWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, false);
    observeUntilExit(inputfield::kTextEvent, &ChangeNameWindow::onEditTextEvent);
    observeUntilExit(inputfield::kClose, &ChangeNameWindow::onInputFieldCloseEvent);
    observeUntilExit("changeNameBack", &ChangeNameWindow::resetButtonState);
    observeUntilExit("msg_change_pop_layer_close_other", &ChangeNameWindow::changeViewCloseCallBack);
}

void ChangeNameWindow::onExit()
{
    BasePopWindow::onExit();
}

void ChangeNameWindow::onEditTextEvent()
{
    chechNameFun(0);
}

void ChangeNameWindow::onInputFieldCloseEvent()
{
    checkResult();
}

void ChangeNameWindow::changeViewCloseCallBack()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void ChangeNameWindow::resetButtonState()
{
    enable(m_okBtn, true);
}

void ChangeNameWindow::onClickCloseBtn()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void ChangeNameWindow::showRemaining(int used)
{
    if (!m_msgLabel) {
        return;
    }
    m_msgLabel->setString(
        RegionalController::shared()->getLangForKey1("120004", std::to_string(std::max(0, m_maxNameLen - used))));
    m_msgLabel->setColor(kHintColour);
    m_msgLabel->setVisible(true);
}

void ChangeNameWindow::showMark(bool valid)
{
    if (!m_nameOkNode) {
        return;
    }
    m_nameOkNode->setVisible(true);
    show(m_nameOkNode->getChildByTag(kInvalidMark), !valid);
    show(m_nameOkNode->getChildByTag(kValidMark), valid);
}

int ChangeNameWindow::shownMark() const
{
    if (!m_nameOkNode || !m_nameOkNode->isVisible()) {
        return -1;
    }
    const engine::Node* valid = m_nameOkNode->getChildByTag(kValidMark);
    return valid && valid->isVisible() ? kValidMark : kInvalidMark;
}

void ChangeNameWindow::refuse(const std::string& key)
{
    if (m_msgLabel) {
        m_msgLabel->setString(langText(key));
        m_msgLabel->setColor(kErrorColour);
        m_msgLabel->setVisible(true);
    }
    enable(m_okBtn, false);
    showMark(false);
}

void ChangeNameWindow::chechNameFun(float /*unused*/)
{
    const std::string name = m_nameInput ? m_nameInput->getText() : std::string();
    const int length = units(name);
    showRemaining(length);
    if (name.empty()) {
        showRemaining(0);
        return;
    }
    const RegionalController* texts = RegionalController::shared();
    if (name.front() == '(') {
        refuse("120007");
    } else if (texts->checkSpecialCharacter(name)) {
        refuse("120006");
    } else if (name.front() == ' ' || name.back() == ' ') {
        refuse("120033");
    } else if (texts->getStringWithoutEmoji(name) != name ||
               texts->getStringWithoutBlock(name, kNicknameWords) != name) {
        refuse("120006");
    } else if (length < kShortestName) {
        refuse("120005");
    } else if (length > kLongestName) {
        refuse("120008");
    } else {
        m_checkedName = name;
        enable(m_okBtn, true);
        showMark(true);
        DcePlayerModify request;
        request.set_type(PlayerOp::CheckName);
        request.set_nickname(name);
        NetManager* net = NetManager::getInstance();
        net->setCallbackFunc(engine::CallFuncO::create(this, &ChangeNameWindow::checkSuccess, nullptr));
        net->SendMessage(kMessageId<DcePlayerModify>, request, true);
    }
}

void ChangeNameWindow::checkSuccess(engine::Ref* reply)
{
    const auto* answer = dynamic_cast<const engine::Dictionary*>(reply);
    if (!answer) {
        return;
    }
    const int exist = dict_read::integer(answer, "exist");
    showRemaining(units(m_checkedName));
    if (m_nameInput) {
        m_nameInput->set_max_chars(kInputLimit);
    }
    m_nameInvalid = exist == -1;
    checkResult();
}

void ChangeNameWindow::checkResult()
{
    if (m_nameInvalid) {
        refuse("120006");
    }
}

void ChangeNameWindow::onOkBtnClick()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setReturnPopViewType(kReturnType);
        hud->setReturnPopViewParam(0, 0);
    }
    const std::string name = m_nameInput ? m_nameInput->getText() : std::string();
    if (units(name) < kShortestName) {
        RVUsualMeths::flyTips(langText("120005"), kErrorColour, 0);
        return;
    }
    if (holdsRenameItem()) {
        ToolNewManager::getInstance()->useItemChnageNameHandle(kRenameItem, name, 0);
        enable(m_okBtn, false);
        return;
    }
    YesNoPanel::showPanel(RegionalController::shared()->getLangForKey1("120026", std::to_string(renamePrice())),
                          engine::CallFunc::create(this, &ChangeNameWindow::onOKCostGold), 0, false);
}

void ChangeNameWindow::onOKCostGold()
{
    const int price = renamePrice();
    if (WorldData::shared()->playerInfo.gold < price) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    const std::string name = m_nameInput ? m_nameInput->getText() : std::string();
    ToolNewManager::getInstance()->useItemChnageNameHandle(kRenameItem, name, price);
    enable(m_okBtn, false);
}

void ChangeNameWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_bg && !isNodeContainTouch(m_bg, touch)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}
