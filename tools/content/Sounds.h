// The sounds: each declared in "sounds/*.xml" as a synthesised run of notes and written as an Ogg Vorbis file, an
// effect into "sounds/effects/", a piece of music into "sounds/background/".
//
//   <sounds>
//     <effect name="ui_button02" wave="square" notes="880 660" length="0.08" volume="0.35"/>
//     <effect name="b_wood" wave="noise" notes="900" length="0.25" slide="0.5" decay="12"/>
//     <music name="bgm_home" wave="triangle" notes="392 440 494 523" length="4" decay="3" volume="0.3"/>
//   </sounds>
//
// "notes" are frequencies in Hz played one after another, sharing "length" (seconds); each note glides to "slide"
// times its frequency. "wave" is sine, square, triangle, saw or noise (noise is filtered at the note's frequency).
// "decay" is how fast each note fades (per second, 0 for none); "volume" is the peak, above 0 and at most 1.
#pragma once

#include "tools/content/Problems.h"

#include <filesystem>
#include <string>
#include <vector>

namespace content {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct EffectSpec {
    std::string name;
    /// Music goes to the background folder; an effect is at most 10 s long, music at most 60 s.
    bool music = false;
    std::filesystem::path manifest;
    int line = 0;
    Wave wave = Wave::Sine;
    std::vector<double> notes;
    double length = 0.2;
    double slide = 1.0;
    double decay = 8.0;
    double volume = 0.5;
};

/// The sample rate of the written files.
inline constexpr int kSoundRate = 22050;

struct SoundsResult {
    size_t built = 0;
    size_t kept = 0;
};

/// Reads the effect declarations (reporting bad ones with file and line).
std::vector<EffectSpec> readSounds(const std::filesystem::path& soundsFolder, Problems& problems);
/// The effect's samples, mono, from -1 to 1.
std::vector<float> synthesise(const EffectSpec& effect);
/// The samples as an Ogg Vorbis file; empty when the encoder refuses them.
std::string encodeOgg(const std::vector<float>& samples, int serial);
/// Writes every effect as `outFolder`/sounds/effects/<name>.ogg and all music as sounds/background/<name>.ogg, unless
/// the declarations are unchanged since the files were made; files of effects no longer declared are removed.
SoundsResult buildSounds(const std::vector<EffectSpec>& effects, const std::filesystem::path& outFolder,
                         const std::filesystem::path& stateFolder, Problems& problems);

} // namespace content
