// The synthesised sound effects: declarations, the Ogg Vorbis files the game plays, and what is refused.
#include "ContentFixture.h"

#include "tools/content/Sounds.h"

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>

namespace content_test {
namespace {

struct Decoded {
    int channels = 0;
    long rate = 0;
    double seconds = 0;
    // The largest absolute sample, where 1.0 is full scale.
    float peak = 0;
};

/// Decodes a whole Ogg Vorbis file as the game's audio library would.
std::optional<Decoded> decode(const std::filesystem::path& file)
{
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0)
        return std::nullopt;
    Decoded decoded;
    // With -1 this describes the current stream, while the same argument to ov_time_total below
    // asks for the length of the whole file.
    const vorbis_info* info = ov_info(&vorbis, -1);
    decoded.channels = info->channels;
    decoded.rate = info->rate;
    decoded.seconds = ov_time_total(&vorbis, -1);
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // The library returns at most 4096 samples for each channel and owns the buffer that pcm
        // points to. It returns 0 at the end and a negative number on an error; the loop stops on
        // both.
        const long frames = ov_read_float(&vorbis, &pcm, 4096, &section);
        if (frames <= 0)
            break;
        // Only the first channel is measured, which is enough because the test expects mono files.
        for (long i = 0; i < frames; ++i)
            decoded.peak = std::max(decoded.peak, std::abs(pcm[0][i]));
    }
    // This also closes the file that ov_fopen opened.
    ov_clear(&vorbis);
    return decoded;
}

// The name ui_tap is used by an effect and by a piece of music. That is no clash, because they are
// written to different folders, effects and background.
constexpr const char* kTwoEffects = R"(<sounds>
  <effect name="ui_tap" wave="square" notes="880 660" length="0.1" volume="0.4"/>
  <effect name="b_thud" wave="noise" notes="300" length="0.5" slide="0.5" decay="4" volume="0.6"/>
  <music name="ui_tap" wave="sine" notes="220 330 440" length="12" decay="2" volume="0.3"/>
</sounds>)";

TEST_F(ContentTest, EffectsBecomeOggFilesOfTheirLengthAndLoudness)
{
    write("sounds/effects.xml", kTwoEffects);
    const content::BuildSummary first = build();
    ASSERT_TRUE(problems.empty()) << problemText();
    EXPECT_EQ(first.soundsBuilt, 3U);
    const struct {
        const char* file;
        double seconds;
        float volume;
    } cases[] = {{"sounds/effects/ui_tap.ogg", 0.1, 0.4F},
                 {"sounds/effects/b_thud.ogg", 0.5, 0.6F},
                 {"sounds/background/ui_tap.ogg", 12, 0.3F}};
    for (const auto& expected : cases) {
        const std::optional<Decoded> decoded = decode(out() / expected.file);
        ASSERT_TRUE(decoded) << expected.file;
        EXPECT_EQ(decoded->channels, 1) << expected.file;
        EXPECT_EQ(decoded->rate, content::kSoundRate) << expected.file;
        EXPECT_NEAR(decoded->seconds, expected.seconds, 0.005) << expected.file;
        // Audible, and not beyond the declared peak by more than the encoder's ripple.
        EXPECT_GT(decoded->peak, expected.volume * 0.3F) << expected.file;
        // For the declared volume 0.4 the measured peak has to lie between 0.12 and 0.52.
        EXPECT_LT(decoded->peak, expected.volume * 1.3F) << expected.file;
    }

    // Unchanged declarations keep the files; a removed effect takes its file with it.
    const std::string before = built("sounds/effects/ui_tap.ogg");
    EXPECT_EQ(build().soundsKept, 3U);
    write("sounds/effects.xml", R"(<sounds><effect name="ui_tap" wave="square" notes="880 660" length="0.1"
        volume="0.4"/></sounds>)");
    // The remaining effect has the same values as before, yet it counts as built and not as kept.
    // The next check asks for the same bytes, so the synthesis and the encoding must depend on
    // nothing but the declaration.
    EXPECT_EQ(build().soundsBuilt, 1U);
    EXPECT_EQ(built("sounds/effects/ui_tap.ogg"), before);
    EXPECT_FALSE(exists("sounds/effects/b_thud.ogg"));
    EXPECT_FALSE(exists("sounds/background/ui_tap.ogg"));
}

TEST_F(ContentTest, FaultyEffectsAreRefusedWithTheirLine)
{
    // The problem texts are pieces of the full message. Two lengths are tried, 60 and 30, and both
    // are too long for an effect, while the music above may last 12 seconds. In the row with two
    // effects each is valid alone and only the repeated name is wrong.
    const struct {
        const char* effect;
        const char* problem;
    } cases[] = {
        {R"(<effect name="a" wave="organ" notes="440"/>)", "unknown wave"},
        {R"(<effect name="a" notes=""/>)", "no notes"},
        {R"(<effect name="a" notes="440 high"/>)", "not a frequency"},
        {R"(<effect name="a" notes="5"/>)", "not a frequency"},
        {R"(<effect name="a" notes="440" length="60"/>)", "length"},
        {R"(<effect name="a" notes="440" volume="2"/>)", "volume"},
        {R"(<effect name="../a" notes="440"/>)", "not a plain name"},
        {R"(<effect name="a" notes="440"/><effect name="a" notes="220"/>)", "declared twice"},
        {R"(<effect name="a" notes="440" length="30"/>)", "length"},
        {R"(<tune name="a" notes="440"/>)", "neither"},
    };
    for (const auto& bad : cases) {
        write("sounds/effects.xml", std::string("<sounds>\n") + bad.effect + "\n</sounds>");
        build();
        EXPECT_TRUE(problems.mentions(bad.problem)) << bad.effect << "\n" << problemText();
        EXPECT_TRUE(problems.mentions("effects.xml:2:")) << problemText();
    }
}

} // namespace
} // namespace content_test
