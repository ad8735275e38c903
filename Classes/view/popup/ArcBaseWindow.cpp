/*
 * Builds a popup that hides its inherited shade and darkens the screen with a texture of its own
 * that has a round hole in it. The base set-up runs first, because the drawing step then clears
 * the shade made there. The kind picks the hole's place, the circle is drawn once into the
 * texture, and from then on only the opacity of the texture's sprite changes.
 */
#include "view/popup/ArcBaseWindow.h"

#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInterval.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

struct Spotlight {
    float x = 0;
    float y = 0;
};

/// The spotlight's centre as shares of the screen, by kind.
Spotlight spotlightOf(int kind)
{
    // The shares scale with the screen: kind 1 on a 640 by 960 screen puts the centre at about x
    // 198 and y 605. An unknown kind takes the default place instead of failing.
    switch (kind) {
    case 1:
    case 3:
        return {0.31F, 0.63F};
    case 5:
        return {0.5F, 0.6F};
    case 2:
        return {0.5F, 0.5F};
    default:
        return {0.31F, 0.55F};
    }
}

constexpr std::string_view kCircleFrame = "Circle_1.png";
/// The circle's scale on a screen of this height.
constexpr float kCircleScale = 6;
constexpr float kCircleScaleHeight = 960;
constexpr uint8_t kOverlayOpacity = 230;
constexpr float kOverlayFadeSeconds = 0.25F;
constexpr int kAtOnceKind = 3;

} // namespace

ArcBaseWindow::~ArcBaseWindow() = default;

bool ArcBaseWindow::init(int kind)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShowUItype(kShowUiType);
    showTotalCast(kind);
    return true;
}

void ArcBaseWindow::showTotalCast(int kind)
{
    // The inherited shade has no hole, so left visible it would darken the spotlight as well.
    setColorShowLayerOpacity(0);
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    engine::RenderTexture* overlay =
        engine::RenderTexture::create(static_cast<int>(screen.width), static_cast<int>(screen.height));
    if (!overlay) {
        return;
    }
    m_overlay = overlay;
    overlay->setPosition(engine::Vec2(screen.width / 2, screen.height / 2));
    addChild(overlay);

    const Spotlight spot = spotlightOf(kind);
    engine::Sprite* circle = RVReloadRes::create_sprite(kCircleFrame);
    circle->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
    // Only the height counts, so the circle stays round on wide screens: a height of 960 gives
    // scale 6, and 1920 gives 12.
    circle->setScale(kCircleScale * screen.height / kCircleScaleHeight);
    // Drawn with its alpha only, the circle cuts a clear hole into the black.
    circle->setBlendFunc(engine::BlendFunc{engine::blend::kZero, engine::blend::kOneMinusSrcAlpha});
    circle->setPosition(engine::Vec2(screen.width * spot.x, screen.height * spot.y));
    // The texture must be opaque black before the circle is drawn, since each pixel then keeps 1
    // minus the circle's alpha: 0.75 leaves a quarter of the black. The circle is drawn here once
    // and never becomes a child.
    overlay->beginWithClear(0, 0, 0, 1);
    circle->visit();
    overlay->end();

    setContentSize(screen);
    engine::Sprite* shown = overlay->getSprite();
    if (!shown) {
        return;
    }
    // Kind 3 gets its darkness immediately; the others start clear and fade to 230 of 255, about
    // 90%.
    if (kind == kAtOnceKind) {
        shown->setOpacity(kOverlayOpacity);
    } else {
        shown->setOpacity(0);
        shown->runAction(engine::FadeTo::create(kOverlayFadeSeconds, kOverlayOpacity));
    }
}
