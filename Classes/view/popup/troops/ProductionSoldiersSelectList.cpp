/*
 * Shows an array of entries as a horizontal strip of pages and tells an owner which page is
 * chosen. The list is the table's data source: it hands out cells, reusing old ones through
 * setData(), and a cell looks its kind up in the shared world data to draw it. The table's own
 * touch handling is off; the list turns drags into offsets and snaps them to a page on release.
 * Drags, buttons and gotoPage() all end in initPageNode(), which redraws the dots, stores the
 * current page and calls the owner back. The owner therefore has to set its callback before the
 * first gotoPage().
 */
#include "view/popup/troops/ProductionSoldiersSelectList.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kArtilleryCamp = 426000;
constexpr float kArtilleryStripY = 130;
constexpr float kOtherStripY = 35;
constexpr int kFirstCampType = 423000;
constexpr int kThirdCampType = 425000;
/// A drag shorter than this does not move the strip; a release beyond the other one goes on to the next page.
constexpr int kDragDeadZone = 10;
constexpr int kSwipeDistance = 20;
constexpr int kButtonInset = 2;
// Close to half of kDotStep (55 / 2 = 27.5); it centres a row with an even number of dots.
constexpr float kEvenRowShift = 27;
// Number endings of the particle names that setData() puts behind a trap.
constexpr int kFireEffects[] = {2, 3, 4, 5, 6};
constexpr float kFortScale = 1.5F;
constexpr float kFortDrop = 100;
constexpr float kSoldierScale = 0.8F;

// Narrows the fixed border of the stretched background to 2 on all sides, for those of the three
// states that have a background.
void setButtonInsets(engine::ControlButton* button)
{
    if (!button) {
        return;
    }
    for (const engine::ControlState state :
         {engine::ControlState::Normal, engine::ControlState::Disabled, engine::ControlState::Highlighted}) {
        if (engine::Scale9Sprite* background = button->getBackgroundSpriteForState(state)) {
            background->setInsetBottom(kButtonInset);
            background->setInsetLeft(kButtonInset);
            background->setInsetRight(kButtonInset);
            background->setInsetTop(kButtonInset);
        }
    }
}

} // namespace

// The strings arrive by value and are moved on, so a temporary costs no copy. The initialisers
// follow the declaration order in the class, which is the order C++ runs them in.
ArcInfo::ArcInfo(int32_t index_, std::string name_, std::string icon_, bool isLocked_, int32_t iconMaxSize_,
                 int32_t tag_, std::string configKey_, std::string armyId_, bool isFort_)
    : armyId(std::move(armyId_)), isFort(isFort_), index(index_), name(std::move(name_)), icon(std::move(icon_)),
      isLocked(isLocked_), iconMaxSize(iconMaxSize_), tag(tag_), configKey(std::move(configKey_))
{
}

ArcInfo* ArcInfo::create(int32_t index, std::string name, std::string icon, bool isLocked, int32_t iconMaxSize,
                         int32_t tag, std::string configKey, std::string armyId, bool isFort)
{
    auto* entry = new ArcInfo(index, std::move(name), std::move(icon), isLocked, iconMaxSize, tag, std::move(configKey),
                              std::move(armyId), isFort);
    // From here the entry lives on only if somebody retains it, as the owner's array does when it
    // is added.
    entry->autorelease();
    return entry;
}

// --- the page ------------------------------------------------------------------------------------------------------

ProductionSoldierCell* ProductionSoldierCell::create(ArcInfo* entry)
{
    return engine::detail::createObject<ProductionSoldierCell>(entry);
}

bool ProductionSoldierCell::init(ArcInfo* entry)
{
    loadLayoutFile(kLayout, this, this);
    if (m_bgNode) {
        const engine::Size size = m_bgNode->getContentSize();
        setContentSize(size);
        // The clip takes whole points, so a background 640.5 wide gives a clip of 640.
        m_clipNode = CutNode::create(static_cast<int>(size.width), static_cast<int>(size.height));
        m_bgNode->addChild(m_clipNode);
    }
    // Must follow the clip node, because setData() draws into it and returns early without one; a
    // layout without a background thus gives a blank page, not a failed init().
    setData(entry);
    return true;
}

void ProductionSoldierCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bgNode", m_bgNode);
}

troopsInfo* ProductionSoldierCell::getCurrentArmy() const
{
    if (!m_info) {
        return nullptr;
    }
    auto& kinds = m_info->isFort ? WorldData::shared()->trapKinds : WorldData::shared()->soldierKinds;
    // Uses find() and not operator[], so asking for an unknown id adds no empty record to the
    // world data. The pointer returned leads into that shared map.
    const auto found = kinds.find(m_info->armyId);
    return found == kinds.end() ? nullptr : &found->second;
}

void ProductionSoldierCell::setData(ArcInfo* entry)
{
    m_info = entry;
    if (!m_clipNode) {
        return;
    }
    // A reused cell still carries the picture of its former entry. Clearing before the lookup
    // leaves the page blank when the new kind is unknown.
    m_clipNode->removeAllChildrenWithCleanup(true);
    const troopsInfo* kind = getCurrentArmy();
    if (!kind) {
        return;
    }
    const engine::Size size = m_clipNode->getContentSize();
    const engine::Vec2 middle(size.width / 2, size.height / 2);
    if (m_info->isFort) {
        // The fires are added before the body, so the trap is drawn on top of them.
        for (const int i : kFireEffects) {
            const std::string name = "WeaponsFire_Wood_" + std::to_string(i);
            if (engine::Node* fire = ParticleManager::createParticle(name, engine::Vec2(), 0, nullptr)) {
                fire->setPosition(middle);
                m_clipNode->addChild(fire);
            }
        }
        if (engine::Sprite* body = RVReloadRes::create_sprite(kind->getsBodyIcon())) {
            body->setScale(kFortScale);
            body->setPosition(engine::Vec2(middle.x, middle.y - kFortDrop));
            m_clipNode->addChild(body);
        }
        return;
    }
    if (engine::Sprite* body = RVReloadRes::create_sprite(kind->getsBodyIcon())) {
        // Anchored at the middle of its lower edge, the figure stands on the bottom of the page
        // and grows upwards when scaled.
        body->setAnchorPoint(engine::Vec2(0.5F, 0));
        body->setPosition(engine::Vec2(middle.x, 0));
        float scale = kSoldierScale;
        const float extra = engine::Director::getInstance().getWinSize().height - BasePopWindow::kDesignHeight;
        const float own = body->getContentSize().height;
        if (extra > 0 && own > 0) {
            // On screens taller than the design the figure gains half the extra height, up to its
            // natural size. With a picture 600 high and 200 extra, the scale is (100 + 480) / 600
            // = 0.97; with 300 extra it would be 1.05 and is held at 1. The test on the picture's
            // height keeps the division away from zero.
            scale = std::min((extra / 2 + kSoldierScale * own) / own, 1.0F);
        }
        body->setScale(scale);
        m_clipNode->addChild(body);
    }
}

void ProductionSoldierCell::onEnter()
{
    engine::TableViewCell::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void ProductionSoldierCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::TableViewCell::onExit();
}

// --- the list ------------------------------------------------------------------------------------------------------

ProductionSoldiersSelectList* ProductionSoldiersSelectList::create(engine::Array* entries, int /*listType*/,
                                                                   int /*defaultPage*/, int buildingType)
{
    // The entries and the building type are set before init(), because init() reloads the table,
    // which asks for the entry count and cells straight away, and picks the strip's height by
    // type.
    auto* list = new ProductionSoldiersSelectList();
    list->m_arcInfos = entries ? entries : engine::Array::create();
    list->m_buildingType = buildingType;
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

ProductionSoldiersSelectList::~ProductionSoldiersSelectList() = default;

bool ProductionSoldiersSelectList::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_listNode) {
        m_tableView = engine::TableView::create(this, m_listNode->getContentSize());
        if (m_tableView) {
            m_tableView->setDirection(engine::ScrollView::Direction::Horizontal);
            m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
            m_tableView->setTouchMode(engine::Layer::TouchMode::OneByOne);
            m_tableView->setTouchPriority(-1);
            m_tableView->setDelegate(static_cast<DefaultTableViewDelegate*>(this));
            // The list moves the strip from its own touch methods, so the table must not react to
            // the same drag.
            m_tableView->setTouchEnabled(false);
            // The list clamps the offsets itself.
            m_tableView->setLimitEnabled(false);
            m_tableView->setName("m_tableView");
            m_listNode->addChild(m_tableView);
            m_tableView->reloadData();
        }
        // Type 426000 puts the strip at 130, types 423000 to 425000 keep the height given by the
        // layout, and other types get 35.
        if (m_buildingType == kArtilleryCamp) {
            m_listNode->setPositionY(kArtilleryStripY);
        } else if (m_buildingType < kFirstCampType || m_buildingType > kThirdCampType) {
            m_listNode->setPositionY(kOtherStripY);
        }
    }
    setButtonInsets(m_leftBtn);
    setButtonInsets(m_rightBtn);
    return true;
}

void ProductionSoldiersSelectList::bindLayout(LayoutBindings& bind)
{
    bind.member("m_pageNode", m_pageNode);
    bind.member("m_listNode", m_listNode);
    bind.member("m_leftBtn", m_leftBtn);
    bind.member("m_rightBtn", m_rightBtn);
    bind.handler("leftPageClick", this, &ProductionSoldiersSelectList::leftPageClickHandler);
    bind.handler("rightPageClick", this, &ProductionSoldiersSelectList::rightPageClickHandler);
}

int ProductionSoldiersSelectList::getEntryCount() const
{
    return m_arcInfos ? static_cast<int>(m_arcInfos->count()) : 0;
}

void ProductionSoldiersSelectList::onEnter()
{
    engine::Node::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void ProductionSoldiersSelectList::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::Node::onExit();
}

int ProductionSoldiersSelectList::clampedOffset(int x) const
{
    // Offsets run from 0 at the first page down to a negative minimum. With three pages of 640 in
    // a view 640 wide the minimum is -1280, so 50 becomes 0, -1500 becomes -1280 and -700 stays.
    const int least = m_tableView ? static_cast<int>(m_tableView->minContainerOffset().x) : 0;
    return std::max(std::min(x, 0), least);
}

bool ProductionSoldiersSelectList::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!isNodeContainTouch(m_listNode, touch)) {
        return false;
    }
    // Forgets the origin of the last drag; onTouchMoved() takes a new one at the first move beyond
    // the dead zone.
    m_dragOriginX = kNoDragOrigin;
    return true;
}

void ProductionSoldiersSelectList::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_tableView || !isNodeContainTouch(m_listNode, touch)) {
        return;
    }
    const int dx = static_cast<int>(touch->getLocation().x - touch->getStartLocation().x);
    if (dx >= -kDragDeadZone && dx <= kDragDeadZone) {
        return;
    }
    if (m_dragOriginX == kNoDragOrigin) {
        // The drag is measured from the start of the touch, so it is added to the offset the strip
        // had then. Adding it to the current offset would count the same distance again at each
        // move.
        m_dragOriginX = static_cast<int>(m_tableView->getContentOffset().x);
    }
    const int x = clampedOffset(m_dragOriginX + dx);
    m_tableView->setContentOffset(engine::Vec2(static_cast<float>(x), m_tableView->minContainerOffset().y), false);
}

void ProductionSoldiersSelectList::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_tableView) {
        return;
    }
    // Positive for a swipe to the left, which leads to the next page.
    const int d = static_cast<int>(touch->getStartLocation().x - touch->getLocation().x);
    int bias = -static_cast<int>(kPageWidth / 2);
    if (d > kSwipeDistance) {
        bias = -static_cast<int>(kPageWidth);
    } else if (d < -kSwipeDistance) {
        bias = 0;
    }
    const int page = static_cast<int>(kPageWidth);
    // Integer division cuts towards zero, so the bias decides the page. From page 1 (-640), a drag
    // 30 to the left gives (-670 - 640) / 640 = -2, page 2; 30 to the right gives -610 / 640 = 0,
    // page 0; 15 to the left gives (-655 - 320) / 640 = -1, back to page 1.
    const int target = clampedOffset((static_cast<int>(m_tableView->getContentOffset().x) + bias) / page * page);
    m_tableView->setContentOffset(engine::Vec2(static_cast<float>(target), 0), true);
    if (getEntryCount() >= 2) {
        // Gets the target and not the table's offset, which is still on its way while the move is
        // animated. A release on the same page calls the owner back too.
        initPageNode(static_cast<float>(target));
    }
}

engine::Size ProductionSoldiersSelectList::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    return static_cast<int>(idx) < getEntryCount() ? engine::Size(kPageWidth, kPageHeight) : engine::Size();
}

engine::Size ProductionSoldiersSelectList::cellSizeForTable(engine::TableView* /*table*/)
{
    return {kPageWidth, kPageHeight};
}

engine::TableViewCell* ProductionSoldiersSelectList::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (static_cast<int>(idx) >= getEntryCount()) {
        return nullptr;
    }
    auto* entry = m_arcInfos->objectAt<ArcInfo>(idx);
    // The cast yields null both for an empty pool and for a cell of another type; a new cell is
    // made then.
    if (auto* reused = dynamic_cast<ProductionSoldierCell*>(table->dequeueCell(""))) {
        reused->setData(entry);
        return reused;
    }
    return ProductionSoldierCell::create(entry);
}

unsigned ProductionSoldiersSelectList::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(getEntryCount());
}

void ProductionSoldiersSelectList::gotoPage(int page, bool animated)
{
    // The page is not clamped here, so callers pass 0 to count - 1; page 2 gives -1280.
    const float x = static_cast<float>(page) * -kPageWidth;
    if (m_tableView) {
        m_tableView->setContentOffset(engine::Vec2(x, 0), animated);
    }
    if (getEntryCount() >= 2) {
        initPageNode(x);
    }
}

void ProductionSoldiersSelectList::initPageNode(float offsetX)
{
    if (m_pageNode) {
        m_pageNode->removeAllChildrenWithCleanup(true);
    }
    const int n = std::max(getEntryCount(), 1);
    const float half = static_cast<float>(n / 2) * kDotStep;
    // Centres the row on the node: three dots stand at -55, 0 and 55, four at -83, -28, 27 and 82.
    const float first = n % 2 == 1 ? -half : -half + kEvenRowShift;
    const int page = static_cast<int>(std::fabs(offsetX)) / static_cast<int>(kPageWidth);
    for (int i = 0; i < n && m_pageNode; ++i) {
        const float x = first + static_cast<float>(i) * kDotStep;
        if (engine::Sprite* dot = RVReloadRes::create_sprite("pagepoint_1.png")) {
            dot->setPositionX(x);
            m_pageNode->addChild(dot);
        }
        if (i == page) {
            if (engine::Sprite* lit = RVReloadRes::create_sprite("pagepoint_2.png")) {
                lit->setPositionX(x);
                m_pageNode->addChild(lit, 1);
            }
        }
    }
    // Stored before the call, because the owner reads getCurPage() in its handler.
    m_curPage = page;
    callBack();
}

void ProductionSoldiersSelectList::callBack()
{
    // The target is a plain pointer that the list does not retain, so the owner must outlive its
    // use here or set the callback to null.
    if (m_callbackTarget && m_callbackHandler) {
        m_callbackHandler();
    }
}

void ProductionSoldiersSelectList::leftPageClickHandler()
{
    if (m_curPage != 0) {
        --m_curPage;
        gotoPage(m_curPage, true);
    }
}

void ProductionSoldiersSelectList::rightPageClickHandler()
{
    if (m_curPage + 1 == getEntryCount()) {
        return;
    }
    ++m_curPage;
    gotoPage(m_curPage, true);
}
