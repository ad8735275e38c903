// What every equipment window shows of a piece the same way: its quality frame and icon, its level, and its two
// bonuses with the special-grade marker.
#pragma once

#include <string>

namespace engine {
class Dictionary;
class Node;
class Sprite;
} // namespace engine
class EquipStructure;
class RVLabel;

namespace equip_show {

/// The bonuses a piece has.
inline constexpr int kBonusCount = 2;
/// The level label of an icon.
inline constexpr float kLevelFontSize = 20;
/// The gap between a bonus name and its value.
inline constexpr float kValueGap = 20;
/// How far a bonus name moves right to make room for the special-grade marker.
inline constexpr float kMarkerRoom = 28;

/// Bonus `k` (1 or 2) of an "equipment" row at a level, in percent: base / 100 + (level - 1) * gain / 100.
double bonusValue(const engine::Dictionary* equipRow, int k, int level);
/// "+12.50%".
std::string percentText(double value);
/// Whether a bonus description key names a bonus (neither empty nor "0").
bool namesBonus(const std::string& descriptionKey);

/// Empties the holder, then adds the quality frame at the scale and the piece's icon.
void putIcon(engine::Node* holder, const EquipStructure* piece, float frameScale);
/// Adds "lv.N" at the icon's lower right.
void putLevel(engine::Node* holder, int level);

/// The four labels of the two bonuses.
struct BonusLabels {
    RVLabel* name1 = nullptr;
    RVLabel* value1 = nullptr;
    RVLabel* name2 = nullptr;
    RVLabel* value2 = nullptr;
};

/// How the bonus lines are laid out.
struct BonusLayout {
    /// Names size themselves to their text and each value follows its name.
    bool valuesFollowNames = true;
    /// Where the special-grade marker goes: into this node as laid out, or, with `markerBesideName`, into it at the
    /// left of the second name.
    engine::Node* markerParent = nullptr;
    bool markerBesideName = false;
    /// A grade without a picture of its own gets no marker, rather than the missing-picture sprite.
    bool markerOnlyWithPicture = false;
};

/// Shows the piece's bonuses at its level; answers the special-grade marker it added, or null. Whether the second
/// bonus is shown is `namesBonus` of the row's "att2_des".
engine::Sprite* showBonuses(const BonusLabels& labels, const engine::Dictionary* equipRow, int level,
                            const BonusLayout& layout);

} // namespace equip_show
