// The gallery: which classes are windows, which lack an entry, how the entries are cut into parts, and the sheets
// and index put together from the parts. The whole gallery runs as tests of its own (tests/CMakeLists.txt).
#include "support/Journey.h"
#include "support/ScratchFolder.h"

#include "host/Gallery.h"
#include "host/Options.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace journey {
namespace {

namespace fs = std::filesystem;

// Writes a small source tree and reads it back, so the expected classes do not depend on the
// program's real windows.
TEST(Gallery, FindsTheWindowClassesAtAnyDepth)
{
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("ravenmoor-gallery-src-" + std::to_string(getpid()));
    fs::create_directories(dir / "view" / "popup");
    // A window by its direct base class, two folders down, with the declaration's brace on the
    // same line.
    std::ofstream(dir / "view" / "popup" / "A.h") << "class RentQueueWindow : public BasePopWindow, public "
                                                     "Creatable<RentQueueWindow> {\n};\n";
    // A window by descent: its base is named just as the second argument of `Creatable`, and is
    // itself a window from another header. The enum class and the plain node class beside it must
    // not be taken.
    std::ofstream(dir / "view" / "B.h") << "class BuyWindow final : public Creatable<BuyWindow, RentQueueWindow>\n{\n"
                                           "};\nenum class Kind : int { A };\nclass Cell : public engine::Node {};\n";
    // The declaration would count in a header, but this is a text file and must be passed over.
    std::ofstream(dir / "view" / "notes.txt") << "class Nope : public BasePopWindow {};\n";
    // The names come back sorted, not in the order of the files: `A.h` holds the class that is
    // listed second.
    EXPECT_EQ(host::Gallery::windowClassesIn(dir.string()), (std::vector<std::string>{"BuyWindow", "RentQueueWindow"}));
    fs::remove_all(dir);

    // `SampleDialog` has an entry in the registry and is left out, so the class without one is all
    // that remains.
    EXPECT_EQ(host::Gallery::missingEntries({"SampleDialog", "BuyWindow"}), std::vector<std::string>{"BuyWindow"});
}

// The shards may run as separate processes that know nothing of each other, so the ranges alone
// must see to it that no entry is shown twice or left out.
TEST(Gallery, CutsEachSizeIntoShardsThatTakeEveryEntryOnce)
{
    // The counts take in an empty registry, fewer entries than shards, small counts that leave
    // uneven shares, and a large one.
    for (const size_t count : {0UL, 1UL, 3UL, 4UL, 5UL, 479UL}) {
        size_t next = 0;
        for (int shard = 0; shard < host::Gallery::kShards; ++shard) {
            const auto [first, last] = host::Gallery::shardRange(count, shard);
            // Each range must start where the one before it ended, which rules out both gaps and
            // overlaps. The check after the loop sees that the last one reaches the end.
            EXPECT_EQ(first, next) << count << " entries, shard " << shard;
            // No shard may take more than one entry above the rounded-down share, so the work
            // stays even. With no entries the bound is 1 and the ranges are empty.
            EXPECT_LE(last - first, count / host::Gallery::kShards + 1) << count << " entries, shard " << shard;
            next = last;
        }
        EXPECT_EQ(next, count);
    }
    for (int size = 0; size < int(std::size(host::Gallery::kSizes)); ++size)
        for (int shard = 0; shard < host::Gallery::kShards; ++shard) {
            const host::Gallery::Part part{size, shard};
            // A part's name is how it is asked for, so reading a written name must give the same
            // part back, for each size and shard.
            EXPECT_EQ(host::Gallery::parsePart(host::Gallery::partName(part)), part);
        }
    // Shards count from 0 in the code and from 1 in names: size 1, shard 0 is written with a final
    // 1.
    EXPECT_EQ(host::Gallery::partName({1, 0}), "640x1136/1");
    // Refused are an empty name, a missing shard, shard numbers below and above the range, a size
    // that is not in the list, and a trailing space. In "640x852/11" the first digit alone would
    // be a valid shard.
    for (const char* name : {"", "640x852", "640x852/0", "640x852/5", "640x852/11", "641x852/1", "640x852/1 "})
        EXPECT_FALSE(host::Gallery::parsePart(name).has_value()) << name;
}

/// A gallery folder as its parts leave it: a picture and a manifest row for each entry named, in the first shard of
/// each size, and empty manifests for the others.
void writeParts(const fs::path& out, const std::vector<std::string>& names, const std::string& problem = {})
{
    for (const auto& size : host::Gallery::kSizes) {
        const fs::path dir = out / (std::to_string(size.width) + "x" + std::to_string(size.height));
        // A manifest is written for a shard without entries too, because a missing manifest means
        // a part that did not run.
        for (int shard = 0; shard < host::Gallery::kShards; ++shard) {
            nlohmann::json rows = nlohmann::json::array();
            for (const std::string& name : shard == 0 ? names : std::vector<std::string>{}) {
                // An entry's name holds a folder, as in "shell/Extra". Making it also makes the
                // size's folder, which the manifests need, so at least one name must be given.
                fs::create_directories((dir / name).parent_path());
                // An 8 by 8 picture with four bytes a pixel, 256 in all. Its content does not
                // matter, but it has to be a real image file for the sheets to load.
                ASSERT_TRUE(engine::Image(8, 8, std::vector<uint8_t>(8 * 8 * 4, 0x80))
                                .saveToFile((dir / (name + ".png")).string()));
                rows.push_back({{"name", name}, {"class", "RVLoadScene"}, {"file", name + ".png"}});
                if (!problem.empty())
                    rows.back()["problem"] = problem;
            }
            std::ofstream(dir / ("entries-" + std::to_string(shard + 1) + ".json"))
                << nlohmann::json{{"entries", rows}, {"problems", nlohmann::json::array()}}.dump();
        }
    }
}

TEST(Gallery, PutsThePartsTogetherInSheetsAndAnIndexAndMissesNone)
{
    const testing_support::ScratchFolder scratch("ravenmoor-gallery");
    ASSERT_FALSE(scratch.path().empty());
    const fs::path& out = scratch.path();
    host::Options options;
    options.galleryDir = out.string();
    // One entry of the registry is to be shown; the sheets are put together from what the parts left.
    options.galleryFilter = "shell/RVLoadScene";

    // One state of the gallery folder and the exit status that putting it together must give.
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::string problem;
        bool dropAPart = false;
        int status = 0;
    };
    // The first case has an entry beyond the filter, which must still get into the index. Each of
    // the others breaks one thing: a reported problem, a missing manifest, or a chosen entry that
    // no part showed.
    const Case cases[] = {
        {"every part shown", {"shell/RVLoadScene", "shell/Extra"}, {}, false, 0},
        {"an entry with a problem", {"shell/RVLoadScene"}, "it could not be shown", false, 1},
        {"a part that did not run", {"shell/RVLoadScene"}, {}, true, 1},
        {"an entry that no part showed", {"shell/Extra"}, {}, false, 1},
    };
    for (const Case& c : cases) {
        // Removes the scratch folder itself with what the last case left, and `writeParts` makes
        // it anew. Old pictures or sheets would otherwise hide a failure.
        fs::remove_all(out);
        writeParts(out, c.names, c.problem);
        if (c.dropAPart)
            fs::remove(out / "640x1136" / "entries-2.json");
        EXPECT_EQ(host::Gallery::writeSheets(options), c.status) << c.what;
        // The sheets and the index are looked at just for the case that succeeds; for the others
        // the status is the whole result.
        if (c.status != 0)
            continue;
        std::ifstream index(out / "index.html");
        // The extra parentheses around the first argument keep this from being read as the
        // declaration of a function.
        const std::string html((std::istreambuf_iterator<char>(index)), std::istreambuf_iterator<char>());
        for (const auto& size : host::Gallery::kSizes) {
            const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
            engine::Image sheet;
            ASSERT_TRUE(sheet.initWithFile((out / ("contact-" + name + ".png")).string())) << name;
            // The index points to a picture by the size's folder and the entry's file, so each
            // size must have its own link to each entry.
            EXPECT_NE(html.find(name + "/shell/RVLoadScene.png"), std::string::npos) << name;
            EXPECT_NE(html.find(name + "/shell/Extra.png"), std::string::npos) << name;
        }
    }
}

} // namespace
} // namespace journey
