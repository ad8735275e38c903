/*
 * Lets the player choose an alliance flag from a sideways row of pictures and pay gold for it. The
 * window builds the entries, with a blank at both ends, before it creates the list, which counts
 * them at once. The list handles dragging, settles on a page and reports it through a callback;
 * the window turns the page into a flag name and enables the change button if it differs from the
 * current flag. A click checks rights and gold and sends the flag's number; the server's notice
 * then stores the name in the shared player data and closes the window.
 */
#include "view/popup/alliance/UnionCheckWindow.h"

#include "Ext/AllianceFlagNames.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/MemberWindowParts.h"

#include "RequestOperations.h"

#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kCommonSheets[] = {505, 520};
constexpr int kDotSheet = 500;
/// "alliance_cost" k3: the gold a new flag costs.
constexpr size_t kFlagCost = 2;
constexpr float kPictureScale = 0.6F;
constexpr float kPictureX = 92;
constexpr float kPictureRise = 0.25F;
constexpr float kLargestScale = 0.8F;
constexpr float kSmallestScale = 0.6F;
constexpr float kDragThreshold = 10;
constexpr float kSwipe = 20;

int32_t flagPrice()
{
    return WorldData::shared()->allianceCosts[kFlagCost];
}

const std::string& currentFlag()
{
    return WorldData::shared()->playerInfo.alliance.icon;
}

/// The flag number the server keeps for a flag picture: its first place in the flag table plus 1. The table lists
/// some pictures twice (the angel stands first and seventh); the chooser sends the first place, while the portrait
/// helper that its other callers use reckons from the last.
int flagNumber(const std::string& name)
{
    const auto found = std::find(ALLIANCE_FLAG_NAMES.begin(), ALLIANCE_FLAG_NAMES.end(), name);
    // A name that the table does not hold gives 1, the same number as the first flag. The third
    // place gives 3.
    return found == ALLIANCE_FLAG_NAMES.end() ? 1 : static_cast<int>(found - ALLIANCE_FLAG_NAMES.begin()) + 1;
}

} // namespace

// --- the cell ------------------------------------------------------------------------------------------------------

FlagCell::FlagCell() = default;
FlagCell::~FlagCell() = default;

FlagCell* FlagCell::create(int flagIndex)
{
    auto* cell = new FlagCell();
    if (!cell->init(flagIndex)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool FlagCell::init(int flagIndex)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_picture = nullptr;
    setData(flagIndex);
    return true;
}

void FlagCell::setData(int flagIndex)
{
    // A reused cell may still carry another flag's picture, so the children go first and the
    // pointer is cleared before the returns below.
    removeAllChildrenWithCleanup(true);
    m_picture = nullptr;
    // The table holds 15 flags; an index past it shows none.
    if (flagIndex < 0 || flagIndex >= static_cast<int>(ALLIANCE_FLAG_NAMES.size())) {
        return;
    }
    m_picture = RVReloadRes::create_sprite(std::string(ALLIANCE_FLAG_NAMES[static_cast<size_t>(flagIndex)]) + ".png");
    if (!m_picture) {
        return;
    }
    m_picture->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
    m_picture->setScale(kPictureScale);
    m_picture->setPosition(engine::Vec2(kPictureX, kPictureRise * m_picture->getContentSize().height));
    addChild(m_picture);
}

void FlagCell::resetPicScale(float scale)
{
    if (m_picture) {
        m_picture->setScale(scale);
    }
}

// --- the list ------------------------------------------------------------------------------------------------------

UnionFlagList::UnionFlagList() = default;
UnionFlagList::~UnionFlagList() = default;

UnionFlagList* UnionFlagList::create(engine::Array* entries, int startPage)
{
    auto* list = new UnionFlagList();
    if (!list->init(entries, startPage)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool UnionFlagList::init(engine::Array* entries, int startPage)
{
    if (!engine::Node::init()) {
        return false;
    }
    // Must be set before the table is built, because reloadData asks this object for the number of
    // cells.
    m_entries = entries;
    m_startPage = startPage;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_listNode) {
        m_table = engine::TableView::create(this, m_listNode->getContentSize());
        m_table->setDirection(engine::ScrollView::Direction::Horizontal);
        m_table->setTouchPriority(-1);
        m_table->setDelegate(this);
        // The table's own touch handling is off; this list moves it from its own touch methods so
        // that the row settles on whole pages.
        m_table->setTouchEnabled(false);
        m_listNode->addChild(m_table);
        m_table->reloadData();
    }
    return true;
}

void UnionFlagList::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listNode", m_listNode);
    bind.member("m_pageNode", m_pageNode);
}

int UnionFlagList::count() const
{
    // Counts the blank ends as well, so a row of 15 flags gives 17 and the pages run from 1 to
    // count() - 2.
    return m_entries ? static_cast<int>(m_entries->count()) : 0;
}

void UnionFlagList::onEnter()
{
    engine::Node::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, false);
        m_touchRegistered = true;
    }
    gotoPage(m_startPage);
}

void UnionFlagList::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    engine::Node::onExit();
}

void UnionFlagList::gotoPage(int page)
{
    // A page outside the row (the chooser asks for -1) would scroll the row out of sight: the nearest page instead.
    page = std::clamp(page, 1, std::max(1, count() - 2));
    // Page p puts cell p in the second slot, with a blank or the previous flag to its left. Page 1
    // needs no offset, and page 3 moves the row left by two cell widths.
    const float offset = -kCellWidth * static_cast<float>(page - 1);
    if (m_table) {
        m_table->setContentOffset(engine::Vec2(offset, 0), true);
    }
    if (count() > 1) {
        initPageNodeHandle(static_cast<int>(offset));
    }
}

void UnionFlagList::initPageNodeHandle(int offset)
{
    if (m_pageNode) {
        m_pageNode->removeAllChildrenWithCleanup(true);
    }
    const int c0 = m_entries && !m_entries->empty() ? count() : 1;
    // The start is chosen so that the dots are centred, the blank ends taking a place but getting
    // no dot. With 7 entries the five dots stand at -2 to 2 spacings; with 6 the half step gives
    // four dots at -1.5 to 1.5.
    float first = -static_cast<float>(c0 / 2) * kDotSpacing;
    if (c0 % 2 == 0) {
        first += kDotSpacing / 2;
    }
    // Turns the offset back into a page counted from 1: an offset of minus two cell widths becomes
    // three widths, so page 3. Rounding absorbs the part lost when the offset was cut to an
    // integer.
    int page =
        static_cast<int>(std::lround(std::abs(std::trunc(static_cast<float>(offset) - kCellWidth)) / kCellWidth));
    page = std::max(page, 1);
    // The upper limit comes last, so a row with no flags, holding just the 2 blanks, gives page 0
    // and a selected index of -1.
    page = std::min(page, c0 - 2);
    for (int i = 1; i <= c0 - 2 && m_pageNode; ++i) {
        const float x = first + kDotSpacing * static_cast<float>(i);
        if (engine::Sprite* dot = RVReloadRes::create_sprite("pagepoint_1.png")) {
            dot->setPosition(engine::Vec2(x, 0));
            m_pageNode->addChild(dot);
        }
        if (i == page) {
            if (engine::Sprite* current = RVReloadRes::create_sprite("pagepoint_2.png")) {
                current->setPosition(engine::Vec2(x, 0));
                m_pageNode->addChild(current);
            }
        }
    }
    // Stored before the callback, because setSelectFlag reads the choice back through
    // getSelectedIndex().
    m_selectedIndex = page - 1;
    callBack();
}

void UnionFlagList::callBack()
{
    if (m_callback) {
        m_callback();
    }
}

void UnionFlagList::refreshCellPicNodeScale()
{
    if (!m_table) {
        return;
    }
    const int c = count();
    const float width = std::trunc(kCellWidth * static_cast<float>(c - 1));
    const float offset = m_table->getContentOffset().x;
    for (int i = 1; i <= c - 2; ++i) {
        auto* cell = dynamic_cast<FlagCell*>(m_table->cellAtIndex(static_cast<unsigned>(i)));
        if (cell == nullptr || width <= 0) {
            continue;
        }
        const float x = cell->getPositionX() + offset;
        // The scale falls with the distance from the second slot, measured against the row's
        // length. With 17 entries a picture one cell away has about 0.8 - 1/16, or 0.74, and from
        // four cells away the lower limit of 0.6 holds.
        float scale = kLargestScale - std::abs(x - kCellWidth) / width;
        if (scale <= kSmallestScale) {
            scale = kSmallestScale;
        }
        cell->resetPicScale(scale);
    }
}

bool UnionFlagList::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!member_parts::ownerOnTop(this)) {
        return false;
    }
    if (!member_parts::contains(m_listNode, touch->getLocation())) {
        return false;
    }
    // The starting offset is taken later, at the first move beyond the threshold, so a touch that
    // hardly moves does not drag the row.
    m_dragOrigin = kNoOrigin;
    return true;
}

void UnionFlagList::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!member_parts::contains(m_listNode, touch->getLocation()) || !m_table) {
        return;
    }
    const int drag = static_cast<int>(std::trunc(touch->getLocation().x - touch->getStartLocation().x));
    if (drag > kDragThreshold || drag < -kDragThreshold) {
        if (m_dragOrigin == kNoOrigin) {
            m_dragOrigin = static_cast<int>(std::trunc(m_table->getContentOffset().x));
        }
        // The drag is the whole distance since the touch began, so it is added to the fixed origin
        // and not to the current offset, which would count earlier moves again. From -300, a drag
        // of -50 gives -350, if that is within the limits.
        int value = m_dragOrigin + drag;
        value = std::min(value, 0);
        value = std::max(value, static_cast<int>(std::trunc(m_table->minContainerOffset().x)));
        m_table->setContentOffset(engine::Vec2(static_cast<float>(value), 0), false);
    }
    refreshCellPicNodeScale();
}

void UnionFlagList::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_table) {
        return;
    }
    // Positive when the finger went left, that is towards later flags.
    const float swipe = touch->getStartLocation().x - touch->getLocation().x;
    float adjust = -kCellWidth / 2;
    if (swipe > kSwipe) {
        adjust = -kCellWidth;
    } else if (swipe < -kSwipe) {
        adjust = 0;
    }
    // For a row within its limits, page is here a number of cell widths to scroll, zero or
    // negative, unlike the pages of gotoPage that count from 1; the cast drops the fraction
    // towards zero. A row resting at minus two widths and not swiped gives -2 and stays on its
    // page.
    const auto page = static_cast<int>((m_table->getContentOffset().x + adjust + kCellWidth / 2) / kCellWidth);
    float target = kCellWidth * static_cast<float>(page);
    target = std::min(target, kCellWidth);
    target = std::max(target, m_table->minContainerOffset().x - kCellWidth);
    m_table->setContentOffset(engine::Vec2(target, 0), true);
    if (count() > 1) {
        // Takes the target and not the table's offset, since the animated scroll has yet to get
        // there. This also runs after a plain tap, so the window may be told the same page twice.
        initPageNodeHandle(static_cast<int>(std::trunc(target)));
    }
}

engine::Size UnionFlagList::cellSizeForTable(engine::TableView* /*table*/)
{
    return {kCellWidth, kCellHeight};
}

engine::Size UnionFlagList::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    return static_cast<int>(idx) < count() ? engine::Size(kCellWidth, kCellHeight) : engine::Size(0, 0);
}

unsigned UnionFlagList::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(count());
}

engine::TableViewCell* UnionFlagList::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    const int c = count();
    if (static_cast<int>(idx) >= c) {
        return nullptr;
    }
    // The first and last places are the blanks. With 17 entries, place 1 shows flag 0, place 15
    // shows flag 14, and place 16 gets -1.
    const int flag = idx == 0 || static_cast<int>(idx) == c - 1 ? -1 : static_cast<int>(idx) - 1;
    if (auto* reused = dynamic_cast<FlagCell*>(table->dequeueCell(""))) {
        reused->setData(flag);
        return reused;
    }
    return FlagCell::create(flag);
}

void UnionFlagList::scrollViewDidScroll(engine::ScrollView* /*view*/)
{
    refreshCellPicNodeScale();
}

// --- the chooser ---------------------------------------------------------------------------------------------------

UnionCheckWindow::UnionCheckWindow() = default;
UnionCheckWindow::~UnionCheckWindow() = default;

int UnionCheckWindow::offeredFlags()
{
    // Keeps the offered count within the flag table, so the indexes made from it are valid there:
    // with 15 flags a count of 20 becomes 15, and a negative count becomes 0.
    return std::clamp(WorldData::shared()->allianceFlagCount, 0, static_cast<int>(ALLIANCE_FLAG_NAMES.size()));
}

bool UnionCheckWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    for (const int sheet : kCommonSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    // Releases the sheets loaded just above, passing the same indexes with false. The function
    // captures nothing, so it does not depend on the window's state when it runs.
    setCleanupFunction([] {
        for (const int sheet : kCommonSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
    });
    // The page dots.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kDotSheet);
    setColorShowLayerOpacity(kShadeOpacity);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());

    m_entries = engine::Array::create();
    // The blanks let the first and last flags reach the second slot. The list counts the entries
    // but does not read their text, so the place in the array decides the flag.
    m_entries->addObject(engine::String::create("-1"));
    for (int i = 0; i < offeredFlags(); ++i) {
        m_entries->addObject(engine::String::create(std::to_string(i)));
    }
    m_entries->addObject(engine::String::create("-1"));

    const int extra = static_cast<int>(getWindowExtHeight());
    const auto half = static_cast<float>(extra / 2);
    if (m_clickNode) {
        m_clickNode->setPositionY(m_clickNode->getPositionY() - half);
        const engine::Size size = m_clickNode->getContentSize();
        m_clickNode->setContentSize({size.width, size.height + half});
    }
    if (m_bottomNode) {
        m_bottomNode->setPositionY(m_bottomNode->getPositionY() - half);
    }
    if (m_btnNode) {
        m_btnNode->setPositionY(m_btnNode->getPositionY() + half);
    }
    m_selectedFlag = currentFlag();
    if (m_bgNode1) {
        const engine::Size size = m_bgNode1->getContentSize();
        m_bgNode1->setContentSize({size.width, size.height + static_cast<float>(extra)});
        // Depends on the bottom node already moved and the background already grown above, so this
        // step has to follow both.
        if (m_flagList && m_bottomNode) {
            m_flagList->setPositionY(m_bottomNode->getPositionY() + m_bgNode1->getContentSize().height);
        }
    }
    flagTableView();
    return true;
}

void UnionCheckWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_btnNode", m_btnNode);
    bind.member("m_clickNode", m_clickNode);
    bind.member("m_bgNode1", m_bgNode1);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_btnChange", m_btnChange);
    bind.member("m_flagList", m_flagList);
    bind.member("m_btnTxt", m_btnTxt);
    bind.member("m_goldTxt", m_goldTxt);
    bind.member("m_goldSpr", m_goldSpr);
    bind.handler("onChangeClick", this, &UnionCheckWindow::onChangeClickHandle);
}

void UnionCheckWindow::flagTableView()
{
    if (m_btnTxt) {
        m_btnTxt->setString(langText("230427"));
    }
    if (m_goldTxt) {
        m_goldTxt->setString(RV_ITOA(flagPrice()));
    }
    if (m_btnChange) {
        m_btnChange->setEnabled(false);
    }
    m_list = UnionFlagList::create(m_entries, m_selectedIndex);
    if (m_list) {
        m_list->setCallback([this] { setSelectFlag(); });
        if (m_flagList) {
            m_flagList->addChild(m_list);
        }
    }
}

void UnionCheckWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, true);
    observeUntilExit("msg_change_pop_layer_close_other", &UnionCheckWindow::changeViewCloseBack);
}

void UnionCheckWindow::onExit()
{
    // The observer is a lambda that holds this window's pointer, so it is removed here in case the
    // window leaves before the answer comes.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this,
                                                                                       "MODIFY_ALLIANCE_ICON_MSG");
    m_awaiting = false;
    BasePopWindow::onExit();
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void UnionCheckWindow::setSelectFlag()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    if (m_list && m_selectedIndex != m_list->getSelectedIndex()) {
        m_selectedIndex = m_list->getSelectedIndex();
        // With no flags offered the index is -1, and the window keeps the flag it opened with.
        if (m_selectedIndex >= 0 && m_selectedIndex < static_cast<int>(ALLIANCE_FLAG_NAMES.size())) {
            m_selectedFlag = std::string(ALLIANCE_FLAG_NAMES[static_cast<size_t>(m_selectedIndex)]);
        }
    }
    if (m_btnChange) {
        // Names are compared, not places, so a picture listed twice counts as the current flag
        // from either place.
        m_btnChange->setEnabled(m_selectedFlag != currentFlag());
    }
}

void UnionCheckWindow::onChangeClickHandle()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setReturnPopViewType(kReturnType);
    }
    const int32_t rank = WorldData::shared()->playerInfo.alliance.rank;
    // The refusals all come before the waiting panel goes up, as they return without anything to
    // take it down again.
    if (!UnionManager::getInstance()->checkUnionRights(UNION_RANK_FLAG, rank)) {
        member_parts::message(langText("230439"));
        return;
    }
    if (m_selectedFlag == currentFlag()) {
        member_parts::hint("120029");
        return;
    }
    if (m_selectedFlag.empty()) {
        return;
    }
    if (!RVUsualMeths::getResIsEnoughByType(5, flagPrice())) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    MainManagerController::getInstance()->showWaitingPanel();
    m_awaiting = true;
    // Registered before the request is sent, so the answer cannot come unheard.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, [this](engine::Ref* object) { saveSuccessBack(object); }, "MODIFY_ALLIANCE_ICON_MSG");
    DceAllianceOpt request;
    request.set_type(AllianceOp::ChangeSettings);
    request.mutable_base()->set_icon(flagNumber(m_selectedFlag));
    member_parts::send(request);
}

void UnionCheckWindow::saveSuccessBack(engine::Ref* /*object*/)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this,
                                                                                       "MODIFY_ALLIANCE_ICON_MSG");
    m_awaiting = false;
    MainManagerController::getInstance()->removeWaitingPanel();
    // Stored before the notice goes out, so that listeners read the new flag.
    WorldData::shared()->playerInfo.alliance.icon = m_selectedFlag;
    // Keeps the window alive through the notice, as a listener could remove it while this method
    // still needs it.
    SafeObject<UnionCheckWindow> hold(this);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_change_alliance_icon",
                                                                                         nullptr);
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void UnionCheckWindow::changeViewCloseBack(engine::Ref* /*object*/)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

bool UnionCheckWindow::outsideListAndButton(engine::Vec2 world) const
{
    return !member_parts::contains(m_flagList, world) && !member_parts::contains(m_btnChange, world);
}

bool UnionCheckWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!member_parts::ownerOnTop(this)) {
        return false;
    }
    const engine::Vec2 at = touch->getLocation();
    return member_parts::contains(m_clickNode, at) && outsideListAndButton(at);
}

void UnionCheckWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 at = touch->getLocation();
    // The same test as at the start of the touch, so the window closes when the touch both began
    // and ended in the click area away from the list and the button. One that slides onto either
    // of them leaves it open.
    if (member_parts::contains(m_clickNode, at) && outsideListAndButton(at)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}
