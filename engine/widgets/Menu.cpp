/*
 * Turns touches into callbacks for the items of a menu layer. A touch is tested against the
 * children when it begins and as it moves; the item under the finger is told it is selected, and
 * the one still selected when the finger lifts is activated. The selected item and the tracking
 * flag carry that state between the touch handlers. Sprite and label items pass each state change
 * to the base item first, then read its flags to pick an image or a colour.
 */
#include "engine/widgets/Menu.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {
namespace {

constexpr Color3B kPressedTint{180, 180, 180};

bool visibleUpToRoot(const Node* node)
{
    for (; node; node = node->getEngineParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

} // namespace

bool MenuItem::init(Callback callback)
{
    if (!Node::init())
        return false;
    // The menu's alignment methods place items by their centres and count on this anchor.
    setAnchorPoint({0.5f, 0.5f});
    m_callback = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (!m_enabled || !m_callback)
        return;
    // The callback may remove this item or set another callback; the extra reference and the
    // copied function keep both alive until the call returns.
    RefPtr<MenuItem> self(this);
    const Callback callback = m_callback;
    callback(this);
}

Rect MenuItem::rect() const
{
    return boundingBox();
}

bool MenuItemSprite::init(Node* normal, Node* selectedImage, Node* disabled, Callback callback)
{
    if (!MenuItem::init(std::move(callback)))
        return false;
    setNormalImage(normal);
    setSelectedImage(selectedImage);
    setDisabledImage(disabled);
    if (m_normal)
        setContentSize(m_normal->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Swaps the child held in one slot; null empties it. The slot is written before the refresh, which
// reads the slots to decide what to show.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image)
{
    if (slot.get() == image)
        return;
    if (slot)
        removeChild(slot.get(), true);
    slot = image;
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(m_normal, image);
    if (image)
        setContentSize(image->getContentSize());
}
void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(m_selectedImage, image);
}
void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(m_disabled, image);
}

void MenuItemSprite::updateImages()
{
    Node* shown = m_normal.get();
    // Disabled wins over pressed: an item that is both, with no disabled image, shows the normal
    // one.
    if (!isEnabled() && m_disabled)
        shown = m_disabled.get();
    else if (isEnabled() && isSelected() && m_selectedImage)
        shown = m_selectedImage.get();
    for (Node* image : {m_normal.get(), m_selectedImage.get(), m_disabled.get()}) {
        if (image)
            image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImages();
}

bool MenuItemLabel::init(Node* label, Callback callback)
{
    if (!label || !MenuItem::init(std::move(callback)))
        return false;
    m_label = label;
    // Read before any tint is applied, as release and enabling bring this colour back.
    m_color = label->getColor();
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    addChild(label);
    setContentSize(label->getContentSize());
    return true;
}

void MenuItemLabel::selected()
{
    MenuItem::selected();
    if (isEnabled())
        m_label->setColor(kPressedTint);
}

void MenuItemLabel::unselected()
{
    MenuItem::unselected();
    m_label->setColor(isEnabled() ? m_color : colors::kGray);
}

void MenuItemLabel::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    m_label->setColor(enabled ? m_color : colors::kGray);
}

bool Menu::init()
{
    return init({});
}

bool Menu::init(const std::vector<MenuItem*>& items)
{
    if (!Layer::init())
        return false;
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchPriority(kDefaultMenuPriority);
    setTouchEnabled(true);
    // A menu sits like a layer: its origin is its lower left corner, at the centre of the screen by default.
    const Size win = Director::getInstance().getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    int z = 0;
    for (MenuItem* item : items) {
        // Null entries are skipped. Later items get a higher z-order, so where two overlap the
        // later one takes the touch.
        if (item)
            addChild(item, z++);
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    // Starting at minus one padding cancels the gap added after the last child. Heights 40 and 20
    // with padding 10 give 70: y starts at 35, the centres land at 15 and -25, and the column ends
    // at -35.
    float height = -padding;
    for (Node* child : getChildren())
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    float width = -padding;
    for (Node* child : getChildren())
        width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

MenuItem* Menu::itemForTouch(Touch* touch) const
{
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    // The topmost item wins: children are in draw order.
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(point))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, TouchEvent*)
{
    if (m_tracking || !m_enabled || !visibleUpToRoot(this))
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    m_selectedItem = item;
    m_tracking = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, TouchEvent*)
{
    if (!m_tracking)
        return;
    MenuItem* item = itemForTouch(touch);
    // The selection may be null while tracking: sliding off an item deselects it, and sliding back
    // or onto another selects again within the same touch.
    if (item == m_selectedItem.get())
        return;
    if (m_selectedItem)
        m_selectedItem->unselected();
    m_selectedItem = item;
    if (item)
        item->selected();
}

void Menu::onTouchEnded(Touch*, TouchEvent*)
{
    // Tracking ends before the callback runs, so the callback finds the menu ready for a new
    // touch. The extra reference below keeps the menu alive meanwhile.
    m_tracking = false;
    if (RefPtr<MenuItem> item = std::move(m_selectedItem)) {
        RefPtr<Menu> self(this);
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*, TouchEvent*)
{
    m_tracking = false;
    if (RefPtr<MenuItem> item = std::move(m_selectedItem))
        item->unselected();
}

void Menu::removeChild(Node* child, bool cleanup)
{
    // Forgetting the item keeps a later lift from activating one that has left the menu. Tracking
    // goes on, so the finger can still reach another item.
    if (child && child == m_selectedItem.get())
        m_selectedItem.reset();
    Layer::removeChild(child, cleanup);
}

void Menu::onExit()
{
    // A touch cut short by the exit would otherwise leave tracking on, and onTouchBegan would
    // refuse new touches.
    if (m_tracking) {
        if (m_selectedItem)
            m_selectedItem->unselected();
        m_selectedItem.reset();
        m_tracking = false;
    }
    Layer::onExit();
}

} // namespace engine
