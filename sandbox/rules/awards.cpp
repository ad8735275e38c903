// Pushed activity awards: offered to a player by a control of the sandbox, listed in the login snapshot.

#include "sandbox/Rules.h"
#include "sandbox/rules/PushedAwards.h"

#include "DseInit.pb.h"

#include <nlohmann/json.hpp>

namespace sandbox {
namespace awards {
namespace {

// Key in player.features of an array of objects, each with the text fields actId, title, contents
// and reward; offer writes it and offered reads it back.
constexpr const char* kFeature = "pushedAwards";

} // namespace

void offer(Player& player, const PushedAward& award)
{
    nlohmann::json& list = player.features[kFeature];
    // Features start out as null, and push_back needs an array, so a value of another type is
    // replaced by an empty list.
    if (!list.is_array()) {
        list = nlohmann::json::array();
    }
    list.push_back(
        {{"actId", award.actId}, {"title", award.title}, {"contents", award.contents}, {"reward", award.reward}});
}

std::vector<PushedAward> offered(const Player& player)
{
    std::vector<PushedAward> awards;
    const auto found = player.features.find(kFeature);
    if (found == player.features.end() || !found->second.is_array()) {
        return awards;
    }
    for (const nlohmann::json& entry : found->second) {
        // value() throws on an entry that is not an object, so such an entry is passed over and
        // the rest still load.
        if (!entry.is_object()) {
            continue;
        }
        awards.push_back({entry.value("actId", std::string()), entry.value("title", std::string()),
                          entry.value("contents", std::string()), entry.value("reward", std::string())});
    }
    return awards;
}

} // namespace awards

RV_SANDBOX_RULES(awards)
{
    // Awards go out in the order they were offered, and reading them removes nothing, so an award
    // offered twice is listed twice at each snapshot.
    rules.snapshot([](const Player& player, const ServerInfo&, DseInit& s) {
        for (const awards::PushedAward& award : awards::offered(player)) {
            ExPushAward& out = *s.add_pushactivity();
            out.set_actid(award.actId);
            out.set_title(award.title);
            out.set_contents(award.contents);
            out.set_reward(award.reward);
        }
    });
}

} // namespace sandbox
