// The gallery: which classes are windows, which lack an entry, and a whole run with its sheets and index.
#include "support/Journey.h"

#include "host/Gallery.h"
#include "host/Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace journey {
namespace {

namespace fs = std::filesystem;

TEST(Gallery, FindsTheWindowClassesAtAnyDepth)
{
    const fs::path dir = fs::temp_directory_path() / ("ravenmoor-gallery-src-" + std::to_string(getpid()));
    fs::create_directories(dir / "view" / "popup");
    std::ofstream(dir / "view" / "popup" / "A.h") << "class RentQueueWindow : public BasePopWindow, public "
                                                     "Creatable<RentQueueWindow> {\n};\n";
    std::ofstream(dir / "view" / "B.h") << "class BuyWindow final : public Creatable<BuyWindow, RentQueueWindow>\n{\n"
                                           "};\nenum class Kind : int { A };\nclass Cell : public engine::Node {};\n";
    std::ofstream(dir / "view" / "notes.txt") << "class Nope : public BasePopWindow {};\n";
    EXPECT_EQ(host::Gallery::windowClassesIn(dir.string()), (std::vector<std::string>{"BuyWindow", "RentQueueWindow"}));
    fs::remove_all(dir);

    EXPECT_EQ(host::Gallery::missingEntries({"SampleDialog", "BuyWindow"}), std::vector<std::string>{"BuyWindow"});
}

TEST(Gallery, ShowsEveryEntryAtEverySizeWithSheetsAndAnIndex)
{
    const fs::path program = Journey::buildDir() / "host" / "ravenmoor";
    ASSERT_TRUE(fs::exists(program));
    const fs::path out = fs::temp_directory_path() / ("ravenmoor-gallery-" + std::to_string(getpid()));
    host::Options options;
    options.galleryDir = (out / "pictures").string();
    // The game's windows need the game's content.
    options.contentDir = Journey::contentDir();
    ASSERT_EQ(host::Gallery::run(options, program.string()), 0);
    for (const auto& size : host::Gallery::kSizes) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        EXPECT_TRUE(fs::exists(out / "pictures" / name / "shell" / "RVLoadScene.png")) << name;
        EXPECT_TRUE(fs::exists(out / "pictures" / name / "popup" / "YesNoPanel.png")) << name;
        EXPECT_TRUE(fs::exists(out / "pictures" / ("contact-" + name + ".png"))) << name;
    }
    std::ifstream index(out / "pictures" / "index.html");
    const std::string html((std::istreambuf_iterator<char>(index)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("640x1386/popup/YesNoPanel.png"), std::string::npos);
    fs::remove_all(out);
}

} // namespace
} // namespace journey
