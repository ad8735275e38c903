// The text tables: the key=value language files, emoji table and bad-word lists, and the key=value lines of bitmap
// font files. The table is the input; it is then read every way the game reads one, with the input itself as the
// player's text.
#include "fuzz/support/FuzzSupport.h"

#include "Ext/RVIORIReader.h"

#include "engine/base/Ref.h"
#include "engine/text/BMFontConfiguration.h"

#include <string>
#include <vector>

namespace {

/// Look-ups per input: enough to reach every kind of line, few enough that a long table stays fast.
constexpr int kMostLookUps = 64;
/// The player's text is at most a chat line.
constexpr size_t kMostPlayerText = 512;

/// A table with no entries, held only by the pointer.
engine::RefPtr<RVIORIReader> emptyTable()
{
    engine::RefPtr<RVIORIReader> table = new RVIORIReader();
    table->release();
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    const std::string_view bytes = fuzz::text(data, size);
    const std::string playerText(bytes.substr(0, kMostPlayerText));

    engine::RefPtr<RVIORIReader> texts = emptyTable();
    texts->add_lines(bytes, false);
    int lookUps = 0;
    for (const auto& [key, value] : texts->entries()) {
        if (lookUps++ == kMostLookUps) {
            break;
        }
        (void)texts->get_object_by_key(key);
        (void)texts->get_object_by_key(key, value, {"{1}", "%s", value});
        (void)texts->isKeyValid(key);
    }
    (void)texts->get_object_by_key("absent", "-1", {});
    (void)texts->removeEmoji(playerText);

    engine::RefPtr<RVIORIReader> words = emptyTable();
    words->add_lines(bytes, true);
    const std::string blocked = words->replace_blocked_text(playerText);
    fuzz::require(words->replace_blocked_text(blocked) == blocked, "a text with its words blocked has none left");
    std::vector<std::string> parts;
    RVIORIReader::split_string(playerText, "=", parts);

    if (engine::BMFontConfiguration* font = engine::BMFontConfiguration::createWithString(bytes, "fuzz.fnt")) {
        for (uint32_t code : font->getCharacterSet()) {
            fuzz::require(font->glyph(code) != nullptr, "a listed character has a glyph");
        }
    }
    fuzz::endFrame();
    return 0;
}
