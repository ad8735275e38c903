#pragma once
// The game server's wire framing, both ways. Every integer is big-endian.
//
// From the client: first, after every connect, the authentication line: u16 text length, then the text
// "a,<login id>,<credential>" with no terminator. After it, request frames: u16 length (body + 6), u16 request id,
// u32 sequence number, body.
// To the client: u32 length (body + 6), u16 message id, u32 index, body. A reply's index echoes the sequence number
// of the request it answers; a push carries 0.
//
// Overflow and short reads: a length field below 6 cannot frame a request and makes the stream unreadable, so the
// reader stops for good and the connection is closed; a frame whose bytes have not all arrived waits for more.
// A request frame is at most 65,537 bytes, so a reader holds at most one frame's bytes beyond what it has handed out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sandbox {

/// Bytes of a request frame's header that follow its length field: id and sequence number.
inline constexpr uint32_t kRequestHeaderAfterLength = 6;
/// Bytes of a server frame's header that follow its length field: id and index.
inline constexpr uint32_t kServerHeaderAfterLength = 6;

/// The authentication line as the client sends it.
struct AuthLine {
    std::string text;
};

/// One request frame.
struct RequestFrame {
    uint16_t id = 0;
    uint32_t sequence = 0;
    std::string body;
};

/// The login id and credential of an authentication line, or nothing when the text is not of the form
/// "a,<login id>,<credential>".
struct AuthFields {
    std::string loginId;
    std::string credential;
};
std::optional<AuthFields> parseAuthLine(std::string_view text);

/// Cuts the client's byte stream into the authentication line and request frames.
class ClientStreamReader {
public:
    using Item = std::variant<AuthLine, RequestFrame>;

    /// Adds received bytes.
    void feed(std::string_view bytes);

    /// The next complete item, or nothing while its bytes have not all arrived or once the stream is unreadable.
    std::optional<Item> next();

    /// The stream held a length that cannot frame a request; nothing more will be read from it.
    bool broken() const { return m_broken; }

    /// Bytes received and not yet handed out.
    size_t pending() const { return m_buffer.size() - m_offset; }

private:
    std::string m_buffer;
    size_t m_offset = 0;
    bool m_authDone = false;
    bool m_broken = false;
};

/// A complete server frame around the body.
std::string encodeServerFrame(uint16_t id, uint32_t index, std::string_view body);

/// A complete request frame around the body, as the client builds it (for tests and tools that play a client).
std::string encodeRequestFrame(uint16_t id, uint32_t sequence, std::string_view body);

/// The authentication line framed as the client sends it.
std::string encodeAuthLine(std::string_view text);

/// One server frame cut from the front of a byte stream (for tests and tools that play a client).
struct ServerFrame {
    uint16_t id = 0;
    uint32_t index = 0;
    std::string body;
};

/// Takes the first complete server frame off the front of `stream`; nothing while it is incomplete.
std::optional<ServerFrame> takeServerFrame(std::string& stream);

} // namespace sandbox
