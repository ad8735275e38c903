// The game side of the content package: exchange gifts and their limits, purchases for oneself and for a friend,
// the notice queue, the command parameters and the item and icon operations offered to the package's scripts.

#include "controller/event/MovementController.h"
#include "controller/online/LuaManager.h"
#include "view/hud/UIMainScence.h"

#include "controller/guide/InstructController.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/chat/TalkingController.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/GoldSwapItem.h"
#include "model/MovementEventObj.h"
#include "model/WorldData.h"
#include "sdk/SDKManager.h"
#include "view/popup/ButtonLightEffect.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/UnionInviteView.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/effects/SkeletonAnimation.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "view/popup/movement/RechargeMOVEMENTWindow.h"

namespace {

constexpr int kGiftOnce = 3;     // one gift of the offer to a player, ever
constexpr int kGiftTimed = 2;    // one gift of the offer to a player until its time has passed
constexpr int kItemIdStart = 10; // ids below are resource types
constexpr int kIconSize = 52;
// Two points less than kIconSize, so the background of a resource icon shows around it.
constexpr int kResourceIconSize = 50;
constexpr int kResourceBgColor = 2;
// Added to the requested icon size to get the frame: an icon of 40 points is given a frame of 50.
constexpr int kIconMargin = 10;
// The gift list carries its times in milliseconds, while world time, which they are compared with,
// is in seconds.
constexpr float kMillisecondsPerSecond = 1000.0F;
constexpr int kBackToRecharge = 1;
constexpr int kBackToGoldStore = 2;
constexpr int kRechargePage = 12;
constexpr int kPickerGift = 4;
constexpr float kLightSweepSeconds = 2.0F;
constexpr const char* kGiftBlockedKey = "101009";

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

/// The offer of that id that can be bought now: limited-time, not bought, shown, not ended.
const GoldSwapItem* buyableOffer(const std::string& offerId)
{
    WorldData* world = WorldData::shared();
    // The search compares the offer's own id and does not use the map key, so it walks the entries
    // until one passes each test. An offer whose end equals the current world time has already
    // ended. The pointer returned still belongs to the world data, so callers use it at once and
    // do not keep it.
    for (const auto& [key, offer] : world->storeOffers) {
        if (offer && offer->type == offer_type::kLimitedTime && !offer->bought && offer->popupImage != "close" &&
            offer->end > world->getWorldTime() && offer->id == offerId)
            return offer.get();
    }
    return nullptr;
}

} // namespace

// The versions saved by an earlier run are read back here. The two observers let the notice switch
// between its forms as popups open and close; the destructor has to remove both, because the bus
// is given this object's address.
LuaManager::LuaManager()
    : m_commandParams(engine::Dictionary::create()),
      m_clientVersion(engine::UserDefault::getInstance().getStringForKey(kKeyClientVersion)),
      m_downloadedVersion(engine::UserDefault::getInstance().getStringForKey(kKeyDownloadedVersion)),
      m_writablePath(engine::FileUtils::getInstance().getWritablePath())
{
    bus()->addObserver(this, &LuaManager::ChatNoticeInView, "popup_view_in");
    bus()->addObserver(this, &LuaManager::ChatNoticeInSceen, "popup_view_out");
}

LuaManager::~LuaManager()
{
    bus()->removeObserver(this, "popup_view_in");
    bus()->removeObserver(this, "popup_view_out");
    // Destroying a std::thread that is still joinable ends the program, so the destructor waits
    // for the worker here, however long it still needs.
    if (m_worker.joinable())
        m_worker.join();
}

// --- gifts ---------------------------------------------------------------------------------------------------------

void LuaManager::initExchangeGiftInfo(engine::Array* gifts)
{
    if (!gifts)
        return;
    // Records are added behind those already held; the list is not cleared first. Since
    // updateExchangeGiftInfo and canSendExchange go through it from the front, the earlier of two
    // records for the same offer and receiver is met first.
    for (size_t i = 0; i < gifts->count(); ++i) {
        const engine::Dictionary* gift = RVUsualMeths::dynamciCaseDict(gifts->objectAtIndex(i));
        ExchangeGiftStruct record;
        // A gift without a time has 0, which lets a timed gift pass.
        if (gift->objectForKey("uid"))
            record.uid = gift->valueForKey("uid").getString();
        if (gift->objectForKey("receiverId"))
            record.receiverId = gift->valueForKey("receiverId").getString();
        if (gift->objectForKey("exchangeId"))
            record.exchangeId = gift->valueForKey("exchangeId").getString();
        // Converts to seconds: 1500000 becomes 1500. Without this a timed gift would stay blocked
        // about a thousand times too long.
        if (gift->objectForKey("sendTime"))
            record.sendTime = gift->valueForKey("sendTime").doubleValue() / kMillisecondsPerSecond;
        m_exchangeGifts.push_back(std::move(record));
    }
}

// Overwrites the time of the first record for this receiver and offer, or adds one if there is
// none, with the current player as the sender. The time must be in world seconds, as no conversion
// is made here, unlike in initExchangeGiftInfo.
void LuaManager::updateExchangeGiftInfo(const std::string& receiverId, const std::string& offerId, double time)
{
    for (ExchangeGiftStruct& gift : m_exchangeGifts) {
        if (gift.receiverId == receiverId && gift.exchangeId == offerId) {
            gift.sendTime = time;
            return;
        }
    }
    m_exchangeGifts.push_back({offerId, receiverId, WorldData::shared()->playerInfo.uid, time});
}

// Decides from the recorded gifts whether this offer may go to this receiver. The limit depends on
// the offer type: 2 blocks until the recorded time, 3 blocks for good, and other types pass
// whatever has been sent. A missing id or name, or an offer that cannot be found, is refused
// without a message, even when showMessage is set.
bool LuaManager::canSendExchange(const std::string& offerId, const std::string& receiverId,
                                 const std::string& receiverName, int offerType, bool showMessage)
{
    if (offerId.empty() || receiverName.empty() || receiverId.empty())
        return false;
    WorldData* world = WorldData::shared();
    // A type of 0 means the caller does not know it, so it is read from the offer. Callers that
    // pass another value skip this lookup, and the offer need not exist for them.
    if (offerType == 0) {
        const GoldSwapItem* offer = world->getGoldSwapItemById(offerId);
        if (!offer)
            return false;
        offerType = std::atoi(offer->type.c_str());
    }
    // Returns false in both cases, so a caller can return its result directly; showMessage decides
    // only whether the player is told, with the receiver's name in the text.
    const auto blocked = [&] {
        if (showMessage)
            YesNoPanel::showPanel(RegionalController::shared()->getLangForKey1(kGiftBlockedKey, receiverName), nullptr,
                                  0, false, nullptr, nullptr, "", "");
        return false;
    };
    for (const ExchangeGiftStruct& gift : m_exchangeGifts) {
        if (gift.exchangeId != offerId || gift.receiverId != receiverId)
            continue;
        // The first matching record settles a timed gift. With a recorded time of 1500 and a world
        // time of 1400, 100 seconds remain and the gift is blocked; at 1500 the difference is 0
        // and it passes.
        if (offerType == kGiftTimed)
            return gift.sendTime - world->getWorldTime() > 0 ? blocked() : true;
        // The recorded time plays no part here: one matching record is enough to block.
        if (offerType == kGiftOnce)
            return blocked();
    }
    return true;
}

void LuaManager::callPayment(const std::string& offerId)
{
    // An offer that has ended, is already bought or is otherwise not for sale starts no purchase,
    // and the caller gets no sign of it.
    if (const GoldSwapItem* offer = buyableOffer(offerId))
        SDKManager::getInstance()->purchase(offer->id, offer->nameId, offer->payDollar);
}

void LuaManager::callPaymentToFriend(const std::string& offerId, const std::string& receiverId,
                                     const std::string& receiverName)
{
    const GoldSwapItem* offer = buyableOffer(offerId);
    // The once-only limit is applied whatever the offer's own type is, so one earlier gift of this
    // offer to this friend stops the purchase even after its time has passed. The check is silent
    // because showMessage is false.
    if (offer && canSendExchange(offerId, receiverId, receiverName, kGiftOnce, false))
        SDKManager::getInstance()->purchase(offer->id, offer->nameId, offer->payDollar);
}

void LuaManager::toSelectUser(const std::string& offerId, bool closeAll, int backTo)
{
    // This has to come before the picker is added, or the picker would be closed together with the
    // other popups.
    if (closeAll)
        PopupWindowManager::getInstance()->removeAllPopupView();
    UnionInviteView* picker = UnionInviteView::create(0, kPickerGift, offerId, "");
    if (picker) {
        // Set before the picker is shown, so it knows its return target from the start.
        picker->setBackTo(backTo);
        PopupWindowManager::getInstance()->addPopupInView(picker, true, false, false);
    }
}

void LuaManager::backToExchange(int backTo)
{
    // Values other than 1 and 2 open nothing. For the gold store the HUD must exist, as it is the
    // HUD that opens that view.
    if (backTo == kBackToRecharge)
        PopupWindowManager::getInstance()->addPopupView(RechargeMOVEMENTWindow::create(kRechargePage), false, true,
                                                        nullptr);
    else if (backTo == kBackToGoldStore)
        if (UIMainScence* hud = UIMainScence::getInstance()) {
            hud->showBuyGoldView();
        }
}

// --- notices -------------------------------------------------------------------------------------------------------

bool LuaManager::noticeShowing() const
{
    // No container counts as no notice. Only the in-scene form is looked for, so a container
    // without a child of that tag is treated as free.
    return m_noticeContainer && m_noticeContainer->getChildByTag(kNoticeInScene);
}

void LuaManager::addChatNotice(engine::Dictionary* notice)
{
    // Chat notices obey the notice switch, a test that addSystemUpdate does not make; both are
    // ignored while isInEmpiral holds.
    if (!TalkingController::getInstance()->getIsNoticeOpen())
        return;
    if (InstructController::share()->isInEmpiral()) {
        return;
    }
    if (notice && noticeShowing())
        m_noticeQueue.emplace_back(notice);
}

// Packs the arguments into a dictionary, the form in which notices are queued and handed to
// createChatNotice. The "hintType" entry marks it as a system update. A type other than 0 lines up
// behind a showing notice, while type 0 takes its place at once and leaves the waiting ones in the
// queue.
void LuaManager::addSystemUpdate(double countDown, bool isLogin, const std::string& text, FlyHintType type,
                                 const std::string& icon)
{
    if (InstructController::share()->isInEmpiral()) {
        return;
    }
    engine::RefPtr<engine::Dictionary> notice(engine::Dictionary::create());
    notice->setObject(engine::Double::create(countDown), "countDown");
    notice->setObject(engine::Bool::create(isLogin), "isLogin");
    notice->setObject(engine::String::create(text), "tip");
    notice->setObject(engine::Integer::create(type), "type");
    notice->setObject(engine::String::create(icon), "icon");
    notice->setObject(engine::String::create("SystemUpdate"), "hintType");
    if (type != 0) {
        if (noticeShowing())
            m_noticeQueue.push_back(notice);
        else
            createChatNotice(notice.get());
        return;
    }
    if (m_noticeContainer) {
        // The old notice goes before the new one is created, and the container's actions stop with
        // it, so that a step timed for the old notice cannot act on the new one.
        m_noticeContainer->removeAllChildren();
        m_noticeContainer->stopAllActions();
    }
    createChatNotice(notice.get());
}

// The container is made on first use and then reused until clearChatNotice drops it. If there is
// no layer at the notice level, the node is still returned, but without a parent.
engine::Node* LuaManager::getChatNoticeContainer()
{
    if (!m_noticeContainer) {
        m_noticeContainer = engine::Node::create();
        if (engine::Layer* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(kNoticeLevel))
            layer->addChild(m_noticeContainer, kNoticeZOrder);
    }
    return m_noticeContainer;
}

void LuaManager::closeChatNotice()
{
    if (!m_noticeContainer)
        return;
    m_noticeContainer->removeAllChildren();
    // The container's actions are stopped only when nothing waits. With notices in the queue they
    // keep running, so a step already timed on the container can still take place.
    if (m_noticeQueue.empty())
        m_noticeContainer->stopAllActions();
}

void LuaManager::changeChatNotice(engine::Ref*)
{
    if (!m_noticeContainer)
        return;
    m_noticeContainer->removeAllChildren();
    m_noticeContainer->stopAllActions();
    if (!m_noticeQueue.empty()) {
        // Holds its own reference to the notice: pop_front destroys the queue's reference, and the
        // dictionary must outlive the call below. Notices leave in the order they came.
        const engine::RefPtr<engine::Dictionary> next = m_noticeQueue.front();
        m_noticeQueue.pop_front();
        createChatNotice(next.get());
    }
}

void LuaManager::clearChatNotice()
{
    if (m_noticeContainer) {
        m_noticeContainer->stopAllActions();
        m_noticeContainer->removeFromParent();
        // With the member cleared, noticeShowing answers false and the next getChatNoticeContainer
        // call builds a new node. The queue below is emptied even if there was no container.
        m_noticeContainer = nullptr;
    }
    m_noticeQueue.clear();
}

// Swaps the notice between its form for the bare scene and its form for open popups; exactly one
// of the two is visible afterwards. Unless both forms and the modal child are present, nothing is
// changed.
void LuaManager::showSceneNotice(bool inScene)
{
    if (!m_noticeContainer)
        return;
    engine::Node* inSceneForm = m_noticeContainer->getChildByTag(kNoticeInScene);
    engine::Node* inViewForm = m_noticeContainer->getChildByTag(kNoticeInView);
    engine::Node* modal = m_noticeContainer->getChildByTag(kNoticeModal);
    if (!inSceneForm || !inViewForm || !modal)
        return;
    inSceneForm->setVisible(inScene);
    inViewForm->setVisible(!inScene);
    // The modal layer follows the form that is now visible, since the two forms may stand at
    // different positions.
    if (dynamic_cast<RVModelLayer*>(modal))
        modal->setPosition((inScene ? inSceneForm : inViewForm)->getPosition());
}

void LuaManager::ChatNoticeInView(engine::Ref*)
{
    showSceneNotice(false);
}

void LuaManager::ChatNoticeInSceen(engine::Ref*)
{
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    // One popup closing does not mean the scene is clear: others may still be open or waiting to
    // be returned to. The scene form comes back only when both counts are 0.
    if (popups->getCurrViewCount() == 0 && popups->getGoBackViewCount() == 0)
        showSceneNotice(true);
}

// --- command parameters --------------------------------------------------------------------------------------------

void LuaManager::backCMD(const std::string& name, engine::Dictionary* params)
{
    // The parameters are filed under the command's name, where getCMDParams finds them. A null
    // leaves an earlier entry for that name in place.
    if (params)
        m_commandParams->setObject(params, name);
}

engine::Dictionary* LuaManager::getCMDParams(const std::string& name) const
{
    engine::Ref* params = m_commandParams->objectForKey(name);
    // A name without stored parameters gives null, so callers must test the result.
    return params ? RVUsualMeths::dynamciCaseDict(params) : nullptr;
}

void LuaManager::getActExcData()
{
    std::vector<MovementEventObj*> events;
    if (const engine::Array* list = MovementController::getInstance()->getMovementArray()) {
        for (const auto& element : *list) {
            // An element of another type becomes a null pointer in the list, which the overload
            // below skips.
            events.push_back(dynamic_cast<MovementEventObj*>(element.get()));
        }
    }
    getActExcData(events);
}

void LuaManager::getActExcData(const std::vector<MovementEventObj*>& events)
{
    std::string ids;
    for (const MovementEventObj* event : events) {
        // The bar is put in front of each id but the first, so the ids 7, 9 and 12 give "7|9|12"
        // with none at either end.
        if (event && event->typePanel == kActivityPanelType && (event->exchange == "2" || event->exchange == "1"))
            ids += (ids.empty() ? "" : "|") + event->id;
    }
    // With no matching event the command is not issued at all, instead of being issued with an
    // empty list.
    if (ids.empty())
        return;
    engine::RefPtr<engine::Dictionary> params(engine::Dictionary::create());
    params->setObject(engine::String::create(ids), "ids");
    sendCMD("act.exchange", params.get());
}

// --- icons ---------------------------------------------------------------------------------------------------------

void LuaManager::addItemIcon(engine::Node* node, const std::string& id, RVLabel* label)
{
    drawIcon(node, id, label, kIconSize, kResourceIconSize);
}

void LuaManager::addIconByType(engine::Node* node, const std::string& id, RVLabel* label, int kind, int size)
{
    if (!node)
        return;
    // Only kind 0 is drawn. For other kinds the label is blanked, so a label that is used again
    // does not keep the name of an earlier item.
    if (kind == 0) {
        drawIcon(node, id, label, size + kIconMargin, size);
    } else if (label) {
        label->setString("");
    }
}

// Draws the icon and writes the name for both public icon methods, which differ only in the sizes
// they pass. Ids from 10 up are items and lower ones are resource types; text that is not a number
// becomes 0 and is handled as a resource type.
void LuaManager::drawIcon(engine::Node* node, const std::string& id, RVLabel* label, int framed, int iconSize)
{
    if (!node)
        return;
    std::string name;
    const int number = std::atoi(id.c_str());
    if (number >= kItemIdStart) {
        RVUsualMeths::addItemIconToNode(number, node, engine::Size(framed, framed), nullptr, nullptr, nullptr);
        // An item that is not in the tool table leaves the name empty, and the label is then
        // cleared below.
        if (ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(number))
            name = item->getName();
    } else {
        name = RVUsualMeths::getResourceNameByType(number);
        // The background is added before the icon so that the icon is drawn over it. Each is
        // skipped by itself if its picture cannot be loaded.
        if (engine::Sprite* bg = RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(kResourceBgColor))) {
            RVUsualMeths::setSpriteMaxSize(bg, framed, true);
            // Dividing by 2.0F keeps the half point of an odd size: a frame of 51 gives 25.5,
            // where whole-number division would give 25.
            bg->setPosition(engine::Vec2(framed / 2.0F, framed / 2.0F));
            node->addChild(bg);
        }
        if (engine::Sprite* icon =
                RVReloadRes::create_sprite(RVUsualMeths::getResIconByType(number), true, kLoadSpriteNone)) {
            RVUsualMeths::setSpriteMaxSize(icon, iconSize, true);
            icon->setPosition(engine::Vec2(iconSize / 2.0F, iconSize / 2.0F));
            node->addChild(icon);
        }
    }
    if (label)
        label->setString(name);
}

engine::Sprite* LuaManager::createGoodsIcon(const std::string& id, int maxSize)
{
    // The result is null when no sprite can be made, so the caller has to test it before adding it
    // to a node.
    engine::Sprite* sprite = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(id), true, kLoadSpriteGoods);
    if (sprite)
        RVUsualMeths::setSpriteMaxSize(sprite, maxSize, false);
    return sprite;
}

engine::Dictionary* LuaManager::getGoodsInfo(const std::string& id)
{
    auto& items = ToolNewManager::getInstance()->toolInfoMap;
    const auto found = items.find(std::atoi(id.c_str()));
    // An unknown id gives null. The lookup uses find, so asking for such an id does not add an
    // entry to the table.
    return found == items.end() ? nullptr : found->second.toDic();
}

void LuaManager::addButtonLight(engine::Node* node)
{
    if (!node || !node->getParent())
        return;
    // The light goes on a separate node beside the button, under the same parent, because the
    // button's position is only valid in its parent's coordinates. That is why a node without a
    // parent is refused above.
    engine::Node* holder = engine::Node::create();
    holder->setPosition(node->getPosition());
    node->getParent()->addChild(holder);
    if (ButtonLightEffect* light =
            ButtonLightEffect::create(node->getContentSize(), engine::Color3B{}, true, kLightSweepSeconds, 0))
        holder->addChild(light);
}

void LuaManager::addSkeletonAnimation(engine::Node* node, const std::string& skeleton, const std::string& atlas,
                                      const std::string& name, float scale)
{
    engine::SkeletonAnimation* animation = engine::SkeletonAnimation::createWithJsonFile(skeleton, atlas, scale);
    if (!animation || !node)
        return;
    node->addChild(animation);
    // Plays the named animation on track 0 and repeats it, as the last argument asks for a loop.
    animation->setAnimation(0, name, true);
}

bool LuaManager::checkSkeletonFile(const std::string& name) const
{
    const std::string stem = getLuaPath() + "/skeleton/" + name;
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    return files.isFileExist(stem + ".atlas") && files.isFileExist(stem + ".json");
}
