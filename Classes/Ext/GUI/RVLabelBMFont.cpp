/*
 * Draws text with a bitmap font and reaches other font sizes by scaling the node. The caller's
 * scale and the font size are stored apart, and the setters give the node the caller's scale times
 * m_fontSize / kNativeFontSize, so either can change without losing the other. The creation forms
 * end in initCore and then apply size, box or alignment where the form has them; the loader does
 * the same from layout properties.
 */
#include "Ext/GUI/RVLabelBMFont.h"

#include "Ext/GUI/LabelProperties.h"

namespace {

constexpr std::string_view kReportedFontName = "Arial";

RVLabelBMFont* created(RVLabelBMFont* label, float fontSize)
{
    if (label) {
        label->setFontSize(fontSize);
    }
    return label;
}

} // namespace

// Leaves the node at scale 1; the shorter forms go on to set a size, which brings in the size
// factor.
RVLabelBMFont* RVLabelBMFont::create(std::string_view text, const std::string& fntFile, float width,
                                     engine::TextHAlignment alignment, const engine::Vec2& imageOffset)
{
    auto* label = new RVLabelBMFont();
    if (!label->initCore(text, fntFile, width, alignment, imageOffset)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

RVLabelBMFont* RVLabelBMFont::create(std::string_view text, const std::string& fntFile)
{
    return created(create(text, fntFile, kAutomaticWidth, engine::TextHAlignment::Left, engine::Vec2()),
                   kDefaultFontSize);
}

RVLabelBMFont* RVLabelBMFont::create(std::string_view text, float fontSize)
{
    return created(create(text, std::string(kDefaultFontFile)), fontSize);
}

RVLabelBMFont* RVLabelBMFont::create(std::string_view text)
{
    return create(text, kDefaultFontSize);
}

RVLabelBMFont* RVLabelBMFont::create()
{
    return create(std::string_view());
}

RVLabelBMFont* RVLabelBMFont::create(std::string_view text, float fontSize, const engine::Size& dimensions,
                                     engine::TextHAlignment alignment, engine::TextVAlignment vertAlignment)
{
    RVLabelBMFont* label = created(create(text, std::string(kDefaultFontFile)), fontSize);
    if (label) {
        label->setDimensions(dimensions);
        label->setHorizontalAlignment(alignment);
        label->setVerticalAlignment(vertAlignment);
    }
    return label;
}

RVLabelBMFont* RVLabelBMFont::create(std::string_view text, const std::string& fntFile, float width,
                                     engine::TextHAlignment alignment)
{
    return create(text, fntFile, width, alignment, engine::Vec2());
}

// fntFile is not read: the label draws with kDefaultFontFile.
RVLabelBMFont* RVLabelBMFont::create(std::string_view text, const std::string& fntFile, float fontSize)
{
    return create(text, fontSize);
}

RVLabelBMFont* RVLabelBMFont::create(std::string_view text, float fontSize, engine::TextHAlignment alignment)
{
    RVLabelBMFont* label = create(text, fontSize);
    if (label) {
        label->setAlignment(alignment);
    }
    return label;
}

bool RVLabelBMFont::init()
{
    return initCore("", std::string(kDefaultFontFile), kAutomaticWidth, engine::TextHAlignment::Left, engine::Vec2());
}

bool RVLabelBMFont::initCore(std::string_view text, const std::string& fntFile, float width,
                             engine::TextHAlignment alignment, const engine::Vec2& imageOffset)
{
    if (!LabelBMFont::init(text, fntFile, width, alignment, imageOffset)) {
        return false;
    }
    // The node's scale stays 1 here: the font file draws at its own scale until a size is set.
    m_fontName = kReportedFontName;
    // Stored directly instead of through setFontSize, which would rescale the node. The first
    // later call that sets a size or scale brings the factor in, so even setScale(1) can change
    // the drawn size.
    m_fontSize = kDefaultFontSize;
    m_callerScaleX = 1;
    m_callerScaleY = 1;
    smoothTexture();
    return true;
}

void RVLabelBMFont::setFontSize(float size)
{
    m_fontSize = size;
    // Works from the stored caller scale, so repeated size changes do not pile up. Example: caller
    // scale 0.5 with a size of twice kNativeFontSize gives a node scale of 1.
    applyScale();
}

void RVLabelBMFont::setScaleX(float scale)
{
    // The caller's value is kept without the size factor, so that a later setFontSize can start
    // from it.
    m_callerScaleX = scale;
    Node::setScaleX(scale * m_fontSize / kNativeFontSize);
}

void RVLabelBMFont::setScaleY(float scale)
{
    m_callerScaleY = scale;
    Node::setScaleY(scale * m_fontSize / kNativeFontSize);
}

void RVLabelBMFont::setScale(float scale)
{
    m_callerScaleX = scale;
    m_callerScaleY = scale;
    applyScale();
}

void RVLabelBMFont::setScale(float scaleX, float scaleY)
{
    m_callerScaleX = scaleX;
    m_callerScaleY = scaleY;
    applyScale();
}

void RVLabelBMFont::applyScale()
{
    // Node's setters are named outright: this class's own setScaleX would store the product as the
    // caller's scale and multiply by the size factor a second time.
    Node::setScaleX(m_callerScaleX * m_fontSize / kNativeFontSize);
    Node::setScaleY(m_callerScaleY * m_fontSize / kNativeFontSize);
}

void RVLabelBMFont::setFntFile(const std::string& fntFile)
{
    LabelBMFont::setFntFile(fntFile);
    // A new font file can bring another texture, which needs the same smoothing as the first.
    smoothTexture();
}

void RVLabelBMFont::smoothTexture()
{
    if (engine::Texture2D* texture = getTexture()) {
        texture->setAntiAliasTexParameters();
    }
}

// --- loader -----------------------------------------------------------------------------------------------------

RVLabelBMFontLoader* RVLabelBMFontLoader::loader()
{
    auto* result = new RVLabelBMFontLoader();
    result->autorelease();
    return result;
}

engine::Node* RVLabelBMFontLoader::createNode(engine::Node* parent, engine::LayoutReader& reader)
{
    // The empty label already has kDefaultFontSize applied, so a layout that gives no font size
    // still gets a sized label.
    return RVLabelBMFont::create();
}

std::optional<engine::PropertySpec> RVLabelBMFontLoader::propertySpec(std::string_view name) const
{
    if (auto spec = labelprops::spec(name)) {
        return spec;
    }
    return NodeLoader::propertySpec(name);
}

bool RVLabelBMFontLoader::onHandleProperty(engine::Node* node, engine::Node* parent, std::string_view name,
                                           const engine::PropertyValue& value, engine::LayoutReader& reader)
{
    auto* label = dynamic_cast<RVLabelBMFont*>(node);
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
    // Label properties without a branch above end here too: reported as handled, with no effect on
    // the label.
    return true;
}

void RVLabelBMFontLoader::onResolvedSize(engine::Node* node, const engine::Size& size, bool explicitSize)
{
    if (auto* label = dynamic_cast<RVLabelBMFont*>(node)) {
        // Only a size that the layout states becomes the text box; a measured one is dropped, and
        // the base handler is not called for labels.
        if (explicitSize) {
            label->setDimensions(size);
        }
        return;
    }
    NodeLoader::onResolvedSize(node, size, explicitSize);
}
