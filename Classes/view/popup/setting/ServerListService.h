// The server-list service that the server windows ask: its address, the request, and a lenient reading of its
// answer. The answer names hosts and ports; they are kept as data and go nowhere but the login memory.
#pragma once

#include "engine/base/Dictionary.h"

#include "engine/io/HttpClient.h"

#include <string>
#include <vector>

namespace server_list {

/// The launch option "serverListUrl", else the build's setting.
std::string address();

/// Posts the empty request; the answer goes to the method on the target, which is kept alive until it has run.
template <class T>
void request(T* target, void (T::*method)(engine::HttpClient*, engine::HttpResponse*))
{
    engine::RefPtr<engine::HttpRequest> post = engine::HttpRequest::create();
    post->setRequestType(engine::HttpRequest::Type::Post);
    post->setUrl(address());
    post->setTag("error_report");
    post->setResponseCallback(target, method);
    engine::HttpClient::getInstance()->send(post.get());
}

/// One member to read from each server of the answer: its name there, its default, and the key it gets.
struct Member {
    const char* name;
    const char* fallback;
    const char* key;
};

/// The servers of a successful answer, each a dictionary of text members; none for a failed request, a body that
/// is not JSON or one without a "serverList" array. Members that are not texts read as their text or the default.
std::vector<engine::RefPtr<engine::Dictionary>> read(engine::HttpResponse* response,
                                                     const std::vector<Member>& members);

/// The leading integer of a text, saturating; the fallback when the text is empty.
int integer(const std::string& text, int fallback);

} // namespace server_list
