// The system-font label of the game: whatever font it is given, it draws in the current language's font.
#pragma once

#include "engine/layout/NodeLoader.h"
#include "engine/text/LabelTTF.h"

#include <string>
#include <string_view>

class RVLabelTTF : public engine::LabelTTF {
public:
    static constexpr float kDefaultFontSize = 30;

    /// Empty, at size 30.
    static RVLabelTTF* create();
    static RVLabelTTF* create(std::string_view text);
    static RVLabelTTF* create(std::string_view text, float fontSize);
    /// The font name is not used.
    static RVLabelTTF* create(std::string_view text, const std::string& fontName, float fontSize);
    /// The box and the alignments are not used either: every label starts centred, top-aligned and fitted.
    static RVLabelTTF* create(std::string_view text, float fontSize, const engine::Size& dimensions,
                              engine::TextHAlignment alignment, engine::TextVAlignment vertAlignment);
    static RVLabelTTF* create(std::string_view text, const std::string& fontName, float fontSize,
                              const engine::Size& dimensions, engine::TextHAlignment alignment,
                              engine::TextVAlignment vertAlignment);
    /// The form the label facade uses; the width, alignment and offset concern bitmap labels only.
    static RVLabelTTF* create(std::string_view text, const std::string& fontName, float width,
                              engine::TextHAlignment alignment, const engine::Vec2& imageOffset);

    virtual bool init();
    /// Centred, top-aligned, fitted to the text, white, in the language's font at the whole size.
    bool initWithString(std::string_view text, const std::string& fontName, float fontSize,
                        const engine::Size& dimensions, engine::TextHAlignment alignment,
                        engine::TextVAlignment vertAlignment) override;

    /// System-font labels have no font file.
    virtual void setFntFile(const std::string&) {}
    virtual float getOriginScaleY() const { return getScaleY(); }
    virtual float getOriginScaleX() const { return getScaleX(); }
    /// The language's font name.
    virtual const std::string& getFontName() const;
    /// Labels of the game draw without stroke.
    virtual void enableStroke(const engine::Color3B&, float, bool) {}
    /// The vertical alignment stays at the top.
    virtual void setVerticalAlignment(engine::TextVAlignment) {}
    virtual void setDimensions(const engine::Size& dimensions) { LabelTTF::setDimensions(dimensions); }
    virtual void setAlignment(engine::TextHAlignment alignment) { setHorizontalAlignment(alignment); }
    virtual void setHorizontalAlignment(engine::TextHAlignment alignment)
    {
        LabelTTF::setHorizontalAlignment(alignment);
    }

private:
    mutable std::string m_languageFontName;
};

/// Makes `RVLabelTTF` nodes: "color", "opacity", "fontSize", "horizontalAlignment" and "dimensions" apply;
/// "blendFunc", "fontName", "string" and "verticalAlignment" are taken and ignored.
class RVLabelTTFLoader : public engine::NodeLoader {
public:
    static RVLabelTTFLoader* loader();

    std::optional<engine::PropertySpec> propertySpec(std::string_view name) const override;
    bool onHandleProperty(engine::Node* node, engine::Node* parent, std::string_view name,
                          const engine::PropertyValue& value, engine::LayoutReader& reader) override;
    void onResolvedSize(engine::Node* node, const engine::Size& size, bool explicitSize) override;

protected:
    engine::Node* createNode(engine::Node* parent, engine::LayoutReader& reader) override;
};
