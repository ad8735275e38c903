// A content folder with layouts, a running scene without drawing, fingers through the real touch dispatcher, and the
// log lines of the test.
#pragma once

#include "../ContentFixture.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace testing_widgets {

/// A layer that takes every touch that reaches it, at its priority, and counts them: what lies beneath the nodes a
/// test puts over it.
class TouchCounter : public engine::Layer {
public:
    static TouchCounter* create(int priority)
    {
        auto* layer = new TouchCounter();
        layer->init();
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(engine::Touch*, engine::TouchEvent*) override
    {
        ++began;
        return true;
    }
    int began = 0;
};

class WidgetTest : public testing_content::ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        // Themes are remembered by folder, and this test's folders hold other files than the last one's.
        engine::LayoutReader::purgeThemeCache();
        previousSink = engine::setLogSink([this](engine::LogLevel level, std::string_view text) {
            if (level >= engine::LogLevel::Warning) {
                logLines.emplace_back(text);
            }
        });
        writeBitmapFont(std::string(kFontFile));
        addWindowGrounds();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }

    void TearDown() override
    {
        engine::Director::getInstance().getTouchDispatcher()->cancelAllTouches();
        engine::Director::destroyInstance();
        engine::setLogSink(std::move(previousSink));
        ContentTest::TearDown();
    }

    /// The windows' tiled grounds at their pictures' size, 128 points a side, unless the test has its own. Without
    /// them a window tiles its ground with the 2-point stand-in of a missing picture: some 180,000 sprites, which
    /// cost seconds of every window's test.
    void addWindowGrounds()
    {
        constexpr int kTile = 128;
        engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
        engine::Texture2D* texture = nullptr;
        for (const char* name : {"tongyong_di.png", "tongyong_di01.png", "tongyong_di03.png", "durodedo_main_04.png"}) {
            if (frames.findSpriteFrame(name)) {
                continue;
            }
            if (!texture) {
                engine::Image(kTile, kTile, std::vector<uint8_t>(kTile * kTile * 4, 255))
                    .saveToFile((root / "window-ground.png").string());
                texture = engine::TextureCache::getInstance().addImage("window-ground.png");
            }
            frames.addSpriteFrame(engine::SpriteFrame::create(texture, engine::Rect(0, 0, kTile, kTile)), name);
        }
    }

    static constexpr std::string_view kFontFile = "Font/RV_B.fnt";
    /// Glyph metrics of the fonts that `writeBitmapFont` makes, in pixels.
    static constexpr int kGlyphWidth = 10;
    static constexpr int kGlyphAdvance = 12;
    static constexpr int kLineHeight = 20;

    /// A bitmap font over a white atlas with the printable ASCII characters but "~", all of one size, and a
    /// kerning of -2 between "A" and "V".
    void writeBitmapFont(const std::string& fntFile)
    {
        constexpr int kAtlas = 256;
        const std::filesystem::path fnt = root / fntFile;
        std::filesystem::create_directories(fnt.parent_path());
        engine::Image(kAtlas, kAtlas, std::vector<uint8_t>(kAtlas * kAtlas * 4, 255))
            .saveToFile((fnt.parent_path() / "atlas.png").string());
        std::string text = fmt::format("info face=\"Test\" size=30\ncommon lineHeight={} base=16 scaleW={} "
                                       "scaleH={} pages=1\npage id=0 file=\"atlas.png\"\n",
                                       kLineHeight, kAtlas, kAtlas);
        constexpr int kFirst = 32;
        constexpr int kLast = 125;
        constexpr int kPerRow = 16;
        text += fmt::format("chars count={}\n", kLast - kFirst + 1);
        for (int code = kFirst; code <= kLast; ++code) {
            const int index = code - kFirst;
            text += fmt::format("char id={} x={} y={} width={} height=16 xoffset=0 yoffset=2 xadvance={} page=0 "
                                "chnl=15\n",
                                code, (index % kPerRow) * 16, (index / kPerRow) * 16, kGlyphWidth, kGlyphAdvance);
        }
        text += "kernings count=1\nkerning first=65 second=86 amount=-2\n";
        writeFile(fntFile, text);
    }

    void writeLayout(const std::string& name, const std::string& xml)
    {
        writeFile("layouts/" + name + ".xml", xml);
        engine::LayoutReader::purgeThemeCache();
    }

    /// Runs actions and schedules for that many seconds, in frames of the game's 1/48 s or less.
    void run(float seconds)
    {
        constexpr float kFrame = 1.0F / 48;
        for (float left = seconds; left > 1e-4F; left -= kFrame) {
            const float dt = left < kFrame ? left : kFrame;
            engine::Director::getInstance().getActionManager().update(dt);
            engine::Director::getInstance().getScheduler().update(dt);
        }
    }

    engine::TouchDispatcher& touches() { return *engine::Director::getInstance().getTouchDispatcher(); }
    void down(engine::Vec2 at, int id = 1)
    {
        const engine::TouchPoint point{id, at};
        touches().handleTouchesBegin({&point, 1});
    }
    void move(engine::Vec2 at, int id = 1)
    {
        const engine::TouchPoint point{id, at};
        touches().handleTouchesMove({&point, 1});
    }
    void up(engine::Vec2 at, int id = 1)
    {
        const engine::TouchPoint point{id, at};
        touches().handleTouchesEnd({&point, 1});
    }
    void tap(engine::Vec2 at)
    {
        down(at);
        up(at);
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> logLines;
    engine::LogSink previousSink;
};

} // namespace testing_widgets
