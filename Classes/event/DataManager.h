// The one door through which every message of the game server reaches the game: it builds the message of the
// frame's id, parses the body and hands the message to that id's reply handler.
#pragma once

#include <string>

namespace google::protobuf {
class Message;
}

class DataManager {
public:
    /// Ids registered with the connection; those outside the dispatched range are taken and dropped.
    static constexpr int kFirstRegisteredId = 511;
    static constexpr int kLastRegisteredId = 576;

    static DataManager* getInstance();

    /// Registers `HandleMessage` for every id from 511 to 576 with the connection.
    static void RegisterHandle();
    /// The connection's handler: message id, frame index, length field (body + 6), body.
    static void HandleMessage(int id, int index, unsigned int length, std::string& body);
    /// Parses the body into the message; on failure shows the error and answers false.
    static bool Parse(google::protobuf::Message& message, std::string& body, const int& id, const int& index,
                      const unsigned int& length);

private:
    DataManager() = default;
};
