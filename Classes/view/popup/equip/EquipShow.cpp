/*
 * Builds the parts of an equipment display that windows share: the framed icon, the level label
 * and the two bonus lines. The functions keep no state and work on nodes the caller passes in,
 * skipping null labels and holders. For an icon with a level, putIcon comes before putLevel
 * because it empties the holder. showBonuses formats each line through bonusValue and percentText,
 * then hands any marker back so that the caller can remove it before the next display.
 */
#include "view/popup/equip/EquipShow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/EquipController.h"
#include "model/DictRead.h"

#include "engine/scene/Sprite.h"

#include <fmt/format.h>

namespace equip_show {
namespace {

constexpr double kHundredth = 0.01;
constexpr float kLevelX = 30;
constexpr float kLevelY = -30;
constexpr int kLevelZ = 3;
constexpr float kMarkerGap = 8;

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

/// Shows bonus k's name and value; the name sizes itself when the values follow the names.
void showLine(RVLabel* name, RVLabel* value, const engine::Dictionary* row, int k, int level, bool sizeName)
{
    if (name && sizeName) {
        // Clears the fixed box before the text is set, so that the content width placeValue reads
        // is that of the text.
        name->setDimensions(engine::Size(0, 0));
    }
    setText(name, langText(dict_read::text(row, fmt::format("att{}_des", k))));
    setText(value, percentText(bonusValue(row, k, level)));
}

void placeValue(RVLabel* name, RVLabel* value)
{
    if (name && value) {
        // A name at x 100 that is 80 wide puts its value at 100 + 80 + 20 = 200. The name's text
        // and position must therefore be final before this runs.
        value->setPositionX(name->getPositionX() + name->getContentSize().width + kValueGap);
    }
}

} // namespace

double bonusValue(const engine::Dictionary* equipRow, int k, int level)
{
    // The row holds hundredths of a percent: base 500 and gain 50 at level 11 give 5 + 10 * 0.5 =
    // 10, shown as "+10.00%". Level 1 gives the base alone.
    const double base = dict_read::number(equipRow, fmt::format("baseAtt{}Val", k));
    const double gain = dict_read::number(equipRow, fmt::format("lvAtt{}Val", k));
    return base * kHundredth + static_cast<double>(level - 1) * gain * kHundredth;
}

std::string percentText(double value)
{
    return fmt::format("+{:.2f}%", value);
}

bool namesBonus(const std::string& descriptionKey)
{
    return !descriptionKey.empty() && descriptionKey != "0";
}

void putIcon(engine::Node* holder, const EquipStructure* piece, float frameScale)
{
    if (!holder) {
        return;
    }
    // Rows are reused, so without this a new icon would be stacked on the old one.
    holder->removeAllChildren();
    const engine::Dictionary* row = piece ? piece->equipRow.getObject() : nullptr;
    if (engine::Sprite* frame =
            RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(dict_read::integer(row, "quality")))) {
        frame->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
        frame->setScale(frameScale);
        holder->addChild(frame);
    }
    if (engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(dict_read::text(row, "id")))) {
        // Added after the frame at the same depth, so the icon is drawn over it.
        holder->addChild(icon);
    }
}

void putLevel(engine::Node* holder, int level)
{
    if (!holder) {
        return;
    }
    if (RVLabel* label = RVLabel::create(fmt::format("lv.{}", level), kLevelFontSize)) {
        label->setAlignment(engine::TextHAlignment::Right);
        label->setPosition(engine::Vec2(kLevelX, kLevelY));
        // The higher depth keeps the level readable above both frame and icon.
        holder->addChild(label, kLevelZ);
    }
}

engine::Sprite* showBonuses(const BonusLabels& labels, const engine::Dictionary* equipRow, int level,
                            const BonusLayout& layout)
{
    const bool follow = layout.valuesFollowNames;
    if (namesBonus(dict_read::text(equipRow, "att1_des"))) {
        showLine(labels.name1, labels.value1, equipRow, 1, level, follow);
        if (follow) {
            placeValue(labels.name1, labels.value1);
        }
    } else {
        setText(labels.name1, "");
        setText(labels.value1, "");
    }
    if (!namesBonus(dict_read::text(equipRow, "att2_des"))) {
        setText(labels.name2, "");
        setText(labels.value2, "");
        return nullptr;
    }
    showLine(labels.name2, labels.value2, equipRow, 2, level, follow);
    // Both positions of the second name are measured from the first name, which this function
    // never moves, so repeated calls on a reused row do not add up.
    const float firstX = labels.name1 ? labels.name1->getPositionX() : 0;
    const int grade = dict_read::integer(equipRow, "att2_lv");
    engine::Sprite* marker = nullptr;
    if (grade < 1) {
        if (labels.name2) {
            // Undoes the shift that an earlier piece with a marker may have left.
            labels.name2->setPositionX(firstX);
        }
    } else {
        // A grade without a picture shows the missing-picture sprite, or nothing where the window asks so; the name
        // makes room either way.
        const std::string picture = EquipController::getSpecialSprName(grade);
        if (!picture.empty() || !layout.markerOnlyWithPicture) {
            marker = RVReloadRes::create_sprite(picture);
        }
        if (marker && layout.markerParent) {
            if (layout.markerBesideName) {
                marker->setAnchorPoint(engine::Vec2(0, 0.5F));
                // With the first name at x 100, the marker's left edge is at 92 and the second
                // name starts at 128.
                marker->setPosition(engine::Vec2(firstX - kMarkerGap, labels.name2 ? labels.name2->getPositionY() : 0));
            }
            layout.markerParent->addChild(marker);
        }
        if (labels.name2) {
            labels.name2->setPositionX(firstX + kMarkerRoom);
        }
    }
    // Comes last because the second name may just have moved, and its value is placed from it.
    if (follow) {
        placeValue(labels.name2, labels.value2);
    }
    return marker;
}

} // namespace equip_show
