/*
 * Shows one office with its holder and benefits, and lets the king start a new appointment once
 * the cool-down is over. The init method fills the whole window from the record; after that only
 * the countdown changes, driven by a one-second tick that ends in showReady. The go button closes
 * this window and opens the selection window for the same office, while minusOk empties the shared
 * record and notifies the post cells. The record pointer is the one the cell holds, so both views
 * read the same data.
 */
#include "view/popup/kingdom/countryRemoveAppointWindow.h"
#include "view/popup/kingdom/CountryOfficialSelectWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/OfficeDataInfo.h"
#include "model/WorldData.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr float kTickSeconds = 1.0F;
constexpr float kIconSize = 75;
const engine::Color3B kServantColour(255, 38, 0);
const engine::Color3B kOfficerColour(165, 249, 0);

} // namespace

// Constructor and destructor are defined here because the types held by the SafeObject members are
// only forward-declared in the header.
countryRemoveAppointWindow::countryRemoveAppointWindow() = default;
countryRemoveAppointWindow::~countryRemoveAppointWindow() = default;

// Fails only when the base window does. With a null record it still succeeds and gives an empty
// window that can be closed.
bool countryRemoveAppointWindow::init(OfficeDataInfo* record, bool isKing)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_record = record;
    m_isKing = isKing;
    // The office icons and the clock are in the government's sheet.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 522);
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_iconNode) {
        m_iconNode->removeAllChildrenWithCleanup(true);
    }
    if (m_contentBg) {
        m_contentBg->setCapInsets(engine::Rect(24, 26, 10, 10));
        m_contentBg->setPreferredSize(engine::Size(510, 330));
    }
    // Countdown, go button and tip button all start hidden. Only the king's branch at the end
    // shows any of them, so other players see none of the three.
    if (m_countDownNode) {
        m_countDownNode->setVisible(false);
    }
    if (m_goBtn) {
        m_goBtn->setVisible(false);
        RVUsualMeths::setButtonLabelStr(m_goBtn, langText("180121"));
    }
    if (m_tipBtn) {
        m_tipBtn->setVisible(false);
    }
    // Done before the null check on the record, so that even an empty window takes the touches
    // that close it.
    claimTouches(kTouchPriority, false);
    if (!m_record) {
        return true;
    }
    const OfficeDataInfo& office = *m_record;
    if (m_officerTitle) {
        m_officerTitle->setString(office.name);
    }
    if (m_titleTxt) {
        m_titleTxt->setString(office.name);
    }
    std::string picture;
    // As in the post cells, an empty uid means the office is vacant and its own icon is drawn.
    if (office.holderUid.empty()) {
        if (m_nameTxt) {
            m_nameTxt->setString(langText("110077"));
        }
        picture = office.icon;
    } else {
        if (m_roleNode) {
            m_roleNode->setVisible(true);
        }
        // The full name is shown here, unlike in the cells, where holderText shortens it.
        if (m_nameTxt) {
            m_nameTxt->setString(office.abbr.empty() ? office.holderName : "(" + office.abbr + ")" + office.holderName);
        }
        picture = office.holderPic + ".png";
    }
    if (m_iconNode) {
        engine::Sprite* sprite = RVReloadRes::create_sprite(picture);
        m_iconNode->addChild(sprite);
        RVUsualMeths::setSpriteMaxSize(sprite, kIconSize, false);
    }
    // Labels count from 1 and the lists from 0. With two benefits in the record, k = 3 looks at
    // index 2, finds nothing, and leaves its label blank and its node hidden.
    for (int k = 1; k <= 3; ++k) {
        const size_t at = static_cast<size_t>(k - 1);
        const std::string key = at < office.welfareTexts.size() ? office.welfareTexts[at] : std::string();
        const std::string value = at < office.welfareAmounts.size() ? office.welfareAmounts[at] : std::string();
        // Looked up by number and checked, since a layout may lack some of the three nodes.
        if (engine::Node* tip = getEffectNode(k)) {
            tip->setVisible(false);
        }
        if (RVLabel* line = getEffectLabel(k)) {
            line->setColor(office.isServant ? kServantColour : kOfficerColour);
            line->setString(key.empty() ? std::string()
                                        : RegionalController::shared()->getLangForKey1(key, valueText(value)));
        }
        if (engine::Node* tip = getEffectNode(k)) {
            tip->setVisible(!key.empty());
        }
    }
    if (m_isKing) {
        // End of the cool-down minus the present: 3600 + 1000 - 2500 leaves 2100 seconds. Zero or
        // less means the post can be filled again now.
        m_secondsLeft = std::atoi(office.cooldown.c_str()) + static_cast<int>(office.appointTime) -
                        WorldData::shared()->getWorldTime();
        if (m_secondsLeft < 1) {
            showReady();
        } else if (m_countDownNode) {
            m_countDownNode->setVisible(true);
            if (m_timeContDowm) {
                m_timeContDowm->setString(RV_SECTOA(m_secondsLeft));
            }
        }
    }
    return true;
}

// Only the first character decides the sign: a value with its own minus keeps it, and anything
// else gets a plus. The leading space sets the amount off from the text it is joined to.
std::string countryRemoveAppointWindow::valueText(const std::string& value)
{
    return !value.empty() && value[0] == '-' ? " " + value + "%" : " +" + value + "%";
}

// Gives null for a number outside 1 to 3 as well as for a label the layout doesn't have, so
// callers check the result.
RVLabel* countryRemoveAppointWindow::getEffectLabel(int k) const
{
    return k == 1 ? m_txt1.getObject() : k == 2 ? m_txt2.getObject() : k == 3 ? m_txt3.getObject() : nullptr;
}

engine::Node* countryRemoveAppointWindow::getEffectNode(int k) const
{
    return k == 1   ? m_tipNode1.getObject()
           : k == 2 ? m_tipNode2.getObject()
           : k == 3 ? m_tipNode3.getObject()
                    : nullptr;
}

// Swaps the countdown for the two buttons. Both init and the tick end up here, and hiding the
// countdown node also makes later ticks return early.
void countryRemoveAppointWindow::showReady()
{
    if (m_countDownNode) {
        m_countDownNode->setVisible(false);
    }
    if (m_goBtn) {
        m_goBtn->setVisible(true);
    }
    if (m_tipBtn) {
        m_tipBtn->setVisible(true);
    }
}

// Member and handler names must match the layout file. A control wired to either handler name
// calls the method given here.
void countryRemoveAppointWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_clickArea", m_clickArea);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_roleNode", m_roleNode);
    bind.member("m_countDownNode", m_countDownNode);
    bind.member("m_tipNode1", m_tipNode1);
    bind.member("m_tipNode2", m_tipNode2);
    bind.member("m_tipNode3", m_tipNode3);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_txt1", m_txt1);
    bind.member("m_txt2", m_txt2);
    bind.member("m_txt3", m_txt3);
    bind.member("m_officerTitle", m_officerTitle);
    bind.member("m_timeContDowm", m_timeContDowm);
    bind.member("m_goBtn", m_goBtn);
    bind.member("m_tipBtn", m_tipBtn);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_contentBg", m_contentBg);
    bind.handler("onGoWorldClick", this, &countryRemoveAppointWindow::GoWorldCallBack);
    bind.handler("onDetailClick", this, &countryRemoveAppointWindow::DetailCallBack);
}

void countryRemoveAppointWindow::onEnter()
{
    BasePopWindow::onEnter();
    // The tick runs for every viewer, but does nothing unless the countdown node is visible.
    schedule(&countryRemoveAppointWindow::onEnterFrame, kTickSeconds);
}

void countryRemoveAppointWindow::onExit()
{
    unschedule(&countryRemoveAppointWindow::onEnterFrame);
    BasePopWindow::onExit();
}

void countryRemoveAppointWindow::onEnterFrame(float /*elapsed*/)
{
    // For anyone but the king init leaves the countdown hidden, so this check also keeps the
    // buttons from ever appearing for them.
    if (!m_record || !m_countDownNode || !m_countDownNode->isVisible()) {
        return;
    }
    // Same sum as in init, done in floating point and cut towards zero, so a remainder of 0.6
    // seconds counts as finished.
    const double elapsed = static_cast<double>(WorldData::shared()->getWorldTime()) - m_record->appointTime;
    m_secondsLeft = static_cast<int>(std::trunc(std::atoi(m_record->cooldown.c_str()) - elapsed));
    if (m_secondsLeft > 0) {
        if (m_timeContDowm) {
            m_timeContDowm->setString(RV_SECTOA(m_secondsLeft));
        }
    } else {
        showReady();
    }
}

void countryRemoveAppointWindow::GoWorldCallBack()
{
    if (!m_record) {
        return;
    }
    // Id and name are copied before the window is removed, because removal may release this object
    // and nothing after it may touch a member.
    const int id = m_record->id;
    const std::string name = m_record->name;
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
    // The selection window gets the office through these two keys, "officename" and "officeid".
    engine::Dictionary* args = engine::Dictionary::create();
    args->setObject(engine::String::create(name), "officename");
    args->setObject(engine::Integer::create(id), "officeid");
    PopupWindowManager::getInstance()->addPopupInView(
        CountryOfficialSelectWindow::create(WorldData::shared()->playerInfo.getAllianceId(), args, false,
                                            CountryOfficialSelectWindow::kAppointMode),
        true, false, false);
}

void countryRemoveAppointWindow::DetailCallBack()
{
    RVUsualMeths::flyTip("", "", langText("180122"), 7, 0, false, std::numeric_limits<int>::max());
}

// Clears the holder first and posts afterwards, since the cells redraw from this same record while
// the notice is handled. The office id travels with the notice so that only the matching cell
// reacts. The window closes last, when the record is no longer needed.
void countryRemoveAppointWindow::minusOk(engine::Ref* /*object*/)
{
    if (!m_record) {
        return;
    }
    m_record->holderUid.clear();
    m_record->holderPic.clear();
    m_record->holderName.clear();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "remove_appoint_officer", engine::Integer::create(m_record->id));
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void countryRemoveAppointWindow::minusAppointFun()
{
    MainManagerController::getInstance()->showWaitingPanel();
}

void countryRemoveAppointWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Without a click area in the layout no touch counts as outside, and only the close button is
    // left to close the window.
    const bool outside = m_clickArea && !isNodeContainTouch(m_clickArea, touch);
    const bool onClose = m_closeBtn && m_closeBtn->isVisible() && isNodeContainTouch(m_closeBtn, touch);
    if (outside || onClose) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}
