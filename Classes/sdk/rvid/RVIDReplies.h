// The replies of the account service, read from their bodies: what each asks of its handler and what it carries.
#pragma once

#include "controller/online/ReplyFields.h"
#include "sdk/rvid/RVIDManager.h"

#include <string>
#include <string_view>

namespace rvid_replies {

using online::ReplyVerdict;

/// The sign-in record of a login reply.
struct SignIn {
    static constexpr int kDefaultPort = 400;
    static constexpr int kDefaultRegion = 1;

    std::string server;
    int port = kDefaultPort;
    std::string uid;
    std::string openId;
    int region = kDefaultRegion;
};

struct SignInReply {
    ReplyVerdict verdict = ReplyVerdict::Malformed;
    /// The service's code when it refused.
    int code = 0;
    SignIn signIn;
};

/// The reply of a quick or an open-id login: refused on a non-zero "code", accepted with the first record of a
/// "content" list that names a server, a secret, a uid, an open id and a name.
SignInReply readSignIn(std::string_view body);

struct OpenIdReply {
    ReplyVerdict verdict = ReplyVerdict::Malformed;
    int code = 0;
    std::string openId;
};

/// The reply of an account login: it must have a "content" whatever its code; an accepted one names an open id.
OpenIdReply readAccountLogin(std::string_view body);
/// The reply of a registration: a refusal needs no "content"; an accepted one names the new open id.
OpenIdReply readAccountRegister(std::string_view body);

struct AccountInfoReply {
    ReplyVerdict verdict = ReplyVerdict::Malformed;
    /// False when "content" is there but holds no record.
    bool found = false;
    RVIDAccountUnion record;
};

/// The reply of an account look-up: the first record of its "content" list.
AccountInfoReply readAccountInfo(std::string_view body);

} // namespace rvid_replies
