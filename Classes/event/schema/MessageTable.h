// The one table that ties every client request and server message to its id, so that no call site writes a
// bare id. The rows live in RequestTable.inc and ServerTable.inc; this header needs only forward declarations.
#pragma once

#include <cstdint>
#include <memory>

namespace google::protobuf {
class Message;
}

#define RV_REQUEST(id, Type) class Type;
#define RV_SERVER(id, Type) class Type;
#include "RequestTable.inc"
#include "ServerTable.inc"
#undef RV_REQUEST
#undef RV_SERVER

/// The id a message type travels under; defined only for the types the table lists. A type listed twice
/// would be specialised twice and does not compile, so the table reads one to one.
template <class M>
struct MessageId;

#define RV_REQUEST(id, Type)                                                                                           \
    template <>                                                                                                        \
    struct MessageId<Type> {                                                                                           \
        static constexpr uint16_t value = id;                                                                          \
    };
#define RV_SERVER(id, Type) RV_REQUEST(id, Type)
#include "RequestTable.inc"
#include "ServerTable.inc"
#undef RV_REQUEST
#undef RV_SERVER

template <class M>
inline constexpr uint16_t kMessageId = MessageId<M>::value;

/// Client command ids: every request travels under an id of this range.
inline constexpr uint16_t kFirstRequestId = 1024;
inline constexpr uint16_t kLastRequestId = 1075;

/// Server message ids: every message the server sends travels under an id of this range.
inline constexpr uint16_t kFirstServerId = 512;
inline constexpr uint16_t kLastServerId = 575;

/// The message type's name for a listed id, or null for an id that carries no message.
const char* messageName(uint16_t id);

/// A new, empty message of the type listed for the id, or null for an id that carries no message.
std::unique_ptr<google::protobuf::Message> newMessageForId(uint16_t id);
