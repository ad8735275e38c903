// The command line: defaults, every option, help, and one clear line for a bad one.
#include "host/Options.h"

#include <gtest/gtest.h>

namespace journey {
namespace {

TEST(Options, DefaultsAndEveryOption)
{
    // The list holds the arguments alone, without a program name.
    host::ParseResult plain = host::parseOptions({});
    ASSERT_TRUE(plain.options);
    EXPECT_EQ(plain.options->width, 640);
    EXPECT_EQ(plain.options->height, 1136);
    EXPECT_EQ(plain.options->start, "new");
    EXPECT_FALSE(plain.options->profileDir.empty());
    // Time is stepped only in a headless run, so the plain defaults leave it off.
    EXPECT_FALSE(plain.options->steppedTime());

    host::ParseResult all = host::parseOptions({"--headless", "--size", "640x852", "--profile", "/tmp/p", "--content",
                                                "/tmp/c", "--language", "zh_CN", "--player", "ann", "--start",
                                                "veteran", "--config-url", "https://example.org"});
    // Asserted, not expected, because the next line dereferences the options.
    ASSERT_TRUE(all.options) << all.error;
    const host::Options& o = *all.options;
    EXPECT_TRUE(o.headless);
    // From 640x852 only the height is checked: a width of 640 is also the default and would prove
    // nothing.
    EXPECT_EQ(o.height, 852);
    EXPECT_EQ(o.profileDir, "/tmp/p");
    EXPECT_EQ(o.contentDir, "/tmp/c");
    EXPECT_EQ(o.language, "zh_CN");
    EXPECT_EQ(o.player, "ann");
    EXPECT_EQ(o.start, "veteran");
    EXPECT_EQ(o.configUrl, "https://example.org");
    // Other services run in real time, even headless.
    EXPECT_FALSE(o.steppedTime());
    // The same flag without a config URL does step time, which shows that the URL made the
    // difference above.
    EXPECT_TRUE(host::parseOptions({"--headless"}).options->steppedTime());
}

TEST(Options, HelpListsTheOptionsAndTheScriptCommands)
{
    const host::ParseResult help = host::parseOptions({"--help"});
    // Help yields no options, just as an error does; the exit code of 0 sets the two apart.
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* word : {"--headless", "--size", "--profile", "--content", "--language", "--player", "--start",
                             "--config-url", "--script", "wait-for NAME", "tree FILE.json"})
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
}

TEST(Options, ABadOptionGivesOneLineAndANonZeroExit)
{
    // Each entry is a whole command line: an unknown option, a size that is no number, a width of
    // zero, an unknown start, a script that does not exist, a malformed address and a missing
    // value.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--size", "big"},
        {"--size", "0x100"},
        {"--start", "middle"},
        {"--script", "/no/such/file"},
        {"--config-url", "nowhere"},
        {"--size"},
    };
    for (const auto& args : cases) {
        const host::ParseResult result = host::parseOptions(args);
        EXPECT_FALSE(result.options) << args[0];
        EXPECT_NE(result.exitCode, 0) << args[0];
        EXPECT_FALSE(result.error.empty()) << args[0];
        // Not even a closing line break is allowed in the message.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}

} // namespace
} // namespace journey
