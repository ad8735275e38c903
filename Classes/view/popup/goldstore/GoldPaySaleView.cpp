/*
 * Builds the panel of one sale offer and counts the sale down. The setup loads the sprite sheets
 * before the layout, picks one of two layouts, fills in prices and gold, and stacks the contents
 * upwards with the header art on top. Mode 0 gives a short list of items that does not scroll, and
 * mode 1 the full list, equipment included, that does. The tick reads the shared offer record
 * every second, and when a sale other than a month card has ended it stops itself and closes the
 * popup windows.
 */
#include "view/popup/goldstore/GoldPaySaleView.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/main/PayNpUtils.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fmt/format.h>

namespace {

constexpr std::string_view kLayout = "MoneySaleAdWindow";
constexpr std::string_view kAlternateLayout = "MoneySaleAdWindowAndroid";
// The setup loads these and the cleanup function releases the same array, so a sheet added here is
// covered on both sides.
constexpr int kSheets[] = {514, 517};
constexpr const char* kThanksgiving = "thanksgiving";
constexpr const char* kLover = "lover";
constexpr const char* kPetals[] = {"particleImg/Petal_1", "particleImg/Petal_2"};

} // namespace

// --- one row ---------------------------------------------------------------------------------------------------------

bool GoldPaySaleCell::init(int id, int count, const std::string&, int kind)
{
    loadLayoutFile(kLayout, this, this);
    if (m_cellMainNode) {
        // addRow stacks the rows by this size, so it has to be set before the row is handed back.
        setContentSize(m_cellMainNode->getContentSize());
    }
    // An equipment row stays as the layout drew it, without icon, name or number.
    if (kind == kItemOrResource) {
        goldstore::drawContents({id, count}, m_iconNode, m_nameLabel, m_numLabel, kIconSide, kIconSide);
    }
    return true;
}

void GoldPaySaleCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_cellMainNode", m_cellMainNode);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_numLabel", m_numLabel);
}

// --- the panel -------------------------------------------------------------------------------------------------------

bool GoldPaySaleView::init(std::shared_ptr<GoldSwapItem> offer, int mode)
{
    // Every step reads the offer: without one there is no view to build, rather than one that reads nothing.
    if (!offer) {
        return false;
    }
    m_offer = std::move(offer);
    m_mode = mode;
    const GoldSwapItem& sale = *m_offer;
    // The sheets come before the layout, which can then find its pictures in them.
    for (int sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    // The function captures nothing, so it does not depend on the state of the view when it runs.
    setCleanupFunction([] {
        for (int sheet : kSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
        RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods);
    });
    // The same flag picks the layout here and the way the gold is written further down; the two
    // choices belong together.
    const bool alternate = goldstore::isAlternateEdition();
    if (engine::Node* root = loadLayoutFile(alternate ? kAlternateLayout : kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }

    const engine::Size listSize = m_listNode ? m_listNode->getContentSize() : engine::Size();
    m_listView = engine::ScrollView::create(listSize);
    m_listView->setDirection(engine::ScrollView::Direction::Vertical);
    m_listView->setTouchPriority(kTouchPriority);
    if (m_listNode) {
        m_listNode->addChild(m_listView);
    }
    // A month card shows no count-down, and onEnterFrame likewise exempts it from closing the
    // windows at its end.
    if (sale.type == goldstore::kMonthCard) {
        goldstore::show(m_countDownNode, false);
    }
    goldstore::setText(m_titleLabel, sale.name);
    // With a cut both prices are shown. Otherwise the single price takes their place, and the
    // button is set to a width of 300 at its present height.
    if (PayNpUtils::ifHasPriceCut(sale)) {
        goldstore::setText(m_oldPriceLabel, PayNpUtils::getDollarTextMulti(sale, true));
        goldstore::setText(m_newPriceLabel, PayNpUtils::getDollarTextMulti(sale, false));
    } else {
        goldstore::show(m_cutNode, false);
        goldstore::show(m_priceNode, true);
        goldstore::setText(m_normalPrice, PayNpUtils::getDollarTextMulti(sale, false));
        if (m_costBtn) {
            m_costBtn->setPreferredSize(engine::Size(kSingleButtonWidth, m_costBtn->getContentSize().height));
        }
    }
    // Stands in only until the onEnterFrame call near the end of this method writes the real time.
    goldstore::setText(m_timeLabel, "23:59:59");
    // This bar's picture stands upright in a square and its layout turns it across the price, so its vertical
    // scale spans the old price (the contents window's bar lies flat and is stretched along x instead).
    if (m_cellHongGang && m_oldPriceLabel && m_cellHongGang->getContentSize().width > 0) {
        // The price text has to be set before this, since its width is measured: a label 120 wide
        // over a picture 40 wide gives a scale of 3. The width test above keeps the division away
        // from zero.
        m_cellHongGang->setScaleY(m_oldPriceLabel->getContentSize().width / m_cellHongGang->getContentSize().width);
    }
    goldstore::setText(m_percentLabel, sale.percent + "%");
    if (alternate) {
        // Here the base gold and the bonus have separate labels. With no bonus the second label is
        // left as the layout has it, so no "+0" appears.
        if (sale.bonusGold > 0) {
            goldstore::setText(t_getGoldNumText2, fmt::format("+{}", RV_CMD_ITOA(sale.bonusGold)));
        }
        goldstore::setText(m_getGoldNumText, RV_CMD_ITOA(sale.baseGold));
    } else {
        goldstore::setText(m_getGoldNumText, sale.goldDoller);
    }
    // Only mode 1 scrolls; in the other modes the offset set below decides which part of the list
    // is seen.
    m_listView->setTouchEnabled(mode == 1);

    float y = 0;
    if (!sale.item.empty()) {
        // The short list is the last entries of the text; a malformed one among them leaves its place empty.
        std::vector<std::string> pieces;
        RVUsualMeths::splitStrByTag(sale.item, "|", pieces);
        std::size_t first = 0;
        if (mode == 0) {
            const std::size_t keep = sale.popupImage == kThanksgiving ? kShortListThanksgiving : kShortList;
            // With seven pieces the short list starts at index 3 and shows four, or at index 2
            // with five for the thanksgiving theme. In the other modes the start stays at 0.
            first = pieces.size() > keep ? pieces.size() - keep : 0;
        }
        for (std::size_t i = first; i < pieces.size(); ++i) {
            for (const goldstore::ContentsEntry& entry : goldstore::parseContents(pieces[i])) {
                addRow(entry, GoldPaySaleCell::kItemOrResource, y);
            }
        }
    }
    if (!sale.equipment.empty() && mode != 0) {
        for (const goldstore::ContentsEntry& entry : goldstore::parseContents(sale.equipment)) {
            addRow(entry, GoldPaySaleCell::kEquipment, y);
        }
    }
    if (m_headSprNode) {
        // The header moves from its place in the layout into the list, so that it scrolls with the
        // rows. The local holder keeps it alive between the removal and the new parent, and it is
        // not cleaned up because it goes on being shown.
        const SafeObject<engine::Node> header(m_headSprNode.getObject());
        header->removeFromParentAndCleanup(false);
        header->setPosition(listSize.width / 2, y + kHeaderRise);
        m_listView->addChild(header);
    }
    // The strip is added even when the layout has no header. Rows that end at 300 put the header
    // at 332 and make the content 350 high.
    y += kHeaderHeight;
    m_listView->setContentSize(engine::Size(listSize.width, y));
    // Shows the top of the content first: 350 of content in a list 200 high gives an offset of
    // -150.
    m_listView->setContentOffset(engine::Vec2(0, listSize.height - y));
    if (m_costBtn) {
        m_costBtn->setEnabled(true);
    }
    if (m_titleBg) {
        // The art is named after the theme: "lover" asks for "lover_02.png".
        m_titleBg->setSpriteFrame(RVReloadRes::load_resource(sale.popupImage + "_02.png"));
    }
    listenTouches(kTouchPriority, false);
    setClearsLeavingFlag(true);
    tickEverySecond(&GoldPaySaleView::onEnterFrame);
    // This comes after the tick has been started, because for a sale that is already over the call
    // stops the tick again.
    onEnterFrame(0);
    if (sale.popupImage == kLover) {
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        const engine::Vec2 top(screen.width * 0.5F, screen.height);
        // The petals get the orders -2 and -1, behind children of order 0. The order advances even
        // if a particle could not be made, so the second one keeps its own.
        int z = -2;
        for (const char* petal : kPetals) {
            if (engine::ParticleSystem* particle = ParticleManager::createParticle(petal, top, 0, nullptr)) {
                particle->setPosition(top);
                addChild(particle, z);
            }
            ++z;
        }
    }
    return true;
}

void GoldPaySaleView::addRow(const goldstore::ContentsEntry& entry, int kind, float& y)
{
    auto* row = GoldPaySaleCell::create(entry.id, entry.count, m_offer->popupImage, kind);
    row->setPosition(kRowX, y);
    m_listView->addChild(row);
    // The row is placed first and the height advanced afterwards, cut to a whole number: a row
    // 92.5 high moves the next one from 0 to 92.
    y = std::trunc(y + row->getContentSize().height);
}

void GoldPaySaleView::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_titleBg", m_titleBg);
    bind.member("m_headSprNode", m_headSprNode);
    bind.member("m_listNode", m_listNode);
    bind.member("m_percentLabel", m_percentLabel);
    bind.member("m_getGoldNumText", m_getGoldNumText);
    bind.member("t_getGoldNumText2", t_getGoldNumText2);
    bind.member("m_cutNode", m_cutNode);
    bind.member("m_oldPriceLabel", m_oldPriceLabel);
    bind.member("m_newPriceLabel", m_newPriceLabel);
    bind.member("m_cellHongGang", m_cellHongGang);
    bind.member("m_priceNode", m_priceNode);
    bind.member("m_normalPrice", m_normalPrice);
    bind.member("m_costBtn", m_costBtn);
    bind.member("m_moreBtn", m_moreBtn);
    bind.member("m_countDownNode", m_countDownNode);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_nodeBuy", m_nodeBuy);
    bind.handler("onClickCostBtn", this, &GoldPaySaleView::onClickCostHandle);
    bind.handler("onCloseClick", this, &GoldPaySaleView::onClickCloseHandle);
}

void GoldPaySaleView::onEnterFrame(float)
{
    // Two times are kept apart: d is what remains of the whole sale, left what remains of the
    // current period.
    const GoldSwapItem& sale = *m_offer;
    const int d = sale.end - WorldData::shared()->getWorldTime();
    int left = d;
    if (sale.time >= 1) {
        // A period of hours past what an int holds in seconds would overflow: it is taken as the longest there is.
        const int period =
            sale.time > INT32_MAX / goldstore::kSecondsPerHour ? INT32_MAX : sale.time * goldstore::kSecondsPerHour;
        // This is the remainder of d by the period. With a period of 24 hours, 100000 seconds to
        // go show as 13600. A time below 1 skips this, which also rules out a division by zero.
        left = d - period * (d / period);
    }
    goldstore::setText(m_timeLabel, RV_SECTOA(left));
    // The test uses d because left also reaches 0 at each period boundary while the sale still
    // runs.
    if (d <= 0 && sale.type != goldstore::kMonthCard && !m_closedOnEnd) {
        // Once: closing every window again each second would close what the player opens next.
        m_closedOnEnd = true;
        // The flag and the stop come before the closing, since this view may sit in one of the
        // windows that are removed.
        stopTick();
        PopupWindowManager::getInstance()->removeAllPopupView();
    }
}

void GoldPaySaleView::onClickCostHandle()
{
    goldstore::purchase(*m_offer);
}

void GoldPaySaleView::onClickCloseHandle()
{
    // This removes whichever popup is last, so it relies on the window that holds this view being
    // on top.
    PopupWindowManager::getInstance()->removeLastPopupView();
}

GoldPaySaleCell::~GoldPaySaleCell() = default;

GoldPaySaleCell::GoldPaySaleCell() = default;

GoldPaySaleView::~GoldPaySaleView() = default;

GoldPaySaleView::GoldPaySaleView() = default;
