/*
 * Owns a GL frame buffer whose colour goes to a texture, and a child sprite that shows that
 * texture in the scene. `begin` pushes the frame buffer onto the Renderer's stack of targets and
 * `end` pops it, so what is submitted between them lands in the texture. Clears run as custom
 * commands of the Renderer, which keeps them in order with batched quads. Reading back flushes the
 * batch first, then turns GL's bottom-up rows into a top-down Image.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

constexpr float kDepthRange = 10000;

// Asks GL for the current binding, so that callers can put back whatever was bound instead of
// assuming frame buffer 0.
GLint boundFramebuffer()
{
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    return fbo;
}

/// Runs GL clears with the scissor off, so that the whole target is cleared whatever clip is active.
void clearTarget(GLbitfield mask, float r, float g, float b, float a, int stencil)
{
    // glClear obeys the scissor and the write masks, so all of them are opened first. Only the
    // scissor is put back; the masks and clear values stay as set here.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, a);
    glClearStencil(stencil);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(mask);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

} // namespace

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture()
{
    destroyBuffers();
}

void RenderTexture::destroyBuffers()
{
    // Names are set to zero after deletion, so a failed `init` followed by the destructor deletes
    // nothing twice. Deleting needs the GL context to be current.
    if (m_stencilBuffer)
        glDeleteRenderbuffers(1, &m_stencilBuffer);
    if (m_framebuffer)
        glDeleteFramebuffers(1, &m_framebuffer);
    m_stencilBuffer = 0;
    m_framebuffer = 0;
}

bool RenderTexture::init(int width, int height)
{
    if (!Node::init())
        return false;
    if (width <= 0 || height <= 0) {
        logError("RenderTexture: a size of {} x {} cannot be drawn into", width, height);
        return false;
    }
    if (!Director::getInstance().getRenderer()) {
        logError("RenderTexture: no GL context");
        return false;
    }
    m_pixelsWide = width;
    m_pixelsHigh = height;

    // `m_texture` takes its reference before the one from `new` is released; the other order could
    // destroy the texture at once.
    auto* texture = new Texture2D();
    m_texture = texture;
    texture->release();
    if (!texture->initEmpty(width, height))
        return false;
    // The colours in the target count as already multiplied by alpha, which the sprite's blend
    // function below and the flag given to Image in `newImage` both rely on.
    texture->setPremultipliedAlpha(true);

    const GLint previous = boundFramebuffer();
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    // A stencil buffer lets stencil clipping work inside the texture too.
    glGenRenderbuffers(1, &m_stencilBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_stencilBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_stencilBuffer);
    // If the driver refuses this stencil format, the attachment is dropped and completeness is
    // tested again with colour alone. The texture then still works, without a stencil.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &m_stencilBuffer);
        m_stencilBuffer = 0;
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete)
        clearTarget(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, 0, 0, 0, 0, 0);
    // The earlier binding is restored before the result is judged, so a failure does not leave the
    // half-built frame buffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        logError("RenderTexture: the frame buffer of {} x {} is incomplete", width, height);
        destroyBuffers();
        return false;
    }

    Sprite* sprite = Sprite::create(texture);
    if (!sprite)
        return false;
    m_sprite = sprite;
    // GL rows run bottom-up.
    sprite->setFlipY(true);
    sprite->setBlendFunc(kBlendAlphaPremultiplied);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setPosition(Vec2(static_cast<float>(width) / 2, static_cast<float>(height) / 2));
    addChild(sprite);
    return true;
}

void RenderTexture::begin()
{
    Renderer* renderer = Director::getInstance().getRenderer();
    // A second `begin` before `end` does nothing, so one object never has two targets on the
    // stack, and a single `end` closes the pair.
    if (!renderer || !m_framebuffer || m_began)
        return;
    // An empty visible rectangle is what the Renderer reports while its stack is empty. A base
    // target is needed then, because `popRenderTarget` refuses to remove the last one.
    if (renderer->getVisibleRect().size.width <= 0) {
        // Outside a frame (before the first one, or with drawing off) the screen is no target yet; it becomes the
        // one that `end` returns to.
        const Director& director = Director::getInstance();
        renderer->pushRenderTarget(static_cast<uint32_t>(boundFramebuffer()), director.getWinSizeInPixels(),
                                   director.getProjection());
    }
    // One unit is one pixel, with the origin at the bottom left: in a texture 200 wide, x = 0 maps
    // to -1 and x = 200 to 1.
    const Mat4 projection = glm::ortho(0.f, static_cast<float>(m_pixelsWide), 0.f, static_cast<float>(m_pixelsHigh),
                                       -kDepthRange, kDepthRange);
    renderer->pushRenderTarget(m_framebuffer, Size(static_cast<float>(m_pixelsWide), static_cast<float>(m_pixelsHigh)),
                               projection);
    m_began = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, int stencil)
{
    begin();
    // `begin` reports no failure itself; the flag shows whether the texture is the target. Without
    // this test the clear would wipe whatever else is bound.
    if (!m_began)
        return;
    Renderer* renderer = Director::getInstance().getRenderer();
    // The command runs at once, after the target was bound by `begin`. Going through the Renderer
    // also makes it forget its cached GL state.
    renderer->addCustomCommand([=] { clearTarget(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, r, g, b, a, stencil); });
}

void RenderTexture::end()
{
    if (!m_began)
        return;
    Renderer* renderer = Director::getInstance().getRenderer();
    if (renderer)
        renderer->popRenderTarget();
    m_began = false;
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

Image RenderTexture::newImage() const
{
    Renderer* renderer = Director::getInstance().getRenderer();
    if (!renderer || !m_framebuffer)
        return Image();
    // Quads still waiting in the batch are drawn now; otherwise they would be missing from the
    // pixels read below.
    renderer->flush();
    std::vector<uint8_t> pixels(static_cast<size_t>(m_pixelsWide) * static_cast<size_t>(m_pixelsHigh) * 4);
    const GLint previous = boundFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // Packs rows without padding, as Image accepts only width * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_pixelsWide, m_pixelsHigh, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL's first row is the bottom one, hence the flip. The last argument marks the colours as
    // premultiplied, so that saving divides them by alpha.
    Image image(m_pixelsWide, m_pixelsHigh, std::move(pixels), true);
    image.flipVertically();
    return image;
}

bool RenderTexture::saveToFile(const std::string& path) const
{
    const Image image = newImage();
    if (image.isNull()) {
        logError("RenderTexture: {}: nothing to save without a GL context", path);
        return false;
    }
    return image.saveToFile(path);
}

} // namespace engine
