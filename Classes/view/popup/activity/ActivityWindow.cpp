/*
 * Shows events in a popup as a horizontal strip of pages and a vertical table of rows, where a tap
 * can open the event's own panel. The events stay in ActivityController; pages and rows hold only
 * positions in its list, which eventAt turns back into events. On the list notice reflushlist
 * filters and sorts those positions and rebuilds both views. A one-second tick then renews the
 * remaining times. The strip's own scrolling is off: the window's touch handlers drag it, settle
 * it on a page and redraw the dots.
 */
#include "view/popup/activity/ActivityWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/ActivityController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/activity/AwardForRechargeWindow.h"
#include "view/popup/activity/ext/SignInWindow.h"

#include "DseOperation.pb.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kSheets[] = {"activityPic", "activity"};
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
constexpr int kPageShowType = 5;
/// A drag longer than this turns the page.
constexpr int kTurnDistance = 20;
/// A touch that moves less than this is a tap.
constexpr int kTapDistance = 5;
constexpr float kDotsX = 27;
constexpr const char* kDotsSheet = "Zpv_Common/Zpv_Common_%d.plist";
constexpr int kDotsSheetIndex = 500;

/// The event at that position of the stored list, or null.
const ExOperItem* eventAt(int index)
{
    // The result points into the controller's own list, so use it at once and do not keep it:
    // replacing the list would leave it dangling. Pages and rows therefore store the position and
    // look the event up again each time.
    const DseOperation& list = ActivityController::getInstance()->operations;
    if (index < 0 || index >= list.itemlist_size()) {
        return nullptr;
    }
    return &list.itemlist(index);
}

std::string keyText(int32_t key)
{
    return langText(RV_ITOA(key));
}

std::string countDown(int32_t endTime, long now)
{
    // An end that has passed counts as zero, so the text never shows a negative time: with an end
    // of 1000, a now of 940 gives 60 seconds and a now of 1010 gives 0.
    const long left = std::max<long>(endTime - now, 0);
    return RegionalController::shared()->getLangForKey1("260005", RV_SECTOA(static_cast<int>(left)));
}

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

bool touchInside(const engine::Node* node, const engine::Vec2& location)
{
    if (!node) {
        return false;
    }
    // The touch is converted into the node's own space, so the test is simply against a box from
    // 0,0 to the content size. Points exactly on an edge count as inside.
    const engine::Vec2 point = node->convertToNodeSpace(location);
    const engine::Size size = node->getContentSize();
    return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
}

} // namespace

ActivityTurnItem::ActivityTurnItem() = default;
ActivityTurnItem::~ActivityTurnItem() = default;
ActivityTurnCell::ActivityTurnCell() = default;
ActivityTurnCell::~ActivityTurnCell() = default;

// --- a page ----------------------------------------------------------------------------------------------------------

bool ActivityTurnItem::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    return true;
}

void ActivityTurnItem::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_desTxt", m_desTxt);
    bind.member("m_timeTxt", m_timeTxt);
    bind.member("m_tfs_container", m_tfs_container);
}

void ActivityTurnItem::setData(int index, bool raiseTexts)
{
    m_index = index;
    const ExOperItem* item = eventAt(index);
    if (!item) {
        return;
    }
    setText(m_nameTxt, keyText(item->name()));
    setText(m_desTxt, keyText(item->desc()));
    // Kept for the tick: a value of 1 means the fixed text stays, and onEnterFrame then leaves the
    // label alone.
    m_fixedText = item->isvisual();
    if (m_fixedText == 1) {
        setText(m_timeTxt, langText("260138"));
    } else {
        // These dates are only the first text; the next tick of the window writes the remaining
        // time over them.
        setText(m_timeTxt, RVUsualMeths::timeStampToYMD(item->starttime()) + " - " +
                               RVUsualMeths::timeStampToYMD(item->endtime()));
    }
    if (!item->picture().empty()) {
        if (engine::Sprite* picture = RVReloadRes::create_sprite(item->picture())) {
            const engine::Size size = picture->getContentSize();
            // Half its own size as the position puts the lower left corner of a centre-anchored
            // sprite on the page's origin, and the z-order of -1 draws it behind the layout's
            // texts. A second setData would add a second picture, which is why reflushlist makes
            // new pages instead of refilling old ones.
            picture->setPosition(size.width / 2, size.height / 2);
            addChild(picture, -1, -1);
        }
    }
    if (raiseTexts && m_tfs_container) {
        m_tfs_container->setPositionY(kRaisedTextsY);
    }
}

void ActivityTurnItem::onEnterFrame(long now)
{
    // An index of -1 stands for a page that has not been filled yet. Any m_fixedText other than 1
    // counts down here, whereas a row counts down only when the event's isvisual is 0.
    if (m_index == -1 || m_index > kMaxIndex || m_fixedText == 1) {
        return;
    }
    if (const ExOperItem* item = eventAt(m_index)) {
        setText(m_timeTxt, countDown(item->endtime(), now));
    }
}

// --- a row -----------------------------------------------------------------------------------------------------------

bool ActivityTurnCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setContentSize({ActivityWindow::kRowWidth, ActivityWindow::kRowHeight});
    return true;
}

void ActivityTurnCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_desTxt", m_desTxt);
    bind.member("m_timeTxt", m_timeTxt);
    bind.member("iconNode", iconNode);
}

void ActivityTurnCell::setData(int index)
{
    m_index = index;
    const ExOperItem* item = eventAt(index);
    if (!item) {
        return;
    }
    setText(m_titleTxt, keyText(item->name()));
    setText(m_desTxt, keyText(item->desc()));
    if (item->isvisual() == 1) {
        setText(m_timeTxt, langText("260138"));
    } else {
        setText(m_timeTxt, RVUsualMeths::timeStampToServerLocalYMD(item->starttime()) + " - " +
                               RVUsualMeths::timeStampToServerLocalYMD(item->endtime()));
    }
    if (iconNode) {
        // Rows are reused by the table, so the icon of the event shown before has to go first,
        // even when the new event has no icon.
        iconNode->removeAllChildren();
        if (!item->icon().empty()) {
            if (engine::Sprite* icon = RVReloadRes::create_sprite(item->icon())) {
                iconNode->addChild(icon);
            }
        }
    }
}

void ActivityTurnCell::onEnterFrame(long now)
{
    if (m_index == -1 || m_index > ActivityTurnItem::kMaxIndex) {
        return;
    }
    // The list may have been replaced since the row was filled: a position past its end shows nothing new.
    const ExOperItem* item = eventAt(m_index);
    // Any isvisual other than 0 keeps the text that setData wrote: the fixed text for 1, the range
    // of dates for other values.
    if (!item || item->isvisual() != 0) {
        return;
    }
    setText(m_timeTxt, countDown(item->endtime(), now));
    // The test is strict: when now equals the end, the row shows zero time left and nothing is
    // requested. From the next second on, a new list is asked for.
    if (item->endtime() - now < 0) {
        ActivityController::getInstance()->getActOperation();
    }
}

// --- the window ------------------------------------------------------------------------------------------------------

ActivityWindow::ActivityWindow()
{
    // The destructor walks the same array with false, so a sheet added to kSheets is covered at
    // both ends of the window's life.
    for (const char* sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_name(sheet, true);
    }
}

ActivityWindow::~ActivityWindow()
{
    for (const char* sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_name(sheet, false);
    }
}

bool ActivityWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    // The page dots live in the common sheet of small list pictures.
    holdSheet(kDotsSheet, kDotsSheetIndex);
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    loadLayoutFile(kLayout, this, this);
    setText(m_activityTxt, langText("260115"));
    setContentSize(engine::Director::getInstance().getWinSize());

    // The extra height goes to the list: the top and bottom groups move up by it and the list
    // container grows by it. This must precede the creation of the table, which takes its view
    // size from the container.
    const float extra = getWindowExtHeight();
    for (engine::Node* node : {m_top.getObject(), m_bottom.getObject()}) {
        if (node) {
            node->setPositionY(node->getPositionY() + extra);
        }
    }
    if (m_listContainer) {
        const engine::Size size = m_listContainer->getContentSize();
        m_listContainer->setContentSize({size.width, size.height + extra});
        m_table = engine::TableView::create(this, m_listContainer->getContentSize(), nullptr);
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_table->setDelegate(this);
        m_table->setTouchPriority(kTouchPriority);
        // The table takes no touches until reflushlist has found at least one row.
        m_table->setTouchEnabled(false);
        m_listContainer->addChild(m_table);
    }
    if (m_turnNode) {
        m_pageStrip = engine::ScrollView::create(m_turnNode->getContentSize(), nullptr);
        m_pageStrip->setDirection(engine::ScrollView::Direction::Horizontal);
        // The strip must not scroll by itself, because the window's own touch handlers set its
        // offset and would compete with it.
        m_pageStrip->setTouchEnabled(false);
        m_pageStrip->setLimitEnabled(false);
        m_pageStrip->setBounceable(false);
        m_turnNode->addChild(m_pageStrip);
    }
    claimTouches(kTouchPriority, true);
    ActivityController::getInstance()->getActOperation();
    return true;
}

void ActivityWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_activityTxt", m_activityTxt);
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_turnNode", m_turnNode);
    bind.member("m_top", m_top);
    bind.member("m_bottom", m_bottom);
    bind.member("m_pageParNode", m_pageParNode);
    bind.member("m_btnArrowL", m_btnArrowL);
    bind.member("m_btnArrowR", m_btnArrowR);
    bind.handler("onLeftClick", this, &ActivityWindow::onLeftClick);
    bind.handler("onRightClick", this, &ActivityWindow::onRightClick);
}

void ActivityWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("260000"), "");
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageShowType);
    }
    observeUntilExit(kListNotice, &ActivityWindow::reflushlist);
    schedule(&ActivityWindow::onEnterFrame, 1.0F);
    // The observer is gone while another page covers this one, and the sign-in page asks for a new list after each
    // claim. Pages and rows name events by their place in the list, so a list replaced meanwhile would have them show
    // one event and open another's panel: only such a list is taken up here.
    if (m_hasLists && ActivityController::getInstance()->operations.SerializeAsString() != m_shownList) {
        reflushlist();
    }
}

void ActivityWindow::onExit()
{
    BasePopWindow::onExit();
    unschedule(&ActivityWindow::onEnterFrame);
}

bool ActivityWindow::shortlist(int a, int b)
{
    const ExOperItem* first = eventAt(a);
    const ExOperItem* second = eventAt(b);
    // True when a is strictly heavier than b. A position without an event, like an equal weight,
    // gives false in both directions, so the sort treats the two as equal.
    return first && second && first->weight() > second->weight();
}

namespace {

/// The platform's quicksort: the pivot leaves a hole that the scans from the right and from the left fill in turn.
void quickSort(std::vector<int>& list, int low, int high)
{
    if (low >= high) {
        return;
    }
    // The pivot's value is saved first because its slot becomes the hole.
    const int pivot = list[low];
    int left = low;
    int right = high;
    while (left < right) {
        // Heavier entries stay on the right and lighter ones on the left, so the result runs from
        // the lightest to the heaviest: weights 3, 1, 2 become 2, 1, 3 after the first pass and 1,
        // 2, 3 after the second. An equal weight stops either scan and is moved, so ties do not
        // keep their order; two equal entries change places.
        while (left < right && ActivityWindow::shortlist(list[right], pivot)) {
            --right;
        }
        if (left < right) {
            list[left++] = list[right];
        }
        while (left < right && ActivityWindow::shortlist(pivot, list[left])) {
            ++left;
        }
        if (left < right) {
            list[right--] = list[left];
        }
    }
    list[left] = pivot;
    quickSort(list, low, left - 1);
    quickSort(list, left + 1, high);
}

} // namespace

void ActivityWindow::sortByWeight(std::vector<int>& list)
{
    // An empty list gives a high of -1, which quickSort returns on at once.
    quickSort(list, 0, static_cast<int>(list.size()) - 1);
}

void ActivityWindow::reflushlist(engine::Ref* /*object*/)
{
    ActivityController* events = ActivityController::getInstance();
    const int count = events->operations.itemlist_size();
    m_pageList.clear();
    m_rowList.clear();
    m_pageList.reserve(count);
    m_rowList.reserve(count);
    m_hasLists = true;
    // A serialized copy of the list these positions belong to; onEnter compares it with the
    // current one to see whether they still fit.
    m_shownList = events->operations.SerializeAsString();
    for (int i = 0; i < count; ++i) {
        if (!events->isActValid(i)) {
            continue;
        }
        if (events->operations.itemlist(i).alternate() == 1) {
            m_pageList.push_back(i);
        }
        // Every valid event gets a row, including those that also have a page. What is stored is
        // the position i in the controller's list, not the place within this vector.
        m_rowList.push_back(i);
    }
    sortByWeight(m_pageList);
    sortByWeight(m_rowList);
    if (m_table) {
        m_table->reloadData();
        m_table->setTouchEnabled(!m_rowList.empty());
    }
    if (m_pageStrip) {
        m_pageStrip->getContainer()->removeAllChildren();
        for (size_t k = 0; k < m_pageList.size(); ++k) {
            ActivityTurnItem* page = ActivityTurnItem::create();
            page->setData(m_pageList[k], false);
            page->setPositionX(static_cast<float>(k) * kPageWidth);
            m_pageStrip->addChild(page);
        }
        // The content is at least one page wide, even with no pages.
        m_pageStrip->setContentSize({static_cast<float>(std::max<size_t>(m_pageList.size(), 1)) * kPageWidth,
                                     m_pageStrip->getViewSize().height});
        m_pageStrip->setTouchEnabled(false);
    }
    // The strip is sent to the first page only while no page has been recorded, so a later refresh
    // does not throw the player back to the start.
    if (m_currentPage == -1) {
        gotoPage(0);
    }
}

int ActivityWindow::clampOffset(int offset) const
{
    // Offsets run from 0 for the first page down to minus two page widths for the third of three.
    // Counting at least one page keeps the lower bound at 0 for an empty strip; otherwise it would
    // be positive, and std::clamp is undefined when its bounds are reversed.
    const int last = -(std::max(pageCount(), 1) - 1) * kPageWidth;
    return std::clamp(offset, last, 0);
}

void ActivityWindow::gotoPage(int page)
{
    if (!m_hasLists || !m_pageStrip) {
        return;
    }
    // The upper limit is applied before the lower one, so with no pages the -1 it yields is raised
    // to 0. The arrows rely on this clamp at both ends of the strip.
    page = std::max(std::min(page, pageCount() - 1), 0);
    const engine::Vec2 offset(static_cast<float>(-kPageWidth * page), 0);
    m_pageStrip->setContentOffset(offset, true);
    if (pageCount() > 1) {
        initPageNode(-kPageWidth * page);
    }
}

void ActivityWindow::initPageNode(int offset)
{
    if (!m_pageParNode) {
        return;
    }
    m_pageParNode->removeAllChildren();
    const int n = std::max(pageCount(), 1);
    // An odd row has its middle dot at 0: three dots start one pitch to the left. An even row has
    // no middle dot, so four dots start two pitches to the left plus kDotsX, which has to be half
    // of kDotPitch for the row to be centred.
    float x = -static_cast<float>(n / 2) * kDotPitch;
    if (n % 2 == 0) {
        x += kDotsX;
    }
    // Offsets are zero or negative, so the page is the absolute offset divided by the page width:
    // minus two widths is page 2, counted from 0.
    const int current = std::abs(offset) / kPageWidth;
    for (int k = 0; k < n; ++k) {
        const engine::Vec2 at(x + kDotPitch * static_cast<float>(k), 0);
        if (engine::Sprite* dot = RVReloadRes::create_sprite("pagepoint_1.png")) {
            dot->setPosition(at);
            m_pageParNode->addChild(dot);
        }
        if (k == current) {
            if (engine::Sprite* mark = RVReloadRes::create_sprite("pagepoint_2.png")) {
                mark->setPosition(at);
                m_pageParNode->addChild(mark);
            }
        }
    }
    m_currentPage = current;
}

void ActivityWindow::onLeftClick()
{
    gotoPage(m_currentPage - 1);
}

void ActivityWindow::onRightClick()
{
    gotoPage(m_currentPage + 1);
}

void ActivityWindow::openActPanelByActID(int type)
{
    // Sign-in covers one single type and an inclusive range of types. A type matched by neither
    // branch opens nothing.
    if (type == kSignInType || (type >= kFirstSignInType && type <= kLastSignInType)) {
        PopupWindowManager::getInstance()->addPopupInView(SignInWindow::create(), true, false, false);
    } else if (type == kRechargeType) {
        AwardForRechargeWindow::createAndShow();
    }
}

void ActivityWindow::onEnterFrame(float /*elapsed*/)
{
    // The time is read once per tick, so all pages and rows count down from the same moment.
    const long now = WorldData::shared()->getWorldTime();
    if (m_pageStrip) {
        for (engine::Node* child : m_pageStrip->getContainer()->getChildren()) {
            if (auto* page = dynamic_cast<ActivityTurnItem*>(child)) {
                page->onEnterFrame(now);
            }
        }
    }
    if (m_table) {
        for (engine::Node* child : m_table->getContainer()->getChildren()) {
            if (auto* row = dynamic_cast<ActivityTurnCell*>(child)) {
                row->onEnterFrame(now);
            }
        }
    }
}

bool ActivityWindow::insideStrip(engine::Touch* touch) const
{
    // A drag belongs to the strip where it began, however far the finger then goes. Were moves and ends outside the
    // strip ignored, a drag that left the strip would leave it stopped between two pages, with the dots of neither.
    return touchInside(m_turnNode, touch->getStartLocation());
}

bool ActivityWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_pageStrip || !insideStrip(touch)) {
        return false;
    }
    // Moves are measured from the start of the touch, so the offset at that moment has to be kept.
    // Returning true accepts the touch; a touch begun outside the strip is refused above.
    m_touchStartOffset = static_cast<int>(m_pageStrip->getContentOffset().x);
    return true;
}

void ActivityWindow::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_hasLists || m_pageList.empty() || !insideStrip(touch)) {
        return;
    }
    const int moved = static_cast<int>(touch->getLocation().x - touch->getStartLocation().x);
    // The total distance is added to the starting offset, not to the current one, so clamping at
    // an end builds up no error when the finger comes back.
    m_pageStrip->setContentOffset({static_cast<float>(clampOffset(m_touchStartOffset + moved)), 0}, false);
}

void ActivityWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_hasLists || m_pageList.empty() || !insideStrip(touch)) {
        return;
    }
    // Positive when the finger went left, that is, towards the next page.
    const int d = static_cast<int>(touch->getStartLocation().x - touch->getLocation().x);
    float bias = -kPageWidth / 2.0F;
    if (d > kTurnDistance) {
        bias = -kPageWidth;
    } else if (d < -kTurnDistance) {
        bias = 0;
    }
    const float strip = m_pageStrip->getContentOffset().x;
    // Truncation goes towards zero, so the bias picks the page. From page 0 dragged 30 to the
    // left, -30 less a full width truncates to -1, the next page. From page 1 dragged 30 to the
    // right, a bias of 0 truncates to page 0. A move of 20 or less uses half a width and returns
    // to the nearest page. Past the last page, clampOffset pulls the target back.
    int target = static_cast<int>(std::trunc((strip + bias) / kPageWidth)) * kPageWidth;
    target = clampOffset(target);
    m_pageStrip->setContentOffset({static_cast<float>(target), 0}, true);
    initPageNode(target);
    // Only a tap that also lifts inside the strip opens a page: the end of a drag that left the strip still settles
    // the strip on a page, but opens nothing.
    if (std::abs(d) < kTapDistance && touchInside(m_turnNode, touch->getLocation())) {
        const size_t page = static_cast<size_t>(std::abs(target) / kPageWidth);
        if (page < m_pageList.size()) {
            // The page number is a place in m_pageList; the entry there is the event's position in
            // the controller's list.
            if (const ExOperItem* item = eventAt(m_pageList[page])) {
                openActPanelByActID(item->type());
            }
        }
    }
}

engine::Size ActivityWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {kRowWidth, kRowHeight};
}

unsigned ActivityWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_rowList.size());
}

engine::TableViewCell* ActivityWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    // A row that has scrolled out of view is taken up again if the table has one; otherwise a new
    // one is made.
    auto* row = dynamic_cast<ActivityTurnCell*>(table->dequeueCell(""));
    if (!row) {
        row = ActivityTurnCell::create();
    }
    if (idx < m_rowList.size()) {
        row->setData(m_rowList[idx]);
    }
    return row;
}

void ActivityWindow::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell)
{
    auto* row = dynamic_cast<ActivityTurnCell*>(cell);
    if (!row) {
        return;
    }
    ActivityController* events = ActivityController::getInstance();
    // Validity was last tested when the rows were built, so it is asked again at the touch, before
    // the event's type is read.
    if (events->isActValid(row->getIndex())) {
        openActPanelByActID(events->operations.itemlist(row->getIndex()).type());
    }
}
