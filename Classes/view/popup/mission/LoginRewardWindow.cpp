/*
 * Builds and drives a draw on four reels over the running scene. The items and the reels' starting
 * places are set up at creation, and nothing moves until onLotteryCallbackHandler copies the
 * result from WorldData into m_stop and starts the run. From then on update moves each reel by
 * elapsed time through updateSingle, and lotteryFinishHandler ends the run once the four have
 * stopped. One button serves for draw and collect, chosen by canDraw and m_stop. Touch dispatch is
 * off for the whole game during the run, so finish, exit and destructor all give it back.
 */
#include "view/popup/mission/LoginRewardWindow.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "model/WorldData.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

// The kinds double as reel numbers: reel r carries kind r, and an item's place in m_items is kind
// * 5 + colour. Silver at colour 2, for example, is item 7, so the values must stay in order and
// without gaps.
constexpr int kGold = 0;
constexpr int kSilver = 1;
constexpr int kCard = 2;
constexpr int kMultiplier = 3;
constexpr float kPictureHeight = 118;
constexpr float kPictureY = 110;
constexpr float kLabelFontSize = 20;
constexpr float kLabelY = 25;
// A reel waits 0 to 3 steps before it moves, that is 0, 0.05, 0.1 or 0.15 seconds.
constexpr int kDelaySteps = 4;
constexpr float kDelayStep = 0.05F;
/// Braking starts this many items after the stop colour's first pass.
constexpr int kBrakeItems = 12;
/// The offset past which the item below goes, the item two ahead comes, and a crawling reel may stop.
constexpr float kDropOffset = 90;
constexpr float kAddOffset = 98;
constexpr float kStopOffset = 168;
// Clamp values just past the two speed limits, so that the comparisons in updateSingle settle on
// the steady branch: 564.0001 fails speed < 564, and 187.9999 fails speed > 188.
constexpr float kJustAboveTop = 564.0001F;
constexpr float kJustBelowCrawl = 187.9999F;
constexpr const char* kNotNow = "You can not lottery now!";

// The lottery's own texts: the picker of speed-ups holds the keys that these would otherwise share.
constexpr const char* kButtonDraw = "login_lottery_draw";
constexpr const char* kButtonCollect = "login_lottery_collect";

bool isColour(int colour)
{
    return colour >= 0 && colour < LoginRewardWindow::kColours;
}

engine::TouchDispatcher* touches()
{
    return engine::Director::getInstance().getTouchDispatcher();
}

} // namespace

// --- one item ----------------------------------------------------------------------------------------------------

std::string LotteryItem::nameKeyOf(int type)
{
    switch (type) {
    case kGold:
        return "102351";
    case kSilver:
        return "login_lottery_silver";
    case kCard:
        return "220218";
    case kMultiplier:
        return "login_lottery_multiple";
    default:
        return {};
    }
}

LotteryItem::LotteryItem() = default;
LotteryItem::~LotteryItem() = default;

void LotteryItem::setLabel(RVLabel* label)
{
    m_label = label;
}

// Colour is not checked here, so callers pass 0 to 4. A failed item is deleted directly because it
// has not gone to the autorelease pool yet.
LotteryItem* LotteryItem::create(int type, int colour)
{
    if (type > kMultiplier) {
        return nullptr;
    }
    auto* item = new LotteryItem();
    if (!item->initItem(type, colour)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool LotteryItem::initItem(int type, int colour)
{
    if (!Node::init()) {
        return false;
    }
    m_type = type;
    m_colour = colour;
    setContentSize(engine::Size(kWidth, kHeight));
    if (engine::Sprite* background = RVReloadRes::create_sprite("loginReward_bg_item.png")) {
        background->setAnchorPoint({0, 0});
        background->setPosition(0, 0);
        addChild(background);
    }
    if (engine::Sprite* frame = RVReloadRes::create_sprite(fmt::format("loginReward_color_{}.png", colour))) {
        frame->setPosition(kWidth / 2, kPictureY);
        addChild(frame);
    }
    std::string picture;
    bool fitted = false;
    // Gold, silver and card files count from 1, multiplier files from 0: colour 0 gives
    // login_reward_gold_1.png but loginReward_multiple_0.png.
    switch (type) {
    case kGold:
        picture = fmt::format("login_reward_gold_{}.png", colour + 1);
        fitted = true;
        break;
    case kSilver:
        picture = fmt::format("login_reward_silver_{}.png", colour + 1);
        fitted = true;
        break;
    case kCard:
        picture = fmt::format("login_reward_card_{}.png", colour + 1);
        break;
    default:
        picture = fmt::format("loginReward_multiple_{}.png", colour);
        break;
    }
    if (engine::Sprite* sprite = RVReloadRes::create_sprite(picture)) {
        sprite->setPosition(kWidth / 2, kPictureY);
        const float height = sprite->getContentSize().height;
        // A picture 236 high gets scale 0.5. The height test keeps an empty picture from causing a
        // division by zero.
        if (fitted && height > 0) {
            sprite->setScale(kPictureHeight / height);
        }
        addChild(sprite);
    }
    // The leading space parts the name from the amount that setItemListLabel later puts in front.
    m_label = RVLabel::create(" " + langText(nameKeyOf(type)), kLabelFontSize);
    m_label->setAnchorPoint({0.5F, 0.5F});
    m_label->setPosition(kWidth / 2, kLabelY);
    m_label->setColor(engine::Color3B(255, 222, 0));
    addChild(m_label);
    return true;
}

// --- the window --------------------------------------------------------------------------------------------------

LoginRewardWindow::LoginRewardWindow() = default;

LoginRewardWindow::~LoginRewardWindow()
{
    restoreTouches();
}

LoginRewardWindow* LoginRewardWindow::create()
{
    auto* window = new LoginRewardWindow();
    if (!window->initWindow()) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

// Both failures return before addChild, and a new check has to do the same: create deletes the
// window on failure, which must not happen to a node the scene already holds.
bool LoginRewardWindow::initWindow()
{
    if (!Node::init()) {
        return false;
    }
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) {
        return false;
    }
    m_running = false;
    setTag(kTag);
    scene->addChild(this);
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    if (auto* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity))) {
        dim->setContentSize(screen);
        dim->setAnchorPoint({0, 0});
        addChild(dim);
    }
    loadLayoutFile("LoginRewardView", this, this);
    if (m_title) {
        m_title->setString(langText("102350"));
    }
    RVUsualMeths::setButtonLabelStr(m_btnLottery, langText(kButtonDraw));
    // Reel items become children of this clip. Without a cell node m_clip stays null, and the code
    // that would attach items skips it.
    if (m_nodeLotteryCell) {
        const engine::Size size = m_nodeLotteryCell->getContentSize();
        m_clip = CutNode::create(static_cast<int>(size.width), static_cast<int>(size.height));
        m_nodeLotteryCell->addChild(m_clip);
    }
    // The order matters: initItemPos places the items that initItemList has just created.
    initItemList();
    initItemPos();
    return true;
}

void LoginRewardWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nodeLotteryView", m_nodeLotteryView);
    bind.member("m_nodeLotteryCell", m_nodeLotteryCell);
    bind.member("m_btnLottery", m_btnLottery);
    bind.member("m_title", m_title);
    bind.handler("keypressedBtnLottery", this, &LoginRewardWindow::keypressedBtnLottery);
}

// Items lie kind by kind: kind 2 at colour 3 is 2 * 5 + 3 = 13. The range test covers only the
// whole index, so the colour has to be 0 to 4 already; a colour of 5 would land in the next kind.
LotteryItem* LoginRewardWindow::getItemByTypeAndColor(int type, int colour) const
{
    const int index = type * kColours + colour;
    if (index < 0 || index >= kReels * kColours) {
        return nullptr;
    }
    return m_items.at(static_cast<size_t>(index));
}

void LoginRewardWindow::initItemList()
{
    for (int type = 0; type < kReels; ++type) {
        for (int colour = 0; colour < kColours; ++colour) {
            LotteryItem* item = LotteryItem::create(type, colour);
            if (item && item->getLabel()) {
                item->getLabel()->setVisible(false);
            }
            m_items.at(static_cast<size_t>(type * kColours + colour)) = item;
        }
    }
}

// Centres the reels: three gaps of 160 and one item of 150 make 630. In a cell node 700 wide they
// start at 35, 195, 355 and 515, which leaves 35 on the right as well.
float LoginRewardWindow::reelX(int reel) const
{
    const float width = m_nodeLotteryCell ? m_nodeLotteryCell->getContentSize().width : kReelsWidth;
    return (width - kReelsWidth) / 2 + static_cast<float>(reel) * kReelGap;
}

// Puts each reel at rest with its last colour in the lower place and colour 0 above it. This must
// agree with kStartPosition: 752 / 188 = 4, so updateSingle takes item 4 as the current one at
// offset 0.
void LoginRewardWindow::initItemPos()
{
    if (m_clip) {
        m_clip->removeAllChildrenWithCleanup(true);
    }
    srand48(static_cast<long>(std::time(nullptr)));
    for (int r = 0; r < kReels; ++r) {
        const float x = reelX(r);
        if (LotteryItem* bottom = getItemByTypeAndColor(r, kColours - 1); bottom && m_clip) {
            bottom->setPosition(x, 0);
            m_clip->addChild(bottom);
        }
        if (LotteryItem* top = getItemByTypeAndColor(r, 0); top && m_clip) {
            top->setPosition(x, kItemHeight);
            m_clip->addChild(top);
        }
        const auto i = static_cast<size_t>(r);
        m_spinning.at(i) = true;
        m_delay.at(i) = static_cast<float>(lrand48() % kDelaySteps) * kDelayStep;
        m_position.at(i) = kStartPosition;
        m_speed.at(i) = 0;
        m_stop.at(i) = -1;
    }
}

// Puts the amount before the name, so 500 makes "500 name". It builds on the text already in the
// label, so it is meant to run once per set of items.
void LoginRewardWindow::setItemListLabel()
{
    const LoginTreasureList& lottery = WorldData::shared()->loginTreasure;
    for (int type = 0; type < kReels; ++type) {
        for (int colour = 0; colour < kColours; ++colour) {
            const int amount = lottery.amount.at(static_cast<size_t>(type)).at(static_cast<size_t>(colour));
            // The first missing amount ends this kind's list, and its later colours keep their
            // labels hidden.
            if (amount == LoginTreasureList::kNone) {
                break;
            }
            LotteryItem* item = getItemByTypeAndColor(type, colour);
            if (item && item->getLabel()) {
                RVLabel* label = item->getLabel();
                label->setString(RV_ITOA(amount) + label->getString());
                label->setVisible(true);
            }
        }
    }
}

// WorldData must hold the result before this is called. The stops are stored before doLottery
// because updateSingle works out each reel's braking point from m_stop.
void LoginRewardWindow::onLotteryCallbackHandler(engine::Ref* /*object*/)
{
    if (m_btnLottery) {
        m_btnLottery->setEnabled(true);
    }
    const LoginTreasureList& lottery = WorldData::shared()->loginTreasure;
    for (int r = 0; r < kReels; ++r) {
        const int colour = lottery.result.at(static_cast<size_t>(r));
        // A reel stops only on a colour it carries: any other result would spin for ever.
        if (!isColour(colour)) {
            return;
        }
        m_stop.at(static_cast<size_t>(r)) = colour;
    }
    setItemListLabel();
    doLottery();
}

void LoginRewardWindow::doLottery()
{
    if (m_btnLottery) {
        m_btnLottery->setEnabled(false);
    }
    m_running = true;
    touches()->setDispatchEvents(false);
    m_touchesTaken = true;
}

// The flag lets finish, onExit and destructor all call this: the first call switches dispatch on,
// and the others leave it as it is.
void LoginRewardWindow::restoreTouches()
{
    if (m_touchesTaken) {
        m_touchesTaken = false;
        touches()->setDispatchEvents(true);
    }
}

void LoginRewardWindow::lotteryFinishHandler()
{
    restoreTouches();
    m_running = false;
    RVUsualMeths::setButtonLabelStr(m_btnLottery, langText(kButtonCollect));
    if (m_btnLottery) {
        m_btnLottery->setEnabled(true);
    }
}

void LoginRewardWindow::afterGetRewardHandler()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("city_resources_update");
}

// Removal may drop the last reference to the window, so callers hold a RefPtr to it across this
// call.
void LoginRewardWindow::closeSelf()
{
    if (engine::Scene* scene = engine::Director::getInstance().getRunningScene()) {
        scene->removeChildByTag(kTag, true);
    }
}

// Three cases in order. A draw still allowed is used up and the button locked until
// onLotteryCallbackHandler enables it. Otherwise a filled m_stop means the result has arrived, so
// the press closes the window. With neither, a red tip appears.
void LoginRewardWindow::keypressedBtnLottery(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    LoginTreasureList& pending = WorldData::shared()->loginTreasure;
    if (pending.canDraw) {
        pending.canDraw = false;
        if (m_btnLottery) {
            m_btnLottery->setEnabled(false);
        }
        requestLottery();
        return;
    }
    if (m_stop.at(0) != -1) {
        engine::RefPtr<LoginRewardWindow> hold(this);
        closeSelf();
        afterGetRewardHandler();
        return;
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    RVUsualMeths::flyTipsOnParent(kNotNow, this, engine::Vec2(screen.width / 2, screen.height / 2),
                                  engine::Color3B(255, 0, 0));
}

// Each registration here is undone in onExit. Keep them paired, or the window could still be
// called after it has left the scene.
void LoginRewardWindow::onEnter()
{
    Node::onEnter();
    touches()->addTargetedDelegate(this, 1, true);
    scheduleUpdateWithPriority(0);
    engine::Director::getInstance().getKeypadDispatcher()->addDelegate(this);
}

void LoginRewardWindow::onExit()
{
    touches()->removeDelegate(this);
    unscheduleUpdate();
    engine::Director::getInstance().getKeypadDispatcher()->removeDelegate(this);
    // Leaving in the middle of a spin must not leave the whole game without touches.
    restoreTouches();
    Node::onExit();
}

// A reel first uses up its delay, and only the time left over moves it. With 0.05 seconds to wait
// and frames of 0.03, the first frame leaves 0.02 and the second moves the reel for 0.01.
void LoginRewardWindow::update(float elapsed)
{
    if (!m_running) {
        return;
    }
    int stopped = 0;
    for (int r = 0; r < kReels; ++r) {
        const auto i = static_cast<size_t>(r);
        if (!m_spinning.at(i)) {
            ++stopped;
        } else if (elapsed > m_delay.at(i)) {
            updateSingle(r, elapsed - m_delay.at(i));
            m_delay.at(i) = 0;
        } else {
            m_delay.at(i) -= elapsed;
        }
    }
    // A reel that stops during this pass is not counted until the next one, so the run ends a
    // frame after the last stop.
    if (stopped == kReels) {
        lotteryFinishHandler();
    }
}

// position is the total distance run and is not wrapped, because the braking test spans several
// loops; only m wraps. At 3176, m is 356, idx is 1 and off is 168. The position grows by what the
// items fall, so the current item's y stays at minus off, apart from rounding.
void LoginRewardWindow::updateSingle(int reel, float seconds)
{
    const auto i = static_cast<size_t>(reel);
    float& position = m_position.at(i);
    float& speed = m_speed.at(i);
    const float m = std::fmod(position, kLoop);
    const int idx = static_cast<int>(m) / static_cast<int>(kItemHeight);
    const float off = std::fmod(m, kItemHeight);
    LotteryItem* cur = getItemByTypeAndColor(reel, idx);
    if (!cur) {
        return;
    }
    // Detached without cleanup, because the same item comes round again in the next loop.
    if (off > kDropOffset) {
        LotteryItem* before = getItemByTypeAndColor(reel, idx == 0 ? kColours - 1 : idx - 1);
        if (before && before->getParent()) {
            before->removeFromParentAndCleanup(false);
        }
    }
    LotteryItem* next = getItemByTypeAndColor(reel, (idx + 1) % kColours);
    LotteryItem* ahead = getItemByTypeAndColor(reel, (idx + 2) % kColours);
    // This item must hang two places up before the current one leaves, since it then becomes the
    // next one. The parent test keeps it from being added twice.
    if (off > kAddOffset && ahead && !ahead->getParent() && m_clip) {
        ahead->setPosition(cur->getPositionX(), cur->getPositionY() + 2 * kItemHeight);
        m_clip->addChild(ahead);
    }
    const double s = seconds;
    double d = 0;
    const int stop = m_stop.at(i);
    // For stop 2 the reel runs freely up to (2 + 12) * 188 = 2632. Braking from 564 to 188 takes
    // about 251 points and ends near 2883. The crawl goes on to 3176, where colour 1 is at offset
    // 168, and just past that colour 2 takes its place.
    if (position < static_cast<float>((stop + kBrakeItems) * static_cast<int>(kItemHeight))) {
        if (speed < kTopSpeed) {
            // Motion under constant acceleration: from rest, 0.1 seconds gives a speed of 56.4 and
            // a move of 2.82.
            const double dv = s * kAcceleration;
            d = speed * s + dv * 0.5 * s;
            speed = static_cast<float>(speed + dv);
            if (speed > kTopSpeed) {
                speed = kJustAboveTop;
            }
        } else {
            d = speed * s;
        }
    } else if (speed > kCrawlSpeed) {
        const double dv = s * -kAcceleration;
        d = speed * s + dv * 0.5 * s;
        speed = static_cast<float>(speed + dv);
        if (speed < kCrawlSpeed) {
            speed = kJustBelowCrawl;
        }
    } else {
        d = speed * s;
        // The next item is less than 20 points above its resting place by now, so setting it to 0
        // is a small jump.
        if (off > kStopOffset && (idx + 1) % kColours == stop) {
            cur->removeFromParentAndCleanup(false);
            if (next) {
                next->setPositionY(0);
            }
            m_spinning.at(i) = false;
            return;
        }
    }
    const auto fall = static_cast<float>(d);
    cur->setPositionY(cur->getPositionY() - fall);
    if (next && next->getParent()) {
        next->setPositionY(next->getPositionY() - fall);
    }
    if (ahead && ahead->getParent()) {
        ahead->setPositionY(ahead->getPositionY() - fall);
    }
    position = static_cast<float>(position + d);
}

// A touch inside the view is claimed without effect, and one outside closes the window. The
// resources are refreshed only if the draw has been used.
bool LoginRewardWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_nodeLotteryView && isNodeContainTouch(m_nodeLotteryView, touch)) {
        return true;
    }
    engine::RefPtr<LoginRewardWindow> hold(this);
    closeSelf();
    if (!WorldData::shared()->loginTreasure.canDraw) {
        afterGetRewardHandler();
    }
    return true;
}

// The back key arrives through the keypad dispatcher, so switching touches off does not hold it
// back; the m_running test does that during a spin.
void LoginRewardWindow::keyBackClicked()
{
    if (!m_running) {
        engine::RefPtr<LoginRewardWindow> hold(this);
        closeSelf();
    }
}
