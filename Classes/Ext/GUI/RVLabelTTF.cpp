/*
 * Builds system-font text nodes and lets layouts create and configure them. The creation forms
 * allocate a label, initialise it and return null if that fails. They all end in initWithString,
 * which replaces the caller's font, box and alignments with fixed starting values, so such
 * settings take hold only through the setters afterwards. The loader works that way: it creates an
 * empty label, then passes on the size, alignment and box as the layout supplies them.
 */
#include "Ext/GUI/RVLabelTTF.h"

#include "Ext/GUI/LabelProperties.h"
#include "Ext/RVUsualMeths.h"

#include <cmath>

namespace {

std::string languageFont()
{
    return RVUsualMeths::getDefFontNameByLanguage("");
}

RVLabelTTF* make(std::string_view text, float fontSize)
{
    auto* label = new RVLabelTTF();
    // The font name, box and alignments only fill the signature; initWithString reads just the
    // text and the size.
    if (!label->initWithString(text, std::string(), fontSize, engine::Size(), engine::TextHAlignment::Center,
                               engine::TextVAlignment::Top)) {
        // A direct delete is right only here, before autorelease hands the label's reference to
        // the pool.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

} // namespace

RVLabelTTF* RVLabelTTF::create()
{
    auto* label = new RVLabelTTF();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

RVLabelTTF* RVLabelTTF::create(std::string_view text)
{
    return make(text, kDefaultFontSize);
}

RVLabelTTF* RVLabelTTF::create(std::string_view text, float fontSize)
{
    return make(text, fontSize);
}

RVLabelTTF* RVLabelTTF::create(std::string_view text, const std::string& fontName, float fontSize)
{
    return make(text, fontSize);
}

RVLabelTTF* RVLabelTTF::create(std::string_view text, float fontSize, const engine::Size& dimensions,
                               engine::TextHAlignment alignment, engine::TextVAlignment vertAlignment)
{
    return create(text, languageFont(), fontSize, dimensions, alignment, vertAlignment);
}

RVLabelTTF* RVLabelTTF::create(std::string_view text, const std::string& fontName, float fontSize,
                               const engine::Size& dimensions, engine::TextHAlignment alignment,
                               engine::TextVAlignment vertAlignment)
{
    auto* label = new RVLabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, alignment, vertAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

RVLabelTTF* RVLabelTTF::create(std::string_view text, const std::string& fontName, float width,
                               engine::TextHAlignment alignment, const engine::Vec2& imageOffset)
{
    // The size comes from the constant: width is not a font size and is dropped here together with
    // imageOffset.
    return create(text, fontName, kDefaultFontSize, engine::Size(), alignment, engine::TextVAlignment::Center);
}

bool RVLabelTTF::init()
{
    return initWithString("", languageFont(), kDefaultFontSize, engine::Size(), engine::TextHAlignment::Left,
                          engine::TextVAlignment::Top);
}

bool RVLabelTTF::initWithString(std::string_view text, const std::string& fontName, float fontSize,
                                const engine::Size& dimensions, engine::TextHAlignment alignment,
                                engine::TextVAlignment vertAlignment)
{
    // The definition's box is left at its default, so dimensions has no effect until setDimensions
    // is called.
    engine::FontDefinition definition;
    definition.fontName = languageFont();
    // Fractions are cut off, not rounded: 24.9 gives 24.
    definition.fontSize = std::trunc(fontSize);
    definition.alignment = engine::TextHAlignment::Center;
    definition.vertAlignment = engine::TextVAlignment::Top;
    definition.fontFillColor = engine::colors::kWhite;
    return LabelTTF::init(text, definition);
}

const std::string& RVLabelTTF::getFontName() const
{
    // Looked up on each call, so the name follows a change of language. The returned reference is
    // to the member, so a later call can change the text a caller still holds.
    m_languageFontName = languageFont();
    return m_languageFontName;
}

// --- loader -----------------------------------------------------------------------------------------------------

RVLabelTTFLoader* RVLabelTTFLoader::loader()
{
    auto* result = new RVLabelTTFLoader();
    result->autorelease();
    return result;
}

engine::Node* RVLabelTTFLoader::createNode(engine::Node* parent, engine::LayoutReader& reader)
{
    return RVLabelTTF::create();
}

std::optional<engine::PropertySpec> RVLabelTTFLoader::propertySpec(std::string_view name) const
{
    // Label names are tried first, so they win over a base property of the same name.
    if (auto spec = labelprops::spec(name)) {
        return spec;
    }
    return NodeLoader::propertySpec(name);
}

bool RVLabelTTFLoader::onHandleProperty(engine::Node* node, engine::Node* parent, std::string_view name,
                                        const engine::PropertyValue& value, engine::LayoutReader& reader)
{
    auto* label = dynamic_cast<RVLabelTTF*>(node);
    if (label == nullptr || !labelprops::isLabelProperty(name)) {
        return NodeLoader::onHandleProperty(node, parent, name, value, reader);
    }
    if (name == labelprops::kFontSize) {
        label->setFontSize(value.asFloat());
    } else if (name == labelprops::kHorizontalAlignment) {
        label->setAlignment(static_cast<engine::TextHAlignment>(value.asInt()));
    } else if (name == labelprops::kDimensions) {
        label->setDimensions(value.asSize());
    }
    // Label properties without a branch above also end here: reporting them as handled keeps them
    // from the base loader.
    return true;
}

void RVLabelTTFLoader::onResolvedSize(engine::Node* node, const engine::Size& size, bool explicitSize)
{
    // The text decides the label's own size; a box the layout sets is where it wraps and aligns.
    if (auto* label = dynamic_cast<RVLabelTTF*>(node)) {
        if (explicitSize) {
            label->setDimensions(size);
        }
        // A size that was not explicit also stops here, so the base handling never resizes a
        // label.
        return;
    }
    NodeLoader::onResolvedSize(node, size, explicitSize);
}
