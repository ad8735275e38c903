/*
 * Fills a dialog in two stages. init loads the layout, sets the fixed texts and asks RVIDManager
 * for the record of the given open id, and onAccountInfo later puts the record's values into the
 * labels. The open id and account name handed to init are kept in the dialog, and onSignInClick
 * writes them to the user defaults before it logs the game out. Cancelling closes the dialog and
 * stores nothing.
 */
#include "view/popup/rvid/RVIDAccountInfo.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "sdk/rvid/RVIDManager.h"

#include "engine/base/Base64.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"

namespace {

constexpr const char* kLayout = "SetIDInfo";
constexpr int kRecordDelivered = 0;

// A label that is null is skipped, so a layout without one of them still leaves the rest of the
// dialog working.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

} // namespace

RVIDAccountInfo::RVIDAccountInfo() = default;
RVIDAccountInfo::~RVIDAccountInfo() = default;

bool RVIDAccountInfo::init(const std::string& openId, const std::string& accountName)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_openID = openId;
    m_accountName = accountName;
    setShadeAtOrigin(true);
    // Loading comes before the texts because the label and button members get their nodes through
    // bindLayout; until then there is nothing to write to.
    loadLayoutFile(kLayout, this, this);
    RVUsualMeths::setButtonLabelStr(m_signInButton, langText("E100015"));
    RVUsualMeths::setButtonLabelStr(m_cancelButton, langText("E100016"));
    setText(m_titleLabel, langText("111060"));
    setText(m_infoLabel, langText("111053"));
    setText(m_msgLabel, langText("111022"));
    // The animation runs until onAccountInfo takes it off.
    addLoadAni();
    // The reply may come after the dialog has closed: it then holds the dialog until it arrives, and changes nothing.
    const engine::RefPtr<RVIDAccountInfo> self(this);
    RVIDManager::getInstance()->accountInfo(
        m_openID, [self](RV_ACCOUNT_RESULT result, RVIDAccountUnion& record) { self->onAccountInfo(result, record); });
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    if (m_mainNode) {
        m_mainNode->setPosition(screen.width / 2, screen.height / 2);
    }
    setContentSize(screen);
    return true;
}

void RVIDAccountInfo::bindLayout(LayoutBindings& bind)
{
    bind.member("m_kingLabel", m_kingLabel);
    bind.member("m_vipLabel", m_vipLabel);
    bind.member("m_levelLabel", m_levelLabel);
    bind.member("m_infoLabel", m_infoLabel);
    bind.member("m_msgLabel", m_msgLabel);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_userNameLabel", m_userNameLabel);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_signInButton", m_signInButton);
    bind.member("m_cancelButton", m_cancelButton);
    bind.handler("onSignInClick", this, &RVIDAccountInfo::onSignInClick);
    bind.handler("onCancelClick", this, &RVIDAccountInfo::onCancelClick);
}

void RVIDAccountInfo::onAccountInfo(int result, const RVIDAccountUnion& record)
{
    if (!isRunning()) {
        return;
    }
    // Taken off before the result is looked at, so a refused request ends the waiting too. In that
    // case the record labels keep the texts they had from the layout.
    removeLoadAni();
    if (result != kRecordDelivered) {
        return;
    }
    // The name comes in Base64. If it cannot be decoded, the label is set to an empty text instead
    // of showing the raw characters.
    setText(m_userNameLabel, engine::base64::decode(record.name).value_or(""));
    setText(m_levelLabel, langText("111054", record.level));
    setText(m_vipLabel, langText("111055", record.vipLevel));
    setText(m_kingLabel, langText("111001", record.region));
}

void RVIDAccountInfo::onSignInClick(engine::Ref* sender, engine::ControlEvent event)
{
    // The dialog's own values, not the record: the switch works before the record has come.
    RVIDManager::getInstance()->loginStatus = rvid_status::kUndecided;
    RVIDManager::setOpenIDInUserDefault(m_openID);
    RVIDManager::setAccountNameInUserDefault(m_accountName);
    // Logging out comes last, so whatever it reads of the status, open id or account name is
    // already that of the new account.
    MainManagerController::getInstance()->logout(nullptr);
}

void RVIDAccountInfo::onCancelClick(engine::Ref* sender, engine::ControlEvent event)
{
    dealRemoveSelf();
}
