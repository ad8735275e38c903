/*
 * Shows the dialog for a newly reached player level, with its gains, rewards and effects, and
 * sends the request that collects the level's reward. init compares the rows of this level and the
 * one before, adds the power gain to the local player data and fills the labels and the reward
 * grid. onEnter then starts the effects, which follow one another through delayed actions and the
 * scheduler. A touch outside the panel or a successful share flies the rewards off and collects
 * them, while the collect button skips the flight and opens the talent window. All three end in
 * dealRewardCollect, which removes the window, so whatever needs its nodes must run first.
 */
#include "view/popup/player/UserUpgradeWindow.h"

#include "Ext/RVLangText.h"
#include "controller/city/TalentNewManager.h"
#include "controller/event/RewardNewManager.h"
#include "controller/guide/InstructController.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/AwardFlyPic.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/general/GeneralSkillListWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"

#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/TableViewCell.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>

namespace {

// The constructor and the destructor must use the same name, or the observer is not found again
// when it is removed.
constexpr const char* kFeedResult = "MFBFeedDialogResult";
constexpr const char* kPowerNotice = "msg_collect_soldier_add_power";
constexpr const char* kValueFont = "Font/viplevel.fnt";
constexpr const char* kTalentTree = "50000";
// The default name, link and picture stand only while no share row is found; a row replaces them
// all.
constexpr const char* kDefaultShareName = "Ravenmoor";
constexpr const char* kDefaultShareLink = "https://ravenmoor.game/play";
constexpr const char* kDefaultSharePicture = "https://ravenmoor.game/share/level-up.png";
// Stands in for the level cap when the world data holds none, so that an ordinary level is not
// marked as the highest.
constexpr int kLevelCapDefault = 99999;
constexpr int kItemRewardType = 7;
constexpr float kPortraitScale = 1.2F;
constexpr float kHatLift = 40;
constexpr float kValuePadding = 5;
constexpr float kSlotSize = 70;
constexpr float kIconSize = 60;
constexpr int kShadeOpacity = 64;
const engine::Vec2 kSlotCentre{57, 45};
const engine::Vec2 kAmountPlace{30, -9};
constexpr float kAmountFontSize = 20;
constexpr int kSlotZ = 1000;
constexpr float kParticleDelay = 0.15F;
constexpr float kRewardStagger = 0.1F;
// These counts are also the last number in the particle names: Capacity_1 to Capacity_6 and
// LevelUp_1 to LevelUp_7.
constexpr int kCapacityParticles = 6;
constexpr int kHatParticles = 7;
constexpr int kFireworkBursts = 4;
// Fireworks_1 to Fireworks_4 make the burst, and Fireworks_5 is added to the same batch later as
// its close.
constexpr int kFireworkClose = 5;
// Seconds before each spark of addEffect starts, read by the index of m_lihua, so it needs at
// least as many entries as that array.
constexpr float kSparkDelays[] = {1.0F / 3, 0.5F, 2.0F / 3, 1.0F};

/// A level row by its id, which a level from the server may push past the integer range.
const engine::Dictionary* levelRow(std::int64_t id)
{
    return RegionalController::shared()->DBXMLManager()->getDictByKey(std::to_string(id));
}

// Makes a particle at the origin of whatever node the caller adds it to. Callers check for null
// and then go on without that effect.
engine::Node* particle(const std::string& name)
{
    return ParticleManager::createParticle(name, engine::Vec2(0, 0), 0, nullptr);
}

/// The pop of the title and the gain numbers.
engine::Sequence* popSequence()
{
    // The scale overshoots to 1.3, dips to 0.9, rises to 1.1 and settles at 1.0, in 0.125 + 0.125
    // + 0.125 + 0.25 = 0.625 seconds. Each call builds a new sequence, since each node needs an
    // action of its own.
    return engine::Sequence::create(engine::ScaleTo::create(0.125F, 1.3F), engine::ScaleTo::create(0.125F, 0.9F),
                                    engine::ScaleTo::create(0.125F, 1.1F), engine::ScaleTo::create(0.25F, 1.0F));
}

} // namespace

UserUpgradeWindow::UserUpgradeWindow()
{
    // Observed for the object's whole life and not just between onEnter and onExit, so the
    // destructor has to end it; otherwise a later result would go to a destroyed window.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &UserUpgradeWindow::shareResultSuccess, kFeedResult);
}

UserUpgradeWindow::~UserUpgradeWindow()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kFeedResult);
}

void UserUpgradeWindow::bindLayout(LayoutBindings& bind)
{
    // The strings are the names used in the layout, so a rename has to be made on both sides. The
    // code checks most of these members for null before it uses them.
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_lvLabel", m_lvLabel);
    bind.member("m_powLabel", m_powLabel);
    bind.member("m_powNumLabel", m_powNumLabel);
    bind.member("m_skillLabel", m_skillLabel);
    bind.member("m_skillNumLabel", m_skillNumLabel);
    bind.member("m_rewardTitleLabel", m_rewardTitleLabel);
    bind.member("m_rewardlist", m_rewardlist);
    bind.member("m_hatAnimNode", m_hatAnimNode);
    bind.member("m_LvAnimNode", m_LvAnimNode);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_kuangBG", m_kuangBG);
    bind.member("m_likeNode", m_likeNode);
    bind.member("m_effectContainer", m_effectContainer);
    bind.member("m_fbTxt", m_fbTxt);
    bind.member("m_fbShareBtn", m_fbShareBtn);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_collectBtn", m_collectBtn);
    bind.member("m_talentNode", m_talentNode);
    bind.member("m_centerNode", m_centerNode);
    bind.member("m_stamineNode", m_stamineNode);
    bind.member("m_headPicNode", m_headPicNode);
    bind.member("m_talentValueBg9Spr", m_talentValueBg9Spr);
    bind.member("m_stamineValueBg9Spr", m_stamineValueBg9Spr);
    // The layout counts from 1 and the array from 0: player_lihua1 is m_lihua[0] and takes the
    // first entry of kSparkDelays.
    bind.member("player_lihua1", m_lihua[0]);
    bind.member("player_lihua2", m_lihua[1]);
    bind.member("player_lihua3", m_lihua[2]);
    bind.member("player_lihua4", m_lihua[3]);
    bind.handler("onShareBtnClick", this, &UserUpgradeWindow::dealShareClick);
    bind.handler("onCollectClick", this, &UserUpgradeWindow::dealCollectClick);
}

// True only if the share row exists, is not null and has ON set to 1. init also asks for a level
// above kShareLevel before it shows the share node.
bool UserUpgradeWindow::shareEnabled()
{
    const auto& shares = WorldData::shared()->shareRows;
    const auto found = shares.find(kShareId);
    return found != shares.end() && found->second && dict_read::integer(found->second, "ON") == 1;
}

// Stretches the background to end kValuePadding past the label's right edge, which holds if both
// share a parent and are anchored at their left. Call it after the text and the font are set, as
// both change the label's width.
void UserUpgradeWindow::fitValueBackground(engine::Scale9Sprite* background, engine::Node* label)
{
    if (!background || !label) {
        return;
    }
    // A label at x 100, 40 wide at scale 0.5, over a background at x 90 gives 100 + 20 - 90 + 5 =
    // 35.
    const float width = label->getPositionX() + label->getContentSize().width * label->getScaleX() -
                        background->getPositionX() + kValuePadding;
    background->setPreferredSize(engine::Size(width, background->getContentSize().height));
}

bool UserUpgradeWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kAtlas);
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    // Has to exist before the grid asks for its cells, because gridAtIndex adds to it without a
    // check.
    m_gridCells = engine::Array::create();
    TalentNewManager::getInstance()->makeEndownHandle();

    WorldData* world = WorldData::shared();
    PlayerDataInfo& player = world->playerInfo;
    if (m_headPicNode) {
        m_headPicNode->removeAllChildren();
        if (engine::Node* shine = particle("equip_ShineBG")) {
            m_headPicNode->addChild(shine, 0);
        }
    }
    if (m_effectContainer) {
        if (engine::Node* light = particle("BgShineLight_Common")) {
            m_effectContainer->addChild(light, 0);
        }
    }
    // The portrait is added after the shine, and after the node was emptied, so that it is drawn
    // over the shine.
    if (m_headPicNode) {
        if (engine::Sprite* portrait = RVReloadRes::create_sprite(player.getIcon())) {
            portrait->setScale(kPortraitScale);
            m_headPicNode->addChild(portrait);
        }
    }
    if (m_rewardTitleLabel) {
        m_rewardTitleLabel->setString(langText("120023"));
    }
    if (m_hatAnimNode) {
        m_hatAnimNode->setPositionY(m_hatAnimNode->getPositionY() + kHatLift);
    }
    if (m_titleLabel) {
        m_titleLabel->setString(kTitle);
    }
    m_level = player.level;
    // A cap of 0 or less counts as unknown and becomes 99999. At the cap or above it the level
    // number gets the text 220161 appended.
    const int maxLevel = world->playerMaxLevel > 0 ? world->playerMaxLevel : kLevelCapDefault;
    if (m_lvLabel) {
        m_lvLabel->setString(std::to_string(m_level) + (m_level >= maxLevel ? langText("220161") : std::string()));
    }

    // At level 10 these are the rows kLevelRowBase + 10 and kLevelRowBase + 9, and the gains are
    // the differences between them. The sum is made in 64 bits so that a huge level cannot
    // overflow it.
    const engine::Dictionary* now = levelRow(std::int64_t{kLevelRowBase} + m_level);
    const engine::Dictionary* before = levelRow(std::int64_t{kLevelRowBase} - 1 + m_level);
    // A row with less power than the one before counts as no gain, so the total is never lowered
    // here.
    const int powerGain = std::max(0, dict_read::integer(now, "power") - dict_read::integer(before, "power"));
    const int staminaGain =
        std::max(0, dict_read::integer(now, "point_limit") - dict_read::integer(before, "point_limit"));
    const int talentGain = dict_read::integer(now, "strategy_point") - dict_read::integer(before, "strategy_point");
    // Done before the check for rewards, so the power counts even when no dialog opens. The notice
    // follows the change so that its observers can read the new total.
    player.totalPower += powerGain;
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kPowerNotice);

    if (m_skillNumLabel) {
        m_skillNumLabel->setString(std::to_string(talentGain));
        m_skillNumLabel->setFntFile(kValueFont);
        fitValueBackground(m_talentValueBg9Spr, m_skillNumLabel);
    }
    // Without a stamina gain its node is hidden and the talent node moves to the centre, so no gap
    // is left beside it.
    if (staminaGain == 0) {
        if (m_stamineNode) {
            m_stamineNode->setVisible(false);
        }
        if (m_talentNode && m_centerNode) {
            m_talentNode->setPosition(m_centerNode->getPosition());
        }
    } else if (m_powNumLabel) {
        // Despite its name, this label shows the gain in point_limit and not the power gain, which
        // has no label of its own here.
        m_powNumLabel->setString(std::to_string(staminaGain));
        m_powNumLabel->setFntFile(kValueFont);
        fitValueBackground(m_stamineValueBg9Spr, m_powNumLabel);
    }
    if (m_powLabel) {
        m_powLabel->setString(langText("120035"));
    }
    if (m_skillLabel) {
        m_skillLabel->setString(langText("120022"));
    }
    if (m_fbTxt) {
        m_fbTxt->setString(langText("107098"));
    }
    RVUsualMeths::setButtonLabelStr(m_fbShareBtn, langText("107098"));

    // The rewards come from the row of the level before: the row of level 9 holds what is given
    // for reaching level 10.
    const std::string items = dict_read::text(before, "item_show");
    if (items.empty()) {
        // Nothing to show: the reward is collected at once and no dialog opens.
        dealRewardClick(nullptr, engine::ControlEvent{});
        return false;
    }
    // Ids and amounts are parallel lists joined by position: "a|b" with "1|5" means one of a and
    // five of b. They must be filled before the grid is created, which counts its rows from the
    // ids.
    RVUsualMeths::splitStrByTag(items, "|", m_rewardIds);
    RVUsualMeths::splitStrByTag(dict_read::text(before, "number_show"), "|", m_rewardAmounts);

    RVUsualMeths::setButtonLabelStr(m_collectBtn, langText("120034"));
    // With the button disabled and hidden, a touch outside the panel still collects the reward.
    if (InstructController::share()->isInEmpiral() && m_collectBtn) {
        m_collectBtn->setEnabled(false);
        m_collectBtn->setVisible(false);
        m_collectBtn->setOpacity(0);
    }

    // Rounds up to whole rows: with 4 rewards a row, 9 rewards give (9 - 1) / 4 + 1 = 3 rows and
    // so two growth steps. One row gives no growth, as the layout already has room for it.
    const int rows = (static_cast<int>(m_rewardIds.size()) - 1) / kGrowthPerRow + 1;
    m_growth = rows >= 2 ? kGrowthStep * static_cast<float>(rows - 1) : 0;
    if (m_growth > 0) {
        if (m_rewardlist) {
            const engine::Size area = m_rewardlist->getContentSize();
            m_rewardlist->setContentSize(engine::Size(area.width, area.height + m_growth));
        }
        for (engine::Scale9Sprite* frame :
             {static_cast<engine::Scale9Sprite*>(m_buildBG), static_cast<engine::Scale9Sprite*>(m_kuangBG)}) {
            if (frame) {
                const engine::Size size = frame->getContentSize();
                frame->setPreferredSize(engine::Size(size.width, size.height + m_growth));
                // The frame grows by m_growth and moves down by half of it, so a frame anchored at
                // its centre keeps its top edge and grows only downwards.
                frame->setPositionY(frame->getPositionY() - m_growth / 2);
            }
        }
    }

    // Read after the growth above, so that the grid gets the enlarged area.
    const engine::Size gridArea = m_rewardlist ? m_rewardlist->getContentSize() : engine::Size();
    m_grid = RVMultiColTableView::create(this, gridArea, nullptr);
    m_grid->setDirection(engine::ScrollView::Direction::Vertical);
    m_grid->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_grid->setMultiColTableViewDelegate(this);
    m_grid->setTouchPriority(1);
    if (m_rewardlist) {
        m_rewardlist->addChild(m_grid);
    }
    // The grid takes no touches and so cannot be scrolled by hand, which is why the list area is
    // made to grow with the rows.
    m_grid->setTouchEnabled(false);
    m_grid->reloadData();

    if (m_level > kShareLevel && shareEnabled() && m_likeNode) {
        // The share node moves down by the full growth, as far as the lower edge of the frames
        // did.
        m_likeNode->setPositionY(m_likeNode->getPositionY() - m_growth);
        m_likeNode->setVisible(true);
    }
    m_waitingPanel = nullptr;
    if (m_level == kAwayLevel) {
        // Stays set while the dialog is shown; onExit clears it, as it does for the flag set by
        // dealShareClick.
        world->isLeavingApp = true;
    }
    claimTouches(1, true);
    addEffect();
    return true;
}

void UserUpgradeWindow::onEnter()
{
    BasePopWindow::onEnter();
    startLvAnimation();
}

// Clears the flag that init or dealShareClick may have set and stops the fireworks, so that none
// starts on a window that has left the scene.
void UserUpgradeWindow::onExit()
{
    WorldData::shared()->isLeavingApp = false;
    engine::Director::getInstance().getScheduler().unschedule(this, &UserUpgradeWindow::startGiftAnim);
    BasePopWindow::onExit();
}

// --- collecting ----------------------------------------------------------------------------------------------------

void UserUpgradeWindow::dealRewardCollect()
{
    DcePlayerModify request;
    request.set_type(PlayerOp::CollectLevelUpReward);
    // The level comes from the lord's data and not from m_level, so the request names the level
    // whose reward is pending there.
    request.set_level(WorldData::shared()->lordInfo.levelUpRewardLevel);
    NetManager::getInstance()->SendMessage(kMessageId<DcePlayerModify>, request, true);
    // The window goes without waiting for the server's answer, so nothing here can react to a
    // refusal.
    dealRemoveSelf();
}

// Flies the rewards off before collecting, since the flight reads icon positions from nodes that
// go with the window. When init calls this without rewards the list is empty and only the request
// is sent.
void UserUpgradeWindow::dealRewardClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (!m_rewardIds.empty()) {
        startGetRewardAnim();
    }
    dealRewardCollect();
}

void UserUpgradeWindow::dealCollectClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // dealRewardCollect removes the window and could release its last reference, so this one keeps
    // it alive until the handler returns.
    engine::RefPtr<UserUpgradeWindow> self(this);
    dealRewardCollect();
    auto& commanders = WorldData::shared()->generals;
    // The talent window is created for the first general, or with null if the player has none.
    NormalDataInfo* first = commanders.empty() ? nullptr : &commanders.begin()->second;
    if (GeneralSkillListWindow* talents = GeneralSkillListWindow::create(first, kTalentTree, "")) {
        PopupWindowManager::getInstance()->addPopupInView(talents, true, false, false);
    }
}

// Only closes the window: unlike the other ways out, it sends no collect request.
void UserUpgradeWindow::dealConfirmClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// --- sharing -------------------------------------------------------------------------------------------------------

void UserUpgradeWindow::fillShareContent()
{
    // Starts from the defaults, so the content is usable without a share row. If there is a row,
    // its fields replace them even where they are empty.
    m_share = ShareContent{.name = kDefaultShareName,
                           .caption = langText("107088"),
                           .description = langText("107087"),
                           .link = kDefaultShareLink,
                           .picture = kDefaultSharePicture};
    const auto& shares = WorldData::shared()->shareRows;
    const auto found = shares.find(kShareId);
    if (found == shares.end() || !found->second) {
        return;
    }
    const engine::Dictionary* entry = found->second;
    RegionalController* texts = RegionalController::shared();
    m_share.name = texts->getLangForKey(dict_read::text(entry, "name"));
    m_share.caption = texts->getLangForKey(dict_read::text(entry, "caption"));
    // The level is put into the translated text, so m_level must be set by then. The untranslated
    // key is kept separately in linkDescription.
    m_share.description = texts->getLangForKey1(dict_read::text(entry, "linkDescription"), std::to_string(m_level));
    m_share.link = dict_read::text(entry, "link");
    m_share.picture = dict_read::text(entry, "pictureUrl");
    m_share.ref = dict_read::text(entry, "ref");
    m_share.linkDescription = dict_read::text(entry, "linkDescription");
}

void UserUpgradeWindow::dealShareClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_fbShareBtn) {
        // Disabled so that a second tap cannot put up another waiting panel; nothing in this class
        // enables it again.
        m_fbShareBtn->setEnabled(false);
    }
    WorldData::shared()->isLeavingApp = true;
    fillShareContent();
    m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_fbShareBtn, kShadeOpacity);
}

void UserUpgradeWindow::shareResultSuccess(engine::Ref* /*object*/)
{
    // The delay leaves the dialog up for kCloseAfterShare seconds before dealSlowClose ends it.
    // The notification's object is not read.
    scheduleOnce(&UserUpgradeWindow::dealSlowClose, kCloseAfterShare);
}

void UserUpgradeWindow::dealSlowClose(float /*dt*/)
{
    // The waiting panel is taken down before the window it belongs to goes; the reward is then
    // collected just as on a touch outside.
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
    dealRewardClick(nullptr, engine::ControlEvent{});
}

// --- the grid ------------------------------------------------------------------------------------------------------

engine::Size UserUpgradeWindow::gridSizeForTable(RVMultiColTableView* /*table*/)
{
    return {kGridWidth, kGridHeight};
}

unsigned UserUpgradeWindow::numberOfGridsInCell(RVMultiColTableView* /*table*/)
{
    return kGridsPerRow;
}

unsigned UserUpgradeWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    // Rounds up so that a partly filled last row is counted: with 4 a row, 6 rewards give (6 + 3)
    // / 4 = 2 rows, and no rewards give 0.
    return static_cast<unsigned>((m_rewardIds.size() + kGridsPerRow - 1) / kGridsPerRow);
}

// Finds a cell by its place in the order of creation; null if there is no array yet or the index
// is past its end.
engine::TableViewCell* UserUpgradeWindow::gridCell(size_t index) const
{
    return m_gridCells && index < m_gridCells->count() ? m_gridCells->objectAt<engine::TableViewCell>(index) : nullptr;
}

engine::TableViewCell* UserUpgradeWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    // The last row may have places beyond the rewards: 2 rows of 4 ask for indexes up to 7, and
    // with 6 rewards 6 and 7 get no cell.
    if (index >= m_rewardIds.size()) {
        return nullptr;
    }
    if (engine::TableViewCell* reused = table->dequeueGrid()) {
        return reused;
    }
    auto* cell = engine::TableViewCell::create();
    // Kept in the order of creation, because startGetRewardAnim pairs the cell at place j with the
    // reward at place j.
    m_gridCells->addObject(cell);
    auto* slot = engine::Node::create();
    slot->setPosition(kSlotCentre);
    // startGetRewardAnim finds the icon through kSlotTag on the cell and kIconTag on the slot, so
    // both tags and this nesting must stay.
    cell->addChild(slot, kSlotZ, kSlotTag);

    const std::string& id = m_rewardIds[index];
    if (engine::Scale9Sprite* frame = RVReloadRes::create_scale_9sprite("mail_icon_touxiang.png")) {
        frame->setPreferredSize(engine::Size(kSlotSize, kSlotSize));
        slot->addChild(frame);
    }
    const int color = std::atoi(RVUsualMeths::getPropValueByPropName(id, "color").c_str());
    if (engine::Sprite* quality = RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(color))) {
        RVUsualMeths::setSpriteMaxSize(quality, static_cast<int>(kIconSize), false);
        slot->addChild(quality);
    }
    const std::string picture =
        RewardNewManager::getInstance()->getPicByTypeHandle(kItemRewardType, std::atoi(id.c_str()));
    if (engine::Scale9Sprite* icon = RVReloadRes::create_scale_9sprite(picture)) {
        const float width = icon->getContentSize().width;
        // Only shrinks: an icon 120 wide gets 60 / 120 = 0.5, one 40 wide keeps 1. The test for 0
        // avoids a division by zero.
        icon->setScale(width > 0 ? std::min(1.0F, kIconSize / width) : 1.0F);
        slot->addChild(icon, 0, kIconTag);
    }
    // A shorter amount list leaves the later rewards without an amount.
    const std::string amount = index < m_rewardAmounts.size() ? m_rewardAmounts[index] : std::string();
    // An amount of 1 is left blank, so only larger stacks carry a number.
    RVLabel* label = RVLabel::create(amount == "1" ? std::string() : amount);
    label->setAnchorPoint(engine::Vec2(1, 1));
    label->setHorizontalAlignment(engine::TextHAlignment::Right);
    label->setVerticalAlignment(engine::TextVAlignment::Top);
    label->setFontSize(kAmountFontSize);
    label->setColor(engine::Color3B(255, 255, 255));
    label->setPosition(kAmountPlace);
    slot->addChild(label);
    return cell;
}

// --- touches -------------------------------------------------------------------------------------------------------

bool UserUpgradeWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Claims only touches that begin outside the panel, so those inside it do not lead to a
    // collection.
    return !isNodeContainTouch(m_touchNode, touch);
}

void UserUpgradeWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A touch that began outside but is lifted over the panel does nothing, so a player can still
    // take it back by dragging in.
    if (isNodeContainTouch(m_touchNode, touch)) {
        return;
    }
    if (!m_rewardIds.empty()) {
        startGetRewardAnim();
    }
    dealRewardCollect();
}

// --- the effects ---------------------------------------------------------------------------------------------------

void UserUpgradeWindow::startLvAnimation()
{
    if (m_titleLabel) {
        // The label's own scale, which the pop then animates; the label's text keeps its size inside it.
        m_titleLabel->engine::Node::setScale(0.1F);
        m_titleLabel->runAction(popSequence());
    }
    for (engine::Node* number :
         {static_cast<engine::Node*>(m_powNumLabel), static_cast<engine::Node*>(m_skillNumLabel)}) {
        if (number) {
            number->runAction(popSequence());
        }
    }
    // The particles begin 0.15 seconds in, while the pop of 0.625 seconds is still running.
    runAction(engine::Sequence::create(engine::DelayTime::create(kParticleDelay),
                                       engine::CallFunc::create(this, &UserUpgradeWindow::startLvUpParticle)));
}

// Runs again whenever the window re-enters the scene, so it first clears the old particles, the
// counters and the schedule instead of adding a second set.
void UserUpgradeWindow::startLvUpParticle()
{
    if (m_LvAnimNode) {
        m_LvAnimNode->removeAllChildren();
    }
    ParticleManager::initParticle(false);
    if (engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(nullptr)) {
        for (int i = 1; i <= kCapacityParticles; ++i) {
            if (engine::Node* system = particle("Capacity_" + std::to_string(i))) {
                batch->addChild(system);
                system->setPosition(0, 0);
                system->setAnchorPoint(engine::Vec2(0, 0));
            }
        }
        if (m_LvAnimNode) {
            m_LvAnimNode->addChild(batch);
        }
    }
    starthatParticle();
    SoundNewManager::sharedSound()->playEffects("ui_levelup");
    // Both counters restart together before the schedule, because the tags that join a firework to
    // its close are built from them.
    m_fireworksStarted = 0;
    m_fireworksFinished = 0;
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    scheduler.unschedule(this, &UserUpgradeWindow::startGiftAnim);
    scheduler.schedule(this, &UserUpgradeWindow::startGiftAnim, kFireworkInterval, kFireworks - 1, 0, false);
}

void UserUpgradeWindow::starthatParticle()
{
    if (!m_hatAnimNode) {
        return;
    }
    m_hatAnimNode->removeAllChildren();
    if (engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(nullptr)) {
        for (int i = 1; i <= kHatParticles; ++i) {
            if (engine::Node* system = particle("LevelUp_" + std::to_string(i))) {
                batch->addChild(system);
            }
        }
        m_hatAnimNode->addChild(batch);
    }
}

void UserUpgradeWindow::startGiftAnim(float /*dt*/)
{
    // Counted even if no batch can be made. The end action below runs in that case too, so the
    // count of ends stays in step with the count of starts.
    const int k = ++m_fireworksStarted;
    engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(nullptr);
    if (batch) {
        for (int i = 1; i <= kFireworkBursts; ++i) {
            if (engine::Node* system = particle("Fireworks_" + std::to_string(i))) {
                batch->addChild(system);
            }
        }
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        // At least 1, since a screen size of 0 would make the remainder below a division by zero.
        const long width = std::max(1L, static_cast<long>(screen.width));
        const long height = std::max(1L, static_cast<long>(screen.height));
        const long x = lrand48() % width;
        const long y = lrand48() % height;
        // The tag carries the number of the firework: the third gets kFireworkTag + 3, by which
        // startGiftEndAnim finds it.
        addChild(batch, kFireworkTag, kFireworkTag + k);
        batch->setPosition(static_cast<float>(x), static_cast<float>(y));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kFireworkEnd),
                                       engine::CallFunc::create(this, &UserUpgradeWindow::startGiftEndAnim)));
}

void UserUpgradeWindow::startGiftEndAnim()
{
    // Every firework waits the same kFireworkEnd, so they end in the order they began and the
    // third end belongs to the third start. If that batch is missing, the close is skipped.
    const int k = ++m_fireworksFinished;
    if (engine::Node* batch = getChildByTag(kFireworkTag + k)) {
        if (engine::Node* close = particle("Fireworks_" + std::to_string(kFireworkClose))) {
            batch->addChild(close);
        }
    }
}

void UserUpgradeWindow::addEffect()
{
    for (size_t i = 0; i < m_lihua.size(); ++i) {
        SelfParticle* spark = ParticleManager::createParticle("player_lihua", engine::Vec2(0, 0), 0, nullptr);
        if (!spark) {
            continue;
        }
        // The spark is stopped and hidden until its delay is over; playParticle then restarts it
        // and makes it visible.
        spark->stopSystem();
        spark->setVisible(false);
        spark->setAutoRemoveOnFinish(true);
        if (m_lihua[i]) {
            m_lihua[i]->addChild(spark);
        }
        // The action holds a reference because the spark may have no parent, when its place is
        // missing from the layout, or may remove itself on finishing before the callback runs.
        engine::RefPtr<engine::ParticleSystem> held(spark);
        runAction(engine::Sequence::create(engine::DelayTime::create(kSparkDelays[i]),
                                           engine::CallFunc::create([this, held] { playParticle(held.get()); })));
    }
}

void UserUpgradeWindow::playParticle(engine::ParticleSystem* system)
{
    if (system) {
        system->resetSystem();
        system->setVisible(true);
    }
}

void UserUpgradeWindow::startGetRewardAnim()
{
    const size_t m = gridCellCount();
    std::vector<float> delays;
    for (size_t j = 0; j < m; ++j) {
        // Three cells get the delays 0.1, 0.2 and 0.3 seconds. The shuffle then deals them out, so
        // the rewards leave one by one in random order.
        delays.push_back(static_cast<float>(j + 1) * kRewardStagger);
    }
    std::shuffle(delays.begin(), delays.end(), std::mt19937(std::random_device{}()));
    for (size_t j = 0; j < m; ++j) {
        engine::TableViewCell* cell = gridCell(j);
        engine::Node* slot = cell ? cell->getChildByTag(kSlotTag) : nullptr;
        engine::Node* icon = slot ? slot->getChildByTag(kIconTag) : nullptr;
        // A cell whose picture could not be made has no icon to start from, so its reward is left
        // out of the flight but is still collected.
        if (!icon || j >= m_rewardIds.size()) {
            continue;
        }
        const std::string picture =
            RewardNewManager::getInstance()->getPicByTypeHandle(kItemRewardType, std::atoi(m_rewardIds[j].c_str()));
        // Taken in world space, because the flying picture is not placed inside the icon's slot.
        const engine::Vec2 start = icon->getParent()->convertToWorldSpace(icon->getPosition());
        AwardFlyPic::addFlyAwardAnimation("goods", start, picture, delays[j]);
        SoundNewManager::sharedSound()->playEffects("ui_button02");
    }
}
