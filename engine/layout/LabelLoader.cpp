#include "engine/layout/LabelLoader.h"

#include "engine/io/FileUtils.h"
#include "engine/layout/LayoutReader.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"

#include <array>

namespace engine {

namespace {

constexpr std::array kHorizontal{
    PropertyChoice{"left", static_cast<int>(TextHAlignment::Left)},
    PropertyChoice{"center", static_cast<int>(TextHAlignment::Center)},
    PropertyChoice{"right", static_cast<int>(TextHAlignment::Right)},
};
constexpr std::array kVertical{
    PropertyChoice{"top", static_cast<int>(TextVAlignment::Top)},
    PropertyChoice{"center", static_cast<int>(TextVAlignment::Center)},
    PropertyChoice{"bottom", static_cast<int>(TextVAlignment::Bottom)},
};

} // namespace

std::span<const PropertyChoice> horizontalAlignmentChoices()
{
    return kHorizontal;
}

std::span<const PropertyChoice> verticalAlignmentChoices()
{
    return kVertical;
}

LabelTTFLoader* LabelTTFLoader::loader()
{
    auto* result = new LabelTTFLoader();
    result->autorelease();
    return result;
}

Node* LabelTTFLoader::createNode(Node* parent, LayoutReader& reader)
{
    return LabelTTF::create();
}

std::optional<PropertySpec> LabelTTFLoader::propertySpec(std::string_view name) const
{
    if (name == "string")
        return PropertySpec{PropertyType::Text};
    if (name == "fontName")
        return PropertySpec{PropertyType::FontName};
    if (name == "fontSize")
        return PropertySpec{PropertyType::Float};
    if (name == "dimensions")
        return PropertySpec{PropertyType::Size};
    if (name == "horizontalAlignment")
        return PropertySpec{PropertyType::IntegerLabeled, kHorizontal};
    if (name == "verticalAlignment")
        return PropertySpec{PropertyType::IntegerLabeled, kVertical};
    if (name == "fontColor" || name == "strokeColor")
        return PropertySpec{PropertyType::Color3};
    if (name == "strokeSize")
        return PropertySpec{PropertyType::Float};
    if (name == "blendFunc")
        return PropertySpec{PropertyType::Blend};
    return NodeLoader::propertySpec(name);
}

bool LabelTTFLoader::onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                                      LayoutReader& reader)
{
    auto* label = dynamic_cast<LabelTTF*>(node);
    if (!label)
        return NodeLoader::onHandleProperty(node, parent, name, value, reader);
    if (name == "string")
        label->setString(value.asString());
    else if (name == "fontName")
        label->setFontName(value.asString());
    else if (name == "fontSize")
        label->setFontSize(value.asFloat());
    else if (name == "dimensions")
        label->setDimensions(value.asSize());
    else if (name == "horizontalAlignment")
        label->setHorizontalAlignment(static_cast<TextHAlignment>(value.asInt()));
    else if (name == "verticalAlignment")
        label->setVerticalAlignment(static_cast<TextVAlignment>(value.asInt()));
    else if (name == "fontColor")
        label->setFontFillColor(value.asColor3());
    else if (name == "strokeColor") // each keeps the other part of the outline
        label->enableStroke(value.asColor3(), label->getTextDefinition().stroke.size);
    else if (name == "strokeSize")
        label->enableStroke(label->getTextDefinition().stroke.color, value.asFloat());
    else if (name == "blendFunc")
        label->setBlendFunc(value.asBlendFunc());
    else
        return NodeLoader::onHandleProperty(node, parent, name, value, reader);
    return true;
}

void LabelTTFLoader::onResolvedSize(Node* node, const Size& size, bool explicitSize)
{
    // The text decides its own content size; a box the layout sets is where it wraps and aligns.
    if (auto* label = dynamic_cast<LabelTTF*>(node)) {
        if (explicitSize)
            label->setDimensions(size);
        return;
    }
    NodeLoader::onResolvedSize(node, size, explicitSize);
}

LabelBMFontLoader* LabelBMFontLoader::loader()
{
    auto* result = new LabelBMFontLoader();
    result->autorelease();
    return result;
}

Node* LabelBMFontLoader::createNode(Node* parent, LayoutReader& reader)
{
    return LabelBMFont::create();
}

std::optional<PropertySpec> LabelBMFontLoader::propertySpec(std::string_view name) const
{
    if (name == "string")
        return PropertySpec{PropertyType::Text};
    if (name == "fntFile")
        return PropertySpec{PropertyType::FntFile};
    if (name == "width")
        return PropertySpec{PropertyType::Float};
    if (name == "horizontalAlignment")
        return PropertySpec{PropertyType::IntegerLabeled, kHorizontal};
    if (name == "blendFunc")
        return PropertySpec{PropertyType::Blend};
    return NodeLoader::propertySpec(name);
}

bool LabelBMFontLoader::onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                                         LayoutReader& reader)
{
    auto* label = dynamic_cast<LabelBMFont*>(node);
    if (!label)
        return NodeLoader::onHandleProperty(node, parent, name, value, reader);
    if (name == "string") {
        label->setString(value.asString());
    } else if (name == "fntFile") {
        if (!FileUtils::getInstance().isFileExist(value.asString()))
            reader.reportMissingFile("font", value.asString());
        else
            label->setFntFile(value.asString());
    } else if (name == "width") {
        label->setWidth(value.asFloat());
    } else if (name == "horizontalAlignment") {
        label->setAlignment(static_cast<TextHAlignment>(value.asInt()));
    } else if (name == "blendFunc") {
        label->setBlendFunc(value.asBlendFunc());
    } else {
        return NodeLoader::onHandleProperty(node, parent, name, value, reader);
    }
    return true;
}

void LabelBMFontLoader::onResolvedSize(Node* node, const Size& size, bool explicitSize)
{
    if (auto* label = dynamic_cast<LabelBMFont*>(node)) {
        if (explicitSize)
            label->setWidth(size.width);
        return;
    }
    NodeLoader::onResolvedSize(node, size, explicitSize);
}

} // namespace engine
