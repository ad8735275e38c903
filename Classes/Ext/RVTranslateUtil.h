// Asks the web translation endpoint for the page that translates a text, and cuts the result element out of it;
// with the URL codec that the request uses.
#pragma once

#include "engine/base/Ref.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

/// One request on its way: the encoded text, the target language and who asked.
class TranslateItem : public engine::Ref {
public:
    using Selector = void (engine::Ref::*)(engine::Ref*);

    std::string encodedText;
    std::string targetLanguage;
    /// Kept for the caller; nothing reads it.
    std::string extra;
    engine::Ref* target = nullptr;
    Selector selector = nullptr;

    void onGetTransResult(engine::HttpClient* client, engine::HttpResponse* response);
    /// The result element of the last reply, from "result_box" up to its "</span>"; empty without one.
    const std::string& getCut() const { return m_cut; }
    /// The result element of a reply's body; nothing when it has none.
    static std::optional<std::string> cutOf(std::string_view body);

private:
    std::string m_cut;
};

class RVTranslateUtil {
public:
    static RVTranslateUtil* getInstance();

    /// Sends one request at once; the reply goes to a new item.
    void translateTo(const std::string& text, const std::string& targetLanguage, engine::Ref* target,
                     TranslateItem::Selector selector);
    /// The address of a request, on the endpoint that the settings of the build name.
    std::string requestUrl(const std::string& targetLanguage, const std::string& encodedText) const;

    /// Bytes from 0x80 up as "%XX", a space as "%20"; every other byte as it is.
    static std::string UrlEncode(std::string_view text);
    /// "%XX" to its byte unless that byte is one of the characters that URLs may hold as they stand; "+" to a space.
    static std::string UrlDecode(std::string_view text);

private:
    RVTranslateUtil() = default;
};
