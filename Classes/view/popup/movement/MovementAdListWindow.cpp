/*
 * Shows the listed events as a sideways banner, in which a table view supplies pages and each page
 * wraps either an ordinary advertisement cell or one drawn by the event's package. The window
 * moves the table itself, from a repeating timer and from its own touch handlers, and pageOffset
 * turns each resting position into a whole page. Content offsets run from 0 at the first page down
 * to a negative minimum at the last. A touch on the banner stops the timer and its end starts it
 * again, while the cells judge taps on their own.
 */
#include "view/popup/movement/MovementAdListWindow.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "controller/event/MovementController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/online/LuaManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/MovementEventObj.h"
#include "model/WorldData.h"
#include "view/popup/movement/MovementStartWindow.h"
#include "view/popup/movement/MovementTipWindow.h"
#include "view/popup/movement/MovementWindow.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kPackagePanel = 6;
constexpr const char* kAdvanceKey = "ad_list_advance";
constexpr const char* kTickKey = "ad_cell_tick";
constexpr const char* kTapSound = "ui_button02";
const engine::Color3B kTitleGold{255, 219, 117};
const engine::Color3B kGreen{0, 249, 0};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kPale{244, 236, 166};

bool running(const MovementEventObj& event, int now)
{
    // Both ends are exclusive: with start 100 and end 200, times 101 to 199 count as running.
    return event.startTime < now && now < event.endTime;
}

void place(RVLabel* label, engine::Vec2 at, engine::Vec2 anchor, const engine::Color3B& colour)
{
    // The anchor says which point of the label lands on the position: {0, 0.5F} pins the middle of
    // its left edge, {0.5F, 0.5F} its centre.
    if (label) {
        label->setPosition(at);
        label->setAnchorPoint(anchor);
        label->setColor(colour);
    }
}

} // namespace

// --- a page ----------------------------------------------------------------------------------------------------------

bool MovementListAdNewCell::init(MovementEventObj* event)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    setData(event);
    return true;
}

void MovementListAdNewCell::setData(MovementEventObj* event)
{
    // The table reuses pages, so the previous event's cell has to go before a new one is added,
    // and a null event leaves the page blank.
    removeAllChildren();
    m_event = event;
    if (!event) {
        return;
    }
    // This panel type gets its page from the event's package; other types use the layout-based
    // cell.
    if (event->typePanel == kPackagePanel) {
        if (MovementAdLuaCell* cell = MovementAdLuaCell::create(event)) {
            addChild(cell);
        }
    } else if (MovementListAdCell* cell = MovementListAdCell::create(event)) {
        addChild(cell);
    }
}

// --- an event's advertisement ----------------------------------------------------------------------------------------

MovementListAdCell::MovementListAdCell() = default;
MovementListAdCell::~MovementListAdCell() = default;

bool MovementListAdCell::init(MovementEventObj* event)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    // Loading the layout fills the bound members, so it has to come before m_bgNode is measured.
    loadLayoutFile(kLayout, this, this);
    const engine::Size size = m_bgNode ? m_bgNode->getContentSize() : engine::Size{};
    setContentSize(size);
    m_cutNode = CutNode::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (m_bgNode) {
        m_bgNode->addChild(m_cutNode);
    }
    // This comes last because setData puts the picture into m_cutNode.
    setData(event);
    return true;
}

void MovementListAdCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_activityAdImg", m_activityAdImg);
    bind.member("m_timeLabel1", m_timeLabel1);
    bind.member("m_nameTTF", m_nameTTF);
    bind.member("m_infoTTF", m_infoTTF);
    bind.member("m_bgNode", m_bgNode);
}

void MovementListAdCell::onEnter()
{
    engine::TableViewCell::onEnter();
    // The touch delegate and the one-second tick last as long as the cell is on stage; onExit
    // removes both, so neither calls into a cell that has left.
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
    schedule([this](float elapsed) { onUpdate(elapsed); }, kTickKey, 1.0F);
}

void MovementListAdCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    unschedule(kTickKey);
    engine::TableViewCell::onExit();
}

void MovementListAdCell::setData(MovementEventObj* event)
{
    m_event = event;
    // Writes the time line at once instead of leaving it empty until the first tick; m_event must
    // be set before, since onUpdate reads it.
    onUpdate(0);
    if (!event) {
        return;
    }
    if (m_nameTTF) {
        m_nameTTF->setString(event->name);
        m_nameTTF->setHorizontalAlignment(engine::TextHAlignment::Center);
        m_nameTTF->setFontSize(36);
    }
    if (m_infoTTF) {
        m_infoTTF->setString(event->descInfo.empty() ? std::string() : langText(event->descInfo));
        m_infoTTF->setHorizontalAlignment(engine::TextHAlignment::Center);
    }
    engine::Sprite* picture = RVReloadRes::create_sprite(event->advertisePic + ".png");
    picture->setAnchorPoint({0, 0});
    picture->setPosition({0, 0});
    const int panel = event->typePanel;
    if (panel == 3 || panel == 4 || panel == 7) {
        // Scaling by 1.2 from the left edge adds a fifth of the width on the right, and moving
        // left by a tenth centres it again: a 640 wide picture moves by 64 and spans -64 to 704.
        const auto shift = static_cast<float>(static_cast<int>(picture->getContentSize().width * 0.1F));
        picture->setPosition({-shift, 0});
        picture->setScale(1.2F);
    }
    if (panel == 3 || panel == 4) {
        place(m_nameTTF, {40, 259}, {0, 0.5F}, kTitleGold);
        place(m_infoTTF, {40, 217}, {0, 0.5F}, kGreen);
        place(m_timeLabel1, {40, 111}, {0, 0.5F}, kGreen);
        // Replaces the centred alignment set above, as these panels line their texts up on the
        // left.
        for (RVLabel* label : {m_nameTTF.getObject(), m_infoTTF.getObject()}) {
            if (label) {
                label->setHorizontalAlignment(engine::TextHAlignment::Left);
            }
        }
    } else if (panel == 5) {
        if (m_nameTTF) {
            m_nameTTF->setFontSize(34);
            // The width has to be set before the name's height is measured below, because wrapping
            // changes that height.
            m_nameTTF->setDimensions({570, 0});
            m_nameTTF->setHorizontalAlignment(engine::TextHAlignment::Left);
        }
        place(m_nameTTF, {40, 321}, {0, 1}, kPale);
        // The name hangs from its top edge at 321, so the info line moves down with its scaled
        // height: a name 80 high puts the info at 299 - 80 = 219.
        const float nameHeight = m_nameTTF ? m_nameTTF->getContentSize().height * m_nameTTF->getOriginScaleY() : 0;
        place(m_infoTTF, {40, 299 - nameHeight}, {0, 0.5F}, kGreen);
        place(m_timeLabel1, {40, 68}, {0, 0.5F}, kGreen);
    } else if (panel == 7) {
        place(m_nameTTF, {196, 252.2F}, {0.5F, 0.5F}, kTitleGold);
        place(m_infoTTF, {196, 180.9F}, {0.5F, 0.5F}, kGreen);
        place(m_timeLabel1, {196, 112.1F}, {0.5F, 0.5F}, kGreen);
    } else {
        place(m_nameTTF, {324, 280.2F}, {0.5F, 0.5F}, kBlack);
        place(m_infoTTF, {324, 244.9F}, {0.5F, 0.5F}, kBlack);
        place(m_timeLabel1, {324, 83.1F}, {0.5F, 0.5F}, kGreen);
    }
    if (m_cutNode) {
        // The holder is emptied first, so that a second setData leaves one picture in it.
        m_cutNode->removeAllChildren();
        m_cutNode->addChild(picture);
    }
}

void MovementListAdCell::onUpdate(float)
{
    const MovementEventObj* event = m_event;
    // Without a picture name the time line is left untouched.
    if (!event || event->advertisePic.empty() || !m_timeLabel1) {
        return;
    }
    if (event->typePanel == 5) {
        m_timeLabel1->setString("");
        return;
    }
    const int now = WorldData::shared()->getWorldTime();
    const RegionalController* texts = RegionalController::shared();
    // Counts down to the end while the event runs and to the start before that. With start 1000
    // and end 4600, time 1600 shows 3000 seconds left and time 400 shows 600 to go.
    if (running(*event, now)) {
        m_timeLabel1->setString(texts->getLangForKey1("260002", RV_SECTOA(event->endTime - now)));
    } else if (now < event->startTime) {
        m_timeLabel1->setString(texts->getLangForKey1("260001", RV_SECTOA(event->startTime - now)));
    } else {
        // Panel type 3 shows no closing text once neither countdown applies.
        m_timeLabel1->setString(event->typePanel == 3 ? std::string() : langText("260000"));
    }
}

bool MovementListAdCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    // Kept for onTouchEnded, which compares it with the release point to tell a tap from a drag.
    m_touchStart = touch->getLocation();
    return m_activityAdImg && isNodeContainTouch(m_activityAdImg, touch);
}

void MovementListAdCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    // Ten units or more between press and release is a drag. The banner ignores sideways moves of
    // up to ten, so a slightly shaky tap does not shift the page.
    if (touch->getLocation().distance(m_touchStart) >= kTapSlop) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects(kTapSound);
    MovementEventObj* event = m_event;
    // Panel type 3 plays the sound but opens nothing.
    if (!event || event->typePanel == 3) {
        return;
    }
    // While the event runs, panel type 1 opens its start window and other types open nothing here.
    // Outside the run the tip window opens instead.
    if (running(*event, WorldData::shared()->getWorldTime())) {
        if (event->typePanel == 1) {
            PopupWindowManager::getInstance()->addPopupView(MovementStartWindow::create(event), false, true, nullptr);
        }
        return;
    }
    PopupWindowManager::getInstance()->addPopupView(MovementTipWindow::create(event), false, true, nullptr);
}

// --- a package's advertisement ---------------------------------------------------------------------------------------

bool MovementAdLuaCell::init(MovementEventObj* event)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_event = event;
    setContentSize({kWidth, kHeight});
    LuaManager* packages = LuaManager::getInstance();
    if (event && packages->checkActLuaValid(event)) {
        engine::Node* view = packages->createActivityAdCell(event);
        // A null or childless view falls through to the default banner, so the page is not left
        // blank and init still succeeds.
        if (view && !view->getChildren().empty()) {
            addChild(view);
            return true;
        }
    }
    engine::Sprite* banner = RVReloadRes::create_sprite("57000_ad1.png");
    banner->setAnchorPoint({0, 0});
    banner->setPosition({0, 0});
    addChild(banner);
    // The name and the info line take the same positions as in the ordinary cell's default layout;
    // empty strings stand in when there is no event or no info.
    for (const auto& [text, y] :
         {std::pair{event ? event->name : std::string(), 280.2F},
          std::pair{event && !event->descInfo.empty() ? langText(event->descInfo) : std::string(), 244.9F}}) {
        RVLabel* label = RVLabel::create(text);
        label->setAnchorPoint({0.5F, 0.5F});
        label->setPosition({324, y});
        addChild(label);
    }
    return true;
}

void MovementAdLuaCell::onEnter()
{
    engine::Node::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void MovementAdLuaCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::Node::onExit();
}

bool MovementAdLuaCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    m_touchStart = touch->getLocation();
    // The whole cell takes the tap, through the content size set in init, since the package's view
    // has no known picture to test against.
    return isNodeContainTouch(this, touch);
}

void MovementAdLuaCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    // Shares the ordinary cell's limit, so both kinds of page agree on what a tap is.
    if (touch->getLocation().distance(m_touchStart) >= MovementListAdCell::kTapSlop) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects(kTapSound);
    PopupWindowManager::getInstance()->addPopupInView(MovementWindow::create(m_event), true, false, false);
}

// --- the banner ------------------------------------------------------------------------------------------------------

MovementAdListWindow::MovementAdListWindow() = default;
MovementAdListWindow::~MovementAdListWindow() = default;

int MovementAdListWindow::pageOffset(float offsetX, float bias, float minimum)
{
    // Truncation goes towards zero, so the bias chooses the page. From -700, a bias of -320 gives
    // -1020 / 640, cut to -1, hence -640; a bias of -640 gives -1340 / 640, cut to -2, hence
    // -1280.
    const auto page = static_cast<int>(std::trunc((offsetX + bias) / kPageWidth)) * static_cast<int>(kPageWidth);
    // The minimum must not be above 0, because std::clamp needs its lower bound no greater than
    // its upper one.
    return std::clamp(page, static_cast<int>(minimum), 0);
}

bool MovementAdListWindow::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    // The layout binds m_listNode, m_pageNode and m_actTxt, which the steps below use.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Set before the table is created, because the data source methods count and read pages from
    // this list.
    m_eventList = MovementController::getInstance()->getMovementArray();
    const engine::Size area = m_listNode ? m_listNode->getContentSize() : engine::Size{};
    m_tableView = engine::TableView::create(this, area);
    m_tableView->setDirection(engine::ScrollView::Direction::Horizontal);
    m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_tableView->setTouchMode(engine::Layer::TouchMode::OneByOne);
    m_tableView->setTouchPriority(kTableTouchPriority);
    m_tableView->setDelegate(this);
    // The table's own touch handling is off; the window's handlers set its offset, so that drags
    // stay within range and end on whole pages.
    m_tableView->setTouchEnabled(false);
    if (m_listNode) {
        m_listNode->addChild(m_tableView);
    }
    if (m_actTxt) {
        m_actTxt->setString(langText("133103"));
    }
    onInitPage(0);
    return true;
}

void MovementAdListWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_pageNode", m_pageNode);
    bind.member("m_listNode", m_listNode);
    bind.member("m_actTxt", m_actTxt);
}

void MovementAdListWindow::onEnter()
{
    engine::Node::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
    startAdvance();
}

void MovementAdListWindow::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    // Stops the advance while the banner is off stage; onEnter starts it again with a full
    // interval.
    unschedule(kAdvanceKey);
    engine::Node::onExit();
}

void MovementAdListWindow::startAdvance()
{
    schedule([this](float elapsed) { onUpdate(elapsed); }, kAdvanceKey, kAdvanceSeconds);
}

void MovementAdListWindow::onInitPage(int offsetX)
{
    if (!m_pageNode) {
        return;
    }
    m_pageNode->removeAllChildren();
    // At least one dot is drawn, even for an empty list.
    const int count = std::max<int>(static_cast<int>(eventCount()), 1);
    const auto step = static_cast<int>(kDotSpacing);
    // Centres the row on 0. Three dots start at -30 and stand at -30, 0 and 30; four start at -60
    // + 15 and stand at -45, -15, 15 and 45.
    const int first = count % 2 != 0 ? -(count / 2) * step : -(count / 2) * step + step / 2;
    // Offsets are zero or negative, so the sign is dropped: -1280 is page 2, counted from 0.
    const int page = std::abs(offsetX) / static_cast<int>(kPageWidth);
    for (int i = 0; i < count; ++i) {
        const auto x = static_cast<float>(first + step * i);
        engine::Sprite* dot = RVReloadRes::create_sprite("Recharge_fanye.png");
        dot->setPositionX(x);
        m_pageNode->addChild(dot);
        // The highlighted dot is added after the plain one, at the same place.
        if (i == page) {
            engine::Sprite* current = RVReloadRes::create_sprite("Recharge_fanye2.png");
            current->setPositionX(x);
            m_pageNode->addChild(current);
        }
    }
}

void MovementAdListWindow::onUpdate(float)
{
    // With fewer than two pages there is nowhere to advance to.
    if (eventCount() < 2) {
        return;
    }
    const float x = m_tableView->getContentOffset().x;
    const float minimum = m_tableView->minContainerOffset().x;
    // One page width further left, cut to a whole page and held at the last one: -640 leads to
    // -1280.
    const int next = pageOffset(x - kPageWidth, 0, static_cast<float>(static_cast<int>(minimum)));
    // On the last page the banner scrolls back to the first. Three pages in a 640 wide list go 0,
    // -640, -1280 and then 0 again.
    if (x == minimum) {
        m_tableView->setContentOffsetInDuration({0, 0}, kScrollSeconds);
        onInitPage(0);
        return;
    }
    m_tableView->setContentOffsetInDuration({static_cast<float>(next), 0}, kScrollSeconds);
    onInitPage(next);
}

bool MovementAdListWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    if (!m_listNode || !isNodeContainTouch(m_listNode, touch)) {
        return false;
    }
    // Stops the timer so that the banner does not scroll away under the finger; onTouchEnded
    // restarts it.
    unschedule(kAdvanceKey);
    // Marks the start offset as not yet taken, so this touch cannot use one from an earlier drag.
    m_dragStartX = kNoDragStart;
    return true;
}

void MovementAdListWindow::onTouchMoved(engine::Touch* touch, engine::TouchEvent*)
{
    if (!isNodeContainTouch(m_listNode, touch)) {
        return;
    }
    const auto d = static_cast<int>(touch->getLocation().x - touch->getStartLocation().x);
    // Small sideways movement is ignored, which leaves room for a tap on the page.
    if (d >= -kDeadZone && d <= kDeadZone) {
        return;
    }
    // The offset is taken once, at the first move beyond the dead zone. Later moves add the full
    // distance from the touch's start to it, so steps do not pile up: from -640, a distance of
    // -100 gives -740.
    if (m_dragStartX == kNoDragStart) {
        m_dragStartX = static_cast<int>(m_tableView->getContentOffset().x);
    }
    const auto minimum = static_cast<int>(m_tableView->minContainerOffset().x);
    m_tableView->setContentOffset({static_cast<float>(std::clamp(m_dragStartX + d, minimum, 0)), 0}, false);
}

void MovementAdListWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    const auto d = static_cast<int>(touch->getStartLocation().x - touch->getLocation().x);
    // Here d is positive for a drag to the left. More than 20 leads to the next page and less than
    // -20 to the previous one; anything between settles on the nearest. From -640, 50 to the left
    // leaves -690, which goes to -1280, while 50 to the right leaves -590, which goes to 0.
    const float bias = d > kFlick ? -kPageWidth : d < -kFlick ? 0 : -kPageWidth / 2;
    const float minimum = m_tableView->minContainerOffset().x;
    const int target = pageOffset(m_tableView->getContentOffset().x, bias, minimum);
    m_tableView->setContentOffset({static_cast<float>(target), 0}, true);
    // A lone page needs neither new dots nor a timer, as onUpdate would do nothing.
    if (eventCount() >= 2) {
        onInitPage(target);
        startAdvance();
    }
}

unsigned MovementAdListWindow::numberOfCellsInTableView(engine::TableView*)
{
    return static_cast<unsigned>(eventCount());
}

engine::Size MovementAdListWindow::tableCellSizeForIndex(engine::TableView*, unsigned idx)
{
    return idx < eventCount() ? engine::Size{kPageWidth, kPageHeight} : engine::Size{};
}

engine::Size MovementAdListWindow::cellSizeForTable(engine::TableView*)
{
    return {kPageWidth, kPageHeight};
}

engine::TableViewCell* MovementAdListWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    // This also covers a missing list, since eventCount is 0 then, so m_eventList is not null
    // below.
    if (idx >= eventCount()) {
        return nullptr;
    }
    auto* event = m_eventList->objectAt<MovementEventObj>(idx);
    // A reused page gets the new event's content; when there is none, or it is of another type,
    // the cast gives null and a new page is made.
    if (auto* page = dynamic_cast<MovementListAdNewCell*>(table->dequeueCell(""))) {
        page->setData(event);
        return page;
    }
    return MovementListAdNewCell::create(event);
}
