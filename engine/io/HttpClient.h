// The asynchronous HTTP client: requests go out on worker threads and their callbacks run on the main thread.
#pragma once

#include "engine/base/Ref.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;

/// The callback of a request: the client and the response, on the main thread.
using HttpCallback = std::function<void(HttpClient*, HttpResponse*)>;

class HttpRequest : public Ref, public Creatable<HttpRequest> {
public:
    enum class Type { Get, Post, Put, Delete };

    bool init() { return true; }

    void setRequestType(Type type) { m_type = type; }
    Type getRequestType() const { return m_type; }
    void setUrl(std::string url) { m_url = std::move(url); }
    const std::string& getUrl() const { return m_url; }
    /// The body; bytes, so it may hold NUL.
    void setRequestData(const char* data, size_t size) { m_data.assign(data, data + size); }
    void setRequestData(const std::string& data) { m_data.assign(data.begin(), data.end()); }
    const std::vector<char>& getRequestData() const { return m_data; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    const std::string& getTag() const { return m_tag; }
    /// Lines of the form "Name: value".
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return m_headers; }

    void setResponseCallback(HttpCallback callback)
    {
        m_callback = std::move(callback);
        m_target.reset();
    }
    /// The target is retained until the callback has run, so it may go away meanwhile without harm.
    template <class T>
    void setResponseCallback(T* target, void (T::*method)(HttpClient*, HttpResponse*))
    {
        m_callback = [target, method](HttpClient* client, HttpResponse* response) {
            (target->*method)(client, response);
        };
        m_target = target;
    }
    const HttpCallback& getCallback() const { return m_callback; }
    Ref* getTarget() const { return m_target.get(); }

private:
    Type m_type = Type::Get;
    std::string m_url;
    std::vector<char> m_data;
    std::string m_tag;
    std::vector<std::string> m_headers;
    HttpCallback m_callback;
    RefPtr<Ref> m_target;
};

class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request) : m_request(request) {}

    HttpRequest* getHttpRequest() const { return m_request.get(); }
    /// The transfer completed and the status is 2xx.
    bool isSucceed() const { return m_succeed; }
    /// The HTTP status, or 0 when no answer came.
    long getResponseCode() const { return m_code; }
    /// The body, also for a failing status.
    const std::vector<char>& getResponseData() const { return m_data; }
    std::string getResponseDataString() const { return {m_data.begin(), m_data.end()}; }
    const std::vector<char>& getResponseHeader() const { return m_header; }
    /// Why the transfer failed; empty on success.
    const std::string& getErrorBuffer() const { return m_error; }

private:
    friend class HttpClient;

    RefPtr<HttpRequest> m_request;
    bool m_succeed = false;
    long m_code = 0;
    std::vector<char> m_data;
    std::vector<char> m_header;
    std::string m_error;
};

/// Speaks http and https only; https verifies the peer and its host name. Every transfer has a connect and a total
/// time-out.
class HttpClient {
public:
    static constexpr int kDefaultConnectTimeout = 30;
    static constexpr int kDefaultReadTimeout = 60;

    static HttpClient* getInstance();
    /// Stops the workers, abandoning transfers under way; their callbacks do not run.
    static void destroyInstance();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queued: requests go out one at a time, in the order they were sent.
    void send(HttpRequest* request);
    /// At once, on a thread of its own, not behind the queue.
    void sendImmediate(HttpRequest* request);

    /// Seconds.
    void setTimeoutForConnect(int seconds) { m_connectTimeout = seconds; }
    int getTimeoutForConnect() const { return m_connectTimeout; }
    /// Seconds for the whole transfer.
    void setTimeoutForRead(int seconds) { m_readTimeout = seconds; }
    int getTimeoutForRead() const { return m_readTimeout; }

    /// Fetches a URL into a file, blocking the calling thread (a worker): the way downloads of packages go. The
    /// status is not judged, only the transfer; a stall longer than the read time-out aborts it. On failure the
    /// reason goes into `error` when given.
    static bool downloadToFile(const std::string& url, const std::string& path, std::string* error = nullptr);
    /// Bytes received so far and the expected total (0 while unknown), called on the downloading thread.
    using DownloadProgress = std::function<void(int64_t received, int64_t total)>;
    static bool downloadToFile(const std::string& url, const std::string& path, const DownloadProgress& progress,
                               std::string* error = nullptr);

private:
    struct Worker;
    HttpClient();
    void perform(HttpRequest* request, bool immediate);

    std::atomic<int> m_connectTimeout = kDefaultConnectTimeout;
    std::atomic<int> m_readTimeout = kDefaultReadTimeout;
    std::unique_ptr<Worker> m_worker;
};

} // namespace engine
