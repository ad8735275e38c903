// Names that the building controller posts on the notification bus.
#pragma once

#include <string_view>

namespace notice {
/// The player's resource amounts changed locally (no object).
inline constexpr std::string_view kCityResourcesUpdate = "city_resources_update";
/// A normal construction, upgrade or removal reply arrived (engine integer: the building id).
inline constexpr std::string_view kLookIntoTime = "rv_notify_look_into_time";
/// A removal request went out, or an upgrade reply with a build job came (engine integer).
inline constexpr std::string_view kShowClock = "rv_notify_show_clock";
/// A tutorial trigger (engine string).
inline constexpr std::string_view kGuideIndexChange = "guide_index_change";
/// The building intake has finished.
inline constexpr std::string_view kTransitionFinished = "_msg_transition_finished";
/// The main building has been refreshed.
inline constexpr std::string_view kFunBuildOpen = "msg_funbuild_open";
inline constexpr std::string_view kPrivateChat = "rv_notify_private_chat";
/// A position or land area opened (engine integer).
inline constexpr std::string_view kTileUnlock = "rv_notify_tile_unlock";
/// Building moves: a pick (engine string, "-1" when the move mode starts), the target pick taken back, the mode
/// ended, and the move applied (engine dictionary).
inline constexpr std::string_view kMoveBuild = "msg_move_build";
inline constexpr std::string_view kCancelLastMoveBuild = "msg_cancel_last_move_build";
inline constexpr std::string_view kCancelBuild = "msg_cancel_build";
inline constexpr std::string_view kChangeStructurePosFinish = "rv_notify_change_structure_pos_finish";
} // namespace notice
