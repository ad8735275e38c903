/*
 * Shows one monster tile in a popup and starts the attack on it. init copies the tile, loads the
 * sheets and the layout, and then fills the bound labels and nodes from the property tables, using
 * the monster's kind as the key. The reward and life rows are built once from sprites, while the
 * stamina text is refreshed by a notification for as long as the window is on stage. Attacking,
 * adding stamina, the close button and a touch outside the panel all lead to dealRemoveSelf.
 */
#include "scene/world/FieldMonsterWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/RewardNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/items/UseResToolWindow.h"

#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Walked once to load and once to release, so a sheet added here is covered on both sides.
constexpr std::array<int, 3> kSheets = {508, 501, 505};
constexpr float kRewardScale = 0.7F;
constexpr float kSegmentHeight = 27;
constexpr float kFillHeight = 15;
// The gap left at either end of a life fill, so the segment's frame stays visible around it.
constexpr float kFillInset = 4;
constexpr float kTipSeconds = 7.0F;
constexpr int kStaminaItems = 13;
// Adding and removing the observer must use the same name, or the removal would miss it.
constexpr const char* kStaminaNotice = "msg_currentStamine";

// Lets the window fill its texts without checking each label: one the layout did not bind is
// skipped.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

} // namespace

// The tile is stored first, since the texts, both rows and the later attack read it from m_tile. A
// layout that fails to load does not make init fail; the members then stay unbound, which is why
// they are tested before use.
bool FieldMonsterWindow::init(const WorldCityInfo& tile)
{
    m_tile = tile;
    if (!BasePopWindow::init()) {
        return false;
    }
    // Requested ahead of the layout and of the sprites created further down.
    for (const int sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    // Captures nothing, so it does not depend on the window's state when it runs. It releases each
    // sheet once for the one load above.
    setCleanupFunction([] {
        for (const int sheet : kSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
    });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Only touches outside the panel close the window; those inside are left to its buttons.
    setColorShowLayerTouchCallback([this](engine::Touch* touch) {
        if (!isNodeContainTouch(m_touchNode, touch)) {
            dealRemoveSelf();
        }
    });
    const std::string& id = m_tile.monster.kind;
    setText(m_nameLabel, langText(RVUsualMeths::getPropValueByPropName(id, "name")));
    setText(m_monsterLvLabel,
            RegionalController::shared()->getLangForKey1("161215", RVUsualMeths::getPropValueByPropName(id, "level")));
    const engine::Vec2 at = WorldNewManager::getCityPosByCityIndex(m_tile.cityIndex);
    // The format prints no decimals, so a tile at 120, 45 reads "X:120,Y:45".
    setText(m_lvLabel, fmt::sprintf("X:%.f,Y:%.f", at.x, at.y));
    setText(m_infoLabel1, langText("210013"));
    setText(m_infoLabel2, langText("210020") + std::to_string(WorldData::shared()->worldConfig.monsterStaminaCost));
    // The notification handler doubles as the first fill; it ignores its argument, so null will
    // do.
    updateStamine(nullptr);
    setText(m_warnLabel, langText("210004"));
    setText(m_btnMsgLabel, langText("210005"));
    // The button is disabled but stays visible when the player's info does not report the own
    // server, so the monster can still be looked at.
    if (!WorldData::shared()->playerInfo.isMySelfServer() && m_attackBtn) {
        m_attackBtn->setEnabled(false);
    }
    updateRewardByIndex();
    updateLifeNode();
    return true;
}

void FieldMonsterWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_lifeNode", m_lifeNode);
    bind.member("m_rewardNode", m_rewardNode);
    bind.member("m_attackBtn", m_attackBtn);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_hurtInfoLabel", m_hurtInfoLabel);
    bind.member("m_infoLabel1", m_infoLabel1);
    bind.member("m_infoLabel2", m_infoLabel2);
    bind.member("m_infoLabel4", m_infoLabel4);
    bind.member("m_lvLabel", m_lvLabel);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_warnLabel", m_warnLabel);
    bind.member("m_btnMsgLabel", m_btnMsgLabel);
    bind.member("m_monsterLvLabel", m_monsterLvLabel);
    bind.handler("onAttackClick", this, &FieldMonsterWindow::onClickAttack);
    bind.handler("onClickCloseBtn", this, &FieldMonsterWindow::onClickClose);
    bind.handler("onAddClick", this, &FieldMonsterWindow::onAddClick);
}

// Registers for stamina changes only while on stage; the value shown before that comes from init.
void FieldMonsterWindow::onEnter()
{
    BasePopWindow::onEnter();
    RVNotificationObserverManager* notices = RVNotificationObserverManager::sharedNotificationObserverManager();
    notices->postNotification("guide_index_change", engine::String::create("WL_monster"));
    notices->addObserver(this, &FieldMonsterWindow::updateStamine, kStaminaNotice);
}

void FieldMonsterWindow::onExit()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kStaminaNotice);
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->updateDirection();
    }
    BasePopWindow::onExit();
}

// Reads the amount from the manager and not from the notice, so it is right whoever calls it.
void FieldMonsterWindow::updateStamine(engine::Ref* /*object*/)
{
    setText(m_infoLabel4, RegionalController::shared()->getLangForKey1(
                              "211026", std::to_string(WorldNewManager::getInstance()->stamina)));
}

// Lays the icons of both reward columns out in one centred row. It adds children without clearing
// and shifts the node from where it stands, so it is meant to run once per loaded layout.
void FieldMonsterWindow::updateRewardByIndex()
{
    if (!m_rewardNode) {
        return;
    }
    // Counts across both columns, so the second continues where the first ended: at most 3 + 3
    // icons.
    int k = 0;
    for (int column = 1; column <= 2; ++column) {
        std::vector<std::string> entries;
        RVUsualMeths::splitStrByTag(
            RVUsualMeths::getPropValueByPropName(m_tile.monster.kind, fmt::format("rewardshow{}", column)), "|",
            entries);
        // Entries past the third of a column are dropped, and a shorter list is taken whole.
        const size_t taken = std::min(entries.size(), kRewardsPerColumn);
        for (size_t e = 0; e < taken; ++e) {
            // The columns hold different things: the first lists names that are turned into a
            // resource type and its icon, the second lists ids whose "icon" property still lacks
            // the file ending.
            const std::string icon =
                column == 1
                    ? RVUsualMeths::getResIconByType(RewardNewManager::getInstance()->getTypeByNameHandle(entries[e]))
                    : RVUsualMeths::getPropValueByPropName(entries[e], "icon") + ".png";
            // The holder scales and moves background and icon together; the background is added
            // first so that the icon is drawn over it.
            engine::Node* holder = engine::Node::create();
            holder->addChild(RVReloadRes::create_sprite("daoju_di0.png"));
            holder->addChild(RVReloadRes::create_sprite(icon));
            holder->setScale(kRewardScale);
            holder->setPositionX(kRewardStep * static_cast<float>(k));
            m_rewardNode->addChild(holder);
            ++k;
        }
    }
    // Centres the row on the node's former place. Three icons at 0, 90 and 180 are moved by -135 +
    // 45 = -90 and end at -90, 0 and 90; a single icon is not moved at all.
    m_rewardNode->setPositionX(m_rewardNode->getPositionX() - kRewardStep * static_cast<float>(k) / 2 +
                               kRewardStep / 2);
}

// Writes the count as text, then draws one frame per possible life and one fill per life left. The
// text is set even if the layout has no life node.
void FieldMonsterWindow::updateLifeNode()
{
    const int lives = m_tile.monster.lifeCount;
    const int most = m_tile.monster.maxLifeCount;
    setText(m_hurtInfoLabel,
            RegionalController::shared()->getLangForKey2("210001", std::to_string(lives), std::to_string(most)));
    if (!m_lifeNode) {
        return;
    }
    // A monster without a maximum draws no segments, so the width is never used undivided.
    const float w = most > 0 ? kLifeWidth / static_cast<float>(most) : 0;
    // With a maximum of 5 each segment is 460 / 5 = 92 wide and they start at 0, 92, 184, 276 and
    // 368. The left anchor makes x the segment's left edge.
    for (int i = 0; i < most; ++i) {
        engine::Scale9Sprite* segment = RVReloadRes::create_scale_9sprite("tufei_jindu_di1.png");
        segment->setPreferredSize({w, kSegmentHeight});
        segment->setAnchorPoint({0, 0.5F});
        segment->setPositionX(w * static_cast<float>(i));
        m_lifeNode->addChild(segment);
    }
    for (int j = 0; j < lives; ++j) {
        engine::Scale9Sprite* fill = RVReloadRes::create_scale_9sprite("tufei_jindutiao.png");
        fill->setAnchorPoint({0, 0.5F});
        // The inset comes off both ends: a 92 wide segment gets a fill of 84, starting 4 to the
        // right of its frame.
        fill->setPreferredSize({w - 2 * kFillInset, kFillHeight});
        fill->setPositionX(kFillInset + w * static_cast<float>(j));
        m_lifeNode->addChild(fill);
    }
    // The segments run from 0 to 460, so moving the node to -230 centres the bar.
    m_lifeNode->setPositionX(-kLifeWidth / 2);
}

// A refused attack shows a tip and leaves the window open. Otherwise the deployment opens first,
// because it needs the index from m_tile, and the window closes after it.
void FieldMonsterWindow::onClickAttack(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    WorldNewManager* world = WorldNewManager::getInstance();
    if (!world->canAttackBossHandle()) {
        RVUsualMeths::flyTip("", "", langText("E100004"), kTipSeconds, 0.0F, false, std::numeric_limits<int>::max());
        return;
    }
    world->openParadeDeploy(m_tile.cityIndex, 0, 0, -1, -1, "", 0);
    dealRemoveSelf();
}

void FieldMonsterWindow::onClickClose(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    dealRemoveSelf();
}

void FieldMonsterWindow::onAddClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Closes before the next popup is added; nothing after this line uses the window's members.
    dealRemoveSelf();
    PopupWindowManager::getInstance()->addPopupInView(UseResToolWindow::create(kStaminaItems, "", ""), true, false,
                                                      false);
}

engine::ControlButton* FieldMonsterWindow::getGuideNode() const
{
    // Callers must expect null for a missing or hidden button; a disabled one is still returned.
    // The cast gives both branches the same plain pointer type.
    return (m_attackBtn && m_attackBtn->isVisible()) ? static_cast<engine::ControlButton*>(m_attackBtn) : nullptr;
}
