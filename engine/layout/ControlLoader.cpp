#include "engine/layout/ControlLoader.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Scale9SpriteLoader.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ScrollView.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

struct HandlerProperty {
    std::string_view name;
    ControlEvent event;
};
constexpr std::array kHandlers{
    HandlerProperty{"on", ControlEvent::TouchUpInside},
    HandlerProperty{"onTouchDown", ControlEvent::TouchDown},
    HandlerProperty{"onValueChanged", ControlEvent::ValueChanged},
};

constexpr std::array kDirections{
    PropertyChoice{"none", static_cast<int>(ScrollView::Direction::None)},
    PropertyChoice{"horizontal", static_cast<int>(ScrollView::Direction::Horizontal)},
    PropertyChoice{"vertical", static_cast<int>(ScrollView::Direction::Vertical)},
    PropertyChoice{"both", static_cast<int>(ScrollView::Direction::Both)},
};

/// A button property with a form for each state: `image`, `highlightedImage`, `disabledImage`, `selectedImage`.
struct StatePrefix {
    std::string_view prefix;
    ControlState state;
};
constexpr std::array kStatePrefixes{
    StatePrefix{"", ControlState::Normal},
    StatePrefix{"highlighted", ControlState::Highlighted},
    StatePrefix{"disabled", ControlState::Disabled},
    StatePrefix{"selected", ControlState::Selected},
};

/// The state that `name` names as a state's prefix before `stem` ("image", or "Image" after a prefix).
std::optional<ControlState> stateOf(std::string_view name, std::string_view stem)
{
    for (const StatePrefix& each : kStatePrefixes) {
        if (!name.starts_with(each.prefix))
            continue;
        const std::string_view rest = name.substr(each.prefix.size());
        if (rest.size() != stem.size() || rest.empty())
            continue;
        const char first = each.prefix.empty() ? stem[0] : static_cast<char>(std::toupper(stem[0]));
        if (rest[0] == first && rest.substr(1) == stem.substr(1))
            return each.state;
    }
    return std::nullopt;
}

constexpr std::array kInputModes{
    PropertyChoice{"any", static_cast<int>(EditBoxInputMode::Any)},
    PropertyChoice{"email", static_cast<int>(EditBoxInputMode::EmailAddress)},
    PropertyChoice{"numeric", static_cast<int>(EditBoxInputMode::Numeric)},
    PropertyChoice{"phone", static_cast<int>(EditBoxInputMode::PhoneNumber)},
    PropertyChoice{"url", static_cast<int>(EditBoxInputMode::Url)},
    PropertyChoice{"decimal", static_cast<int>(EditBoxInputMode::Decimal)},
    PropertyChoice{"singleline", static_cast<int>(EditBoxInputMode::SingleLine)},
};
constexpr std::array kInputFlags{
    PropertyChoice{"password", static_cast<int>(EditBoxInputFlag::Password)},
    PropertyChoice{"sensitive", static_cast<int>(EditBoxInputFlag::Sensitive)},
    PropertyChoice{"words", static_cast<int>(EditBoxInputFlag::InitialCapsWord)},
    PropertyChoice{"sentences", static_cast<int>(EditBoxInputFlag::InitialCapsSentence)},
    PropertyChoice{"caps", static_cast<int>(EditBoxInputFlag::InitialCapsAllCharacters)},
};
constexpr std::array kReturnTypes{
    PropertyChoice{"default", static_cast<int>(KeyboardReturnType::Default)},
    PropertyChoice{"done", static_cast<int>(KeyboardReturnType::Done)},
    PropertyChoice{"send", static_cast<int>(KeyboardReturnType::Send)},
    PropertyChoice{"search", static_cast<int>(KeyboardReturnType::Search)},
    PropertyChoice{"go", static_cast<int>(KeyboardReturnType::Go)},
};

/// `strokeColor` or `strokeSize` of a label: each keeps the other part of the outline as it was.
void applyStroke(LabelTTF& label, std::string_view name, const PropertyValue& value)
{
    const FontStroke stroke = label.getTextDefinition().stroke;
    if (name == "strokeColor")
        label.enableStroke(value.asColor3(), stroke.size);
    else
        label.enableStroke(stroke.color, value.asFloat());
}

/// Gives a state its picture: the state's own background shows the new frame (keeping its insets), or a new one
/// takes the insets of the normal background.
void setBackgroundPicture(ControlButton& button, SpriteFrame* frame, ControlState state)
{
    Scale9Sprite* normal = button.getBackgroundSpriteForState(ControlState::Normal);
    Scale9Sprite* own = button.getBackgroundSpriteForState(state);
    if (own && (state == ControlState::Normal || own != normal)) {
        own->setSpriteFrame(frame);
        button.needsLayout();
        return;
    }
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(frame);
    if (normal)
        sprite->setCapInsets(normal->getCapInsets());
    button.setBackgroundSpriteForState(sprite, state);
}

} // namespace

ControlLoader* ControlLoader::loader()
{
    auto* result = new ControlLoader();
    result->autorelease();
    return result;
}

Node* ControlLoader::createNode(Node* parent, LayoutReader& reader)
{
    return Control::create();
}

std::optional<PropertySpec> ControlLoader::propertySpec(std::string_view name) const
{
    for (const HandlerProperty& handler : kHandlers)
        if (handler.name == name)
            return PropertySpec{PropertyType::Handler};
    if (name == "enabled" || name == "selected")
        return PropertySpec{PropertyType::Check};
    return LayerLoader::propertySpec(name);
}

bool ControlLoader::onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                                     LayoutReader& reader)
{
    auto* control = dynamic_cast<Control*>(node);
    if (!control)
        return LayerLoader::onHandleProperty(node, parent, name, value, reader);
    for (const HandlerProperty& handler : kHandlers) {
        if (handler.name != name)
            continue;
        // An owner without that handler leaves the control without an action for the event.
        if (ControlHandler resolved = reader.resolveControlHandler(value.asString()))
            control->addTargetWithActionForControlEvents(reader.getOwner(), std::move(resolved), handler.event);
        return true;
    }
    if (name == "enabled")
        control->setEnabled(value.asBool());
    else if (name == "selected")
        control->setSelected(value.asBool());
    else
        return LayerLoader::onHandleProperty(node, parent, name, value, reader);
    return true;
}

ControlButtonLoader* ControlButtonLoader::loader()
{
    auto* result = new ControlButtonLoader();
    result->autorelease();
    return result;
}

Node* ControlButtonLoader::createNode(Node* parent, LayoutReader& reader)
{
    return ControlButton::create();
}

std::optional<PropertySpec> ControlButtonLoader::propertySpec(std::string_view name) const
{
    if (stateOf(name, "titleColor"))
        return PropertySpec{PropertyType::Color3};
    if (stateOf(name, "title"))
        return PropertySpec{PropertyType::Text};
    if (stateOf(name, "image"))
        return PropertySpec{PropertyType::SpriteFrame};
    if (name == "insets")
        return PropertySpec{PropertyType::Insets};
    if (name == "fontName")
        return PropertySpec{PropertyType::FontName};
    if (name == "fontSize" || name == "strokeSize")
        return PropertySpec{PropertyType::Float};
    if (name == "strokeColor")
        return PropertySpec{PropertyType::Color3};
    if (name == "zoomOnTouchDown")
        return PropertySpec{PropertyType::Check};
    return ControlLoader::propertySpec(name);
}

bool ControlButtonLoader::onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                                           LayoutReader& reader)
{
    auto* button = dynamic_cast<ControlButton*>(node);
    if (!button)
        return ControlLoader::onHandleProperty(node, parent, name, value, reader);
    if (const auto state = stateOf(name, "titleColor")) {
        button->setTitleColorForState(value.asColor3(), *state);
    } else if (const auto titled = stateOf(name, "title")) {
        button->setTitleForState(value.asString(), *titled);
    } else if (const auto pictured = stateOf(name, "image")) {
        if (SpriteFrame* frame = Scale9SpriteLoader::findPicture(value.asString(), reader))
            setBackgroundPicture(*button, frame, *pictured);
    } else if (name == "insets") {
        const layout::Padding insets = value.asInsets();
        for (const StatePrefix& each : kStatePrefixes) {
            if (Scale9Sprite* sprite = button->getBackgroundSpriteForState(each.state)) {
                sprite->setInsetLeft(insets.left);
                sprite->setInsetTop(insets.top);
                sprite->setInsetRight(insets.right);
                sprite->setInsetBottom(insets.bottom);
            }
        }
        button->needsLayout();
    } else if (name == "fontName") {
        button->setTitleTTFForState(value.asString(), ControlState::Normal);
    } else if (name == "fontSize") {
        button->setTitleTTFSizeForState(value.asFloat(), ControlState::Normal);
    } else if (name == "strokeColor" || name == "strokeSize") {
        // Every system-font title of the button takes the outline.
        for (const StatePrefix& each : kStatePrefixes)
            if (auto* title = dynamic_cast<LabelTTF*>(button->getTitleLabelForState(each.state)))
                applyStroke(*title, name, value);
        button->needsLayout();
    } else if (name == "zoomOnTouchDown") {
        button->setZoomOnTouchDown(value.asBool());
    } else {
        return ControlLoader::onHandleProperty(node, parent, name, value, reader);
    }
    return true;
}

Size ControlButtonLoader::getLayoutContentSize(Node* node) const
{
    // The button's own size: its title and margins, or its preferred size.
    if (dynamic_cast<ControlButton*>(node))
        return node->getContentSize();
    return ControlLoader::getLayoutContentSize(node);
}

void ControlButtonLoader::onResolvedSize(Node* node, const Size& size, bool explicitSize)
{
    auto* button = dynamic_cast<ControlButton*>(node);
    if (!button) {
        ControlLoader::onResolvedSize(node, size, explicitSize);
        return;
    }
    // A button the layout does not size keeps fitting its title.
    if (explicitSize)
        button->setPreferredSize(size);
}

EditBoxLoader* EditBoxLoader::loader()
{
    auto* result = new EditBoxLoader();
    result->autorelease();
    return result;
}

Node* EditBoxLoader::createNode(Node* parent, LayoutReader& reader)
{
    return EditBox::create(kDefaultSize, Scale9Sprite::create());
}

std::optional<PropertySpec> EditBoxLoader::propertySpec(std::string_view name) const
{
    if (name == "text" || name == "placeholder")
        return PropertySpec{PropertyType::Text};
    if (name == "placeholderColor" || name == "fontColor")
        return PropertySpec{PropertyType::Color3};
    if (name == "inputMode")
        return PropertySpec{PropertyType::IntegerLabeled, kInputModes};
    if (name == "inputFlag")
        return PropertySpec{PropertyType::IntegerLabeled, kInputFlags};
    if (name == "returnType")
        return PropertySpec{PropertyType::IntegerLabeled, kReturnTypes};
    if (name == "maxLength")
        return PropertySpec{PropertyType::Integer};
    return ControlButtonLoader::propertySpec(name);
}

bool EditBoxLoader::onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                                     LayoutReader& reader)
{
    auto* box = dynamic_cast<EditBox*>(node);
    if (!box)
        return ControlButtonLoader::onHandleProperty(node, parent, name, value, reader);
    if (name == "text") {
        box->setText(value.asString());
    } else if (name == "placeholder") {
        box->setPlaceHolder(value.asString());
    } else if (name == "placeholderColor") {
        box->setPlaceholderFontColor(value.asColor3());
    } else if (name == "fontColor") {
        box->setFontColor(value.asColor3());
    } else if (name == "fontName") {
        box->setFontName(value.asString());
        box->setPlaceholderFontName(value.asString());
    } else if (name == "fontSize") {
        box->setFontSize(value.asFloat());
        box->setPlaceholderFontSize(value.asFloat());
    } else if (name == "inputMode") {
        box->setInputMode(static_cast<EditBoxInputMode>(value.asInt()));
    } else if (name == "inputFlag") {
        box->setInputFlag(static_cast<EditBoxInputFlag>(value.asInt()));
    } else if (name == "returnType") {
        box->setReturnType(static_cast<KeyboardReturnType>(value.asInt()));
    } else if (name == "maxLength") {
        box->setMaxLength(value.asInt());
    } else {
        return ControlButtonLoader::onHandleProperty(node, parent, name, value, reader);
    }
    return true;
}

ScrollViewLoader* ScrollViewLoader::loader()
{
    auto* result = new ScrollViewLoader();
    result->autorelease();
    return result;
}

Node* ScrollViewLoader::createNode(Node* parent, LayoutReader& reader)
{
    return ScrollView::create();
}

std::optional<PropertySpec> ScrollViewLoader::propertySpec(std::string_view name) const
{
    if (name == "direction")
        return PropertySpec{PropertyType::IntegerLabeled, kDirections};
    if (name == "bounceable" || name == "clipping")
        return PropertySpec{PropertyType::Check};
    return LayerLoader::propertySpec(name);
}

bool ScrollViewLoader::onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                                        LayoutReader& reader)
{
    auto* scroll = dynamic_cast<ScrollView*>(node);
    if (!scroll)
        return LayerLoader::onHandleProperty(node, parent, name, value, reader);
    if (name == "direction")
        scroll->setDirection(static_cast<ScrollView::Direction>(value.asInt()));
    else if (name == "bounceable")
        scroll->setBounceable(value.asBool());
    else if (name == "clipping")
        scroll->setClippingToBounds(value.asBool());
    else
        return LayerLoader::onHandleProperty(node, parent, name, value, reader);
    return true;
}

void ScrollViewLoader::onResolvedSize(Node* node, const Size& size, bool explicitSize)
{
    if (auto* scroll = dynamic_cast<ScrollView*>(node)) {
        scroll->setViewSize(size);
        // Until code gives it content, the container covers the view, so that children placed in it show.
        const Size content = scroll->getContentSize();
        if (content.width <= 0 && content.height <= 0)
            scroll->setContentSize(size);
    } else
        LayerLoader::onResolvedSize(node, size, explicitSize);
}

} // namespace engine
