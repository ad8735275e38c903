/*
 * Turns offer records and contents texts into purchases, popups and drawn rows, and runs the enter
 * and exit cycle of the cells' base node. parseContents yields entries of the kind drawContents
 * takes, where the id decides between item and resource drawing. GoldStoreNode works in two steps:
 * its protected calls record what a cell wants, then onEnter registers that and onExit takes it
 * back. Touches and notices must therefore be asked for before the cell enters the screen.
 */
#include "view/popup/goldstore/GoldStoreParts.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/online/LuaManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "sdk/SDKManager.h"
#include "view/popup/goldstore/GoldPayMoreListWindow.h"

#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelProtocol.h"
#include "engine/widgets/ControlButton.h"

#include <cstdlib>

namespace goldstore {
namespace {

constexpr int kAlternateChannel = 1043;
constexpr int kAlternateGame = 1019;
constexpr std::size_t kContentsParts = 2;

} // namespace

// Both settings arrive as text and go through atoi, so one that does not begin with a number reads
// as 0 and cannot match.
bool isAlternateEdition()
{
    SDKManager* sdk = SDKManager::getInstance();
    return std::atoi(sdk->getChannel().c_str()) == kAlternateChannel &&
           std::atoi(sdk->getGameId().c_str()) == kAlternateGame;
}

std::string imageNameOf(const GoldSwapItem& offer)
{
    return offer.popupImage.empty() ? std::string(kDefaultImage) : offer.popupImage;
}

// For example, "7;500|12;3|9" gives {7, 500} and {12, 3}; the last piece has one part and is
// skipped. Entries keep the order of the text, and a repeated id stays a separate entry.
std::vector<ContentsEntry> parseContents(const std::string& text)
{
    std::vector<ContentsEntry> entries;
    std::vector<std::string> pieces;
    RVUsualMeths::splitStrByTag(text, "|", pieces);
    for (const std::string& piece : pieces) {
        std::vector<std::string> parts;
        RVUsualMeths::splitStrByTag(piece, ";", parts);
        if (parts.size() != kContentsParts) {
            continue;
        }
        entries.push_back({std::atoi(parts[0].c_str()), std::atoi(parts[1].c_str())});
    }
    return entries;
}

std::shared_ptr<GoldSwapItem> offerById(const std::string& id)
{
    return WorldData::shared()->findStoreOffer(id);
}

void purchase(const GoldSwapItem& offer)
{
    SDKManager::getInstance()->purchase(offer.id, offer.nameId, offer.payDollar);
}

void giftOffer(const GoldSwapItem& offer)
{
    LuaManager::getInstance()->toSelectUser(offer.id, true, kGiftBackTo);
}

void openPackageContents(const GoldSwapItem& offer, bool stopScroll)
{
    PopupWindowManager::getInstance()->addPopupView(GoldPayMoreListWindow::create(std::atoi(offer.id.c_str())), false,
                                                    true, nullptr);
    if (stopScroll) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kStopScroll);
    }
}

engine::Rect rectInNode(const engine::ControlButton* button, const engine::Node* node)
{
    // A button without a parent has no space to convert its position from, so it gives an empty
    // rectangle, as a null button or node does.
    if (!button || !node || !button->getParent()) {
        return {};
    }
    const engine::Vec2 world = button->getParent()->convertToWorldSpace(button->getPosition());
    const engine::Vec2 origin = node->convertToNodeSpace(world);
    const engine::Size size = button->getContentSize();
    return {origin.x, origin.y, size.width, size.height};
}

// The limit itself still counts: with a slop of 10, a touch from (100, 200) to (110, 195) is a
// tap, and one ending at x 111 is not.
bool isTap(const engine::Vec2& start, const engine::Vec2& end, float slop)
{
    return std::abs(end.x - start.x) <= slop && std::abs(end.y - start.y) <= slop;
}

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void setText(engine::Node* label, const std::string& text)
{
    // The cast gives null for a null label and for a node that takes no text, so both are passed
    // over.
    if (auto* protocol = dynamic_cast<engine::LabelProtocol*>(label)) {
        protocol->setString(text);
    }
}

void show(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

void setTitleForAll(engine::ControlButton* button, const std::string& title)
{
    if (button) {
        RVUsualMeths::setButtonLabelStr(button, title);
    }
}

void drawContents(const ContentsEntry& entry, engine::Node* iconNode, RVLabel* nameLabel, RVLabel* numLabel,
                  float frameSide, float iconFit)
{
    // Without an icon node the whole row is left alone, its name and count labels included.
    if (!iconNode) {
        return;
    }
    // Id 10 is the first item and 9 the last resource type. An item gets its picture and name from
    // one helper call, so iconFit matters only for resources.
    if (entry.id >= kFirstItemId) {
        RVUsualMeths::addItemIconToNode(entry.id, iconNode, engine::Size(frameSide, frameSide), nullptr, nameLabel,
                                        nullptr);
    } else {
        engine::Sprite* frame = RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(kResourceFrameColour));
        RVUsualMeths::setSpriteMaxSize(frame, static_cast<int>(frameSide), true);
        // The frame is added before the icon so that the icon is drawn over it.
        iconNode->addChild(frame);
        engine::Sprite* icon =
            RVReloadRes::create_sprite(RVUsualMeths::getResIconByType(entry.id), true, kLoadSpriteNone);
        RVUsualMeths::setSpriteMaxSize(icon, static_cast<int>(iconFit), true);
        iconNode->addChild(icon);
        setText(nameLabel, RVUsualMeths::getResourceNameByType(entry.id));
    }
    setText(numLabel, RV_ITOA(entry.count));
}

} // namespace goldstore

void GoldStoreNode::onEnter()
{
    RvAnimNode::onEnter();
    // Registration waits for entry so that a node off the screen gets no touches, notices or
    // ticks; onExit must undo each of these steps.
    if (m_listens) {
        engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, m_swallows);
    }
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    for (const Observed& observed : m_observed) {
        bus->addObserver(this, observed.handler, observed.name);
    }
    if (m_tick) {
        schedule(m_tick, 1.0F);
    }
}

void GoldStoreNode::onExit()
{
    if (m_listens) {
        engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    }
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // Walks the same list as onEnter and keeps it, so a node that enters again observes the same
    // notices.
    for (const Observed& observed : m_observed) {
        bus->removeObserver(this, observed.name);
    }
    if (m_tick) {
        unschedule(m_tick);
    }
    // The flag lives in the shared world state, so clearing it here affects whatever else reads
    // it, not just this node.
    if (m_clearsLeavingFlag) {
        WorldData::shared()->isLeavingApp = false;
    }
    RvAnimNode::onExit();
}

void GoldStoreNode::listenTouches(int priority, bool swallows)
{
    m_touchPriority = priority;
    m_swallows = swallows;
    m_listens = true;
}

// Only adds to the list that onEnter reads; a notice asked for while the node is running is first
// observed at its next entry.
void GoldStoreNode::observeWhileShown(std::string_view name, std::function<void(engine::Ref*)> handler)
{
    m_observed.push_back({std::string(name), std::move(handler)});
}

void GoldStoreNode::tickEverySecond(engine::SEL_SCHEDULE tick)
{
    m_tick = tick;
    // A node already on the screen has passed onEnter, so its tick has to start here; otherwise
    // onEnter starts it.
    if (isRunning()) {
        schedule(m_tick, 1.0F);
    }
}

void GoldStoreNode::stopTick()
{
    // m_tick keeps its value, so a later onEnter schedules the tick again.
    if (m_tick) {
        unschedule(m_tick);
    }
}
