// The verdicts of the web services' replies, shared by their readers and handlers.
#pragma once

namespace online {

/// What a reply asks of its handler, before the handler's own use of its members.
enum class ReplyVerdict {
    Accepted,
    /// The service said no: a non-zero code.
    Refused,
    /// Not JSON, or a required member is missing or of the wrong type.
    Malformed,
};

} // namespace online
