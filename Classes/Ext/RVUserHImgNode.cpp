/*
 * Puts a player's built-in portrait on a sprite that the caller owns the layout of. The overload
 * of initPciHImgUrl that takes a player stores the icon name and shows it; initPciHImg shows the
 * stored name at a given scale, so before a player is given it uses the default icon. It then asks
 * the image cache with an empty address, and the answers end in onMyPciHImgLoaded, which changes
 * nothing.
 */
#include "Ext/RVUserHImgNode.h"
#include "view/guiExt/JXUrlImageCache.h"

#include "Ext/RVReloadRes.h"
#include "model/PlayerDataInfo.h"

#include "engine/actions/ActionInstant.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

bool RVUserHImgNode::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    m_scaleValue = 0;
    return true;
}

void RVUserHImgNode::initPciHImg(engine::Sprite* sprite, float scale)
{
    // A null sprite returns before anything changes, so the sprite kept earlier stays.
    if (!sprite) {
        return;
    }
    m_scaleValue = scale;
    sprite->setScale(scale);
    sprite->setDisplayFrame(RVReloadRes::load_resource(m_iconName));
    m_sprite = sprite;
    if (!m_pictureAddress.empty()) {
        JXUrlImageCache::shared()->cancelImageLoad(m_pictureAddress, this);
        m_pictureAddress.clear();
    }
    showPciHImg();
}

void RVUserHImgNode::showPciHImg()
{
    m_pictureAddress.clear();
    // The image cache answers an empty address at once and without an object: nothing changes.
    JXUrlImageCache::shared()->loadImageAsync(
        m_pictureAddress, engine::CallFuncO::create(this, &RVUserHImgNode::onMyPciHImgLoaded, nullptr));
}

void RVUserHImgNode::initPciHImgUrl(engine::Sprite* sprite, PlayerDataInfo* player, float scale)
{
    if (!sprite || !player) {
        return;
    }
    // Stored before the test for a custom picture, so that a later initPciHImg has the built-in
    // icon to show in either case.
    m_iconName = player->getIcon();
    if (player->isUserCustomsIcon()) {
        // A copy, because the overload below empties the string it is given; the player's own
        // address stays.
        std::string address = player->getCustomsIconUrl();
        initPciHImgUrl(sprite, address, sprite->getScale());
        return;
    }
    sprite->setDisplayFrame(RVReloadRes::load_resource(m_iconName));
}

void RVUserHImgNode::initPciHImgUrl(engine::Sprite* sprite, std::string& address, float scale)
{
    // This empties the caller's own string, so pass a copy if the address is still needed.
    address.clear();
}

void RVUserHImgNode::initPciHImgUrl2(engine::Node* container, std::string& address, float scale, float largestSize,
                                     bool clearContainer, const engine::Vec2& position)
{
    address.clear();
}

engine::SpriteFrame* RVUserHImgNode::getPciHSpriteFrame(const std::string& name)
{
    // The loaded frames are tried first; only a miss reads the name as an image file.
    if (engine::SpriteFrame* frame = RVReloadRes::get_sf(name)) {
        return frame;
    }
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(name);
    if (!texture) {
        return nullptr;
    }
    const engine::Size size = texture->getContentSize();
    // The frame covers the whole picture.
    return engine::SpriteFrame::create(texture, engine::Rect(0, 0, size.width, size.height));
}

void RVUserHImgNode::onMyPciHImgLoaded(engine::Ref* answer)
{
    // Downloaded portraits are switched off: the cache only ever answers the empty address, without an object, and
    // the window's own portrait stays as it is.
}

// Both this and dealFbPciHLoaded forward to the one handler, so a change there reaches all three.
void RVUserHImgNode::dealMyPciHImgBack(engine::Ref* answer)
{
    onMyPciHImgLoaded(answer);
}

void RVUserHImgNode::dealFbPciHLoaded(engine::Ref* answer)
{
    onMyPciHImgLoaded(answer);
}
