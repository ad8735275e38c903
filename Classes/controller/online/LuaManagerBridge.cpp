// The thin forwarders offered to the package's scripts: texts, times, windows and sounds.

#include "controller/event/RewardNewManager.h"
#include "controller/main/PayNpUtils.h"
#include "controller/online/LuaManager.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/RV_UTF8Utils.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "receive/RVNumberFormat.h"
#include "view/popup/goldstore/GoldPayMoreListWindow.h"
#include "view/popup/movement/ActivityRwdView.h"
#include "view/popup/store/StoreWindow.h"
#include "view/popup/tips/TipsWindows.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <climits>

namespace {

constexpr float kFlyHintValue = 7.0F;

} // namespace

int LuaManager::getWorldTime() const
{
    return WorldData::shared()->getWorldTime();
}

int LuaManager::getTimeStamp() const
{
    return WorldData::shared()->getsTimeStamp();
}

std::string LuaManager::getPlatform() const
{
    return WorldData::shared()->channelId;
}

std::string LuaManager::getLanguage() const
{
    return RegionalController::shared()->getLanguageFileName();
}

std::string LuaManager::getLang(const std::string& key) const
{
    return RegionalController::shared()->getLangForKey(key);
}

std::string LuaManager::getLang1(const std::string& key, const std::string& value) const
{
    return RegionalController::shared()->getLangForKey1(key, value);
}

// The text goes through atoi before it is formatted, so "12abc" is treated as 12 and text that
// does not start with a number is treated as 0.
std::string LuaManager::getCMDLang(const std::string& number) const
{
    return RV_CMD_ITOA(std::atoi(number.c_str()));
}

// Only the price decides the result; the second argument is accepted and ignored.
std::string LuaManager::getDollarString(const std::string& price, const std::string&) const
{
    return PayNpUtils::getDollarText(price);
}

std::string LuaManager::getSECLang(int seconds) const
{
    return RV_SECTOA(seconds);
}

std::string LuaManager::getResourceNameByType(int type) const
{
    return RVUsualMeths::getResourceNameByType(type);
}

// Both positions are inclusive, while subStrByUTF8 is given a start and a length, hence the + 1:
// first 2 and last 5 ask for 4 characters from position 2. With last equal to first - 1 the length
// is 0.
std::string LuaManager::getUTF8SubString(const std::string& text, int first, int last) const
{
    return RVUsualMeths::subStrByUTF8(text, first, last - first + 1);
}

int LuaManager::getStringLength(const std::string& text) const
{
    return RV_UTF8Utils::getStrLen(text.c_str());
}

// Answers by trying one cast after another. A null pointer fails each dynamic_cast, so it ends at
// "NULL", and so does an object of a type that is not tested here; a script cannot tell the two
// apart by this answer.
std::string LuaManager::getObjectType(engine::Ref* object)
{
    if (dynamic_cast<engine::String*>(object))
        return "String";
    if (dynamic_cast<engine::Array*>(object))
        return "Array";
    if (dynamic_cast<engine::Dictionary*>(object))
        return "Dictionary";
    if (dynamic_cast<engine::Integer*>(object))
        return "Integer";
    return "NULL";
}

// Makes the same call as removeAllPopupView, so both names have one effect and a change to one
// should be made to the other.
void LuaManager::removeAllPopup()
{
    PopupWindowManager::getInstance()->removeAllPopupView();
}

void LuaManager::removeAllPopupView()
{
    PopupWindowManager::getInstance()->removeAllPopupView();
}

void LuaManager::removeLastPopup()
{
    PopupWindowManager::getInstance()->removeLastPopupView();
}

void LuaManager::playEffects(const std::string& name)
{
    SoundNewManager::sharedSound()->playEffects(name);
}

void LuaManager::retReward(engine::Array* rewards)
{
    RewardNewManager::getInstance()->retRewardHandle(rewards, true);
}

// The window is added only if it could be created; otherwise the call ends with nothing shown and
// the caller is not told.
void LuaManager::showTipsView(const std::string& text, engine::TextHAlignment alignment)
{
    if (TipsWindow* window = TipsWindow::create(text, alignment))
        PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
}

void LuaManager::showActRwdViewByActId(const std::string& id)
{
    PopupWindowManager::getInstance()->addPopupView(ActivityRwdView::createByActId(id), false, true, nullptr);
}

void LuaManager::showDetailPopup(const std::string& offerId)
{
    // The id arrives as text but the window takes a number, so text that does not start with
    // digits opens it for 0.
    PopupWindowManager::getInstance()->addPopupView(GoldPayMoreListWindow::create(std::atoi(offerId.c_str())), false,
                                                    true, nullptr);
    // Posted on each call, after the window has been handed to the popup manager, so observers of
    // this message run with the window already added.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "goldexchange.advertising.stop.scroll");
}

// The window is created on its bag page whatever the flag is, then one of its own click handlers
// is called to select the page. This happens before the window is added, so the page is already
// chosen when the popup manager receives it. A flag of 0 takes the backpack, and any other value,
// negative ones included, takes the store.
int LuaManager::openBagView(int flag)
{
    StoreWindow* window = StoreWindow::create(kStorePageBag, kStoreBattle);
    if (!window) {
        // Stands in for the view id when no window could be created, so a script has to test for
        // -1 before it uses the answer.
        return -1;
    }
    if (flag != 0) {
        window->dealClickStore(nullptr, engine::ControlEvent::TouchUpInside);
    } else {
        window->dealClickBag(nullptr, engine::ControlEvent::TouchUpInside);
    }
    return PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
}

void LuaManager::setTitleName(const std::string& title)
{
    // The HUD may not exist at this moment; the title is then dropped and is not kept for a later
    // HUD.
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setPopupViewTitle(title, "");
    }
}

void LuaManager::flyHint(const std::string& first, const std::string& second, const std::string& third)
{
    RVUsualMeths::flyTip(first, second, third, kFlyHintValue, 0.0F, false, INT_MAX);
}

engine::ParticleSystem* LuaManager::createParticleForLua(const std::string& file)
{
    return ParticleManager::createParticleForLuation(file);
}
