// What the account windows share: their input rows and the checks of what the player typed.
#pragma once

#include "engine/widgets/EditBox.h"

#include <string>

namespace engine {
class Node;
}

namespace account_inputs {

/// How one input row's edit box behaves.
struct RowSpec {
    engine::KeyboardReturnType returnKey = engine::KeyboardReturnType::Done;
    engine::EditBoxInputFlag flag = engine::EditBoxInputFlag::InitialCapsSentence;
    engine::EditBoxInputMode mode = engine::EditBoxInputMode::EmailAddress;
    std::string placeholderKey;
};

/// The account row of both windows.
RowSpec accountRow();
/// A password row: hidden digits.
RowSpec passwordRow(engine::KeyboardReturnType returnKey, std::string placeholderKey);

/// Builds the frame and the edit box of a row inside its holder, and answers the box (null without a holder).
engine::EditBox* buildRow(engine::Node* holder, const RowSpec& spec);

/// The language key of the first failed check of what was typed, or empty when all pass. The confirmation is
/// checked only when given.
std::string firstProblem(const std::string& account, const std::string& password, const std::string* confirmation);

} // namespace account_inputs
