// Row properties by id, item icons and names, quality colours, and the standard item icon with its marks.
#include "Ext/RVUsualMeths.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/ToolDataInfo.h"
#include "receive/RVNumberFormat.h"

#include "engine/base/Dictionary.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

/// The backpack's record of an item, or null when the backpack has none for that id.
ToolDataInfo* heldItem(int itemId)
{
    // The pointer returned refers into this map, not to a copy, so a change made through it
    // reaches the backpack's own record.
    auto& records = ToolNewManager::getInstance()->toolInfoMap;
    const auto found = records.find(itemId);
    return found == records.end() ? nullptr : &found->second;
}

// What depends on an item's quality alone: its background image, the colour of its text and the
// word used in effect names.
struct QualityEntry {
    std::string_view background;
    engine::Color3B textColor;
    std::string_view word;
};

// The index is the quality number, so the order must not change: 3 is purple. Number 6 shares the
// white background and word of 0 but has red text.
constexpr std::array<QualityEntry, 7> kQualities = {{
    {"item_bg_white.png", {227, 227, 227}, "bai"},
    {"item_bg_green.png", {36, 255, 0}, "lv"},
    {"item_bg_blue.png", {0, 132, 255}, "lan"},
    {"item_bg_purple.png", {246, 0, 255}, "zi"},
    {"item_bg_orange.png", {255, 138, 0}, "cheng"},
    {"item_bg_gold.png", {255, 210, 0}, "jin"},
    {"item_bg_white.png", {255, 0, 0}, "bai"},
}};
// Used for numbers outside the table, such as -1 or 7.
constexpr QualityEntry kOtherQuality = {"item_bg_white.png", {255, 255, 255}, "bai"};

/// The tint and filter of a quality's framed background.
struct FilterEntry {
    int hue;
    // This saturation goes into the tint together with the hue; filterSaturation below is a
    // separate value handed to the sprite filter.
    float saturation;
    float brightness;
    float contrast;
    float filterSaturation;
};
// Row i belongs to colour i + 1, because colour 0 has no filter: colour 1 uses hue 137 and colour
// 5 uses hue 48.
constexpr std::array<FilterEntry, 5> kFilters = {{
    {137, 0.70F, 0.02F, 1.06F, 0.94F},
    {201, 0.81F, 0.02F, 1.06F, 2.45F},
    {293, 0.61F, 0.02F, 1.04F, 0.94F},
    {27, 0.70F, 0.06F, 1.06F, 0.94F},
    {48, 0.75F, 0.02F, 1.24F, 1.64F},
}};
constexpr std::string_view kFilteredBackground = "tool_1.png";

// Layout of the item icon.
constexpr int kBackgroundTag = 100;
// The background, the picture and the corner backing carry different tags so that each can be
// found among the icon's children.
constexpr int kPictureTag = 99;
constexpr int kCornerTag = 999;
// The picture is made this much narrower than the icon, which leaves a rim of the background
// visible.
constexpr int kPictureInset = 5;
constexpr int kLimitMarkZ = 20;
// Both badge factors are shares of the icon's height: at a height of 100 the badge is 30 high and
// its centre is moved up by 15.
constexpr float kBadgeHeight = 0.3F;
constexpr float kBadgeRise = 0.15F;
constexpr uint8_t kBadgeOpacity = 200;
constexpr float kCornerDrop = 10;
constexpr float kCornerLabelInset = 10;
constexpr float kCornerLabelDrop = 8;
constexpr int kCornerFontSize = 28;
constexpr std::string_view kCornerFont = "Font/bagNumber.fnt";
constexpr std::string_view kBadgeFont = "Font/RV_BOSS_Fnt.fnt";
// Items of this type show the amount in their para on a badge across the icon.
constexpr int kResourcePackType = 3;
// The values of iconType. The amount is shortened by RV_ITOA_K, the percentage is printed in full
// with a percent sign.
enum CornerKind { kCornerNone = 0, kCornerAmount = 1, kCornerPercent = 2 };

const QualityEntry& quality(int color)
{
    // The lower bound is checked before the cast, since a negative number would turn into a huge
    // index. The reference returned is to constant data and stays valid.
    return color >= 0 && color < static_cast<int>(kQualities.size()) ? kQualities[static_cast<size_t>(color)]
                                                                     : kOtherQuality;
}

std::string rowValue(engine::Dictionary* table, const std::string& id, const std::string& property, bool& found)
{
    auto* row = table ? table->objectAs<engine::Dictionary>(id) : nullptr;
    // Reported apart from the value because a row may exist with an empty property; the caller
    // must be able to tell that from a missing row.
    found = row != nullptr;
    return row ? row->valueForKey(property).getString() : std::string();
}

/// Sets a caller's label, when one is given.
void setLabel(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

} // namespace

// Looks for the row in "items", then in "city_house", and last by id alone. The first table with a
// row for the id decides, even if the property is empty there.
std::string RVUsualMeths::getPropValueByPropName(const std::string& id, const std::string& property)
{
    RVConfigAnalyzer* store = RegionalController::shared()->DBXMLManager();
    bool found = false;
    for (const char* table : {"items", "city_house"}) {
        std::string value = rowValue(store->getGroupDictByKey(table), id, property, found);
        if (found) {
            return value;
        }
    }
    return store->getDictByKey(id)->valueForKey(property).getString();
}

// The "name" property is not the name itself but a language key, which is resolved to text here.
std::string RVUsualMeths::getNameByPropId(const std::string& id)
{
    // An id that no table row names has no name: there is no key to look up.
    return langTextOrEmpty(getPropValueByPropName(id, "name"));
}

// The "icon" property holds the image name without its extension, which is added here.
std::string RVUsualMeths::getIconPath(const std::string& id)
{
    return getPropValueByPropName(id, "icon") + ".png";
}

std::string RVUsualMeths::getGeneralImgById(const std::string& generalId)
{
    return getPropValueByPropName(generalId, "icon") + ".png";
}

// Uses the same "icon" property as the normal picture, with a suffix: "x" becomes "x_bust.png".
std::string RVUsualMeths::getGeneralBustImgById(const std::string& generalId)
{
    return getPropValueByPropName(generalId, "icon") + "_bust.png";
}

std::string RVUsualMeths::getItemBgByColor(int color)
{
    return std::string(quality(color).background);
}

engine::Color3B RVUsualMeths::getItemColor(int color)
{
    return quality(color).textColor;
}

std::string RVUsualMeths::getEffNameByColor(int color)
{
    return std::string(quality(color).word);
}

// Differs from getItemBgByColor only in the case of one letter: that one returns an image name,
// this one a finished sprite tinted from a single shared image.
engine::Sprite* RVUsualMeths::getItemBGByColor(int color)
{
    if (color == 0) {
        return RVReloadRes::create_sprite(kFilteredBackground);
    }
    // Only 1 to 5 have a filter. Quality 6, though present in the other table, gets the
    // placeholder frame here, as do negative numbers.
    if (color < 1 || color > static_cast<int>(kFilters.size())) {
        return RVReloadRes::create_sprite(RVReloadRes::kNoIconFrame);
    }
    const FilterEntry& filter = kFilters[static_cast<size_t>(color - 1)];
    // The tint is always computed at full brightness; the row's own brightness is applied by the
    // filter instead.
    return addSpriteFilter(std::string(kFilteredBackground), transHSBToRGB(filter.hue, filter.saturation, 1.0F),
                           filter.brightness, filter.contrast, filter.filterSaturation);
}

// Hue is in degrees, saturation and brightness run from 0 to 1. Hue 137 with 0.70 and 1 falls in
// sector 2 with f about 0.283, so p is 0.3 and t about 0.498, which gives (76, 255, 127).
engine::Color3B RVUsualMeths::transHSBToRGB(int hue, float saturation, float brightness)
{
    constexpr int kSector = 60;
    constexpr int kSectors = 6;
    // Hues outside a turn take their place within it.
    const int sector = ((hue / kSector) % kSectors + kSectors) % kSectors;
    // The fraction of the way through the 60-degree sector; the integer division in the second
    // term cuts off the full sectors.
    const float f = static_cast<float>(hue) / kSector - static_cast<float>(hue / kSector);
    const float v = brightness;
    const float p = v * (1 - saturation);
    const float q = v * (1 - f * saturation);
    const float t = v * (1 - (1 - f) * saturation);
    // One row per sector, in the order red, green, blue. In each, one component is at full value,
    // one at its lowest, and the third moves between them.
    const std::array<std::array<float, 3>, kSectors> rgb = {{
        {v, t, p},
        {q, v, p},
        {p, v, t},
        {p, q, v},
        {t, p, v},
        {v, p, q},
    }};
    const auto byte = [](float component) {
        // Clamped before the cast, because converting a float outside the range of the byte is
        // undefined.
        return static_cast<uint8_t>(std::clamp(std::floor(component * 255), 0.0F, 255.0F));
    };
    const auto& c = rgb[static_cast<size_t>(sector)];
    return {byte(c[0]), byte(c[1]), byte(c[2])};
}

// The sign of the id carries a choice: -5 shows item 5 with its limited-time mark and count, 5
// shows the permanent count. An item not in the backpack adds no icon and empties the labels.
void RVUsualMeths::addItemIconToNode(int itemId, engine::Node* parent, const engine::Size& size, RVLabel* countLabel,
                                     RVLabel* nameLabel, RVLabel* descLabel)
{
    if (ToolDataInfo* held = heldItem(std::abs(itemId))) {
        addItemIconToNodeByToolDataInfo(held, parent, size, countLabel, nameLabel, descLabel, itemId < 0);
        return;
    }
    setLabel(countLabel, "");
    setLabel(nameLabel, "");
    setLabel(descLabel, "");
}

// Builds the icon from the "items" table instead of the backpack, so it also works for items the
// player does not hold. The sign of the id is dropped and the limited mark is never shown.
engine::Node* RVUsualMeths::addItemIconToNodeByItemID(int itemId, engine::Node* parent, const engine::Size& size,
                                                      RVLabel* countLabel, RVLabel* nameLabel, RVLabel* descLabel)
{
    engine::Dictionary* items = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("items");
    auto* row = items ? items->objectAs<engine::Dictionary>(std::to_string(std::abs(itemId))) : nullptr;
    if (!row) {
        setLabel(countLabel, "");
        setLabel(nameLabel, "");
        setLabel(descLabel, "");
        return nullptr;
    }
    engine::RefPtr<ToolDataInfo> info = new ToolDataInfo(row);
    // Gives up the reference that came with new, leaving the one held by the RefPtr, which is
    // dropped when the method returns.
    info->release();
    return addItemIconToNodeByToolDataInfo(info.get(), parent, size, countLabel, nameLabel, descLabel, false);
}

// Shared end of the two methods above. It assembles the icon under a new node, fills the given
// labels and hangs the node on the parent. Without a record or parent it returns null and leaves
// the labels untouched.
engine::Node* RVUsualMeths::addItemIconToNodeByToolDataInfo(ToolDataInfo* info, engine::Node* parent,
                                                            const engine::Size& size, RVLabel* countLabel,
                                                            RVLabel* nameLabel, RVLabel* descLabel, bool limited)
{
    if (!info || !parent) {
        return nullptr;
    }
    const float w = size.width;
    const float h = size.height;
    engine::Node* icon = engine::Node::create();
    engine::Sprite* picture = RVReloadRes::create_sprite(getIconPath(std::to_string(info->id)), true, kLoadSpriteGoods);
    if (limited && picture) {
        engine::Sprite* mark = RVReloadRes::create_sprite("bg_jishi04.png");
        // The mark is a child of the picture, so it is centred in the picture's unscaled size and
        // shrinks with it when the picture is fitted below.
        const engine::Size content = picture->getContentSize();
        mark->setPosition(content.width / 2, content.height / 2);
        picture->addChild(mark, kLimitMarkZ);
    }
    const engine::Size parentSize = parent->getContentSize();
    // A parent with a size has its origin in the lower left corner, so the parts are moved to the
    // middle of the icon. For a parent without one they stay centred on the origin.
    const bool parentHasSize = parentSize.width > 0 || parentSize.height > 0;
    // Without a picture there is no background or badge either, but the labels are still filled
    // and the node is still added.
    if (picture) {
        engine::Sprite* background = RVReloadRes::create_sprite(getItemBgByColor(info->color));
        setSpriteMaxSize(background, static_cast<int>(w), true);
        icon->addChild(background, 0, kBackgroundTag);
        setSpriteMaxSize(picture, static_cast<int>(w) - kPictureInset, true);
        // Same z-order as the background, so it is the later insertion that puts the picture on
        // top.
        icon->addChild(picture, 0, kPictureTag);
        if (info->type == kResourcePackType && !info->getPara().empty()) {
            engine::Scale9Sprite* badge = RVReloadRes::create_scale_9sprite("BG_quatnity.png");
            badge->setColor(getItemColor(info->color));
            badge->setOpacity(kBadgeOpacity);
            badge->setContentSize(engine::Size(w, kBadgeHeight * h));
            icon->addChild(badge);
            if (parentHasSize) {
                // For an icon of 100 by 100 the badge's centre is at (50, 65), or at (0, 15) in
                // the branch for a parent without a size.
                badge->setPosition(w / 2, w / 2 + kBadgeRise * h);
            } else {
                badge->setPositionY(kBadgeRise * h);
            }
            RVLabelBMFont* number =
                RVLabelBMFont::create(RV_ITOA_K(engine::String::toLong(info->getPara())), std::string(kBadgeFont));
            if (number) {
                // As high as the badge, or narrower when the number would be wider than the icon.
                const engine::Size drawn = number->boundingBox().size;
                // With an icon of 100 by 100, a number drawn 60 high gets scale 0.5. If it is 300
                // wide, that would still be 150, so the scale drops to a third. A drawn height of
                // 0 skips the division.
                float scale = drawn.height > 0 ? kBadgeHeight * h / drawn.height : 1;
                if (drawn.width * scale > w && drawn.width > 0) {
                    scale = w / drawn.width;
                }
                number->setScale(scale);
                // Takes the badge's position, so the badge must be placed first; being added after
                // it, the number is drawn over it.
                number->setPosition(badge->getPosition());
                icon->addChild(number);
            }
        }
        if (parentHasSize) {
            background->setPosition(w / 2, w / 2);
            picture->setPosition((w - kPictureInset) / 2, (w - kPictureInset) / 2);
        }
    }
    setLabel(nameLabel, info->getName());
    setLabel(descLabel, RegionalController::shared()->getLangForKey(info->description));
    // A limited icon shows only the count with a time limit, any other only the permanent count;
    // the two are not added up.
    setLabel(countLabel, RV_CMD_ITOA(limited ? info->getCountWithLimitedTime() : info->getCountPermanent()));
    // The result is not needed: null just means that the item has no corner text.
    addItemNumberLabelByToolDataInfo(info, icon, size);
    parent->addChild(icon);
    return icon;
}

// Looks the id up as given, without dropping a sign, and returns null for an item that is not in
// the backpack.
engine::Node* RVUsualMeths::addItemNumberLabel(int itemId, engine::Node* node, const engine::Size& size)
{
    ToolDataInfo* held = heldItem(itemId);
    return held ? addItemNumberLabelByToolDataInfo(held, node, size) : nullptr;
}

engine::Node* RVUsualMeths::addItemNumberLabelByToolDataInfo(ToolDataInfo* info, engine::Node* node,
                                                             const engine::Size& size)
{
    // A show value of 1 suppresses the corner mark, whatever the iconType says.
    if (!info || !node || info->show == 1 || info->iconType == kCornerNone) {
        return nullptr;
    }
    const float w = size.width;
    const float h = size.height;
    engine::Sprite* backing = RVReloadRes::create_sprite("goods_heidi.png");
    backing->setAnchorPoint({0, 1});
    // Measured from a node whose origin is the icon's centre. At 100 by 100 the backing's upper
    // left corner is at (-50, 40) and that of the text at (-40, 42).
    backing->setPosition(-w / 2, h / 2 - kCornerDrop);
    backing->setScale(1);
    node->addChild(backing, 0, kCornerTag);
    std::string text;
    if (info->iconType == kCornerAmount) {
        text = RV_ITOA_K(info->iconNum);
    } else if (info->iconType == kCornerPercent) {
        text = std::to_string(info->iconNum) + "%";
    }
    // An iconType other than 1 or 2 ends here: the backing has already been added and stays, but
    // there is no label to return.
    if (text.empty()) {
        return nullptr;
    }
    RVLabelBMFont* label = RVLabelBMFont::create(text, static_cast<float>(kCornerFontSize));
    if (!label) {
        return nullptr;
    }
    label->setFntFile(std::string(kCornerFont));
    label->setAnchorPoint({0, 1});
    label->setPosition(kCornerLabelInset - w / 2, h / 2 - kCornerLabelDrop);
    node->addChild(label);
    // The label already belongs to the node; the caller gets it only to adjust it further.
    return label;
}
