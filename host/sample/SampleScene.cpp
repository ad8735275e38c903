#include "host/sample/SampleScene.h"

#include "host/sample/SampleTheme.h"
#include "host/sample/SampleWidgets.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelTTF.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace host {

namespace {

constexpr double kFrameInterval = 1.0 / 48;
constexpr const char* kFont = "Noto Serif";
constexpr engine::Color3B kInk{74, 40, 14};
constexpr engine::Color3B kCream{250, 236, 200};
const engine::Rect kPanelInsets{24, 24, 48, 48};
const engine::Rect kBarInsets{14, 10, 36, 8};
constexpr float kPanelWidth = 560;
constexpr float kPanelHeight = 780;
constexpr float kPanelMargin = 36;
constexpr engine::Size kButtonSize{300, 72};
constexpr engine::Size kFieldSize{440, 60};
constexpr float kBarWidth = 440;
constexpr float kBarHeight = 28;
constexpr int kTapsToFill = 10;
constexpr float kMinZoom = 0.5f;
constexpr float kMaxZoom = 2.5f;
constexpr int kDialogTouchPriority = -20;
constexpr int kDialogButtonPriority = -30;
constexpr uint8_t kShade = 150;

engine::LabelTTF* label(std::string_view text, float size, engine::Color3B ink, std::string_view name)
{
    engine::LabelTTF* l = engine::LabelTTF::create(text, kFont, size);
    l->setFontFillColor(ink);
    l->setName(std::string(name));
    return l;
}

/// A shaded layer that swallows every touch under it, with a framed panel and a close button.
class SampleDialog : public engine::Creatable<SampleDialog, engine::Layer> {
public:
    bool init(std::function<void()> onClose)
    {
        if (!Layer::init())
            return false;
        const engine::Size win = engine::Director::getInstance().getWinSize();
        setContentSize(win);
        setName("m_dialog");
        setTouchMode(TouchMode::OneByOne);
        setSwallowsTouches(true);
        setTouchPriority(kDialogTouchPriority);
        setTouchEnabled(true);

        engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, kShade));
        addChild(shade);
        engine::Scale9Sprite* panel =
            engine::Scale9Sprite::createWithSpriteFrameName(sample_theme::kFrame, kPanelInsets);
        panel->setPreferredSize({460, 300});
        panel->setPosition({win.width / 2, win.height / 2});
        panel->setName("m_dialogPanel");
        addChild(panel);
        engine::LabelTTF* title = label("A dialog", 34, kInk, "m_dialogTitle");
        title->setPosition({230, 240});
        panel->addChild(title);
        engine::LabelTTF* body =
            engine::LabelTTF::create("It covers the buttons under it: they do not react until it closes.", kFont, 22,
                                     engine::Size(380, 0), engine::TextHAlignment::Center);
        body->setFontFillColor(kInk);
        body->setPosition({230, 160});
        panel->addChild(body);
        SampleButton* close = SampleButton::create("Close", engine::Size(200, 64), std::move(onClose));
        close->setName("m_closeBtn");
        close->setTouchPriority(kDialogButtonPriority);
        close->setPosition({230, 60});
        panel->addChild(close);
        return true;
    }

    bool onTouchBegan(engine::Touch*, engine::TouchEvent*) override { return true; }
};

class SampleLayer : public engine::Creatable<SampleLayer, engine::Layer> {
public:
    bool init()
    {
        if (!Layer::init())
            return false;
        sample_theme::paint();
        const engine::Size win = engine::Director::getInstance().getWinSize();
        setContentSize(win);
        setName("SampleLayer");
        setKeypadEnabled(true);
        // The crest's pinch: every finger that no button claimed.
        setTouchMode(TouchMode::AllAtOnce);
        setTouchEnabled(true);

        buildBackdrop(win);
        buildPanel(win);
        return true;
    }

    void keyBackClicked() override
    {
        if (m_dialog) {
            closeDialog();
            setStatus("The back key closed the dialog.");
        } else {
            ++m_backs;
            setStatus(fmt::format("The back key was pressed ({}).", m_backs));
        }
    }

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::TouchEvent*) override
    {
        for (engine::Touch* t : touches)
            m_fingers[t->getID()] = t->getLocation();
        m_pinchStart = span();
        m_zoomStart = m_zoom;
    }

    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::TouchEvent*) override
    {
        for (engine::Touch* t : touches)
            m_fingers[t->getID()] = t->getLocation();
        if (m_fingers.size() >= 2 && m_pinchStart > 0) {
            m_zoom = std::clamp(m_zoomStart * span() / m_pinchStart, kMinZoom, kMaxZoom);
            m_crest->setScale(m_zoom);
            setStatus(fmt::format("The crest is at {:.0f}%.", m_zoom * 100));
        }
    }

    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::TouchEvent*) override
    {
        for (engine::Touch* t : touches)
            m_fingers.erase(t->getID());
        m_pinchStart = span();
        m_zoomStart = m_zoom;
    }

    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::TouchEvent* event) override
    {
        onTouchesEnded(touches, event);
    }

private:
    void buildBackdrop(const engine::Size& win)
    {
        engine::SpriteFrame* wood = engine::SpriteFrameCache::getInstance().findSpriteFrame(sample_theme::kWood);
        const float tile = wood->getRect().size.width;
        for (float y = 0; y < win.height; y += tile) {
            for (float x = 0; x < win.width; x += tile) {
                engine::Sprite* plank = engine::Sprite::createWithSpriteFrame(wood);
                plank->setAnchorPoint({0, 0});
                plank->setPosition({x, y});
                addChild(plank, -1);
            }
        }
    }

    void buildPanel(const engine::Size& win)
    {
        const float height = std::min(kPanelHeight, win.height - 2 * kPanelMargin);
        engine::Scale9Sprite* panel =
            engine::Scale9Sprite::createWithSpriteFrameName(sample_theme::kParchment, kPanelInsets);
        panel->setPreferredSize({kPanelWidth, height});
        // Above the centre by the footer's line.
        panel->setPosition({win.width / 2, win.height / 2 + kPanelMargin / 2});
        panel->setName("m_panel");
        addChild(panel);
        const float cx = kPanelWidth / 2;
        float y = height - 60;
        const float step = (height - 110) / 8.4f;

        engine::LabelTTF* title = label("Ravenmoor", 44, kInk, "m_titleLabel");
        title->setPosition({cx, y});
        panel->addChild(title);
        y -= step * 0.7f;
        engine::LabelTTF* subtitle = label("The widgets of the theme", 22, kInk, "m_subtitleLabel");
        subtitle->setPosition({cx, y});
        panel->addChild(subtitle);

        y -= step * 1.3f;
        m_crest = engine::Sprite::createWithSpriteFrameName(sample_theme::kCrest);
        m_crest->setName("m_crest");
        m_crest->setScale(0.8f);
        m_zoom = 0.8f;
        m_crest->setPosition({cx, y});
        panel->addChild(m_crest);

        y -= step * 1.5f;
        m_countLabel = label("Taps: 0", 28, kInk, "m_countLabel");
        m_countLabel->setPosition({cx, y});
        panel->addChild(m_countLabel);

        y -= step * 0.7f;
        engine::Scale9Sprite* groove =
            engine::Scale9Sprite::createWithSpriteFrameName(sample_theme::kBarGroove, kBarInsets);
        groove->setPreferredSize({kBarWidth, kBarHeight});
        groove->setPosition({cx, y});
        groove->setName("m_barGroove");
        panel->addChild(groove);
        m_barFill = engine::Scale9Sprite::createWithSpriteFrameName(sample_theme::kBarFill, kBarInsets);
        m_barFill->setAnchorPoint({0, 0});
        m_barFill->setName("m_barFill");
        m_barFill->setVisible(false);
        groove->addChild(m_barFill);

        y -= step;
        SampleButton* tapButton = SampleButton::create("Tap me", kButtonSize, [this] { onTapClick(); });
        tapButton->setName("m_tapBtn");
        tapButton->setPosition({cx, y});
        panel->addChild(tapButton);

        y -= step;
        SampleTextField* field = SampleTextField::create("Tap here and type", kFieldSize);
        field->setName("m_textField");
        field->setPosition({cx, y});
        panel->addChild(field);

        y -= step;
        SampleButton* dialogButton = SampleButton::create("Open a dialog", kButtonSize, [this] { openDialog(); });
        dialogButton->setName("m_dialogBtn");
        dialogButton->setPosition({cx, y});
        panel->addChild(dialogButton);

        y -= step * 0.8f;
        m_statusLabel = engine::LabelTTF::create("Escape is the back key; the wheel pinches the crest.", kFont, 20,
                                                 engine::Size(kPanelWidth - 60, 0), engine::TextHAlignment::Center);
        m_statusLabel->setFontFillColor(kInk);
        m_statusLabel->setName("m_statusLabel");
        m_statusLabel->setPosition({cx, y});
        panel->addChild(m_statusLabel);

        engine::LabelTTF* footer =
            label("A sample of the engine, until the game's own scenes come.", 18, kCream, "m_footerLabel");
        footer->setPosition({win.width / 2, 14});
        footer->setAnchorPoint({0.5f, 0});
        addChild(footer);
    }

    void onTapClick()
    {
        ++m_taps;
        m_countLabel->setString(fmt::format("Taps: {}", m_taps));
        const float share = float(std::min(m_taps, kTapsToFill)) / kTapsToFill;
        m_barFill->setVisible(true);
        m_barFill->setPreferredSize({std::max(kBarHeight, kBarWidth * share), kBarHeight});
        setStatus(m_taps >= kTapsToFill ? "The bar is full." : "The button was tapped.");
    }

    void openDialog()
    {
        if (m_dialog)
            return;
        m_dialog = SampleDialog::create([this] {
            closeDialog();
            setStatus("The dialog was closed.");
        });
        addChild(m_dialog, 10);
    }

    void closeDialog()
    {
        if (!m_dialog)
            return;
        // The close button's handler runs inside the dialog; it goes at the end of the frame.
        engine::RefPtr<engine::Node> dialog(m_dialog);
        m_dialog = nullptr;
        dialog->removeFromParent();
    }

    void setStatus(const std::string& text) { m_statusLabel->setString(text); }

    float span() const
    {
        if (m_fingers.size() < 2)
            return 0;
        auto first = m_fingers.begin();
        auto second = std::next(first);
        const engine::Vec2 d = second->second - first->second;
        return std::sqrt(d.x * d.x + d.y * d.y);
    }

    engine::LabelTTF* m_countLabel = nullptr;
    engine::LabelTTF* m_statusLabel = nullptr;
    engine::Scale9Sprite* m_barFill = nullptr;
    engine::Sprite* m_crest = nullptr;
    engine::Node* m_dialog = nullptr;
    std::map<int, engine::Vec2> m_fingers;
    float m_pinchStart = 0;
    float m_zoomStart = 1;
    float m_zoom = 1;
    int m_taps = 0;
    int m_backs = 0;
};

class SampleApplication final : public engine::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        engine::Director& director = engine::Director::getInstance();
        director.setOpenGLView(getGLView());
        director.setAnimationInterval(kFrameInterval);
        director.runWithScene(createSampleScene());
        return true;
    }

    void applicationDidEnterBackground() override
    {
        engine::log("the sample went to the background");
        engine::Director::getInstance().pause();
    }

    void applicationWillEnterForeground() override
    {
        engine::log("the sample came back to the front");
        engine::Director::getInstance().resume();
    }
};

} // namespace

engine::Scene* createSampleScene()
{
    engine::Scene* scene = engine::Scene::create();
    scene->setName("SampleScene");
    scene->addChild(SampleLayer::create());
    return scene;
}

std::unique_ptr<engine::Application> makeSampleApplication()
{
    return std::make_unique<SampleApplication>();
}

} // namespace host
