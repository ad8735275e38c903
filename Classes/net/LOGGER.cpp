/*
 * Builds one line of text per connection event and hands it to log. The login, client and server
 * texts share one path: msgToString walks a dictionary and asks elementToString for each value,
 * which calls back into msgToString for a nested dictionary and into itself for array elements, so
 * nesting of any depth ends up on the same line.
 */
#include "net/LOGGER.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <fmt/format.h>

namespace {
/// The connect text's buffer; a longer host is cut.
constexpr size_t kConnectTextLimit = 255;
} // namespace

LOGGER* LOGGER::shared()
{
    // The static RefPtr holds the instance from the first call on; release gives back the
    // reference that came with new, so that the RefPtr's is the one left.
    static engine::RefPtr<LOGGER> instance = [] {
        auto* logger = new LOGGER();
        logger->init();
        engine::RefPtr<LOGGER> held(logger);
        logger->release();
        return held;
    }();
    return instance.get();
}

void LOGGER::sendConnectToServerMsgString(const std::string& ip, const int& port)
{
    std::string text = fmt::format("[connect to server]ip:{},port:{}", ip, port);
    if (text.size() > kConnectTextLimit) {
        text.resize(kConnectTextLimit);
    }
    log(text);
}

void LOGGER::sendConnectToServerResultMsgString(const bool& result)
{
    log(std::string("[connect to server result]") + (result ? "success" : "fail"));
}

// The password parameter is left unnamed, so the body has no way to use it.
void LOGGER::sendLoginClientMsgString(const std::string& username, const std::string& /*password*/,
                                      const std::string& zone, engine::Dictionary* params)
{
    engine::Dictionary* login = engine::Dictionary::create();
    login->setObject(engine::String::create(username), "username");
    login->setObject(engine::String::create(zone), "zone");
    login->setObject(params, "params");
    log("[loginClient]" + msgToString(login));
}

void LOGGER::sendClientMsgString()
{
    log(clientMsgToString());
}

void LOGGER::sendServerMsgString(engine::Dictionary* dictionary)
{
    log(serverMsgToString(dictionary));
}

// An entry "level" holding the Integer 5 gives "{(int)level:5}". A null dictionary gives "{}", the
// same as an empty one.
std::string LOGGER::msgToString(const engine::Dictionary* dictionary)
{
    std::string text = "{";
    if (dictionary) {
        bool first = true;
        for (const engine::Dictionary::Entry& entry : *dictionary) {
            std::string tag;
            const std::string value = elementToString(entry.value.get(), tag);
            text += (first ? "" : ",") + tag + entry.key + ":" + value;
            first = false;
        }
    }
    return text + "}";
}

// The type is found by trying one cast after another, and the caller places the tag, because it
// belongs before the key and not before the value.
std::string LOGGER::elementToString(const engine::Ref* object, std::string& tag)
{
    if (const auto* string = dynamic_cast<const engine::String*>(object)) {
        tag = "(string)";
        return string->getString();
    }
    if (const auto* integer = dynamic_cast<const engine::Integer*>(object)) {
        tag = "(int)";
        return std::to_string(integer->getValue());
    }
    if (const auto* dictionary = dynamic_cast<const engine::Dictionary*>(object)) {
        tag = "(dictionary)";
        return msgToString(dictionary);
    }
    if (const auto* array = dynamic_cast<const engine::Array*>(object)) {
        tag = "(array)";
        std::string text;
        bool first = true;
        for (engine::Ref* element : *array) {
            // Element tags are dropped: an array of the Integers 1 and 2 reads "1,2" under the
            // single tag "(array)".
            std::string elementTag;
            // The separator goes by position: an empty first value still keeps the comma before the next.
            text += (first ? "" : ",") + elementToString(element, elementTag);
            first = false;
        }
        return text;
    }
    // A null object also ends here, as every cast of it yields null.
    tag = "(other data type)";
    return "other data type";
}

std::string LOGGER::clientMsgToString()
{
    // No message is passed in, so the text is the same on every call: "[client]{}".
    engine::Dictionary* empty = engine::Dictionary::create();
    return "[client]" + msgToString(empty);
}

std::string LOGGER::serverMsgToString(const engine::Dictionary* dictionary)
{
    return "[server]" + msgToString(dictionary);
}
