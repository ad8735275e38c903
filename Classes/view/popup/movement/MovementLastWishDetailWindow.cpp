/*
 * Builds a popup that lists the item rewards of the last-wishes event, along with a separate row
 * type for a single item or resource. The window's init does the work in one pass: it loads its
 * picture sheets, then the layout, then creates a vertical scroll view inside the layout's list
 * node and fills it from the reward record held by MovementController. Rows are stacked by a
 * running height, which afterwards sets both the content size and the starting offset. The sheets
 * are given back by a cleanup function registered in init, and both ways of closing go through
 * PopupWindowManager.
 */
#include "view/popup/movement/MovementLastWishDetailWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/MovementController.h"
#include "controller/event/RewardNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "view/popup/goldstore/GoldPaySaleView.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"

namespace {

// The one list used both to load and to release, so that each sheet taken in init is given back by
// the cleanup function. A sheet added here needs no other change.
constexpr int kSheets[] = {514, 517, 518};

} // namespace

// --- the row ---------------------------------------------------------------------------------------------------------

MovementLastWishDetailCell::MovementLastWishDetailCell() = default;
MovementLastWishDetailCell::~MovementLastWishDetailCell() = default;

// Returns false only when the base node fails. Layout members that were not bound are skipped one
// by one, so an incomplete layout gives a poorer row rather than a failure.
bool MovementLastWishDetailCell::init(int kind, int count, const std::string&, int flag)
{
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    // The size is taken before the flag is tested, so even a row left empty has the layout's
    // height for whoever stacks it.
    if (m_cellMainNode) {
        setContentSize(m_cellMainNode->getContentSize());
    }
    if (flag != 0) {
        return true;
    }
    // The limit itself belongs to the items: kind 10 gets an item icon and has its name label
    // filled by the helper, while kind 9 is drawn as a resource below.
    if (kind >= kFirstItemKind) {
        RVUsualMeths::addItemIconToNode(kind, m_iconNode, {kIconSide, kIconSide}, nullptr, m_nameLabel, nullptr);
    } else {
        // The order matters: both pictures go to the same node, and the coloured frame has to be
        // added first so that the resource icon is drawn over it.
        for (const std::string& picture :
             {RVUsualMeths::getItemBgByColor(kResourceFrameColour), RVUsualMeths::getResIconByType(kind)}) {
            engine::Sprite* sprite = RVReloadRes::create_sprite(picture, true, kLoadSpriteNone);
            RVUsualMeths::setSpriteMaxSize(sprite, static_cast<int>(kIconSide), true);
            if (m_iconNode) {
                m_iconNode->addChild(sprite);
            }
        }
        if (m_nameLabel) {
            m_nameLabel->setString(RVUsualMeths::getResourceNameByType(kind));
        }
    }
    if (m_numLabel) {
        m_numLabel->setString(std::to_string(count));
    }
    return true;
}

// The strings must match the member names used in the layout. Members are usable only after
// loadLayoutFile has run, and the code still tests them for null before use.
void MovementLastWishDetailCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_numLabel", m_numLabel);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_cellMainNode", m_cellMainNode);
}

// --- the window ------------------------------------------------------------------------------------------------------

MovementLastWishDetailWindow::MovementLastWishDetailWindow() = default;
MovementLastWishDetailWindow::~MovementLastWishDetailWindow() = default;

bool MovementLastWishDetailWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Loaded before the layout and the rows are built, so that pictures from these sheets can be
    // found while they are created.
    for (const int sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    // Captures nothing, so it does not depend on any member of the window still being alive when
    // it runs. Besides the sheets it releases the dynamically loaded goods pictures.
    setCleanupFunction([] {
        for (const int sheet : kSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
        RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods);
    });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Without a list node the area is zero by zero and the scroll view is attached to nothing; the
    // rest of init still runs.
    const engine::Size area = m_listNode ? m_listNode->getContentSize() : engine::Size{};
    m_scrollView = engine::ScrollView::create(area, nullptr);
    m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    m_scrollView->setTouchPriority(kListTouchPriority);
    if (m_listNode) {
        m_listNode->addChild(m_scrollView);
    }
    if (m_titleLabel) {
        m_titleLabel->setString(langText("270025"));
    }
    // Without a final reward the list stays empty.
    const engine::Dictionary* reward = MovementController::getInstance()->getLastWishesReward();
    const auto* entries = reward ? reward->objectAs<engine::Array>("reward") : nullptr;
    float y = 0;
    for (size_t i = 0; entries && i < entries->count(); ++i) {
        const auto* entry = entries->objectAt<engine::Dictionary>(i);
        // Only goods are listed. Skipped entries do not advance y, so they leave no gap between
        // rows.
        if (!entry || !dict_read::has(entry, "type") || dict_read::integer(entry, "type") != reward_type::kGoods) {
            continue;
        }
        const auto* value = entry->objectAs<engine::Dictionary>("value");
        if (!value) {
            continue;
        }
        GoldPaySaleCell* row =
            GoldPaySaleCell::create(dict_read::integer(value, "itemId"), dict_read::integer(value, "count"), "", 0);
        if (!row) {
            continue;
        }
        // y is the bottom edge of the next row, so the first entry ends up lowest. With three rows
        // 100 high they stand at 0, 100 and 200, and y finishes at 300, the full content height.
        row->setPosition({kRowX, y});
        m_scrollView->getContainer()->addChild(row);
        y += row->getContentSize().height;
    }
    m_scrollView->setContentSize({area.width, y});
    // Lines up the top of the content with the top of the frame. For a content height of 300 in a
    // frame of 250 the offset is -50; in a frame of 400 it is 100, which lifts the short list to
    // the top.
    m_scrollView->setContentOffset({0, area.height - y}, false);
    claimTouches(kTouchPriority, false);
    return true;
}

void MovementLastWishDetailWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_listNode", m_listNode);
    bind.member("m_touchNode", m_touchNode);
    bind.handler("onCloseClick", this, &MovementLastWishDetailWindow::onClickCloseHandle);
}

// Leaving the scene also clears a flag on the shared WorldData, whoever set it, so code that sets
// it must not expect it to survive this popup.
void MovementLastWishDetailWindow::onExit()
{
    WorldData::shared()->isLeavingApp = false;
    BasePopWindow::onExit();
}

// Removes whichever popup was added last, not this one by identity, so it relies on this window
// being on top.
void MovementLastWishDetailWindow::onClickCloseHandle(engine::Ref*, engine::ControlEvent)
{
    PopupWindowManager::getInstance()->removeLastPopupView();
}

// The test is made on release only; where the touch began plays no part. With no touch node bound,
// every release closes the window.
void MovementLastWishDetailWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    if (!m_touchNode || !isNodeContainTouch(m_touchNode, touch)) {
        PopupWindowManager::getInstance()->removeLastPopupView();
    }
}
