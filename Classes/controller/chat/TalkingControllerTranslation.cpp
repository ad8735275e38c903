// Translation of chat records through the web translation endpoint, one request at a time, and the reader of its
// replies, which the mail translation shares.
#include "controller/chat/TalkingController.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/online/FormEncoding.h"
#include "controller/regional/RegionalController.h"

#include "engine/io/HttpClient.h"
#include "engine/platform/Application.h"

#include <BuildSettings.h>

#include <string_view>
#include <vector>

namespace {

constexpr const char* kTranslatePath = "/translate_a/single";
constexpr const char* kRequestTag = "talk_translate_request";

/// The reply opens with three brackets and a quote before the first sentence.
constexpr size_t kBodyStart = 4;
constexpr std::string_view kTailMark = ",,,,";
constexpr size_t kTailFrom = 3;
/// Closes the sentence records and opens the quoted source language.
constexpr std::string_view kLanguageMark = "\"]],,\"";
/// Between two sentence records.
constexpr std::string_view kRecordMark = "\"],[\"";
/// Between the sentence and the source text of a record.
constexpr std::string_view kSentenceEnd = "\",\"";

/// The text of `text` from `at`, `length` long; the rest of it for a negative length.
std::string part(std::string_view text, size_t at, std::ptrdiff_t length)
{
    if (at >= text.size()) {
        return {};
    }
    return std::string(length < 0 ? text.substr(at) : text.substr(at, static_cast<size_t>(length)));
}

/// The sentence of a record: its first quoted text; a record without a source text after it has none.
void addSentence(std::string_view record, std::vector<std::string_view>& sentences)
{
    const size_t j = record.find(kSentenceEnd);
    if (j == std::string_view::npos || j + kSentenceEnd.size() >= record.size()) {
        return;
    }
    sentences.push_back(record.substr(0, j));
}

} // namespace

std::string TalkingController::translationUrl()
{
    const std::string fallback = "https://" + std::string(build_settings::kTranslationHost);
    const engine::Application* app = engine::Application::getInstance();
    return (app ? app->getLaunchOption("translationUrl", fallback) : fallback) + kTranslatePath;
}

std::string TalkingController::translationBody(std::string_view text)
{
    // Every value is percent-encoded, so that "&" or "=" in a line cannot add a parameter.
    return "client=t&sl=auto&tl=" + online::formValue(RegionalController::shared()->getLanguageFileName()) +
           "&dt=t&ie=UTF-8&oe=UTF-8&source=btn&q=" + online::formValue(text);
}

void TalkingController::addRegionTrans(const std::shared_ptr<ChatDataInfo>& record)
{
    if (!record || !record->translationMsg.empty()) {
        return;
    }
    if (transCurrent) {
        transQueue.push_back(record);
        return;
    }
    transCurrent = record;
    regionTrans();
}

void TalkingController::regionTrans()
{
    if (!transCurrent) {
        return;
    }
    dealGoogleTrans();
    const std::string body = translationBody(transCurrent->msg);
    auto* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Post);
    request->setUrl(translationUrl());
    request->setRequestData(body);
    request->setHeaders({"Content-Type: application/x-www-form-urlencoded"});
    request->setTag(kRequestTag);
    request->setResponseCallback(this, &TalkingController::dealRegionTrans);
    engine::HttpClient::getInstance()->send(request);
}

void TalkingController::dealRegionTrans(engine::HttpClient* /*client*/, engine::HttpResponse* response)
{
    if (!transCurrent || !response) {
        return;
    }
    if (response->isSucceed()) {
        std::string language;
        std::string translation;
        getTransData(response->getResponseDataString(), language, translation);
        transCurrent->originalLang = language;
        transCurrent->translationMsg = translation;
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_talk_update");
    }
    // Fault mended: a failed reply used to keep its slot, so nothing queued behind it was ever translated. The failed
    // record stays untranslated and may be queued again.
    sendNextTranslation();
}

void TalkingController::sendNextTranslation()
{
    if (transQueue.empty()) {
        transCurrent.reset();
        return;
    }
    transCurrent = transQueue.front();
    transQueue.pop_front();
    regionTrans();
}

void TalkingController::getTransData(const std::string& reply, std::string& language, std::string& translation)
{
    language.clear();
    translation.clear();
    const std::string_view r(reply);
    const size_t n = r.size();

    // The tail after the last run of four commas goes; the opening brackets and quote go too.
    const size_t tail = r.rfind(kTailMark);
    const std::ptrdiff_t c = tail != std::string_view::npos && tail >= kTailFrom ? static_cast<std::ptrdiff_t>(tail)
                                                                                 : static_cast<std::ptrdiff_t>(n) - 1;
    const std::string body = part(r, kBodyStart, c - static_cast<std::ptrdiff_t>(kBodyStart));

    // The quoted source language ends the body.
    const auto bodyLength = static_cast<std::ptrdiff_t>(body.size());
    const size_t mark = body.rfind(kLanguageMark);
    const std::ptrdiff_t q =
        mark != std::string::npos ? static_cast<std::ptrdiff_t>(mark + kLanguageMark.size() - 1) : bodyLength - 1;
    if (bodyLength - q - 2 > 0) {
        language = body.substr(static_cast<size_t>(q + 1), static_cast<size_t>(bodyLength - q - 2));
    }
    const std::ptrdiff_t segmentLength = q - static_cast<std::ptrdiff_t>(kLanguageMark.size() - 1);
    const std::string_view segments = segmentLength < 0
                                          ? std::string_view(body)
                                          : std::string_view(body).substr(0, static_cast<size_t>(segmentLength));

    // Sentence records follow one another, each with its translation first.
    std::vector<std::string_view> sentences;
    size_t start = 0;
    for (size_t p = 0; p < segments.size();) {
        if (p + kRecordMark.size() >= segments.size()) {
            addSentence(segments.substr(start), sentences);
            break;
        }
        if (segments.substr(p, kRecordMark.size()) == kRecordMark) {
            addSentence(segments.substr(start, p - start), sentences);
            p += kRecordMark.size();
            start = p;
            continue;
        }
        ++p;
    }
    for (size_t i = 0; i < sentences.size(); ++i) {
        translation += (i == 0 ? "" : " ");
        translation += sentences[i];
    }
}
