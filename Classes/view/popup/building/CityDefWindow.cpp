/*
 * Shows the wall's defence and works out, once a second, how far a running fire has burnt it down.
 * init arranges the layout and draws once; from onEnter to onExit a tick redraws value, bar,
 * cooldown, countdown and flames. Repair and confirmed payment send requests, and their replies
 * come back as notifications whose callbacks write the new value and times into the shared
 * WorldData. The tick never lowers the stored value: it computes the loss afresh from
 * defenceValueTime, so that time and the value must be changed together.
 */
#include "view/popup/building/CityDefWindow.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/ForcesController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/building/BuildWindowParts.h"
#include "view/popup/tips/TipsWindows.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTickSeconds = 1.0F;
constexpr int kWallKey = 419000001;
constexpr int kTrapCapacity = 1;
constexpr int kFlatDefenceEffect = 344;
constexpr int kPercentDefenceEffect = 345;
// Used both as the tag and as the draw order of the touch area; the negative order puts it behind
// siblings of order 0.
constexpr int kPictureTag = -100;
constexpr int kSecondsPerHour = 3600;

// Places of the fire values: "world_fire2" k1 to k3, then "world_fire1" k1 to k4.
constexpr size_t kBurnRate = 0;
constexpr size_t kRelicBurnRate = 1;
// The three values of "world_fire2" fill places 0 to 2, so "world_fire1" begins at 3 and its k2
// lies at 4.
constexpr size_t kCoolDownMinutes = 4;
constexpr size_t kDefencePerAdd = 5;
constexpr size_t kFireOutPrice = 6;

// at() throws if the configuration holds fewer values than the place asks for, so the list must be
// loaded before the window is opened.
int fireValue(size_t index)
{
    return WorldData::shared()->worldConfig.cityFireValues.at(index);
}

/// What one repair adds: the amount followed by the defence caption, "10 City defence".
std::string addAmountText()
{
    return RV_ITOA_S(fireValue(kDefencePerAdd)) + langText("220063");
}

// A flame's effect name and its position, which counts from m_smokeNode because the flames are
// added there.
struct FirePoint {
    const char* name;
    engine::Vec2 at;
};

} // namespace

CityDefWindow::CityDefWindow() = default;
CityDefWindow::~CityDefWindow() = default;

bool CityDefWindow::init(int buildingKey)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerOpacity(255);
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 502);
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 507);
    setShowUItype(5);
    m_buildingKey = buildingKey;
    m_burning = 0;
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, engine::Vec2(-390, -390), 640, 130);
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());

    // The additional height of the window goes to the wall frame: the top group moves by plus
    // extra, the other groups by minus extra, and the frame grows by the full amount. With an
    // extra of 100, a frame 500 high becomes 600.
    const int extra = static_cast<int>(getWindowExtHeight());
    if (m_mainNode) {
        m_mainNode->setPositionY(m_mainNode->getPositionY() + static_cast<float>(extra));
    }
    for (engine::Node* node : {static_cast<engine::Node*>(m_middleNode), static_cast<engine::Node*>(m_smokeNode),
                               static_cast<engine::Node*>(m_topMask), static_cast<engine::Node*>(m_bottomNode)}) {
        if (node) {
            node->setPositionY(node->getPositionY() - static_cast<float>(extra));
        }
    }
    if (m_wallBgKuang) {
        const engine::Size frame = m_wallBgKuang->getContentSize();
        m_wallBgKuang->setContentSize(engine::Size(frame.width, frame.height + static_cast<float>(extra)));
    }
    // Runs after the frame was stretched, because the clip takes its height from the frame, and
    // before the touch area is made, which needs the picture's final place.
    clipWallPicture(extra);

    if (m_buildFireBG) {
        m_buildFireBG->setVisible(false);
    }
    if (m_fullbar) {
        m_fullbar->setVisible(false);
    }
    build_window::setLabelString(m_resTimeTitle, langText("220408"));

    // A key without a building record gives an empty title and level 0.
    const BuildDataInfoFun* wall = FunctionBuildingController::getInstance()->getFuncBuildingById(m_buildingKey);
    setWindowTitleName(wall ? langText(wall->name) : std::string(), build_window::levelText(wall ? wall->level : 0));

    build_window::setLabelString(m_defLabel, addAmountText());
    build_window::setLabelString(m_fuFeiBtnTxt, langText("220212"));
    build_window::setLabelString(m_fuFeiValue, RV_ITOA_S(fireValue(kFireOutPrice)));
    showTraps();

    if (m_buildBG && m_mainNode) {
        m_pictureArea = engine::Node::create();
        m_pictureArea->setContentSize(m_buildBG->getContentSize());
        m_pictureArea->setAnchorPoint(m_buildBG->getAnchorPoint());
        // The picture may have moved into the clip: its place in the top group is where it is drawn.
        const engine::Vec2 world = m_buildBG->getParent()->convertToWorldSpace(m_buildBG->getPosition());
        m_pictureArea->setPosition(m_mainNode->convertToNodeSpace(world));
        m_mainNode->addChild(m_pictureArea, kPictureTag, kPictureTag);
        m_mainNode->sortAllChildren();
    }
    claimTouches(kTouchPriority);
    // Draws the values at once, so the window does not wait for the first tick to be filled.
    // m_burning has to be 0 by now, or changeST would not light a running fire.
    updateInfo();
    return true;
}

// Moves the normal and the burning picture into a clip inside the frame, so that they do not draw
// over its border. If one of the nodes is missing or no clip can be made, the pictures stay where
// the layout put them.
void CityDefWindow::clipWallPicture(int extra)
{
    if (!m_wallBgKuang || !m_buildBG || !m_buildFireBG) {
        return;
    }
    const engine::Size frame = m_wallBgKuang->getContentSize();
    const int clipWidth = static_cast<int>(m_buildBG->getContentSize().width + 34);
    // The clip hangs 8 below the frame's top edge and is 16 shorter than the frame, which leaves 8
    // free at the bottom too.
    const int clipHeight = static_cast<int>(frame.height - 16);
    CutNode* clip = CutNode::create(clipWidth, clipHeight);
    if (!clip) {
        return;
    }
    clip->setAnchorPoint(engine::Vec2(0.5F, 1));
    clip->setPosition(engine::Vec2(frame.width / 2 + 2, frame.height - 8));
    m_wallBgKuang->addChild(clip);
    for (engine::Sprite* picture :
         {static_cast<engine::Sprite*>(m_buildBG), static_cast<engine::Sprite*>(m_buildFireBG)}) {
        picture->setPosition(engine::Vec2(static_cast<float>(clipWidth) / 2,
                                          picture->getPositionY() + frame.height - m_wallBgKuang->getPositionY()));
        // Removing the picture drops the old parent's reference; the extra one keeps it alive
        // until the clip has taken it.
        picture->retain();
        picture->removeFromParent();
        clip->addChild(picture);
        picture->release();
        // extra / 2 is an integer division, so an extra of 101 lowers the pictures by 50.
        picture->setPositionY(picture->getPositionY() - static_cast<float>(extra / 2));
    }
    // Corrects the place of the picture within the clip. With a clip height of 400, a y of 380 is
    // raised by 20 to 400; otherwise a y above the picture's own height is brought down to that
    // height. Both pictures take the same shift, worked out from m_buildBG, so the burning one
    // keeps its offset to the normal one.
    const float y = m_buildBG->getPositionY();
    float shift = 0;
    if (y < static_cast<float>(clipHeight)) {
        shift = static_cast<float>(clipHeight) - y;
    } else if (y > m_buildBG->getContentSize().height) {
        shift = m_buildBG->getContentSize().height - y;
    }
    m_buildBG->setPositionY(m_buildBG->getPositionY() + shift);
    m_buildFireBG->setPositionY(m_buildFireBG->getPositionY() + shift);
}

void CityDefWindow::showTraps()
{
    if (m_trapNewTitle) {
        m_trapNewTitle->setString("");
        m_trapNewTitle->setVisible(false);
    }
    // Adds up the free traps of all kinds in 64 bits.
    int64_t traps = 0;
    for (const auto& [id, kind] : WorldData::shared()->trapKinds) {
        traps += kind.freeCount;
    }
    if (m_trapNewCount) {
        m_trapNewCount->setString(RV_CMD_ITOA(traps));
    }
    if (m_trapNewMax) {
        m_trapNewMax->setString("/" +
                                RV_CMD_ITOA(ForcesController::getInstance()->getMaxCountByType(kTrapCapacity, false)));
        // The maximum starts 4 behind the end of the count, whose width is known only once its
        // text is set; hence the count is filled first.
        if (m_trapNewCount) {
            m_trapNewMax->setPositionX(m_trapNewCount->getPositionX() + m_trapNewCount->getContentSize().width + 4);
        }
    }
}

void CityDefWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_buildFireBG", m_buildFireBG);
    bind.member("m_defLabel", m_defLabel);
    bind.member("m_defbarLabel", m_defbarLabel);
    bind.member("m_defBtn", m_defBtn);
    bind.member("m_defbar", m_defbar);
    bind.member("m_fullbar", m_fullbar);
    bind.member("m_middleNode", m_middleNode);
    bind.member("m_fufeiBtn", m_fufeiBtn);
    bind.member("m_resTimeTitle", m_resTimeTitle);
    bind.member("m_fuFeiBtnTxt", m_fuFeiBtnTxt);
    bind.member("m_fuFeiValue", m_fuFeiValue);
    bind.member("m_fuFeiTimeValue", m_fuFeiTimeValue);
    bind.member("m_smokeNode", m_smokeNode);
    bind.member("m_trapNewTitle", m_trapNewTitle);
    bind.member("m_trapNewCount", m_trapNewCount);
    bind.member("m_trapNewMax", m_trapNewMax);
    bind.member("m_cityInfoBtn", m_cityInfoBtn);
    bind.member("m_fufeiNode", m_fufeiNode);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_wallBgKuang", m_wallBgKuang);
    bind.member("m_defbarDes", m_defbarDes);
    bind.member("m_timeIcon", m_timeIcon);
    bind.member("m_topMask", m_topMask);
    bind.handler("onClickAddDefense", this, &CityDefWindow::addDefence);
    bind.handler("onHelpClick", this, &CityDefWindow::onHelpClick);
    bind.handler("onFuFeiClick", this, &CityDefWindow::onPayClick);
}

void CityDefWindow::onEnter()
{
    BasePopWindow::onEnter();
    schedule(&CityDefWindow::onEnterFrame, kTickSeconds);
    observeUntilExit("dealUsrRcdSuccess", &CityDefWindow::onUpdateDefenseCallback);
    observeUntilExit("buyCityDefSuccess", &CityDefWindow::sendSuccess);
}

// Takes down what the tick has put up. The flames go together with the batch list, since
// addParticleToBatch would otherwise add new flames to batches that no longer hang in the window.
void CityDefWindow::onExit()
{
    unschedule(&CityDefWindow::onEnterFrame);
    if (m_smokeNode) {
        m_smokeNode->removeAllChildren();
    }
    m_batches.clear();
    // The fire is made again when the window comes back.
    m_burning = 0;
    BasePopWindow::onExit();
}

void CityDefWindow::updateInfo()
{
    onEnterFrame(0);
}

// Ignores the elapsed time and derives everything from stored times and the current one. A late
// tick therefore loses nothing, and updateInfo and sendSuccess may call it with 0 at any moment.
void CityDefWindow::onEnterFrame(float /*elapsed*/)
{
    const WorldData* world = WorldData::shared();
    const WorldAllConfig& city = world->worldConfig;
    int rate = 0;
    // In a cross-server fight, where the source server id is 0 or more, the burn rate comes from
    // worldBossFire; otherwise the wall state picks one of two configured rates. The rate is
    // defence lost per hour.
    if (world->playerInfo.crossFightSrcServerId >= 0) {
        rate = world->worldBossFire;
    } else {
        rate = fireValue(city.wallState != 0 ? kBurnRate : kRelicBurnRate);
    }

    const double now = std::floor(WorldNewManager::getTime());
    int64_t loss = 0;
    // Counts the loss from the moment the value was stored up to now, but not beyond the end of
    // the fire. A value stored 1800 seconds ago at a rate of 100 has lost 1800 * 100 / 3600 = 50.
    // A negative result, as from a clock behind the stored time, counts as 0.
    if (city.fireEndTime > city.defenceValueTime) {
        const double burnt = (std::min(now, city.fireEndTime) - city.defenceValueTime) * rate / kSecondsPerHour;
        loss = burnt > 0 ? static_cast<int64_t>(burnt) : 0;
    }

    // The cooldown runs from the last repair: 30 configured minutes give lastDefenceTime + 1800
    // seconds. Until that moment has passed, the button is disabled and carries the time left.
    const double coolDownEnd = city.lastDefenceTime + fireValue(kCoolDownMinutes) * 60.0;
    if (now > coolDownEnd) {
        if (m_defBtn) {
            m_defBtn->setEnabled(true);
            RVUsualMeths::setButtonLabelStr(m_defBtn, "");
        }
        build_window::setLabelString(m_defLabel, addAmountText());
    } else {
        if (m_defBtn) {
            m_defBtn->setEnabled(false);
            RVUsualMeths::setButtonLabelStr(m_defBtn, RV_SECTOA(static_cast<int>(coolDownEnd - now)));
        }
        build_window::setLabelString(m_defLabel, "");
    }

    // The maximum is the wall's para2 raised by the percentage effect, plus the flat effect: 1000
    // with 20 percent and 50 flat gives 1250. Without a wall record the base is 0, and a negative
    // sum is cut to 0.
    const auto walls = world->buildings.find(kWallKey);
    const float base = walls == world->buildings.end() ? 0.0F : static_cast<float>(walls->second.para2);
    const float bonus = base * (1 + RVUsualMeths::getEffectValueById(kPercentDefenceEffect, true) / 100) +
                        RVUsualMeths::getEffectValueById(kFlatDefenceEffect, true);
    const auto maximum = static_cast<int64_t>(std::max(0.0F, bonus));

    // Once the fire has ended the stored value stands until the server sends the next one; a loss above the stored
    // value shows an empty wall, never a negative one.
    int64_t shown = city.cityDefenceValue;
    if (now < city.fireEndTime) {
        shown = std::max<int64_t>(0, city.cityDefenceValue - loss);
    }
    // Kept for sendSuccess, which falls back on it when the reply names no defence value.
    m_shownDefence = static_cast<int>(shown);

    // Has to come after the cooldown step, which may just have enabled the repair button: a full
    // wall disables it again, whatever the cooldown says.
    if (shown < maximum) {
        if (m_fullbar) {
            m_fullbar->setVisible(false);
        }
        if (m_defBtn) {
            m_defBtn->setVisible(true);
        }
    } else {
        if (m_fullbar) {
            m_fullbar->setVisible(true);
        }
        if (m_defBtn) {
            m_defBtn->setEnabled(false);
        }
    }

    if (m_fufeiBtn) {
        m_fufeiBtn->setEnabled(false);
    }
    if (m_fufeiNode) {
        m_fufeiNode->setVisible(false);
    }
    // The paid button and its group show only while the fire burns. They are switched off above
    // and on again here, so the tick after the end of the fire clears them by itself.
    if (now < city.fireEndTime) {
        changeST(1);
        if (m_fufeiBtn) {
            m_fufeiBtn->setEnabled(true);
        }
        if (m_fufeiNode) {
            m_fufeiNode->setVisible(true);
        }
        // Splits the seconds left: 3725 gives 1 hour, 2 minutes and 5 seconds, shown as
        // "01:02:05".
        const double left = city.fireEndTime - now;
        const auto hours = static_cast<int>(left / kSecondsPerHour);
        const auto minutes = static_cast<int>(left / 60 - hours * 60);
        const auto seconds = static_cast<int>(left - hours * 3600.0 - minutes * 60.0);
        if (m_fuFeiTimeValue) {
            m_fuFeiTimeValue->setString(fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds));
            // The icon is placed from the text's current width, so it must follow setString.
            if (m_timeIcon) {
                m_timeIcon->setPositionX(m_fuFeiTimeValue->getPositionX() - m_fuFeiTimeValue->boundingBox().size.width -
                                         3);
            }
        }
    } else {
        changeST(0);
    }

    // With a maximum of 0 there is nothing to divide by: the bar is then full if some defence is
    // left and empty if none is. The clamp keeps a value above the maximum from stretching the bar
    // past its full length.
    double share = maximum > 0 ? static_cast<double>(shown) / static_cast<double>(maximum) : (shown > 0 ? 1.0 : 0.0);
    if (std::isnan(share)) {
        share = 0;
    }
    if (m_defbar) {
        m_defbar->setScaleX(static_cast<float>(std::clamp(share, 0.0, 1.0)));
    }
    if (m_defbarLabel) {
        m_defbarLabel->setString(
            RegionalController::shared()->getLangForKey2("170198", RV_CMD_ITOA(shown), RV_CMD_ITOA(maximum)));
    }
    build_window::setLabelString(m_defbarDes, langText("200043"));
}

// Acts only on a change of state, with 1 for burning and 0 for not burning. The tick calls it
// every second, and without the check on m_burning each call would add another five flames.
void CityDefWindow::changeST(int state)
{
    if (state == 1 && m_burning != 1) {
        m_burning = 1;
        if (m_buildFireBG) {
            m_buildFireBG->setVisible(true);
        }
        static const FirePoint kOutside[] = {{"Fire attack_1", {-263, -121}},
                                             {"Fire attack_2", {0, -133}},
                                             {"Fire attack_3", {0, -133}},
                                             {"Fire attack_4", {0, -133}},
                                             {"Fire attack_1", {234, -123}}};
        static const FirePoint kInRelic[] = {{"BrokenCityUIFire_1", {-260, 0}},
                                             {"BrokenCityUIFire_1", {260, 0}},
                                             {"BrokenCityUIFire_2", {0, 0}},
                                             {"BrokenCityUIFire_3", {0, 0}},
                                             {"BrokenCityUIFire_4", {0, 0}}};
        // A wall state of 0 selects the relic flames, the same test that selects the relic burn
        // rate in onEnterFrame.
        const bool relic = WorldData::shared()->worldConfig.wallState == 0;
        for (const FirePoint& point : relic ? kInRelic : kOutside) {
            if (SelfParticle* fire = ParticleManager::createParticle(point.name, point.at, 0, nullptr)) {
                fire->setPosition(point.at);
                addParticleToBatch(fire);
            }
        }
    } else if (state == 0 && m_burning != 0) {
        m_burning = 0;
        if (m_buildFireBG) {
            m_buildFireBG->setVisible(false);
        }
        if (m_smokeNode) {
            m_smokeNode->removeAllChildren();
        }
        m_batches.clear();
    }
}

// Puts flames with the same blend function under one batch node, so they can be drawn together.
// The search starts at the newest batch; if none matches, a new one is added to m_smokeNode and
// remembered for the next flame.
void CityDefWindow::addParticleToBatch(engine::ParticleSystem* particle)
{
    if (!particle || !m_smokeNode) {
        return;
    }
    for (auto batch = m_batches.rbegin(); batch != m_batches.rend(); ++batch) {
        if (*batch && (*batch)->getBlendFunc() == particle->getBlendFunc()) {
            (*batch)->addChild(particle);
            return;
        }
    }
    engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(nullptr);
    if (!batch) {
        // Without the particle sheets the fire draws on its own.
        m_smokeNode->addChild(particle);
        return;
    }
    m_smokeNode->addChild(batch);
    batch->addChild(particle);
    m_batches.push_back(batch);
}

// Disables the button at once and puts up the waiting panel; the defence itself changes only when
// onUpdateDefenseCallback receives the reply.
void CityDefWindow::addDefence()
{
    if (m_defBtn) {
        m_defBtn->setEnabled(false);
    }
    DceWorldOpt request;
    request.set_type(WorldOp::AddWallDefence);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
    MainManagerController::getInstance()->showWaitingPanel();
}

void CityDefWindow::onUpdateDefenseCallback(engine::Ref* object)
{
    // Comes before the check of the reply, so the panel also goes away when the notification
    // carries no dictionary.
    MainManagerController::getInstance()->removeWaitingPanel();
    const auto* reply = dynamic_cast<const engine::Dictionary*>(object);
    if (!reply) {
        return;
    }
    WorldAllConfig& city = WorldData::shared()->worldConfig;
    city.cityDefenceValue = dict_read::integer(reply, "cityDefValue");
    city.lastDefenceTime = dict_read::number(reply, "lastCityDefTime");
    // The new value counts from now on. With the old time the tick would subtract the burning
    // before the repair a second time.
    city.defenceValueTime = std::floor(WorldNewManager::getTime());
}

void CityDefWindow::onHelpClick()
{
    PopupWindowManager::getInstance()->addPopupView(
        TipsWindow::create(langText("220205"), engine::TextHAlignment::Left), false, true, nullptr);
}

void CityDefWindow::onPayClick()
{
    YesNoPanel::showButtonAndGold(langText("220206"), engine::CallFunc::create(this, &CityDefWindow::payHandle),
                                  langText("220212"), fireValue(kFireOutPrice), "");
}

// Runs once the question of onPayClick is confirmed. The gold is compared at this point; an amount
// equal to the price is enough, and with less the player is sent to the payment tips and no
// request goes out.
void CityDefWindow::payHandle()
{
    if (fireValue(kFireOutPrice) > WorldData::shared()->playerInfo.gold) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    DceWorldOpt request;
    request.set_type(WorldOp::BuyWallDefence);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
    if (m_fufeiBtn) {
        m_fufeiBtn->setEnabled(false);
    }
    MainManagerController::getInstance()->showWaitingPanel();
}

// The paid repair puts the fire out as well as storing the value. A reply without "cityDef" leaves
// the defence at the amount last shown, so the loss up to then stays counted.
void CityDefWindow::sendSuccess(engine::Ref* object)
{
    const auto* reply = dynamic_cast<const engine::Dictionary*>(object);
    WorldAllConfig& city = WorldData::shared()->worldConfig;
    city.cityDefenceValue =
        reply && dict_read::has(reply, "cityDef") ? dict_read::integer(reply, "cityDef") : m_shownDefence;
    if (reply && dict_read::has(reply, "lastCityDefTime")) {
        city.lastDefenceTime = dict_read::number(reply, "lastCityDefTime");
    }
    const double now = std::floor(WorldNewManager::getTime());
    city.defenceValueTime = now;
    // An end equal to now makes the fire test in onEnterFrame fail, so the call below removes
    // flames and countdown immediately, without waiting for the tick.
    city.fireEndTime = now;
    onEnterFrame(0);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_show_city_fire");
}

// The buttons are tested first, so a touch on one of them is refused even where it lies over the
// wall picture. Elsewhere only touches on the picture's area are claimed.
bool CityDefWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (isNodeContainTouch(m_fufeiBtn, touch) || isNodeContainTouch(m_defBtn, touch) ||
        isNodeContainTouch(m_cityInfoBtn, touch)) {
        return false;
    }
    return isNodeContainTouch(m_pictureArea, touch);
}
