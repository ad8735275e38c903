#include "engine/text/LabelTTF.h"
#include "engine/text/LabelTextures.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Integer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>

#include <fmt/format.h>

namespace engine {
namespace {

/// The textures of labels drawn lately, so that a window opened again, or a list of like rows, does not shape and
/// draw the same texts anew. Bounded by the pixels it holds; the least recently used go first. A text that a live
/// label moves on from (a clock's last second) goes at once unless another label still shows it: it is seldom drawn
/// again, and a ticking label would otherwise fill the cache with its every text.
class SharedLabelTextures {
public:
    static constexpr size_t kMaxBytes = size_t(16) << 20;
    /// A texture larger than this is a page of text, unlikely to be drawn alike again.
    static constexpr size_t kMaxEntryBytes = size_t(1) << 20;

    struct Entry {
        RefPtr<Texture2D> texture;
        RenderedText metrics;
    };

    static SharedLabelTextures& get()
    {
        static auto* cache = new SharedLabelTextures();
        return *cache;
    }

    const Entry* find(const std::string& key)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return nullptr;
        m_order.splice(m_order.begin(), m_order, found->second);
        return &found->second->second;
    }

    void put(const std::string& key, Texture2D* texture, const RenderedText& metrics)
    {
        const size_t bytes = bytesOf(metrics);
        if (key.empty() || bytes > kMaxEntryBytes || m_index.contains(key))
            return;
        RenderedText kept = metrics;
        kept.pixels.clear();
        m_order.emplace_front(key, Entry{RefPtr<Texture2D>(texture), std::move(kept)});
        m_index[key] = m_order.begin();
        m_bytes += bytes;
        while (m_bytes > kMaxBytes && !m_order.empty()) {
            m_bytes -= bytesOf(m_order.back().second.metrics);
            m_index.erase(m_order.back().first);
            m_order.pop_back();
        }
    }

    /// Drops the entry of the key when it holds this texture and nothing but the cache and `holders` references
    /// hold it.
    void forget(const std::string& key, const Texture2D* texture, unsigned holders)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return;
        const Entry& entry = found->second->second;
        if (entry.texture.get() != texture || texture->getReferenceCount() > holders + 1)
            return;
        m_bytes -= bytesOf(entry.metrics);
        m_order.erase(found->second);
        m_index.erase(found);
    }

    size_t size() const { return m_index.size(); }

    void clear()
    {
        m_index.clear();
        m_order.clear();
        m_bytes = 0;
    }

private:
    using Item = std::pair<std::string, Entry>;

    static size_t bytesOf(const RenderedText& metrics)
    {
        return size_t(metrics.pixelWidth) * size_t(metrics.pixelHeight) * 4;
    }

    std::list<Item> m_order;
    std::unordered_map<std::string, std::list<Item>::iterator> m_index;
    size_t m_bytes = 0;
};

/// Everything that the pixels of an unpressed label depend on.
std::string cacheKeyOf(const std::string& text, const TextRenderRequest& request)
{
    const FontDefinition& f = request.font;
    return fmt::format("{}\x1f{}\x1f{}|{}|{}|{}x{}|{},{},{}|{}:{}x{}:{}:{}|{}:{},{},{}:{}|{}", text, f.fontName,
                       f.fontSize, int(f.alignment), int(f.vertAlignment), f.dimensions.width, f.dimensions.height,
                       f.fontFillColor.r, f.fontFillColor.g, f.fontFillColor.b, f.shadow.enabled, f.shadow.offset.width,
                       f.shadow.offset.height, f.shadow.blur, f.shadow.opacity, f.stroke.enabled, f.stroke.color.r,
                       f.stroke.color.g, f.stroke.color.b, f.stroke.size, request.scale);
}

uint8_t modulate(uint8_t a, uint8_t b)
{
    return static_cast<uint8_t>(a * b / 255);
}

Color3B modulate(Color3B a, Color3B b)
{
    return {modulate(a.r, b.r), modulate(a.g, b.g), modulate(a.b, b.b)};
}

/// Moves a label to the key of its new text or look. The texture of the old key leaves the shared ones when only
/// the label held it: as its own texture, and as its sprite's when it draws that one.
void moveCacheKey(std::string& current, std::string key, const Texture2D* texture, const Texture2D* drawn)
{
    if (key == current)
        return;
    if (texture)
        SharedLabelTextures::get().forget(current, texture, drawn == texture ? 2 : 1);
    current = std::move(key);
}

} // namespace

LabelTTF::LabelTTF() = default;

LabelTTF::~LabelTTF() = default;

bool LabelTTF::init()
{
    return initWithString("", "", kDefaultFontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

bool LabelTTF::init(std::string_view text, const std::string& fontName, float fontSize)
{
    return initWithString(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

bool LabelTTF::init(std::string_view text, const std::string& fontName, float fontSize, const Size& dimensions,
                    TextHAlignment alignment, TextVAlignment vertAlignment)
{
    return initWithString(text, fontName, fontSize, dimensions, alignment, vertAlignment);
}

bool LabelTTF::init(std::string_view text, const FontDefinition& definition)
{
    if (!Sprite::init())
        return false;
    // Every texture of a label holds premultiplied pixels; an owner may choose another blend afterwards.
    setBlendFunc(kBlendAlphaPremultiplied);
    m_font = definition;
    m_needsRender = true;
    setString(text);
    return true;
}

bool LabelTTF::initWithString(std::string_view text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment alignment, TextVAlignment vertAlignment)
{
    FontDefinition definition;
    definition.fontName = fontName;
    definition.fontSize = fontSize;
    definition.dimensions = dimensions;
    definition.alignment = alignment;
    definition.vertAlignment = vertAlignment;
    return init(text, definition);
}

void LabelTTF::setString(std::string_view text)
{
    if (text == m_string && !m_needsRender)
        return;
    m_string = std::string(text);
    m_marked = parseMarkup(makeValidUtf8(text));
    if (m_linkCallbacks.size() < m_marked.links.size())
        m_linkCallbacks.resize(m_marked.links.size());
    if (m_pressedLink >= static_cast<int>(m_marked.links.size()))
        m_pressedLink = -1;
    updateTexture();
    updateTouchRegistration();
}

void LabelTTF::setFontName(const std::string& fontName)
{
    if (fontName == m_font.fontName)
        return;
    m_font.fontName = fontName;
    updateTexture();
}

void LabelTTF::setFontSize(float size)
{
    if (size == m_font.fontSize)
        return;
    m_font.fontSize = size;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions)
{
    if (dimensions == m_font.dimensions)
        return;
    m_font.dimensions = dimensions;
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment)
{
    if (alignment == m_font.alignment)
        return;
    m_font.alignment = alignment;
    updateTexture();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment)
{
    if (alignment == m_font.vertAlignment)
        return;
    m_font.vertAlignment = alignment;
    updateTexture();
}

void LabelTTF::setTextDefinition(const FontDefinition& definition, bool update)
{
    if (definition == m_font && !m_needsRender)
        return;
    m_font = definition;
    m_needsRender = true;
    if (update)
        updateTexture();
}

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur, bool update)
{
    FontDefinition next = m_font;
    next.shadow = {true, offset, blur, opacity};
    setTextDefinition(next, update);
}

void LabelTTF::disableShadow(bool update)
{
    FontDefinition next = m_font;
    next.shadow.enabled = false;
    setTextDefinition(next, update);
}

void LabelTTF::enableStroke(const Color3B& color, float size, bool update)
{
    FontDefinition next = m_font;
    next.stroke = {true, color, size};
    setTextDefinition(next, update);
}

void LabelTTF::disableStroke(bool update)
{
    FontDefinition next = m_font;
    next.stroke.enabled = false;
    setTextDefinition(next, update);
}

void LabelTTF::setFontFillColor(const Color3B& color, bool update)
{
    FontDefinition next = m_font;
    next.fontFillColor = color;
    setTextDefinition(next, update);
}

void LabelTTF::clearTextureCache()
{
    SharedLabelTextures::get().clear();
}

size_t sharedLabelTextureCount()
{
    return SharedLabelTextures::get().size();
}

TextRenderRequest LabelTTF::renderRequest() const
{
    TextRenderRequest request;
    request.text = &m_marked;
    request.font = m_font;
    request.scale = m_renderScale;
    if (bakesColor())
        request.font.fontFillColor = modulate(m_font.fontFillColor, m_bakedColor);
    return request;
}

void LabelTTF::updateTexture()
{
    m_needsRender = false;
    const float directorScale = Director::getInstance().getContentScaleFactor();
    m_renderScale = std::max(1.f, directorScale);
    m_bakedColor = getDisplayedColor();
    const TextRenderRequest request = renderRequest();
    moveCacheKey(m_cacheKey, cacheKeyOf(m_string, request), m_textTexture.get(), getTexture());
    if (m_pressedLink < 0)
        if (const SharedLabelTextures::Entry* shared = SharedLabelTextures::get().find(m_cacheKey)) {
            // Shaped again only if it is pressed or recoloured.
            m_layout.reset();
            m_rendered = shared->metrics;
            Node::setContentSize(m_rendered.size);
            m_textTexture = shared->texture;
            const BlendFunc blend = getBlendFunc();
            Sprite::setTexture(m_textTexture.get());
            setBlendFunc(blend);
            m_rasterPending = false;
            return;
        }
    m_layout = layoutText(request);
    m_rendered = m_layout->metrics();
    Node::setContentSize(m_rendered.size);
    // The pixels wait for the first draw: a label made only to measure text is never rasterised.
    m_rasterPending = true;
}

void LabelTTF::rasterize()
{
    m_rasterPending = false;
    // A label of the same text and look may have been drawn since this one was laid out (the rows of a list made in
    // one go, the copies of an outline): its pixels are these.
    if (m_pressedLink < 0)
        if (const SharedLabelTextures::Entry* shared = SharedLabelTextures::get().find(m_cacheKey)) {
            m_rendered = shared->metrics;
            Node::setContentSize(m_rendered.size);
            m_textTexture = shared->texture;
            const BlendFunc blend = getBlendFunc();
            Sprite::setTexture(m_textTexture.get());
            setBlendFunc(blend);
            return;
        }
    if (!m_layout)
        m_layout = layoutText(renderRequest());
    if (!m_layout || m_rendered.pixelWidth == 0 || m_rendered.pixelHeight == 0) {
        m_textTexture.reset();
        Sprite::setTexture(nullptr);
        return;
    }
    const std::vector<uint8_t> pixels = m_layout->rasterize(m_pressedLink);
    ++m_renderCount;
    // Always a new texture: writing into the one that earlier frames drew from makes GL wait until they are done,
    // which stalls a frame for as long as the rasteriser is behind (a label counting every frame, say).
    auto* texture = new Texture2D();
    if (!texture->initWithData(pixels, m_rendered.pixelWidth, m_rendered.pixelHeight, true)) {
        texture->release();
        m_textTexture.reset();
        Sprite::setTexture(nullptr);
        return;
    }
    m_textTexture = texture;
    texture->release();
    // A new texture would reset the blend function that the owner chose.
    const BlendFunc blend = getBlendFunc();
    Sprite::setTexture(m_textTexture.get());
    setBlendFunc(blend);
    if (m_pressedLink < 0)
        SharedLabelTextures::get().put(m_cacheKey, m_textTexture.get(), m_rendered);
}

void LabelTTF::draw(Renderer& renderer, const Mat4& transform, uint32_t flags)
{
    if (m_needsRender)
        updateTexture();
    if (bakesColor() && getDisplayedColor() != m_bakedColor) {
        m_bakedColor = getDisplayedColor();
        if (m_layout)
            m_layout->setFillColor(modulate(m_font.fontFillColor, m_bakedColor));
        moveCacheKey(m_cacheKey, cacheKeyOf(m_string, renderRequest()), m_textTexture.get(), getTexture());
        m_rasterPending = true;
    }
    if (m_rasterPending)
        rasterize();
    if (!m_textTexture)
        return;
    const Size size = getContentSize();
    const uint8_t opacity = getDisplayedOpacity();
    const Color3B tint = bakesColor() ? colors::kWhite : getDisplayedColor();
    const Color4B color(modulate(tint.r, opacity), modulate(tint.g, opacity), modulate(tint.b, opacity), opacity);
    // The texture may be cut at its maximum height; the quad shows what it holds.
    const float u = 1;
    const float shown = std::min(size.height, static_cast<float>(m_rendered.pixelHeight) / m_renderScale);
    Quad& q = m_quad[0];
    q.bl = {Vec2(0, size.height - shown), color, Vec2(0, 1)};
    q.br = {Vec2(size.width, size.height - shown), color, Vec2(u, 1)};
    q.tl = {Vec2(0, size.height), color, Vec2(0, 0)};
    q.tr = {Vec2(size.width, size.height), color, Vec2(u, 0)};
    DrawState state;
    state.texture = m_textTexture.get();
    state.program = getShaderProgram();
    state.blend = getBlendFunc();
    if (!getCustomUniform().empty())
        state.uniform = getCustomUniform();
    renderer.submitQuads(state, m_quad, transform);
}

std::optional<Rect> LabelTTF::getDrawBounds() const
{
    return Rect(Vec2(), getContentSize());
}

int LabelTTF::linkAt(const Vec2& point) const
{
    for (const LinkArea& area : m_rendered.links)
        if (area.rect.containsPoint(point))
            return area.link;
    return -1;
}

void LabelTTF::setLinkCallback(size_t index, LinkCallback callback)
{
    if (m_linkCallbacks.size() <= index)
        m_linkCallbacks.resize(index + 1);
    m_linkCallbacks[index] = std::move(callback);
}

void LabelTTF::setLinkTarget(CallFunc* action)
{
    m_linkTarget = action;
}

bool LabelTTF::activateLink(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_marked.links.size())
        return false;
    // The call may close the window that holds this label.
    RefPtr<LabelTTF> self(this);
    bool ran = false;
    if (static_cast<size_t>(index) < m_linkCallbacks.size() && m_linkCallbacks[static_cast<size_t>(index)]) {
        const LinkCallback callback = m_linkCallbacks[static_cast<size_t>(index)];
        RefPtr<Integer> linkIndex(Integer::create(index));
        callback(linkIndex.get());
        ran = true;
    }
    if (m_linkTarget) {
        RefPtr<CallFunc> target = m_linkTarget;
        target->execute();
        ran = true;
    }
    return ran;
}

void LabelTTF::setLinkTouchPriority(int priority)
{
    m_linkTouchPriority = priority;
    if (m_touchRegistered)
        if (TouchDispatcher* dispatcher = Director::getInstance().getTouchDispatcher())
            dispatcher->setPriority(priority, this);
}

void LabelTTF::setPressedLink(int link)
{
    if (link == m_pressedLink)
        return;
    auto pressedLooksDifferent = [&](int index) {
        if (index < 0 || static_cast<size_t>(index) >= m_marked.links.size())
            return false;
        const LinkStyle& style = m_marked.links[static_cast<size_t>(index)];
        return style.pressedBackground != style.background;
    };
    const bool redraw = pressedLooksDifferent(link) || pressedLooksDifferent(m_pressedLink);
    m_pressedLink = link;
    if (redraw)
        m_rasterPending = true;
}

void LabelTTF::updateTouchRegistration()
{
    TouchDispatcher* dispatcher = Director::getInstance().getTouchDispatcher();
    const bool wanted = isRunning() && !m_marked.links.empty() && dispatcher;
    if (wanted == m_touchRegistered)
        return;
    if (!dispatcher)
        return;
    if (wanted)
        dispatcher->addTargetedDelegate(this, m_linkTouchPriority, false);
    else
        dispatcher->removeDelegate(this);
    m_touchRegistered = wanted;
}

void LabelTTF::onEnter()
{
    Sprite::onEnter();
    updateTouchRegistration();
}

void LabelTTF::onExit()
{
    Sprite::onExit();
    setPressedLink(-1);
    updateTouchRegistration();
}

bool LabelTTF::onTouchBegan(Touch* touch, TouchEvent*)
{
    for (const Node* node = this; node; node = node->getEngineParent())
        if (!node->isVisible())
            return false;
    const int link = linkAt(convertToNodeSpace(touch->getLocation()));
    if (link < 0)
        return false;
    m_touchStart = touch->getLocation();
    setPressedLink(link);
    return true;
}

void LabelTTF::onTouchMoved(Touch* touch, TouchEvent*)
{
    const Vec2 d = touch->getLocation() - m_touchStart;
    if (std::abs(d.x) > kLinkTapTolerance || std::abs(d.y) > kLinkTapTolerance)
        setPressedLink(-1);
}

void LabelTTF::onTouchEnded(Touch* touch, TouchEvent*)
{
    const int pressed = m_pressedLink;
    setPressedLink(-1);
    const Vec2 d = touch->getLocation() - m_touchStart;
    if (pressed < 0 || std::abs(d.x) > kLinkTapTolerance || std::abs(d.y) > kLinkTapTolerance)
        return;
    if (linkAt(convertToNodeSpace(touch->getLocation())) == pressed)
        activateLink(pressed);
}

void LabelTTF::onTouchCancelled(Touch*, TouchEvent*)
{
    setPressedLink(-1);
}

} // namespace engine
