/*
 * Fills the table cells that report monster fights in three looks: first kill, loss or miss, and
 * victory. Each init goes through loadView, which stores the look and the entry, loads the layout
 * and binds the nodes that look has; the cell's own data method then stores the entry again and
 * fills the texts, troop figures and rewards from it. The filling steps read m_entry, so keep has
 * to run before them. While on stage a cell also listens for touches, and a tap on the position
 * panel jumps to the monster's tile.
 */
#include "view/popup/mail/MonsterMailCells.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/RewardNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MailFreakCellList.h"
#include "model/ToolDataInfo.h"
#include "view/popup/mail/MailTapToTile.h"
#include "view/popup/mail/MailWorldJump.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Reward type whose value is a nested dictionary with an item id and a count; for other types the
// value is a plain number.
constexpr int kItemReward = 7;
// Heights of icon, name and amount in the first reward row; drawRewards subtracts the row shift
// from each, so the three keep their distances in later rows.
constexpr float kIconY = -9;
constexpr float kNameY = -73.6F;
constexpr float kAmountY = -97.6F;
constexpr int kFrameSize = 102;
constexpr int kItemBgSize = 80;
constexpr int kIconSize = 96;
constexpr float kRewardFont = 21;
const engine::Color3B kRewardName{133, 83, 4};
const engine::Color3B kRewardAmount{0, 134, 0};
// Widest a monster picture may appear; narrower ones keep their own size.
constexpr float kMonsterPicture = 96;
// Entry type for which a touch on the position panel is accepted.
constexpr int kMonsterReport = 3;

// Looks differ in the labels they have, so a null label is passed over here instead of at every
// call.
void say(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

/// A tile coordinate as a whole number.
std::string coordinate(float value)
{
    char text[32];
    // Precision zero prints no decimal point and rounds instead of cutting off: 511.6 becomes
    // "512".
    std::snprintf(text, sizeof(text), "%.f", static_cast<double>(value));
    return text;
}

// Changes the width and keeps the height. A nine-part panel has to be resized through its
// preferred size so that its picture stretches to match; other nodes just take a new content size.
void widen(engine::Node* node, float width)
{
    if (!node) {
        return;
    }
    const float height = node->getContentSize().height;
    if (auto* panel = dynamic_cast<engine::Scale9Sprite*>(node)) {
        panel->setPreferredSize({width, height});
    } else {
        node->setContentSize({width, height});
    }
}

// Returns the sprite so that the caller can size it in the same expression.
engine::Sprite* centred(engine::Sprite* sprite, engine::Node* parent, float x, float y)
{
    sprite->setAnchorPoint({0.5F, 0.5F});
    sprite->setPosition({x, y});
    parent->addChild(sprite);
    return sprite;
}

RVLabel* rewardLabel(engine::Node* parent, const std::string& text, const engine::Color3B& colour, float x, float y)
{
    RVLabel* label = RVLabel::create(text, kRewardFont);
    label->setColor(colour);
    label->setAnchorPoint({0.5F, 0.5F});
    label->setPosition({x, y});
    parent->addChild(label);
    return label;
}

} // namespace

MonsterMailView::MonsterMailView() = default;
MonsterMailView::~MonsterMailView() = default;

// Rounds up to whole rows. If kColumns were 4, four rewards would give 3 / 4 + 1 = 1 row and five
// would give 4 / 4 + 1 = 2. A missing entry or list counts as no rewards; with more than one
// column, -1 / kColumns truncates to 0 and the result is still 1.
int MonsterMailView::rewardRows(const MailFreakInfo* entry)
{
    const int n = entry && entry->rateReward ? static_cast<int>(entry->rateReward->count()) : 0;
    return (n - 1) / kColumns + 1;
}

// Common start of the three cells. It returns true whatever loadLayoutFile yields, which is why
// the filling methods test their nodes.
bool MonsterMailView::loadView(Look look, std::string_view layout, MailFreakInfo* entry, MailFreakCellList* list,
                               int index)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    // Has to precede loadLayoutFile, because bindLayout chooses the names to bind by m_look.
    m_look = look;
    keep(entry, list, index);
    m_root = loadLayoutFile(layout, this, this);
    setContentSize({kWidth, kHeight});
    return true;
}

void MonsterMailView::keep(MailFreakInfo* entry, MailFreakCellList* list, int index)
{
    m_entry = entry;
    m_list = list;
    m_index = index;
}

// Binds only what the current look's layout offers: the totals and the reward panel are left out
// for a loss, the first-kill tip belongs to the first kill, and the miss and fail nodes to a loss.
// Members that are not bound stay unset, so shared code must test them.
void MonsterMailView::bindLayout(LayoutBindings& bind)
{
    const bool firstKill = m_look == Look::FirstKill;
    const bool lost = m_look == Look::Lost;
    const bool victory = m_look == Look::Victory;
    if (!lost) {
        bind.member("m_totalNode", m_totalNode);
    }
    bind.member("m_headNode", m_headNode);
    bind.member("m_underlineSpr", m_underlineSpr);
    bind.member("m_posBG", m_posBG);
    bind.member("m_titleText", m_titleText);
    bind.member("m_timeText", m_timeText);
    bind.member("m_nameText", m_nameText);
    bind.member("m_posTxt", m_posTxt);
    if (firstKill) {
        bind.member("m_firstkillTipText", m_firstkillTipText);
    }
    if (lost || victory) {
        bind.member("m_tipText", m_tipText);
    }
    if (!lost) {
        bind.member("m_rewardBG", m_rewardBG);
        bind.member("m_rewardTitleText", m_rewardTitleText);
    }
    bind.member("m_rewardNode", m_rewardNode);
    bind.member("m_powerTitleText", m_powerTitleText);
    bind.member("m_powerText", m_powerText);
    bind.member("m_woundedTitleText", m_woundedTitleText);
    bind.member("m_woundedText", m_woundedText);
    bind.member("m_numTitleText", m_numTitleText);
    // The first-kill layout names its value label so.
    bind.member(firstKill ? "m_nunText" : "m_numText", m_numText);
    bind.member("m_killTitleText", m_killTitleText);
    bind.member("m_killText", m_killText);
    bind.member("m_armInfoNode", m_armInfoNode);
    if (lost) {
        bind.member("m_missText", m_missText);
        bind.member("m_nodeMiss", m_nodeMiss);
        bind.member("m_nodeFail", m_nodeFail);
    }
}

// The level stays text as the property table gives it; without an entry the result is empty.
std::string MonsterMailView::levelText() const
{
    return m_entry ? RVUsualMeths::getPropValueByPropName(m_entry->monsterId, "level") : std::string();
}

std::string MonsterMailView::nameText() const
{
    return m_entry ? RVUsualMeths::getNameByPropId(m_entry->monsterId) : std::string();
}

// Fills what all three looks have in common: time, name with level, tile position and monster
// picture.
void MonsterMailView::fillShared()
{
    if (!m_entry) {
        return;
    }
    say(m_timeText, RVUsualMeths::timeStampToDate(m_entry->createTime));
    say(m_nameText, nameText() + " Lv." + levelText());
    // The entry stores the tile as a single index; it is split into x and y only for display,
    // while the jump in onTouchEnded uses the index itself.
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(m_entry->xy));
    say(m_posTxt, RegionalController::shared()->getLangForKey2("160902", coordinate(tile.x), coordinate(tile.y)));
    if (m_posTxt) {
        // The content width ignores scaling, so it is multiplied by the label's scale: 200 at a
        // scale of 0.5 asks for a panel 100 wide. The text must be set before this is measured.
        const float width = m_posTxt->getContentSize().width * m_posTxt->getOriginScaleX();
        widen(m_posBG, width);
        widen(m_underlineSpr, width);
    }
    if (m_headNode) {
        // The data methods can run again on the same cell, and without this the old picture would
        // remain under the new one.
        m_headNode->removeAllChildren();
        engine::Sprite* picture =
            RVReloadRes::create_sprite(RVUsualMeths::getPropValueByPropName(m_entry->monsterId, "monster") + ".png");
        const float width = picture->getContentSize().width;
        // Shrinks but does not enlarge: a width of 192 gives 96 / 192 = 0.5, a width of 64 stays
        // at 1. A zero width also gives 1, which avoids the division.
        picture->setScale(width > 0 ? std::min(1.0F, kMonsterPicture / width) : 1.0F);
        m_headNode->addChild(picture);
    }
}

// Label names and contents differ here: m_woundedText shows the total, m_killText the survivors
// and m_numText the hurt. Go by the entry's fields when changing a line.
void MonsterMailView::fillTroops()
{
    if (!m_entry) {
        return;
    }
    say(m_woundedTitleText, RegionalController::shared()->getLangForKey1("200074", ""));
    say(m_woundedText, RV_CMD_ITOA(m_entry->total));
    say(m_powerTitleText, langText("220149"));
    say(m_powerText, "-" + RV_CMD_ITOA(m_entry->powerLost));
    say(m_killTitleText, langText("160913"));
    say(m_killText, RV_CMD_ITOA(m_entry->survived));
    say(m_numTitleText, langText("160912"));
    say(m_numText, RV_CMD_ITOA(m_entry->hurt));
}

// Lays the rewards out in rows of kColumns and then makes room for any rows beyond the first. The
// caller passes as lower the node that sits below the rewards and has to move down; null is
// allowed.
void MonsterMailView::drawRewards(engine::Node* lower)
{
    if (!m_entry || !m_entry->rateReward || !m_rewardNode) {
        return;
    }
    engine::Array* rewards = m_entry->rateReward;
    const int n = static_cast<int>(rewards->count());
    const int rows = rewardRows(m_entry);
    // Starts the row so that it is centred on 0 when the column step is twice 70: three rewards in
    // one row start at -140, a single one at 0. Later rows use the same start, so a shorter last
    // row is aligned left.
    const float x0 = -70.0F * static_cast<float>(std::min(n, kColumns) - 1);
    for (int i = 0; i < n; ++i) {
        const auto* reward = dynamic_cast<const engine::Dictionary*>(rewards->objectAtIndex(static_cast<unsigned>(i)));
        // A malformed entry leaves its slot empty; the following rewards keep their places, and
        // the row count still includes it.
        if (!reward) {
            continue;
        }
        // The remainder gives the column and the whole quotient the row, so the index runs left to
        // right, then down.
        const float x = x0 + kColumnStep * static_cast<float>(i % kColumns);
        const float rowShift = kRowStep * static_cast<float>(i / kColumns);
        const int type = dict_read::integer(reward, "type");
        int value = 0;
        int64_t amount = 0;
        if (type == kItemReward) {
            const auto* item = dynamic_cast<const engine::Dictionary*>(reward->objectForKey("value"));
            value = std::atoi(dict_read::text(item, "itemId").c_str());
            // An item takes rewardAdd as its amount when that key is present, otherwise count.
            amount = dict_read::integer(item, dict_read::has(item, "rewardAdd") ? "rewardAdd" : "count");
        } else {
            value = dict_read::integer(reward, "value");
            // For other types the one number serves as the amount and also as the value used to
            // look up picture and name.
            amount = value;
        }
        // Frame, item background and icon share one position and are added in this order, so the
        // later ones are drawn over the earlier.
        RVUsualMeths::setSpriteMaxSize(
            centred(RVReloadRes::create_sprite("icon_kuang.png"), m_rewardNode, x, kIconY - rowShift), kFrameSize,
            false);
        if (type == kItemReward) {
            const int colour = ToolNewManager::getInstance()->getToolInfoByIdHandle(value)->color;
            // A negative colour means no background, and the icon then sits directly on the frame.
            if (colour >= 0) {
                RVUsualMeths::setSpriteMaxSize(
                    centred(RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(colour)), m_rewardNode, x,
                            kIconY - rowShift),
                    kItemBgSize, false);
            }
        }
        RVUsualMeths::setSpriteMaxSize(
            centred(RVReloadRes::create_sprite(RewardNewManager::getInstance()->getPicByTypeHandle(type, value)),
                    m_rewardNode, x, kIconY - rowShift),
            kIconSize, false);
        rewardLabel(m_rewardNode, RewardNewManager::getInstance()->getNameByTypeHandle(type, value), kRewardName, x,
                    kNameY - rowShift);
        rewardLabel(m_rewardNode, "+" + RV_CMD_ITOA(amount), kRewardAmount, x, kAmountY - rowShift);
    }
    if (rows <= 1) {
        return;
    }
    // The layout already has room for one row, so only the extra ones count: three rows grow by
    // two row steps. The panel gets taller by this amount, m_totalNode rises by it and the lower
    // node sinks by it.
    const float grow = static_cast<float>(rows - 1) * kRowStep;
    if (m_rewardBG) {
        const engine::Size size = m_rewardBG->getContentSize();
        m_rewardBG->setPreferredSize({size.width, size.height + grow});
    }
    if (m_totalNode) {
        m_totalNode->setPositionY(m_totalNode->getPositionY() + grow);
    }
    if (lower) {
        lower->setPositionY(lower->getPositionY() - grow);
    }
}

void MonsterMailView::onEnter()
{
    engine::TableViewCell::onEnter();
    // The flag pairs each registration with one removal, so entering twice in a row does not add
    // the cell to the dispatcher again.
    if (!m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
        m_touchRegistered = true;
    }
}

void MonsterMailView::onExit()
{
    // Removed before the base class exits, so that the dispatcher no longer refers to a cell that
    // has left the stage.
    if (m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
        m_touchRegistered = false;
    }
    engine::TableViewCell::onExit();
}

bool MonsterMailView::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Recorded before the claim is decided, because onTouchEnded measures the finger's travel from
    // here.
    m_touchStart = touch->getLocation();
    return m_entry && m_entry->type == kMonsterReport && m_posBG && mail_tap::isTouchOnShownNode(m_posBG, touch);
}

void MonsterMailView::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Compares vertical travel only: a finger that moved further than kTapTravel was scrolling the
    // list, and the jump is dropped. Travel of exactly kTapTravel still counts as a tap.
    if (!m_entry || std::fabs(touch->getLocation().y - m_touchStart.y) > kTapTravel) {
        return;
    }
    mail_jump::toWorldIndex(m_entry->xy);
}

// --- the three views ---------------------------------------------------------------------------------------------

bool MonsterFirstKillMailCell::init(MailFreakInfo* entry, MailFreakCellList* list, int index)
{
    if (!loadView(Look::FirstKill, kLayout, entry, list, index)) {
        return false;
    }
    setCellData(entry, list, index);
    return true;
}

void MonsterFirstKillMailCell::setCellData(MailFreakInfo* entry, MailFreakCellList* list, int index)
{
    keep(entry, list, index);
    fillShared();
    say(m_titleText, langText("210007"));
    const std::string level = levelText();
    // The tip names this level and the next: level "5" gives 5 and 6. Text that is not a number is
    // read as 0, so the second value would be 1.
    say(m_firstkillTipText,
        RegionalController::shared()->getLangForKey2("103759", level, RV_ITOA(std::atoi(level.c_str()) + 1)));
    say(m_rewardTitleText, langText("210013"));
    // The tip text is the node below the rewards in this look, so it moves down when there is more
    // than one row.
    drawRewards(m_firstkillTipText);
}

bool MonsterFailMailCell::init(MailFreakInfo* entry, MailFreakCellList* list, int index, bool miss)
{
    if (!loadView(Look::Lost, kLayout, entry, list, index)) {
        return false;
    }
    // One layout serves both outcomes, and exactly one of the two nodes is shown. The choice is
    // made here, while setData fills in the texts and receives the same flag.
    if (m_nodeMiss) {
        m_nodeMiss->setVisible(miss);
    }
    if (m_nodeFail) {
        m_nodeFail->setVisible(!miss);
    }
    setData(entry, list, index, miss);
    return true;
}

void MonsterFailMailCell::setData(MailFreakInfo* entry, MailFreakCellList* list, int index, bool miss)
{
    keep(entry, list, index);
    fillShared();
    say(m_tipText, RegionalController::shared()->getLangForKey2("210006", levelText(), nameText()));
    // A miss gets a title and a line naming the monster; the troop figures are filled only for a
    // fight that was lost.
    if (miss) {
        say(m_titleText, langText("210008"));
        say(m_missText, RegionalController::shared()->getLangForKey1("210009", nameText()));
    } else {
        say(m_titleText, langText("210012"));
        fillTroops();
    }
}

bool MonsterVictoryMailCell::init(MailFreakInfo* entry, MailFreakCellList* list, int index)
{
    if (!loadView(Look::Victory, kLayout, entry, list, index)) {
        return false;
    }
    setData(entry, list, index);
    return true;
}

void MonsterVictoryMailCell::setData(MailFreakInfo* entry, MailFreakCellList* list, int index)
{
    keep(entry, list, index);
    fillShared();
    say(m_titleText, langText("210011"));
    say(m_rewardTitleText, langText("210013"));
    fillTroops();
    // In this look the troop block lies below the rewards, so it is the node that gives way to
    // extra rows.
    drawRewards(m_armInfoNode);
}
