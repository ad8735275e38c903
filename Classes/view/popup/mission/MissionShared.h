// What the mission window, its rows and the detail window share: the special quests, the progress ratio, the resource
// a claimed quest bounces, the three reward slots and the claim that may be refused.
#pragma once

#include "Ext/SafeObject.h"

#include <array>
#include <string>

namespace engine {
class Array;
class ControlButton;
class Dictionary;
class Node;
class Scale9Sprite;
class Sprite;
} // namespace engine
class QuestionInfo;
class RVLabel;

namespace mission {

/// The three quests whose button performs an action of their own.
inline constexpr const char* kRateGameQuest = "2900101";
inline constexpr const char* kSocialWallQuest = "2900102";
inline constexpr const char* kGoldStoreQuest = "2900103";
/// The gold store's tab that the gold-store quest opens.
inline constexpr int kGoldStoreTab = 1;
/// The button texts and backgrounds.
inline constexpr const char* kClaimKey = "150003";
inline constexpr const char* kGoKey = "150002";
inline constexpr const char* kSpecialDoneKey = "133109";
inline constexpr const char* kClaimSprite = "anniu_jiasu.png";
inline constexpr const char* kGoSprite = "anniu_bianji.png";
inline constexpr const char* kBarFull = "jindutiao_middle_lv.png";
inline constexpr const char* kBarPart = "jindutiao_middle.png";
inline constexpr int kRewardSlots = 3;
/// The opacity of the waiting panel over a claim button.
inline constexpr int kWaitOpacity = 64;
/// A refused claim leaves no refresh behind: the claimer looks again when the quest book's guard has run out.
inline constexpr float kClaimRecheckSeconds = 5.1F;
inline constexpr const char* kStateNotice = "refresh.quest.state";
inline constexpr const char* kBounceNotice = "msg.play.res.get";
inline constexpr const char* kGuideNotice = "guide_index_change";

bool isSpecial(const std::string& id);
/// Progress over target, in [0, 1]; 0 when both are 0.
double progressRatio(int progress, int target);
/// "done/target" with grouped digits, the done count no more than the target.
std::string progressText(int progress, int target);
/// Writes "done/target" over a progress bar, outlined so that it reads on the green, the orange and the empty bar.
void showProgressText(RVLabel* label, int progress, int target);
/// The bar's picture, preferred size and horizontal scale for the ratio.
void showProgress(engine::Scale9Sprite* bar, double ratio, float width);
/// The resource a claimed quest bounces on the HUD ("wood" 0, "food" 1, "iron" 2, "stone" 3, "gold" 5), or -1.
int resourceIndexOf(const std::string& showType);
/// Posts the bounce of the quest's resource, when it has one.
void postResourceBounce(const QuestionInfo& quest);
void postGuide(const char* step);

/// A reward entry's type, the id or amount its picture and name go by, and the amount it shows.
struct RewardEntry {
    int type = 0;
    int value = 0;
    int amount = 0;
};
/// Entry `index` of a reward list. For items (7) and equipment (14) "value" is a dictionary holding "itemId" and its
/// "num" (or, from the server's reward records, "count"); else "value" is the amount.
RewardEntry rewardEntryAt(const engine::Array* rewards, size_t index);
size_t rewardCount(const engine::Array* rewards);
/// The picture of a reward in a quest panel's slot: wood (0), food (1), iron (2), the fourth resource (3) and
/// experience (6) have the panels' own icons; other rewards show their usual large icon.
std::string rewardPicture(const RewardEntry& entry);

/// The three reward slots of a panel or a row: hidden, then filled from the first three entries of the list.
struct RewardSlots {
    std::array<engine::Sprite*, kRewardSlots> icons{};
    std::array<RVLabel*, kRewardSlots> amounts{};
    void fill(const engine::Array* rewards) const;
};

/// Sets a button's title for every state and its background picture.
void setButtonLook(engine::ControlButton* button, const char* textKey, const char* sprite);

} // namespace mission
