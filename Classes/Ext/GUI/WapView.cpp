/*
 * Shows a native web view over a scene rectangle by calling a Java singleton. WapView places
 * itself in the scene first, then creates a WapViewPage from its world position; the page converts
 * that to screen pixels once and forwards later loads. Destroying the node destroys the page,
 * which removes the native view.
 */
#include "Ext/GUI/WapView.h"

#include "engine/platform/JavaBridge.h"
#include "engine/scene/Director.h"

#include <fmt/format.h>

namespace {

/// Calls a method of the bridge's singleton; a missing class or method skips the call.
void callBridge(std::string_view method, std::string_view signature, std::vector<engine::JavaBridge::Value> arguments)
{
    engine::JavaBridge::get().callOnSingleton(std::string(WapViewPage::kBridgeClass),
                                              std::string(WapViewPage::kAccessor), std::string(method),
                                              std::string(signature), arguments);
}

} // namespace

WapViewPage::PixelRect WapViewPage::pixelRect(const engine::Vec2& topLeft, const engine::Size& size)
{
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size frame = director.getWinSizeInPixels();
    const engine::Size design = director.getWinSize();
    const float scale = director.getContentScaleFactor();
    // Before a design size is set, the divisions below would be by zero; an empty rectangle is
    // returned instead.
    if (design.width <= 0 || design.height <= 0) {
        return {};
    }
    // Scene y points up and screen y down, hence the subtraction. For a 1080 by 1920 frame, a 540
    // by 960 design and a scale of 2, the point (100, 700) becomes (200, 520), and the last terms
    // are zero.
    const float x = topLeft.x * frame.width / design.width + (frame.width - design.width * scale) / 4;
    const float y = frame.height - topLeft.y * frame.height / design.height + (frame.height - design.height * scale) / 4;
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(size.width * scale),
            static_cast<int>(size.height * scale)};
}

WapViewPage::WapViewPage(const engine::Vec2& topLeft, const engine::Size& size)
{
    const PixelRect rect = pixelRect(topLeft, size);
    createWebView(rect.x, rect.y, rect.width, rect.height);
}

WapViewPage::~WapViewPage()
{
    removeWebView();
}

void WapViewPage::createWebView(int x, int y, int width, int height)
{
    // The JNI signature must match the arguments in number, type and order: four ints, no result.
    callBridge("displayWebView", "(IIII)V", {x, y, width, height});
}

void WapViewPage::showWebView(const std::string& url)
{
    callBridge("updateURL", "(Ljava/lang/String;)V", {url});
}

void WapViewPage::load_file(const std::string& name)
{
    showWebView(fmt::format("{}{}", kAssetRoot, name));
}

void WapViewPage::removeWebView()
{
    callBridge("removeWebView", "()V", {});
}

WapView* WapView::create(const engine::Vec2& position, const engine::Size& size, engine::Node* parent)
{
    auto* view = new WapView();
    if (!view->initView(position, size, parent)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool WapView::initView(const engine::Vec2& position, const engine::Size& size, engine::Node* parent)
{
    if (!parent || !init()) {
        return false;
    }
    // Parent, position and size come before the page, because the world position of the top-left
    // corner depends on them.
    parent->addChild(this);
    setPosition(position);
    setContentSize(size);
    m_page = std::make_unique<WapViewPage>(convertToWorldSpace({0, size.height}), size);
    return m_page != nullptr;
}

WapView::~WapView() = default;

void WapView::load_url(const std::string& url)
{
    m_page->load_url(url);
}

void WapView::load_file(const std::string& name)
{
    m_page->load_file(name);
}

void WapView::setVisible(bool visible)
{
    engine::Node::setVisible(visible);
    // The page does not exist until the end of initView, so an earlier call changes only the node.
    if (m_page) {
        m_page->setVisible(visible);
    }
}
