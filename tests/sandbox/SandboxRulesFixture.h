#pragma once
// A sandbox of a test's own: the tables the test writes into a fresh content folder, a clock in the test's hands, and
// a link to play a player on.

#include "SandboxClient.h"

#include "sandbox/Starts.h"

#include <fmt/format.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace sandbox::test {

class SandboxRulesTest : public ::testing::Test {
protected:
    /// An empty table folder of this process, "rv-NAME-PID" in the temporary folder; taken away after the test.
    void makeContent(const std::string& name)
    {
        content = std::filesystem::temp_directory_path() / fmt::format("rv-{}-{}", name, ::getpid());
        std::filesystem::create_directories(content / "xmlData");
    }

    /// The table of the rows, in its group.
    void write(const std::string& table, const std::string& rows)
    {
        std::ofstream out(content / "xmlData" / (table + ".xml"));
        out << "<Group name=\"" << table << "\">" << rows << "</Group>";
    }

    /// Starts the sandbox on the tables and `now`, quiet, giving a player it has not seen `start`; `more` changes
    /// the options further.
    void startServer(Start start, const std::function<void(Options&)>& more = {})
    {
        Options o;
        o.credential = kCredential;
        o.start = start;
        o.contentDir = content;
        o.clock = [this] { return now.load(); };
        o.log = [](std::string_view) {};
        if (more) {
            more(o);
        }
        server = std::make_unique<Server>(std::move(o));
        server->start();
    }

    /// Signs the account in over HTTP and plays it on a new `client`, past the pushes after its snapshot; its uid.
    std::string enterAs(const std::string& openId)
    {
        const std::string uid = signInOverHttp(*server, openId)["uid"];
        client = std::make_unique<WireClient>(server->info().gamePort);
        client->enter(uid);
        client->drain();
        return uid;
    }

    void TearDown() override
    {
        client.reset();
        server.reset();
        if (!content.empty()) {
            std::filesystem::remove_all(content);
        }
    }

    std::atomic<int64_t> now{0};
    std::filesystem::path content;
    std::unique_ptr<Server> server;
    std::unique_ptr<WireClient> client;
};

} // namespace sandbox::test
