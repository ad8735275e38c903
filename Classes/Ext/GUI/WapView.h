// A native web view laid over a rectangle of the scene, driven through the app's web-view bridge.
#pragma once

#include "engine/scene/Node.h"

#include <memory>
#include <string>

/// The native view itself: shown at construction, removed at destruction.
class WapViewPage final {
public:
    static constexpr std::string_view kBridgeClass = "org/qmw/ZPV/IF";
    static constexpr std::string_view kAccessor = "getInstance";
    static constexpr std::string_view kAssetRoot = "file:///android_asset/";

    /// Shows the view over the rectangle whose top-left corner is that world point.
    WapViewPage(const engine::Vec2& topLeft, const engine::Size& size);
    ~WapViewPage();
    WapViewPage(const WapViewPage&) = delete;
    WapViewPage& operator=(const WapViewPage&) = delete;

    /// Screen pixels, origin at the top left.
    void createWebView(int x, int y, int width, int height);
    void showWebView(const std::string& url);
    void load_url(const std::string& url) { showWebView(url); }
    /// A file of the app's packaged assets; the name is appended as it stands.
    void load_file(const std::string& name);
    void removeWebView();
    /// The native view keeps showing.
    virtual void setVisible(bool visible) {}

    /// The rectangle in screen pixels for a top-left corner in world points.
    struct PixelRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    static PixelRect pixelRect(const engine::Vec2& topLeft, const engine::Size& size);
};

/// The scene's stand-in for the web view; it draws nothing. Moving it later does not move the native view.
class WapView : public engine::Node {
public:
    /// A parent is required: the view adds itself to it.
    static WapView* create(const engine::Vec2& position, const engine::Size& size, engine::Node* parent);
    ~WapView() override;

    void load_url(const std::string& url);
    void load_file(const std::string& name);
    /// Hides the node; the native view stays on the screen.
    void setVisible(bool visible) override;

private:
    bool initView(const engine::Vec2& position, const engine::Size& size, engine::Node* parent);

    std::unique_ptr<WapViewPage> m_page;
};
