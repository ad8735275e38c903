/*
 * Turns text into positioned glyph sprites, wrapped and aligned on demand. A new text passes
 * through setCodes into m_initialText, and updateLabel then rebuilds m_text from it: it places the
 * unwrapped letters, measures them to choose line breaks, places the broken text again and finally
 * shifts each line. The index of a character in m_text is the tag of its letter, which ties the
 * placing, wrapping and aligning steps together, so m_text must not change without a new
 * placement. Letters are hidden rather than removed between texts and are shown again when their
 * index is used.
 */
#include "Ext/GUI/TextBatch.h"

#include "engine/render/TextureCache.h"
#include "engine/text/BMFontLayout.h"

#include <algorithm>

namespace {

constexpr char32_t kLineFeed = U'\n';
// Passed as the left character of the kerning pair until a first glyph has been placed.
constexpr uint32_t kNoPrevious = 65535;

// The line feed is left out on purpose: wrap treats it as a hard break, and trimming stops at it,
// so breaks already written survive.
bool isSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\r';
}

void trimTrailingSpaces(std::u32string& text)
{
    while (!text.empty() && isSpace(text.back())) {
        text.pop_back();
    }
}

// Joins surrogate pairs into one code point: D83D DE00 gives 0x10000 + (0x3D << 10 | 0x200) =
// 0x1F600. A surrogate without its partner is passed on as its own value. The result never has
// more elements than the input, so one reserve is enough.
std::u32string fromUtf16(std::u16string_view text)
{
    constexpr char16_t kHighFirst = 0xD800;
    constexpr char16_t kLowFirst = 0xDC00;
    constexpr char16_t kLowLast = 0xDFFF;
    constexpr char32_t kPlaneBase = 0x10000;
    constexpr int kHalfBits = 10;
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= kHighFirst && unit < kLowFirst && i + 1 < text.size() && text[i + 1] >= kLowFirst &&
            text[i + 1] <= kLowLast) {
            out.push_back(kPlaneBase + ((static_cast<char32_t>(unit - kHighFirst) << kHalfBits) |
                                        static_cast<char32_t>(text[i + 1] - kLowFirst)));
            ++i;
        } else {
            out.push_back(unit);
        }
    }
    return out;
}

} // namespace

// --- TextBatchNode ----------------------------------------------------------------------------------------------

TextBatchNode* TextBatchNode::create(const std::string& fntFile)
{
    auto* node = new TextBatchNode();
    if (!node->init(fntFile)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool TextBatchNode::init(const std::string& fntFile)
{
    engine::Texture2D* texture = nullptr;
    // An empty name gives a node without font or texture; it initialises, but initCommon refuses
    // to build a text on it.
    if (!fntFile.empty()) {
        engine::BMFontConfiguration* conf = engine::BMFontConfiguration::loadCached(fntFile);
        if (conf == nullptr) {
            return false;
        }
        m_conf = conf;
        m_fontFile = fntFile;
        texture = engine::TextureCache::getInstance().addImage(conf->getAtlasName());
    }
    if (!(texture ? SpriteBatchNode::init(texture, kInitialCapacity) : SpriteBatchNode::init())) {
        return false;
    }
    setContentSize(engine::Size());
    setAnchorPoint(engine::Vec2());
    return true;
}

void TextBatchNode::purgeCachedData()
{
    engine::BMFontConfiguration::purgeCachedData();
}

// --- TextBatch --------------------------------------------------------------------------------------------------

TextBatch* TextBatch::create(std::string_view text, TextBatchNode* batchNode)
{
    // A width of -1 turns wrapping off, as updateLabel wraps only above 0.
    return create(text, -1, engine::TextHAlignment::Left, batchNode);
}

TextBatch* TextBatch::create(std::string_view text, float width, engine::TextHAlignment alignment,
                             TextBatchNode* batchNode)
{
    auto* batch = new TextBatch();
    if (!batch->initWithBatchNode(text, batchNode, width, alignment)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool TextBatch::initWithBatchNode(std::string_view text, TextBatchNode* batchNode, float width,
                                  engine::TextHAlignment alignment)
{
    if (!initCommon(text, batchNode, width, alignment)) {
        return false;
    }
    batchNode->addChild(this);
    return true;
}

bool TextBatch::initWithBatch(std::string_view text, TextBatch* other, float width, engine::TextHAlignment alignment)
{
    if (other == nullptr || !initCommon(text, other->m_batchNode, width, alignment)) {
        return false;
    }
    // The new text becomes a child beside the other text's letters, which is why hideLetters has
    // to tell the two apart.
    other->addChild(this);
    return true;
}

bool TextBatch::initCommon(std::string_view text, TextBatchNode* batchNode, float width,
                           engine::TextHAlignment alignment)
{
    // The text batch itself shows no picture; its letters do.
    if (batchNode == nullptr || batchNode->getConf() == nullptr || !Sprite::init()) {
        return false;
    }
    // Both are plain pointers. The configuration stays alive through the batch node's own
    // reference, so the batch node must outlive this text.
    m_batchNode = batchNode;
    m_conf = batchNode->getConf();
    m_width = width;
    m_alignment = alignment;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    engine::Texture2D* texture = batchNode->getTexture();
    Sprite::setOpacityModifyRGB(texture != nullptr && texture->hasPremultipliedAlpha());
    // Laying out starts inside this call and reads the configuration, width, alignment and opacity
    // mode, so all of them must be set before it.
    setString(text, true);
    return true;
}

void TextBatch::setString(std::string_view text, bool update)
{
    // Without update, getString keeps answering the earlier text while the new one is only placed,
    // neither wrapped nor aligned.
    if (update) {
        m_initialUtf8 = std::string(text);
    }
    setCodes(engine::decodeUtf8(text), update);
}

void TextBatch::setString(std::u16string_view text, bool update)
{
    setCodes(fromUtf16(text), update);
}

// With update the text becomes the source and updateLabel comes back here with update false to
// place it; otherwise it is placed directly. The parameter is a copy, so updateLabel can pass
// m_initialText in without losing it to the move.
void TextBatch::setCodes(std::u32string codes, bool update)
{
    (update ? m_initialText : m_text) = std::move(codes);
    hideLetters();
    if (update) {
        updateLabel();
        return;
    }
    placeLetters();
}

// A letter hidden since an earlier, longer text is still returned, so align also checks
// visibility.
engine::Sprite* TextBatch::letterAt(size_t index) const
{
    return dynamic_cast<engine::Sprite*>(getChildByTag(static_cast<int>(index)));
}

void TextBatch::hideLetters()
{
    for (engine::Node* child : getChildren()) {
        // Letters carry their index as a tag, so negative tags are other children. A nested
        // TextBatch is skipped because it manages its own letters and must stay visible.
        if (child->getTag() >= 0 && dynamic_cast<TextBatch*>(child) == nullptr) {
            child->setVisible(false);
        }
    }
}

void TextBatch::placeLetters()
{
    // The early return also protects the line count below, which steps back from the end and needs
    // at least one character.
    if (m_text.empty()) {
        setContentSize(engine::Size());
        return;
    }
    // Sprites take their texture rects in the texture's pixels, and the font's pixels are the label's points: the
    // window's content scale applies to the whole scene, not to the letters again.
    const float commonHeight = static_cast<float>(m_conf->getCommonHeight());
    // The last character is not counted, so a closing line feed adds no height: "a\nb" has two
    // lines, "ab\n" has one.
    const auto lines = 1 + std::count(m_text.begin(), m_text.end() - 1, kLineFeed);
    const float totalHeight = commonHeight * static_cast<float>(lines);

    float penX = 0;
    // The y axis points up, so the first line has the highest pen. With a common height of 20 and
    // two lines, the pen starts at 20 and drops to 0.
    float penY = commonHeight * static_cast<float>(lines - 1);
    float longestLine = 0;
    uint32_t previous = kNoPrevious;
    const engine::BMFontGlyph* lastGlyph = nullptr;
    for (size_t i = 0; i < m_text.size(); ++i) {
        const char32_t c = m_text[i];
        if (c == kLineFeed) {
            penX = 0;
            penY -= commonHeight;
            continue;
        }
        const engine::BMFontGlyph* glyph = m_conf->hasCharacter(c) ? m_conf->glyph(c) : nullptr;
        // A character the font lacks takes no space and leaves the previous character as it was,
        // so kerning joins the glyphs on either side of it.
        if (glyph == nullptr) {
            continue;
        }
        const float kerning = static_cast<float>(m_conf->kerningAmount(previous, c));
        const engine::Rect rect = glyph->rect;
        engine::Sprite* letter = letterAt(i);
        if (letter == nullptr) {
            letter = engine::Sprite::create(m_batchNode->getTexture(), rect);
            if (letter == nullptr) {
                continue;
            }
            addChild(letter, static_cast<int>(i), static_cast<int>(i));
            // A new letter was not there when colour and opacity last cascaded, so it takes the
            // current values here.
            letter->setOpacityModifyRGB(isOpacityModifyRGB());
            letter->updateDisplayedColor(getDisplayedColor());
            letter->updateDisplayedOpacity(getDisplayedOpacity());
        } else {
            letter->setVisible(true);
        }
        // A reused letter may have shown another character at this index, so its picture and size
        // are set again.
        letter->setTextureRect(rect, false, rect.size);
        // The position is the middle of the glyph. With the pen at 10, an offset of 1, a width of
        // 8 and kerning of -1, x is 10 + 1 + 4 - 1 = 14. The y offset counts down from the top of
        // the line: pen 20, common height 20, offset 3 and glyph height 12 give 20 + 17 - 6 = 31.
        const float x = penX + static_cast<float>(glyph->xOffset) + glyph->rect.size.width * 0.5F + kerning;
        const float y = penY + (commonHeight - static_cast<float>(glyph->yOffset)) - rect.size.height * 0.5F;
        letter->setPosition(x, y);

        penX += static_cast<float>(glyph->xAdvance) + kerning;
        previous = c;
        longestLine = std::max(longestLine, penX);
        lastGlyph = glyph;
    }
    float width = longestLine;
    // The pen moves by the advance, which can be less than the picture. For a longest line of 50
    // and a last glyph 9 wide with an advance of 6, the width becomes 53.
    if (lastGlyph != nullptr && static_cast<float>(lastGlyph->xAdvance) < lastGlyph->rect.size.width) {
        width += lastGlyph->rect.size.width - static_cast<float>(lastGlyph->xAdvance);
    }
    setContentSize(engine::Size(width, totalHeight));
}

void TextBatch::updateLabel()
{
    // A call that arrives during a layout returns at once, so two layouts cannot interleave over
    // the same letters.
    if (m_laying) {
        return;
    }
    m_laying = true;
    // Starting from the source text drops the breaks of an earlier wrap and gives wrap unbroken
    // lines to measure.
    setCodes(m_initialText, false);
    if (m_width > 0) {
        wrap();
    }
    // Left needs no step of its own, since placeLetters starts each line at x 0.
    if (m_alignment != engine::TextHAlignment::Left) {
        align();
    }
    m_laying = false;
}

void TextBatch::wrap()
{
    // Edges are measured after scaling, so the wrap width is in the parent's units. With a scale
    // of 0.5, a letter at x 100 that is 20 wide and anchored in its middle spans 45 to 55.
    const float scaleX = getScaleX();
    const auto leftOf = [scaleX](const engine::Sprite& letter) {
        return letter.getPositionX() * scaleX - letter.getContentSize().width * scaleX * letter.getAnchorPoint().x;
    };
    const auto rightOf = [scaleX](const engine::Sprite& letter) {
        return letter.getPositionX() * scaleX + letter.getContentSize().width * scaleX * letter.getAnchorPoint().x;
    };

    // Text already settled goes to output, while word collects the letters since the last space or
    // break. The word stays apart so that a line feed can still be put in front of it.
    std::u32string output;
    std::u32string word;
    bool lineStarted = false;
    float lineLeft = 0;
    bool wordStarted = false;
    float wordLeft = 0;
    const auto newLine = [&] {
        lineStarted = false;
        wordStarted = false;
    };

    for (size_t i = 0; i < m_text.size();) {
        const char32_t c = m_text[i];
        if (c == kLineFeed) {
            trimTrailingSpaces(word);
            output += word;
            output += kLineFeed;
            word.clear();
            newLine();
            ++i;
            continue;
        }
        // A space settles the word before it and is never tested against the width; spaces left at
        // a break are trimmed later.
        if (isSpace(c)) {
            output += word;
            output += c;
            word.clear();
            wordStarted = false;
            ++i;
            continue;
        }
        const engine::Sprite* letter = letterAt(i);
        // With no sprite there is nothing to measure, so the character simply joins the word.
        if (letter == nullptr) {
            word += c;
            ++i;
            continue;
        }
        const float left = leftOf(*letter);
        if (!lineStarted) {
            lineStarted = true;
            lineLeft = left;
        }
        if (!wordStarted) {
            wordStarted = true;
            wordLeft = left;
        }
        // A word that already starts its line stays on it, however long.
        const bool overflows = rightOf(*letter) - lineLeft > m_width && !(word.empty() && left == lineLeft);
        if (!overflows) {
            word += c;
            ++i;
            continue;
        }
        if (!m_lineBreakWithoutSpace) {
            word += c;
            ++i;
            // The word is the only one on its line, so moving it down would gain nothing and it
            // runs past the width.
            if (wordLeft == lineLeft) {
                continue;
            }
            trimTrailingSpaces(output);
            if (!output.empty()) {
                output += kLineFeed;
            }
            // Letters keep their unwrapped positions during this loop, so a new line is opened by
            // moving its left edge. With a width of 100, a word starting at 70 whose letter ends
            // at 105 overflows; measured from 70 it takes only 35.
            lineLeft = wordLeft;
            continue;
        }
        // Here the break falls before the current letter and i stays put, so that letter is looked
        // at again as the first of the new line, where it cannot overflow; this keeps the loop
        // moving. With letters 10 wide and a width of 30, "abcd" becomes "abc\nd".
        trimTrailingSpaces(word);
        output += word;
        output += kLineFeed;
        word.clear();
        newLine();
    }
    output += word;
    // Inserted line feeds shift the indexes behind them, so the letters must be placed anew before
    // align looks them up.
    setCodes(std::move(output), false);
}

void TextBatch::align()
{
    const float contentWidth = getContentSize().width;
    size_t lineStart = 0;
    // A start equal to the size is an empty last line; the step past lineEnd then ends the loop.
    while (lineStart <= m_text.size()) {
        size_t lineEnd = m_text.find(kLineFeed, lineStart);
        if (lineEnd == std::u32string::npos) {
            lineEnd = m_text.size();
        }
        const engine::Sprite* last = nullptr;
        for (size_t i = lineEnd; i > lineStart; --i) {
            const engine::Sprite* letter = letterAt(i - 1);
            if (letter != nullptr && letter->isVisible()) {
                last = letter;
                break;
            }
        }
        if (last != nullptr) {
            // The right edge of the last visible letter serves as the line's width. For a line of
            // 60 in a content width of 100, the shift is 20 when centred and 40 when
            // right-aligned.
            const float lineWidth = last->getPositionX() + last->getContentSize().width / 2;
            const float shift = m_alignment == engine::TextHAlignment::Center ? contentWidth / 2 - lineWidth / 2
                                                                              : contentWidth - lineWidth;
            if (shift != 0) {
                for (size_t i = lineStart; i < lineEnd; ++i) {
                    if (engine::Sprite* letter = letterAt(i); letter != nullptr && letter->isVisible()) {
                        letter->setPositionX(letter->getPositionX() + shift);
                    }
                }
            }
        }
        lineStart = lineEnd + 1;
    }
}

void TextBatch::setAlignment(engine::TextHAlignment alignment)
{
    m_alignment = alignment;
    updateLabel();
}

// Zero or less turns wrapping off, and the layout then returns to the line breaks of the source
// text.
void TextBatch::setWidth(float width)
{
    m_width = width;
    updateLabel();
}

void TextBatch::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    m_lineBreakWithoutSpace = breakWithoutSpace;
    updateLabel();
}

void TextBatch::setScaleX(float scale)
{
    Sprite::setScaleX(scale);
    updateLabel();
}

void TextBatch::setScaleY(float scale)
{
    Sprite::setScaleY(scale);
    updateLabel();
}

void TextBatch::setScale(float scale)
{
    Sprite::setScale(scale);
    updateLabel();
}

void TextBatch::setAnchorPoint(const engine::Vec2& anchor)
{
    if (anchor == getAnchorPoint()) {
        return;
    }
    Sprite::setAnchorPoint(anchor);
    updateLabel();
}

void TextBatch::setOpacityModifyRGB(bool modify)
{
    Sprite::setOpacityModifyRGB(modify);
    // This reaches nested texts too, which pass it on to their own letters; letters made later
    // read the mode in placeLetters.
    for (engine::Node* child : getChildren()) {
        child->setOpacityModifyRGB(modify);
    }
}
