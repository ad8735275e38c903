/*
 * Builds a one-button row whose caption and tap action both depend on the type of the mail it is
 * given. init loads the layout, which fills m_button through bindLayout, and then picks the
 * caption; a click reaches buttonCallBack, which switches on the same types again. A new mail type
 * therefore needs a case in both switches.
 */
#include "view/popup/mail/ButtonsMailCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/PostController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/MailDataInfo.h"
#include "view/popup/mail/MailsFightDetailWindow.h"

#include "engine/widgets/ControlButton.h"

#include <cstdlib>

ButtonsMailCell::ButtonsMailCell() = default;
ButtonsMailCell::~ButtonsMailCell() = default;

bool ButtonsMailCell::init(MailDataInfo* mail)
{
    if (!Node::init()) {
        return false;
    }
    m_mail = mail;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // A null mail is switched on as -1, so the type is not read through a null pointer. The
    // default branch leaves the layout's caption.
    switch (mail ? mail->type : -1) {
    case mail_type::kBattle:
        RVUsualMeths::setButtonLabelStr(m_button, langText("160928"));
        break;
    case mail_type::kSystem:
    case mail_type::kSystemNote:
        RVUsualMeths::setButtonLabelStr(m_button, langText("160301"));
        break;
    default:
        break;
    }
    return true;
}

void ButtonsMailCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_button", m_button);
    bind.handler("onbuttonClick", this, &ButtonsMailCell::buttonCallBack);
}

void ButtonsMailCell::setButtonEnabled(bool taken)
{
    if (m_button) {
        m_button->setEnabled(!taken);
    }
}

void ButtonsMailCell::buttonCallBack()
{
    MailDataInfo* mail = m_mail;
    switch (mail ? mail->type : -1) {
    case mail_type::kSystem:
    case mail_type::kSystemNote:
        PostController::getInstance()->getPostReward(std::atoi(mail->uid.c_str()));
        // Passing true means taken: the button goes dead straight after the request, so another
        // tap on this cell cannot ask for the reward twice.
        setButtonEnabled(true);
        break;
    case mail_type::kBattle:
        if (MailsFightDetailWindow* detail = MailsFightDetailWindow::create(mail)) {
            PopupWindowManager::getInstance()->addPopupView(detail, false, true, nullptr);
        }
        break;
    default:
        break;
    }
}
