// The game and the sandbox killed without warning while they write their settings, caches, updates and saves, and
// once on a full disk: the next start works, and nothing that was written before is lost. The game's play goes
// through the settings windows that write (the game settings' switches, a push switch, the language), and what a
// killed run had chosen and written is what the next start keeps. Each kill comes right
// after a write in the profile picked at random (the Nth file event), a moment later or at once. A failure names the
// seed and the moment; RV_KILL_SEED runs that seed again and RV_KILLS sets how many kills a test makes (a few by
// default; the long run takes hundreds). The game's downloads that its play does not reach (pictures by URL, sprite
// packs, the content package) run beside it on the same profile, with the game's own code, and are killed with it.
#include "kills/Process.h"
#include "kills/WriteWatch.h"

#include "BuildSettings.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace kills {
namespace {

namespace fs = std::filesystem;

constexpr double kStartSeconds = 180;
constexpr double kSandboxStartSeconds = 30;
constexpr time_t kSignInSeconds = 60;
/// The writable folder of the downloads beside the game, in its profile.
constexpr const char* kDownloadsFolder = "downloads";
/// Settings that name who plays on the device: they never change once set.
constexpr const char* kIdentityKeys[] = {"game_uid", "QuickLogin_Userid", "QuickLogin_OpenId"};

fs::path buildDir()
{
    if (const char* build = std::getenv("RV_BUILD_DIR"); build && *build)
        return build;
    return RV_TEST_BUILD_DIR;
}

uint64_t seedOfRun()
{
    if (const char* seed = std::getenv("RV_KILL_SEED"); seed && *seed)
        return std::strtoull(seed, nullptr, 10);
    // The round in the test suite is the same on every run, so that a failure there can be run again as it was.
    constexpr uint64_t kUsualSeed = 7;
    return kUsualSeed;
}

int killsOfRun(int usual)
{
    if (const char* count = std::getenv("RV_KILLS"); count && *count)
        return std::max(1, std::atoi(count));
    return usual;
}

/// When to kill: right after the `write`th write, `delayMicroseconds` later.
struct Moment {
    int write = 1;
    int delayMicroseconds = 0;

    static Moment pick(std::mt19937_64& random, int writes)
    {
        Moment moment;
        moment.write = std::uniform_int_distribution<int>(1, std::max(1, writes))(random);
        // Half at once, half a little later, so that both the start of a write and its end are hit.
        if (std::bernoulli_distribution(0.5)(random))
            moment.delayMicroseconds = std::uniform_int_distribution<int>(0, 2000)(random);
        return moment;
    }

    std::string describe() const { return fmt::format("{} µs after the write numbered {}", delayMicroseconds, write); }

    /// Waits for the moment while the process goes on working, and kills it; whether the moment came.
    /// `killing`, when given, is set just before the kill.
    bool killAt(Process& process, WriteWatch& watch, const std::function<bool()>& working,
                std::atomic<bool>* killing = nullptr) const
    {
        const bool came = watch.waitFor(write, working);
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(delayMicroseconds);
        while (std::chrono::steady_clock::now() < until) {
        }
        if (killing)
            *killing = true;
        process.killHard();
        return came;
    }
};

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A fresh folder of the test, removed at the end.
class Scratch {
public:
    explicit Scratch(const std::string& name)
    {
        std::string pattern = (fs::temp_directory_path() / ("ravenmoor-" + name + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

/// What a profile holds that a later start must find again.
struct ProfileState {
    std::optional<nlohmann::json> settings;
    std::map<std::string, std::string> accounts;
    bool hasSave = false;
    std::string deviceId;
    std::optional<double> clock;
    /// The settings of the downloads beside the game.
    std::optional<nlohmann::json> downloadSettings;
    /// The downloaded files found whole, by their path in the downloads' folder.
    std::set<std::string> downloads;
    /// The player's choices in the settings windows, with what stands while none was made: each chosen setting by
    /// its key, and each push switch that the sandbox keeps by "push <player> <kind>".
    std::map<std::string, nlohmann::json> choices;
};

/// The settings that the play's taps choose, with what stands before a choice: the sound effects, music and task
/// tips switches of the game settings (on), and the language, which the language page stores before it signs in
/// again (English, as the device's).
const std::vector<std::pair<std::string, nlohmann::json>>& chosenSettings()
{
    static const std::vector<std::pair<std::string, nlohmann::json>> kChosen = {
        {"isEffectOn", true}, {"isBGMusicOn", true}, {"TASK_TIPS_ON", true}, {"preferred-language", "en"}};
    return kChosen;
}

/// The push switches that the push settings list, each on until the player flips it.
constexpr int kPushKinds[] = {1, 2, 3};

std::string pushChoice(const std::string& uid, int kind)
{
    return fmt::format("push {} {}", uid, kind);
}

/// Reads the push switches of every player of a save into the choices.
void readPushChoices(const nlohmann::json& save, std::map<std::string, nlohmann::json>& choices)
{
    const auto players = save.find("players");
    if (players == save.end() || !players->is_object())
        return;
    for (const auto& [uid, player] : players->items()) {
        nlohmann::json stored = nlohmann::json::object();
        if (player.is_object() && player.contains("features") && player["features"].is_object())
            stored = player["features"].value("push", nlohmann::json::object());
        for (const int kind : kPushKinds) {
            const std::string name = std::to_string(kind);
            choices[pushChoice(uid, kind)] =
                stored.is_object() && stored.contains(name) ? stored[name] : nlohmann::json(1);
        }
    }
}

/// Whether a downloaded file is whole: a picture of the cache ends as a PNG ends, and the files of a sprite pack or
/// of the content package are those that the download server makes. None for a file that is no download (the
/// settings, a temporary beside a file being written).
std::optional<bool> isWholeDownload(const fs::path& relative, const std::string& content)
{
    const std::string name = relative.filename().string();
    const std::string top = relative.begin()->string();
    if (name.find(".part") != std::string::npos || name.find(".tmp") != std::string::npos)
        return std::nullopt;
    if (name.starts_with("cache_")) {
        constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
        constexpr std::string_view kClosingChunk = {"\0\0\0\0IEND\xAE\x42\x60\x82", 12};
        return content.starts_with(kSignature) && content.ends_with(kClosingChunk);
    }
    const auto endsWith = [&name](std::string_view end) { return name.ends_with(end); };
    if (top == "dmonster") {
        if (endsWith(".plist") || endsWith(".atlas"))
            return content == "<plist/>\n";
        return content == (endsWith("_alpha.pkm") ? "alpha" : "texture");
    }
    if (top == "lua") {
        static const std::map<std::string, std::string> kScripts = {{"main.lua", "-- entry script\n"},
                                                                    {"act7.lua", "-- activity 7\n"}};
        // The package's record and that of a resource update to it, which may stand above the package's.
        if (name == "luaVersion.bin")
            return std::regex_match(content, std::regex("1[02]\n(\\w+=[\\w,]*\n)*"));
        if (name == "version.bin")
            return content == "12\n";
        if (const auto script = kScripts.find(name); script != kScripts.end())
            return content == script->second;
        if (endsWith(".xml"))
            return content == "<layout/>\n";
        if (endsWith(".plist"))
            return content == "<plist/>\n";
        return content == "texture";
    }
    return std::nullopt;
}

/// Reads the downloads' folder into the state; `damage` names what is not whole.
void readDownloads(const fs::path& folder, ProfileState& state, std::vector<std::string>& damage)
{
    std::error_code ec;
    if (const fs::path file = folder / "UserDefault.json"; fs::exists(file, ec)) {
        nlohmann::json settings = nlohmann::json::parse(contentOf(file), nullptr, false);
        if (settings.is_object())
            state.downloadSettings = std::move(settings);
        else
            damage.push_back(std::string(kDownloadsFolder) + "/UserDefault.json");
    }
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const fs::path relative = it->path().lexically_relative(folder);
        const std::string content = contentOf(it->path());
        const std::optional<bool> whole = isWholeDownload(relative, content);
        if (whole == std::optional<bool>(false))
            damage.push_back(
                fmt::format("{}/{}: {} bytes, not whole", kDownloadsFolder, relative.string(), content.size()));
        else if (whole)
            state.downloads.insert(relative.string());
    }
}

/// Reads the profile; `damage` names each file that is there but could not be read as what it should be.
ProfileState readProfile(const fs::path& profile, std::vector<std::string>& damage)
{
    ProfileState state;
    std::error_code ec;
    if (const fs::path file = profile / "UserDefault.json"; fs::exists(file, ec)) {
        nlohmann::json settings = nlohmann::json::parse(contentOf(file), nullptr, false);
        if (settings.is_object()) {
            for (const auto& [key, unset] : chosenSettings())
                state.choices[key] = settings.value(key, unset);
            state.settings = std::move(settings);
        } else {
            damage.push_back(file.filename().string());
        }
    }
    if (const fs::path file = profile / "sandbox.json"; fs::exists(file, ec)) {
        const nlohmann::json save = nlohmann::json::parse(contentOf(file), nullptr, false);
        if (save.is_object() && save.value("accounts", nlohmann::json()).is_object()) {
            state.hasSave = true;
            readPushChoices(save, state.choices);
            for (const auto& [openId, uid] : save["accounts"].items())
                state.accounts[openId] = uid.is_string() ? uid.get<std::string>() : uid.dump();
        } else {
            damage.push_back(file.filename().string());
        }
    }
    if (const fs::path file = profile / "device-id"; fs::exists(file, ec)) {
        std::istringstream text(contentOf(file));
        if (!(text >> state.deviceId))
            damage.push_back(file.filename().string());
    }
    if (const fs::path file = profile / "stepped-clock"; fs::exists(file, ec)) {
        std::istringstream text(contentOf(file));
        double seconds = 0;
        if (text >> seconds)
            state.clock = seconds;
        else
            damage.push_back(file.filename().string());
    }
    // The files of a resource update are each the whole file of one version or another.
    for (const auto& [name, whole] : {std::pair{"resource.txt", std::regex("resource version 1\\.0\\.[0-9]+\n")},
                                      std::pair{"changes.txt", std::regex("What changed in 1\\.0\\.[0-9]+: the texts "
                                                                          "of the sample content\\.\n")}}) {
        const fs::path file = profile / "data" / "notes" / name;
        if (fs::exists(file, ec) && !std::regex_match(contentOf(file), whole))
            damage.push_back("data/notes/" + std::string(name) + ": " + contentOf(file));
    }
    for (const auto& entry : fs::directory_iterator(profile, ec)) {
        if (entry.path().filename().string().find(".damaged") != std::string::npos)
            damage.push_back(entry.path().filename().string() + " (kept aside as damaged)");
    }
    readDownloads(profile / kDownloadsFolder, state, damage);
    return state;
}

/// What `before` held that `after` lacks, one line each.
std::vector<std::string> lostBetween(const ProfileState& before, const ProfileState& after)
{
    std::vector<std::string> lost;
    if (before.settings && !after.settings)
        lost.push_back("the settings are gone");
    if (before.settings && after.settings) {
        for (const auto& [key, value] : before.settings->items()) {
            if (!after.settings->contains(key))
                lost.push_back("the setting " + key);
        }
        for (const char* key : kIdentityKeys) {
            if (before.settings->contains(key) &&
                after.settings->value(key, nlohmann::json()) != (*before.settings)[key])
                lost.push_back(fmt::format("the setting {} changed from {} to {}", key, (*before.settings)[key].dump(),
                                           after.settings->value(key, nlohmann::json()).dump()));
        }
    }
    if (before.hasSave && !after.hasSave)
        lost.push_back("the sandbox's save is gone");
    for (const auto& [openId, uid] : before.accounts) {
        const auto found = after.accounts.find(openId);
        if (found == after.accounts.end() || found->second != uid)
            lost.push_back(fmt::format("the account {} (player {})", openId, uid));
    }
    if (!before.deviceId.empty() && after.deviceId != before.deviceId)
        lost.push_back("the device id changed");
    if (before.clock && (!after.clock || *after.clock < *before.clock))
        lost.push_back("the stepped clock went back");
    if (before.downloadSettings && !after.downloadSettings)
        lost.push_back("the downloads' settings are gone");
    if (before.downloadSettings && after.downloadSettings) {
        for (const auto& [key, value] : before.downloadSettings->items()) {
            if (!after.downloadSettings->contains(key))
                lost.push_back("the downloads' setting " + key);
        }
    }
    for (const std::string& file : before.downloads) {
        if (!after.downloads.count(file))
            lost.push_back("the download " + file);
    }
    return lost;
}

/// The choices of `before` that `after` holds otherwise, one line each: what a start undid.
std::vector<std::string> undoneBetween(const ProfileState& before, const ProfileState& after)
{
    std::vector<std::string> undone;
    for (const auto& [name, value] : before.choices) {
        const auto found = after.choices.find(name);
        if (found == after.choices.end())
            undone.push_back(fmt::format("the choice {} ({}) is gone", name, value.dump()));
        else if (found->second != value)
            undone.push_back(fmt::format("the choice {} went from {} to {}", name, value.dump(), found->second.dump()));
    }
    return undone;
}

/// What the play's taps left as it was between two whole runs: each chosen setting, and the push switches of the
/// signed-in player, of which the play flips one.
std::vector<std::string> unflippedBetween(const ProfileState& before, const ProfileState& after)
{
    std::vector<std::string> unflipped;
    const auto valueIn = [](const ProfileState& state, const std::string& name) {
        const auto found = state.choices.find(name);
        return found == state.choices.end() ? nlohmann::json() : found->second;
    };
    for (const auto& [key, unset] : chosenSettings()) {
        if (valueIn(before, key) == valueIn(after, key))
            unflipped.push_back(fmt::format("the setting {} stayed {}", key, valueIn(after, key).dump()));
    }
    for (const auto& [openId, uid] : after.accounts) {
        const bool flipped = std::ranges::any_of(kPushKinds, [&, &uid = uid](int kind) {
            return valueIn(before, pushChoice(uid, kind)) != valueIn(after, pushChoice(uid, kind));
        });
        if (!flipped)
            unflipped.push_back("no push switch of player " + uid + " flipped");
    }
    return unflipped;
}

/// What the downloads beside the game did wrong in a run to its end, after `before`: each answer must be whole, and
/// what was whole before is used, not fetched again.
std::vector<std::string> downloadFaults(const std::string& output, const ProfileState& before)
{
    std::vector<std::string> faults;
    if (output.find("writer done") == std::string::npos)
        faults.push_back("the downloads did not finish");
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);) {
        std::istringstream words(line);
        std::string kind;
        std::string name;
        std::string outcome;
        if (!(words >> kind >> name >> outcome) || (kind != "picture" && kind != "pack" && kind != "package"))
            continue;
        if (outcome == "broken" || outcome == "none" || outcome == "failed")
            faults.push_back(line);
        if (kind == "picture" && outcome == "net" && before.downloads.count(name))
            faults.push_back(line + " (its whole file was there)");
    }
    // The kept pack is fetched once: when its version is noted and its files are whole, it is found.
    const bool keptWhole = before.downloadSettings &&
                           before.downloadSettings->value("gameVersion_client_keptpack", nlohmann::json()) == "1.0" &&
                           before.downloads.count("dmonster/keptpack.plist") &&
                           before.downloads.count("dmonster/_alpha_keptpack.pkm") &&
                           before.downloads.count("dmonster/_alpha_keptpack_alpha.pkm");
    if (keptWhole && output.find("pack keptpack ready") == std::string::npos)
        faults.push_back("the kept pack was not found whole");
    return faults;
}

/// Every folder and file under the folder, with the content of each file.
std::map<std::string, std::string> treeOf(const fs::path& folder)
{
    std::map<std::string, std::string> tree;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string relative = it->path().lexically_relative(folder).string();
        tree[it->is_directory(ec) ? relative + "/" : relative] = it->is_directory(ec) ? "" : contentOf(it->path());
    }
    return tree;
}

/// Makes the sandbox of the profile offer a resource update to this version at the next sign-in, as an operator
/// would, while nothing runs on the profile.
void offerResourceUpdate(const fs::path& profile, const std::string& version)
{
    const fs::path file = profile / "sandbox.json";
    nlohmann::json save = nlohmann::json::parse(contentOf(file), nullptr, false);
    ASSERT_TRUE(save.is_object()) << file;
    save["features"]["version"]["resourceVersion"] = version;
    const fs::path temporary = file.string() + ".offer";
    std::ofstream(temporary) << save.dump(1);
    fs::rename(temporary, file);
}

/// The version that the resource update left installed, or empty.
std::string installedResources(const fs::path& profile)
{
    const std::string text = contentOf(profile / "data" / "notes" / "resource.txt");
    constexpr std::string_view kPrefix = "resource version ";
    return text.starts_with(kPrefix) ? text.substr(kPrefix.size(), text.find('\n') - kPrefix.size()) : std::string();
}

std::string lines(const std::vector<std::string>& all)
{
    std::string text;
    for (const std::string& line : all)
        text += "\n  " + line;
    return text;
}

/// What a run's output must not hold: a sanitizer's report, or a damaged file found at the start.
std::vector<std::string> reportsIn(const std::string& output)
{
    std::vector<std::string> found;
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "damaged"}) {
        if (const size_t at = output.find(mark); at != std::string::npos) {
            const size_t from = output.rfind('\n', at);
            const size_t to = output.find('\n', at);
            found.push_back(output.substr(from == std::string::npos ? 0 : from + 1, to - (from + 1)));
        }
    }
    return found;
}

/// The tail of a run's output, for a failure message.
std::string tailOf(const std::string& output)
{
    constexpr size_t kTail = 4000;
    return output.size() > kTail ? "..." + output.substr(output.size() - kTail) : output;
}

// --- the game ------------------------------------------------------------------------------------------------------

// The play's steps through the settings, on the 640 x 1136 screen of a run (points from the bottom left).
/// The HUD's "more" button opens the grid of settings entries.
constexpr const char* kOpenSettings = "tap m_MenuMore\nwait-for SettingsCell 30\nwait 0.5\n";
/// The game settings entry; its sound effects, music and task tips switches; back to the grid and the city.
constexpr const char* kGameSettings = "tap 545 933\nwait-for InnerSettingCell 30\nwait 0.5\n"
                                      "tap 210 921\nwait 0.3\ntap 510 921\nwait 0.3\ntap 530 691\nwait 0.5\n"
                                      "back\nwait 0.5\nback\nwait 0.5\n";
/// The notifications entry and its switch of the attacks on the city, which the sandbox saves.
constexpr const char* kPushSettings = "tap 395 933\nwait-for PushCell 30\nwait 0.5\ntap 530 701\nwait 1\n"
                                      "back\nwait 0.5\nback\nwait 0.5\n";
/// The language entry, one of its flags, and the confirmation that stores the language and signs out.
constexpr const char* kLanguagePage = "tap 395 753\nwait-for LanguageSettingCell 30\nwait 0.5\n";
constexpr const char* kEnglishFlag = "tap 104 941\n";
constexpr const char* kFrenchFlag = "tap 410 941\n";
constexpr const char* kConfirmLanguage = "wait-for YesNoPanel/m_btnOk 30\nwait 1\ntap YesNoPanel/m_btnOk\n";
/// The sign-in that follows, and the trip to the world map and back.
constexpr const char* kSignInAgain = "wait-for loginButton 60\nwait 2\ntap loginButton\nwait-for m_homeBG 120\nwait 1\n"
                                     "tap m_homeBG\nwait 2\ntap m_homeBG\nwait 1\n";

class GameKills : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_scratch.path().empty());
        m_profile = m_scratch.path() / "profile";
        fs::create_directories(m_profile);
        m_play = m_scratch.path() / "play.txt";
        writePlay(ProfileState());
        m_check = m_scratch.path() / "check.txt";
        std::ofstream(m_check) << "wait-for m_homeBG 120\n";
        // Long enough in the city for the game to note the version of its resources.
        m_settle = m_scratch.path() / "settle.txt";
        std::ofstream(m_settle) << "wait-for m_homeBG 120\nwait 4\n";
    }

    /// The play of the next run, from the profile as it stands. It signs in (with the saved account once there is
    /// one) and waits in the city for the resource update; then, from the HUD's "more" button, it flips the sound,
    /// music and task tips switches of the game settings and a push switch, and chooses the language that is not
    /// the current one, which signs the game out; signed in again, it goes to the world map and back. The settings,
    /// the sandbox's save, the resource update and the world's caches are written along the way.
    void writePlay(const ProfileState& state)
    {
        const auto language = state.choices.find("preferred-language");
        const bool french = language != state.choices.end() && language->second == "fr";
        std::ofstream(m_play) << "wait-for m_homeBG 120\nwait 5\n"
                              << kOpenSettings << kGameSettings << kOpenSettings << kPushSettings << kOpenSettings
                              << kLanguagePage << (french ? kEnglishFlag : kFrenchFlag) << kConfirmLanguage
                              << kSignInAgain;
    }

    std::vector<std::string> gameArguments(const fs::path& script) const
    {
        const fs::path build = buildDir();
        return {(build / "host" / "ravenmoor").string(),
                "--headless",
                "--content",
                (build / "content").string(),
                "--profile",
                m_profile.string(),
                "--start",
                "veteran",
                "--script",
                script.string()};
    }

    /// The downloads beside the game, as the next run makes them.
    std::vector<std::string> writerArguments()
    {
        return {RV_CACHE_WRITER, (m_profile / kDownloadsFolder).string(), (m_scratch.path() / "pictures").string(),
                std::to_string(++m_runs)};
    }

    /// A run of the game and the downloads beside it to their end: both must exit 0 with nothing reported, and find
    /// everything that `before` held. `writes` receives how many writes they made in the profile.
    ProfileState runWhole(const fs::path& script, const ProfileState& before, int* writes = nullptr)
    {
        WriteWatch watch(m_profile);
        Process game;
        Process writer;
        EXPECT_TRUE(game.start(gameArguments(script)));
        EXPECT_TRUE(writer.start(writerArguments()));
        std::optional<int> status;
        while (!(status = game.wait(0.05)) && game.age() < kStartSeconds)
            watch.poll();
        if (!status)
            game.killHard();
        std::optional<int> writerStatus = writer.wait(std::max(1.0, kStartSeconds - writer.age()));
        if (!writerStatus)
            writer.killHard();
        if (writes)
            *writes = watch.poll();
        const std::string output = game.output();
        EXPECT_EQ(status, std::optional<int>(0)) << "the start after it did not work:\n" << tailOf(output);
        EXPECT_TRUE(reportsIn(output).empty()) << lines(reportsIn(output));
        const std::string downloads = writer.output();
        EXPECT_EQ(writerStatus, std::optional<int>(0)) << "the downloads did not work:\n" << tailOf(downloads);
        EXPECT_TRUE(reportsIn(downloads).empty()) << lines(reportsIn(downloads));
        EXPECT_TRUE(downloadFaults(downloads, before).empty()) << lines(downloadFaults(downloads, before)) << "\n"
                                                               << tailOf(downloads);
        std::vector<std::string> damage;
        ProfileState after = readProfile(m_profile, damage);
        EXPECT_TRUE(damage.empty()) << "damaged after a whole run:" << lines(damage);
        const std::vector<std::string> lost = lostBetween(before, after);
        EXPECT_TRUE(lost.empty()) << "lost by the next start:" << lines(lost);
        EXPECT_EQ(after.accounts.size(), std::max<size_t>(before.accounts.size(), 1))
            << "the device signed in as a new player";
        for (const auto& entry : fs::directory_iterator(m_profile)) {
            EXPECT_EQ(entry.path().filename().string().find("UserDefault.json.tmp"), std::string::npos)
                << "a stopped write's temporary stays: " << entry.path().filename();
        }
        return after;
    }

    Scratch m_scratch{"kills"};
    /// Runs of the downloads so far: each asks for versions and pictures of its own.
    int m_runs = 0;
    fs::path m_profile;
    fs::path m_play;
    fs::path m_check;
    fs::path m_settle;
};

TEST_F(GameKills, KilledAtRandomMomentsTheGameStartsAgainWithNothingLost)
{
    const uint64_t seed = seedOfRun();
    const int kills = killsOfRun(2);
    RecordProperty("seed", std::to_string(seed));
    std::mt19937_64 random(seed);

    // The first run notes the installed resources' version; the second finds an update to it.
    ProfileState state = runWhole(m_settle, ProfileState());
    ASSERT_FALSE(HasFailure()) << "seed " << seed << ": the first start";
    ASSERT_TRUE(state.settings.has_value());
    ASSERT_TRUE(state.hasSave);
    offerResourceUpdate(m_profile, "1.0.1");
    int playWrites = 0;
    writePlay(state);
    const ProfileState played = runWhole(m_play, state, &playWrites);
    ASSERT_FALSE(HasFailure()) << "seed " << seed << ": the second start";
    ASSERT_GT(playWrites, 0);
    ASSERT_EQ(installedResources(m_profile), "1.0.1") << "the resource update was installed";
    // The play reached every window that it means to write through.
    ASSERT_TRUE(unflippedBetween(state, played).empty())
        << "the play chose nothing there:" << lines(unflippedBetween(state, played));
    state = played;

    for (int kill = 0; kill < kills; ++kill) {
        const Moment moment = Moment::pick(random, playWrites);
        SCOPED_TRACE(fmt::format("seed {} (RV_KILL_SEED={}), kill {} of {}, {}", seed, seed, kill + 1, kills,
                                 moment.describe()));
        // Each run finds a newer update to download and unpack.
        offerResourceUpdate(m_profile, fmt::format("1.0.{}", kill + 2));
        writePlay(state);
        WriteWatch watch(m_profile);
        ASSERT_TRUE(watch.valid());
        Process game;
        Process writer;
        ASSERT_TRUE(game.start(gameArguments(m_play)));
        ASSERT_TRUE(writer.start(writerArguments()));
        moment.killAt(game, watch, [&] { return game.running() || writer.running(); });
        const bool downloading = writer.running();
        writer.killHard();
        std::printf("kill %d of %d: the downloads %s\n", kill + 1, kills,
                    downloading ? "were killed too" : "had finished");
        EXPECT_TRUE(reportsIn(writer.output()).empty()) << lines(reportsIn(writer.output()));

        std::vector<std::string> damage;
        const ProfileState killed = readProfile(m_profile, damage);
        EXPECT_TRUE(damage.empty()) << "damaged by the kill:" << lines(damage);
        const std::vector<std::string> lost = lostBetween(state, killed);
        EXPECT_TRUE(lost.empty()) << "lost by the kill:" << lines(lost);

        // What the killed run had chosen and written stands at the next start.
        state = runWhole(m_check, state);
        ASSERT_FALSE(HasFailure());
        EXPECT_TRUE(undoneBetween(killed, state).empty())
            << "undone by the next start:" << lines(undoneBetween(killed, state));
    }
}

TEST_F(GameKills, OnAFullDiskNothingIsLostAndTheNextStartWorks)
{
    // A profile with every kind of download in place, and a resource update offered.
    const ProfileState state = runWhole(m_settle, ProfileState());
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(state.downloads.empty());
    offerResourceUpdate(m_profile, "1.0.1");
    const std::map<std::string, std::string> tree = treeOf(m_profile);

    {
        // No file may grow past a few bytes: every write of the settings, the caches, the update and the save fails.
        Process::Limits full;
        full.fileSizeBytes = 8;
        Process game;
        Process writer;
        ASSERT_TRUE(game.start(gameArguments(m_play), full));
        ASSERT_TRUE(writer.start(writerArguments(), full));
        for (Process* process : {&game, &writer}) {
            const std::optional<int> status = process->wait(kStartSeconds);
            if (!status)
                process->killHard();
            const std::string output = process->output();
            ASSERT_TRUE(status.has_value()) << "hung on a full disk:\n" << tailOf(output);
            EXPECT_LT(*status, 128) << "ended by a signal on a full disk:\n" << tailOf(output);
            EXPECT_TRUE(reportsIn(output).empty()) << lines(reportsIn(output));
        }
        EXPECT_NE(writer.output().find("writer done"), std::string::npos) << tailOf(writer.output());
    }
    const std::map<std::string, std::string> after = treeOf(m_profile);
    for (const auto& [name, content] : tree) {
        const auto found = after.find(name);
        if (found == after.end())
            ADD_FAILURE() << name << " is gone after a write that could not succeed";
        else
            EXPECT_EQ(found->second, content) << name << " was changed by a write that could not succeed";
    }
    for (const auto& [name, content] : after)
        EXPECT_TRUE(tree.count(name)) << "left on the full disk: " << name;

    runWhole(m_check, state);
}

// --- the sandbox alone ---------------------------------------------------------------------------------------------

class SandboxKills : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_scratch.path().empty()); }

    /// Starts the sandbox on the test's profile; its web services' URL, or empty.
    std::string start(Process& sandbox)
    {
        const fs::path build = buildDir();
        const bool started =
            sandbox.start({(build / "sandbox" / "ravenmoor-sandbox").string(), "--port", "0", "--http-port", "0",
                           "--profile", (m_scratch.path() / "sandbox").string(), "--content",
                           (build / "content").string(), "--credential", std::string(build_settings::kCredential)});
        if (!started || !sandbox.waitForOutput("configuration URL ", kSandboxStartSeconds))
            return {};
        const std::string output = sandbox.output();
        constexpr std::string_view kPrefix = "configuration URL ";
        const size_t from = output.find(kPrefix) + kPrefix.size();
        return output.substr(from, output.find(',', from) - from);
    }

    static std::optional<std::string> signIn(httplib::Client& http, const std::string& openId)
    {
        const auto reply = http.Post("/mix/login", "openid=" + openId + "&gameid=1&channel=1&plattype=1",
                                     "application/x-www-form-urlencoded");
        if (!reply || reply->status != 200)
            return std::nullopt;
        const nlohmann::json body = nlohmann::json::parse(reply->body, nullptr, false);
        if (!body.is_object() || body.value("code", -1) != 0 || !body["content"].is_array() || body["content"].empty())
            return std::nullopt;
        return body["content"][0].value("uid", std::string());
    }

    fs::path saveFolder() const { return m_scratch.path() / "sandbox"; }

    Scratch m_scratch{"sandbox-kills"};
};

TEST_F(SandboxKills, KilledWhileItSavesTheSandboxKeepsEveryPlayerItHadAnsweredFor)
{
    const uint64_t seed = seedOfRun();
    const int kills = killsOfRun(4);
    RecordProperty("seed", std::to_string(seed));
    std::mt19937_64 random(seed);
    // Each new player is saved before the sandbox answers; a round makes a few, so that the save grows slowly.
    constexpr int kNewPlayersARound = 20;
    constexpr size_t kCheckedAtStart = 5;
    // Each save: the temporary created, written, closed and renamed into place.
    constexpr int kWritesASave = 4;
    int roundWrites = kNewPlayersARound * kWritesASave;

    ProfileState saved;
    for (int kill = 0; kill < kills; ++kill) {
        const Moment moment = Moment::pick(random, roundWrites);
        SCOPED_TRACE(fmt::format("seed {} (RV_KILL_SEED={}), kill {} of {}, {} once the sign-ins began", seed, seed,
                                 kill + 1, kills, moment.describe()));
        Process sandbox;
        const std::string url = start(sandbox);
        ASSERT_FALSE(url.empty()) << "the start after the kill did not work:\n" << tailOf(sandbox.output());
        httplib::Client http(url);
        http.set_read_timeout(kSignInSeconds);
        // Players of the last save sign in as the same players again.
        std::vector<std::pair<std::string, std::string>> known(saved.accounts.begin(), saved.accounts.end());
        std::shuffle(known.begin(), known.end(), random);
        known.resize(std::min(known.size(), kCheckedAtStart));
        for (const auto& [openId, uid] : known)
            ASSERT_EQ(signIn(http, openId), std::optional<std::string>(uid)) << openId;
        // The first sign-in of a run also reads the tables; the kill is timed from after it.
        ASSERT_TRUE(signIn(http, "warm").has_value());
        ASSERT_TRUE(reportsIn(sandbox.output()).empty()) << lines(reportsIn(sandbox.output()));

        // New players sign in until the kill.
        std::mutex mutex;
        std::map<std::string, std::string> answered;
        std::atomic<bool> allAnswered = false;
        std::atomic<bool> finished = false;
        std::atomic<bool> killing = false;
        std::string refused;
        WriteWatch watch(saveFolder());
        ASSERT_TRUE(watch.valid());
        std::thread players([&, round = kill] {
            httplib::Client client(url);
            // Each answer waits for its save to reach the disk, which a busy disk can make slow.
            client.set_read_timeout(kSignInSeconds);
            for (int i = 0; i < kNewPlayersARound; ++i) {
                const std::string openId = fmt::format("k{}n{}", round, i);
                const std::optional<std::string> uid = signIn(client, openId);
                if (!uid) {
                    if (!killing) {
                        std::lock_guard lock(mutex);
                        refused = openId;
                    }
                    break;
                }
                std::lock_guard lock(mutex);
                answered[openId] = *uid;
            }
            allAnswered = answered.size() == kNewPlayersARound;
            finished = true;
        });
        moment.killAt(
            sandbox, watch, [&] { return sandbox.running() && !finished; }, &killing);
        players.join();
        ASSERT_TRUE(refused.empty()) << "the running sandbox did not answer the sign-in of " << refused << ":\n"
                                     << tailOf(sandbox.output());
        if (allAnswered)
            roundWrites = std::max(roundWrites, watch.poll());

        std::vector<std::string> damage;
        ProfileState after = readProfile(saveFolder(), damage);
        ASSERT_TRUE(damage.empty()) << "damaged by the kill:" << lines(damage);
        const std::vector<std::string> lost = lostBetween(saved, after);
        ASSERT_TRUE(lost.empty()) << "lost by the kill:" << lines(lost);
        ProfileState wasAnswered;
        wasAnswered.accounts = answered;
        const std::vector<std::string> unsaved = lostBetween(wasAnswered, after);
        ASSERT_TRUE(unsaved.empty()) << "answered for but not saved:" << lines(unsaved);
        saved = std::move(after);
    }
    EXPECT_GT(saved.accounts.size(), 0U) << "no kill came after a save";
}

} // namespace
} // namespace kills
