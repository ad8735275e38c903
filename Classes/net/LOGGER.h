// One-line texts about the game-server connection (connect attempts and results, the login request, client and
// server messages as dictionaries). Its output discards them: the connection runs without it.
#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class Dictionary;
}

class LOGGER : public engine::Ref {
public:
    ~LOGGER() override = default;
    static LOGGER* shared();
    bool init() { return true; }

    void sendConnectToServerMsgString(const std::string& ip, const int& port);
    void sendConnectToServerResultMsgString(const bool& result);
    /// The password is never put into the text.
    void sendLoginClientMsgString(const std::string& username, const std::string& password, const std::string& zone,
                                  engine::Dictionary* params);
    void sendLoginServerMsgString() {}
    void sendClientMsgString();
    void sendServerMsgString(engine::Dictionary* dictionary);

    /// "{" + each entry as type tag, key, ":" and value text, separated by "," + "}".
    static std::string msgToString(const engine::Dictionary* dictionary);
    /// The type tag and value text of one value: tag in `tag`, value text returned.
    static std::string elementToString(const engine::Ref* object, std::string& tag);
    static std::string clientMsgToString();
    static std::string serverMsgToString(const engine::Dictionary* dictionary);

private:
    /// The output: it discards the text.
    void log(const std::string& text) {}

    // State the class carries and nothing reads.
    [[maybe_unused]] std::string m_text;
    [[maybe_unused]] int32_t m_number = 0;
    [[maybe_unused]] std::string m_textCopy = m_text;
    [[maybe_unused]] int32_t m_otherNumber = 0;
};
