// The small pictures of a commander that other screens place: a framed head on its quality's ground, and a bust
// that loads its commander sheet once it is on the screen.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Sprite;
}

/// A framed head icon: an item's or a resource's picture on its quality background inside "icon_kuang.png".
class GeneralHead : public engine::Creatable<GeneralHead, engine::Node> {
public:
    ~GeneralHead() override = default;

    /// Kind 7: the item's picture, downloaded when the sheets lack it; 8: the item's picture; any other: the icon
    /// of that resource kind. A colour of -1 takes the item's own "color".
    bool init(const std::string& name, int color, int kind);
    /// Greys the icon and the frame; the background keeps its colour.
    void doSetGray();

    engine::Sprite* getBackground() const { return m_background; }
    engine::Sprite* getIcon() const { return m_icon; }
    engine::Sprite* getFrame() const { return m_frame; }

private:
    SafeObject<engine::Sprite> m_background;
    SafeObject<engine::Sprite> m_icon;
    SafeObject<engine::Sprite> m_frame;
};

/// A commander's bust, greyed or scaled to a height, built a tenth of a second after it is on the screen.
class GeneralBody : public engine::Creatable<GeneralBody, engine::Node> {
public:
    ~GeneralBody() override = default;

    static GeneralBody* create(const std::string& commanderId, int height, bool grey);
    bool init(const std::string& commanderId, int height, bool grey);
    void onEnter() override;
    void onExit() override;
    void delayFunc(float dt);

private:
    bool m_grey = false;
    std::string m_commanderId;
    int m_height = 0;
};
