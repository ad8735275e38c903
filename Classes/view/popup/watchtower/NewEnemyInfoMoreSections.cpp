// The scrolling part of the march detail: what a transport carries, and the armies of the march, stacked down from
// the top of the content; the window moves it all up by the final height.
#include "view/popup/watchtower/NewEnemyInfoMoreWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "model/EnemyDataInfo.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

// The resource row is laid out from the section's top: 45 down to the row and 40 more to the
// middle of the icons.
constexpr float kResourceRowDrop = 45;
constexpr float kResourceFirstX = 59;
constexpr float kResourceIconDrop = 40;
constexpr float kFrameShift = 4;
constexpr float kNameRise = 6;
constexpr float kAmountInset = 10;
constexpr float kResourceStep = 31;
constexpr int kResourceSectionHeight = 120;
constexpr int kSectionGap = 5;
constexpr int kWideCellGap = 75;
constexpr int kNarrowCellGap = 10;
constexpr int kTransport = 4;
constexpr int kAlwaysShownType = 800;
// 800 has to stay in this list although it is also tested by itself: the type check comes first
// and would drop it before the exemption from the items counts.
constexpr int kArmyTypes[] = {1, 8, 16, 64, 128, 256, 800};
constexpr const char* kArmyItems[] = {"4", "5", "6", "7", "8"};
constexpr const char* kMonsterGroupPicture = "gridFunBuildIcon21";

const engine::Color3B kResourceName(220, 183, 135);
const engine::Color3B kResourceAmount(209, 215, 217);

engine::String* text(const std::string& value)
{
    return engine::String::create(value);
}

// Numbers are stored as decimal text, which the army cell turns back with intValue.
engine::String* number(int64_t value)
{
    return engine::String::create(std::to_string(value));
}

/// An entry of a list that is not a dictionary reads as an empty one.
const engine::Dictionary& entryAt(const engine::Array& list, size_t index)
{
    // One empty dictionary serves all calls and lives as long as the program, so the reference
    // returned stays valid after the call.
    static const engine::RefPtr<engine::Dictionary> kEmpty(engine::Dictionary::create());
    const auto* entry = list.objectAt<engine::Dictionary>(index);
    return entry ? *entry : *kEmpty;
}

int integer(const engine::Dictionary& dict, const char* key)
{
    return dict.valueForKey(key).intValue();
}

const std::string& textOf(const engine::Dictionary& dict, const char* key)
{
    return dict.valueForKey(key).getString();
}

} // namespace

// Places the heading at the current end of the content but does not move that end. The caller adds
// the section's height once it is known, and until then can place its own nodes from the same
// m_contentHeight. The result may be null.
TitleCell* NewEnemyInfoMoreWindow::addTitleCell(const std::string& title, const std::string& subtitle)
{
    TitleCell* cell = TitleCell::create(title, subtitle);
    if (cell && m_contentNode) {
        cell->setPosition(0, static_cast<float>(-m_contentHeight));
        m_contentNode->addChild(cell);
    }
    return cell;
}

// Draws one horizontal row of resources for a march of type 4 that has a "tradeRes" list, and
// otherwise leaves the content and its height untouched. Icons and names appear for each positive
// amount; the figures need item "1".
void NewEnemyInfoMoreWindow::addResourceInfo()
{
    const EnemyDataInfo* record = getEnemyInfo();
    const engine::Dictionary* raw = record ? static_cast<engine::Dictionary*>(record->sourceDict) : nullptr;
    const auto* trade = raw ? raw->objectAs<engine::Array>("tradeRes") : nullptr;
    if (!trade || record->type != kTransport) {
        return;
    }
    // The section's heading is the empty key's text: the resources speak for themselves.
    TitleCell* title = addTitleCell("", "");
    if (title && title->getTitleBg()) {
        title->getTitleBg()->setVisible(false);
    }
    const float row = static_cast<float>(-m_contentHeight) - kResourceRowDrop;
    float x = kResourceFirstX;
    const bool amounts = listed("1");
    for (size_t i = 0; i < trade->count(); ++i) {
        const engine::Dictionary& entry = entryAt(*trade, i);
        const int type = integer(entry, "t");
        const int amount = integer(entry, "v");
        // Entries with nothing to carry are passed over before x moves, so the row closes up
        // without gaps.
        if (amount <= 0) {
            continue;
        }
        engine::Sprite* background = RVReloadRes::create_sprite("daoju_di0.png");
        engine::Sprite* frame = RVReloadRes::create_sprite("item_bg_gold.png");
        engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getResIconByType(type));
        // An entry is shown whole or not at all: one missing picture skips it, and the next entry
        // takes its place at the same x.
        if (!background || !frame || !icon) {
            continue;
        }
        const float y = row - kResourceIconDrop;
        background->setAnchorPoint({0.5F, 0.5F});
        // x is the entry's left edge while the anchors are centred, hence the half widths. At x 59
        // a frame 100 wide is centred at 50 + 59 + 4 = 113.
        background->setPosition(background->getContentSize().width / 2 + x, y);
        const engine::Size frameSize = frame->getContentSize();
        frame->setAnchorPoint({0.5F, 0.5F});
        frame->setPosition(frameSize.width / 2 + x + kFrameShift, y);
        icon->setAnchorPoint({0.5F, 0.5F});
        icon->setPosition(frame->getPosition());
        RVLabel* name = RVLabel::create(RVUsualMeths::getResourceNameByType(type));
        name->setAnchorPoint({0.5F, 0.5F});
        name->setColor(kResourceName);
        // Hangs the name under the frame: with the frame's lower edge at -135 and a text 20 high,
        // its middle lies at -149.
        name->setPosition(frame->getPositionX(),
                          frame->getPositionY() - frameSize.height / 2 - name->getContentSize().height + kNameRise);
        for (engine::Node* node : {static_cast<engine::Node*>(background), static_cast<engine::Node*>(frame),
                                   static_cast<engine::Node*>(icon), static_cast<engine::Node*>(name)}) {
            m_contentNode->addChild(node);
        }
        if (amounts) {
            RVLabel* value = RVLabel::create(std::to_string(amount));
            value->setColor(kResourceAmount);
            value->setAnchorPoint({1, 0.5F});
            // The figure is anchored at its right end, so longer numbers grow to the left, and it
            // rests on the frame's lower edge.
            value->setPosition(frame->getPositionX() + frameSize.width / 2 - kAmountInset,
                               frame->getPositionY() - frameSize.height / 2 + value->getContentSize().height / 2);
            m_contentNode->addChild(value);
        }
        // The next entry starts a frame's width plus 31 further on, cut to a whole number: with
        // frames 100 wide, x runs 59, 190, 321. The row does not wrap.
        x = static_cast<float>(static_cast<int>(x + kResourceStep + frameSize.width));
    }
    // The section has a fixed height however many resources were drawn: 120 makes a background of
    // 200, and with the gap the next section starts 205 lower.
    if (title) {
        title->setBackgroundHeight(kResourceSectionHeight);
        m_contentHeight += title->getBackgroundHeight() + kSectionGap;
    }
}

// Works in two stages: first it brings all sources into one list of group dictionaries with the
// same keys and counts the soldiers, then it writes the heading with the total and, if the items
// allow, one army cell for each group. The keys "name", "level", "asn", "total_num" and "soldier"
// are those ArmyInfoCell reads, so they must change together.
void NewEnemyInfoMoreWindow::addArmyInfo()
{
    const EnemyDataInfo* record = getEnemyInfo();
    if (!record) {
        return;
    }
    const int type = record->type;
    const bool armyType = std::find(std::begin(kArmyTypes), std::end(kArmyTypes), type) != std::end(kArmyTypes);
    const bool anyItem =
        std::any_of(std::begin(kArmyItems), std::end(kArmyItems), [this](const char* item) { return listed(item); });
    // Type 800 needs none of the items; every other listed type needs at least one of "4" to "8".
    // With only "4" or "5" the section is just the heading with its total.
    if (!armyType || (!anyItem && type != kAlwaysShownType)) {
        return;
    }
    const engine::Dictionary* raw = static_cast<engine::Dictionary*>(record->sourceDict);
    const auto* team = raw ? raw->objectAs<engine::Array>("team") : nullptr;

    engine::Array* groups = engine::Array::create();
    int64_t total = 0;
    // A monster march gets one group for each team entry, named by its monster id and all with the
    // level of the record. Any other march starts with one group made from the record itself.
    if (record->monsterCount >= 1 && raw && raw->objectForKey("team")) {
        for (size_t i = 0; team && i < team->count(); ++i) {
            const engine::Dictionary& member = entryAt(*team, i);
            const std::string id = textOf(member, "monsterId");
            engine::Dictionary* group = engine::Dictionary::create();
            group->setObject(text(RVUsualMeths::getNameByPropId(id)), "name");
            group->setObject(number(record->level), "level");
            group->setObject(text(""), "asn");
            group->setObject(text(RVUsualMeths::getPropValueByPropName(id, "monster")), "monsterIcon");
            group->setObject(text(kMonsterGroupPicture), "pic");
            int64_t count = 0;
            if (auto* soldiers = member.objectAs<engine::Array>("soldiers")) {
                for (size_t k = 0; k < soldiers->count(); ++k) {
                    count += integer(entryAt(*soldiers, k), "count");
                }
                // The received list goes into the group as it is, without renaming its keys;
                // ArmyInfoCell accepts "armyId" as well as "id".
                group->setObject(soldiers, "soldier");
            }
            group->setObject(number(count), "total_num");
            total += count;
            groups->addObject(group);
        }
    } else {
        engine::Dictionary* own = engine::Dictionary::create();
        own->setObject(text(record->name), "name");
        own->setObject(number(record->level), "level");
        own->setObject(text(record->abbr), "asn");
        own->setObject(text(record->pic), "pic");
        // The group's own total comes from the record, while the heading's total is summed from
        // the soldier lines, so the two can differ if the data does.
        own->setObject(number(record->totalTroops), "total_num");
        engine::Array* soldiers = engine::Array::create();
        for (const auto& [armyId, count] : record->soldiers) {
            engine::Dictionary* line = engine::Dictionary::create();
            line->setObject(text(armyId), "id");
            line->setObject(number(count), "count");
            soldiers->addObject(line);
            total += count;
        }
        own->setObject(soldiers, "soldier");
        groups->addObject(own);
    }
    // Team members follow the group or groups made above, which keeps the earlier one at index 0,
    // where it gets the first name's colour. Their lines are rebuilt with "id" in place of
    // "armyId".
    if (team && type != kAlwaysShownType) {
        for (size_t i = 0; i < team->count(); ++i) {
            const engine::Dictionary& member = entryAt(*team, i);
            engine::Dictionary* group = engine::Dictionary::create();
            group->setObject(text(textOf(member, "name")), "name");
            group->setObject(text(textOf(member, "level")), "level");
            group->setObject(text(textOf(member, "abbr")), "asn");
            group->setObject(text(textOf(member, "pic")), "pic");
            group->setObject(text(textOf(member, "totalTroops")), "total_num");
            engine::Array* soldiers = engine::Array::create();
            if (auto* lines = member.objectAs<engine::Array>("soldiers")) {
                for (size_t k = 0; k < lines->count(); ++k) {
                    const engine::Dictionary& source = entryAt(*lines, k);
                    engine::Dictionary* line = engine::Dictionary::create();
                    line->setObject(text(textOf(source, "armyId")), "id");
                    const int count = integer(source, "count");
                    line->setObject(number(count), "count");
                    soldiers->addObject(line);
                    total += count;
                }
            }
            group->setObject(soldiers, "soldier");
            groups->addObject(group);
        }
    }

    // The sum is kept in 64 bits and limited to the range of int here: 3,000,000,000 becomes
    // 2,147,483,647 instead of wrapping to a negative number.
    auto shown = static_cast<int>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    // The same rule as in the army cell: without item "8" the total moves by the blur, 1000 at
    // 0.25 showing as 1250.
    if (!listed("8")) {
        const auto spoiled = static_cast<float>(shown);
        shown = static_cast<int>(spoiled + spoiled * m_blur);
    }
    TitleCell* title = addTitleCell(langText("220139") + std::to_string(shown), "");

    const size_t count = groups->count();
    // Here "7" counts as exact too, as it decides about cells and gaps; inside a cell only "8"
    // keeps the true counts.
    const bool exact = listed("7") || listed("8");
    // Item "6" alone gives cells only when there are several groups, and these show just their
    // header strips. For a single group the heading already says as much.
    const bool cells = type == kAlwaysShownType || exact || (listed("6") && count > 1);
    int sum = 0;
    if (cells) {
        int gap = 0;
        if (count > 1) {
            gap = exact ? kWideCellGap : (listed("6") ? kNarrowCellGap : 0);
        }
        // The cells start at the heading's own y, which works because addTitleCell left
        // m_contentHeight as it was.
        int y = -m_contentHeight;
        for (size_t i = 0; i < count; ++i) {
            auto* group = groups->objectAt<engine::Dictionary>(i);
            // A lone group gets no header of its own unless type 800 forces it; its number is
            // covered by the heading.
            ArmyInfoCell* cell =
                ArmyInfoCell::create(group, m_buildingKey, count != 1, type == kAlwaysShownType, i == 0, m_blur);
            if (!cell) {
                continue;
            }
            cell->setPosition(0, static_cast<float>(y));
            m_contentNode->addChild(cell);
            // The height is final as soon as the cell is created, so the next cell can be placed
            // at once. A cell that could not be made adds neither height nor gap.
            const int height = cell->getHeight() + gap;
            sum += height;
            y -= height;
        }
        // The gap after the last cell counts for nothing.
        m_contentHeight -= gap;
    }
    if (title) {
        // `sum` still includes the last gap, which was taken off m_contentHeight before. Two cells
        // of 100 and 200 with gaps of 75 make 450, so the background is 530, and the content grows
        // by 530 - 75 + 5 = 460. With no cells the sum is 0 and the background 33.
        title->setBackgroundHeight(sum);
        // Several groups bring their own backgrounds, so the common one is hidden. It is sized all
        // the same, because its height is what moves the content on below.
        if (count > 1) {
            title->hideBackground();
        }
        m_contentHeight += title->getBackgroundHeight() + kSectionGap;
    }
}
