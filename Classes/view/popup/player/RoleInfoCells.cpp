/*
 * Turns ids of the attribute table into what the player sees: text rows, section cards with a grid
 * of icons, and a popup for one statistic. The role_stats functions settle values, texts, section
 * contents and card heights, and the cells fill their labels from them, so a rule changed there
 * reaches each cell type that uses it. Table rows and section lists are looked up in
 * CommanderControl by id at the time of use. A tap on a grid item goes from AttSiteCell through
 * PopupWindowManager to AttInfoView. RoleCell and AttSiteCell join the touch dispatcher in onEnter
 * and must leave it in onExit.
 */
#include "view/popup/player/RoleInfoCells.h"

#include "controller/city/CommanderControl.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/PlayerDataInfo.h"
#include "model/WorldData.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/TableView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kTouchPriority = 1;
constexpr uint8_t kFullOpacity = 255;
constexpr uint8_t kHalfOpacity = 127;
/// "lang_des" of a row without a description.
constexpr const char* kNoDescription = "0";
/// The record answers this for a key it does not know.
constexpr int kUnknownStatistic = -1;
// Largest travel on either axis that still counts as a tap: 10 passes, 10.5 does not.
constexpr float kTapDrift = 10;

// Points into the controller's own map, so the result is valid only as long as that entry is. An
// unknown id gives null, which callers must handle.
const propertyData* rowOf(int id)
{
    const auto& rows = CommanderControl::getInstance()->propertyMap;
    const auto found = rows.find(id);
    return found == rows.end() ? nullptr : &found->second;
}

// Scales the icon to `side` only if it loaded; the result may be null, so callers test it before
// adding it.
engine::Sprite* iconOf(int id, int side)
{
    engine::Sprite* icon =
        RVReloadRes::create_sprite(RVUsualMeths::getIconPath(std::to_string(id)), true, kLoadSpriteNone);
    if (icon) {
        RVUsualMeths::setSpriteMaxSize(icon, side, true);
    }
    return icon;
}

// Accepts a null label, so callers need not test each member bound from the layout.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

engine::TouchDispatcher* touches()
{
    return engine::Director::getInstance().getTouchDispatcher();
}

} // namespace

// --- the shared rules ------------------------------------------------------------------------------------------------

namespace role_stats {

// The record is asked first; the effect total is used when there is no player or the record
// answers -1. `fromEffect` tells rowText which of the two it got.
Value valueOf(const propertyData& row, const PlayerDataInfo* player)
{
    const int known = player ? player->getPropertyByKey(row.buff) : kUnknownStatistic;
    if (known != kUnknownStatistic) {
        return {known, false};
    }
    // atoi yields 0 for a key that does not start with a number, so such a key asks for effect 0.
    const float effect = RVUsualMeths::getEffectValueById(std::atoi(row.buff.c_str()), true);
    // A total outside the int range would be undefined to convert; it saturates.
    const double clamped = std::clamp(static_cast<double>(effect), -2147483648.0, 2147483647.0);
    // The bounds are doubles because a float cannot hold 2147483647 and would round it up to
    // 2147483648, which no longer fits an int. The cast then drops the fraction: 12.9 becomes 12,
    // -3.7 becomes -3.
    return {static_cast<int>(clamped), true};
}

// The pushed effects are keyed by number while the row holds its key as text, hence the
// conversion. -100 means absent, so a pushed -100 reads as absent too.
int serverValueOf(const propertyData& row)
{
    const auto& pushed = WorldData::shared()->serverEffects;
    const auto found = pushed.find(std::atoi(row.buff.c_str()));
    return found == pushed.end() ? kNoServerValue : found->second;
}

std::string rowText(const propertyData& row, const PlayerDataInfo* player)
{
    const Value value = valueOf(row, player);
    const int server = value.fromEffect ? serverValueOf(row) : kNoServerValue;
    std::string text = std::to_string(value.value);
    // Type 0 is a percentage. An effect of 15 with 20 pushed by the server reads "15%[server]20":
    // the pushed number gets no sign of its own.
    if (row.numType == 0) {
        text += "%";
    }
    if (value.fromEffect && server != kNoServerValue) {
        text += "[server]" + std::to_string(server);
    }
    return text;
}

// Returns a reference so that no list is copied; for an unknown section it refers to the static
// empty list, which outlives the call.
const std::vector<int>& sectionIds(int section)
{
    static const std::vector<int> kNone;
    const auto& sections = CommanderControl::getInstance()->propertyIdsByRegion;
    const auto found = sections.find(section);
    return found == sections.end() ? kNone : found->second;
}

float sectionHeight(size_t ids)
{
    // The title takes no grid place and the remaining ids are rounded up to full rows: 6 ids leave
    // 5 items, (5 + 3) / 4 = 2 rows, height 340. Testing for 0 or 1 first keeps the unsigned `ids
    // - 1` from wrapping and gives the bare height of 100.
    const int rows = ids <= 1 ? 0 : static_cast<int>((ids - 1 + AttSiteCell::kPerRow - 1) / AttSiteCell::kPerRow);
    return static_cast<float>(120 * rows + 100);
}

// `idx` is a position in the page's list, not a section id. The height comes from the data alone,
// so no card has to be built to learn it.
engine::Size sectionCellSize(const std::vector<int>& sections, unsigned idx)
{
    if (idx >= sections.size()) {
        return {0, 0};
    }
    return {640, sectionHeight(sectionIds(sections[idx]).size())};
}

engine::TableViewCell* sectionCell(engine::TableView* table, const std::vector<int>& sections, unsigned idx,
                                   PlayerDataInfo* player)
{
    if (idx >= sections.size()) {
        return nullptr;
    }
    // No waiting cell, or one of another type, fails the cast and a new card is made below. A
    // reused card goes through setData only, not init.
    if (auto* reused = table ? dynamic_cast<AttSiteCell*>(table->dequeueCell()) : nullptr) {
        reused->setData(sections[idx], player);
        return reused;
    }
    return AttSiteCell::create(sections[idx], player);
}

} // namespace role_stats

// --- one statistic row -----------------------------------------------------------------------------------------------

RoleCell::RoleCell() = default;
RoleCell::~RoleCell() = default;

void RoleCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_valueTxt", m_valueTxt);
    bind.member("m_bg1", m_bg1);
    bind.member("m_bg2", m_bg2);
    bind.member("m_desNode", m_desNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_infoLabel", m_infoLabel);
    // showTip measures this one for the width of the tip; m_bg1 is the row's background and its
    // press area.
    bind.member("m_bg", m_bg);
}

bool RoleCell::init(int id, PlayerDataInfo* player)
{
    if (!engine::Node::init()) {
        return false;
    }
    // The layout comes first because setData writes into the members it binds; in the other order
    // the labels would still be null and the texts lost.
    loadLayoutFile(kLayout, this, this);
    setData(id, player);
    return true;
}

void RoleCell::onEnter()
{
    engine::Node::onEnter();
    touches()->addTargetedDelegate(this, kTouchPriority, false);
}

// Undoes onEnter and also drops a pending long press, so that the tip cannot open on a row that
// has left the scene.
void RoleCell::onExit()
{
    touches()->removeDelegate(this);
    unschedule(&RoleCell::touchDownSchedule);
    engine::Node::onExit();
}

// Serves a new row and a refill alike. The description is hidden first, since an open one would
// still tell of the earlier statistic.
void RoleCell::setData(int id, PlayerDataInfo* player)
{
    if (m_desNode) {
        m_desNode->setVisible(false);
    }
    m_id = id;
    m_player = player;
    const propertyData* row = rowOf(id);
    // Kept as a copy, so showTip has something to show if the table no longer holds the id. An
    // unknown id leaves a default row.
    m_row = row ? *row : propertyData();
    setText(m_nameTxt, langText(m_row.name));
    setText(m_valueTxt, role_stats::rowText(m_row, m_player));
}

void RoleCell::setBGOpacity(bool full)
{
    if (m_bg1) {
        m_bg1->setOpacity(full ? kFullOpacity : kHalfOpacity);
    }
}

// Claims the touch only on the row's background and only if there is a description to show. The
// timer started here is what makes the press a long one: lifting the finger within 0.2 seconds
// cancels it in endPress.
bool RoleCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_startLocation = touch->getLocation();
    if (m_bg1 && isNodeContainTouch(m_bg1, touch) && m_row.langDes != kNoDescription) {
        schedule(&RoleCell::touchDownSchedule, kPressSeconds);
        return true;
    }
    return false;
}

void RoleCell::touchDownSchedule(float /*dt*/)
{
    // A scheduled call repeats until removed; without this the tip would be placed anew every 0.2
    // seconds.
    unschedule(&RoleCell::touchDownSchedule);
    showTip();
}

void RoleCell::showTip()
{
    if (!m_desNode) {
        return;
    }
    m_desNode->setVisible(true);
    engine::Vec2 at = convertToNodeSpace(m_startLocation);
    const float width = m_bg ? m_bg->getContentSize().width * m_bg->getScaleX() : 0;
    const float screen = engine::Director::getInstance().getWinSize().width;
    // Beyond the limit x becomes screen minus width: x 500 with a tip 300 wide and a screen of 640
    // overshoots by 160 and turns into 340.
    if (at.x + width > screen) {
        at.x -= at.x + width - screen;
    }
    m_desNode->setPosition(at);
    const propertyData* row = rowOf(m_id);
    // Prefers the table's present row over the copy from setData. The value is read back from the
    // row's label, so tip and row show the same figure.
    const propertyData shown = row ? *row : m_row;
    setText(m_nameLabel, langText(shown.name) + " " + (m_valueTxt ? m_valueTxt->getString() : std::string()));
    setText(m_infoLabel, langText(shown.langDes));
}

// Covers both stages of a press: hides a tip that is already open and stops a timer that has not
// fired yet.
void RoleCell::endPress()
{
    if (m_desNode) {
        m_desNode->setVisible(false);
    }
    unschedule(&RoleCell::touchDownSchedule);
}

void RoleCell::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 moved = touch->getLocation() - m_startLocation;
    // Moving more than 10 on either axis ends the press for good, because only a new touch starts
    // the timer again.
    if (std::abs(moved.x) > kDrift || std::abs(moved.y) > kDrift) {
        endPress();
    }
}

void RoleCell::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    endPress();
}

// --- one grid item ---------------------------------------------------------------------------------------------------

AttributeCell::AttributeCell() = default;
AttributeCell::~AttributeCell() = default;

void AttributeCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_valueLabel", m_valueLabel);
    bind.member("m_iconNode", m_iconNode);
}

bool AttributeCell::init(int id, PlayerDataInfo* player)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_id = id;
    m_player = player;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        // AttSiteCell hit-tests the item itself, so the item needs the size of its layout to be
        // tappable.
        setContentSize(root->getContentSize());
    }
    if (engine::Sprite* icon = iconOf(id, kIconSide); icon && m_iconNode) {
        m_iconNode->addChild(icon);
    }
    const propertyData* row = rowOf(id);
    const propertyData shown = row ? *row : propertyData();
    // Takes the bare value and not rowText, so the grid shows no "[server]" part for an effect.
    std::string text = std::to_string(role_stats::valueOf(shown, player).value);
    if (shown.numType == 0) {
        text += "%";
    }
    setText(m_valueLabel, text);
    return true;
}

// --- a section card --------------------------------------------------------------------------------------------------

AttSiteCell::AttSiteCell() = default;
AttSiteCell::~AttSiteCell() = default;

void AttSiteCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_itemBg", m_itemBg);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_touchNode", m_touchNode);
}

bool AttSiteCell::init(int section, PlayerDataInfo* player)
{
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Saved before setData can enlarge them; a card reused for a smaller section shrinks back to
    // these sizes.
    m_layoutItemBg = m_itemBg ? m_itemBg->getPreferredSize() : engine::Size{};
    m_layoutTouch = m_touchNode ? m_touchNode->getContentSize() : engine::Size{};
    setData(section, player);
    return true;
}

void AttSiteCell::onEnter()
{
    engine::TableViewCell::onEnter();
    touches()->addTargetedDelegate(this, kTouchPriority, false);
}

void AttSiteCell::onExit()
{
    touches()->removeDelegate(this);
    engine::TableViewCell::onExit();
}

void AttSiteCell::setData(int section, PlayerDataInfo* player)
{
    m_section = section;
    m_player = player;
    // A reused card starts again from the layout's size, without the items of its earlier section.
    if (m_iconNode) {
        m_iconNode->removeAllChildren();
    }
    if (m_touchNode) {
        m_touchNode->removeAllChildren();
        m_touchNode->setContentSize(m_layoutTouch);
    }
    if (m_itemBg) {
        m_itemBg->setPreferredSize(m_layoutItemBg);
    }
    if (m_mainNode) {
        m_mainNode->setPosition(0, 0);
    }
    const std::vector<int>& ids = role_stats::sectionIds(section);
    // An empty or unknown section leaves a blank card. Leaving here also protects front() and the
    // unsigned `size() - 1` below.
    if (ids.empty()) {
        setText(m_nameLabel, "");
        return;
    }
    const propertyData* title = rowOf(ids.front());
    setText(m_nameLabel, title ? langText(title->name) : std::string());
    if (engine::Sprite* icon = iconOf(ids.front(), kIconSide); icon && m_iconNode) {
        m_iconNode->addChild(icon);
    }
    // The same rounding as in sectionHeight; change both together, or the table's row no longer
    // fits the card. Nine ids leave 8 items and two rows.
    const int rows = static_cast<int>((ids.size() - 1 + kPerRow - 1) / kPerRow);
    float base = 0;
    if (rows > 1) {
        // Only rows after the first add height. Three rows give 220 extra: a touch area 340 high,
        // a background 400 high, and a first item row at y 220.
        const float extra = kRowHeight * static_cast<float>(rows - 1);
        if (m_touchNode) {
            m_touchNode->setContentSize({600, extra + 120});
        }
        if (m_itemBg) {
            m_itemBg->setPreferredSize({604, extra + 180});
        }
        base = extra;
        if (m_mainNode) {
            m_mainNode->setPosition(0, base);
        }
    }
    // `k` counts items and `k + 1` skips the title. Item k = 5 stands in column 1 of the second
    // row: x 130, y `base` - 110.
    for (size_t k = 0; k + 1 < ids.size(); ++k) {
        AttributeCell* item = AttributeCell::create(ids[k + 1], player);
        if (!item || !m_touchNode) {
            continue;
        }
        item->setPosition(kColumnWidth * static_cast<float>(k % kPerRow),
                          base - kRowHeight * static_cast<float>(k / kPerRow));
        m_touchNode->addChild(item);
    }
}

bool AttSiteCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_startLocation = touch->getLocation();
    // Nothing is chosen yet; the start point is kept so that onTouchEnded can tell a tap from a
    // drag of the list.
    return m_touchNode && isNodeContainTouch(m_touchNode, touch);
}

void AttSiteCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 moved = touch->getLocation() - m_startLocation;
    if (std::abs(moved.x) > kTapDrift || std::abs(moved.y) > kTapDrift || !m_touchNode) {
        return;
    }
    // The item is found where the finger lifts, among the children setData added; the cast passes
    // over a child of another type.
    for (engine::Node* child : m_touchNode->getChildren()) {
        auto* item = dynamic_cast<AttributeCell*>(child);
        if (item && isNodeContainTouch(item, touch)) {
            PopupWindowManager::getInstance()->addPopupView(AttInfoView::create(item->getAttributeId()), false, true,
                                                            nullptr);
        }
    }
}

// --- the description popup -------------------------------------------------------------------------------------------

AttInfoView::AttInfoView() = default;
AttInfoView::~AttInfoView() = default;

void AttInfoView::bindLayout(LayoutBindings& bind)
{
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_infoLabel", m_infoLabel);
    bind.member("m_picNode", m_picNode);
}

bool AttInfoView::init(int id)
{
    // The window's base initialiser is not run: the description shows without a shade.
    m_id = id;
    loadLayoutFile(kLayout, this, this);
    // The popup takes the full window size, while m_touchNode marks the visible frame inside it.
    setContentSize(engine::Director::getInstance().getWinSize());
    // An unknown id still opens the popup, with both texts empty.
    const propertyData* row = rowOf(id);
    setText(m_nameLabel, row ? langText(row->name) : std::string());
    setText(m_infoLabel, row ? langText(row->langDes) : std::string());
    if (engine::Sprite* icon = iconOf(id, kIconSide); icon && m_picNode) {
        m_picNode->addChild(icon);
    }
    return true;
}

void AttInfoView::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, false);
}

bool AttInfoView::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The test is inverted: a touch inside the frame is refused, one outside is claimed and leads
    // to onTouchEnded.
    return m_touchNode && !isNodeContainTouch(m_touchNode, touch);
}

// Only a touch that began outside the frame arrives here, so the popup closes wherever the finger
// lifts.
void AttInfoView::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}
