/*
 * Keeps the sheet's texture together with the blend function that matches its alpha; the init
 * overloads funnel into setTexture, and the capacity they take has no effect.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode::SpriteBatchNode() = default;
SpriteBatchNode::~SpriteBatchNode() = default;

bool SpriteBatchNode::init()
{
    return init(static_cast<Texture2D*>(nullptr));
}

bool SpriteBatchNode::init(Texture2D* texture, unsigned)
{
    if (!Node::init())
        return false;
    setTexture(texture);
    return true;
}

bool SpriteBatchNode::init(const std::string& file, unsigned capacity)
{
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    return texture && init(texture, capacity);
}

Texture2D* SpriteBatchNode::getTexture() const
{
    return m_texture.get();
}

void SpriteBatchNode::setTexture(Texture2D* texture)
{
    m_texture = texture;
    // Replaces a blend set earlier with setBlendFunc; a null texture gets the premultiplied blend.
    m_blendFunc = texture && !texture->hasPremultipliedAlpha() ? kBlendAlphaNonPremultiplied : kBlendAlphaPremultiplied;
}

} // namespace engine
