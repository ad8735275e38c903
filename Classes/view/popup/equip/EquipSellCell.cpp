/*
 * Fills and redraws one table row for a piece of equipment or a unit of an experience item, and
 * gives the row its press feedback. The data setters return early when the row already shows the
 * same record, since a table hands the same rows back for reuse. A redraw replaces the icon, name,
 * bonus lines and worth, and hides the pick mark, so the owner has to call setSelected after
 * setting the data. The touch handlers only dim the background and play a sound; they never change
 * the selection.
 */
#include "view/popup/equip/EquipSellCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/EquipController.h"
#include "controller/main/SoundNewManager.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/ToolDataInfo.h"
#include "view/popup/equip/EquipShow.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

#include <cmath>

namespace {

constexpr int kTouchPriority = 1;
constexpr float kFrameScale = 0.82F;
constexpr uint8_t kPressedOpacity = 200;
constexpr uint8_t kOpaque = 255;
// Index into an item's paraValues, counted from 0, so the third value is read.
constexpr int kExperienceParameter = 2;

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

} // namespace

EquipSellCell* EquipSellCell::create(bool /*unused*/, unsigned int /*unusedIndex*/)
{
    auto* cell = new EquipSellCell();
    // A row whose init fails is deleted here; otherwise autorelease leaves its lifetime to whoever
    // retains it, such as the table.
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool EquipSellCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    // The table picks a row by its box, which is the layout's.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // A layout that does not load still leaves a usable row: its bound members stay null, hence
    // the null tests in the setters.
    return true;
}

void EquipSellCell::bindLayout(LayoutBindings& bind)
{
    bind.member("iconNode", m_iconNode);
    bind.member("cellbg", m_cellbg);
    bind.member("selectBg", m_selectBg);
    bind.member("selectImg", m_selectImg);
    bind.member("equipName", m_equipName);
    bind.member("attrName_1", m_attrName1);
    bind.member("attrNum_1", m_attrNum1);
    bind.member("attrName_2", m_attrName2);
    bind.member("attrNum_2", m_attrNum2);
    bind.member("expNum", m_expNum);
    bind.member("sliverIcon", m_sliverIcon);
    bind.member("expIcon", m_expIcon);
}

void EquipSellCell::onEnter()
{
    engine::TableViewCell::onEnter();
    // The row's controls take no touches of their own; the owning table picks the row.
    if (m_selectBg) {
        m_selectBg->setTouchEnabled(false);
    }
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        // The false registers the row without swallowing, so the table can receive the same touch
        // and pick the row.
        touches->addTargetedDelegate(this, kTouchPriority, false);
        m_touchRegistered = true;
    }
}

void EquipSellCell::onExit()
{
    // The flag pairs each removal with an earlier registration, so an exit without one leaves the
    // dispatcher alone.
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    engine::TableViewCell::onExit();
}

void EquipSellCell::dropMarker()
{
    // The marker is a child of the row itself, so emptying the icon holder does not take it away.
    if (m_specialMarker) {
        m_specialMarker->removeFromParent();
        m_specialMarker = nullptr;
    }
}

void EquipSellCell::setEquipData(EquipStructure* piece, bool sale)
{
    if (piece == m_shown) {
        return;
    }
    // Null is remembered too: the old picture stays, but setting the earlier piece again then
    // redraws it.
    m_shown = piece;
    m_shownTimeLimited = false;
    if (!piece) {
        return;
    }
    const engine::Dictionary* equipRow = piece->equipRow.getObject();
    const int level = piece->equip.level();
    equip_show::putIcon(m_iconNode, piece, kFrameScale);
    // Must follow putIcon, which empties the holder and would take the level label with it.
    equip_show::putLevel(m_iconNode, level);
    if (m_equipName) {
        m_equipName->setString(langText(dict_read::text(piece->itemRow.getObject(), "name")));
    }
    // showBonuses only adds a marker, so the previous piece's marker has to go first or the two
    // would overlap.
    dropMarker();
    m_specialMarker =
        equip_show::showBonuses({m_attrName1, m_attrNum1, m_attrName2, m_attrNum2}, equipRow, level,
                                {.valuesFollowNames = false, .markerParent = this, .markerBesideName = true});
    const engine::Dictionary* levels = record_services::table("equipLevelup");
    const auto* levelRow = levels ? levels->objectAs<engine::Dictionary>(RV_ITOA(level)) : nullptr;
    const int quality = dict_read::integer(equipRow, "quality");
    if (m_expNum) {
        // The level picks the row and the quality the column: a level 5 piece of quality 3 reads
        // "worthSil3" of row "5" for a sale, and "worthExp3" of that row otherwise.
        m_expNum->setString(
            dict_read::text(levelRow, fmt::format(fmt::runtime(sale ? "worthSil{}" : "worthExp{}"), quality)));
    }
    setShown(sale ? static_cast<engine::Node*>(m_expIcon.getObject()) : m_sliverIcon.getObject(), false);
    setShown(sale ? static_cast<engine::Node*>(m_sliverIcon.getObject()) : m_expIcon.getObject(), true);
    setShown(m_selectImg, false);
}

void EquipSellCell::setItemData(ToolDataInfo* item, bool timeLimited)
{
    if (item == m_shown && timeLimited == m_shownTimeLimited) {
        return;
    }
    // Both values are stored together because both decide whether the next call may skip the
    // redraw.
    m_shown = item;
    m_shownTimeLimited = timeLimited;
    if (!item) {
        return;
    }
    engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(RV_ITOA(item->id)));
    if (m_iconNode) {
        m_iconNode->removeAllChildren();
        if (icon) {
            m_iconNode->addChild(icon);
        }
    }
    if (timeLimited && icon) {
        if (engine::Sprite* badge = RVReloadRes::create_sprite("bg_jishi04.png")) {
            const engine::Size size = badge->getContentSize();
            // Puts the badge half its own size in from the icon's origin: a 40 by 30 badge goes to
            // (20, 15). As a child of the icon, it disappears with it on the next redraw.
            badge->setPosition(engine::Vec2(size.width / 2, size.height / 2));
            icon->addChild(badge);
        }
    }
    if (m_equipName) {
        m_equipName->setString(item->getName());
    }
    dropMarker();
    // A reused row may still hold a piece's bonuses, and an item has none to write over them.
    for (RVLabel* label :
         {m_attrName1.getObject(), m_attrNum1.getObject(), m_attrName2.getObject(), m_attrNum2.getObject()}) {
        if (label) {
            label->setString("");
        }
    }
    // A list with fewer than three values shows 0 instead of reading past its end.
    const int experience = item->paraValues.size() > kExperienceParameter ? item->paraValues[kExperienceParameter] : 0;
    if (m_expNum) {
        m_expNum->setString(RV_ITOA(experience));
    }
    setShown(m_expIcon, true);
    setShown(m_sliverIcon, false);
    setShown(m_selectImg, false);
}

void EquipSellCell::setEquipOrItemData(engine::Ref* entry, bool sale, unsigned int index)
{
    // Stored before the entry is examined, so the index is updated even when the setters find
    // nothing to redraw.
    m_listIndex = index;
    if (auto* unit = dynamic_cast<engine::Dictionary*>(entry)) {
        if (auto* item = dynamic_cast<ToolDataInfo*>(unit->objectForKey("item"))) {
            const auto* limit = dynamic_cast<engine::BoxedValue<int>*>(unit->objectForKey("timeLimit"));
            // A unit without a "timeLimit", or with one of 0 or less, gets no badge.
            setItemData(item, limit && limit->getValue() > 0);
        }
        return;
    }
    if (auto* piece = dynamic_cast<EquipStructure*>(entry)) {
        setEquipData(piece, sale);
    }
}

void EquipSellCell::setSelected(bool selected)
{
    m_selected = selected;
    setShown(m_selectImg, selected);
}

bool EquipSellCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_moved = false;
    if (!isNodeContainTouch(m_cellbg, touch)) {
        return false;
    }
    m_cellbg->setOpacity(kPressedOpacity);
    return true;
}

void EquipSellCell::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 start = touch->getStartLocation();
    const engine::Vec2 now = touch->getLocation();
    // Either axis alone can end the press: from (100, 100), a move to (104, 105) still counts as a
    // press, while (106, 100) does not. The flag stays set until the next touch begins, so moving
    // back does not restore the press.
    if (std::fabs(start.x - now.x) > kMoveSlack || std::fabs(start.y - now.y) > kMoveSlack) {
        if (m_cellbg) {
            m_cellbg->setOpacity(kOpaque);
        }
        m_moved = true;
    }
}

void EquipSellCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_cellbg) {
        m_cellbg->setOpacity(kOpaque);
    }
    if (!m_moved && isNodeContainTouch(m_cellbg, touch)) {
        SoundNewManager::sharedSound()->playEffects("ui_button02");
    }
}
