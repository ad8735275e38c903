// The save: kept across restarts, replaced whole, and a damaged one kept aside and never written over.

#include "SandboxClient.h"

#include "sandbox/SaveFile.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sandbox::test {
namespace {
namespace fs = std::filesystem;

// Each test works on a save file in a folder of its own process. The fixture's options point a
// server at that file, and a test ends a server by leaving its scope, then reads the file or
// starts another server on it. Players are made through the HTTP sign-in and checked through its
// reply or the server's World. The last test drives SaveFile directly with its own World, since it
// must change the folder's permissions between load and save.
class Save : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side apart; an earlier process with
        // the same id may have left a folder, so it is cleared first.
        folder = fs::temp_directory_path() / fmt::format("rv-sandbox-save-{}", ::getpid());
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "sandbox.json";
    }
    void TearDown() override { fs::remove_all(folder); }

    Options options(Start start = Start::New)
    {
        Options o;
        o.credential = kCredential;
        o.saveFile = file;
        o.start = start;
        o.log = [](std::string_view) {};
        return o;
    }

    // Binary, so the text compares byte for byte with what a test wrote.
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Matches by prefix alone, because the rest of a copy's name is not fixed here.
    std::vector<fs::path> damagedCopies() const
    {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("sandbox.json.damaged-")) {
                out.push_back(entry.path());
            }
        }
        return out;
    }

    fs::path folder;
    fs::path file;
};

TEST_F(Save, KeepsPlayersAcrossARestart)
{
    std::string uid;
    {
        // The block ends this server before the next one opens the same file. The test asks for no
        // save, so the gold has to reach the file by the time the server is gone.
        Server server(options());
        server.start();
        uid = signInOverHttp(server, "Jorun")["uid"];
        server.withWorld([&](World& world) { world.player(uid)->resource(Resource::Gold) = 4321; });
    }
    EXPECT_FALSE(fs::exists(file.string() + ".new")) << "the new save replaced the old by rename";

    // Another start than the first server's, so the level check below can tell a loaded player
    // from one made anew.
    Server again(options(Start::Veteran));
    again.start();
    EXPECT_EQ(signInOverHttp(again, "Jorun")["uid"], uid) << "a known account keeps its player";
    again.withWorld([&](World& world) {
        // Leaves only this lambda on failure, which is enough to keep the null player from being
        // dereferenced below.
        ASSERT_NE(world.player(uid), nullptr);
        EXPECT_EQ(world.player(uid)->resource(Resource::Gold), 4321);
        EXPECT_EQ(world.player(uid)->level, 1) << "the start applies to unseen players only";
    });
    EXPECT_TRUE(again.loadProblem().empty());
}

// The desktop's own account names no one: its new player gets a made-up name, while a player that an earlier save
// holds for it keeps the name it has, and an account that reads as a name still names its player.
TEST_F(Save, TheUnnamedAccountsNewPlayerIsMadeUpAName)
{
    std::string saved;
    {
        Server server(options());
        server.start();
        const nlohmann::json login = signInOverHttp(server, "player");
        saved = login["uid"];
        EXPECT_EQ(login["name"], "player") << "without the option the account is a name like any other";
    }
    {
        Options o = options();
        o.unnamedAccount = "player";
        Server again(o);
        again.start();
        const nlohmann::json login = signInOverHttp(again, "player");
        EXPECT_EQ(login["uid"], saved);
        EXPECT_EQ(login["name"], "player") << "a saved player keeps its name";
    }

    // The server that held this file has ended with its block. Without the save the account is
    // unseen again, so the next sign-in has to make a player.
    fs::remove(file);
    Options o = options();
    o.unnamedAccount = "player";
    Server fresh(o);
    fresh.start();
    const nlohmann::json lord = signInOverHttp(fresh, "player");
    // The made-up name is built from the uid: uid 1000001 would give "Lord 1000001".
    EXPECT_EQ(lord["name"], "Lord " + lord["uid"].get<std::string>());
    EXPECT_EQ(signInOverHttp(fresh, "Jorun")["name"], "Jorun");
}

TEST_F(Save, KeepsADamagedSaveAsideAndReportsIt)
{
    // Cut off after the key of the first player, so it is not valid JSON although the account
    // before it can still be read.
    const std::string damaged = R"({"accounts": {"Kari": "1000001"}, "players": {"1000001": )";
    {
        std::ofstream out(file, std::ios::binary);
        out << damaged;
    }
    Server server(options());
    server.start();
    const std::string problem = server.loadProblem();
    EXPECT_NE(problem.find("damaged"), std::string::npos) << problem;

    const auto copies = damagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(problem.find(copies[0].string()), std::string::npos) << "the report names where the save went";
    EXPECT_EQ(read(copies[0]), damaged);

    // Signs in the very account the damaged text names, then saves, so a fresh file is written
    // beside the copy.
    signInOverHttp(server, "Kari");
    ASSERT_TRUE(server.save());
    EXPECT_EQ(read(copies[0]), damaged) << "the damaged save is never written over";
    EXPECT_TRUE(nlohmann::json::accept(read(file)));
}

TEST_F(Save, SavesNothingWhenADamagedSaveCannotBeMovedAside)
{
    {
        std::ofstream out(file, std::ios::binary);
        out << "not json";
    }
    // Moving a file needs write permission on its folder, not on the file. Read and execute stay,
    // so the save can still be opened and found damaged.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Root may write here in spite of the permissions, so the move would succeed and the case
    // could not arise. The rights are put back before skipping so that TearDown can remove the
    // folder.
    if (::access(folder.c_str(), W_OK) == 0) {
        fs::permissions(folder, fs::perms::owner_all);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    World world;
    SaveFile save(file);
    save.load(world);
    EXPECT_NE(save.loadProblem().find("nothing will be saved"), std::string::npos) << save.loadProblem();
    // Writable again before the save, so the refusal below can only come from the failed load, not
    // from the folder.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_FALSE(save.save(world));
    EXPECT_EQ(read(file), "not json");
}

} // namespace
} // namespace sandbox::test
