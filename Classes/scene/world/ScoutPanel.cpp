/*
 * Builds the window that confirms a scouting march and sends that march off. init fills in what
 * the tile already knows, leaves the button disabled and asks the server for the price.
 * getDetailback stores the cost and travel time, shows them and enables the button. onScoutClick
 * then checks the march limit and the silver before it sends the order. m_costKnown joins the two
 * halves: until the reply sets it, a click sends and charges nothing.
 */
#include "scene/world/ScoutPanel.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Sprite.h"

namespace {

// These two tile types have no lord to show: init gives them a fixed name and getDetailback a
// fixed picture.
constexpr int kFortTile = 10;
constexpr int kFortressTile = 11;
constexpr int kPortraitSize = 90;
const engine::Color3B kRefusal{255, 0, 0};
constexpr float kRefusalSeconds = 0.5F;

} // namespace

// Fails only when the base panel fails. Each bound member is tested before use, so a layout that
// lacks one simply leaves that part out.
bool ScoutPanel::init(const WorldCityInfo& tile)
{
    setTile(tile);
    if (!TileBasePanel::init(false)) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // A touch outside m_touchNode closes the window, just as the close button does.
    setColorShowLayerTouchCallback([this](engine::Touch* touch) {
        if (!isNodeContainTouch(m_touchNode, touch)) {
            closeThis();
        }
    });
    if (m_titleNew) {
        m_titleNew->setString(langText("200025"));
    }
    if (m_buttonName) {
        m_buttonName->setString(langText("200025"));
    }
    if (m_owner) {
        m_owner->setString(langText("200042"));
    }
    // Kept for getDetailback, which picks the portrait by it once the reply is in.
    m_tileType = m_tile.type;
    const engine::Vec2 at = WorldNewManager::getCityPosByCityIndex(targetIndex());
    if (m_tilePoint) {
        m_tilePoint->setString(RegionalController::shared()->getLangForKey2(
            "200001", std::to_string(static_cast<int>(at.x)), std::to_string(static_cast<int>(at.y))));
    }
    // Stays hidden until getDetailback has a cost and a time to write.
    if (m_hideNode) {
        m_hideNode->setVisible(false);
    }
    std::string name;
    if (m_tileType == kFortTile || m_tileType == kFortressTile) {
        name = langText("181016");
    } else {
        // With the short name "ABC" and the owner "Tom" the label reads "(ABC)Tom"; without an
        // alliance it is the bare name.
        name = m_tile.ownerName;
        if (!m_tile.allianceShortName.empty()) {
            name = "(" + m_tile.allianceShortName + ")" + name;
        }
    }
    if (m_name) {
        m_name->setString(name);
    }
    if (m_scoutTime) {
        m_scoutTime->setString(langText("200283") + ":");
    }
    if (m_btnScout) {
        m_btnScout->setEnabled(false);
    }
    NetManager* net = NetManager::getInstance();
    // The callback is set before the request is sent, so that the reply finds its receiver.
    net->setCallbackFunc(engine::CallFuncO::create(this, &ScoutPanel::getDetailback, nullptr));
    DceWorldOpt request;
    request.set_type(WorldOp::ScoutInfo);
    request.set_gridid(static_cast<int32_t>(targetIndex()));
    net->SendMessage(kMessageId<DceWorldOpt>, request, true);
    return true;
}

// The one index used for the shown coordinates, the price request and the march, so all three mean
// the same tile. mainIndex wins unless it is -1: 5 with cityIndex 6 gives 5, while -1 with 6 gives
// 6.
uint32_t ScoutPanel::targetIndex() const
{
    return m_tile.mainIndex != -1 ? static_cast<uint32_t>(m_tile.mainIndex) : m_tile.cityIndex;
}

void ScoutPanel::bindLayout(LayoutBindings& bind)
{
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_hideNode", m_hideNode);
    bind.member("m_owner", m_owner);
    bind.member("m_tilePoint", m_tilePoint);
    bind.member("m_cost", m_cost);
    bind.member("m_time", m_time);
    bind.member("m_buttonName", m_buttonName);
    bind.member("m_picContainer", m_picContainer);
    bind.member("m_scoutTime", m_scoutTime);
    bind.member("m_name", m_name);
    bind.member("m_titleNew", m_titleNew);
    bind.member("m_btnScout", m_btnScout);
    bind.handler("onClickButtonScout", this, &ScoutPanel::onScoutClick);
    bind.handler("onCloseClick", this, &ScoutPanel::onClickClose);
    TileBasePanel::bindLayout(bind);
}

void ScoutPanel::getDetailback(engine::Ref* object)
{
    // The cast yields null for a null or foreign object, so both leave through the return below
    // with the button still disabled.
    const auto* reply = dynamic_cast<const engine::Dictionary*>(object);
    // A reply that comes after the window closed finds it off the stage, held only by its callback.
    if (!reply || dict_read::has(reply, "errorCode") || !getParent()) {
        return;
    }
    m_scoutCost = dict_read::integer(reply, "scoutCost");
    m_scoutSeconds = dict_read::integer(reply, "scoutTime");
    const int seconds = m_scoutSeconds;
    m_costKnown = true;
    std::string portrait;
    if (m_tileType == kFortTile) {
        portrait = "fort_1";
    } else if (m_tileType == kFortressTile) {
        portrait = "fort_2";
    } else {
        portrait = dict_read::text(reply, "pic");
        // A lord without a picture gets a stock portrait.
        if (portrait.empty()) {
            portrait = "portrait026";
        }
    }
    if (m_picContainer) {
        engine::Sprite* picture = RVReloadRes::create_sprite(portrait + ".png");
        RVUsualMeths::setSpriteMaxSize(picture, kPortraitSize, false);
        m_picContainer->addChild(picture);
    }
    if (m_hideNode) {
        m_hideNode->setVisible(true);
    }
    if (m_cost) {
        m_cost->setString(std::to_string(m_scoutCost));
    }
    if (m_time) {
        m_time->setString(RVUsualMeths::timeLeftToCountDown(seconds, ":"));
    }
    if (m_btnScout) {
        m_btnScout->setEnabled(true);
    }
}

void ScoutPanel::onScoutClick(engine::Ref* sender, engine::ControlEvent /*event*/)
{
    // Disabled at once so that a second tap cannot send a second march. If the tap came before the
    // reply, getDetailback enables the button again.
    if (auto* button = dynamic_cast<engine::ControlButton*>(sender)) {
        button->setEnabled(false);
    }
    // The cost is charged as the server names it; before its reply nothing can be charged.
    if (!m_costKnown) {
        return;
    }
    WorldNewManager* world = WorldNewManager::getInstance();
    ShortageInfo& stock = WorldData::shared()->resources;
    // The march limit is tested before the silver, so a player short of both sees only the march
    // alert. With 3 marches out of 3 nothing is sent.
    if (world->getCurrentParadeCount() >= world->getMaxParadeCount()) {
        world->showParadeAlert(static_cast<int32_t>(world->getMaxParadeCount()));
    } else if (static_cast<unsigned>(stock.silver) < static_cast<unsigned>(m_scoutCost)) {
        // Having exactly the cost is enough: 500 silver pays for a cost of 500, 499 does not.
        RVUsualMeths::flyTips(langText("200115"), kRefusal, kRefusalSeconds);
    } else {
        DceWorldOpt request;
        request.set_type(WorldOp::SendMarch);
        request.set_gridid(static_cast<int32_t>(targetIndex()));
        request.mutable_marchuse()->set_marchtype(MarchType::Scout);
        NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
        // The local stock drops as soon as the order is sent, without waiting for an answer, and
        // before the notification, so that its observers read the new amount: 1200 less a cost of
        // 500 leaves 700.
        stock.silver -= m_scoutCost;
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("city_resources_update",
                                                                                             nullptr);
    }
    // Sent or refused, the window closes; only a click before the cost is known leaves it open.
    closeThis();
}

void ScoutPanel::onClickClose(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    closeThis();
}
