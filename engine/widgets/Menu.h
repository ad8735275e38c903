// Menus: a layer of items that run a callback when tapped.
#pragma once

#include "engine/scene/Layer.h"

#include <functional>

namespace engine {

/// An item of a menu. It is tapped when a finger goes down and lifts on it.
class MenuItem : public Creatable<MenuItem, Node> {
public:
    using Callback = std::function<void(Ref* sender)>;

    using Node::init;
    bool init(Callback callback);

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    /// Runs the callback when the item is enabled; the item lives through it.
    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    /// The item's box in its parent's space.
    Rect rect() const;

private:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

/// An item drawn by an image for each state: normal, selected (pressed) and disabled; the last two fall back to normal.
class MenuItemSprite : public Creatable<MenuItemSprite, MenuItem> {
public:
    using MenuItem::init;
    bool init(Node* normal, Node* selectedImage, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal.get(); }
    Node* getSelectedImage() const { return m_selectedImage.get(); }
    Node* getDisabledImage() const { return m_disabled.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImages();

    RefPtr<Node> m_normal;
    RefPtr<Node> m_selectedImage;
    RefPtr<Node> m_disabled;
};

/// An item shown by a label (or any node); the label darkens while pressed and greys out while disabled.
class MenuItemLabel : public Creatable<MenuItemLabel, MenuItem> {
public:
    using MenuItem::init;
    bool init(Node* label, Callback callback);
    Node* getLabel() const { return m_label.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    RefPtr<Node> m_label;
    Color3B m_color;
};

/// Holds items as children and claims a touch that lands on an enabled, visible item.
class Menu : public Creatable<Menu, Layer> {
public:
    /// Menus come before the layers that hold them.
    static constexpr int kDefaultMenuPriority = -128;

    bool init();
    bool init(const std::vector<MenuItem*>& items);
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    /// Lays the items out one above the other, centred, with the given gap.
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontallyWithPadding(float padding);

    bool onTouchBegan(Touch* touch, TouchEvent* event) override;
    void onTouchMoved(Touch* touch, TouchEvent* event) override;
    void onTouchEnded(Touch* touch, TouchEvent* event) override;
    void onTouchCancelled(Touch* touch, TouchEvent* event) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

private:
    MenuItem* itemForTouch(Touch* touch) const;

    RefPtr<MenuItem> m_selectedItem;
    bool m_tracking = false;
    bool m_enabled = true;
};

} // namespace engine
