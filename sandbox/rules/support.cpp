// The support mail: the player's questions to the game masters (1041). The list (type 1) answers every dialog with
// the player's question and, once its time has come, the steward's answer; a new question (type 2) is filed with
// its title and text, and refused when either is empty or longer than the client's form allows; a read notice
// (type 3) marks an answer seen.
#include "sandbox/rules/Support.h"

#include "sandbox/Rules.h"

#include "DceGMMail.pb.h"
#include "DseGMMail.pb.h"
#include "RequestOperations.h"

#include <nlohmann/json.hpp>

namespace sandbox {
namespace support {
namespace {

constexpr const char* kFeature = "support";

constexpr int32_t kSuccess = 1;
/// Refusals of a new question.
constexpr int32_t kEmptyQuestion = 1921;
constexpr int32_t kQuestionTooLong = 1922;
/// Who wrote a line of a dialog.
constexpr int32_t kFromPlayer = 1;
constexpr int32_t kFromSupport = 2;
/// A dialog's state: waiting for its answer, answered and not yet seen, answered and seen.
constexpr int32_t kWaiting = 0;
constexpr int32_t kAnsweredUnseen = 1;
constexpr int32_t kAnsweredSeen = 2;

constexpr const char* kAnswer = "Thank you for writing. A steward of the realm has looked into your question and set "
                                "things right; send word again if anything is still amiss.";

/// Characters of a UTF-8 text.
size_t characters(const std::string& text)
{
    size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return count;
}

nlohmann::json& questions(Player& player)
{
    nlohmann::json& state = player.features[kFeature];
    if (!state.is_object()) {
        state = nlohmann::json::object();
    }
    nlohmann::json& list = state["questions"];
    if (!list.is_array()) {
        list = nlohmann::json::array();
    }
    return list;
}

void fillDialog(GMMailDialog& dialog, const nlohmann::json& q, int64_t now)
{
    const int64_t asked = q.value("time", int64_t{0});
    const int64_t answered = asked + kAnswerDelaySeconds;
    dialog.set_id(q.value("id", 0));
    dialog.set_title(q.value("title", std::string()));
    GMMailOne& question = *dialog.add_chat();
    question.set_from(kFromPlayer);
    question.set_time(static_cast<int32_t>(asked));
    question.set_content(q.value("question", std::string()));
    if (now < answered) {
        dialog.set_state(kWaiting);
        return;
    }
    dialog.set_state(q.value("seen", false) ? kAnsweredSeen : kAnsweredUnseen);
    GMMailOne& answer = *dialog.add_chat();
    answer.set_from(kFromSupport);
    answer.set_time(static_cast<int32_t>(answered));
    answer.set_content(kAnswer);
}

void answer(Context& ctx, const DceGMMail& req)
{
    DseGMMail reply;
    *reply.mutable_back() = req;
    reply.set_ret(kSuccess);
    nlohmann::json& list = questions(ctx.player());
    switch (req.type()) {
    case GMMailOp::ListDialogs:
        for (const nlohmann::json& q : list) {
            fillDialog(*reply.add_list(), q, ctx.now());
        }
        break;
    case GMMailOp::Send:
        if (req.title().empty() || req.content().empty()) {
            reply.set_ret(kEmptyQuestion);
        } else if (characters(req.title()) > kMaxTitleChars || characters(req.content()) > kMaxQuestionChars) {
            reply.set_ret(kQuestionTooLong);
        } else {
            ask(ctx.player(), req.title(), req.content(), ctx.now());
            ctx.changed();
        }
        break;
    case GMMailOp::MarkRead:
        for (nlohmann::json& q : list) {
            if (q.value("id", 0) == req.id()) {
                q["seen"] = true;
                ctx.changed();
            }
        }
        break;
    default:
        break;
    }
    ctx.reply(reply);
}

} // namespace

int32_t ask(Player& player, const std::string& title, const std::string& question, int64_t time)
{
    nlohmann::json& list = questions(player);
    const auto id = static_cast<int32_t>(list.size()) + 1;
    list.push_back({{"id", id}, {"title", title}, {"question", question}, {"time", time}, {"seen", false}});
    return id;
}

size_t count(const Player& player)
{
    const auto state = player.features.find(kFeature);
    if (state == player.features.end() || !state->second.is_object()) {
        return 0;
    }
    const auto list = state->second.find("questions");
    return list != state->second.end() && list->is_array() ? list->size() : 0;
}

} // namespace support

RV_SANDBOX_RULES(support)
{
    rules.replyType<DceGMMail, DseGMMail>();
    rules.on<DceGMMail>(support::answer);
}

} // namespace sandbox
