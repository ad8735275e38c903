/*
 * Fills one rebate row from configuration data and turns touches on it into call-backs to its
 * owner. The owner is given in init, setData builds the content once, and setStatus then decides
 * between the price and a countdown on the buy button. The button's title is shared between these
 * steps: m_priceText is kept so that onTimer can restore it. Touches arrive through the row's own
 * dispatcher registration, held between onEnter and onExit, and are sorted into header taps,
 * button taps and item tips.
 */
#include "view/popup/vip/VipRebateCell.h"

#include "controller/city/VipControl.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <fmt/printf.h>

namespace {

// Added to the level to get the title's text key: level 3 reads key 102044.
constexpr int kTitleKeyBase = 102041;
// Added to the level to get the box picture's number: level 1 gives item_085.png.
constexpr int kBoxBase = 84;
constexpr float kItemFrame = 80;
constexpr float kIconScale = 0.6F;
constexpr float kTipPad = 16;
constexpr engine::Vec2 kTipOffset{45, 80};

/// The pieces of a ";" list, empty ones included.
std::vector<std::string> pieces(const std::string& text)
{
    std::vector<std::string> out;
    for (const auto& piece : *RVUsualMeths::split(text, ";")) {
        // A piece that is not an engine string still takes its place as an empty string, so the
        // pieces after it keep their index.
        const auto* value = dynamic_cast<const engine::String*>(piece.get());
        out.push_back(value ? value->getString() : std::string());
    }
    return out;
}

} // namespace

VipRebateCell::VipRebateCell() = default;
VipRebateCell::~VipRebateCell() = default;

void VipRebateCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_bgNode", m_bgNode);
    bind.member("m_boxNode", m_boxNode);
    bind.member("m_dropdownNode", m_dropdownNode);
    // The layout counts its slots from 1 and the arrays from 0: index 0 is bound to m_item1,
    // m_icon1 and m_item1Num.
    for (int i = 0; i < kSlots; ++i) {
        const std::string n = std::to_string(i + 1);
        const auto at = static_cast<size_t>(i);
        bind.member("m_item" + n, m_item.at(at));
        bind.member("m_icon" + n, m_icon.at(at));
        bind.member("m_item" + n + "Num", m_itemNum.at(at));
    }
    bind.member("m_tipsNameNode", m_tipsNameNode);
    bind.member("t_propName", t_propName);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("t_originalPrice", t_originalPrice);
    bind.member("m_nameLabelBg", m_nameLabelBg);
    bind.member("m_buyBtn", m_buyBtn);
    bind.handler("onBuy", this, &VipRebateCell::onBuy);
}

bool VipRebateCell::init(engine::Ref* owner)
{
    if (!TableViewCell::init()) {
        return false;
    }
    // The owner is held as a plain pointer, not retained. The call-backs cast it to the class
    // whose method was set and do nothing when the cast fails.
    m_target = owner;
    loadLayoutFile("VipRebateCell", this, this);
    return true;
}

void VipRebateCell::onEnter()
{
    TableViewCell::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        // The last argument asks the dispatcher not to swallow the touch, so the table can still
        // scroll and the buy button can still be pressed while this row follows the same touch.
        touches->addTargetedDelegate(this, kTouchPriority, false);
        m_touchRegistered = true;
    }
}

// Undoes onEnter and stops the countdown. Both flags are cleared along with what they stand for,
// so a later onEnter can register again and a later setStatus can schedule again.
void VipRebateCell::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    unschedule(&VipRebateCell::onTimer);
    m_timerRunning = false;
    TableViewCell::onExit();
}

// Sprites are added to their holders and names appended to m_itemNames without clearing earlier
// ones, so a second call would stack pictures and shift the names away from their slots.
void VipRebateCell::setData(const engine::Dictionary* row, const std::string& /*offerId*/, const std::string& price,
                            int vipLevel)
{
    m_vipLevel = vipLevel;
    m_priceText = price;
    if (t_propName) {
        t_propName->setString(langText(std::to_string(kTitleKeyBase + vipLevel)));
    }
    // The background depends on the level's band: 9 and up, 4 to 8, or below 4. Level 5 takes the
    // middle one.
    const char* band = vipLevel >= 9   ? "VIP_chongzhi_di1.png"
                       : vipLevel >= 4 ? "VIP_chongzhi_di2.png"
                                       : "VIP_chongzhi_di3.png";
    if (m_bgNode) {
        if (engine::Sprite* background = RVReloadRes::create_sprite(band)) {
            background->setAnchorPoint(engine::Vec2(0, 0));
            m_bgNode->addChild(background);
        }
    }
    if (m_boxNode) {
        if (engine::Sprite* box = RVReloadRes::create_sprite(fmt::sprintf("item_0%d.png", vipLevel + kBoxBase))) {
            box->setAnchorPoint(engine::Vec2(0, 0));
            m_boxNode->addChild(box);
        }
    }
    RVUsualMeths::setButtonLabelStr(m_buyBtn, m_priceText);
    engine::Dictionary* items = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("items");
    // Empty pieces count, so that every count stays with the id at its own place.
    const std::vector<std::string> ids = pieces(dict_read::text(row, "DayItemId"));
    const std::vector<std::string> counts = pieces(dict_read::text(row, "DayItemNumber"));
    // Ids beyond the eight slots are ignored. With three ids, slots 0 to 2 are filled and slots 3
    // to 7 are hidden further down.
    const size_t shown = std::min(ids.size(), static_cast<size_t>(kSlots));
    for (size_t i = 0; i < shown; ++i) {
        const engine::Dictionary* item =
            RVUsualMeths::dynamciCaseDictNull(items ? items->objectForKey(ids[i]) : nullptr);
        if (!item) {
            // An id the items table lacks leaves its slot as the layout has it, with no name for its tip.
            m_itemNames.emplace_back();
            continue;
        }
        // Either way through the loop appends one name, so m_itemNames[i] belongs to slot i when a
        // tip is shown.
        m_itemNames.push_back(langText(dict_read::text(item, "name")));
        engine::Node* holder = m_icon.at(i);
        if (holder) {
            if (engine::Sprite* back =
                    RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(dict_read::integer(item, "color")))) {
                // The coloured back is added before the icon, so the icon is drawn over it.
                holder->addChild(back);
                RVUsualMeths::setSpriteMaxSize(back, static_cast<int>(kItemFrame), false);
            }
            if (engine::Sprite* icon = RVReloadRes::create_sprite(dict_read::text(item, "icon") + ".png")) {
                icon->setScale(kIconScale);
                holder->addChild(icon);
            }
            RVUsualMeths::addItemNumberLabel(std::atoi(ids[i].c_str()), holder, engine::Size(kItemFrame, kItemFrame));
        }
        if (RVLabel* count = m_itemNum.at(i)) {
            // A count the row does not give shows nothing.
            count->setString(i < counts.size() ? counts[i] : std::string());
        }
    }
    for (size_t i = shown; i < static_cast<size_t>(kSlots); ++i) {
        if (engine::Node* slot = m_item.at(i)) {
            slot->setVisible(false);
        }
    }
    if (m_tipsNameNode) {
        m_tipsNameNode->setVisible(false);
    }
}

// Sets the button's state and, for a disabled row whose end time is still ahead, starts the
// countdown. At world time 1000, an end time of 1090 starts it at 90 seconds. A timer that is
// already running is not scheduled again, as it reads the new m_endTime on its next tick.
void VipRebateCell::setStatus(bool enabled, int endTime)
{
    if (m_buyBtn) {
        m_buyBtn->setEnabled(enabled);
    }
    m_endTime = endTime;
    if (enabled || endTime <= WorldData::shared()->getWorldTime()) {
        return;
    }
    if (!m_timerRunning) {
        schedule(&VipRebateCell::onTimer, 1.0F);
        m_timerRunning = true;
    }
    // Called at once so that the time left shows now and not a second later.
    onTimer(0);
}

// Recomputes the time left from the world clock on each tick instead of counting down, so late
// ticks add no drift. At zero it stops itself and puts the price back, but leaves the button's
// enabled state to setStatus.
void VipRebateCell::onTimer(float /*dt*/)
{
    const int remaining = m_endTime - WorldData::shared()->getWorldTime();
    if (remaining > 0) {
        RVUsualMeths::setButtonLabelStr(m_buyBtn, RV_SECTOA(remaining));
        return;
    }
    unschedule(&VipRebateCell::onTimer);
    m_timerRunning = false;
    RVUsualMeths::setButtonLabelStr(m_buyBtn, m_priceText);
}

void VipRebateCell::setUnfold(bool unfold)
{
    m_unfold = unfold;
    if (m_dropdownNode) {
        m_dropdownNode->setVisible(unfold);
    }
    if (m_mainNode) {
        // The lift equals the growth in height, 356 - 139 = 217, which keeps the header at the top
        // of the taller row, since positions are measured from the bottom.
        m_mainNode->setPositionY(unfold ? kUnfoldLift : 0);
    }
}

// Claims a touch on the header or on a visible item slot. The header is tested first, and a slot
// touch shows the tip straight away. Returning false means the row gets no further events for that
// touch.
bool VipRebateCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchBeginPos = touch->getLocation();
    if (m_bgNode && isNodeContainTouch(m_bgNode, touch)) {
        return true;
    }
    for (int i = 0; i < kSlots; ++i) {
        engine::Node* slot = m_item.at(static_cast<size_t>(i));
        if (!slot || !slot->isVisible() || !isNodeContainTouch(slot, touch)) {
            continue;
        }
        if (m_tipsNameNode) {
            m_tipsNameNode->setVisible(true);
            if (m_nameLabel && static_cast<size_t>(i) < m_itemNames.size()) {
                m_nameLabel->setString(m_itemNames[static_cast<size_t>(i)]);
            }
            if (m_nameLabelBg && m_nameLabel) {
                // Measured after the new name is set, so the background fits this name: a label
                // 100 wide gives a background 116 wide, with its height unchanged.
                m_nameLabelBg->setPreferredSize(engine::Size(m_nameLabel->getContentSize().width + kTipPad,
                                                             m_nameLabelBg->getPreferredSize().height));
            }
            m_tipsNameNode->setPosition(slot->getPosition() + kTipOffset);
        }
        return true;
    }
    return false;
}

void VipRebateCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    // A vertical move of more than 30 counts as scrolling the list and not as a tap; exactly 30 is
    // still a tap. Sideways movement is not looked at.
    if (std::abs(end.y - m_touchBeginPos.y) > kTapSlop) {
        return;
    }
    if (m_tipsNameNode) {
        m_tipsNameNode->setVisible(false);
    }
    if (!m_bgNode || !isNodeContainTouch(m_bgNode, touch)) {
        return;
    }
    // A tap on the buy button must not fold the row as well, so it ends here. The purchase itself
    // goes through onBuy; this branch just explains, when the player's level is not the row's, why
    // the offer does not fit.
    if (m_buyBtn && isNodeContainTouch(m_buyBtn, touch)) {
        if (VipControl::getInstance()->getVipLevel() != m_vipLevel) {
            YesNoPanel::showYesPanel(RegionalController::shared()->getLangForKey1("102058", RV_ITOA_S(m_vipLevel)),
                                     false, nullptr, false);
        }
        return;
    }
    if (m_selectCallFunc) {
        // The index is read at the moment of the tap, so it is the row's current place in the
        // table.
        m_selectCallFunc(engine::Integer::create(static_cast<int>(getIdx())));
    }
}

void VipRebateCell::onBuy(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_buyCallFunc) {
        m_buyCallFunc(engine::String::create(m_goodsId));
    }
}
