/*
 * Shows the cumulative-recharge window: an event banner, a row of tier boxes with a progress bar,
 * and a table of tiers with their rewards. The window's init builds the layout, fills it from what
 * AwardForRechargeControl holds at that moment and sends a DceCharge request. After onEnter has
 * subscribed to kChargeNotice, each such notice runs frushView, which reads points, boxes, bar and
 * rows from the control again. Table rows are reused, so AwardCell::setData has to replace what an
 * earlier tier left behind. A row handles its own touches: the button leads to the store, and a
 * reward icon shows its name while the finger is down.
 */
#include "view/popup/activity/AwardForRechargeWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/event/ActivityController.h"
#include "controller/event/AwardForRechargeControl.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/activity/ActivityWindow.h"

#include "DceCharge.pb.h"
#include "MessageTable.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scheduler.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kStoreSheet = 514;
// Both the window's init and its destructor walk this list, so a sheet added here is requested and
// given back in step.
constexpr const char* kSheets[] = {"activity", "activityPic", "activity_boxshine", "activity_boxpot",
                                   "activity_boxstar"};
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
constexpr int kPageShowType = 5;
constexpr float kListWidth = 620;
constexpr int kTouchPriority = 1;
constexpr float kRowShift = 8;
constexpr float kIconSize = 100;
// Child tags inside a box: 5 is the points label, 6 and 7 are holders for particles. Tags 1 to 4
// are the layers that resetRewardSign switches by state.
constexpr int kPointTag = 5;
constexpr int kShineTag = 6;
constexpr int kSparkTag = 7;
enum BoxState { kAfter = 0, kReached = 1, kNext = 2 };

// Tests the touch in the node's own coordinates, so position and scale of its parents are
// accounted for. The edges count as inside. A missing or hidden node is never hit, but only the
// node's own visible flag is looked at, not that of its parents.
bool touchInside(const engine::Node* node, const engine::Touch* touch)
{
    if (!node || !node->isVisible()) {
        return false;
    }
    const engine::Vec2 point = node->convertToNodeSpace(touch->getLocation());
    const engine::Size size = node->getContentSize();
    return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
}

void showTag(engine::Node* box, int tag, bool shown)
{
    if (engine::Node* child = box->getChildByTag(tag)) {
        child->setVisible(shown);
    }
}

void addParticle(engine::Node* holder, const char* name)
{
    if (!holder) {
        return;
    }
    if (SelfParticle* particle = ParticleManager::createParticle(name, engine::Vec2(0, 0), 0, nullptr)) {
        holder->addChild(particle);
    }
}

// Accepts null because callers pass the result of a dynamic_cast or a layout member that may not
// have been bound.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

std::string pointsText()
{
    return RV_ITOA(AwardForRechargeControl::getInstance()->getRechargePoints());
}

} // namespace

AwardCell::AwardCell() = default;
AwardCell::~AwardCell() = default;

// --- a tier row ------------------------------------------------------------------------------------------------------

bool AwardCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        root->setPositionX(root->getPositionX() + kRowShift);
        setContentSize(root->getContentSize());
    }
    m_storePending = false;
    if (m_tipsNameNode) {
        m_tipsNameNode->setVisible(false);
    }
    return true;
}

void AwardCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_btn", m_btn);
    bind.member("m_tipsNameNode", m_tipsNameNode);
    // The names are built from the slot number, m_item0 with m_tuchItem0 and so on, and must match
    // those in the layout. m_item carries the reward's picture and count, m_tuchItem is the area
    // tested for touches.
    for (int i = 0; i < kSlots; ++i) {
        bind.member(fmt::format("m_item{}", i), m_item[i]);
        bind.member(fmt::format("m_tuchItem{}", i), m_tuchItem[i]);
    }
}

// The row listens for touches only while it is in the scene. onExit has to undo this registration,
// or the dispatcher would go on calling a row that has left.
void AwardCell::onEnter()
{
    engine::TableViewCell::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void AwardCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::TableViewCell::onExit();
}

// Fills a new or reused row from one tier. A null tier gives no rewards, so every slot is hidden.
// The reward list is kept in m_rewards because updateTipItem reads the names from it later.
void AwardCell::setData(engine::Dictionary* tier)
{
    const std::string point = dict_read::text(tier, "point");
    setText(m_titleTxt, RegionalController::shared()->getLangForKey1("260130", point));
    RVUsualMeths::setButtonLabelStr(m_btn, langText("260131"));
    m_rewards = tier ? tier->objectAs<engine::Array>("rewardList") : nullptr;
    const size_t count = m_rewards ? m_rewards->count() : 0;
    for (int i = 0; i < kSlots; ++i) {
        engine::Node* slot = m_item[i];
        if (!slot) {
            continue;
        }
        // With two rewards, slots 0 and 1 are shown and the later ones hidden. Visibility is set
        // both ways, since a reused row may have had more or fewer rewards before.
        const bool shown = static_cast<size_t>(i) < count;
        slot->setVisible(shown);
        if (!shown) {
            continue;
        }
        const auto* reward = m_rewards->objectAt<engine::Dictionary>(static_cast<size_t>(i));
        auto* countLabel = dynamic_cast<RVLabel*>(slot->getChildByTag(kCountTag));
        if (engine::Node* holder = slot->getChildByTag(kIconTag)) {
            // Without this, the icon of the row's previous tier would stay under the new one.
            holder->removeAllChildren();
            RVUsualMeths::addItemIconToNode(std::atoi(dict_read::text(reward, "id").c_str()), holder,
                                            {kIconSize, kIconSize}, countLabel, nullptr, nullptr);
        }
        // Written after the icon call, which is handed the same label, so the reward's own num is
        // the text that remains.
        setText(countLabel, dict_read::text(reward, "num"));
    }
}

// Puts the reward's name over its slot: slot 0 places the tip at kTipX, slot 2 at kTipX plus twice
// kTipPitch. A slot without a reward returns early, leaving the tip as it was.
void AwardCell::updateTipItem(int slot)
{
    if (!m_rewards || slot < 0 || static_cast<size_t>(slot) >= m_rewards->count() || !m_tipsNameNode) {
        return;
    }
    const auto* reward = m_rewards->objectAt<engine::Dictionary>(static_cast<size_t>(slot));
    setText(dynamic_cast<RVLabel*>(m_tipsNameNode->getChildByTag(kTipLabelTag)), dict_read::text(reward, "name"));
    m_tipsNameNode->setPositionX(static_cast<float>(slot) * kTipPitch + kTipX);
    m_tipsNameNode->setVisible(true);
}

// Opens the store after kStoreDelay. m_storePending drops further taps until openChargeWindow has
// run, so quick double taps open it once.
void AwardCell::gotoStore()
{
    if (m_storePending) {
        return;
    }
    m_storePending = true;
    // The store opens even when the row leaves the list meanwhile (every charge reply reloads the table): the call
    // hangs on a holder of its own, not on the row's schedule, and keeps the row alive until it has run.
    engine::RefPtr<AwardCell> self(this);
    engine::Director::getInstance().getScheduler().schedule([self](float elapsed) { self->openChargeWindow(elapsed); },
                                                            engine::Node::create(), kStoreOpenKey, 0, 0, kStoreDelay);
}

void AwardCell::openChargeWindow(float /*elapsed*/)
{
    // Cleared before the HUD is looked up, so the button works again even when there is no HUD to
    // open the store.
    m_storePending = false;
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showBuyGoldView();
    }
}

bool AwardCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The button is tested first, so a touch where it overlaps an icon goes to the store.
    // Returning true claims the touch, which is needed for onTouchEnded to follow and hide the
    // name.
    if (touchInside(m_btn, touch)) {
        gotoStore();
        return true;
    }
    for (int i = 0; i < kSlots; ++i) {
        if (touchInside(m_tuchItem[i], touch)) {
            updateTipItem(i);
            return true;
        }
    }
    return false;
}

void AwardCell::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (m_tipsNameNode) {
        setText(dynamic_cast<RVLabel*>(m_tipsNameNode->getChildByTag(kTipLabelTag)), "");
        m_tipsNameNode->setVisible(false);
    }
}

// --- the window ------------------------------------------------------------------------------------------------------

AwardForRechargeWindow::AwardForRechargeWindow() = default;

AwardForRechargeWindow::~AwardForRechargeWindow()
{
    RVReloadRes::do_resource_by_zpv_common_index(kStoreSheet, false);
    for (const char* sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_name(sheet, false);
    }
}

void AwardForRechargeWindow::createAndShow()
{
    PopupWindowManager::getInstance()->addPopupInView(create(), true, false, false);
}

bool AwardForRechargeWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Requested before the layout is loaded and the boxes get their particles, so that the
    // pictures are there when those are built. The destructor makes the matching calls with false.
    RVReloadRes::do_resource_by_zpv_common_index(kStoreSheet, true);
    for (const char* sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_name(sheet, true);
    }
    setShadeAtOrigin(true);
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());

    const float extra = getWindowExtHeight();
    if (m_listContainer) {
        // Moving down by the extra height and growing by the same amount keeps the upper edge in
        // place, for a container positioned by its lower edge. With extra 100, a container at y 50
        // and 400 high goes to y -50 and 500 high; its top stays at 450. The table is created
        // afterwards because it takes the enlarged size.
        m_listContainer->setPositionY(m_listContainer->getPositionY() - extra);
        m_listContainer->setContentSize({kListWidth, m_listContainer->getContentSize().height + extra});
        m_table = engine::TableView::create(this, m_listContainer->getContentSize(), nullptr);
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_table->setDelegate(this);
        m_table->setTouchPriority(kTouchPriority);
        m_listContainer->addChild(m_table);
    }
    if (m_mainNode) {
        m_mainNode->setPositionY(extra);
    }
    setText(m_dayTxt, langText("260129"));
    // Stays empty until the first frushView, which knows from the control whether a next target
    // exists.
    setText(m_info, "");
    setText(m_HaveTxt, langText("260127"));
    setText(m_HaveTxtNum, pointsText());
    resetRewardSign();
    setBanner();

    // The points and boxes drawn above come from the control's present data; the reply to this
    // request brings them up to date through frushView.
    DceCharge request;
    request.set_type(0);
    NetManager::getInstance()->SendMessage(kMessageId<DceCharge>, request, true);
    return true;
}

void AwardForRechargeWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_dayTxt", m_dayTxt);
    bind.member("m_progrossBar", m_progrossBar);
    bind.member("m_info", m_info);
    bind.member("m_HaveTxt", m_HaveTxt);
    bind.member("m_HaveTxtNum", m_HaveTxtNum);
    bind.member("m_pointBegin", m_pointBegin);
    bind.member("m_turnNode", m_turnNode);
    for (int i = 0; i < kBoxes; ++i) {
        bind.member(fmt::format("m_box{}", i), m_box[i]);
    }
}

void AwardForRechargeWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("260124"), "");
    // The subscription ends when the window leaves the scene, so it is made here on every entry
    // and not once in init.
    observeUntilExit(kChargeNotice, &AwardForRechargeWindow::frushView);
}

void AwardForRechargeWindow::setBanner()
{
    const int index = ActivityController::getInstance()->getDataIndexByID(kRechargeType);
    // Without the event in the list there is nothing to show as its banner.
    if (index < 0 || !m_turnNode) {
        return;
    }
    m_banner = ActivityTurnItem::create();
    m_banner->setData(index, true);
    m_banner->setPositionY(m_banner->getPositionY() - kBannerDrop);
    m_turnNode->addChild(m_banner);
}

// Redraws the boxes and the bar from the control's state array. Entry 0 is a string with the
// points at the start of the track, and the entries after it are one dictionary per tier. It runs
// in init and again on every frushView, so it must also undo what an earlier pass drew.
void AwardForRechargeWindow::resetRewardSign()
{
    AwardForRechargeControl* control = AwardForRechargeControl::getInstance();
    engine::Array* states = control->getShowBoxState();
    const auto* begin = states->objectAt<engine::String>(0);
    setText(m_pointBegin, begin ? begin->getCString() : "0");
    setShowUItype(kPageShowType);
    int current = 0;
    double nextPercent = 0;
    for (int i = 0; i < kBoxes; ++i) {
        engine::Node* box = m_box[i];
        if (!box) {
            continue;
        }
        // Box 0 belongs to entry 1, as entry 0 is the starting value. With an array of four
        // entries, boxes 0 to 2 get a tier and the others are hidden.
        const size_t entry = static_cast<size_t>(i) + 1;
        // A short table leaves boxes without a tier: they are not drawn.
        const auto* tier = entry < states->count() ? states->objectAt<engine::Dictionary>(entry) : nullptr;
        box->setVisible(tier != nullptr);
        if (!tier) {
            continue;
        }
        // Particles are emptied on each pass; otherwise they would pile up with every notice, and
        // a box that is no longer the next one would keep shining.
        for (const int tag : {kShineTag, kSparkTag}) {
            if (engine::Node* holder = box->getChildByTag(tag)) {
                holder->removeAllChildren();
            }
        }
        const std::string state = dict_read::text(tier, "state");
        // Exactly one set of layers is shown per state: "0" shows layer 4, "1" layers 2 and 3, "2"
        // layers 1 and 2. Each branch sets all four, because the box may come from another state.
        // An unknown state leaves the layers as they were.
        if (state == "0") {
            showTag(box, 1, false);
            showTag(box, 2, false);
            showTag(box, 3, false);
            showTag(box, 4, true);
        } else if (state == "1") {
            showTag(box, 1, false);
            showTag(box, 2, true);
            showTag(box, 3, true);
            showTag(box, 4, false);
        } else if (state == "2") {
            showTag(box, 1, true);
            showTag(box, 2, true);
            showTag(box, 3, false);
            showTag(box, 4, false);
            // The box in state "2" decides the length of the bar. If no box has that state, both
            // values stay 0 and the bar is hidden unless the control reports the maximum.
            current = i;
            nextPercent = std::atof(dict_read::text(tier, "nextPercent").c_str());
            addParticle(box->getChildByTag(kShineTag), "activity_boxshine");
            addParticle(box->getChildByTag(kSparkTag), "activity_boxpot");
            addParticle(box->getChildByTag(kSparkTag), "activity_boxstar");
        }
        setText(dynamic_cast<RVLabel*>(box->getChildByTag(kPointTag)), dict_read::text(tier, "point"));
    }
    if (m_progrossBar) {
        const float height = m_progrossBar->getContentSize().height;
        if (control->isMax()) {
            m_progrossBar->setVisible(true);
            m_progrossBar->setPreferredSize({kFullBarWidth, height});
        } else {
            // Points far beyond a tier, or below the one before it, keep the bar on the track.
            const double width =
                std::clamp(std::floor(current * kBoxBarWidth + nextPercent), 0.0, static_cast<double>(kFullBarWidth));
            // Set on every pass, so a bar hidden at width 0 comes back once there is progress.
            m_progrossBar->setVisible(width != 0);
            m_progrossBar->setPreferredSize({static_cast<float>(width), height});
        }
    }
}

// Runs on each charge notice. At the maximum there is no next target to name, so a fixed text
// takes the place of the one with the points. The banner is not rebuilt here.
void AwardForRechargeWindow::frushView(engine::Ref* /*object*/)
{
    AwardForRechargeControl* control = AwardForRechargeControl::getInstance();
    if (control->isMax()) {
        setText(m_info, langText("260137"));
    } else {
        setText(m_info, RegionalController::shared()->getLangForKey1("260128", RV_ITOA(control->getNextTargetPoint())));
    }
    setText(m_HaveTxtNum, pointsText());
    if (m_table) {
        m_table->reloadData();
    }
    resetRewardSign();
}

engine::Size AwardForRechargeWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {kRowWidth, kRowHeight};
}

unsigned AwardForRechargeWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    // A negative count must be cut to 0 before the cast: -1 would become 4294967295 rows with a
    // 32-bit unsigned.
    return static_cast<unsigned>(std::max(AwardForRechargeControl::getInstance()->dataCount(), 0));
}

engine::TableViewCell* AwardForRechargeWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    // The cast gives null both when no row is free for reuse and when the free cell is of another
    // type; in either case a new row is made. setData then runs for new and reused rows alike.
    auto* row = dynamic_cast<AwardCell*>(table->dequeueCell(""));
    if (!row) {
        row = AwardCell::create();
    }
    row->setData(AwardForRechargeControl::getInstance()->getDataByIndex(static_cast<int>(idx)));
    return row;
}
