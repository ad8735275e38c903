/*
 * Turns the raw byte stream of a connection into items and builds frames for both directions.
 * Received bytes collect in one buffer; an offset marks how far items have been handed out, and
 * the reader takes the first item as the authentication line and each later one as a request.
 * Callers feed what arrived and then call next() until it gives nothing, since one feed may
 * complete several items. The encoders write the same layouts that the readers here cut apart.
 */
#include "sandbox/Frame.h"

namespace sandbox {
namespace {

uint16_t readU16(const char* p)
{
    // Plain char may be signed, so a byte of 0x80 or more would sign-extend and spoil the upper
    // bits; the bytes 0x01 0x02 give 258.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>((b[0] << 8) | b[1]);
}

uint32_t readU32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    // Each byte is widened before its shift, because a high byte shifted by 24 as an int would
    // reach the sign bit.
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

void putU16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v & 0xff));
}

void putU32(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xff));
    }
}

constexpr size_t kU16 = 2;
constexpr size_t kU32 = 4;
// Once this many handed-out bytes sit at the front, they are dropped, so the buffer stays about one frame long.
constexpr size_t kCompactAfter = 64 * 1024;

} // namespace

std::optional<AuthFields> parseAuthLine(std::string_view text)
{
    if (!text.starts_with("a,")) {
        return std::nullopt;
    }
    text.remove_prefix(2);
    // Only the first comma after the prefix splits, so the credential may hold commas itself:
    // "a,7,x,y" gives "7" and "x,y".
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    return AuthFields{std::string(text.substr(0, comma)), std::string(text.substr(comma + 1))};
}

void ClientStreamReader::feed(std::string_view bytes)
{
    if (m_broken) {
        return;
    }
    // Erasing moves the bytes that remain, so it waits for a large offset instead of running once
    // per frame.
    if (m_offset >= kCompactAfter) {
        m_buffer.erase(0, m_offset);
        m_offset = 0;
    }
    m_buffer.append(bytes);
}

std::optional<ClientStreamReader::Item> ClientStreamReader::next()
{
    if (m_broken || pending() < kU16) {
        return std::nullopt;
    }
    // Points into the buffer, which a later feed may move; the items therefore copy their bytes
    // out.
    const char* head = m_buffer.data() + m_offset;
    const uint16_t length = readU16(head);
    if (!m_authDone) {
        if (pending() < kU16 + length) {
            return std::nullopt;
        }
        AuthLine line{std::string(head + kU16, length)};
        m_offset += kU16 + length;
        m_authDone = true;
        return line;
    }
    // Checked before waiting for the body, so a bad length ends the stream at once; a length of
    // exactly 6 is a request with an empty body.
    if (length < kRequestHeaderAfterLength) {
        m_broken = true;
        return std::nullopt;
    }
    if (pending() < kU16 + length) {
        return std::nullopt;
    }
    RequestFrame frame;
    frame.id = readU16(head + kU16);
    frame.sequence = readU32(head + kU16 + kU16);
    // With a length of 10, the id is at bytes 2 and 3, the sequence at 4 to 7 and the body at 8 to
    // 11; the offset then moves by 12.
    frame.body.assign(head + kU16 + kRequestHeaderAfterLength, length - kRequestHeaderAfterLength);
    m_offset += kU16 + length;
    return frame;
}

std::string encodeServerFrame(uint16_t id, uint32_t index, std::string_view body)
{
    std::string out;
    out.reserve(kU32 + kServerHeaderAfterLength + body.size());
    // The length leaves out its own four bytes: a 10-byte body gives 16 here and a frame of 20
    // bytes.
    putU32(out, static_cast<uint32_t>(body.size() + kServerHeaderAfterLength));
    putU16(out, id);
    putU32(out, index);
    out.append(body);
    return out;
}

std::string encodeRequestFrame(uint16_t id, uint32_t sequence, std::string_view body)
{
    std::string out;
    putU16(out, static_cast<uint16_t>(body.size() + kRequestHeaderAfterLength));
    putU16(out, id);
    putU32(out, sequence);
    out.append(body);
    return out;
}

std::string encodeAuthLine(std::string_view text)
{
    std::string out;
    putU16(out, static_cast<uint16_t>(text.size()));
    out.append(text);
    return out;
}

std::optional<ServerFrame> takeServerFrame(std::string& stream)
{
    constexpr size_t kHeader = kU32 + kServerHeaderAfterLength;
    if (stream.size() < kHeader) {
        return std::nullopt;
    }
    const uint32_t length = readU32(stream.data());
    // The stream is left untouched until the whole frame is there, so a caller can append more
    // bytes and try again.
    if (length < kServerHeaderAfterLength || stream.size() < kU32 + length) {
        return std::nullopt;
    }
    ServerFrame frame;
    frame.id = readU16(stream.data() + kU32);
    frame.index = readU32(stream.data() + kU32 + kU16);
    frame.body = stream.substr(kHeader, length - kServerHeaderAfterLength);
    stream.erase(0, kU32 + length);
    return frame;
}

} // namespace sandbox
