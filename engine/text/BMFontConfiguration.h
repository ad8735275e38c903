// The parsed character table of a bitmap font file, and the process-wide cache of them.
//
// The file is the common text form of bitmap fonts: lines of a keyword and key=value pairs.
//   info face="Title" size=30 ...
//   common lineHeight=36 base=29 scaleW=256 scaleH=256 pages=1
//   page id=0 file="title.png"
//   chars count=95
//   char id=65 x=2 y=2 width=20 height=24 xoffset=0 yoffset=5 xadvance=19 page=0 chnl=15
//   kernings count=1
//   kerning first=65 second=86 amount=-2
// Lengths are pixels of the atlas image, which is named relative to the font file.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

struct BMFontGlyph {
    /// The glyph's rectangle in the atlas, in pixels, origin top-left.
    Rect rect;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
};

class BMFontConfiguration : public Ref {
public:
    /// Parses a font file; null and one log line with the file and line when it is missing, malformed or cut off.
    static BMFontConfiguration* create(const std::string& fntFile);
    /// Parses font text; `fileName` names it in the log and anchors the atlas path.
    static BMFontConfiguration* createWithString(std::string_view data, const std::string& fileName);
    /// The cached configuration of a font file, parsed on first use; null as `create`.
    static BMFontConfiguration* loadCached(const std::string& fntFile);
    /// Empties the cache; configurations still held elsewhere stay alive.
    static void purgeCachedData();

    const BMFontGlyph* glyph(uint32_t code) const;
    bool hasCharacter(uint32_t code) const { return m_characterSet.count(code) > 0; }
    const std::set<uint32_t>& getCharacterSet() const { return m_characterSet; }
    int getCommonHeight() const { return m_commonHeight; }
    int getBase() const { return m_base; }
    /// The kerning of the pair, 0 when the table has none.
    int kerningAmount(uint32_t first, uint32_t second) const;
    bool hasKerning() const { return !m_kerning.empty(); }
    /// The atlas image, resolved next to the font file.
    const std::string& getAtlasName() const { return m_atlasName; }
    const std::string& getFileName() const { return m_fileName; }

    static uint64_t kerningKey(uint32_t first, uint32_t second) { return (uint64_t{first} << 32) | second; }

private:
    bool parse(std::string_view data);

    std::string m_fileName;
    std::string m_atlasName;
    int m_commonHeight = 0;
    int m_base = 0;
    std::unordered_map<uint32_t, BMFontGlyph> m_glyphs;
    std::set<uint32_t> m_characterSet;
    std::unordered_map<uint64_t, int> m_kerning;
};

} // namespace engine
