/*
 * Shows two kinds of resource report, help received and gatherings, as lists that load page by
 * page. ResourceReportWindow holds the mail, copies its records into m_shown, adds a loading row
 * while more exist, and handles pulling, keeping, deleting and marking as read; its subclasses
 * supply the records, total, row sizes and cells. ResourceReportCell carries the place, date and
 * touch handling shared by the two row types. Pulling past the end requests the next page, and the
 * answer comes back as a notification that rebuilds the list. The row heights in the windows and
 * the cells' own layout have to be changed together.
 */
#include "view/popup/mail/MailResourceWindows.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/RewardNewManager.h"
#include "controller/mail/PostController.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MailShortageCellInfo.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/ListSpinner.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/mail/MailTapToTile.h"
#include "view/popup/mail/MailWorldJump.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kLoadingFont = 22;
const engine::Color3B kLoadingColour{117, 62, 15};
const engine::Vec2 kLoadingPos{290, 20};
const engine::Color3B kLineColour{125, 98, 63};
constexpr float kHelpFont = 23;
constexpr float kLineFont = 24;
// The pulled list follows the finger at this fraction: 150 points of travel move it by 30.
constexpr float kPullResistance = 5;
constexpr float kHintReach = -30;
constexpr float kSettleSeconds = 0.7F;
constexpr float kSettleReach = 200;
// Used to work out the next page from the number of records held.
constexpr int kPageSize = 10;
constexpr int kKeepSheet = 520;
constexpr int kItemDrop = 7;
// Height of a row's panel before drops or a second line of resources are added.
constexpr float kBaseHeight = 135;
constexpr float kDropStep = 55;
constexpr int kHelpMail = 9;
constexpr int kGatheringMail = 5;
constexpr const char* kKeptIcon = "quest_icon_1.png";

void tip(const std::string& icon, const std::string& key)
{
    RVUsualMeths::flyTip(icon, "", langText(key), 7, 0, false, INT_MAX);
}

void post(std::string_view name)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name);
}

// Changes the width and keeps the height. A Scale9Sprite is sized through setPreferredSize, other
// nodes through setContentSize.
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

void resize(engine::Scale9Sprite* panel, float width, float height)
{
    if (panel) {
        panel->setPreferredSize({width, height});
    }
}

/// A resource of a help report: "t" and "v", or the trade's "type" and "value".
std::pair<int, int> typeAndValue(const engine::Dictionary* dict)
{
    // One short key is enough to choose the short pair; the long names are read only when both are
    // absent.
    if (dict_read::has(dict, "t") || dict_read::has(dict, "v")) {
        return {dict_read::integer(dict, "t"), dict_read::integer(dict, "v")};
    }
    return {dict_read::integer(dict, "type"), dict_read::integer(dict, "value")};
}

// Leaves out elements that are not dictionaries, so callers can use the entries without a check.
// The pointers are borrowed from the list and must not be kept longer than it. A null list gives
// an empty vector.
std::vector<const engine::Dictionary*> dictsOf(const engine::Array* list)
{
    std::vector<const engine::Dictionary*> dicts;
    if (list) {
        for (engine::Ref* element : *list) {
            if (const auto* dict = dynamic_cast<const engine::Dictionary*>(element)) {
                dicts.push_back(dict);
            }
        }
    }
    return dicts;
}

// True only if the "items" group exists and has an entry under the item's number.
bool itemKnown(int itemId)
{
    engine::Dictionary* items = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("items");
    return items && items->objectForKey(std::to_string(itemId)) != nullptr;
}

} // namespace

// --- ResourceReportCell ------------------------------------------------------------------------------------------

ResourceReportCell::ResourceReportCell() = default;
ResourceReportCell::~ResourceReportCell() = default;

// Shared first step of both cells' init: loads the given layout and adds a hidden loading text.
bool ResourceReportCell::loadCell(std::string_view layout)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_root = loadLayoutFile(layout, this, this);
    m_loadingLabel = RVLabel::create(langText("230003"), kLoadingFont);
    m_loadingLabel->setVerticalAlignment(engine::TextVAlignment::Top);
    m_loadingLabel->setHorizontalAlignment(engine::TextHAlignment::Left);
    m_loadingLabel->setColor(kLoadingColour);
    // The label hangs on the cell, not on m_root, so it stays visible when a loading row hides the
    // root. The window's onTouchMoved finds it by this tag.
    addChild(m_loadingLabel, kLoadingLabelTag, kLoadingLabelTag);
    m_loadingLabel->setPosition(kLoadingPos);
    m_loadingLabel->setVisible(false);
    return true;
}

void ResourceReportCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_underlineSpr", m_underlineSpr);
    bind.member("m_rewardBG", m_rewardBG);
    bind.member("m_posBG", m_posBG);
    bind.member("m_nameText", m_nameText);
    bind.member("m_posTxt", m_posTxt);
    bind.member("m_timeText", m_timeText);
    bind.member("m_deleteBtn", m_deleteBtn);
    bind.member("m_PicNode", m_PicNode);
    bind.handler("onDeleteBtnClick", this, &ResourceReportCell::onDeleteBtnClickHandler);
}

// Writes the coordinates and the date, then stretches the touch background and the underline to
// the text.
void ResourceReportCell::fillPlace(int pointId, int createTime)
{
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(pointId));
    if (m_posTxt) {
        m_posTxt->setString(RegionalController::shared()->getLangForKey2("160902", RV_ITOA(static_cast<int>(tile.x)),
                                                                         RV_ITOA(static_cast<int>(tile.y))));
    }
    if (m_timeText) {
        m_timeText->setString(RVUsualMeths::timeStampToDate(createTime));
    }
    if (m_posTxt) {
        // Read after setString, since the width depends on the new text; the label's own scale is
        // included.
        const float width = m_posTxt->getContentSize().width * m_posTxt->getOriginScaleX();
        widen(m_posBG, width);
        widen(m_underlineSpr, width);
    }
}

void ResourceReportCell::onEnter()
{
    engine::TableViewCell::onEnter();
    // Registers once however often the cell enters; onExit clears the flag, so a cell that is
    // shown again registers anew.
    if (!m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
        m_touchRegistered = true;
    }
}

void ResourceReportCell::onExit()
{
    if (m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
        m_touchRegistered = false;
    }
    engine::TableViewCell::onExit();
}

bool ResourceReportCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchStart = touch->getLocation();
    // A loading row has no place to go to, and the mail's type must be the one the cell class
    // stands for. Touches off the coordinates are refused.
    return !isLoadingRow() && m_mail && m_mail->type == mailTypeForTaps() && m_posBG &&
           mail_tap::isTouchOnShownNode(m_posBG, touch);
}

void ResourceReportCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Looks at vertical travel alone, the direction in which the list scrolls, so a scroll does
    // not start a jump while a sideways slip still counts as a tap.
    if (std::fabs(touch->getLocation().y - m_touchStart.y) > kTapTravel) {
        return;
    }
    mail_jump::toWorldIndex(pointOfRecord());
}

void ResourceReportCell::onDeleteBtnClickHandler()
{
    if (!m_mail) {
        return;
    }
    // A kept mail refuses the deletion of a single record as well and shows a tip instead.
    if (m_mail->save != 0) {
        tip("", "160015");
        return;
    }
    PostController::getInstance()->removeOnePostRes(m_mail->uid, uidOfRecord(), RV_ITOA(kindOfRecord()));
}

// --- ResourceHelpMaillCell ---------------------------------------------------------------------------------------

ResourceHelpMaillCell::ResourceHelpMaillCell() = default;
ResourceHelpMaillCell::~ResourceHelpMaillCell() = default;

bool ResourceHelpMaillCell::init(MailShortageHelpInfo* record, MailShortageHelpCellInfo* mail, int index)
{
    if (!loadCell(kLayout)) {
        return false;
    }
    setContentSize({640, 130});
    // Places for the slots after the first: right column, then the second line's left and right.
    // The array needs kSlots - 1 entries, as the loop below indexes it by slot.
    const engine::Vec2 places[] = {{370, 53.3F}, {68.8F, -6.7F}, {370, -6.7F}};
    for (int i = 0; i < kSlots - 1; ++i) {
        m_slots[i] = engine::Node::create();
        m_slots[i]->setPosition(places[i]);
        if (m_rewardNode) {
            m_rewardNode->addChild(m_slots[i]);
        }
    }
    // Runs last, because it fills the slots made above.
    setCellData(record, mail, index);
    return true;
}

void ResourceHelpMaillCell::bindLayout(LayoutBindings& bind)
{
    ResourceReportCell::bindLayout(bind);
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_rewardNode", m_rewardNode);
    bind.member("m_numText", m_numText);
}

// Slot 0 is the layout's own m_PicNode and the others are the nodes made in init, shifted by one:
// slot 3 is m_slots[2]. An index out of range gives null.
engine::Node* ResourceHelpMaillCell::getSlot(int i) const
{
    if (i == 0) {
        return m_PicNode;
    }
    return i > 0 && i < kSlots ? m_slots[i - 1].getObject() : nullptr;
}

int ResourceHelpMaillCell::kindOfRecord() const
{
    return m_record ? m_record->type : 0;
}

std::string ResourceHelpMaillCell::uidOfRecord() const
{
    return m_record ? m_record->uid : std::string();
}

// Without a record the point is 0; the kind and uid methods fall back to 0 and an empty string in
// the same way.
int ResourceHelpMaillCell::pointOfRecord() const
{
    return m_record ? m_record->pointId : 0;
}

int ResourceHelpMaillCell::mailTypeForTaps() const
{
    return kHelpMail;
}

// Serves new and reused cells alike, so whatever an earlier record may have changed is set back
// before the new one is written.
void ResourceHelpMaillCell::setCellData(MailShortageHelpInfo* record, MailShortageHelpCellInfo* mail, int index)
{
    // Stored first because kindOfRecord, uidOfRecord and pointOfRecord answer from m_record.
    m_record = record;
    m_mail = mail;
    m_index = index;
    if (m_deleteBtn) {
        m_deleteBtn->setVisible(false);
    }
    if (!record || isLoadingRow()) {
        // The hint keeps the text the last pull gave it; only a new row starts on "230003".
        m_loadingLabel->setVisible(true);
        if (m_root) {
            m_root->setVisible(false);
        }
        return;
    }
    if (m_root) {
        m_root->setVisible(true);
    }
    m_loadingLabel->setVisible(false);
    // Empties the slots, otherwise a reused cell would keep the former record's icons and amounts.
    for (int i = 0; i < kSlots; ++i) {
        if (engine::Node* slot = getSlot(i)) {
            slot->removeAllChildren();
        }
    }
    if (m_rewardBG) {
        // Back to the base height before the optional growth below; without this a reused cell
        // would gain another 80 each time.
        resize(m_rewardBG, m_rewardBG->getContentSize().width, kBaseHeight);
    }
    if (m_totalNode) {
        m_totalNode->setPositionY(0);
    }
    if (m_nameText) {
        m_nameText->setString(record->traderAlliance.empty() ? record->fromName
                                                             : "(" + record->traderAlliance + ")" + record->fromName);
    }
    const std::vector<const engine::Dictionary*> resources = dictsOf(record->resources);
    // Resources beyond the number of slots are not shown.
    const int shown = std::min(static_cast<int>(resources.size()), kSlots);
    for (int i = 0; i < shown; ++i) {
        engine::Node* slot = getSlot(i);
        if (!slot) {
            continue;
        }
        const auto [type, value] = typeAndValue(resources[static_cast<size_t>(i)]);
        slot->addChild(RVReloadRes::create_sprite(RewardNewManager::getInstance()->getPicByTypeHandle(type, value)));
        RVLabel* amount = RVLabel::create();
        amount->setPosition({52, 0});
        amount->setAnchorPoint({0, 0.5F});
        amount->setColor(kLineColour);
        amount->setFontSize(kHelpFont);
        amount->setString("+ " + RV_CMD_ITOA(value));
        slot->addChild(amount);
    }
    // Two resources fit the first line. From the third on a second line is needed, so the panel
    // grows from 135 to 215 and the content moves up by the same 80. The window's row height uses
    // the same limit of two.
    if (shown > 2) {
        if (m_rewardBG) {
            const engine::Size size = m_rewardBG->getContentSize();
            resize(m_rewardBG, size.width, size.height + 80);
        }
        if (m_totalNode) {
            m_totalNode->setPositionY(80);
        }
    }
    fillPlace(record->pointId, record->createTime);
}

void ResourceHelpMaillCell::onShieldClickHandler()
{
    // Checked before asking, so the player is not offered a confirmation when the block list is
    // already at its limit.
    if (WorldData::shared()->chatBlockList.isArriveLimit()) {
        RVUsualMeths::flyTips(langText("100110"), {255, 0, 0}, 0.5F);
        return;
    }
    YesNoPanel::showPanel(
        langText("100109"), [this] { onYesClickHandler(); }, 0);
}

// --- ResourceMailCell --------------------------------------------------------------------------------------------

ResourceMailCell::ResourceMailCell() = default;
ResourceMailCell::~ResourceMailCell() = default;

bool ResourceMailCell::init(MailShortageInfo* record, MailShortageCellInfo* mail, int index)
{
    if (!loadCell(kLayout)) {
        return false;
    }
    // Remembers the layout's position before setCellData can move the node; setCellData restores
    // it for the next record.
    m_picNodeY = m_PicNode ? m_PicNode->getPositionY() : 0;
    setCellData(record, mail, index);
    return true;
}

void ResourceMailCell::bindLayout(LayoutBindings& bind)
{
    ResourceReportCell::bindLayout(bind);
    bind.member("m_node1", m_node1);
    bind.member("m_node2", m_node2);
}

int ResourceMailCell::kindOfRecord() const
{
    return m_record ? m_record->type : 0;
}

std::string ResourceMailCell::uidOfRecord() const
{
    return m_record ? m_record->uid : std::string();
}

int ResourceMailCell::pointOfRecord() const
{
    return m_record ? m_record->pointId : 0;
}

int ResourceMailCell::mailTypeForTaps() const
{
    return kGatheringMail;
}

// Adds a text line to the right of the icon at the same y; the anchor at the left middle keeps
// both on one axis. The label is returned so that the caller can adjust it further.
RVLabel* ResourceMailCell::lineAt(float y, const std::string& text)
{
    RVLabel* label = RVLabel::create();
    label->setFontSize(kLineFont);
    label->setColor(kLineColour);
    label->setAnchorPoint({0, 0.5F});
    label->setPosition({50, y});
    label->setString(text);
    if (m_PicNode) {
        m_PicNode->addChild(label);
    }
    return label;
}

// Sets the panel and the cell to one height and lifts the two content nodes. As y grows upwards,
// raising them by the added height keeps them at the row's top.
void ResourceMailCell::setRowHeight(float height, float raise)
{
    resize(m_rewardBG, ResourceReportWindow::kRowWidth, height);
    for (engine::Node* node : {m_node1.getObject(), m_node2.getObject()}) {
        if (node) {
            node->setPositionY(raise);
        }
    }
    setContentSize({ResourceReportWindow::kRowWidth, height});
}

// Fills a new or reused cell from a record. Rewards come first, then item drops, stacked downwards
// from m_PicNode; a record with a null reward list shows a notice instead.
void ResourceMailCell::setCellData(MailShortageInfo* record, MailShortageCellInfo* mail, int index)
{
    m_record = record;
    m_mail = mail;
    m_index = index;
    if (m_deleteBtn) {
        m_deleteBtn->setVisible(false);
    }
    if (!record || isLoadingRow()) {
        // The hint keeps the text the last pull gave it; only a new row starts on "230003".
        m_loadingLabel->setVisible(true);
        if (m_root) {
            m_root->setVisible(false);
        }
        // A reused cell may still have the height of a long record, so a loading row goes back to
        // the base.
        setRowHeight(kBaseHeight, 0);
        return;
    }
    if (m_root) {
        m_root->setVisible(true);
    }
    m_loadingLabel->setVisible(false);
    if (m_PicNode) {
        // Removes the former record's icons and lines, and undoes the downward shift that the
        // notice branch applies.
        m_PicNode->removeAllChildren();
        m_PicNode->setPositionY(m_picNodeY);
    }
    // Running offset, shared by rewards and drops, so that drops carry on below the last reward.
    int y = 0;
    const std::vector<const engine::Dictionary*> rewards = dictsOf(record->reward);
    if (!rewards.empty()) {
        // The first reward's type names the mine, even if the record lists several.
        const int first = dict_read::integer(rewards.front(), "t");
        if (m_nameText) {
            std::string name;
            // Level -1 stands for four fixed names chosen by type, empty outside 0 to 3; other
            // levels show the level and the product.
            if (record->level == -1) {
                const char* keys[] = {"115377", "115376", "115378", "115379"};
                name = first >= 0 && first <= 3 ? langText(keys[first]) : std::string();
            } else {
                name = std::string("Lv.") + RV_ITOA(record->level) + " " + RVUsualMeths::getResProductByType(first);
            }
            m_nameText->setString(name);
            m_nameText->setVisible(true);
        }
        for (const engine::Dictionary* reward : rewards) {
            const int type = dict_read::integer(reward, "t");
            const int value = dict_read::integer(reward, "v");
            engine::Sprite* icon =
                RVReloadRes::create_sprite(RewardNewManager::getInstance()->getPicByTypeHandle(type, value));
            icon->setPositionY(static_cast<float>(y));
            if (m_PicNode) {
                m_PicNode->addChild(icon);
            }
            lineAt(static_cast<float>(y),
                   " " + RewardNewManager::getInstance()->getNameByTypeHandle(type, 0) + " + " + RV_CMD_ITOA(value));
            // Steps down by the icon's own height plus a gap of 5: after an icon 45 high the next
            // one sits 50 lower.
            y -= static_cast<int>(icon->getContentSize().height + 5);
        }
    }
    // Tests the list itself, not its size: an empty reward list still shows its drops, while a
    // null one leads to the notice.
    if (record->reward) {
        const std::vector<const engine::Dictionary*> drops = dictsOf(record->drop);
        float height = kBaseHeight;
        for (const engine::Dictionary* drop : drops) {
            // Drops of other types, and below them items missing from the item table, take no line
            // and add no height.
            if (dict_read::integer(drop, "type") != kItemDrop) {
                continue;
            }
            const auto* value = dynamic_cast<const engine::Dictionary*>(drop->objectForKey("value"));
            const int itemId = dict_read::integer(value, "itemId");
            if (!itemKnown(itemId)) {
                continue;
            }
            ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId);
            // Loaded as a goods picture, the type that MailResourceWindow releases in its cleanup
            // function.
            engine::Sprite* icon =
                RVReloadRes::create_sprite(RVUsualMeths::getIconPath(RV_ITOA(itemId)), true, kLoadSpriteGoods);
            if (!icon || !m_PicNode) {
                continue;
            }
            // Three pictures on one spot, added from back to front: the frame at 50, then the
            // coloured background and the icon at 45, so the frame's rim stays visible.
            for (auto [picture, size] :
                 {std::pair<engine::Sprite*, int>{RVReloadRes::create_sprite("icon_kuang.png"), 50},
                  {RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(item->color)), 45},
                  {icon, 45}}) {
                RVUsualMeths::setSpriteMaxSize(picture, size, true);
                picture->setPositionY(static_cast<float>(y));
                m_PicNode->addChild(picture);
            }
            // The item's line stands beside its own icon.
            lineAt(static_cast<float>(y),
                   " " + item->getName() + " + " + RV_ITOA(dict_read::integer(value, "rewardAdd")));
            y -= static_cast<int>(kDropStep);
            // Grows only for drops that were really drawn. Two of them give 135 + 110 = 245.
            height += kDropStep;
        }
        // The raise equals the added height: 110 for a height of 245, and 0 without drops.
        setRowHeight(height, height - kBaseHeight);
    } else {
        if (m_nameText) {
            m_nameText->setVisible(false);
        }
        engine::Sprite* icon = RVReloadRes::create_sprite("mail_icon5.png");
        const float width = icon->getContentSize().width;
        // Shrinks a picture wider than 94 and leaves smaller ones alone; a width of 0 would
        // otherwise divide by zero.
        icon->setScale(width > 0 ? std::min(94 / width, 1.0F) : 1.0F);
        if (m_PicNode) {
            m_PicNode->addChild(icon);
        }
        RVLabel* note = lineAt(static_cast<float>(y), langText("200258"));
        // Gives the notice a fixed box, so that a long text wraps instead of running out of the
        // row.
        note->setDimensions({450, 70});
        note->setHorizontalAlignment(engine::TextHAlignment::Left);
        note->setVerticalAlignment(engine::TextVAlignment::Center);
        // 65 is the growth over the base height, 200 - 135.
        setRowHeight(200, 65);
        if (m_PicNode) {
            // Moves the icon and notice down from the remembered position, not the current one, so
            // repeated calls do not add up.
            m_PicNode->setPositionY(m_picNodeY - 27.5F);
        }
    }
    fillPlace(record->pointId, record->createTime);
}

// --- ResourceReportWindow ----------------------------------------------------------------------------------------

ResourceReportWindow::ResourceReportWindow() = default;
ResourceReportWindow::~ResourceReportWindow() = default;

// Common set-up of both windows. The subclass passes its title key and picture, and its records
// must be readable by the time refreshWindow runs at the end.
bool ResourceReportWindow::initWith(MailDataInfo* mail, const char* titleKey, const char* picture)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Set before the first refresh, because the subclasses' records and totalRecords read from it.
    m_mail = mail;
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kKeepSheet);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    setWindowTitleName(langText("160010"), "");
    if (m_titleText) {
        m_titleText->setString(langText(titleKey));
    }
    if (m_buildBG) {
        const int before = static_cast<int>(m_buildBG->getContentSize().height);
        changeShowBgHeight(m_buildBG);
        // The growth is measured around changeShowBgHeight, and the list, the background and the
        // lower node then follow by that same amount. If the height goes from 600 to 750, the list
        // gains 150 and the lower node drops by 150.
        const int grow = static_cast<int>(m_buildBG->getContentSize().height) - before;
        if (m_infoList) {
            const engine::Size size = m_infoList->getContentSize();
            m_infoList->setContentSize({size.width, size.height + static_cast<float>(grow)});
        }
        if (m_bg) {
            const engine::Size size = m_bg->getContentSize();
            m_bg->setPreferredSize({size.width, size.height + static_cast<float>(grow)});
        }
        if (m_downNode) {
            m_downNode->setPositionY(m_downNode->getPositionY() - static_cast<float>(grow));
        }
    }
    if (m_battlePicNode) {
        m_battlePicNode->addChild(RVReloadRes::create_sprite(picture));
    }
    // Made before the table, whose row methods read m_shown.
    m_shown = engine::Array::create();
    if (m_infoList) {
        // Uses the list node's size after the growth above, so this block must stay below it.
        m_tableView = engine::TableView::create(this, m_infoList->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setDelegate(this);
        m_tableView->setTouchPriority(1);
        m_infoList->addChild(m_tableView);
    }
    refreshWindow();
    return true;
}

void ResourceReportWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_battlePicNode", m_battlePicNode);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_downNode", m_downNode);
    bind.member("m_bg", m_bg);
    bind.member("m_addSaveBtn", m_addSaveBtn);
    bind.member("m_titleText", m_titleText);
    bind.member("m_deleteBtn", m_deleteBtn);
    bind.member("m_unSaveBtn", m_unSaveBtn);
    bind.handler("onAddSaveClick", this, &ResourceReportWindow::onAddSaveClickHandler);
    bind.handler("onDeleteClick", this, &ResourceReportWindow::onDeleteClickHandler);
}

void ResourceReportWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("160010"), "");
    // Changes and deletions keep the scroll position through refreshWindow, while an added page
    // goes to refreshAddMailList, which scrolls on to the new rows.
    observeUntilExit(notice_mail::kResourceListChange, &ResourceReportWindow::refreshWindow);
    observeUntilExit(notice_mail::kListDelete, &ResourceReportWindow::refreshWindow);
    observeUntilExit(notice_mail::kListAdd, &ResourceReportWindow::refreshAddMailList);
    observeUntilExit(notice_mail::kPageAnswered, &ResourceReportWindow::pageAnswered);
    claimTouches(kWindowTouchPriority, false);
}

void ResourceReportWindow::onExit()
{
    BasePopWindow::onExit();
    // The mail is marked as read when the window leaves, not when it opens.
    readDialogContent();
}

// Goes by the visibility set here rather than by the names: m_unSaveBtn shows while the mail is
// not kept, m_addSaveBtn while it is.
void ResourceReportWindow::applySaveButtons()
{
    const bool saved = m_mail && m_mail->save != 0;
    if (m_unSaveBtn) {
        m_unSaveBtn->setVisible(!saved);
    }
    if (m_addSaveBtn) {
        m_addSaveBtn->setVisible(saved);
    }
}

// A mail without a record list counts as holding none, so records() can be read safely wherever
// this is above 0.
unsigned ResourceReportWindow::heldRecords() const
{
    engine::Array* list = records();
    return list ? list->count() : 0;
}

// Rebuilds m_shown from the mail and decides m_more. With 10 records held of a total of 25 there
// are 11 rows, the last one the loading row; with 25 held there are 25 and no loading row.
void ResourceReportWindow::setWindowData()
{
    m_shown->removeAllObjects();
    const unsigned held = heldRecords();
    // A total below the records held, a negative one included, leaves nothing to load.
    m_more = totalRecords() > 0 && held < static_cast<unsigned>(totalRecords());
    if (held > 0) {
        for (engine::Ref* record : *records()) {
            // Stops at the first null record, so the ones after it are not listed.
            if (!record) {
                break;
            }
            m_shown->addObject(record);
        }
    }
    if (m_more) {
        m_shown->addObject(loadingRecord());
    }
}

// Reloads the table without losing the reader's place. It also ends a running page request and
// removes the spinner.
void ResourceReportWindow::refreshWindow()
{
    applySaveButtons();
    setWindowData();
    // A page of records arrives as changes of the mail: the load is over.
    m_pageRequest.clear();
    removeLoadingAnimation();
    if (!m_tableView) {
        return;
    }
    engine::Node* container = m_tableView->getContainer();
    // Asked before reloadData, which fills the container. On the first fill there is no old
    // position, and the one set by the table is left alone.
    const bool wasEmpty = !container || container->getChildrenCount() == 0;
    engine::Vec2 offset = wasEmpty ? engine::Vec2(0, 0) : m_tableView->getContentOffset();
    m_tableView->reloadData();
    // The old offset may lie outside the new content, so it is brought into range. The upper bound
    // is at least the lower one, since std::clamp requires that order.
    offset.y = std::clamp(offset.y, m_tableView->minContainerOffset().y,
                          std::max(m_tableView->minContainerOffset().y, m_tableView->maxContainerOffset().y));
    if (!wasEmpty) {
        m_tableView->setContentOffset(offset, false);
    }
}

void ResourceReportWindow::refreshAddMailList(engine::Ref* object)
{
    m_pageRequest.clear();
    setWindowData();
    removeLoadingAnimation();
    // The notification may carry the number of added records; without an Integer it counts as 0.
    const auto* count = dynamic_cast<engine::Integer*>(object);
    const int n = count ? count->getValue() : 0;
    if (!m_tableView) {
        return;
    }
    m_tableView->reloadData();
    if (n == 0) {
        m_tableView->setContentOffset({0, 0}, false);
        return;
    }
    m_pageMin = m_tableView->minContainerOffset().y;
    if (m_pageMin < 0) {
        // Puts the old end of the list back in view, then glides on to reveal new rows. If the
        // lowest offset was -500 at the pull and is now -1900, the list starts at -1400 and
        // settles at -1200. The cap at 0 keeps the glide from passing the end.
        const float y = m_pageMin - m_pullMin;
        m_tableView->setContentOffset({0, y}, false);
        m_tableView->setContentOffsetInDuration({0, std::min(y + kSettleReach, 0.0F)}, kSettleSeconds);
    }
}

bool ResourceReportWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_tableView) {
        // Switches bouncing back on, as onTouchEnded turns it off when it starts a page request.
        m_tableView->setBounceable(true);
    }
    m_touchStart = touch->getLocation();
    // While nothing is left to load, the touch is refused and the pull handling below does not
    // start.
    return m_more;
}

void ResourceReportWindow::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_more || !m_tableView) {
        return;
    }
    // The lowest offset is stored on each move and again at the end of the touch, because
    // refreshAddMailList needs its value from before the new page.
    m_pullMin = m_tableView->minContainerOffset().y;
    const float o = m_tableView->getContentOffset().y;
    // True only when the list is pulled beyond its end; normal scrolling is left to the table.
    if (o > 0 && o > m_pullMin) {
        float d = (touch->getLocation().y - m_touchStart.y) / kPullResistance;
        // A value below m_pullMin is lifted by it: with m_pullMin at 40, a pull of 30 becomes 70.
        if (d < m_pullMin) {
            d += m_pullMin;
        }
        m_tableView->setContentOffset({0, d}, false);
    }
    if (o <= kHintReach || m_shown->count() == 0) {
        return;
    }
    // The loading row is the last one while m_more is set. If the table has no cell for it, the
    // hint is not updated.
    engine::TableViewCell* row = m_tableView->cellAtIndex(m_shown->count() - 1);
    if (auto* hint = row ? dynamic_cast<RVLabel*>(row->getChildByTag(ResourceReportCell::kLoadingLabelTag)) : nullptr) {
        hint->setVisible(true);
        // The text changes once the pull is long enough and changes back if the finger returns, so
        // it tells whether letting go will load.
        hint->setString(langText(o > kPullDistance && o > m_pullMin ? "100112" : "230003"));
    }
}

void ResourceReportWindow::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (!m_more || !m_tableView) {
        return;
    }
    m_pullMin = m_tableView->minContainerOffset().y;
    m_pullOffset = m_tableView->getContentOffset().y;
    // One page at a time: a second request for the same page would bring its records twice.
    if (m_pageRequest.isOut()) {
        return;
    }
    // The pull must pass kPullDistance both from 0 and from the lowest offset, which matters when
    // that offset is above 0.
    if (m_pullOffset > kPullDistance &&
        m_pullOffset > static_cast<float>(static_cast<int>(m_pullMin + kPullDistance))) {
        addLoadingAnimation();
        m_tableView->setBounceable(false);
        // The request goes out through the scheduler, not within the touch handling itself.
        scheduleOnce(&ResourceReportWindow::sendReloadMoreMailReq, 0);
    }
}

void ResourceReportWindow::sendReloadMoreMailReq(float /*dt*/)
{
    // Tested again because this runs later than onTouchEnded, and a request may have gone out in
    // between.
    if (!m_mail || m_pageRequest.isOut()) {
        return;
    }
    addLoadingAnimation();
    // Pages count from 1 and are derived from the records held: 10 held ask for page 2, and 25
    // held give 25 / 10 + 1 = 3.
    const int page = static_cast<int>(heldRecords() / kPageSize + 1);
    // Marked before the call, so the request counts as out by the time an answer can arrive.
    m_pageRequest.markNext();
    PostController::getInstance()->reloadPostMore(ReloadMailType::Dialog, page, std::atoi(m_mail->uid.c_str()), 0);
}

void ResourceReportWindow::pageAnswered(engine::Ref* object)
{
    // A refused or empty page changes no record, so the answer itself is what ends the wait.
    if (const auto* index = dynamic_cast<engine::Integer*>(object)) {
        m_pageRequest.answered(index->getValue());
    }
}

void ResourceReportWindow::addLoadingAnimation()
{
    // Takes away an earlier spinner first. Both onTouchEnded and sendReloadMoreMailReq call this
    // for one pull, and just one spinner must remain.
    removeLoadingAnimation();
    if (!m_infoList) {
        return;
    }
    m_spinner = addListSpinner(m_infoList);
}

void ResourceReportWindow::removeLoadingAnimation()
{
    if (m_spinner) {
        m_spinner->removeFromParentAndCleanup(true);
        // Cleared so that a second call finds nothing to remove.
        m_spinner = nullptr;
    }
}

// Toggles whether the mail is kept. The local flag and the buttons change at once, without waiting
// for the server's answer. A mail without records is left as it is.
void ResourceReportWindow::onAddSaveClickHandler()
{
    if (!m_mail || heldRecords() == 0) {
        return;
    }
    PostController* posts = PostController::getInstance();
    // Exactly 1 means kept here, so another value leads to keeping the mail.
    if (m_mail->save == 1) {
        posts->sendSavePostRequest(false, m_mail->uid);
        m_mail->save = 0;
        tip(kKeptIcon, "160016");
    } else {
        posts->sendSavePostRequest(true, m_mail->uid);
        m_mail->save = 1;
        tip(kKeptIcon, "160015");
    }
    applySaveButtons();
}

void ResourceReportWindow::onDeleteClickHandler()
{
    if (!m_mail) {
        return;
    }
    // A kept mail is not deleted, as every other mail window and the record's own delete refuse it: the server
    // keeps a kept mail, so erasing it here would lower the mailbox counters for a mail the server still lists.
    if (m_mail->save != 0) {
        tip("", "160015");
        return;
    }
    WorldData* world = WorldData::shared();
    const auto found = world->mails.find(m_mail->uid);
    // If the mailbox no longer has the mail, nothing is sent and the counters stay as they are.
    if (found == world->mails.end()) {
        return;
    }
    PostController::getInstance()->removePostFromServer(m_mail->uid, 0);
    world->mailCounts.countCategory1 -= 1;
    // Takes off the mail's whole unread number, not 1, because one mail can gather several unread
    // records.
    world->mailCounts.unreadCategory1 -= m_mail->groupUnread;
    // The window holds the mail: erasing the mailbox's entry leaves the record alive until the window goes.
    world->mails.erase(found);
    // Leaving the window calls readDialogContent, which would subtract the unread number a second
    // time if it were not 0 by then.
    m_mail->groupUnread = 0;
    post(notice_mail::kListChange);
    // Last step, since it leaves the window whose members are used above.
    PopupWindowManager::getInstance()->goBackPopupView(nullptr);
}

// Tells the server that the mail was read and lowers the unread counter by its share. With 3
// unread the counter drops by 3; zeroing the number makes a further call do nothing.
void ResourceReportWindow::readDialogContent()
{
    if (!m_mail || m_mail->groupUnread <= 0) {
        return;
    }
    PostController::getInstance()->notyfyReadPost(m_mail->uid, 0);
    WorldData::shared()->mailCounts.unreadCategory1 -= m_mail->groupUnread;
    m_mail->groupUnread = 0;
    post(notice_mail::kListChange);
}

// --- MailResourceHelpWindow --------------------------------------------------------------------------------------

MailResourceHelpWindow::MailResourceHelpWindow() = default;
MailResourceHelpWindow::~MailResourceHelpWindow() = default;

bool MailResourceHelpWindow::init(MailShortageHelpCellInfo* mail)
{
    return initWith(mail, "161000", "Mail_caiji.png");
}

engine::Array* MailResourceHelpWindow::records() const
{
    // The base class holds a general mail, so the cast finds the help list; with no mail or
    // another type the result is null and the window shows no records.
    auto* mail = dynamic_cast<MailShortageHelpCellInfo*>(m_mail.getObject());
    return mail ? mail->collectList.getObject() : nullptr;
}

int MailResourceHelpWindow::totalRecords() const
{
    auto* mail = dynamic_cast<MailShortageHelpCellInfo*>(m_mail.getObject());
    // A missing mail gives 0, which setWindowData takes as nothing more to load.
    return mail ? mail->totalCount : 0;
}

// Makes a stand-alone record that carries nothing but the loading kind. It goes into m_shown
// alone, so it does not count among the mail's held records when the next page is worked out.
engine::Ref* MailResourceHelpWindow::loadingRecord() const
{
    MailShortageHelpInfo* loading = MailShortageHelpInfo::create();
    loading->type = ResourceReportCell::kLoadingKind;
    return loading;
}

engine::Size MailResourceHelpWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    if (isLoadingRow(idx)) {
        return {kRowWidth, kLoadingHeight};
    }
    const auto* record =
        idx < m_shown->count() ? dynamic_cast<MailShortageHelpInfo*>(m_shown->objectAtIndex(idx)) : nullptr;
    // More than two resources take a second line, as in ResourceHelpMaillCell::setCellData. The
    // two heights differ by 80, the amount by which that cell grows its panel.
    const unsigned resources = record && record->resources ? record->resources->count() : 0;
    return {kRowWidth, resources > 2 ? 222.0F : 142.0F};
}

engine::TableViewCell* MailResourceHelpWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_shown->count()) {
        return nullptr;
    }
    auto* record = dynamic_cast<MailShortageHelpInfo*>(m_shown->objectAtIndex(idx));
    auto* mail = dynamic_cast<MailShortageHelpCellInfo*>(m_mail.getObject());
    // Refills a cell that has scrolled out, if the table has one of this type, and makes a new one
    // otherwise. This is why setCellData resets its nodes.
    if (auto* reused = dynamic_cast<ResourceHelpMaillCell*>(table->dequeueCell())) {
        reused->setCellData(record, mail, static_cast<int>(idx));
        return reused;
    }
    return ResourceHelpMaillCell::create(record, mail, static_cast<int>(idx));
}

// --- MailResourceWindow ------------------------------------------------------------------------------------------

MailResourceWindow::MailResourceWindow() = default;
MailResourceWindow::~MailResourceWindow() = default;

bool MailResourceWindow::init(MailShortageCellInfo* mail)
{
    // Must succeed before the cleanup function is set; on failure the window has loaded no item
    // icons.
    if (!initWith(mail, "160600", "Mail_caiji.png")) {
        return false;
    }
    // The item icons load downloaded goods pictures, given back when the window goes.
    setCleanupFunction([] { RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods); });
    return true;
}

engine::Array* MailResourceWindow::records() const
{
    auto* mail = dynamic_cast<MailShortageCellInfo*>(m_mail.getObject());
    return mail ? mail->collectList.getObject() : nullptr;
}

int MailResourceWindow::totalRecords() const
{
    auto* mail = dynamic_cast<MailShortageCellInfo*>(m_mail.getObject());
    return mail ? mail->totalCount : 0;
}

engine::Ref* MailResourceWindow::loadingRecord() const
{
    // A gathering record, not a help record, because tableCellAtIndex casts each row to
    // MailShortageInfo.
    MailShortageInfo* loading = MailShortageInfo::create();
    loading->type = ResourceReportCell::kLoadingKind;
    return loading;
}

// Works out a row's height before its cell exists, so it has to follow
// ResourceMailCell::setCellData. Two drops give 145 + 110 = 255; a record without a reward list
// and without drops gives 145 + 55 = 200, the height the cell sets for its notice.
float MailResourceWindow::rowHeightOf(const MailShortageInfo* record)
{
    const float drops = record && record->drop ? static_cast<float>(record->drop->count()) : 0;
    float height = 145 + kDropStep * drops;
    if (!record || !record->reward) {
        height += kDropStep;
    }
    return height;
}

engine::Size MailResourceWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    // Checked first, as a loading row has its own height and its record carries no rewards or
    // drops to measure.
    if (isLoadingRow(idx)) {
        return {kRowWidth, kLoadingHeight};
    }
    const auto* record =
        idx < m_shown->count() ? dynamic_cast<MailShortageInfo*>(m_shown->objectAtIndex(idx)) : nullptr;
    return {kRowWidth, rowHeightOf(record)};
}

engine::TableViewCell* MailResourceWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_shown->count()) {
        return nullptr;
    }
    auto* record = dynamic_cast<MailShortageInfo*>(m_shown->objectAtIndex(idx));
    auto* mail = dynamic_cast<MailShortageCellInfo*>(m_mail.getObject());
    // The cast also covers an empty queue: a null result leads to a new cell.
    if (auto* reused = dynamic_cast<ResourceMailCell*>(table->dequeueCell())) {
        reused->setCellData(record, mail, static_cast<int>(idx));
        return reused;
    }
    return ResourceMailCell::create(record, mail, static_cast<int>(idx));
}
