/*
 * Builds the input rows of an account form and checks what was typed into them. accountRow and
 * passwordRow describe a row's keyboard, input flag and placeholder, and buildRow turns such a
 * description into a frame and an edit box under the given holder. firstProblem works on the plain
 * texts, independently of the boxes, and returns the key of the first rule broken, or an empty
 * string if all hold.
 */
#include "view/popup/rvid/AccountInputs.h"

#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/scene/Scale9Sprite.h"

namespace account_inputs {
namespace {

constexpr const char* kFrame = "duihua_shurukuang.png";
constexpr const char* kBoxBackground = "mission_biaoti_bg.png";
constexpr float kFrameSideInset = 5;
constexpr float kFrameEdgeInset = 2;
const engine::Size kFrameSize{340, 48};
const engine::Vec2 kFramePosition{-10, 20};
const engine::Size kBoxSize{320, 44};
const engine::Vec2 kBoxPosition{160, 20};
// Wider than the length rule, so a 12-character name can be typed in full and is then rejected by
// firstProblem.
constexpr int kMaxCharacters = 20;
constexpr float kFontSize = 24;
/// Both the account name and the password have 6 to 10 bytes.
constexpr size_t kShortest = 6;
constexpr size_t kLongest = 10;

constexpr const char* kEmptyKey = "111049";
constexpr const char* kLengthKey = "111040";
constexpr const char* kCharacterKey = "111047";
constexpr const char* kMismatchKey = "111045";

// Counts bytes, not characters: four characters of three UTF-8 bytes each make 12 and are too
// long.
bool badLength(const std::string& text)
{
    return text.size() < kShortest || text.size() > kLongest;
}

} // namespace

RowSpec accountRow()
{
    return {engine::KeyboardReturnType::Done, engine::EditBoxInputFlag::InitialCapsSentence,
            engine::EditBoxInputMode::EmailAddress, "111056"};
}

RowSpec passwordRow(engine::KeyboardReturnType returnKey, std::string placeholderKey)
{
    return {returnKey, engine::EditBoxInputFlag::Password, engine::EditBoxInputMode::Numeric,
            std::move(placeholderKey)};
}

engine::EditBox* buildRow(engine::Node* holder, const RowSpec& spec)
{
    if (!holder) {
        return nullptr;
    }
    engine::Scale9Sprite* frame = RVReloadRes::create_scale_9sprite(kFrame);
    frame->setInsetLeft(kFrameSideInset);
    frame->setInsetRight(kFrameSideInset);
    frame->setInsetTop(kFrameEdgeInset);
    frame->setInsetBottom(kFrameEdgeInset);
    frame->setContentSize(kFrameSize);
    frame->setAnchorPoint({0, 0.5f});
    frame->setPosition(kFramePosition);
    holder->addChild(frame);

    engine::Scale9Sprite* background = RVReloadRes::create_scale_9sprite(kBoxBackground);
    // The box needs a background sprite, but the frame added above is what shows.
    background->setOpacity(0);
    engine::EditBox* box = engine::EditBox::create(kBoxSize, background);
    if (!box) {
        return nullptr;
    }
    box->setMaxLength(kMaxCharacters);
    box->setFontSize(kFontSize);
    box->setFontColor({0, 0, 0});
    box->setReturnType(spec.returnKey);
    box->setInputFlag(spec.flag);
    box->setInputMode(spec.mode);
    box->setPlaceHolder(langText(spec.placeholderKey));
    box->setPosition(kBoxPosition);
    holder->addChild(box);
    return box;
}

std::string firstProblem(const std::string& account, const std::string& password, const std::string* confirmation)
{
    if (account.empty() || password.empty()) {
        return kEmptyKey;
    }
    if (badLength(account) || badLength(password)) {
        return kLengthKey;
    }
    // A false result is what counts as a problem here. Only the account gets this check, not the
    // password.
    if (!RVUsualMeths::isAllianceNameHasWrongCharacter(account)) {
        return kCharacterKey;
    }
    // A null confirmation skips the comparison, for forms that ask for the password once.
    if (confirmation && *confirmation != password) {
        return kMismatchKey;
    }
    return {};
}

} // namespace account_inputs
