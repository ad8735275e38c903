/*
 * Shows the prayer window for a building and plays the effects of each prayer's outcome. init
 * loads the layout, creates a table that still has no rows and sends the state request; the rows
 * come when the get_Pray_List notification runs reNewDeal. A deal_Pray_Buy notification carries
 * the outcome into three fields, which the effect methods then read, so the fields have to be set
 * before any effect starts. The multiplier's stamp runs as a chain of timed callbacks, each step
 * starting the next, and the rows and resource totals are refreshed after every outcome.
 */
#include "view/popup/sacrifice/SacrificePopUpWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/tips/TipsWindows.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kSheets[] = {505, 520, 508, 502, 511};
const engine::Vec2 kBackgroundOrigin(-390, -390);
constexpr float kBackgroundWidth = 640;
constexpr float kBackgroundHeight = 130;
constexpr float kListDrop = 24;
constexpr int kWoodAndFood = 1;
constexpr int kIronAndSilver = 2;
// These numbers are suffixes of effect names, so WishPoolReward_6 to WishPoolReward_9 are created,
// and a changed number asks for another effect.
constexpr int kRewardParticles[] = {6, 7, 8, 9};
constexpr int kLevelUpParticles[] = {1, 3, 4, 5, 6, 7};
constexpr int kFoodCellTag = 100;
constexpr float kAmountStartScale = 0.1F;
constexpr float kAmountGrowSeconds = 0.2F;
constexpr float kAmountScale = 1.2F;
constexpr float kAmountPause = 0.65F;
constexpr float kStampScale = 5.0F;
// Used twice: as the wait before the stamp appears, and as the rest after it has shrunk to normal
// size.
constexpr float kStampPause = 0.25F;
constexpr float kStampSettleSeconds = 0.2F;
constexpr float kFadeOutSeconds = 0.2F;
constexpr float kStampFadeSeconds = 0.1F;
constexpr float kShakeSeconds = 0.1F;
constexpr float kShakeScale = 1.03F;
constexpr float kShakePause = 0.05F;

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

// A null node or an effect that can't be created is skipped, so callers may pass layout nodes
// without testing them first.
void addParticle(engine::Node* node, const std::string& name)
{
    if (!node) {
        return;
    }
    if (engine::ParticleSystem* effect = ParticleManager::createParticle(name, engine::Vec2(0, 0), 0, nullptr)) {
        node->addChild(effect, 0);
    }
}

// A null dictionary, or a lookup that yields no string object, gives 0, so callers need no tests
// of their own.
int integerOf(const engine::Dictionary* dict, const char* key)
{
    const auto* value = dict ? dict->objectAs<engine::String>(key) : nullptr;
    return value ? value->intValue() : 0;
}

} // namespace

SacrificePopUpWindow::SacrificePopUpWindow() = default;
SacrificePopUpWindow::~SacrificePopUpWindow() = default;

bool SacrificePopUpWindow::init(int buildingKey)
{
    // Stored first because setTitle, called further down, looks the building up by this key.
    m_buildingKey = buildingKey;
    if (!BasePopWindow::init()) {
        return false;
    }
    for (const int sheet : kSheets) {
        holdSheet(RVReloadRes::kCommonPattern.data(), sheet);
    }
    setShowUItype(kPageViewType);
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBackgroundOrigin, kBackgroundWidth, kBackgroundHeight);
    // The window takes its size from the layout's root. Without a root, init carries on with the
    // size it had.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setTitle();
    // The extra height is cut to whole points, so 85.6 becomes 85. The same figure lowers the
    // prayer node here and lengthens the picture below, which keeps the two in step.
    const auto extra = static_cast<float>(static_cast<int>(getWindowExtHeight()));
    if (m_doSacriceficeNode) {
        m_doSacriceficeNode->setPositionY(m_doSacriceficeNode->getPositionY() - extra);
    }
    // An empty list gives the table no cells yet, and it is also how reNewDeal recognises the
    // first fill.
    m_rows.clear();
    if (m_infoList) {
        m_table = engine::TableView::create(this, m_infoList->getContentSize(), nullptr);
        if (m_table) {
            m_table->setDirection(engine::ScrollView::Direction::Vertical);
            m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
            m_table->setTouchPriority(1);
            m_table->setName("m_table");
            m_infoList->setPositionY(m_infoList->getPositionY() - kListDrop);
            m_infoList->addChild(m_table);
        }
    }
    // Hidden until an outcome arrives; refreashSacrifyData shows it again.
    if (m_getNumText) {
        m_getNumText->setVisible(false);
    }
    if (m_picture) {
        const engine::Size size = m_picture->getContentSize();
        m_picture->setContentSize(engine::Size(size.width, size.height + extra));
    }
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    // The main building's level decides which of the two nodes is visible, and the conditions are
    // opposite so that they never show together. isIronOpen reads its answer back from the
    // visibility of m_node4, so hiding that node for another reason would change what it reports.
    const bool ironOpen = buildings->getMainBuildingLv() >= buildings->extraResLevel1;
    if (m_node4) {
        m_node4->setVisible(ironOpen);
    }
    if (m_node3) {
        m_node3->setVisible(!ironOpen);
    }
    // Fills the totals at once from the local data, without waiting for the answer to the request
    // sent next.
    updateResShowing();
    getSacrifyData();
    return true;
}

void SacrificePopUpWindow::setTitle()
{
    const BuildDataInfoFun* building = FunctionBuildingController::getInstance()->getFuncBuildingById(m_buildingKey);
    // An unknown building is shown as level 0 with an empty name.
    const int level = building ? building->level : 0;
    std::string subtitle = RegionalController::shared()->getLangForKey1("220177", RV_ITOA(level));
    // At the highest level or above it, an additional text follows the level.
    if (level >= WorldData::shared()->buildingMaxLevel) {
        subtitle += langText("220161");
    }
    setWindowTitleName(building ? langText(building->name) : "", subtitle);
}

// Ties the names used in the layout to the fields and the tip button's handler, so a name has to
// be changed in both places. The other methods test these fields before using them, and a new use
// should do the same.
void SacrificePopUpWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picture", m_picture);
    bind.member("m_infoList", m_infoList);
    bind.member("m_posiNode", m_posiNode);
    bind.member("m_hintNode", m_hintNode);
    bind.member("m_getNumNode", m_getNumNode);
    bind.member("m_dropNode", m_dropNode);
    bind.member("m_middleRewardNode", m_middleRewardNode);
    bind.member("m_desText", m_desText);
    bind.member("m_getNumText", m_getNumText);
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_doSacriceficeNode", m_doSacriceficeNode);
    bind.member("m_leftNode", m_leftNode);
    bind.member("m_middleNode", m_middleNode);
    bind.member("m_rightNode", m_rightNode);
    bind.member("m_topNode", m_topNode);
    bind.member("m_woodNode", m_woodNode);
    bind.member("m_foodNode", m_foodNode);
    bind.member("m_ironNode", m_ironNode);
    bind.member("m_node3", m_node3);
    bind.member("m_node4", m_node4);
    bind.member("m_useWoodTxt", m_useWoodTxt);
    bind.member("m_useFoodTxt", m_useFoodTxt);
    bind.member("m_useIronTxt", m_useIronTxt);
    bind.member("m_useSliverTxt", m_useSliverTxt);
    bind.member("m_useWoodTxt1", m_useWoodTxt1);
    bind.member("m_useFoodTxt1", m_useFoodTxt1);
    bind.member("m_useSliverTxt1", m_useSliverTxt1);
    bind.member("m_ironSpr", m_ironSpr);
    bind.handler("onTipBtnClick", this, &SacrificePopUpWindow::onTipsBtnClick);
}

void SacrificePopUpWindow::onEnter()
{
    BasePopWindow::onEnter();
    // Both observers are set up each time the window enters, and their names must match the posted
    // ones exactly.
    observeUntilExit("get_Pray_List", &SacrificePopUpWindow::reNewDeal);
    observeUntilExit("deal_Pray_Buy", &SacrificePopUpWindow::refreashSacrifyData);
    // A key of 0 means no building: the HUD is not asked for the popup frame, and the title stays
    // as init set it.
    if (m_buildingKey != 0) {
        if (UIMainScence* hud = UIMainScence::getInstance()) {
            hud->showPopupViewWithType(kPopupViewType);
        }
        setTitle();
    }
}

void SacrificePopUpWindow::onExit()
{
    // Posted on every exit, whether or not a prayer was made.
    record_services::post("guide_index_change", engine::String::create("sacrifice_3"));
    BasePopWindow::onExit();
}

// Returns nothing to the caller: the data is read from WorldData when reNewDeal runs.
void SacrificePopUpWindow::getSacrifyData()
{
    MainManagerController::getInstance()->showWaitingPanel();
    DceBaseModify request;
    request.set_type(BaseOp::PrayerState);
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
}

// Serves the first fill and every later refresh. The argument is ignored, which is why
// refreashSacrifyData can pass null.
void SacrificePopUpWindow::reNewDeal(engine::Ref* /*object*/)
{
    // Must be read before the assignment below, after which the list is never empty.
    bool hadRows = !m_rows.empty();
    m_rows = {kWoodAndFood, kIronAndSilver};
    // Two rows take 2 * 124 = 248 points, and with 5 points of tolerance a list of 243 or more
    // shows both. There is then no scroll position worth restoring.
    if (m_infoList && m_infoList->getContentSize().height >= 2 * kRowHeight - 5) {
        hadRows = false;
    }
    if (m_table) {
        m_table->setTouchEnabled(false);
        // Taken before the reload and put back after it, so that a short list doesn't jump while
        // the player is scrolled down. On the first fill the offset belongs to an empty table and
        // is dropped.
        const engine::Vec2 offset = m_table->getContentOffset();
        m_table->reloadData();
        if (hadRows) {
            m_table->setContentOffset(offset, false);
        }
    }
    // A negative count is shown as 0.
    const int left = std::max(WorldData::shared()->prayInfo.getFreeCountLeft(), 0);
    setText(m_desText, langText("220231") + " : " + RV_CMD_ITOA(left));
    updateResShowing();
}

// Writes wood, food and silver to two sets of labels, whichever node is visible, so no refresh is
// needed when the visible one changes. Iron has a single label.
void SacrificePopUpWindow::updateResShowing()
{
    const ShortageInfo& r = WorldData::shared()->resources;
    setText(m_useWoodTxt, RV_ITOA_K(r.wood));
    setText(m_useWoodTxt1, RV_ITOA_K(r.wood));
    setText(m_useFoodTxt, RV_ITOA_K(r.food));
    setText(m_useFoodTxt1, RV_ITOA_K(r.food));
    setText(m_useIronTxt, RV_ITOA_K(r.iron));
    setText(m_useSliverTxt, RV_ITOA_K(r.silver));
    setText(m_useSliverTxt1, RV_ITOA_K(r.silver));
}

void SacrificePopUpWindow::refreashSacrifyData(engine::Ref* object)
{
    // A null object or one of another type makes the cast give null, and integerOf then turns all
    // three values into 0.
    const auto* outcome = dynamic_cast<engine::Dictionary*>(object);
    m_amountGained = integerOf(outcome, "num");
    m_multiplier = integerOf(outcome, "hint");
    m_resourceKind = integerOf(outcome, "resource");
    // Reads m_multiplier and, through addDropGoodsAnim, m_resourceKind, so it must come after the
    // three assignments.
    addPoolAnimition();
    if (m_getNumText) {
        // A new prayer can arrive while the last amount is still animating. Its old sequence would
        // fade and hide the new number, so it is stopped, and visibility, scale and opacity are
        // reset because the last run leaves the label hidden, enlarged and transparent.
        m_getNumText->stopAllActions();
        m_getNumText->setVisible(true);
        m_getNumText->setScale(kAmountStartScale);
        m_getNumText->setString(RV_CMD_ITOA(m_amountGained));
        m_getNumText->setOpacity(255);
        // The number grows from 0.1 to 1.2 in 0.2 seconds and rests for 0.65, so GetGoodsAnimEnd
        // runs about 0.85 seconds after the outcome.
        m_getNumText->runAction(engine::Sequence::create(
            engine::EaseSineIn::create(engine::ScaleTo::create(kAmountGrowSeconds, kAmountScale)),
            engine::DelayTime::create(kAmountPause),
            engine::CallFunc::create(this, &SacrificePopUpWindow::GetGoodsAnimEnd)));
    }
    if (m_getNumNode) {
        // Clears the effects of the previous prayer, which would otherwise pile up under the node.
        m_getNumNode->removeAllChildrenWithCleanup(true);
        for (const int number : kRewardParticles) {
            addParticle(m_getNumNode, fmt::sprintf("WishPoolReward_%s", RV_ITOA_S(number)));
        }
    }
    if (m_hintNode) {
        m_hintNode->removeAllChildrenWithCleanup(true);
    }
    // The old stamp has just left the node with its other children. Clearing the field keeps
    // GetGoodsAnimEnd from fading it when the new prayer has no stamp.
    m_hintLabel = nullptr;
    if (m_multiplier > 1) {
        // 5 and 10 have stamps of their own, and every other value above 1 takes X2.
        const char* stamp = m_multiplier == 5 ? "X5" : m_multiplier == 10 ? "X10" : "X2";
        m_hintLabel = RVLabelBMFont::create(stamp, "Font/goldExchangePer.fnt");
        if (m_hintLabel && m_hintNode) {
            m_hintNode->addChild(m_hintLabel);
            // The stamp starts at five times its size and fully transparent. EndHintingAnim1 makes
            // it visible after 0.25 seconds, once the amount has finished growing.
            m_hintLabel->setScale(kStampScale);
            m_hintLabel->setOpacity(0);
            m_hintLabel->runAction(
                engine::Sequence::create(engine::DelayTime::create(kStampPause),
                                         engine::CallFunc::create(this, &SacrificePopUpWindow::EndHintingAnim1)));
        }
    }
    reNewDeal(nullptr);
}

void SacrificePopUpWindow::addPoolAnimition()
{
    if (m_middleRewardNode) {
        m_middleRewardNode->removeAllChildrenWithCleanup(true);
        // 0, the value of a missing multiplier, counts as a normal prayer, as 1 does.
        if (m_multiplier <= 1) {
            addParticle(m_middleRewardNode, "WishingNormal_1");
        } else {
            for (const char* name : {"WishingCrit_1", "WishingCrit_2", "WishingCrit_3"}) {
                addParticle(m_middleRewardNode, name);
            }
        }
    }
    addDropGoodsAnim();
}

void SacrificePopUpWindow::addDropGoodsAnim()
{
    if (!m_dropNode) {
        return;
    }
    // Emptied before the kind is checked, so an outcome without a valid kind still removes the
    // last drop.
    m_dropNode->removeAllChildrenWithCleanup(true);
    // Indexed by m_resourceKind, so the order is part of the data's meaning: 0 is wood, 1 food, 2
    // iron and 3 stone. The field's starting value of -1 falls outside and drops nothing.
    static constexpr std::array<const char*, 4> kDrops = {"WishingCrit_wood", "WishingCrit_food", "WishingCrit_iron",
                                                          "WishingCrit_stone"};
    if (m_resourceKind < 0 || m_resourceKind >= static_cast<int>(kDrops.size())) {
        return;
    }
    engine::ParticleSystem* effect =
        ParticleManager::createParticle(kDrops.at(static_cast<size_t>(m_resourceKind)), engine::Vec2(0, 0), 0, nullptr);
    if (!effect) {
        return;
    }
    // With a batch, the effect has to be a child of the batch and the batch a child of the node.
    // Without one, the effect is added to the node directly.
    engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(effect);
    if (!batch) {
        m_dropNode->addChild(effect);
        return;
    }
    m_dropNode->addChild(batch);
    batch->addChild(effect);
}

// Last step of the amount's sequence: the number fades for 0.2 seconds and is then hidden. A stamp
// exists only when the multiplier was above 1.
void SacrificePopUpWindow::GetGoodsAnimEnd()
{
    if (m_getNumText) {
        m_getNumText->runAction(
            engine::Sequence::create(engine::FadeOut::create(kFadeOutSeconds), engine::Hide::create()));
    }
    if (m_hintLabel) {
        m_hintLabel->runAction(engine::FadeOut::create(kStampFadeSeconds));
    }
}

// Shows the stamp at 0.25 seconds after the outcome, shrinks it to normal size by 0.45 and, after
// a rest, hands over to EndHintingAnimition at about 0.70.
void SacrificePopUpWindow::EndHintingAnim1()
{
    if (!m_hintLabel) {
        return;
    }
    m_hintLabel->stopAllActions();
    m_hintLabel->setOpacity(255);
    m_hintLabel->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kStampSettleSeconds, 1.0F), engine::DelayTime::create(kStampPause),
        engine::CallFunc::create(this, &SacrificePopUpWindow::EndHintingAnimition)));
}

void SacrificePopUpWindow::EndHintingAnimition()
{
    if (m_hintLabel) {
        m_hintLabel->stopAllActions();
        // The shake starts 0.05 seconds later, at about 0.75, and the stamp fades after it is
        // triggered, without waiting for it to finish.
        m_hintLabel->runAction(
            engine::Sequence::create(engine::DelayTime::create(kShakePause),
                                     engine::CallFunc::create(this, &SacrificePopUpWindow::addShakeAnimination),
                                     engine::FadeOut::create(kStampFadeSeconds)));
    }
    if (m_multiplier == 5 || m_multiplier == 10) {
        addScienceResultAnimition();
    }
    if (m_multiplier == 10) {
        addLvUpAnimition();
    }
}

void SacrificePopUpWindow::addShakeAnimination()
{
    // Shakes the bound content node, or the whole window when there is none.
    engine::Node* shaken = m_totalNode ? m_totalNode.getObject() : static_cast<engine::Node*>(this);
    // Grows by 3 percent and returns in 0.1 seconds each way. The end scale is a fixed 1, so the
    // node is expected to rest at that scale.
    shaken->runAction(
        engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(kShakeSeconds, kShakeScale)),
                                 engine::EaseSineIn::create(engine::ScaleTo::create(kShakeSeconds, 1.0F))));
}

// Played for a multiplier of 10. The effects go under m_hintNode, which the next outcome empties,
// so they need no clean-up here.
void SacrificePopUpWindow::addLvUpAnimition()
{
    for (const int number : kLevelUpParticles) {
        addParticle(m_hintNode, fmt::sprintf("LevelUp_%d", number));
    }
}

void SacrificePopUpWindow::addComAnimition()
{
    // getObject gives plain node pointers, so the braced list has one element type; null nodes are
    // left to addParticle.
    for (engine::Node* node : {m_leftNode.getObject(), m_middleNode.getObject(), m_rightNode.getObject()}) {
        addParticle(node, "Wishing_1");
    }
    addParticle(m_topNode, "Wishing_2");
}

void SacrificePopUpWindow::onTipsBtnClick()
{
    PopupWindowManager::getInstance()->addPopupView(
        TipsWindow::create(langText("220200"), engine::TextHAlignment::Center), false, true, nullptr);
}

// Finds the node a guide step points at. A key that reads as a number from 1 up to the count of
// found rows picks that row's container: with both rows present, "2" gives the second. Any other
// key falls back to the first child tagged as the food cell, and null means nothing suitable is on
// the list.
engine::Node* SacrificePopUpWindow::getUiGuideNode(const std::string& key)
{
    if (!m_table) {
        return nullptr;
    }
    const int n = engine::String(key).intValue();
    std::vector<SacrificeCells*> shown;
    // Rows for which the table returns no cell are left out, so the number in the key counts the
    // cells found and not the entries of m_rows.
    for (unsigned i = 0; i < m_rows.size(); ++i) {
        if (auto* row = dynamic_cast<SacrificeCells*>(m_table->cellAtIndex(i))) {
            shown.push_back(row);
        }
    }
    if (n >= 1 && static_cast<size_t>(n) <= shown.size()) {
        return shown[static_cast<size_t>(n - 1)]->getContainer();
    }
    for (SacrificeCells* row : shown) {
        if (engine::Node* container = row->getContainer()) {
            if (engine::Node* food = container->getChildByTag(kFoodCellTag)) {
                return food;
            }
        }
    }
    return nullptr;
}

engine::Size SacrificePopUpWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned /*idx*/)
{
    return {kRowWidth, kRowHeight};
}

engine::Size SacrificePopUpWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {kRowWidth, kRowHeight};
}

engine::TableViewCell* SacrificePopUpWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    // An index past the list gives type 0 and not a read out of bounds.
    const int rowType = idx < m_rows.size() ? m_rows[idx] : 0;
    // A reused cell still shows its former row, so its data has to be set again before it is
    // returned.
    if (auto* reused = dynamic_cast<SacrificeCells*>(table->dequeueCell(""))) {
        reused->setCellData(rowType);
        return reused;
    }
    return SacrificeCells::create(rowType);
}

// 0 until the first reNewDeal, and 2 from then on.
unsigned SacrificePopUpWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_rows.size());
}
