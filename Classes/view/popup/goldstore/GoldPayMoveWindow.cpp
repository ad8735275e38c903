/*
 * Builds the panel of one offer in a single pass and then refreshes it once a second. The panel
 * shares ownership of the offer record, and the tick, the purchase and the contents window all
 * work on that same record, so the renewal written by the tick is seen by whoever else holds it.
 * Contents rows are stacked upwards from the bottom of a list that takes no touches, items first
 * and equipment above them. A touch is accepted only over the area for more contents, and it opens
 * them if the finger has hardly moved.
 */
#include "view/popup/goldstore/GoldPayMoveWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/PayNpUtils.h"
#include "controller/regional/RegionalController.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "view/popup/ButtonLightEffect.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <climits>

namespace {

enum ContentsKind { kItemEntries = 0, kEquipmentEntries = 1 };
const engine::Size kPanelSize{640, 635};

} // namespace

// --- one row ---------------------------------------------------------------------------------------------------------

bool RechargeCell::init(int id, int count, int kind)
{
    loadLayoutFile(kLayout, this, this);
    // An equipment entry keeps the layout as loaded: the row stays blank but still takes its place
    // in the stack.
    if (kind == kItemEntries) {
        // The last argument is 55 for ids from kFirstItemId up and 52 for the resource ids below
        // it.
        goldstore::drawContents({id, count}, m_iconNode, m_nameLabel, m_numLabel, kFrameSide,
                                id >= goldstore::kFirstItemId ? kFrameSide : kIconSide);
    }
    return true;
}

void RechargeCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_numLabel", m_numLabel);
    bind.member("m_iconNode", m_iconNode);
}

// --- the panel -------------------------------------------------------------------------------------------------------

bool GoldPayMoveWindow::init(std::shared_ptr<GoldSwapItem> offer, int unused)
{
    // The tick and the click handlers dereference m_offer without a check, so a panel must not
    // come up without one.
    if (!offer) {
        return false;
    }
    m_offer = std::move(offer);
    m_unused = unused;
    const GoldSwapItem& sale = *m_offer;
    setCleanupFunction([] { RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods); });
    loadLayoutFile(kLayout, this, this);
    setContentSize(kPanelSize);

    goldstore::setText(m_titleLabel, langText("240008"));
    goldstore::setText(m_percentLabel, sale.percent + "%");
    goldstore::setText(m_getGoldNumText, sale.goldDoller);
    goldstore::setText(m_getLabel, RegionalController::shared()->getLangForKey1("230508", ""));
    goldstore::setText(m_moreLabel, langText("220148"));
    goldstore::setText(m_newPriceLabel, PayNpUtils::getDollarText(sale.dollar));

    // Without a list node the list has no size and no parent, but it still exists, so addRows can
    // fill it.
    const engine::Size listSize = m_listNode ? m_listNode->getContentSize() : engine::Size();
    m_listView = engine::ScrollView::create(listSize);
    m_listView->setDirection(engine::ScrollView::Direction::Vertical);
    m_listView->setTouchPriority(kTouchPriority);
    if (m_listNode) {
        m_listNode->addChild(m_listView);
    }
    m_listView->setTouchEnabled(false);
    // The height is carried from one call to the next: three item rows end at 180, so the first
    // equipment row sits there.
    float y = 0;
    addRows(sale.item, kItemEntries, y);
    addRows(sale.equipment, kEquipmentEntries, y);
    m_listView->setContentSize(engine::Size(listSize.width, y));
    // Lines up the top of the rows with the top of the list: 240 of rows in a list 200 high give
    // an offset of -40.
    m_listView->setContentOffset(engine::Vec2(0, listSize.height - y));

    goldstore::show(m_soleOutSpr, sale.bought);
    if (m_costBtn) {
        m_costBtn->setEnabled(!sale.bought);
        // The light is a sibling placed at the button's position, not a child of the button.
        m_lightNode = engine::Node::create();
        m_lightNode->setPosition(m_costBtn->getPosition());
        if (engine::Node* parent = m_costBtn->getParent()) {
            parent->addChild(m_lightNode);
        }
        m_lightNode->addChild(ButtonLightEffect::create(m_costBtn->getContentSize(), engine::Color3B{255, 255, 255},
                                                        true, kLightPause, 0));
    }
    listenTouches(kTouchPriority, false);
    setClearsLeavingFlag(true);
    tickEverySecond(&GoldPayMoveWindow::onEnterFrame);
    // Fills in the time at once instead of leaving the label as loaded for the first second.
    onEnterFrame(0);
    return true;
}

void GoldPayMoveWindow::addRows(const std::string& contents, int kind, float& y)
{
    if (contents.empty()) {
        return;
    }
    // The last entries of the text; a malformed one among them leaves its place empty.
    std::vector<std::string> pieces;
    RVUsualMeths::splitStrByTag(contents, "|", pieces);
    // Of five pieces this starts at index 2. The size test comes first because the unsigned
    // subtraction would wrap for fewer than three.
    const std::size_t first = pieces.size() > kRowsShown ? pieces.size() - kRowsShown : 0;
    for (std::size_t i = first; i < pieces.size(); ++i) {
        const std::vector<goldstore::ContentsEntry> entry = goldstore::parseContents(pieces[i]);
        // A skipped piece is not replaced by an earlier one, and y stays put, so the next row
        // closes the gap.
        if (entry.size() != 1) {
            continue;
        }
        auto* row = RechargeCell::create(entry.front().id, entry.front().count, kind);
        row->setPosition(0, y);
        m_listView->addChild(row);
        y += kRowStep;
    }
}

void GoldPayMoveWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_percentLabel", m_percentLabel);
    bind.member("m_getGoldNumText", m_getGoldNumText);
    bind.member("m_getLabel", m_getLabel);
    bind.member("m_moreLabel", m_moreLabel);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_oldPriceLabel", m_oldPriceLabel);
    bind.member("m_newPriceLabel", m_newPriceLabel);
    bind.member("m_listNode", m_listNode);
    bind.member("m_costBtn", m_costBtn);
    bind.member("m_soleOutSpr", m_soleOutSpr);
    bind.member("m_touchMoreNode", m_touchMoreNode);
    bind.handler("onClickCostBtn", this, &GoldPayMoveWindow::onClickCostHandle);
}

void GoldPayMoveWindow::onEnterFrame(float)
{
    GoldSwapItem& offer = *m_offer;
    const int left = std::max(offer.end - WorldData::shared()->getWorldTime(), 0);
    goldstore::setText(m_timeLabel, RV_SECTOA(left));
    if (left <= 0) {
        // Each call adds one day at most: an end two and a half days back needs three ticks to lie
        // ahead again. Near the largest int the end is capped, since the sum would overflow.
        offer.end =
            offer.end > INT32_MAX - goldstore::kSecondsPerDay ? INT32_MAX : offer.end + goldstore::kSecondsPerDay;
        offer.bought = false;
        goldstore::show(m_soleOutSpr, false);
        if (m_costBtn) {
            m_costBtn->setEnabled(true);
        }
    }
}

void GoldPayMoveWindow::onClickCostHandle()
{
    goldstore::purchase(*m_offer);
}

void GoldPayMoveWindow::onClickMoreHandle()
{
    goldstore::openPackageContents(*m_offer, false);
}

bool GoldPayMoveWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    // Declining here also means that m_touchBeganPos is set only by touches that start on the
    // area.
    if (!isNodeContainTouch(m_touchMoreNode, touch)) {
        return false;
    }
    m_touchBeganPos = touch->getLocation();
    return true;
}

void GoldPayMoveWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    // The finger must both lift inside the area and stay within the slop of 20 on each axis, so a
    // drag that scrolls the offers opens nothing.
    if (isNodeContainTouch(m_touchMoreNode, touch) &&
        goldstore::isTap(m_touchBeganPos, touch->getLocation(), kMoreSlop)) {
        onClickMoreHandle();
    }
}

// These are defined here, where the types that the header only forward-declares are complete.
RechargeCell::~RechargeCell() = default;

RechargeCell::RechargeCell() = default;

GoldPayMoveWindow::~GoldPayMoveWindow() = default;

GoldPayMoveWindow::GoldPayMoveWindow() = default;
