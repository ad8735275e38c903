// Scripts: every command parses, a malformed line or a failing command names its line, and the smoke script runs.
#include "support/Journey.h"

#include "host/Script.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "sandbox/Server.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelTTF.h"

#include "DceInit.pb.h"

#include <filesystem>
#include <fstream>

namespace journey {
namespace {

using Kind = host::ScriptCommand::Kind;

// The checks below pick commands by their position in this script, so a line added in the middle
// shifts both the indexes and the expected line number.
TEST(ScriptParse, ReadsEveryCommand)
{
    std::string error;
    const host::Script script = host::parseScript("# a comment\n\n"
                                                  "wait 1.5\n"
                                                  "wait-for YesNoPanel/m_btnOk\n"
                                                  "wait-for m_okBtn 3\n"
                                                  "tap m_okBtn\n"
                                                  "tap 10 20.5\n"
                                                  "drag 1 2 3 4\n"
                                                  "type  two  words \n"
                                                  "back\n"
                                                  "shot out.png\n"
                                                  "tree out.json\n"
                                                  "background 61\n"
                                                  "jump 3600\n"
                                                  "drop-link server\n"
                                                  "drop-link client\n"
                                                  "restart\n"
                                                  "settle\n",
                                                  "s.txt", &error);
    ASSERT_EQ(error, "");
    // Eighteen lines give sixteen commands, because the comment and the blank line produce none.
    ASSERT_EQ(script.commands.size(), 16u);
    // The same word can give two kinds: "tap m_okBtn" is a tap on a name, "tap 10 20.5" a tap on a
    // point. A wait-for is one kind with or without its seconds.
    const Kind kinds[] = {Kind::Wait,     Kind::WaitFor,  Kind::WaitFor, Kind::TapName, Kind::TapPoint,   Kind::Drag,
                          Kind::Type,     Kind::Back,     Kind::Shot,    Kind::Tree,    Kind::Background, Kind::Jump,
                          Kind::DropLink, Kind::DropLink, Kind::Restart, Kind::Settle};
    for (size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_EQ(script.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_DOUBLE_EQ(script.commands[0].seconds, 1.5);
    EXPECT_EQ(script.commands[1].text, "YesNoPanel/m_btnOk");
    // With no seconds in the script, the driver's default is filled in while parsing.
    EXPECT_DOUBLE_EQ(script.commands[1].seconds, host::Driver::kDefaultWaitForSeconds);
    EXPECT_DOUBLE_EQ(script.commands[2].seconds, 3);
    EXPECT_EQ(script.commands[4].from, engine::Vec2(10, 20.5f));
    // "drag 1 2 3 4" runs from (1, 2) to (3, 4); the end point is the one checked here.
    EXPECT_EQ(script.commands[5].to, engine::Vec2(3, 4));
    // The spaces around the text are dropped, but the two between the words are kept as written.
    EXPECT_EQ(script.commands[6].text, "two  words");
    EXPECT_DOUBLE_EQ(script.commands[10].seconds, 61);
    EXPECT_DOUBLE_EQ(script.commands[11].seconds, 3600);
    // The side of the link to drop is carried in the text field, like a node's name.
    EXPECT_EQ(script.commands[12].text, "server");
    EXPECT_EQ(script.commands[13].text, "client");
}

TEST(ScriptParse, AMalformedLineIsNamedByItsNumber)
{
    // Each row pairs a bad line with the reason expected after the file name and line number. The
    // rows cover missing and surplus arguments, words and negative values where seconds belong,
    // wrong file endings and an unknown command.
    const struct {
        const char* line;
        const char* why;
    } cases[] = {
        {"wait", "wait takes SECONDS"},
        {"wait soon", "\"soon\" is not a number of seconds"},
        {"wait -1", "\"-1\" is not a number of seconds"},
        {"wait-for", "wait-for takes NAME [SECONDS]"},
        {"tap 1 x", "\"x\" is not a number"},
        {"tap", "tap takes NAME or X Y"},
        {"drag 1 2 3", "drag takes X Y X Y"},
        {"type", "type takes TEXT"},
        {"back now", "back takes nothing"},
        {"shot out.jpg", "shot takes FILE.png"},
        {"tree out.txt", "tree takes FILE.json"},
        {"fly 3", "unknown command \"fly\""},
        {"jump", "jump takes SECONDS"},
        {"jump -5", "\"-5\" is not a number of seconds"},
        {"background", "background takes SECONDS"},
        {"drop-link", "drop-link takes server or client"},
        {"drop-link both", "drop-link takes server or client"},
        {"restart now", "restart takes nothing"},
        {"settle 1", "settle takes nothing"},
    };
    for (const auto& c : cases) {
        // A fresh string for each row, so a message from the row before cannot pass for this one.
        std::string error;
        host::parseScript(std::string("wait 1\n# fine so far\n") + c.line + "\nwait 1\n", "play.txt", &error);
        EXPECT_EQ(error, std::string("play.txt:3: ") + c.why) << c.line;
    }
}

// Fixture for running scripts against the sample scene instead of the game.
class ScriptJourney : public Journey {
protected:
    ScriptJourney() { options.sample = true; }
};

TEST_F(ScriptJourney, AFailingCommandNamesItsLine)
{
    std::string error;
    const host::Script script =
        host::parseScript("wait 0.1\ntap m_tapBtn\ntap m_nowhere\ntap m_tapBtn\n", "s.txt", &error);
    ASSERT_EQ(error, "");
    EXPECT_FALSE(host::runScript(player(), script, &error));
    EXPECT_EQ(error, "s.txt:3: tap m_nowhere: no visible node answers to \"m_nowhere\"");

    // Nothing opens the dialog in this test, so its close button cannot appear and the half second
    // has to run out.
    const host::Script waiting = host::parseScript("wait-for m_closeBtn 0.5\n", "w.txt", &error);
    EXPECT_FALSE(host::runScript(player(), waiting, &error));
    EXPECT_EQ(error, "w.txt:1: wait-for m_closeBtn 0.5: \"m_closeBtn\" did not show within 0.5 s");
}

TEST_F(ScriptJourney, TheSampleScriptPlaysTheSceneAndGivesItsPictures)
{
    // The script files are found through this environment variable. Checking it first matters,
    // since a string must not be built from a null pointer.
    const char* source = std::getenv("RV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    host::Script script;
    std::string error;
    ASSERT_TRUE(host::loadScript(std::string(source) + "/tests/journeys/scripts/sample.txt", script, &error)) << error;
    // The last argument is the folder that the script's relative output paths start from, which is
    // why the pictures are looked for under the scratch folder.
    ASSERT_TRUE(host::runScript(player(), script, &error, scratch().string())) << error;

    for (const char* picture : {"sample.png", "sample-dialog.png"})
        EXPECT_TRUE(std::filesystem::exists(scratch() / "build" / "sample" / picture)) << picture;
    std::ifstream tree(scratch() / "build" / "sample" / "sample.json");
    const std::string text((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    // The quotes are part of the search, so the label must hold exactly this text and not merely
    // contain it.
    EXPECT_NE(text.find("\"Taps: 2\""), std::string::npos);
    EXPECT_NE(text.find("\"The back key closed the dialog.\""), std::string::npos);
    // The closing quote matters: without it the search would also hit m_dialogBtn, the button that
    // opens the dialog.
    EXPECT_EQ(text.find("m_dialog\""), std::string::npos) << "the back key closed the dialog";
}

TEST_F(ScriptJourney, TheSmokeScriptGivesAPictureAndTheTree)
{
    const char* source = std::getenv("RV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    host::Script script;
    std::string error;
    ASSERT_TRUE(host::loadScript(std::string(source) + "/tests/journeys/scripts/smoke.txt", script, &error)) << error;
    ASSERT_TRUE(host::runScript(player(), script, &error, scratch().string())) << error;

    std::ifstream png(scratch() / "build" / "smoke" / "smoke.png", std::ios::binary);
    // Zeroed first, so if the picture is missing or too short the comparison below fails instead
    // of reading leftover bytes.
    char magic[4] = {};
    png.read(magic, sizeof magic);
    // A PNG file starts with the byte 0x89 followed by the letters PNG, so the first byte is
    // skipped.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::ifstream tree(scratch() / "build" / "smoke" / "smoke.json");
    const std::string text((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"class\""), std::string::npos);
}

TEST_F(ScriptJourney, ATreeHoldingATextThatIsNotUtf8IsWrittenWithTheBadBytesReplaced)
{
    // Lets the scene come up first, because the label is added to it by hand.
    player().wait(1);
    engine::Scene* scene = player().scene();
    ASSERT_NE(scene, nullptr);
    // A name from a hostile server: a lone continuation byte and a truncated sequence.
    engine::LabelTTF* label = engine::LabelTTF::create("Lord \x80\xE2\x82", "", 30);
    label->setPosition({100, 100});
    scene->addChild(label, 1000);
    player().wait(0.1);
    const std::string path = (scratch() / "bad-text.json").string();
    std::string why;
    ASSERT_TRUE(player().saveTree(path, &why)) << why;
    std::ifstream tree(path);
    const std::string text((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    // EF BF BD is the replacement character U+FFFD in UTF-8. Only the first mark is checked, which
    // leaves open how many the truncated sequence turns into.
    EXPECT_NE(text.find("Lord \xEF\xBF\xBD"), std::string::npos) << "the bad bytes read as the replacement mark";
}

// Fixture for scripts played on the game itself with the sandbox server. It leaves the sample
// option alone, and its tests first wait for signedIn(), since the commands they try out need a
// running session.
class ScriptGameJourney : public Journey {
protected:
    /// The logos, the opening story and the loading gate, with room for the sign-in.
    static constexpr double kUntilSignedInSeconds = 60;

    // Asks for both the loaded world data and a connected socket. It is static and takes nothing,
    // so it can be handed straight to runUntil.
    static bool signedIn()
    {
        return WorldData::shared()->isInitFinished && NetManager::getInstance()->isSocketConnected();
    }

    /// A second start asks the player to sign in with a tap.
    void signInAgain()
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the failure is
        // still recorded.
        std::string why;
        ASSERT_TRUE(tapLogin(&why)) << why;
        ASSERT_TRUE(player().runUntil(signedIn, kUntilSignedInSeconds));
    }

    bool play(const std::string& text, std::string* error)
    {
        // A script that does not parse is not run, and the error then holds the parser's message.
        // Callers reuse one string after a failed run, so this relies on parseScript leaving it
        // empty for a good script.
        const host::Script script = host::parseScript(text, "s.txt", error);
        return error->empty() && host::runScript(player(), script, error);
    }
};

TEST_F(ScriptGameJourney, TimeJumpsAndTheAppGoesAwayAndComesBack)
{
    ASSERT_TRUE(player().runUntil(signedIn, kUntilSignedInSeconds));
    std::string error;
    const double before = engine::Clock::get().wallSeconds();
    ASSERT_TRUE(play("jump 3600\n", &error)) << error;
    // At least an hour rather than exactly one, as the frames played meanwhile add their own time.
    EXPECT_GE(engine::Clock::get().wallSeconds() - before, 3600);

    // A new starting point, because the jump has already moved the clock on by an hour.
    const double away = engine::Clock::get().wallSeconds();
    ASSERT_TRUE(play("background 70\n", &error)) << error;
    EXPECT_GE(engine::Clock::get().wallSeconds() - away, 70);
    EXPECT_FALSE(engine::Director::getInstance().isPaused()) << "the game came back to the foreground";
    // Two more seconds of play show that the game keeps running with a scene after its return.
    player().wait(2);
    EXPECT_NE(player().scene(), nullptr);
}

TEST_F(ScriptGameJourney, TheLinkDropsOnEitherSideAndTheGameNoticesIt)
{
    ASSERT_TRUE(player().runUntil(signedIn, kUntilSignedInSeconds));
    for (const char* side : {"server", "client"}) {
        // Both counts are taken before the drop, because the game may already react while the
        // script is running.
        const size_t logins = server().count<DceInit>();
        const int tries = NetManager::getInstance()->getReconnectCount();
        std::string error;
        ASSERT_TRUE(play(std::string("drop-link ") + side + "\n", &error)) << error;
        // The game sees the loss: it tries again, or signs in anew.
        EXPECT_TRUE(player().runUntil(
            [&] {
                return NetManager::getInstance()->getReconnectCount() > tries || server().count<DceInit>() > logins;
            },
            kUntilSignedInSeconds))
            << side;
        // Signed in again before the next round, so that the second side has a live link to cut.
        ASSERT_TRUE(player().runUntil(signedIn, kUntilSignedInSeconds)) << side;
    }
}

TEST_F(ScriptGameJourney, ARestartStartsTheGameAgainOnTheSameProfile)
{
    ASSERT_TRUE(player().runUntil(signedIn, kUntilSignedInSeconds));
    // Kept as a copy, since the restart loads the player's data anew.
    const std::string uid = WorldData::shared()->playerInfo.uid;
    std::string error;
    ASSERT_TRUE(play("restart\n", &error)) << error;
    signInAgain();
    EXPECT_EQ(WorldData::shared()->playerInfo.uid, uid) << "the same account, from the kept profile";
}

TEST_F(ScriptGameJourney, AScriptGoesOnWithARestartAfterTheGameEnded)
{
    ASSERT_TRUE(player().runUntil(signedIn, kUntilSignedInSeconds));
    engine::Director::getInstance().end();
    // The end takes effect in a frame, so one is played before asking whether the game has ended.
    player().frame();
    ASSERT_TRUE(player().isEnded());
    std::string error;
    // An ended game refuses ordinary commands, and the message says why instead of the wait
    // silently passing.
    EXPECT_FALSE(play("wait 1\n", &error));
    EXPECT_EQ(error, "s.txt:1: wait 1: the game ended before it");
    // A restart is accepted where the wait was refused, and the commands after it in the same
    // script run again.
    ASSERT_TRUE(play("restart\nwait 1\n", &error)) << error;
    EXPECT_FALSE(player().isEnded());
    signInAgain();
}

} // namespace
} // namespace journey
