/*
 * Turns sound manifests into Ogg Vorbis files computed from waveforms, with no recordings
 * involved. readSounds checks the XML and yields one EffectSpec per sound; buildSounds passes each
 * through synthesise for the samples and encodeOgg for the bytes. One key covers the whole set, so
 * a change to one sound encodes them all again. Noise and stream serials are derived from the
 * sound's name, which keeps the results repeatable. Failures are added to Problems, and the key is
 * remembered only when all the sounds were written.
 */
#include "tools/content/Sounds.h"

#include "tools/content/Files.h"

#include <fmt/format.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <set>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace content {

namespace {

constexpr double kMaxLength = 10.0;
constexpr double kMaxMusicLength = 60.0;
// Each note rises over 4 ms and falls over the last 10 ms, as a wave cut off in mid-swing is heard
// as a click.
constexpr double kAttackSeconds = 0.004;
constexpr double kReleaseSeconds = 0.01;
constexpr float kQuality = 0.3F;
// Samples handed to the encoder in one step; this bounds its buffer and does not affect the length
// of the sound.
constexpr int kEncodeBlock = 1024;

constexpr std::array<std::pair<std::string_view, Wave>, 5> kWaves = {{
    {"sine", Wave::Sine},
    {"square", Wave::Square},
    {"triangle", Wave::Triangle},
    {"saw", Wave::Saw},
    {"noise", Wave::Noise},
}};

// The entire text must be a number: "440Hz", " 440" and an empty text give nothing.
std::optional<double> number(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

/// Reads one number attribute into `value`; false (with a problem) when it is there and not a number in range.
bool readNumber(const XmlFile& xml, const rapidxml::xml_node<>* node, const fs::path& file, const char* name,
                double low, double high, double& value, Problems& problems)
{
    const rapidxml::xml_attribute<>* attribute = node->first_attribute(name);
    // A missing attribute is fine and leaves the default that the spec already holds.
    if (!attribute)
        return true;
    const std::optional<double> read = number(attribute->value());
    if (!read || *read < low || *read > high) {
        problems.add(file, xml.lineOf(attribute),
                     fmt::format("{} \"{}\" is not a number from {} to {}", name, attribute->value(), low, high));
        return false;
    }
    // The value is stored only after the check, so a refused attribute does not disturb the
    // default.
    value = *read;
    return true;
}

// Builds one spec or reports why it cannot. A returned spec has at least one note, which
// synthesise needs because it divides by their number.
std::optional<EffectSpec> readEffect(const XmlFile& xml, const rapidxml::xml_node<>* node, const fs::path& file,
                                     bool music, Problems& problems)
{
    EffectSpec effect;
    effect.music = music;
    effect.manifest = file;
    effect.line = xml.lineOf(node);
    effect.name = std::string(attributeOr(node, "name"));
    // The name becomes a file name with ".ogg" appended, so a slash could lead to another folder
    // and a dot could blur the extension.
    if (effect.name.empty() || effect.name.find_first_of("/\\.") != std::string::npos) {
        problems.add(file, effect.line, fmt::format("effect name \"{}\" is empty or not a plain name", effect.name));
        return std::nullopt;
    }
    const std::string_view waveName = attributeOr(node, "wave", "sine");
    bool found = false;
    for (const auto& [name, wave] : kWaves) {
        if (name == waveName) {
            effect.wave = wave;
            found = true;
        }
    }
    if (!found) {
        problems.add(file, effect.line, fmt::format("{}: unknown wave \"{}\"", effect.name, waveName));
        return std::nullopt;
    }
    std::istringstream notes{std::string(attributeOr(node, "notes"))};
    for (std::string note; notes >> note;) {
        const std::optional<double> frequency = number(note);
        // Half the sample rate is the highest frequency that samples can carry; a higher note
        // would fold back to a lower pitch.
        if (!frequency || *frequency < 20 || *frequency > kSoundRate / 2.0) {
            problems.add(file, effect.line, fmt::format("{}: note \"{}\" is not a frequency in Hz", effect.name, note));
            return std::nullopt;
        }
        effect.notes.push_back(*frequency);
    }
    if (effect.notes.empty()) {
        problems.add(file, effect.line, fmt::format("{}: no notes", effect.name));
        return std::nullopt;
    }
    // The chain stops at the first bad number, so one sound reports at most one of these at a
    // time.
    const bool numbers =
        readNumber(xml, node, file, "length", 0.01, music ? kMaxMusicLength : kMaxLength, effect.length, problems) &&
        readNumber(xml, node, file, "slide", 0.1, 10.0, effect.slide, problems) &&
        readNumber(xml, node, file, "decay", 0.0, 200.0, effect.decay, problems) &&
        readNumber(xml, node, file, "volume", 0.001, 1.0, effect.volume, problems);
    if (!numbers)
        return std::nullopt;
    return effect;
}

/// A repeatable noise source, so that a build gives the same files every time.
class Noise {
public:
    // Zero is the one state that shifting and xor can never leave, so the lowest bit is forced on.
    // Two seeds that differ only in that bit give the same noise.
    explicit Noise(uint32_t seed) : m_state(seed | 1U) {}
    double next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // The state runs from 1 to UINT32_MAX, which maps to just above -1 up to exactly 1.
        return static_cast<double>(m_state) / static_cast<double>(UINT32_MAX) * 2.0 - 1.0;
    }

private:
    uint32_t m_state = 1;
};

// The 32-bit FNV-1a hash of the name, the same in each run. The cast to unsigned char keeps it
// equal on platforms where char is signed and where it is not.
uint32_t seedOf(std::string_view name)
{
    uint32_t hash = 2166136261U;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    return hash;
}

// One sample of a wave, with the phase counted in whole cycles. Phase 2.25 leaves the cycle at
// 0.25, where the square gives 1, the triangle 0, the saw -0.5 and the sine 1.
double waveAt(Wave wave, double phase)
{
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Wave::Square:
        return cycle < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle:
        return 4.0 * std::abs(cycle - 0.5) - 1.0;
    case Wave::Saw:
        return 2.0 * cycle - 1.0;
    case Wave::Sine:
    // synthesise makes noise itself and does not call this for it; the case only completes the
    // switch.
    case Wave::Noise:
        break;
    }
    return std::sin(2.0 * std::numbers::pi * cycle);
}

// Moves finished pages from the stream to the output. Without flush a page comes out once libogg
// finds it full enough; with flush whatever is waiting is forced out. True means that the page
// marking the end of the stream was written.
bool writeAll(ogg_stream_state& stream, std::string& out, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        // The page points into memory owned by the stream, so both parts are copied before the
        // next call reuses it.
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
        if (ogg_page_eos(&page))
            return true;
    }
    return false;
}

} // namespace

std::vector<EffectSpec> readSounds(const fs::path& soundsFolder, Problems& problems)
{
    std::vector<EffectSpec> effects;
    // Declared outside the file loop, so a repeated name is found across manifests too.
    std::set<std::string> names;
    for (const fs::path& file : filesUnder(soundsFolder, ".xml")) {
        const std::optional<std::string> text = readFile(file);
        if (!text) {
            problems.add(file, 0, "cannot read");
            continue;
        }
        const XmlFile xml(*text);
        if (!xml.ok()) {
            problems.add(file, xml.errorLine(), xml.error());
            continue;
        }
        const rapidxml::xml_node<>* root = xml.root();
        if (!root || std::string_view(root->name()) != "sounds") {
            problems.add(file, 0, "the root element must be <sounds>");
            continue;
        }
        for (const rapidxml::xml_node<>* node = root->first_node(); node; node = node->next_sibling()) {
            const std::string_view kind = node->name();
            if (kind != "effect" && kind != "music") {
                problems.add(file, xml.lineOf(node), fmt::format("<{}> is neither <effect> nor <music>", kind));
                continue;
            }
            std::optional<EffectSpec> effect = readEffect(xml, node, file, kind == "music", problems);
            if (!effect)
                continue;
            // The kind is part of the entry, so an effect and a music track may share a name; they
            // are written to different folders.
            if (!names.insert(std::string(kind) + "/" + effect->name).second) {
                problems.add(file, effect->line, fmt::format("{} \"{}\" is declared twice", kind, effect->name));
                continue;
            }
            effects.push_back(std::move(*effect));
        }
    }
    return effects;
}

// Plays the notes one after another, each with an equal share of the length and its own envelope.
// It expects at least one note.
std::vector<float> synthesise(const EffectSpec& effect)
{
    const auto total = static_cast<size_t>(std::lround(effect.length * kSoundRate));
    std::vector<float> samples(total);
    // The division rounds down, and at least 1 is kept so that the division by perNote below is
    // valid even with more notes than samples.
    const size_t perNote = std::max<size_t>(1, total / effect.notes.size());
    Noise noise(seedOf(effect.name));
    double phase = 0;
    double filtered = 0;
    for (size_t i = 0; i < total; ++i) {
        // With 1000 samples and 3 notes, perNote is 333 and sample 999 would ask for a fourth
        // note. It stays with the last one, where the release has reached 0, so the leftover is
        // silent.
        const size_t index = std::min(i / perNote, effect.notes.size() - 1);
        const double t = static_cast<double>(i - index * perNote) / kSoundRate;
        const double noteLength = static_cast<double>(perNote) / kSoundRate;
        const double progress = std::min(1.0, t / noteLength);
        // The slide multiplies the pitch evenly over the note: 440 Hz with a slide of 0.5 passes
        // about 311 Hz halfway and approaches 220 Hz at the end.
        const double frequency = effect.notes[index] * std::pow(effect.slide, progress);
        // The phase is summed up sample by sample and carried from note to note. Computing it as
        // time times frequency would make the wave jump whenever the frequency changes.
        phase += frequency / kSoundRate;
        double value = 0;
        if (effect.wave == Wave::Noise) {
            // A one-pole low pass at the note's frequency gives the noise its colour.
            const double k = 1.0 - std::exp(-2.0 * std::numbers::pi * frequency / kSoundRate);
            filtered += k * (noise.next() - filtered);
            // The low pass takes away much of the level, so the noise is doubled and then held
            // within -1 to 1.
            value = std::clamp(filtered * 2.0, -1.0, 1.0);
        } else {
            value = waveAt(effect.wave, phase);
        }
        const double attack = std::min(1.0, t / kAttackSeconds);
        const double release = std::min(1.0, (noteLength - t) / kReleaseSeconds);
        // The time restarts with each note, so the decay does too: a decay of 10 leaves about 37
        // percent after 0.1 seconds. The release is held at 0 for samples past the note's end,
        // where it would turn negative and flip the wave.
        const double envelope = attack * std::max(0.0, release) * std::exp(-effect.decay * t);
        samples[i] = static_cast<float>(value * envelope * effect.volume);
    }
    return samples;
}

// Encodes mono samples as one Ogg Vorbis stream. An empty string means that the encoder refused
// the settings, which buildSounds reports as a failed sound.
std::string encodeOgg(const std::vector<float>& samples, int serial)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kSoundRate, kQuality) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::string out;
    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // A decoder needs these three headers first and in this order: identification, comments, then
    // the codebooks.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // The audio starts on a page of its own, as players expect.
    writeAll(stream, out, true);

    size_t offset = 0;
    bool ended = false;
    while (!ended) {
        const size_t count = std::min<size_t>(kEncodeBlock, samples.size() - offset);
        if (count == 0) {
            // Writing zero samples tells the encoder that the input has ended, so that it releases
            // what it still holds and marks the last packet.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(offset), count, buffer[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            offset += count;
        }
        // One step of input may complete no block or several, so the blocks are drained before
        // more samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // writeAll stands on the left so that it runs even when the end was already seen;
                // the other way round, later pages would be skipped.
                ended = writeAll(stream, out, false) || ended;
            }
        }
        // After the end of the input, anything still waiting is forced out, and setting the flag
        // guarantees that the loop finishes.
        if (count == 0 && !ended) {
            writeAll(stream, out, true);
            ended = true;
        }
    }
    // Cleared in the reverse order of their setup; the info goes last because the encoder state
    // refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

SoundsResult buildSounds(const std::vector<EffectSpec>& effects, const fs::path& outFolder, const fs::path& stateFolder,
                         Problems& problems)
{
    SoundsResult result;
    const fs::path effectFolder = outFolder / "sounds" / "effects";
    const fs::path musicFolder = outFolder / "sounds" / "background";
    std::error_code ec;
    fs::create_directories(effectFolder, ec);
    fs::create_directories(musicFolder, ec);
    // One key for all the sounds, in order and with each value that shapes them, so adding,
    // removing or reordering a sound changes it.
    std::string key(kBuilderVersion);
    std::vector<fs::path> outputs;
    for (const EffectSpec& effect : effects) {
        key += fmt::format("|{} {} {} {} {} {} {} {}", effect.music, effect.name, static_cast<int>(effect.wave),
                           effect.length, effect.slide, effect.decay, effect.volume, fmt::join(effect.notes, " "));
        // outputs[i] belongs to effects[i]; the writing loop below relies on the shared index.
        outputs.push_back((effect.music ? musicFolder : effectFolder) / (effect.name + ".ogg"));
    }
    // Files of sounds that are no longer declared go.
    const std::set<fs::path> wanted(outputs.begin(), outputs.end());
    // This runs before the check for a current build, so stray files also go when nothing has to
    // be encoded.
    for (const fs::path& folder : {effectFolder, musicFolder}) {
        for (const fs::path& file : filesUnder(folder, ".ogg")) {
            if (!wanted.contains(file))
                fs::remove(file, ec);
        }
    }
    const fs::path stateFile = stateFolder / "sounds.key";
    if (isCurrent(stateFile, md5Hex(key), outputs)) {
        result.kept = effects.size();
        return result;
    }
    bool written = true;
    for (size_t i = 0; i < effects.size(); ++i) {
        // The serial is the name's hash shifted right by one bit, which keeps it within the
        // positive range of an int.
        const std::string bytes = encodeOgg(synthesise(effects[i]), static_cast<int>(seedOf(effects[i].name) >> 1));
        if (bytes.empty() || !writeFile(outputs[i], bytes)) {
            problems.add(effects[i].manifest, effects[i].line,
                         fmt::format("{}: cannot write the sound", effects[i].name));
            // The remaining sounds are still written, but the key is not remembered, so the next
            // build tries the whole set again.
            written = false;
            continue;
        }
        ++result.built;
    }
    if (written)
        remember(stateFile, md5Hex(key));
    return result;
}

} // namespace content
