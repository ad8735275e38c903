/*
 * Fills a popup about one monster tile from three sources: a private copy of the tile record, the
 * monster's property rows, and the shared world managers. init does nearly all the work in one
 * pass, so the texts, rewards and life bar show the state at opening. The stamina line alone is
 * refreshed later, through a notification observed from onEnter. The buttons and a tap outside the
 * dialog close the window through dealRemoveSelf, after which its members must not be relied on.
 */
#include "scene/world/MonsterInfoShowWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/RewardNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/items/UseResToolWindow.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <fmt/printf.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr int kMonsterSheet = 508;
constexpr float kRewardScale = 0.8F;
constexpr float kRewardStep = 5;
constexpr float kTipSeconds = 7.0F;
/// The stamina items of the item window.
constexpr int kStaminaItems = 13;

// Gives null when the table itself is missing, so callers test the result before reading a column
// from it.
const engine::Dictionary* rebelRow(const std::string& id)
{
    const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("rebel");
    return table ? table->objectAs<engine::Dictionary>(id) : nullptr;
}

} // namespace

// Gives the sheets back only if init got far enough to take them. When the base init fails the
// flag is still false, and releasing here would upset the balance for other users of the same
// sheets.
MonsterInfoShowWindow::~MonsterInfoShowWindow()
{
    if (m_sheetsHeld) {
        RVReloadRes::do_resource_by_zpv_common_index(kMonsterSheet, false);
        RVReloadRes::do_resource_by_zpv_common_name("Monster", false);
        RVReloadRes::do_resource_by_zpv_common_name("WorldMonster", false);
    }
}

bool MonsterInfoShowWindow::init(const WorldCityInfo& tile)
{
    // Copied before anything else: the code below and the later attack read m_tile, not the
    // caller's reference.
    m_tile = tile;
    if (!BasePopWindow::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_zpv_common_index(kMonsterSheet, true);
    RVReloadRes::do_resource_by_zpv_common_name("WorldMonster", true);
    RVReloadRes::do_resource_by_zpv_common_name("Monster", true);
    // Set once all three sheets are taken, because the destructor returns them as a group. A sheet
    // added above needs its matching release there.
    m_sheetsHeld = true;
    setUsingSelfAnimation(true);
    // The bound members are used only from here on. The labels and nodes filled below are each
    // tested for null first.
    loadLayoutFile(kLayout, this, this);
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    if (m_mainNode) {
        m_mainNode->setPosition({screen.width / 2, screen.height / 2});
    }
    const std::string& id = m_tile.monster.kind;
    if (m_nameLabel) {
        // The "name" property is a language key and has to be translated, while "level" further
        // down is plain text put into a translated sentence.
        m_nameLabel->setString(langText(RVUsualMeths::getPropValueByPropName(id, "name")));
    }
    if (m_levelLabel) {
        m_levelLabel->setString(
            RegionalController::shared()->getLangForKey1("161215", RVUsualMeths::getPropValueByPropName(id, "level")));
    }
    if (m_posLabel) {
        const engine::Vec2 at = WorldNewManager::getCityPosByCityIndex(m_tile.cityIndex);
        // The format prints no decimals, so a position of 12 and 34 reads "X:12,Y:34".
        m_posLabel->setString(fmt::sprintf("X:%.f,Y:%.f", at.x, at.y));
    }
    if (m_tipsLabel1) {
        m_tipsLabel1->setString(langText("200311"));
    }
    if (m_tipsLabel2) {
        m_tipsLabel2->setString(langText("210004"));
    }
    if (m_rewardLabel) {
        m_rewardLabel->setString(langText("210013"));
    }
    if (m_infoLabel2) {
        m_infoLabel2->setString(langText("210020") +
                                std::to_string(WorldData::shared()->worldConfig.monsterStaminaCost));
    }
    // The notification reports later changes only, so the first value has to be written here.
    updateStamine();
    if (m_attackLabel) {
        m_attackLabel->setString(langText("210005"));
    }
    // On a foreign server the button stays in view but is disabled. The rule is kept here;
    // onClickAttack itself asks only canAttackBossHandle.
    if (!WorldData::shared()->playerInfo.isMySelfServer() && m_attackBtn) {
        m_attackBtn->setEnabled(false);
    }
    setColorShowLayerTouchCallback([this](engine::Touch* touch) {
        // Taps inside m_touchNode are let through without effect, so that using the dialog does
        // not close it.
        if (!isNodeContainTouch(m_touchNode, touch)) {
            dealRemoveSelf();
        }
    });
    // Without a row the window still opens, with no picture and an empty speech line.
    const engine::Dictionary* rebel = rebelRow(id);
    if (m_monsterNode && rebel) {
        m_monsterNode->addChild(RVReloadRes::create_sprite(dict_read::text(rebel, "picture") + ".png"));
    }
    if (m_monsterSay) {
        m_monsterSay->setString(rebel ? langText(dict_read::text(rebel, "lang_des")) : "");
    }
    updateRewardByIndex();
    updateLifeNode();
    return true;
}

void MonsterInfoShowWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_attackBtn", m_attackBtn);
    bind.member("m_lifePro", m_lifePro);
    bind.member("m_proLabel", m_proLabel);
    bind.member("m_infoLabel1", m_infoLabel1);
    bind.member("m_infoLabel2", m_infoLabel2);
    bind.member("m_infoLabel4", m_infoLabel4);
    bind.member("m_attackLabel", m_attackLabel);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_levelLabel", m_levelLabel);
    bind.member("m_tipsLabel2", m_tipsLabel2);
    bind.member("m_tipsLabel1", m_tipsLabel1);
    bind.member("m_posLabel", m_posLabel);
    // The layout numbers its slots from 1 and the arrays from 0, so "m_rewardNode1" lands in
    // m_rewardNode[0]. The names must match the layout file letter for letter.
    for (size_t i = 0; i < kRewardSlots; ++i) {
        bind.member("m_rewardNode" + std::to_string(i + 1), m_rewardNode[i]);
        bind.member("m_rewardBGNode" + std::to_string(i + 1), m_rewardBGNode[i]);
    }
    bind.member("m_monsterNode", m_monsterNode);
    bind.member("m_monsterSay", m_monsterSay);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_rewardLabel", m_rewardLabel);
    bind.handler("onAttackClick", this, &MonsterInfoShowWindow::onClickAttack);
    bind.handler("onClickCloseBtn", this, &MonsterInfoShowWindow::onClickClose);
    bind.handler("onAddClick", this, &MonsterInfoShowWindow::onAddClick);
}

void MonsterInfoShowWindow::onEnter()
{
    BasePopWindow::onEnter();
    // Made anew on each entry, since the observation ends with the exit.
    observeUntilExit("msg_currentStamine", &MonsterInfoShowWindow::updateStamine);
}

void MonsterInfoShowWindow::onExit()
{
    // The map scene may already be gone when the window leaves, hence the test.
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->updateDirection();
    }
    BasePopWindow::onExit();
}

// Reads the stamina afresh from the manager, so it serves both as the first fill in init and as
// the observer.
void MonsterInfoShowWindow::updateStamine()
{
    if (m_infoLabel4) {
        m_infoLabel4->setString(RegionalController::shared()->getLangForKey1(
            "211026", std::to_string(WorldNewManager::getInstance()->stamina)));
    }
}

// Fills the slots from left to right across both columns, with k counting the slots used. With
// "a|b" in the first column and "c|d" in the second, a, b and c take the three slots and d is
// dropped. Nothing is cleared beforehand, so a second call would stack new icons on the old ones.
void MonsterInfoShowWindow::updateRewardByIndex()
{
    size_t k = 0;
    for (int column = 1; column <= 2; ++column) {
        std::vector<std::string> entries;
        RVUsualMeths::splitStrByTag(
            RVUsualMeths::getPropValueByPropName(m_tile.monster.kind, fmt::format("rewardshow{}", column)), "|",
            entries);
        const size_t taken = std::min<size_t>(entries.size(), kRewardSlots);
        for (size_t e = 0; e < taken; ++e) {
            // The two columns share the three slots; what does not fit is left out.
            if (k >= kRewardSlots) {
                break;
            }
            // An entry of the first column is a name that maps to a resource type, which has its
            // own icon. An entry of the second is an id whose "icon" property lacks the file
            // extension.
            const std::string icon =
                column == 1
                    ? RVUsualMeths::getResIconByType(RewardNewManager::getInstance()->getTypeByNameHandle(entries[e]))
                    : RVUsualMeths::getPropValueByPropName(entries[e], "icon") + ".png";
            engine::Node* holder = engine::Node::create();
            holder->addChild(RVReloadRes::create_sprite(icon));
            holder->setScale(kRewardScale);
            // The shift comes on top of the slot node's own place: the holders stand at 1, 6 and
            // 11.
            holder->setPositionX(kRewardStep * static_cast<float>(k) + 1);
            if (m_rewardNode[k]) {
                m_rewardNode[k]->addChild(holder);
            }
            // Counts even when the slot's node is null, so the loop below leaves that slot's
            // background visible.
            ++k;
        }
    }
    // Starts at the first unused slot: with one reward the second and third backgrounds are
    // hidden.
    for (size_t i = k; i < kRewardSlots; ++i) {
        if (m_rewardBGNode[i]) {
            m_rewardBGNode[i]->setVisible(false);
        }
    }
}

// The label shows the raw counts while the bar is clamped. With 3 lives of 10 the bar is 81 wide
// out of 270; with 12 of 10 it stays at 270 although the text says 12. The bar's height is kept.
void MonsterInfoShowWindow::updateLifeNode()
{
    const int lives = m_tile.monster.lifeCount;
    const int most = m_tile.monster.maxLifeCount;
    if (m_proLabel) {
        m_proLabel->setString(
            RegionalController::shared()->getLangForKey2("210001", std::to_string(lives), std::to_string(most)));
    }
    if (m_lifePro) {
        // A monster without a maximum shows an empty bar rather than dividing by nothing.
        const double share = most > 0 ? std::clamp(static_cast<double>(lives) / most, 0.0, 1.0) : 0.0;
        m_lifePro->setPreferredSize({static_cast<float>(kLifeBarWidth * share), m_lifePro->getContentSize().height});
    }
}

void MonsterInfoShowWindow::onClickAttack(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    WorldNewManager* world = WorldNewManager::getInstance();
    if (!world->canAttackBossHandle()) {
        RVUsualMeths::flyTip("", "", langText("E100004"), kTipSeconds, 0.0F, false, std::numeric_limits<int>::max());
        // A refused attack leaves the window open.
        return;
    }
    // Must come before the removal, as it still reads m_tile.
    world->openParadeDeploy(m_tile.cityIndex, 0, 0, -1, -1, "", 0);
    // dealRemoveSelf may drop the last reference. This extra one keeps the object alive until the
    // release at the end, which is itself a call on this window.
    retain();
    dealRemoveSelf();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "guide_index_change", engine::String::create("WBU_monster_attack"));
    release();
}

void MonsterInfoShowWindow::onClickClose(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    dealRemoveSelf();
}

void MonsterInfoShowWindow::onAddClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    dealRemoveSelf();
    // Needs nothing from the window, which may no longer exist at this point.
    PopupWindowManager::getInstance()->addPopupInView(UseResToolWindow::create(kStaminaItems, "", ""), true, false,
                                                      false);
}
