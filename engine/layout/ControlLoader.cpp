#include "engine/layout/ControlLoader.h"

#include "engine/layout/LayoutReader.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ScrollView.h"

#include <array>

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
