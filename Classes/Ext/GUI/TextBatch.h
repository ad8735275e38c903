// Many short bitmap-font texts drawn from one glyph atlas: a `TextBatchNode` holds the font, and every `TextBatch`
// lays its letters out as sprites of that atlas, so that all of them batch into one draw call.
#pragma once

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/FontDefinition.h"

#include <string>
#include <string_view>

/// The parent of the texts of one bitmap font.
class TextBatchNode : public engine::SpriteBatchNode {
public:
    static constexpr unsigned kInitialCapacity = 512;

    /// Null when the font file cannot be loaded.
    static TextBatchNode* create(const std::string& fntFile);
    bool init(const std::string& fntFile);

    engine::BMFontConfiguration* getConf() const { return m_conf.get(); }
    const std::string& getFontFile() const { return m_fontFile; }
    /// Forgets the parsed font files that nothing holds.
    static void purgeCachedData();

private:
    engine::RefPtr<engine::BMFontConfiguration> m_conf;
    std::string m_fontFile;
};

/// One text of a batch node. The letter of the character at index i is the child sprite with tag i; letters are
/// kept for reuse and hidden when the text changes. Colour and opacity cascade to the letters.
class TextBatch : public engine::Sprite {
public:
    static TextBatch* create(std::string_view text, TextBatchNode* batchNode);
    /// `width` wraps the text when above 0; `alignment` aligns each line.
    static TextBatch* create(std::string_view text, float width, engine::TextHAlignment alignment,
                             TextBatchNode* batchNode);

    /// Joins the node's texts as its child.
    bool initWithBatchNode(std::string_view text, TextBatchNode* batchNode, float width,
                           engine::TextHAlignment alignment);
    /// Joins the batch of another text as that text's child, so that it moves with it.
    bool initWithBatch(std::string_view text, TextBatch* other, float width, engine::TextHAlignment alignment);

    virtual void setString(std::string_view text) { setString(text, true); }
    /// With `update`, the text becomes the one that `getString` answers and is laid out again whole.
    virtual void setString(std::string_view text, bool update);
    virtual void setString(std::u16string_view text, bool update);
    virtual const std::string& getString() const { return m_initialUtf8; }

    virtual void setAlignment(engine::TextHAlignment alignment);
    virtual void setWidth(float width);
    /// Wrap inside words rather than at spaces.
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);
    /// Places the letters again: wraps, then aligns.
    virtual void updateLabel();

    // Wrapping compares scaled positions, so these lay the text out again.
    void setScaleX(float scale) override;
    void setScaleY(float scale) override;
    void setScale(float scale) override;
    void setAnchorPoint(const engine::Vec2& anchor) override;
    void setOpacityModifyRGB(bool modify) override;

    /// The text as laid out, with the line breaks that wrapping put in.
    const std::u32string& getLaidOutText() const { return m_text; }
    /// The letter of the character at that index, or null.
    engine::Sprite* letterAt(size_t index) const;

private:
    bool initCommon(std::string_view text, TextBatchNode* batchNode, float width, engine::TextHAlignment alignment);
    void setCodes(std::u32string codes, bool update);
    void hideLetters();
    void placeLetters();
    void wrap();
    void align();

    std::u32string m_text;
    std::u32string m_initialText;
    std::string m_initialUtf8;
    engine::TextHAlignment m_alignment = engine::TextHAlignment::Center;
    float m_width = -1;
    engine::BMFontConfiguration* m_conf = nullptr;
    TextBatchNode* m_batchNode = nullptr;
    bool m_lineBreakWithoutSpace = false;
    bool m_laying = false;
};
