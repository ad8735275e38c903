#pragma once
// The player's questions to the game masters, kept in the player's "support" feature: each question gets the
// steward's answer a while after it was asked, and stays new until the player's client marks it read.

#include "sandbox/Player.h"

#include <cstdint>
#include <string>

namespace sandbox::support {

/// How long after a question the steward's answer arrives.
inline constexpr int64_t kAnswerDelaySeconds = 120;
/// What a question may hold, as the client's form allows.
inline constexpr size_t kMaxTitleChars = 30;
inline constexpr size_t kMaxQuestionChars = 600;

/// Files a question for the player, asked at `time` (a test control, and what the send request does); its id.
int32_t ask(Player& player, const std::string& title, const std::string& question, int64_t time);
/// The number of questions the player has asked.
size_t count(const Player& player);

} // namespace sandbox::support
