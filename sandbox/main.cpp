// The sandbox alone, for several clients: `./run sandbox`. It prints where it serves and runs until interrupted.

#include "sandbox/Server.h"

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <pthread.h>

namespace {

// $XDG_DATA_HOME/ravenmoor-sandbox, or ~/.local/share/ravenmoor-sandbox.
std::string defaultProfile()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && *data != '\0') {
        return std::string(data) + "/ravenmoor-sandbox";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/ravenmoor-sandbox";
}

/// What crossed the wire, in order, as a JSON array: for a test that runs the sandbox as a process of its own.
bool writeWire(const sandbox::Server& server, const std::string& path)
{
    nlohmann::json events = nlohmann::json::array();
    for (const sandbox::WireEvent& event : server.wire()) {
        switch (event.kind) {
        case sandbox::WireEvent::Kind::Http:
            events.push_back({{"kind", "http"}, {"path", event.what}});
            break;
        case sandbox::WireEvent::Kind::AuthLine:
            events.push_back({{"kind", "authentication"}, {"login", event.what}});
            break;
        case sandbox::WireEvent::Kind::Request:
            events.push_back({{"kind", "request"}, {"id", event.id}, {"sequence", event.sequence}});
            break;
        }
    }
    std::ofstream out(path, std::ios::trunc);
    out << events.dump(1) << '\n';
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"The sandbox: a local stand-in for the game server and its web services."};
    sandbox::Options options;
    std::string profile;
    std::string content;
    std::string wireLog;
    std::string start = "new";
    app.add_option("--profile", profile, "folder of the save, sandbox.json (default: the user's data folder)");
    app.add_option("--content", content, "the built content, whose tables the rules read");
    app.add_option("--start", start, "what a player it has not seen starts with")
        ->check(CLI::IsMember({"new", "veteran", "battle"}));
    app.add_option("--port", options.gamePort, "game server port on 127.0.0.1 (0: a free one)");
    app.add_option("--http-port", options.httpPort, "web services port on 127.0.0.1 (0: a free one)");
    app.add_option("--credential", options.credential, "the connection credential of the build's clients")
        ->envname("RV_CREDENTIAL")
        ->required();
    app.add_option("--wire-log", wireLog, "on stopping, write what the clients sent, in order, to this JSON file");
    CLI11_PARSE(app, argc, argv);

    if (profile.empty()) {
        profile = defaultProfile();
    }
    options.saveFile = std::filesystem::path(profile) / "sandbox.json";
    options.contentDir = content;
    options.start = *sandbox::parseStart(start);
    options.neighbours = true;

    // The server's threads inherit the blocked signals, so that only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sandbox::Server server(std::move(options));
    try {
        server.start();
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return EXIT_FAILURE;
    }
    std::cout << "sandbox: configuration URL " << server.httpUrl()
              << ", game server 127.0.0.1:" << server.info().gamePort << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    if (!wireLog.empty() && !writeWire(server, wireLog)) {
        std::cerr << "cannot write " << wireLog << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
