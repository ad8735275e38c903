/*
 * Makes odd, broken or misplaced message frames from a seeded generator. next rolls a kind: a
 * random message of a listed type, such a message cut short or replaced by noise, an id without a
 * message, or a frame sent before. Random messages come from randomMessage, which draws an index,
 * sets the type's fields with fill and encodes the result. The choices share m_random, so a seed
 * repeats its run only while the number and order of draws and the arguments stay the same.
 * Shot::describe renders a shot for a failure report.
 */
#include "sandbox/hostile/HostileForge.h"

#include "MessageTable.h"
#include "WireText.h"

#include <fmt/format.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>

namespace sandbox::hostile {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

/// How much of a message's text form a failure report shows.
constexpr size_t kDescribeLimit = 2048;

/// The request ids start here: a reply's index far beyond what was asked answers nothing.
constexpr uint32_t kFarIndex = 1'000'000;

/// Ids that carry no message: the protocol's gaps, the ids beside the range, request ids and the far ends.
constexpr std::array<uint16_t, 12> kUnknownIds = {0, 1, 511, 522, 526, 550, 574, 576, 1024, 1058, 32768, 65535};

/// Weights of the frame kinds, out of 100.
constexpr int kRandomShare = 84;
constexpr int kBrokenShare = 6;
constexpr int kUnknownShare = 4;
// The rest replays what the sandbox sent.

std::string textForm(const Message& message)
{
    google::protobuf::TextFormat::Printer printer;
    printer.SetSingleLineMode(true);
    printer.SetUseUtf8StringEscaping(false);
    std::string out;
    printer.PrintToString(message, &out);
    return out;
}

} // namespace

// Tries each id of the server range once and keeps those for which newMessageForId builds a
// message. pickListedId takes a remainder by the list's size, so it must not be empty.
const std::vector<uint16_t>& Forge::listedIds()
{
    static const std::vector<uint16_t> ids = [] {
        std::vector<uint16_t> out;
        for (uint16_t id = kFirstServerId; id <= kLastServerId; ++id) {
            if (newMessageForId(id)) {
                out.push_back(id);
            }
        }
        return out;
    }();
    return ids;
}

// pickListedId thins these ids out for random and broken shots; a replay can still carry one, and
// randomMessage takes whatever id it is given.
bool Forge::isDisruptive(uint16_t id)
{
    // The sign-in state, the snapshot, a logout, a kick and the version check.
    return id == kMessageId<DseAuthState> || id == kMessageId<DseExceptionPush> || id == kMessageId<DseInit> ||
           id == kMessageId<DseLogout> || id == kMessageId<DseVersion>;
}

const std::vector<std::string>& Forge::hostileTexts()
{
    static const std::vector<std::string> texts = [] {
        // The edges differ in kind: 2147483648 is one past the largest int32_t, 1e309 is beyond a
        // double, and the byte strings break UTF-8 in different ways, such as an overlong form (c0
        // af), a surrogate (ed a0 80) and a code point past U+10FFFF (f4 90 80 80). The NUL text
        // is given its length, 10, because a plain literal would end at the NUL.
        std::vector<std::string> out = {
            "",
            " ",
            "0",
            "-1",
            "2147483648",
            "99999999999999999999999",
            "1e309",
            "nan",
            "'",
            "\"",
            "\"'\\",
            "%s",
            "%n",
            "%s%s%s%s%s%s%s%s",
            "%n%n%n%n",
            "%d %x %p %ld %.999999f",
            "%1$s %99$d",
            "{}",
            "{0}{1}{999}",
            "<color=#ff0000>red</color>",
            "<b><i>unclosed",
            "[b][/i]",
            "<script>alert(1)</script>",
            "&amp;&lt;&#0;&#x110000;",
            "\\n\\t\\",
            "line\nbreak\r\n",
            std::string("nul\0inside", 10),
            "\xff",
            "\xfe\xff",
            "\xc3",
            "\xe4\xb8",
            "\xf0\x9f\x98",
            "\xc0\xaf",
            "\xed\xa0\x80",
            "\xf4\x90\x80\x80",
            "ok\x80tail",
            "\xef\xbb\xbf",
            "\u202eevil\u202c",
            "\U0001F600\U0001F3F0",
            "مرحبا",
            "עברית",
            "漢字テキスト",
            ";",
            ",",
            "|",
            ":",
            "1;2;3",
            "1,2,3",
            "1|2|3",
            "1:2;3:4",
            ";;;,,,|||",
            "-1;-1",
            "2147483647;2147483647",
            "a;b;c",
            "../../../etc/passwd",
            "/",
            "res/missing.png",
            "http://127.0.0.1:1/none",
            "{\"a\":",
            "[[[[[[[[[[",
        };
        out.push_back(std::string(5000, 'W'));
        std::string longList;
        for (int i = 0; i < 600; ++i) {
            longList += fmt::format("{};", i * 7919);
        }
        out.push_back(longList);
        std::string manyFormats;
        for (int i = 0; i < 300; ++i) {
            manyFormats += "%s%n";
        }
        out.push_back(manyFormats);
        return out;
    }();
    return texts;
}

std::string Shot::describe(uint64_t number) const
{
    // Indexed by kind, so the order must match ShotKind's values, 0 to 3.
    static constexpr std::array<std::string_view, 4> kKinds = {"random", "broken", "unknown id", "replay"};
    std::string form;
    if (std::unique_ptr<Message> message = newMessageForId(id)) {
        // The partial form accepts a body that lacks required fields, which fill leaves out now
        // and then.
        if (message->ParsePartialFromString(body)) {
            form = textForm(*message);
        } else {
            form = "(does not parse)";
        }
    }
    // A message without a set field ends here too, as its text form is empty. 2048 / 4 = 512 bytes
    // give 1024 digits, so this form stays under the limit.
    if (form.empty()) {
        // The raw bytes, escaped: unknown ids and bodies that do not parse.
        for (unsigned char c : body.substr(0, kDescribeLimit / 4)) {
            form += fmt::format("{:02x}", c);
        }
        form = "bytes " + form;
    }
    if (form.size() > kDescribeLimit) {
        form.resize(kDescribeLimit);
        form += "...";
    }
    return fmt::format("message #{} ({}): id {} {} index {} ({} bytes): {}", number, kKinds[static_cast<size_t>(kind)],
                       id, typeName, index, body.size(), form);
}

// Odds of 0 become 1, since pickListedId takes a remainder by them; at 1, disruptive ids are drawn
// as often as others.
Forge::Forge(uint64_t seed, uint64_t disruptiveOdds)
    : m_random(seed), m_disruptiveOdds(std::max<uint64_t>(1, disruptiveOdds))
{
}

uint16_t Forge::pickListedId()
{
    const std::vector<uint16_t>& ids = listedIds();
    for (;;) {
        const uint16_t id = ids[m_random() % ids.size()];
        // Drawn for each id, needed or not, so that a round takes two draws. With odds of 10, a
        // disruptive id stays about one time in ten and otherwise the round repeats.
        const uint64_t keep = m_random();
        if (!isDisruptive(id) || keep % m_disruptiveOdds == 0) {
            return id;
        }
    }
}

uint32_t Forge::pickIndex(const std::vector<uint32_t>& asked)
{
    const uint64_t roll = m_random() % 10;
    // Drawn whatever the list holds, so that the draws stay the same for a seed.
    const uint64_t pick = m_random();
    const uint64_t far = m_random();
    if (roll < 4) {
        return 0; // a push
    }
    // With nothing asked, rolls 4 to 7 fall through to the far index below, which then gets 5
    // rolls in 10.
    if (roll < 8 && !asked.empty()) {
        // An answer to a request that was asked: most often one of the latest, whose reply came already.
        const size_t recent = std::min<size_t>(asked.size(), 8);
        // Counts back from the newest entry: with 3 asked and pick 5, recent is 3, 5 % 3 is 2, and
        // asked[0] is used.
        return asked[asked.size() - 1 - pick % recent];
    }
    if (roll < 9) {
        return kFarIndex + static_cast<uint32_t>(far % kFarIndex); // never asked
    }
    return static_cast<uint32_t>(far); // anything, up to the largest
}

// Returns 0 for 5 rolls in 20, a short length for 14 and a long one for the last. Beyond depth 1
// the long case is closed and a list that is not empty has 1 or 2 entries, since lengths multiply
// from level to level.
int Forge::listLength(int depth, bool ofMessages)
{
    const uint64_t roll = m_random() % 20;
    if (roll < 5) {
        return 0;
    }
    if (roll < 19 || depth > 1) {
        return 1 + static_cast<int>(m_random() % (depth > 1 ? 2 : kNestedListMax));
    }
    // A long list: of numbers or texts up to the longest, of messages (each with lists of its own) shorter.
    return kNestedListMax + static_cast<int>(m_random() % (ofMessages ? kLongListMax / 4 : kLongListMax));
}

std::string Forge::text()
{
    const uint64_t roll = m_random() % 4;
    if (roll < 3) {
        const auto& texts = hostileTexts();
        return texts[m_random() % texts.size()];
    }
    // Random bytes, mostly printable.
    std::string out(m_random() % 24, ' ');
    for (char& c : out) {
        // About one byte in three may have any value, so the text can be invalid UTF-8 or hold a
        // NUL; the others run from 32 to 126.
        c = static_cast<char>(m_random() % 3 == 0 ? m_random() % 256 : 32 + m_random() % 95);
    }
    return out;
}

// Works through reflection, so a new message type needs no code here. For each field it draws
// presence, then a length if the field repeats, then the values; child messages recurse with depth
// + 1.
void Forge::fill(Message& message, int depth)
{
    const google::protobuf::Descriptor* descriptor = message.GetDescriptor();
    const Reflection* reflection = message.GetReflection();

    const auto int32Value = [this](const FieldDescriptor& field) -> int32_t {
        const std::string_view name = field.name();
        // Drawn whatever the name, though just the named cases read it. For "ret", rolls 14 and 15
        // go on to the switch below; for the operation types, 13 to 15 do.
        const uint64_t roll = m_random() % 16;
        if (name == "ret") {
            // Mostly success, else any code, else an extreme.
            if (roll < 8) {
                return 0;
            }
            if (roll < 14) {
                return static_cast<int32_t>(1 + m_random() % 9999);
            }
        } else if (name == "type" || name == "opt" || name == "optType") {
            // Any operation type: mostly those a handler switches on.
            if (roll < 13) {
                return static_cast<int32_t>(m_random() % 100);
            }
        }
        switch (m_random() % 10) {
        case 0:
            return 0;
        case 1:
            return -1;
        case 2:
            return INT_MIN;
        case 3:
            return INT_MAX;
        case 4:
            return static_cast<int32_t>(m_random() % 10);
        case 5:
            return static_cast<int32_t>(m_random() % 1000);
        case 6:
            return static_cast<int32_t>(1'700'000'000 + m_random() % 200'000'000); // a time
        case 7:
            return static_cast<int32_t>(100'000'000 + m_random() % 900'000'000); // an id of the tables' kind
        default:
            return static_cast<int32_t>(m_random());
        }
    };
    const auto int64Value = [this, &int32Value](const FieldDescriptor& field) -> int64_t {
        switch (m_random() % 6) {
        case 0:
            return std::numeric_limits<int64_t>::max();
        case 1:
            return std::numeric_limits<int64_t>::min();
        case 2:
            return static_cast<int64_t>(m_random());
        case 3:
            return 1'700'000'000'000LL + static_cast<int64_t>(m_random() % 1'000'000'000'000LL); // milliseconds
        default:
            // Two cases in six use the 32-bit values, so the rules for field names reach 64-bit
            // fields there too.
            return int32Value(field);
        }
    };
    const auto doubleValue = [this]() -> double {
        static constexpr std::array<double, 9> kValues = {0.0,
                                                          -0.0,
                                                          -1.0,
                                                          1e308,
                                                          -1e308,
                                                          std::numeric_limits<double>::infinity(),
                                                          -std::numeric_limits<double>::infinity(),
                                                          std::numeric_limits<double>::quiet_NaN(),
                                                          std::numeric_limits<double>::denorm_min()};
        if (m_random() % 2 == 0) {
            return kValues[m_random() % kValues.size()];
        }
        // The cast comes before the subtraction, since an unsigned remainder below 10000 would
        // wrap. A remainder of 3001 gives -6999 / 7, about -999.86.
        return static_cast<double>(static_cast<int64_t>(m_random() % 20000) - 10000) / 7.0;
    };

    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor& field = *descriptor->field(i);
        // Absent fields: a required one now and then, an optional one often.
        const uint64_t absent = m_random() % 100;
        // A repeated field ends up empty more often than 25 times in 100: listLength gives 0 for a
        // quarter of the other 75, which makes about 44 in all.
        if (absent < (field.is_required() ? 3U : 25U)) {
            continue;
        }
        const int count =
            field.is_repeated() ? listLength(depth, field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) : 1;
        for (int n = 0; n < count; ++n) {
            const bool repeated = field.is_repeated();
            switch (field.cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32: {
                const int32_t v = int32Value(field);
                // Reflection has separate calls for repeated and single fields and treats the
                // wrong one as a fatal error, so each case here chooses by repeated.
                repeated ? reflection->AddInt32(&message, &field, v) : reflection->SetInt32(&message, &field, v);
                break;
            }
            case FieldDescriptor::CPPTYPE_UINT32: {
                const auto v = static_cast<uint32_t>(m_random() % 3 == 0 ? UINT32_MAX : int32Value(field));
                repeated ? reflection->AddUInt32(&message, &field, v) : reflection->SetUInt32(&message, &field, v);
                break;
            }
            case FieldDescriptor::CPPTYPE_INT64: {
                const int64_t v = int64Value(field);
                repeated ? reflection->AddInt64(&message, &field, v) : reflection->SetInt64(&message, &field, v);
                break;
            }
            case FieldDescriptor::CPPTYPE_UINT64: {
                const auto v = static_cast<uint64_t>(m_random() % 3 == 0 ? UINT64_MAX : int64Value(field));
                repeated ? reflection->AddUInt64(&message, &field, v) : reflection->SetUInt64(&message, &field, v);
                break;
            }
            case FieldDescriptor::CPPTYPE_DOUBLE: {
                const double v = doubleValue();
                repeated ? reflection->AddDouble(&message, &field, v) : reflection->SetDouble(&message, &field, v);
                break;
            }
            case FieldDescriptor::CPPTYPE_FLOAT: {
                const auto v = static_cast<float>(doubleValue());
                repeated ? reflection->AddFloat(&message, &field, v) : reflection->SetFloat(&message, &field, v);
                break;
            }
            case FieldDescriptor::CPPTYPE_BOOL: {
                const bool v = m_random() % 2 == 0;
                repeated ? reflection->AddBool(&message, &field, v) : reflection->SetBool(&message, &field, v);
                break;
            }
            case FieldDescriptor::CPPTYPE_ENUM: {
                const google::protobuf::EnumDescriptor* e = field.enum_type();
                const google::protobuf::EnumValueDescriptor* v =
                    e->value(static_cast<int>(m_random() % e->value_count()));
                repeated ? reflection->AddEnum(&message, &field, v) : reflection->SetEnum(&message, &field, v);
                break;
            }
            case FieldDescriptor::CPPTYPE_STRING: {
                std::string v = text();
                repeated ? reflection->AddString(&message, &field, std::move(v))
                         : reflection->SetString(&message, &field, std::move(v));
                break;
            }
            case FieldDescriptor::CPPTYPE_MESSAGE: {
                // This break leaves the switch and not the loop, so each entry of a list is
                // skipped in turn and the field stays unset, even a required one. The limit ends
                // the recursion of types that contain themselves.
                if (depth >= kMaxDepth) {
                    break;
                }
                Message* child =
                    repeated ? reflection->AddMessage(&message, &field) : reflection->MutableMessage(&message, &field);
                fill(*child, depth + 1);
                break;
            }
            }
        }
    }
}

Shot Forge::randomMessage(uint16_t id, const std::vector<uint32_t>& asked)
{
    Shot shot;
    shot.kind = ShotKind::Random;
    shot.id = id;
    shot.index = pickIndex(asked);
    std::unique_ptr<Message> message = newMessageForId(id);
    if (!message) {
        shot.typeName = "-";
        return shot;
    }
    shot.typeName = message->GetTypeName();
    fill(*message);
    shot.body = rvEncode(*message);
    if (shot.body.size() > kMaxBody) {
        // Too long for one frame of a sound link: the same type with its lists cut down.
        message->Clear();
        // The second fill draws on from the generator, so this is another message and not a
        // trimmed copy. From kMaxDepth - 1, one more level of child messages is filled and theirs
        // are left out.
        fill(*message, kMaxDepth - 1);
        shot.body = rvEncode(*message);
    }
    return shot;
}

Shot Forge::next(const std::vector<uint32_t>& asked, const std::vector<SentFrame>& sent)
{
    // 0 to 83 is random, 84 to 89 broken, 90 to 93 an unknown id and 94 to 99 a replay.
    const uint64_t roll = m_random() % 100;
    const uint64_t pick = m_random();
    if (roll < kRandomShare) {
        return randomMessage(pickListedId(), asked);
    }
    if (roll < kRandomShare + kBrokenShare) {
        Shot shot = randomMessage(pickListedId(), asked);
        shot.kind = ShotKind::Broken;
        if (pick % 2 == 0 && !shot.body.empty()) {
            // The new length is at least one byte short of the old: with 10 bytes and pick 14, 14
            // / 2 % 10 = 7 bytes stay.
            shot.body.resize(pick / 2 % shot.body.size()); // cut short, often inside a field
        } else {
            shot.body.assign(1 + pick / 2 % 64, '\0');
            for (char& c : shot.body) {
                c = static_cast<char>(m_random());
            }
        }
        return shot;
    }
    if (roll < kRandomShare + kBrokenShare + kUnknownShare) {
        Shot shot;
        shot.kind = ShotKind::UnknownId;
        shot.id = kUnknownIds[pick % kUnknownIds.size()];
        shot.index = pickIndex(asked);
        shot.typeName = "-";
        // One draw serves id and length: pick 100 gives entry 100 % 12 = 4, which is 526, and 100
        // / 16 % 48 = 6 bytes. The length may be 0.
        shot.body.assign(pick / 16 % 48, '\0');
        for (char& c : shot.body) {
            c = static_cast<char>(m_random());
        }
        return shot;
    }
    // With nothing to replay the shot becomes a random one, which also keeps the remainder below
    // from dividing by zero.
    if (sent.empty()) {
        return randomMessage(pickListedId(), asked);
    }
    // What the sandbox sent, again: a reply twice, or late, once the window that asked may be gone.
    const SentFrame& frame = sent[pick % sent.size()];
    Shot shot;
    shot.kind = ShotKind::Replay;
    shot.id = frame.id;
    shot.index = frame.index;
    shot.body = frame.body;
    std::unique_ptr<Message> message = newMessageForId(frame.id);
    shot.typeName = message ? message->GetTypeName() : "-";
    return shot;
}

} // namespace sandbox::hostile
