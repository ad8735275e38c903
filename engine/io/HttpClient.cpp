/*
 * Runs HTTP transfers through libcurl, either in the background with the answer handed to the main
 * thread, or blocking straight into a file. A background send becomes a job with a ticket, goes
 * through the queue thread or a thread of its own, waits for its turn, is transferred and then
 * finished. Finishing either posts the callback to the main thread or, once the client is
 * stopping, parks the job so that shutDown can let it go. Ref-counted objects are therefore
 * released on the main thread, and shutDown must join the threads before the Worker goes away.
 */
#include "engine/io/HttpClient.h"

#include "engine/base/BackgroundWork.h"
#include "engine/base/Log.h"
#include "engine/base/MessageThread.h"

#include <curl/curl.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr long kMaxRedirects = 5;
constexpr long kStatusOkFirst = 200;
// One past the last success status, so 200 to 299 count as success.
constexpr long kStatusOkEnd = 300;
/// A download slower than this many bytes a second for the whole read time-out is a stall.
constexpr long kStallBytesPerSecond = 1;

// Empty until getInstance creates the client. Kept separate so that deliver and downloadToFile can
// look for a client without creating one.
std::unique_ptr<HttpClient>& instance()
{
    static std::unique_ptr<HttpClient> client;
    return client;
}

void initCurlOnce()
{
    // Transfers can start on several threads at once, and the global set-up must run just once
    // before the first of them.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Appends, since libcurl hands over the data in pieces. Returning fewer bytes than were given
// would make it abort the transfer.
size_t appendBytes(char* data, size_t size, size_t count, void* target)
{
    auto* bytes = static_cast<std::vector<char>*>(target);
    bytes->insert(bytes->end(), data, data + size * count);
    return size * count;
}

size_t writeFile(char* data, size_t size, size_t count, void* target)
{
    // fwrite counts items, and libcurl passes an item size of 1, so this is the number of bytes. A
    // short write, such as on a full disk, makes the transfer fail.
    return std::fwrite(data, size, count, static_cast<std::FILE*>(target));
}

int abortWhenStopped(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero result makes libcurl abort. It is called regularly even when no data flow, which
    // is how a stalled transfer notices the stop.
    return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

/// The settings every transfer shares: protocols, TLS verification, time-outs and the stop flag.
void setCommonOptions(CURL* curl, const std::string& url, int connectTimeout, const std::atomic<bool>* stop,
                      char* errorBuffer)
{
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    // Checked again for redirects, so that an http address cannot lead on to another scheme such
    // as file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate match the host name.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Time-outs must not be built on signals in a program with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout));
    // The buffer belongs to the caller and must outlive the transfer.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    if (stop) {
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopped);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stop);
    }
}

// libcurl gives the total first, while the callback takes the received bytes first. Returning 0
// lets the transfer go on.
int reportProgress(void* data, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    (*static_cast<const HttpClient::DownloadProgress*>(data))(received, total);
    return 0;
}

} // namespace

/// One request on its way: filled on a worker, delivered and destroyed on the main thread.
struct HttpJob {
    // Holds the request too, through the response, so the URL, headers and body stay alive for the
    // whole transfer.
    RefPtr<HttpResponse> response;
    int connectTimeout = HttpClient::kDefaultConnectTimeout;
    int readTimeout = HttpClient::kDefaultReadTimeout;
    /// Pending from the send until the answer is queued for the main thread.
    BackgroundWork::Token work;
    /// The place of the send among all of this client's.
    uint64_t ticket = 0;
};

struct HttpClient::Worker {
    // Set by shutDown and polled from the waits and from the progress callback of a running
    // transfer.
    std::atomic<bool> stop = false;
    /// Shared with the answers waiting on the main thread, which a stopped worker abandons.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);

    // Guards `queue` and `abandoned`, and is held while `stop` is set, so that finish sees one
    // clear state.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<HttpJob>> queue;
    /// Jobs a stopped worker gave up on. Their requests are reference-counted objects of the main thread, so they are
    /// let go there, by `shutDown`, and never on a worker.
    std::vector<std::shared_ptr<HttpJob>> abandoned;
    std::thread queueThread;

    struct Immediate {
        std::thread thread;
        // Set as the thread's last act, so that reapFinished can join it without waiting for a
        // transfer.
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Immediate> immediates;

    /// The sends in the order they were made, and those done (`serving` is the first not done), so that a run in
    /// order lets each transfer go only after every earlier one.
    std::mutex turnMutex;
    std::condition_variable turnChanged;
    uint64_t nextTicket = 0;
    uint64_t serving = 0;
    // Tickets finished while an earlier one is still open. They are taken out once `serving`
    // reaches them.
    std::set<uint64_t> doneOutOfTurn;

    uint64_t takeTicket()
    {
        std::lock_guard lock(turnMutex);
        return nextTicket++;
    }

    /// Waits for the gate and, in a run in order, for every earlier send to be answered.
    void waitForTurn(const HttpJob& job)
    {
        BackgroundWork::waitAtGate([this] { return stop.load(); });
        // Outside a run in order nobody waits, but endTurn still counts the tickets, so `serving`
        // stays correct if order is asked for later.
        if (!BackgroundWork::inOrder())
            return;
        std::unique_lock lock(turnMutex);
        // A stop also ends the wait. The job then still goes through transfer, where the progress
        // callback aborts it, and through finish, which parks it.
        turnChanged.wait(lock, [&] { return stop || serving >= job.ticket; });
    }

    void endTurn(const HttpJob& job)
    {
        {
            std::lock_guard lock(turnMutex);
            doneOutOfTurn.insert(job.ticket);
            // If ticket 1 ends before ticket 0, it is only noted and `serving` stays 0. When 0
            // ends, the loop removes 0 and then 1, leaving `serving` at 2.
            while (doneOutOfTurn.erase(serving) > 0)
                ++serving;
        }
        turnChanged.notify_all();
    }

    /// Fills the response; only plain data are touched here, never a reference count.
    void transfer(HttpJob& job)
    {
        HttpResponse& response = *job.response;
        const HttpRequest& request = *response.getHttpRequest();
        initCurlOnce();
        std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
        if (!curl) {
            response.m_error = "cannot create a transfer";
            return;
        }
        char errorBuffer[CURL_ERROR_SIZE] = {};
        setCommonOptions(curl.get(), request.getUrl(), job.connectTimeout, &stop, errorBuffer);
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, static_cast<long>(job.readTimeout));
        // Body and headers use the same appender with different targets. After a redirect, the
        // headers of the earlier answers stand in m_header as well.
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendBytes);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.m_data);
        curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, appendBytes);
        curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &response.m_header);

        // The list must live until the transfer is done, because libcurl does not copy it.
        // Appending returns the head of the list, which is why ownership is released and taken
        // back for each line.
        std::unique_ptr<curl_slist, ListDeleter> headers;
        for (const std::string& line : request.getHeaders())
            headers.reset(curl_slist_append(headers.release(), line.c_str()));
        if (headers)
            curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());

        const std::vector<char>& body = request.getRequestData();
        switch (request.getRequestType()) {
        case HttpRequest::Type::Get:
            break;
        case HttpRequest::Type::Post:
            curl_easy_setopt(curl.get(), CURLOPT_POST, 1L);
            break;
        case HttpRequest::Type::Put:
            // Changes only the verb. The body options below make the request a POST in its
            // mechanics, and this name goes out in place of "POST".
            curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpRequest::Type::Delete:
            curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        }
        if (request.getRequestType() != HttpRequest::Type::Get) {
            // The size is given explicitly, so a body with NUL bytes is sent whole. An empty body
            // passes "" because a null pointer would make libcurl ask a read callback for the
            // data. The bytes are not copied, and the request keeps them alive.
            curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
            curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
        }

        const CURLcode result = curl_easy_perform(curl.get());
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.m_code);
        if (result != CURLE_OK) {
            // libcurl does not fill the buffer for every error, so the general text of the code
            // stands in when it is empty.
            response.m_error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
            return;
        }
        // A completed transfer with status 404 is not a success: the body is kept and the error
        // becomes "HTTP status 404".
        response.m_succeed = response.m_code >= kStatusOkFirst && response.m_code < kStatusOkEnd;
        if (!response.m_succeed)
            response.m_error = "HTTP status " + std::to_string(response.m_code);
    }

    // Takes the job by value and moves it into the closure, so the worker holds no reference and
    // the job ends on the main thread.
    void deliver(std::shared_ptr<HttpJob> job)
    {
        runOnMainThread([job = std::move(job), alive = alive] {
            HttpClient* client = instance().get();
            // The flag belongs to the Worker that made the transfer. If the client was destroyed
            // and a new one created meanwhile, an instance exists but this answer is still
            // dropped.
            if (!client || !alive->load())
                return;
            HttpResponse* response = job->response.get();
            // Callback and target are held by copies, so the callback may set another one on the
            // same request without destroying the function that is running.
            const HttpCallback callback = response->getHttpRequest()->getCallback();
            const RefPtr<Ref> keepTarget = response->getHttpRequest()->getTarget();
            if (callback)
                callback(client, response);
        });
    }

    /// Hands a finished job to the main thread, or keeps it for `shutDown` once the client is stopping.
    void finish(std::shared_ptr<HttpJob> job)
    {
        // Taken out of the job first, because the job is moved away below, while the work may be
        // marked done only after the answer has been queued.
        BackgroundWork::Token work = std::move(job->work);
        endTurn(*job);
        // shutDown sets `stop` under the same mutex, so a job is either posted before the stop or
        // parked after it.
        std::lock_guard lock(mutex);
        if (stop)
            abandoned.push_back(std::move(job));
        else
            deliver(std::move(job));
        work.done();
    }

    void runQueue()
    {
        for (;;) {
            std::shared_ptr<HttpJob> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stop || !queue.empty(); });
                // Jobs still queued are left in place, and shutDown drops them after the join.
                if (stop)
                    return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            waitForTurn(*job);
            transfer(*job);
            finish(std::move(job));
        }
    }

    // Called before a new immediate thread is started, so that finished ones do not pile up. The
    // list has no lock: immediate sends and the shutdown must come from one thread.
    void reapFinished()
    {
        std::erase_if(immediates, [](Immediate& immediate) {
            if (!immediate.done->load())
                return false;
            immediate.thread.join();
            return true;
        });
    }

    // The order matters: set the flags, wake the waiters, join every thread, and only then clear
    // the jobs, when no worker can touch them any more.
    void shutDown()
    {
        {
            std::lock_guard lock(mutex);
            stop = true;
            alive->store(false);
        }
        wake.notify_all();
        {
            // The empty locked block closes a gap: a worker that saw `stop` as false under this
            // mutex is surely asleep once it can be taken, so the notification below reaches it.
            std::lock_guard lock(turnMutex);
        }
        turnChanged.notify_all();
        if (queueThread.joinable())
            queueThread.join();
        for (Immediate& immediate : immediates)
            immediate.thread.join();
        immediates.clear();
        queue.clear();
        abandoned.clear();
    }
};

HttpClient* HttpClient::getInstance()
{
    std::unique_ptr<HttpClient>& client = instance();
    if (!client)
        client.reset(new HttpClient());
    return client.get();
}

void HttpClient::destroyInstance()
{
    instance().reset();
}

HttpClient::HttpClient() : m_worker(std::make_unique<Worker>())
{
    // The thread uses the Worker by plain pointer, which holds because the destructor joins it
    // before the member is destroyed.
    m_worker->queueThread = std::thread([worker = m_worker.get()] { worker->runQueue(); });
}

HttpClient::~HttpClient()
{
    m_worker->shutDown();
}

void HttpClient::send(HttpRequest* request)
{
    perform(request, false);
}

void HttpClient::sendImmediate(HttpRequest* request)
{
    perform(request, true);
}

void HttpClient::perform(HttpRequest* request, bool immediate)
{
    if (!request)
        return;
    auto job = std::make_shared<HttpJob>();
    job->response = new HttpResponse(request);
    job->response->release(); // the holder keeps the one reference
    // The time-outs are fixed at the send, so a later change does not affect jobs already queued.
    job->connectTimeout = m_connectTimeout;
    job->readTimeout = m_readTimeout;
    // Taken for queued and immediate sends alike, so both kinds share one order.
    job->ticket = m_worker->takeTicket();
    if (!immediate) {
        {
            std::lock_guard lock(m_worker->mutex);
            m_worker->queue.push_back(std::move(job));
        }
        m_worker->wake.notify_one();
        return;
    }
    m_worker->reapFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    Worker* worker = m_worker.get();
    std::thread thread([worker, job = std::move(job), done]() mutable {
        worker->waitForTurn(*job);
        worker->transfer(*job);
        worker->finish(std::move(job));
        done->store(true);
    });
    m_worker->immediates.push_back({std::move(thread), std::move(done)});
}

bool HttpClient::downloadToFile(const std::string& url, const std::string& path, std::string* error)
{
    return downloadToFile(url, path, DownloadProgress(), error);
}

bool HttpClient::downloadToFile(const std::string& url, const std::string& path, const DownloadProgress& progress,
                                std::string* error)
{
    auto fail = [error](std::string reason) {
        if (error)
            *error = std::move(reason);
        return false;
    };
    initCurlOnce();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        return fail("cannot create a transfer");
    // The transfer lands beside the file and replaces it only when whole, so that a broken or stopped download never
    // stands where an earlier good one was.
    const std::string partial = path + ".part";
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(partial.c_str(), "wb"), &std::fclose);
    if (!file)
        return fail(path + ": cannot open for writing");
    // Closes the file before removing it, and leaves any earlier file at the final path untouched.
    auto failAndRemove = [&](std::string reason) {
        file.reset();
        std::remove(partial.c_str());
        return fail(std::move(reason));
    };
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Uses the settings of the client if there is one and the defaults otherwise, without creating
    // a client and its thread.
    const int connectTimeout = instance() ? instance()->getTimeoutForConnect() : kDefaultConnectTimeout;
    const int readTimeout = instance() ? instance()->getTimeoutForRead() : kDefaultReadTimeout;
    setCommonOptions(curl.get(), url, connectTimeout, nullptr, errorBuffer);
    // There is no limit on the total time, so a large file may take long. With the default of 60
    // seconds, the download ends only after staying under one byte a second for that long.
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, static_cast<long>(readTimeout));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, writeFile);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, file.get());
    // Every content encoding the transfer knows.
    curl_easy_setopt(curl.get(), CURLOPT_ACCEPT_ENCODING, "");
    if (progress) {
        curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, reportProgress);
        // Passing the address is enough, since the call blocks until the transfer is over.
        curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &progress);
    }
    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK)
        return failAndRemove(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
    // Flush moves the bytes from the stdio buffer to the system, fsync moves them to the disk, and
    // both must succeed before the rename. The pointer is released into fclose so that the holder
    // does not close it a second time.
    if (std::fflush(file.get()) != 0 || ::fsync(fileno(file.get())) != 0 || std::fclose(file.release()) != 0)
        return failAndRemove(path + ": cannot write");
    if (std::rename(partial.c_str(), path.c_str()) != 0)
        return failAndRemove(path + ": cannot replace");
    return true;
}

} // namespace engine
