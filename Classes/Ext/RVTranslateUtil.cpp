/*
 * Asks a web page for a translation and keeps the marked piece of the reply. translateTo encodes
 * the text, fills a fresh TranslateItem and sends a GET request that holds this item. The reply
 * comes to the item's onGetTransResult, which cuts the body with cutOf and stores the piece for
 * getCut. The two codec functions keep no state, and decoding is not an exact inverse of encoding.
 */
#include "Ext/RVTranslateUtil.h"

#include "engine/io/HttpClient.h"

#include <BuildSettings.h>
#include <fmt/printf.h>

namespace {

constexpr std::string_view kResultMark = "result_box";
constexpr std::string_view kElementEnd = "</span>";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// The -1 doubles as the test for a hex digit in UrlDecode.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

/// The characters that a decoded escape keeps as written.
bool staysEscaped(int value)
{
    if ((value >= '0' && value <= '9') || (value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z')) {
        return true;
    }
    // Bytes from 0x80 up match nothing in this ASCII list, so UrlDecode does turn them back into
    // bytes.
    return std::string_view("@!$&'()*+,-./:;=?_").find(static_cast<char>(value)) != std::string_view::npos;
}

} // namespace

RVTranslateUtil* RVTranslateUtil::getInstance()
{
    // Created at the first call and not deleted.
    static RVTranslateUtil* instance = new RVTranslateUtil();
    return instance;
}

std::string RVTranslateUtil::requestUrl(const std::string& targetLanguage, const std::string& encodedText) const
{
    return "https://" + std::string(build_settings::kTranslationHost) + "/" +
           fmt::sprintf("#auto/%s/%s", targetLanguage, encodedText);
}

void RVTranslateUtil::translateTo(const std::string& text, const std::string& targetLanguage, engine::Ref* target,
                                  TranslateItem::Selector selector)
{
    engine::RefPtr<TranslateItem> item = new TranslateItem();
    // The new object starts with one reference and the RefPtr adds its own. Dropping the first
    // leaves the RefPtr as owner; without this the item would never be freed.
    item->release();
    item->encodedText = UrlEncode(text);
    item->targetLanguage = targetLanguage;
    // A plain pointer: the item does not keep the target alive.
    item->target = target;
    item->selector = selector;
    auto* request = engine::HttpRequest::create();
    request->setUrl(requestUrl(targetLanguage, item->encodedText));
    request->setRequestType(engine::HttpRequest::Type::Get);
    // The request keeps the item until its reply has been handled.
    request->setResponseCallback(item.get(), &TranslateItem::onGetTransResult);
    engine::HttpClient::getInstance()->sendImmediate(request);
}

// The piece begins at the mark itself, not at the tag around it: a body with
// id="result_box">Hi</span> gives result_box">Hi.
std::optional<std::string> TranslateItem::cutOf(std::string_view body)
{
    const size_t start = body.find(kResultMark);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    // Searching from the mark skips the ends of earlier elements. Without an end after it, the
    // rest of the body is taken.
    const size_t end = body.find(kElementEnd, start);
    return std::string(body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

void TranslateItem::onGetTransResult(engine::HttpClient* /*client*/, engine::HttpResponse* response)
{
    // A failed reply, like one without the mark, leaves the stored piece as it was.
    if (!response || !response->isSucceed()) {
        return;
    }
    if (std::optional<std::string> cut = cutOf(response->getResponseDataString())) {
        m_cut = std::move(*cut);
    }
}

std::string RVTranslateUtil::UrlEncode(std::string_view text)
{
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        // A plain char may be negative; the unsigned byte makes the comparison and the digit
        // lookup right. The UTF-8 bytes C3 A9 become "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            encoded.push_back('%');
            encoded.push_back(kHexDigits[byte >> 4]);
            encoded.push_back(kHexDigits[byte & 0x0F]);
        } else if (c == ' ') {
            encoded += "%20";
        } else {
            encoded.push_back(c);
        }
    }
    return encoded;
}

std::string RVTranslateUtil::UrlDecode(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text: a "%4" at the end is copied as written.
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            const int value = hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]);
            // Only the "%" is written here, and the next rounds copy the two digits, so "%41"
            // stays "%41".
            if (staysEscaped(value)) {
                decoded.push_back('%');
                continue;
            }
            decoded.push_back(static_cast<char>(value));
            // Together with the loop's own step this passes the three characters of the escape:
            // "%20" becomes one space.
            i += 2;
        } else if (c == '+') {
            decoded.push_back(' ');
        } else {
            decoded.push_back(c);
        }
    }
    return decoded;
}
