// The readers of the web services' HTTP replies: the configuration, the server status, the account binding, the
// account service, the web sign-in and the two translation endpoints. Each input is one body that every reader gets.
// The first byte picks its form: the rest of the input as it stands, or a reply built from it in the shape the
// readers expect, with members missing, extra or of the wrong type, extreme numbers, deep nesting, long texts,
// markup, "%s" and, now and then, broken UTF-8.
#include "fuzz/support/FuzzSupport.h"

#include "Ext/RVTranslateUtil.h"
#include "controller/chat/TalkingController.h"
#include "controller/online/BindReply.h"
#include "controller/online/ConfigureManager.h"
#include "scene/loading/RVLoadScene.h"
#include "sdk/SDKManager.h"
#include "sdk/rvid/RVIDReplies.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using online::ReplyVerdict;

/// The deepest nesting a built reply gets: deep enough that a reader which recurses once a level overruns its stack
/// under the sanitizers, and shallow enough that its nine readings stay quick.
constexpr size_t kMostNesting = 10'000;
/// The longest text a built reply gets by repetition.
constexpr size_t kMostRepeatedText = 20'000;
/// How deep the builder itself goes before it writes only scalars.
constexpr int kMostBuiltDepth = 6;

/// The members that the readers look for, and the kind of value each expects.
enum class Kind { Integer, Text, TextList, Record, Records, Any, kMaxValue = Any };
struct Member {
    std::string_view key;
    Kind kind;
};
constexpr std::array kTopMembers{Member{"code", Kind::Integer},    Member{"coding", Kind::Integer},
                                 Member{"message", Kind::Text},    Member{"timelist", Kind::Integer},
                                 Member{"content", Kind::Records}, Member{"content", Kind::Record}};
constexpr std::array kRecordMembers{
    Member{"url", Kind::Text},        Member{"cdns", Kind::TextList}, Member{"openid", Kind::Text},
    Member{"uid", Kind::Text},        Member{"server", Kind::Text},   Member{"secret", Kind::Text},
    Member{"name", Kind::Text},       Member{"account", Kind::Text},  Member{"region", Kind::Integer},
    Member{"region", Kind::Text},     Member{"port", Kind::Integer},  Member{"level", Kind::Integer},
    Member{"vipLevel", Kind::Integer}};
/// Numbers at the edges of what the readers convert.
constexpr std::array<std::string_view, 22> kNumbers{
    // Codes the readers know.
    "0", "1", "-1", "4002", "32", "33",
    // An int's edges and beyond.
    "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967296", "-4294967296",
    // The edges of 64 bits, and past them.
    "9223372036854775807", "9223372036854775808", "-9223372036854775809", "18446744073709551615",
    "18446744073709551616",
    // No whole number.
    "1e400", "-1e400", "0.5", "-0", "1e-400"};
/// Pieces of text that readers and what shows their texts may trip on.
constexpr std::array<std::string_view, 7> kTextPieces{"%s",      "%d%n",     "<b>",           "\\\"",
                                                      "\\u0000", "\xC3\xA9", "\\ud83d\\ude00"};
/// Pieces that leave no valid JSON: a lone surrogate and broken UTF-8. Rare, so that most replies still parse.
constexpr std::array<std::string_view, 3> kBrokenPieces{"\\ud800", "\xE2\x82", "\xFF"};

class ReplyWriter {
public:
    explicit ReplyWriter(FuzzedDataProvider& in) : m_in(in) {}

    std::string reply()
    {
        std::string out;
        object(out, kTopMembers, 0);
        // A cut-off reply, as a dropped connection leaves it.
        if (rarely(0.05F))
            out.resize(m_in.ConsumeIntegralInRange<size_t>(0, out.size()));
        return out;
    }

private:
    /// A choice made now and then, and never once the input's bytes are spent, when every probability reads as 0.
    bool rarely(float probability)
    {
        return m_in.remaining_bytes() > 0 && m_in.ConsumeProbability<float>() < probability;
    }

    template <size_t N>
    void object(std::string& out, const std::array<Member, N>& members, int depth)
    {
        out += '{';
        bool first = true;
        const auto separate = [&] {
            if (!first)
                out += ',';
            first = false;
        };
        for (const Member& member : members) {
            if (rarely(0.3F))
                continue;
            separate();
            quoted(out, member.key);
            out += ':';
            value(out, m_in.ConsumeProbability<float>() < 0.8F ? member.kind : Kind::Any, depth + 1);
        }
        while (m_in.remaining_bytes() > 0 && m_in.ConsumeProbability<float>() < 0.15F) {
            separate();
            text(out);
            out += ':';
            value(out, Kind::Any, depth + 1);
        }
        out += '}';
    }

    void value(std::string& out, Kind kind, int depth)
    {
        if (kind == Kind::Any) {
            kind = m_in.ConsumeEnum<Kind>();
            if (depth <= 2 && rarely(0.01F)) {
                nested(out, depth);
                return;
            }
            if (kind == Kind::Any) {
                out += m_in.PickValueInArray({"null", "true", "false", "[]", "{}", "\"\""});
                return;
            }
        }
        if (depth > kMostBuiltDepth && (kind == Kind::Record || kind == Kind::Records || kind == Kind::TextList))
            kind = Kind::Text;
        switch (kind) {
        case Kind::Integer:
            number(out);
            break;
        case Kind::Text:
            text(out);
            break;
        case Kind::TextList:
            list(out, Kind::Text, depth);
            break;
        case Kind::Record:
            object(out, kRecordMembers, depth);
            break;
        case Kind::Records:
            list(out, Kind::Record, depth);
            break;
        case Kind::Any:
            break;
        }
    }

    void list(std::string& out, Kind kind, int depth)
    {
        out += '[';
        const int count = m_in.ConsumeIntegralInRange(0, 4);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                out += ',';
            value(out, m_in.ConsumeProbability<float>() < 0.85F ? kind : Kind::Any, depth + 1);
        }
        out += ']';
    }

    /// A value inside many lists or objects; sometimes with the closers missing.
    void nested(std::string& out, int depth)
    {
        const size_t levels = m_in.ConsumeIntegralInRange<size_t>(1, kMostNesting);
        const bool objects = rarely(0.25F);
        const bool closed = m_in.ConsumeProbability<float>() < 0.9F;
        for (size_t i = 0; i < levels; ++i)
            out += objects ? R"({"":)" : "[";
        value(out, Kind::Integer, depth);
        if (closed)
            out.append(levels, objects ? '}' : ']');
    }

    void number(std::string& out)
    {
        if (m_in.ConsumeBool()) {
            out += m_in.PickValueInArray(kNumbers);
        } else {
            out += std::to_string(m_in.ConsumeIntegral<long long>());
        }
    }

    void text(std::string& out)
    {
        out += '"';
        if (rarely(0.003F)) {
            const size_t length = m_in.ConsumeIntegralInRange<size_t>(0, kMostRepeatedText);
            out.append(length, m_in.ConsumeIntegralInRange<char>('a', 'z'));
        }
        const int pieces = m_in.ConsumeIntegralInRange(0, 3);
        for (int i = 0; i < pieces; ++i) {
            const float pick = m_in.remaining_bytes() > 0 ? m_in.ConsumeProbability<float>() : 1.0F;
            if (pick < 0.02F) {
                out += m_in.PickValueInArray(kBrokenPieces);
            } else if (pick < 0.4F) {
                out += m_in.PickValueInArray(kTextPieces);
            } else {
                escaped(out, m_in.ConsumeRandomLengthString(16));
            }
        }
        out += '"';
    }

    void quoted(std::string& out, std::string_view key)
    {
        out += '"';
        out += key;
        out += '"';
    }

    /// The bytes as the inside of a JSON text; a byte from 0x80 up as the two bytes of its letter in UTF-8.
    static void escaped(std::string& out, std::string_view bytes)
    {
        static constexpr std::string_view kHex = "0123456789abcdef";
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (byte < 0x20) {
                out += "\\u00";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            } else if (byte >= 0x80) {
                out += static_cast<char>(0xC0 | (byte >> 6));
                out += static_cast<char>(0x80 | (byte & 0x3F));
            } else {
                out += c;
            }
        }
    }

    FuzzedDataProvider& m_in;
};

/// True when the body is a JSON object whose `key` is a whole number other than 0, of any size.
bool nonZeroInteger(const nlohmann::json& body, const char* key)
{
    if (!body.is_object())
        return false;
    const auto found = body.find(key);
    if (found == body.end())
        return false;
    if (found->is_number_unsigned())
        return found->get<std::uint64_t>() != 0;
    return found->is_number_integer() && found->get<std::int64_t>() != 0;
}

void readEveryWay(std::string_view body)
{
    const nlohmann::json parsed = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    // A service's refusal is a refusal whatever the size of its code.
    const bool refusedCode = nonZeroInteger(parsed, "code");

    (void)ConfigureManager::readConfigure(body);

    const std::optional<RVLoadScene::ServerStatus> status = RVLoadScene::readServerStatus(body);
    fuzz::require(status.has_value() == refusedCode, "a status reply with a non-zero code shows it");
    fuzz::require(!status || status->code != 0, "a status shown has a non-zero code");

    const BindReply bind = BindReply::read(body, 1);
    fuzz::require(!nonZeroInteger(parsed, "coding") || bind.code != 0, "a non-zero binding code stays non-zero");
    for (const char* key : {"openid", "uid", "server", "region", "account"}) {
        (void)bind.text(key);
    }
    (void)bind.integer("port");

    const rvid_replies::SignInReply signIn = rvid_replies::readSignIn(body);
    fuzz::require((signIn.verdict == ReplyVerdict::Refused) == refusedCode, "a login with a non-zero code is refused");
    fuzz::require(signIn.verdict != ReplyVerdict::Refused || signIn.code != 0, "a refusal carries a non-zero code");
    const rvid_replies::OpenIdReply login = rvid_replies::readAccountLogin(body);
    fuzz::require(login.verdict != ReplyVerdict::Accepted || !refusedCode, "an account login with a code is refused");
    const rvid_replies::OpenIdReply registration = rvid_replies::readAccountRegister(body);
    fuzz::require((registration.verdict == ReplyVerdict::Refused) == refusedCode,
                  "a registration with a non-zero code is refused");
    (void)rvid_replies::readAccountInfo(body);

    const SDKManager::UidReply uid = SDKManager::readUidReply(body);
    fuzz::require((uid.verdict == ReplyVerdict::Refused) == refusedCode, "a web sign-in with a code is refused");

    std::string language;
    std::string translation;
    TalkingController::getTransData(std::string(body), language, translation);
    fuzz::require(language.size() <= body.size() && translation.size() <= body.size(),
                  "a translation is cut from its reply");
    const std::optional<std::string> cut = TranslateItem::cutOf(body);
    fuzz::require(!cut || cut->size() <= body.size(), "a result element is cut from its reply");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    if (size == 0)
        return 0;
    const std::string_view rest = fuzz::text(data + 1, size - 1);
    if ((data[0] & 3) == 0) {
        readEveryWay(rest);
    } else {
        FuzzedDataProvider in(data + 1, size - 1);
        readEveryWay(ReplyWriter(in).reply());
    }
    fuzz::endFrame();
    return 0;
}
