/*
 * Runs a three-reel draw from tab choice to result window. A tab click picks the mode and rebuilds
 * the strips; startAct checks army room and item count, sets the reels moving and sends the
 * request. onEnterFrame then moves the strips every frame, while stopActByServer turns the reply
 * into one stop index per reel. checkOutSide brakes each reel onto its symbol, and the third
 * reel's stop triggers the flashes and the result window. m_isRolling blocks the buttons until
 * unlock, and list position, cell tag and stop index must stay the same number throughout.
 */
#include "view/popup/levy/LevyWindow.h"

#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/levy/Levy3CrownWindow.h"
#include "view/popup/levy/LevyNormalSoldierWindow.h"
#include "view/popup/levy/LevyRewardWindow.h"
#include "view/popup/levy/LevySuperSoliderWindow.h"
#include "view/popup/store/StoreBuyCfirmPanel.h"

#include "controller/city/ForcesController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/LevyControl.h"
#include "controller/city/ShopItemNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/guide/InstructController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/DictRead.h"
#include "model/ShopCellLiteData.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "DceConscrip.pb.h"
#include "DseConscrip.pb.h"
#include "MessageTable.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMainBuilding = 400000;
constexpr int kTipForever = 2147483647;
constexpr float kTipSeconds = 7;
constexpr float kDesignTall = 960;
constexpr float kBottomLift = 90;
// The middle node follows the bottom node down, but no further than this: a bottom at -150 moves
// the middle by -105, a bottom at -75 by -75.
constexpr float kLowestBottom = -105;
constexpr float kShadowUnit = 100;
// Measured from the centre line, so a cell wraps 0.1 of the window height beyond the lower edge.
// With a window 400 high the edge lies at -200 and the wrap line at -240.
constexpr float kWrapShare = 0.6F;
// A braking symbol has to pass the centre line by more than 40 units before it is pulled back up,
// which gives the reel its small rebound.
constexpr float kSnapDepth = -40;
constexpr float kSnapSeconds = 0.3F;
// Both stops count from the moment the first reel gets its stop index, not from each other, so the
// reels are released 0.8 seconds apart.
constexpr float kSecondStop = 0.8F;
constexpr float kThirdStop = 1.6F;
constexpr float kRetryMargin = 0.1F;
// Counted from the third reel's stop. It has to exceed the last flash delay of 0.4 seconds, or the
// result window would come up before the third symbol flashes.
constexpr float kResultDelay = 0.95F;
constexpr float kBgScale = 0.82F;
constexpr float kIconScale = 0.9F;
constexpr int kTopZ = 2;
constexpr int kShadowZ = 99;
// Units per frame before the first speed-up. At a rate of 1.05 the first reel reaches the cap of
// 30 in 70 frames, the second in 81 and the third in 95, so they start visibly apart.
constexpr std::array<float, LevyWindow::kReels> kStartSpeeds{1.0F, 0.6F, 0.3F};
constexpr std::array<float, LevyWindow::kReels> kFlashDelays{0, 0.2F, 0.4F};

constexpr const char* kNamedSheets[] = {"levy", "equipWindow", "equipIcon", "equipActive", "challengeVS"};
constexpr int kNumberedSheets[] = {205, 200, 201, 202, 203};

engine::Dictionary* slotsTable()
{
    return RegionalController::shared()->DBXMLManager()->getGroupDictByKey(LevyWindow::kSlotsTable);
}

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

} // namespace

// Each sheet requested here has its counterpart in the destructor, so a sheet added to either list
// is handled on both sides.
LevyWindow::LevyWindow()
{
    for (const char* name : kNamedSheets) {
        RVReloadRes::do_resource_by_zpv_common_name(name, true);
    }
    for (int index : kNumberedSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(index, true);
    }
}

// Drops the rows, gives the sheets back and ends the subscription made in init. The observer
// captures this window, so it must not outlive it.
LevyWindow::~LevyWindow()
{
    m_slotArray = nullptr;
    for (const char* name : kNamedSheets) {
        RVReloadRes::do_resource_by_zpv_common_name(name, false);
    }
    const bool guided = InstructController::share()->isInEmpiral();
    for (int index : kNumberedSheets) {
        // While the guide is running these two sheets are left as they are instead of being given
        // back.
        if (guided && (index == 202 || index == 203)) {
            continue;
        }
        RVReloadRes::do_resource_by_zpv_common_index(index, false);
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, "msgLevyBack");
}

void LevyWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_costTxt", m_costTxt);
    bind.member("m_haveNum", m_haveNum);
    bind.member("m_have", m_have);
    bind.member("m_rule1", m_rule1);
    bind.member("m_rule2", m_rule2);
    bind.member("m_rule3", m_rule3);
    bind.member("m_rule4", m_rule4);
    bind.member("m_Tab1", m_Tab1);
    bind.member("m_Tab2", m_Tab2);
    bind.member("m_start", m_start);
    bind.member("m_rewardReview", m_rewardReview);
    bind.member("m_scrollArea1", m_scrollArea1);
    bind.member("m_scrollArea2", m_scrollArea2);
    bind.member("m_scrollArea3", m_scrollArea3);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_topNode", m_topNode);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_middleNode", m_middleNode);
    bind.member("m_posNodeTop", m_posNodeTop);
    bind.member("m_posNodeUnder", m_posNodeUnder);
    bind.member("m_shadow", m_shadow);
    bind.handler("startAct", this, &LevyWindow::startAct);
    bind.handler("onTab1Click", this, &LevyWindow::onTab1Click);
    bind.handler("onTab2Click", this, &LevyWindow::onTab2Click);
    bind.handler("showRewardReview", this, &LevyWindow::showRewardReview);
}

// The order matters: the layout binds the nodes, the geometry fixes the window height, the strips
// are hung into the middle node, and only then a tab click can fill them.
bool LevyWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    setWindowTitleName(langText("291000"), "");
    loadLayoutFile(kLayout, this, this);
    if (engine::AnimationManager* animations = getAnimManager()) {
        // The timeline names itself as its next, so it repeats.
        animations->runAnimationsForSequenceNamed("loop");
    }

    RVUsualMeths::setButtonLabelStr(m_Tab1, langText("291001"));
    RVUsualMeths::setButtonLabelStr(m_Tab2, langText("291002"));
    RVUsualMeths::setButtonLabelStr(m_start, langText("291005"));
    setText(m_have, langText("291004"));
    setRules("10", "3", "1");
    setText(m_rule4, "=");
    if (m_rewardReview) {
        m_rewardReview->setOpacity(1);
    }

    const engine::Size screen = engine::Director::getInstance().getWinSize();
    const float extra = getWindowExtHeight();
    setContentSize(screen);
    if (m_mainNode) {
        m_mainNode->setPositionY(m_mainNode->getPositionY() + extra);
    }
    // How far the screen height lies between the two design heights, held to 0..1. A screen
    // exactly 960 high divides by zero; the infinite or undefined result fails the test below and
    // counts as 0.
    float share = (BasePopWindow::kDesignHeight - screen.height) / (kDesignTall - screen.height);
    if (!(share > 0) || !std::isfinite(share)) {
        share = 0;
    } else if (share >= 1) {
        share = 1;
    }
    // All five nodes are needed together, since each position is derived from the one before. A
    // share of 0.5 with no extra height lifts the bottom by 45.
    if (m_bottomNode && m_posNodeTop && m_posNodeUnder && m_middleNode && m_shadow) {
        m_bottomNode->setPositionY(share * kBottomLift - extra);
        const float bottomY = m_bottomNode->getPositionY();
        const float low = bottomY > kLowestBottom ? bottomY : kLowestBottom;
        const float under = m_posNodeUnder->getPositionY() + bottomY;
        const float span = m_posNodeTop->getPositionY() - under;
        m_middleNode->setPositionY(m_middleNode->getPositionY() + low);
        // Converts the lower edge into the middle node's coordinates, so it has to follow the line
        // that moves that node.
        m_shadow->setPositionY(under - m_middleNode->getPositionY());
        // The shadow is stretched from a unit of 100 to the gap between the two marker nodes. A
        // gap of 400 gives a scale of 4 and so a clip height of 400, which checkOutSide uses for
        // its wrap line.
        m_shadow->setScaleY(span / kShadowUnit);
        m_clipSize = engine::Size(m_shadow->getContentSize().width, kShadowUnit * m_shadow->getScaleY());
    }

    const engine::Dictionary* table = slotsTable();
    // Must exist before the tab click at the end of init, because fillRollNodeWith returns without
    // a list. The table size is only a capacity; one mode's rows are stored.
    m_slotArray = engine::Array::createWithCapacity(table ? table->count() : 0);

    const std::array<engine::Node*, kReels> areas{m_scrollArea1, m_scrollArea2, m_scrollArea3};
    for (int n = 0; n < kReels; ++n) {
        engine::Node* holder = engine::Node::create();
        const float x = areas.at(static_cast<size_t>(n)) ? areas.at(static_cast<size_t>(n))->getPositionX() : 0;
        // The holder's origin lies half a window above the shadow's position, on the centre line.
        // A cell is therefore centred when strip y plus cell y is 0.
        const float y = (m_shadow ? m_shadow->getPositionY() : 0) + m_clipSize.height * 0.5F;
        holder->setPosition(engine::Vec2(x, y));
        engine::Node* strip = engine::Node::create();
        // Tags run from 1 to 3; playEffectComplete recognises the last reel by its tag 3.
        strip->setTag(n + 1);
        holder->addChild(strip);
        if (m_middleNode) {
            m_middleNode->addChild(holder, 1);
        }
        m_rollFrames.at(static_cast<size_t>(n)) = holder;
        m_rollNodes.at(static_cast<size_t>(n)) = strip;
    }
    if (m_topNode) {
        m_topNode->setZOrder(kTopZ);
    }
    if (m_bottomNode) {
        m_bottomNode->setZOrder(kTopZ);
    }
    if (m_shadow) {
        m_shadow->setZOrder(kShadowZ);
    }

    // Subscribed until the destructor rather than until onExit, so a reply is still received while
    // the window is off the stage.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, [this](engine::Ref* object) { stopActByServer(object); }, "msgLevyBack");
    claimTouches(kTouchPriority);
    updateCostItemCount();
    // Opens on the second mode as soon as it is unlocked. The direct call also does the first
    // filling of the strips, the cost text and the rules.
    if (mode2Open()) {
        onTab2Click(nullptr, engine::ControlEvent::TouchUpInside);
    } else {
        if (m_Tab2) {
            m_Tab2->setEnabled(false);
        }
        onTab1Click(nullptr, engine::ControlEvent::TouchUpInside);
    }
    return true;
}

void LevyWindow::onEnter()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(5);
    }
    setWindowTitleName(langText("291000"), "");
    BasePopWindow::onEnter();
    // Paired with the unschedule in onExit, so the strips move only while the window is on stage.
    schedule(&LevyWindow::onEnterFrame);
}

void LevyWindow::onExit()
{
    BasePopWindow::onExit();
    unschedule(&LevyWindow::onEnterFrame);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "guide_index_change", engine::String::create("LEVY_WAITING"));
}

// The key is ignored: whatever the guide asks for, it is pointed at the start button.
engine::Node* LevyWindow::getGuideNode(const std::string& /*key*/)
{
    return m_start;
}

// Asked anew on each call and not cached, so a building upgrade counts from the next tab click on.
bool LevyWindow::mode2Open() const
{
    return FunctionBuildingController::getInstance()->checkExistBuildByTypeLv(
        kMainBuilding, LevyControl::getInstance()->secondLevyLevel);
}

void LevyWindow::showLockedTip() const
{
    RVUsualMeths::flyTip(
        "", "",
        RegionalController::shared()->getLangForKey1("291015", RV_ITOA(LevyControl::getInstance()->secondLevyLevel)),
        kTipSeconds, 0, false, kTipForever);
}

// Writes labels only; the numbers shown here take no part in the draw or in the result windows.
void LevyWindow::setRules(const char* first, const char* second, const char* third)
{
    RegionalController* regional = RegionalController::shared();
    setText(m_rule1, regional->getLangForKey1("291003", first));
    setText(m_rule2, regional->getLangForKey1("291003", second));
    setText(m_rule3, regional->getLangForKey1("291003", third));
}

void LevyWindow::onTab1Click(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Changing tabs during a draw would replace the rows that the pending reply is matched
    // against.
    if (m_isRolling) {
        return;
    }
    if (m_costTxt) {
        m_costTxt->setString("x%d", true, LevyControl::getInstance()->firstLevyCost);
    }
    if (m_Tab1) {
        m_Tab1->setSelected(true);
        m_Tab1->setHighlighted(true);
    }
    if (m_Tab2) {
        m_Tab2->setHighlighted(false);
        // A locked second tab is disabled, so its own click handler stays silent and onTouchBegan
        // has to explain the lock.
        if (mode2Open()) {
            m_Tab2->setEnabled(true);
            m_Tab2->setSelected(false);
        } else {
            m_Tab2->setEnabled(false);
        }
    }
    // Has to be set before fillRollNodeWith, which picks the rows whose type equals this number.
    m_tabIndex = 1;
    setRules("10", "3", "1");
    m_stopIndexes = {0, 0, 0};
    fillRollNodeWith();
}

void LevyWindow::onTab2Click(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_isRolling) {
        return;
    }
    // The button may still be enabled from an earlier state, so the lock is tested here as well,
    // before anything on the first tab is changed.
    if (!mode2Open()) {
        showLockedTip();
        return;
    }
    if (m_costTxt) {
        m_costTxt->setString("x%d", true, LevyControl::getInstance()->secondLevyCost);
    }
    if (m_Tab1) {
        m_Tab1->setSelected(false);
        m_Tab1->setHighlighted(false);
    }
    if (m_Tab2) {
        m_Tab2->setSelected(true);
        m_Tab2->setHighlighted(true);
    }
    m_tabIndex = 2;
    setRules("50", "15", "5");
    m_stopIndexes = {0, 0, 0};
    fillRollNodeWith();
}

// Catches touches on the disabled second tab, for which the button itself gives no answer. The
// touch is declined in every case, so it is only observed here.
bool LevyWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_Tab2 && !m_Tab2->isEnabled() && m_Tab2->isVisible() && isNodeContainTouch(m_Tab2, touch)) {
        showLockedTip();
    }
    return false;
}

// Shows the current number of levy items and returns it, so startAct compares the cost with the
// same count the player sees.
int LevyWindow::updateCostItemCount()
{
    const int count =
        ToolNewManager::getInstance()->getToolInfoByIdHandle(LevyControl::getInstance()->levyCostItemId)->getCNT();
    setText(m_haveNum, RV_ITOA(count));
    return count;
}

// Stacks frame, background and icon in that order, so the icon ends up in front. A picture that
// cannot be created leaves out its own layer and the cell still takes its place on the strip.
engine::Node* LevyWindow::makeSymbolCell(engine::Dictionary* row, int index) const
{
    engine::Node* cell = engine::Node::create();
    // The tag is the row's position in m_slotArray; wrapping, stopping and flashing all find the
    // cell through it.
    cell->setTag(index);
    if (engine::Sprite* frame = RVReloadRes::create_sprite("zhengbing_biankuang01.png")) {
        cell->addChild(frame);
    }
    if (engine::Sprite* bg =
            RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(dict_read::integer(row, "color")))) {
        bg->setScale(kBgScale);
        cell->addChild(bg);
    }
    if (engine::Sprite* icon = RVReloadRes::create_sprite(fmt::sprintf("%s.png", dict_read::text(row, "icon")))) {
        icon->setScale(kIconScale);
        cell->addChild(icon);
    }
    return cell;
}

// Sorts from high to low: rows with order 5, 9 and 7 become 9, 7, 5 and get the indexes 0, 1 and
// 2.
bool LevyWindow::sortByOder(engine::Ref* first, engine::Ref* second)
{
    return dict_read::integer(dynamic_cast<engine::Dictionary*>(first), "order") >
           dict_read::integer(dynamic_cast<engine::Dictionary*>(second), "order");
}

// Rebuilds all three strips with the rows of the current mode. Row i becomes the cell with tag i
// at height i times 130, so the sorted list and the tags agree until the next rebuild.
void LevyWindow::fillRollNodeWith()
{
    if (!m_slotArray) {
        return;
    }
    m_slotArray->removeAllObjects();
    if (const engine::Dictionary* table = slotsTable()) {
        for (const auto& entry : *table) {
            auto* row = dynamic_cast<engine::Dictionary*>(entry.value.get());
            if (row && dict_read::integer(row, "type") == m_tabIndex) {
                m_slotArray->addObject(row);
            }
        }
    }
    // Sorting has to come before the cells are made, since the position after sorting becomes the
    // tag.
    m_slotArray->sort(this, &LevyWindow::sortByOder);
    for (engine::Node* strip : m_rollNodes) {
        if (!strip) {
            continue;
        }
        strip->removeAllChildrenWithCleanup(true);
        for (size_t i = 0; i < m_slotArray->count(); ++i) {
            engine::Node* cell = makeSymbolCell(m_slotArray->objectAt<engine::Dictionary>(i), static_cast<int>(i));
            cell->setPosition(engine::Vec2(0, static_cast<float>(static_cast<int>(i) * m_cellHeight)));
            strip->addChild(cell, 1, static_cast<int>(i));
        }
        // A mode with fewer symbols than the rest position stands on its last one.
        engine::Node* rest = strip->getChildByTag(kRestIndex);
        if (!rest && strip->getChildrenCount() > 0) {
            rest = strip->getChildren().back();
        }
        // Shifts the strip down by the resting cell's height. Symbol 3 stands at 390, so the strip
        // goes to -390 and that symbol lands on the centre line; an empty strip stays at 0.
        strip->setPositionY(rest ? -rest->getPositionY() : 0);
    }
}

// Either refuses, offers to buy the missing items, or starts a draw. Buying does not lead on to a
// draw: the player has to press start again.
void LevyWindow::startAct(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_isRolling) {
        return;
    }
    LevyControl* levy = LevyControl::getInstance();
    const BuildDataInfoFun* keep = FunctionBuildingController::getInstance()->getBuildingDataByType(kMainBuilding);
    // Without the building the limit is 0, and any army, even an empty one, reaches it. With a
    // limit of 5000, an army of 5000 is refused and one of 4999 may levy.
    const int limit = keep ? keep->para2 : 0;
    if (ForcesController::getInstance()->getEntireArmy() >= limit) {
        YesNoPanel::showPanelConfirmCloseAllView(langText("291016"), langText("E100015"));
        return;
    }
    // Sent before the item count is checked, so the guide moves on even when the press only opens
    // the purchase panel.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "guide_index_change", engine::String::create("LEVY_START"));
    const int need = m_tabIndex == 2 ? levy->secondLevyCost : levy->firstLevyCost;
    const int have = updateCostItemCount();
    if (need > have) {
        const ShopCellLiteData& goods = ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(levy->levyGoodsId);
        // Goods without a price could not be divided by: one at a time.
        int most = goods.price > 0 ? static_cast<int>(WorldData::shared()->playerInfo.gold / goods.price) : 1;
        // The slider goes from what the gold pays for, at least one, up to the purchase cap, where
        // 0 means no cap. Gold 950 at price 100 gives 9, with a cap of 5 it gives 5; gold 50 still
        // gives 1.
        most = std::max(most, 1);
        const int cap = ToolNewManager::getInstance()->maxBuyCount;
        if (cap != 0) {
            most = std::min(most, cap);
        }
        if (StoreBuyCfirmPanel* panel = StoreBuyCfirmPanel::create(
                levy->levyGoodsId, engine::CallFuncO::create(this, &LevyWindow::dealBuy, nullptr))) {
            panel->showStoreConfirmSliderBar(most);
        }
        return;
    }
    // The whole rolling state is set before the request goes out, so a reply finds m_isRolling
    // true and is not dropped by stopActByServer.
    m_isRolling = true;
    setCloseLocked(true);
    m_startTime = WorldData::shared()->getWorldTime();
    m_rollSpeeds = kStartSpeeds;
    // No cell has the tag -1, so the reels keep turning until the reply supplies real indexes.
    m_stopIndexes = {-1, -1, -1};
    m_resultIndexes = {-1, -1, -1};
    // Only the second reel ticks as its cells wrap, which keeps three reels from sounding over
    // each other.
    m_tickRoll = 2;
    m_rollRates.fill(m_speedUpRate);
    DceConscrip request;
    request.set_index(m_tabIndex);
    NetManager::getInstance()->SendMessage(kMessageId<DceConscrip>, request, true);
}

// Called back by the purchase panel with the chosen amount. An object that is not an Integer
// counts as one piece.
void LevyWindow::dealBuy(engine::Ref* object)
{
    const auto* chosen = dynamic_cast<engine::Integer*>(object);
    const int count = chosen ? chosen->getValue() : 1;
    const int goodsId = LevyControl::getInstance()->levyGoodsId;
    const ShopCellLiteData& goods = ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(goodsId);
    ToolNewManager* tools = ToolNewManager::getInstance();
    const ToolDataInfo* item = tools->getToolInfoByIdHandle(goods.shopItemId);
    engine::CallFunc* done = engine::CallFunc::create(this, &LevyWindow::dealBuyGoodsResult);
    // An item that is both hot and on sale is bought through a different call; both report back to
    // dealBuyGoodsResult.
    if (item->isHot && item->onsale != 0) {
        tools->buyHotItems(goodsId, count, done, 0, "LevyWindow");
    } else {
        tools->buyItems(1, goodsId, count, done, 0, false, true, "LevyWindow");
    }
}

void LevyWindow::dealBuyGoodsResult()
{
    updateCostItemCount();
}

// First moves all strips, then checks them, so wrapping and stopping work on this frame's
// positions. A speed of 0 marks a stopped reel, which is no longer moved.
void LevyWindow::onEnterFrame(float /*dt*/)
{
    for (size_t n = 0; n < kReels; ++n) {
        float& speed = m_rollSpeeds.at(n);
        if (speed != 0 && m_rollNodes.at(n)) {
            // Multiplied by 1.05 while speeding up and by 0.98 while braking, and never above the
            // cap.
            speed = std::min(speed * m_rollRates.at(n), kMaxSpeed);
            engine::Node* strip = m_rollNodes.at(n);
            strip->setPositionY(strip->getPositionY() - speed);
        }
    }
    for (size_t n = 0; n < kReels; ++n) {
        if (m_rollNodes.at(n)) {
            checkOutSide(m_rollNodes.at(n), m_stopIndexes.at(n), m_rollSpeeds.at(n), m_rollRates.at(n),
                         static_cast<int>(n) + 1);
        }
    }
}

// Makes a finite strip endless by moving cells that leave at the bottom back to the top, and stops
// the reel on the wanted symbol. speed and rate refer to the reel's own array entries, so changes
// here steer the next frame.
void LevyWindow::checkOutSide(engine::Node* strip, int stopIndex, float& speed, float& rate, int reel)
{
    const float stripY = strip->getPositionY();
    const float limit = -kWrapShare * m_clipSize.height;
    const size_t count = strip->getChildrenCount();
    if (count == 0) {
        return;
    }
    // The list of children does not change while it is walked: cells only move.
    const std::vector<engine::Node*> cells = strip->getChildren();
    for (engine::Node* cell : cells) {
        if (stripY + cell->getPositionY() < limit) {
            // The cell before it in tag order is the topmost one at that moment. On a strip of 10,
            // cell 0 goes above cell 9 and cell 4 above cell 3, so the spacing of 130 is kept.
            int prev = cell->getTag() - 1;
            if (prev < 0) {
                prev = static_cast<int>(count) - 1;
            }
            if (engine::Node* above = strip->getChildByTag(prev)) {
                cell->setPositionY(above->getPositionY() + static_cast<float>(m_cellHeight));
            }
            if (reel == m_tickRoll) {
                SoundNewManager::sharedSound()->playEffects("ui_slot");
            }
            // Braking starts only when the wanted symbol has just wrapped to the top. One that is
            // already in view when the index arrives first runs out at the bottom, so the reel has
            // the full strip left to slow down on.
            if (cell->getTag() == stopIndex && speed > 1) {
                rate = m_slowDownRate;
                return;
            }
        }
        // Exact comparison works because rate is assigned from the same member. It also makes the
        // stop happen once, as rate becomes 0 right below.
        if (cell->getTag() == stopIndex && rate == m_slowDownRate && stripY + cell->getPositionY() < kSnapDepth) {
            speed = 0;
            rate = 0;
            std::vector<engine::FiniteTimeAction*> steps;
            // After a refused reply unlock has already run, so the reels come to rest without
            // flashes or a result window.
            if (m_isRolling) {
                engine::RefPtr<engine::Node> target(cell);
                steps.push_back(engine::CallFuncN::create(
                    [this, target](engine::Node* node) { playEffectComplete(node, target.get()); }));
            }
            // Pulls the strip back up so that the symbol rests exactly on the centre line. The
            // callback stands first in the sequence, so the flashes start together with this
            // movement.
            steps.push_back(
                engine::MoveTo::create(kSnapSeconds, engine::Vec2(strip->getPositionX(), -cell->getPositionY())));
            strip->runAction(engine::Sequence::create(steps));
            SoundNewManager::sharedSound()->playEffects("ui_slotstop");
        }
    }
}

// Runs on the server's message and again from tryStopRoll. It reads the reply from LevyControl and
// not from its argument, which is why the retry may pass null.
void LevyWindow::stopActByServer(engine::Ref* /*object*/)
{
    const DseConscrip& reply = LevyControl::getInstance()->levyReply;
    if (reply.ret() != 0) {
        RVUsualMeths::flyTip("", "", fmt::sprintf("%s: %d", langText("291009"), reply.ret()), kTipSeconds, 0, false,
                             kTipForever);
        // A refused draw still needs somewhere to stop, so all reels head for the first symbol
        // while the buttons are released at once.
        m_stopIndexes = {0, 0, 0};
        unlock();
        return;
    }
    if (!m_isRolling) {
        return;
    }
    const int32_t now = WorldData::shared()->getWorldTime();
    // Keeps a quick reply from ending the roll early. Started at 100 with the reply at 101, the
    // retry comes after 2.1 seconds; the extra 0.1 makes sure the whole-second clock has reached
    // 103.
    if (now < m_startTime + m_minRollSeconds) {
        scheduleOnce(&LevyWindow::tryStopRoll, static_cast<float>(m_startTime + m_minRollSeconds - now) + kRetryMargin);
        return;
    }
    if (m_slotArray) {
        for (size_t i = 0; i < m_slotArray->count(); ++i) {
            // Translates symbol ids into list positions, which are also the cell tags. There is no
            // break on a match, because one symbol may be drawn on several reels.
            const int id = dict_read::integer(m_slotArray->objectAt<engine::Dictionary>(i), "id");
            // A short list leaves its missing reels on the first symbol.
            for (int k = 0; k < kReels && k < reply.getlist_size(); ++k) {
                if (id == reply.getlist(k)) {
                    m_resultIndexes.at(static_cast<size_t>(k)) = static_cast<int>(i);
                }
            }
        }
    }
    for (int32_t& index : m_resultIndexes) {
        if (index == -1) {
            index = 0;
        }
    }
    // Only the first reel may stop now; the others keep -1 until stop2 and stop3 copy their
    // results.
    m_stopIndexes.at(0) = m_resultIndexes.at(0);
    scheduleOnce(&LevyWindow::stop2, kSecondStop);
    scheduleOnce(&LevyWindow::stop3, kThirdStop);
    updateCostItemCount();
}

void LevyWindow::tryStopRoll(float /*dt*/)
{
    stopActByServer(nullptr);
}

void LevyWindow::stop2(float /*dt*/)
{
    m_stopIndexes.at(1) = m_resultIndexes.at(1);
}

void LevyWindow::stop3(float /*dt*/)
{
    m_stopIndexes.at(2) = m_resultIndexes.at(2);
}

// Finds the symbol a reel stopped on by its stop index and plays the win effect on it after the
// delay. A reel without such a cell is skipped.
void LevyWindow::flashCell(int reel, float delay, bool soundFirst)
{
    engine::Node* strip = m_rollNodes.at(static_cast<size_t>(reel));
    engine::Node* cell = strip ? strip->getChildByTag(m_stopIndexes.at(static_cast<size_t>(reel))) : nullptr;
    if (!cell) {
        return;
    }
    cell->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::CallFuncN::create([this, soundFirst](engine::Node* node) {
                                                 if (soundFirst) {
                                                     playEffectComplete3(node);
                                                 } else {
                                                     playEffectComplete2(node);
                                                 }
                                             })));
}

void LevyWindow::playEffectComplete(engine::Node* node, engine::Node* /*data*/)
{
    // Called for each stopping reel with its strip, but only the third one goes on, so flashes and
    // result are started once per draw.
    if (!m_isRolling || !node || node->getTag() != 3) {
        return;
    }
    flashCell(0, kFlashDelays.at(0), false);
    flashCell(1, kFlashDelays.at(1), false);
    flashCell(2, kFlashDelays.at(2), true);
    runAction(engine::Sequence::create(engine::DelayTime::create(kResultDelay),
                                       engine::CallFunc::create(this, &LevyWindow::showResultWindow)));
}

namespace {

// The flag only decides whether the sound comes before or after the start of the animation. The
// effect removes itself when it has finished.
void addWinEffect(engine::Node* cell, bool soundFirst)
{
    RvAnimNode* effect = RvAnimNode::create();
    if (!effect || !cell) {
        return;
    }
    loadLayoutFile("LevyOneArmBandit", effect, effect);
    if (soundFirst) {
        SoundNewManager::sharedSound()->playEffects("ui_reward03");
    }
    if (engine::AnimationManager* animations = effect->getAnimManager()) {
        animations->runAnimationsForSequenceNamed("start");
    }
    if (!soundFirst) {
        SoundNewManager::sharedSound()->playEffects("ui_reward03");
    }
    effect->autoDeleteAfterComplete();
    cell->addChild(effect, 1, LevyWindow::kEffectTag);
}

} // namespace

void LevyWindow::playEffectComplete2(engine::Node* cell)
{
    addWinEffect(cell, false);
}

void LevyWindow::playEffectComplete3(engine::Node* cell)
{
    addWinEffect(cell, true);
}

// Does nothing for null or for a cell whose effect has already removed itself.
void LevyWindow::removeCompleteEffect(engine::Node* node)
{
    if (node && node->getChildByTag(kEffectTag)) {
        node->removeChildByTag(kEffectTag, true);
    }
}

// Picks the window from the symbols the reels stopped on: three equal ones open a window for that
// row, with rewardtype choosing which, and anything else shows all three rows. Every path ends in
// unlock, or the window could not be closed any more.
void LevyWindow::showResultWindow()
{
    // Also protects rowAt below, where count() - 1 on an empty list would wrap round to a huge
    // index.
    if (!m_slotArray || m_slotArray->empty()) {
        unlock();
        return;
    }
    const auto rowAt = [this](int index) {
        // Holds the index inside the list: with 10 rows, -1 becomes 0 and 12 becomes 9.
        const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), m_slotArray->count() - 1);
        return m_slotArray->objectAt<engine::Dictionary>(at);
    };
    BasePopWindow* window = nullptr;
    if (m_stopIndexes.at(0) == m_stopIndexes.at(1) && m_stopIndexes.at(1) == m_stopIndexes.at(2)) {
        engine::Dictionary* row = rowAt(m_stopIndexes.at(0));
        if (dict_read::integer(row, "rewardtype") == 1) {
            window = Levy3CrownWindow::create(row);
        } else {
            window = LevySuperSoliderWindow::create(row, m_tabIndex);
        }
    } else {
        window = LevyNormalSoldierWindow::create(rowAt(m_stopIndexes.at(0)), rowAt(m_stopIndexes.at(1)),
                                                 rowAt(m_stopIndexes.at(2)));
    }
    if (window) {
        PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    }
    unlock();
}

// Ends the locked phase for a finished draw, a refused one and an empty symbol list alike.
void LevyWindow::unlock()
{
    m_isRolling = false;
    setCloseLocked(false);
}

void LevyWindow::showRewardReview(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_isRolling) {
        return;
    }
    engine::Dictionary* table = slotsTable();
    // A missing table gives a null row, which is passed on to the preview window's create.
    engine::Dictionary* row =
        table ? RVUsualMeths::dynamciCaseDictNull(table->objectForKey(m_tabIndex == 1 ? "1" : "11")) : nullptr;
    if (LevyRewardWindow* window = LevyRewardWindow::create(row)) {
        PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    }
}
