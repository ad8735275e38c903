#pragma once
// The hostile server's messages: for every server message id the protocol lists, a message of that id's type whose
// fields are filled at random through reflection (any operation type and result code, absent fields, empty, short
// and long lists, extreme numbers, hostile texts), and beside them frames that no sound server sends: ids that carry
// nothing, bodies that do not parse, and replies whose index answers nothing or answers again.
//
// The forge is seeded and draws from its generator alone: the same seed and the same conversation forge the same
// messages in the same order. A reply's index and a replayed frame depend on what the client asked and was sent.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace sandbox::hostile {

/// How a forged frame is meant to hurt.
enum class ShotKind {
    Random,    // a listed id, its message filled at random
    Broken,    // a listed id whose body does not parse (cut short or random bytes)
    UnknownId, // an id that carries nothing
    Replay,    // a message the sandbox really sent, again
};

/// One frame to send to the client.
struct Shot {
    ShotKind kind = ShotKind::Random;
    uint16_t id = 0;
    /// 0 for a push; otherwise a request's sequence number (answered already, never asked, or far off).
    uint32_t index = 0;
    std::string body;
    /// The message type's name, or "-" for an id that carries nothing.
    std::string typeName;

    /// One line for a failure report: the number, kind, id, type, index and the message's text form (cut short).
    std::string describe(uint64_t number) const;
};

/// A frame as the sandbox really sent it, kept for replaying.
struct SentFrame {
    uint16_t id = 0;
    uint32_t index = 0;
    std::string body;
};

class Forge {
public:
    /// The longest list a message gets; long lists are rare.
    static constexpr int kLongListMax = 400;
    /// Lists inside lists stay short, so that one message stays within what a link carries.
    static constexpr int kNestedListMax = 6;
    static constexpr int kMaxDepth = 5;
    /// A body is kept under this size: a frame beyond the client's receive buffer only closes the link.
    static constexpr size_t kMaxBody = 256 * 1024;

    /// A session-ending id is kept once in this many draws of it, by default: each one costs the flood a new sign-in.
    static constexpr uint64_t kDisruptiveOdds = 40;

    /// `disruptiveOdds` of 1 keeps every draw of a session-ending id, for a flood aimed at the sign-in.
    explicit Forge(uint64_t seed, uint64_t disruptiveOdds = kDisruptiveOdds);

    /// The next frame. `asked` holds the sequence numbers of requests the client has sent, newest last; `sent` holds
    /// frames the sandbox sent, for replaying. Either may be empty.
    Shot next(const std::vector<uint32_t>& asked, const std::vector<SentFrame>& sent);

    /// A message of a listed id, filled at random; the id's message type decides the fields.
    Shot randomMessage(uint16_t id, const std::vector<uint32_t>& asked);

    /// Fills a message's fields at random (a test may forge one message of its own type).
    void fill(google::protobuf::Message& message, int depth = 0);

    /// The listed server ids that carry a message, in order.
    static const std::vector<uint16_t>& listedIds();
    /// Ids whose message ends the session or replaces the whole game state (the sign-in state, the snapshot, a
    /// logout, a kick, the version check): `next` draws them all through a flood, but seldom, so that a flood mostly
    /// meets a signed-in game; after one, the flood signs in again.
    static bool isDisruptive(uint16_t id);

    /// The texts that a string field draws from: quotes, format directives, markup, broken UTF-8 and the like.
    static const std::vector<std::string>& hostileTexts();

private:
    uint32_t pickIndex(const std::vector<uint32_t>& asked);
    uint16_t pickListedId();
    int listLength(int depth, bool ofMessages);
    std::string text();

    std::mt19937_64 m_random;
    uint64_t m_disruptiveOdds = kDisruptiveOdds;
};

} // namespace sandbox::hostile
