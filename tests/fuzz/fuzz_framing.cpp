// The network framing, both ends: the client's socket cuts server frames out of its receive buffer, and the
// sandbox's reader cuts the authentication line and request frames out of a client's stream. The input is the byte
// stream; its first byte sets the sizes of the pieces in which it arrives.
#include "fuzz/support/FuzzSupport.h"

#include "net/Socket.h"
#include "sandbox/Frame.h"

#include <string>
#include <vector>

namespace {

/// What the game's connection gives its socket: a receive buffer of a megabyte.
constexpr int kReceiveBytes = 1'048'576;
constexpr int kSendBytes = 4096;
/// The most a request frame takes: its length field and a full 16-bit length.
constexpr size_t kMostRequestFrame = 2 + 65535;

struct Frame {
    int id = 0;
    int index = 0;
    std::string body;
};

/// The stream in pieces: piece sizes cycle through the low bits of the first byte, so one input arrives both whole
/// and a byte at a time.
std::vector<std::string_view> pieces(std::string_view stream, unsigned char pattern)
{
    std::vector<std::string_view> out;
    size_t step = 0;
    while (!stream.empty()) {
        const size_t size = pattern == 0 ? stream.size() : 1 + ((pattern >> (step++ % 4) * 2) & 3) * 5;
        out.push_back(stream.substr(0, size));
        stream.remove_prefix(std::min(size, stream.size()));
    }
    return out;
}

void clientSide(std::string_view stream, unsigned char pattern)
{
    static Socket socket(kReceiveBytes, kSendBytes);
    std::vector<Frame> frames;
    socket.SetFrameSink([&frames](int id, int index, unsigned int length, std::string& body) {
        fuzz::require(length == body.size() + Socket::kHeaderAfterLength, "a frame's length counts its body");
        frames.push_back({id, index, body});
    });
    socket.GetReadBuffer()->Clear();
    const size_t errorsBefore = fuzz::errorLines();
    for (std::string_view piece : pieces(stream, pattern)) {
        socket.GetReadBuffer()->Write(piece.data(), static_cast<int>(piece.size()));
        while (socket.dispatchMessage()) {
        }
        if (fuzz::errorLines() != errorsBefore) {
            break; // the socket found the stream unreadable and closed the connection: no more bytes come
        }
    }
    // The sandbox's own cutter of server frames must agree with the socket on every frame the socket took.
    std::string rest(stream);
    for (const Frame& frame : frames) {
        const std::optional<sandbox::ServerFrame> other = sandbox::takeServerFrame(rest);
        fuzz::require(other.has_value(), "both ends cut the same server frames");
        fuzz::require(other->id == frame.id && static_cast<int>(other->index) == frame.index &&
                          other->body == frame.body,
                      "both ends read a server frame alike");
    }
}

void serverSide(std::string_view stream, unsigned char pattern)
{
    sandbox::ClientStreamReader reader;
    bool first = true;
    for (std::string_view piece : pieces(stream, pattern)) {
        reader.feed(piece);
        while (std::optional<sandbox::ClientStreamReader::Item> item = reader.next()) {
            if (const auto* auth = std::get_if<sandbox::AuthLine>(&*item)) {
                fuzz::require(first, "only the first item is the authentication line");
                (void)sandbox::parseAuthLine(auth->text);
            } else {
                const auto& request = std::get<sandbox::RequestFrame>(*item);
                fuzz::require(!first, "requests follow the authentication line");
                fuzz::require(request.body.size() <= kMostRequestFrame, "a request body fits its length field");
                // A frame encoded again reads back as itself.
                sandbox::ClientStreamReader again;
                again.feed(sandbox::encodeAuthLine(""));
                again.feed(sandbox::encodeRequestFrame(request.id, request.sequence, request.body));
                (void)again.next();
                const std::optional<sandbox::ClientStreamReader::Item> echo = again.next();
                fuzz::require(echo && std::get<sandbox::RequestFrame>(*echo).body == request.body,
                              "an encoded request reads back");
            }
            first = false;
        }
        fuzz::require(reader.broken() || reader.pending() <= kMostRequestFrame + piece.size(),
                      "the reader holds at most a frame beyond what it handed out");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    if (size == 0) {
        return 0;
    }
    const std::string_view stream = fuzz::text(data + 1, size - 1);
    clientSide(stream, data[0]);
    serverSide(stream, data[0]);
    return 0;
}
