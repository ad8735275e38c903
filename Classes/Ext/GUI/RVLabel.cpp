/*
 * Makes label facades and passes work on to the one child that each of them holds. The static mode
 * flags pick the kind of child: initFont sets them, make reads them and fills one of three slots.
 * The creation forms end in make, then apply size, box or alignment where the form has them. Later
 * calls find the child through the filled slot, so a label keeps its child when the flags change.
 * The loader builds empty labels and fills them from layout properties.
 */
#include "Ext/GUI/RVLabel.h"

#include "Ext/GUI/LabelProperties.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"

namespace {

// Compared with the start of the code, so "ar" and longer codes that begin with it match, while
// "en" does not.
constexpr std::string_view kRichLanguagePrefix = "ar";

std::string defaultFontFile()
{
    return std::string(RVLabel::kDefaultFontFile);
}

/// Sets the size on a label just made; passes a null on.
RVLabel* sized(RVLabel* label, float fontSize)
{
    if (label) {
        label->setFontSize(fontSize);
    }
    return label;
}

} // namespace

// --- font mode ------------------------------------------------------------------------------------------------------

void RVLabel::initFont()
{
    // Labels made before this runs get a bitmap child, since rv_useBMFont starts as true; labels
    // that already exist keep the child they have.
    const std::string code = RegionalController::shared()->getLanguageFileName();
    enableBmFont(canBeSupportedWithBmpFont(code));
    enableRichFont(canUseRich(code));
}

bool RVLabel::canBeSupportedWithBmpFont(const std::string& languageCode)
{
    return false;
}

bool RVLabel::canUseRich(const std::string& languageCode)
{
    return languageCode.starts_with(kRichLanguagePrefix);
}

// --- creation -------------------------------------------------------------------------------------------------------

RVLabel* RVLabel::make(std::string_view text, const std::string& fntFile, float width, engine::TextHAlignment alignment,
                       const engine::Vec2& imageOffset)
{
    auto* label = new RVLabel();
    engine::Node* child = nullptr;
    // fntFile counts in this branch alone; width, alignment and offset go to either kind of child.
    if (rv_useBMFont) {
        label->m_bitmap = RVLabelBMFont::create(text, fntFile, width, alignment, imageOffset);
        child = label->m_bitmap;
    } else {
        // The conditional below yields one of the two slots itself, not a copy, so the assignment
        // fills just the slot of the current mode and leaves the other null.
        RVLabelTTF* ttf =
            RVLabelTTF::create(text, RVUsualMeths::getDefFontNameByLanguage(""), width, alignment, imageOffset);
        (rv_useRichFont ? label->m_rich : label->m_plain) = ttf;
        child = ttf;
    }
    // Node::init is named outright: the facade's own init forwards to the child and would start it
    // a second time, which for a bitmap child means empty text and the default font file. A null
    // child is caught first, before anything touches it.
    if (child == nullptr || !label->Node::init()) {
        delete label;
        return nullptr;
    }
    label->Node::addChild(child);
    // The facade reports the child's anchor, so that layouts place the text where the child draws it.
    label->Node::setAnchorPoint(child->getAnchorPoint());
    label->autorelease();
    return label;
}

// Sets no font size, unlike the forms that go through sized: a bitmap child made here stays at
// scale 1 until a size or scale is set.
RVLabel* RVLabel::create(std::string_view text, const std::string& fntFile, float width,
                         engine::TextHAlignment alignment, const engine::Vec2& imageOffset)
{
    return make(text, fntFile, width, alignment, imageOffset);
}

RVLabel* RVLabel::create(std::string_view text, const std::string& fntFile)
{
    return sized(make(text, fntFile, RVLabelBMFont::kAutomaticWidth, engine::TextHAlignment::Left, engine::Vec2()),
                 kDefaultFontSize);
}

RVLabel* RVLabel::create(std::string_view text, float fontSize)
{
    return sized(create(text, defaultFontFile()), fontSize);
}

RVLabel* RVLabel::create(std::string_view text)
{
    return create(text, kDefaultFontSize);
}

RVLabel* RVLabel::create()
{
    return create(std::string_view());
}

RVLabel* RVLabel::create(std::string_view text, float fontSize, const engine::Size& dimensions,
                         engine::TextHAlignment alignment, engine::TextVAlignment vertAlignment)
{
    RVLabel* label = sized(create(text, defaultFontFile()), fontSize);
    if (label) {
        label->setDimensions(dimensions);
        label->setHorizontalAlignment(alignment);
        label->setVerticalAlignment(vertAlignment);
    }
    return label;
}

RVLabel* RVLabel::create(std::string_view text, const std::string& fntFile, float fontSize,
                         const engine::Size& dimensions, engine::TextHAlignment alignment)
{
    RVLabel* label = sized(create(text, fntFile), fontSize);
    if (label) {
        label->setDimensions(dimensions);
        label->setAlignment(alignment);
    }
    return label;
}

// The float before the alignment is a width, not a font size, and no size is set. Without the
// alignment argument, the same three leading arguments choose the form below, where the float is a
// font size.
RVLabel* RVLabel::create(std::string_view text, const std::string& fntFile, float width,
                         engine::TextHAlignment alignment)
{
    return make(text, fntFile, width, alignment, engine::Vec2());
}

RVLabel* RVLabel::create(std::string_view text, const std::string& fntFile, float fontSize)
{
    return create(text, fontSize);
}

RVLabel* RVLabel::create(std::string_view text, float fontSize, engine::TextHAlignment alignment)
{
    RVLabel* label = create(text, fontSize);
    if (label) {
        label->setAlignment(alignment);
    }
    return label;
}

bool RVLabel::init()
{
    // Needs a child, so it is for labels that came out of make. On a bitmap child it starts over
    // with empty text, the default font file and caller scale 1.
    return withChild([](auto& child) { return child.init(); });
}

// --- children -------------------------------------------------------------------------------------------------------

RVLabelTTF* RVLabel::systemChild() const
{
    // The flag may have changed since the label was made, so it only says which slot to try first.
    // Example: a label made with rich mode off holds m_plain; with the flag now on, m_rich is null
    // and m_plain is returned.
    RVLabelTTF* preferred = rv_useRichFont ? m_rich : m_plain;
    return preferred ? preferred : (m_rich ? m_rich : m_plain);
}

engine::Node* RVLabel::activeNode() const
{
    if (m_bitmap) {
        return m_bitmap;
    }
    return systemChild();
}

// --- text and font --------------------------------------------------------------------------------------------------

void RVLabel::setString(std::string_view text)
{
    withChild([&](auto& child) { child.setString(text); });
}

const std::string& RVLabel::getString() const
{
    // The return type is spelled out to keep the reference: a plain lambda would return a copy,
    // and this method would then hand out a reference to a dead temporary.
    return withChild([](auto& child) -> const std::string& { return child.getString(); });
}

void RVLabel::setFontSize(float size)
{
    withChild([&](auto& child) { child.setFontSize(size); });
}

float RVLabel::getFontSize() const
{
    return withChild([](auto& child) { return child.getFontSize(); });
}

const std::string& RVLabel::getFontName() const
{
    return withChild([](auto& child) -> const std::string& { return child.getFontName(); });
}

void RVLabel::setAlignment(engine::TextHAlignment alignment)
{
    withChild([&](auto& child) { child.setAlignment(alignment); });
}

void RVLabel::setHorizontalAlignment(engine::TextHAlignment alignment)
{
    withChild([&](auto& child) { child.setHorizontalAlignment(alignment); });
}

void RVLabel::setVerticalAlignment(engine::TextVAlignment alignment)
{
    withChild([&](auto& child) { child.setVerticalAlignment(alignment); });
}

void RVLabel::setDimensions(const engine::Size& dimensions)
{
    if (m_bitmap) {
        // The scale is read now and not tracked: a width of 200 at scale 0.5 passes 100, and a
        // later setScaleX does not redo it. The height goes through unscaled.
        m_bitmap->setDimensions(engine::Size(dimensions.width * getScaleX(), dimensions.height));
        return;
    }
    systemChild()->setDimensions(dimensions);
}

void RVLabel::enableStroke(const engine::Color3B& color, float size, bool update)
{
    withChild([&](auto& child) { child.enableStroke(color, size, update); });
}

void RVLabel::setFntFile(const std::string& fntFile)
{
    if (m_bitmap) {
        m_bitmap->setFntFile(fntFile);
    }
}

engine::Texture2D* RVLabel::getTexture() const
{
    return withChild([](auto& child) { return child.getTexture(); });
}

// The new scale replaces the present one rather than multiplying it: content 300 wide with a limit
// of 150 gives 0.5. A squeeze made for an earlier, longer text stays until the caller resets the
// scale. The second width check keeps zero out of the division when maxWidth is negative.
void RVLabel::setMaxScaleXByWidth(float maxWidth)
{
    const float width = activeNode()->getContentSize().width;
    if (width > maxWidth && width > 0) {
        setScaleX(maxWidth / width);
    }
}

float RVLabel::getOriginScaleX() const
{
    if (inRichSlot()) {
        return m_rich->getScaleX();
    }
    return withChild([](auto& child) { return child.getOriginScaleX(); });
}

float RVLabel::getOriginScaleY() const
{
    if (inRichSlot()) {
        return m_rich->getScaleY();
    }
    return withChild([](auto& child) { return child.getOriginScaleY(); });
}

engine::Size RVLabel::getTFSize() const
{
    if (inRichSlot()) {
        return {};
    }
    return activeNode()->boundingBox().size;
}

// --- geometry -------------------------------------------------------------------------------------------------------

void RVLabel::setScaleX(float scale)
{
    // Goes to the child alone. Scaling the facade as well would multiply the two, so that 0.5
    // would show as 0.25.
    withChild([&](auto& child) { child.setScaleX(scale); });
}

void RVLabel::setScaleY(float scale)
{
    withChild([&](auto& child) { child.setScaleY(scale); });
}

void RVLabel::setScale(float scale)
{
    withChild([&](auto& child) { child.setScale(scale); });
}

void RVLabel::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

float RVLabel::getScaleX() const
{
    return withChild([](auto& child) { return child.getScaleX(); });
}

float RVLabel::getScaleY() const
{
    return withChild([](auto& child) { return child.getScaleY(); });
}

float RVLabel::getScale() const
{
    return withChild([](auto& child) { return child.getScale(); });
}

void RVLabel::setAnchorPoint(const engine::Vec2& anchor)
{
    activeNode()->setAnchorPoint(anchor);
    // Kept on the facade too, where a zero size makes it move nothing.
    Node::setAnchorPoint(anchor);
}

const engine::Size& RVLabel::getContentSize()
{
    return activeNode()->getContentSize();
}

engine::Rect RVLabel::boundingBox() const
{
    return activeNode()->boundingBox();
}

engine::Node* RVLabel::getParent() const
{
    // The child was added to this label in make, so the answer is this label; climbing the tree by
    // repeated calls does not get past it.
    return activeNode()->getParent();
}

// --- colour and opacity ---------------------------------------------------------------------------------------------

void RVLabel::setColor(const engine::Color3B& color)
{
    activeNode()->setColor(color);
}

const engine::Color3B& RVLabel::getColor() const
{
    return activeNode()->getColor();
}

const engine::Color3B& RVLabel::getDisplayedColor() const
{
    return activeNode()->getDisplayedColor();
}

void RVLabel::updateDisplayedColor(const engine::Color3B& parentColor)
{
    activeNode()->updateDisplayedColor(parentColor);
}

void RVLabel::setOpacity(uint8_t opacity)
{
    // The facade's own opacity is left untouched; the getter below reads the child too, so the
    // pair agrees.
    activeNode()->setOpacity(opacity);
}

uint8_t RVLabel::getOpacity() const
{
    return activeNode()->getOpacity();
}

uint8_t RVLabel::getDisplayedOpacity() const
{
    return activeNode()->getDisplayedOpacity();
}

void RVLabel::updateDisplayedOpacity(uint8_t parentOpacity)
{
    activeNode()->updateDisplayedOpacity(parentOpacity);
}

void RVLabel::setOpacityModifyRGB(bool modify)
{
    activeNode()->setOpacityModifyRGB(modify);
}

bool RVLabel::isOpacityModifyRGB() const
{
    return activeNode()->isOpacityModifyRGB();
}

void RVLabel::setCascadeColorEnabled(bool enabled)
{
    activeNode()->setCascadeColorEnabled(enabled);
}

bool RVLabel::isCascadeColorEnabled() const
{
    return activeNode()->isCascadeColorEnabled();
}

void RVLabel::setCascadeOpacityEnabled(bool enabled)
{
    activeNode()->setCascadeOpacityEnabled(enabled);
}

bool RVLabel::isCascadeOpacityEnabled() const
{
    return activeNode()->isCascadeOpacityEnabled();
}

// --- loader ---------------------------------------------------------------------------------------------------------

RVLabelLoader* RVLabelLoader::loader()
{
    auto* result = new RVLabelLoader();
    result->autorelease();
    return result;
}

engine::Node* RVLabelLoader::createNode(engine::Node* parent, engine::LayoutReader& reader)
{
    return RVLabel::create();
}

std::optional<engine::PropertySpec> RVLabelLoader::propertySpec(std::string_view name) const
{
    if (auto spec = labelprops::spec(name)) {
        return spec;
    }
    return NodeLoader::propertySpec(name);
}

bool RVLabelLoader::onHandleProperty(engine::Node* node, engine::Node* parent, std::string_view name,
                                     const engine::PropertyValue& value, engine::LayoutReader& reader)
{
    auto* label = dynamic_cast<RVLabel*>(node);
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
    // Also reached by label properties with no branch above: they count as handled, so the base
    // loader does not see them.
    return true;
}

engine::Size RVLabelLoader::getLayoutContentSize(engine::Node* node) const
{
    // The cast matters: through an RVLabel pointer the child's size is returned, through a Node
    // pointer the facade's zero size.
    if (auto* label = dynamic_cast<RVLabel*>(node)) {
        return label->getContentSize();
    }
    return NodeLoader::getLayoutContentSize(node);
}

void RVLabelLoader::onResolvedSize(engine::Node* node, const engine::Size& size, bool explicitSize)
{
    if (auto* label = dynamic_cast<RVLabel*>(node)) {
        // A size that was only measured is not fed back, since it would turn the text's own extent
        // into a fixed box. The base handler is skipped for labels either way.
        if (explicitSize) {
            label->setDimensions(size);
        }
        return;
    }
    NodeLoader::onResolvedSize(node, size, explicitSize);
}
