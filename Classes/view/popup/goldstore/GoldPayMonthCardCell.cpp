/*
 * Shows the monthly card in one of two states, chosen once in init by comparing the world time
 * with the card's end: running, with the days left, or on offer, with its gold. A tick each second
 * rewrites the days left and centres that pair of labels again, but does not switch between the
 * states. The sparkles are made during init and grouped into particle batches by blend function
 * under two holder nodes; leaving the scene empties both the holders and the batch lists. Taps on
 * the buttons go to the shared purchase and gift functions.
 */
#include "view/popup/goldstore/GoldPayMonthCardCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/main/PayNpUtils.h"
#include "controller/regional/RegionalController.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/format.h>

namespace {

constexpr float kGoldIconGap = 20;

// One particle effect to place: group 0 goes under m_par0 and group 1 under m_par1, and position
// is set on the particle itself.
struct Sparkle {
    const char* name;
    engine::Vec2 position;
    int group;
};
constexpr Sparkle kSparkles[] = {
    {"MONTH1", {0, 0}, 0},  {"MONTH2", {220, -12}, 0}, {"MONTH3", {0, 0}, 1},
    {"MONTH4", {2, -1}, 1}, {"MONTH5", {-6, 7}, 1},
};

} // namespace

// Refuses a null offer before anything else, so the tick and the click handlers can dereference
// m_goldSwapItem without a test.
bool GoldPayMonthCardCell::init(std::shared_ptr<GoldSwapItem> offer)
{
    if (!offer) {
        return false;
    }
    m_goldSwapItem = std::move(offer);
    const GoldSwapItem& card = *m_goldSwapItem;
    loadLayoutFile(kLayout, this, this);
    if (m_cellNode) {
        setContentSize(m_cellNode->getContentSize());
    }
    goldstore::setText(m_name, langText("103201"));
    // Needs m_par0 and m_par1 bound, so it has to follow the loading of the layout; without a
    // holder no batch is made and the sparkles are dropped.
    initParticle();
    const std::string price = PayNpUtils::getDollarTextMulti(card, false);
    // The end itself no longer counts as running: with an end of 1000, time 999 shows the running
    // card and time 1000 the offer.
    if (WorldData::shared()->getWorldTime() < card.monthCardEnd) {
        goldstore::show(m_adNode, false);
        goldstore::show(m_buyNode, true);
        goldstore::setText(m_leftLabel, langText("103205"));
        goldstore::setText(m_monthItemNameLabel,
                           RegionalController::shared()->getLangForKey1("103204", card.goldDoller));
        goldstore::setTitleForAll(m_besttBtn, price);
    } else {
        goldstore::show(m_adNode, true);
        goldstore::show(m_buyNode, false);
        goldstore::setTitleForAll(m_besttBtn, price);
        goldstore::setText(m_getGoldNumText, card.goldDoller);
        // Puts the icon to the left of the number, so the text must be set first for its width to
        // be right. With the number at x 300, 200 wide and scaled by 0.5, the icon lands at 300 -
        // 100 - 20 = 180.
        if (m_goldIconSpr && m_getGoldNumText) {
            m_goldIconSpr->setPositionX(m_getGoldNumText->getPositionX() -
                                        m_getGoldNumText->getContentSize().width * m_getGoldNumText->getScaleX() -
                                        kGoldIconGap);
        }
        goldstore::setText(m_mulDayLabel, langText("103203"));
        goldstore::setText(m_addDayLabel, langText("103206"));
    }
    goldstore::setText(m_percentLabel, card.percent + "%");
    listenTouches(kTouchPriority, false);
    tickEverySecond(&GoldPayMonthCardCell::onEnterFrame);
    // Fills and centres the days-left pair at once instead of leaving it as the layout has it
    // until the first tick.
    refreshData();
    return true;
}

void GoldPayMonthCardCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_cellNode", m_cellNode);
    bind.member("m_name", m_name);
    bind.member("m_buyNode", m_buyNode);
    bind.member("m_adNode", m_adNode);
    bind.member("m_leftLabel", m_leftLabel);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_monthItemNameLabel", m_monthItemNameLabel);
    bind.member("m_getGoldNumText", m_getGoldNumText);
    bind.member("m_goldIconSpr", m_goldIconSpr);
    bind.member("m_mulDayLabel", m_mulDayLabel);
    bind.member("m_addDayLabel", m_addDayLabel);
    bind.member("m_percentLabel", m_percentLabel);
    bind.member("m_costBtn", m_costBtn);
    bind.member("m_besttBtn", m_besttBtn);
    bind.member("m_touchMoreNode1", m_touchMoreNode1);
    bind.member("m_monthCardBgNode", m_monthCardBgNode);
    bind.member("m_monthCardNode", m_monthCardNode);
    bind.member("m_par0", m_par0);
    bind.member("m_par1", m_par1);
    bind.handler("onClickCostBtn", this, &GoldPayMonthCardCell::onClickCostBtn);
    bind.handler("onAllClick", this, &GoldPayMonthCardCell::onAllClick);
    bind.handler("onClickGivePackageBtn", this, &GoldPayMonthCardCell::onClickGivePackageBtn);
}

// The lists are cleared together with the holders: a batch still listed but detached from its
// holder would go on taking new particles that are never drawn.
void GoldPayMonthCardCell::onExit()
{
    GoldStoreNode::onExit();
    m_batches0.clear();
    m_batches1.clear();
    for (engine::Node* holder : {m_par0.getObject(), m_par1.getObject()}) {
        if (holder) {
            holder->removeAllChildren();
        }
    }
}

void GoldPayMonthCardCell::refreshData()
{
    onEnterFrame(0);
}

// Integer division drops the part of a day, so two and a half days left reads "2d" and the last
// day reads "0d".
void GoldPayMonthCardCell::onEnterFrame(float)
{
    const int left = m_goldSwapItem->monthCardEnd - WorldData::shared()->getWorldTime();
    goldstore::setText(m_timeLabel, fmt::format("{}d", left / goldstore::kSecondsPerDay));
    if (!m_timeLabel || !m_leftLabel) {
        return;
    }
    // Widths are taken after the new text is set. With the left label 100 wide and the time 50,
    // the pair is 160 wide and starts at 308 - 80 = 228; the positions become 328 and 338. This
    // relies on the left label being anchored at its right edge and the time label at its left
    // edge.
    const float leftWidth = m_leftLabel->getContentSize().width;
    const float width = m_timeLabel->getContentSize().width + leftWidth + kPairGap;
    const float x0 = kPairCentreX - width / 2;
    m_leftLabel->setPositionX(x0 + leftWidth);
    m_timeLabel->setPositionX(x0 + leftWidth + kPairGap);
}

// An effect that cannot be created is skipped, and the others still appear.
void GoldPayMonthCardCell::initParticle()
{
    for (const Sparkle& sparkle : kSparkles) {
        if (engine::ParticleSystem* particle =
                ParticleManager::createParticle(sparkle.name, engine::Vec2(0, 0), 0, nullptr)) {
            particle->setPosition(sparkle.position);
            addParticleToBatch(particle, sparkle.group);
        }
    }
}

// Puts the particle into a batch of its group with the same blend function, making one if none
// matches. Other group numbers are ignored.
void GoldPayMonthCardCell::addParticleToBatch(engine::ParticleSystem* particle, int group)
{
    if (!particle || (group != 0 && group != 1)) {
        return;
    }
    // Taken by reference, because the emplace_back at the end has to reach the member list; a copy
    // would lose the batch and each particle would get its own.
    auto& batches = group == 0 ? m_batches0 : m_batches1;
    engine::Node* holder = group == 0 ? m_par0.getObject() : m_par1.getObject();
    for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
        if ((*it)->getBlendFunc() == particle->getBlendFunc()) {
            (*it)->addChild(particle);
            return;
        }
    }
    engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(nullptr);
    if (!batch || !holder) {
        return;
    }
    // The batch takes over the particle's blend function, which is what lets the search above find
    // it for the next particle that blends alike.
    batch->setBlendFunc(particle->getBlendFunc());
    holder->addChild(batch);
    batch->addChild(particle);
    batches.emplace_back(batch);
}

engine::Rect GoldPayMonthCardCell::getCostBtnRect() const
{
    return goldstore::rectInNode(m_costBtn, this);
}

void GoldPayMonthCardCell::onClickCostBtn()
{
    goldstore::purchase(*m_goldSwapItem);
}

// Bound to a different layout handler than onClickCostBtn but leads to the same purchase.
void GoldPayMonthCardCell::onAllClick()
{
    goldstore::purchase(*m_goldSwapItem);
}

void GoldPayMonthCardCell::onClickGivePackageBtn()
{
    goldstore::giftOffer(*m_goldSwapItem);
}

// Claims only touches inside m_touchMoreNode1 and stores the position for those alone.
bool GoldPayMonthCardCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    if (!isNodeContainTouch(m_touchMoreNode1, touch)) {
        return false;
    }
    m_touchBeganPos = touch->getLocation();
    return true;
}

// Defaulted here, where the label, sprite, button and particle types that the header only
// forward-declares are included.
GoldPayMonthCardCell::~GoldPayMonthCardCell() = default;

GoldPayMonthCardCell::GoldPayMonthCardCell() = default;
