// The node that a window keeps beside a player's portrait sprite: it shows the built-in portrait of the player.
// Portraits given by a web address are switched off, so those calls change nothing.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>

class PlayerDataInfo;

namespace engine {
class Scale9Sprite;
class SpriteFrame;
} // namespace engine

class RVUserHImgNode : public engine::Creatable<RVUserHImgNode, engine::Node> {
public:
    bool init();

    /// Shows the kept icon name on the sprite at that scale and keeps the sprite.
    void initPciHImg(engine::Sprite* sprite, float scale);
    void showPciHImg();
    /// Shows the player's built-in portrait at the sprite's own scale; a custom picture leaves the sprite as it is.
    void initPciHImgUrl(engine::Sprite* sprite, PlayerDataInfo* player, float scale);
    /// Downloaded portraits are switched off: empties the address and returns.
    void initPciHImgUrl(engine::Sprite* sprite, std::string& address, float scale);
    void initPciHImgUrl2(engine::Node* container, std::string& address, float scale, float largestSize,
                         bool clearContainer, const engine::Vec2& position);
    /// The frame of that name, or a frame over the image file of that name, or null.
    engine::SpriteFrame* getPciHSpriteFrame(const std::string& name);
    /// Answers of the image cache; one without an object changes nothing.
    void onMyPciHImgLoaded(engine::Ref* answer);
    void dealMyPciHImgBack(engine::Ref* answer);
    void dealFbPciHLoaded(engine::Ref* answer);
    void initPciHImg9Bg(engine::Scale9Sprite* background) {}
    void initPciHImgBg(engine::Sprite* background) {}

    const std::string& getIconName() const { return m_iconName; }
    float getScaleValue() const { return m_scaleValue; }

private:
    std::string m_pictureAddress;
    SafeObject<engine::Sprite> m_sprite;
    float m_scaleValue = 0;
    std::string m_iconName = "no_iconFlag.png";
};
