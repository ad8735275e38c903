// What the alliance list, profile, founding, home and function pages share: the flag node, the flag's scale on a
// full page, the request every page sends and the two ways of showing a page.
#pragma once

#include <string>

class BasePopWindow;
class DceAllianceOpt;
class UnionInfo;

namespace engine {
class Node;
}

namespace alliance_browse {

/// The screen height from which the flag of a page grows, up to its full size at 1136 points.
inline constexpr float kFlagGrowFrom = 852;
inline constexpr float kFlagFullHeight = 1136;
inline constexpr float kFlagSmallScale = 0.9F;
inline constexpr float kFlagLargeScale = 1.2F;
/// The function page starts growing its flag only above this height, then follows the same line.
inline constexpr float kFunctionFlagGrowFrom = 982;

/// The flag's scale on a page for the screen height: small below `threshold`, large above 1136, and the line through
/// 852 and 1136 between.
float flagScale(float screenHeight, float threshold = kFlagGrowFrom);
/// The flag node of an alliance, as rows show it.
engine::Node* createRowFlag(const UnionInfo& alliance);
/// The flag node of an alliance, anchored at its top centre and scaled for the screen; its picture is the child
/// with tag 444.
engine::Node* createPageFlag(const UnionInfo& alliance, float threshold = kFlagGrowFrom);

/// Sends an alliance request.
void send(const DceAllianceOpt& request);
/// The number of the player's interface language, as every alliance request carries it.
int languageNumber();

/// Shows a full page under the HUD.
void showPage(BasePopWindow* page);
/// Shows a dialog in the centre of the screen, without the scale-in.
void showDialog(BasePopWindow* dialog);

/// "(TAG) Name".
std::string tagAndName(const UnionInfo& alliance);

} // namespace alliance_browse
