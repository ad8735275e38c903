/*
 * Builds one gathering entry whose height depends on its content. init writes the place and date,
 * then takes one of three ways: a notice if there is no reward list, a line naming the occupier if
 * the sole reward has the value 0, or a grid of icons for rewards and drops. m_height grows along
 * the way and is applied to the cell, its background and the base node at the end. A tap on the
 * coordinates leads to the entry's tile on the map.
 */
#include "view/popup/mail/MailResCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MailShortageCellInfo.h"
#include "view/popup/mail/MailTapToTile.h"
#include "view/popup/mail/MailsItemIconCells.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"

#include <cstdint>

namespace {

constexpr float kGridWidth = 580;
constexpr float kNoticeFontSize = 24;
const engine::Color3B kNoticeColour{125, 98, 63};
const engine::Vec2 kNoticeAt{50, -75};
constexpr float kNoticeWidth = 480;

// Treats a missing list as an empty one, so the loops and sums below need no null checks of their
// own.
size_t countOf(const engine::Array* list)
{
    return list ? list->count() : 0;
}

} // namespace

MailResCell::MailResCell() = default;
MailResCell::~MailResCell() = default;

std::string MailResCell::mineName(int kind) const
{
    // Without an entry the level counts as 0. At level -1 the kind picks one of four fixed names,
    // and a kind outside 0 to 3 gives an empty name.
    const int level = m_entry ? m_entry->level : 0;
    if (level == -1) {
        static const char* const kNames[] = {"115377", "115376", "115378", "115379"};
        return kind >= 0 && kind <= 3 ? langText(kNames[kind]) : std::string();
    }
    return "Lv." + std::to_string(level) + " " + RVUsualMeths::getResProductByType(kind);
}

bool MailResCell::init(MailShortageInfo* entry)
{
    if (!Node::init()) {
        return false;
    }
    m_entry = entry;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    m_height = kBaseHeight;
    // A cell without an entry is still valid: it keeps the base height and its label texts are
    // left alone.
    if (!entry) {
        return true;
    }
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(entry->pointId));
    if (m_pointLabel) {
        m_pointLabel->setString(RegionalController::shared()->getLangForKey2(
            "160902", RV_ITOA(static_cast<int>(tile.x)), RV_ITOA(static_cast<int>(tile.y))));
        // Must be measured after the text is set, as the underline and the touch area are cut to
        // the width of the coordinates shown.
        const float width = m_pointLabel->boundingBox().size.width;
        if (m_underlineSpr) {
            m_underlineSpr->setPreferredSize({width, m_underlineSpr->getContentSize().height});
        }
        if (m_touchNode) {
            m_touchNode->setContentSize({width, m_pointLabel->getContentSize().height});
        }
    }
    if (m_timeLabel) {
        m_timeLabel->setString(RVUsualMeths::timeStampToDate(entry->createTime));
    }
    engine::Array* rewards = entry->reward;
    engine::Array* drops = entry->drop;
    auto* only = countOf(rewards) == 1 ? rewards->objectAt<engine::Dictionary>(0) : nullptr;
    // Occupied means exactly one reward whose "v" is 0. The count is tested first, so only is read
    // just when it was fetched.
    const bool occupied = countOf(rewards) == 1 && dict_read::number(only, "v") == 0;
    // A null list and an empty one differ here: null shows the notice, while an empty list goes on
    // to the grid, where drops can still appear.
    if (!rewards) {
        if (m_nameLabel) {
            m_nameLabel->setVisible(false);
        }
        if (RVLabel* notice = RVLabel::create("", kNoticeFontSize, {kNoticeWidth, 0}, engine::TextHAlignment::Left,
                                              engine::TextVAlignment::Center)) {
            notice->setColor(kNoticeColour);
            notice->setString(langText("200258"));
            notice->setAnchorPoint({0, 0.5F});
            notice->setPosition(kNoticeAt);
            if (m_baseNode) {
                m_baseNode->addChild(notice);
            }
        }
        // Makes room for the notice: 70 + 30 = 100.
        m_height += kEmptyExtra;
    } else if (occupied) {
        if (m_aliOccupyLabel) {
            m_aliOccupyLabel->setString(
                RegionalController::shared()->getLangForKey1("160603", dict_read::text(only, "name")));
            m_aliOccupyLabel->setVisible(true);
        }
        m_height = kOccupiedHeight;
        if (m_nameLabel) {
            m_nameLabel->setString(mineName(dict_read::integer(only, "t")));
        }
    } else {
        const int count = static_cast<int>(countOf(rewards) + countOf(drops));
        if (rewards->count() > 0 && m_nameLabel) {
            m_nameLabel->setString(mineName(dict_read::integer(rewards->objectAt<engine::Dictionary>(0), "t")));
        }
        // Runs on across both lists, so the first drop takes the place right after the last
        // reward.
        int index = 0;
        for (engine::Array* list : {rewards, drops}) {
            for (size_t i = 0; i < countOf(list); ++i) {
                auto* item = list->objectAt<engine::Dictionary>(i);
                if (!item) {
                    continue;
                }
                MailsItemIconCells* icon = MailsItemIconCells::create(item);
                icon->setAnchorPoint({0, 1});
                // addItemCell starts the grid at -m_height, so the icons must be placed before
                // m_height is raised below.
                addItemCell(count, index++, icon, kIconStep, kIconRowHeight, kIconsPerRow);
            }
        }
        if (count > 0) {
            // Rounds up to full rows: 4 icons need 1 row and a height of 220, 5 icons need 2 rows
            // and 370.
            m_height += kIconRowHeight * static_cast<float>((count - 1) / kIconsPerRow + 1);
        }
    }
    setContentSize({getContentSize().width, m_height});
    if (m_bg9Spr) {
        m_bg9Spr->setPreferredSize({m_bg9Spr->getContentSize().width, m_height});
        m_bg9Spr->setPositionY(0);
    }
    if (m_baseNode) {
        // Lifts the base node to the cell's top edge, so children placed at negative y hang down
        // from there.
        m_baseNode->setPositionY(m_height);
    }
    return true;
}

void MailResCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_baseNode", m_baseNode);
    bind.member("m_bg9Spr", m_bg9Spr);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_pointLabel", m_pointLabel);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_underlineSpr", m_underlineSpr);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_aliOccupyLabel", m_aliOccupyLabel);
}

// Places an icon by its index, centred around the base node's x. The grid width cancels out: x is
// step * index - step * icons in the row / 2, so two icons of step 135 start at -135 and 0. With
// more than perRow icons each row is laid out as a full one, and index 5 of four per row lands in
// the second row, second column.
void MailResCell::addItemCell(int count, int index, engine::Node* icon, float step, float rowHeight, int perRow)
{
    if (!icon || !m_baseNode) {
        return;
    }
    float x = 0;
    float y = -m_height;
    if (count >= 1 && count <= perRow) {
        x = (kGridWidth - step * static_cast<float>(count)) / 2 + step * static_cast<float>(index) - kGridWidth / 2;
    } else {
        x = (kGridWidth - step * static_cast<float>(perRow)) / 2 + step * static_cast<float>(index % perRow) -
            kGridWidth / 2;
        y -= rowHeight * static_cast<float>(index / perRow);
    }
    icon->setPosition({x, y});
    m_baseNode->addChild(icon);
}

void MailResCell::onEnter()
{
    Node::onEnter();
    // The flag pairs claim with release, so entering or leaving twice does not claim or release
    // twice.
    if (!m_touchRegistered) {
        mail_tap::claim(this);
        m_touchRegistered = true;
    }
}

void MailResCell::onExit()
{
    if (m_touchRegistered) {
        mail_tap::release(this);
        m_touchRegistered = false;
    }
    Node::onExit();
}

bool MailResCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Kept for onTouchEnded, which compares it with the end point to tell a tap from a drag.
    m_touchStart = touch->getLocation();
    // Accepts touches on the coordinates alone, so the rest of the cell does not react.
    return m_touchNode && mail_tap::isTouchOnShownNode(m_touchNode, touch);
}

void MailResCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_entry && mail_tap::isTap(m_touchStart, touch->getLocation())) {
        mail_tap::goToTile(m_entry->pointId, true);
    }
}
