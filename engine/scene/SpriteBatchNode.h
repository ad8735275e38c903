// A parent for many sprites of one sheet. It accepts children of any texture: the renderer does the batching, so this
// node only keeps the texture and blend function that its children are expected to share.
#pragma once

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture2D;

class SpriteBatchNode : public Creatable<SpriteBatchNode, Node> {
public:
    static constexpr unsigned kDefaultCapacity = 29;

    SpriteBatchNode();
    ~SpriteBatchNode() override;
    bool init();
    bool init(Texture2D* texture, unsigned capacity = kDefaultCapacity);
    /// Null, with a log line, when the image cannot be loaded.
    bool init(const std::string& file, unsigned capacity = kDefaultCapacity);

    Texture2D* getTexture() const;
    void setTexture(Texture2D* texture);
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

private:
    RefPtr<Texture2D> m_texture;
    BlendFunc m_blendFunc = kBlendAlphaPremultiplied;
};

} // namespace engine
