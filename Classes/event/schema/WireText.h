#pragma once
// Encoding of outgoing messages. Requests go out even when a required field is unset, as the server expects, so they
// are serialised partially: full serialisation treats a missing required field as a fatal error.

#include <google/protobuf/message_lite.h>

#include <string>

/// The wire bytes of `message`, with whatever fields it holds.
inline std::string rvEncode(const google::protobuf::MessageLite& message)
{
    return message.SerializePartialAsString();
}
