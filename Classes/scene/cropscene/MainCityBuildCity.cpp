#include "scene/cropscene/MainCityBuildCity.h"

#include "Ext/NotYetBuilt.h"

namespace city_link {

bool isCityCurrent()
{
    notYetBuilt("MainCityScene::current");
    return false;
}

void hideFlyArrow()
{
    notYetBuilt("MainCityScene::hideFlyArrowByTime", 0);
}

void resetLastBuildId()
{
    notYetBuilt("MainCityScene::doResetLastBuildId");
}

void unlockCamera()
{
    notYetBuilt("MainCityScene::dealUnMoveScence", false);
}

void showBtnsWin(float x, float y, int buildId, bool sound)
{
    notYetBuilt("MainCityScene::doShowBtnsWin", x, y, buildId, sound);
}

engine::Vec2 windowPoint(float x, float y)
{
    notYetBuilt("MainCityScene::getWindowPt", x, y);
    return {x, y};
}

float zoom()
{
    notYetBuilt("MainCityScene::getTouchLayerScaleHandle");
    return 1.0F;
}

void moveToPosDir(float x, float y, float wx, float wy, float duration)
{
    notYetBuilt("MainCityScene::moveToPosDirHandle", x, y, wx, wy, duration, false);
}

void flyTroopParticle(const engine::Vec2& windowPoint, int kind)
{
    notYetBuilt("MainCityScene::DoFlyTroopParticle", windowPoint.x, windowPoint.y, kind);
}

void playMoveTroops(int buildId)
{
    notYetBuilt("MainCityScene::doPlayMoveTroops", buildId);
}

void flyBalls(int buildId)
{
    notYetBuilt("MainCityScene::doFlyBalls", buildId, 0, false);
}

void moveToGuidePoint()
{
    constexpr float kX = 390;
    constexpr float kY = 600;
    constexpr int kMode = 2;
    constexpr float kDuration = 7.0F;
    constexpr float kZoom = 0.8F;
    notYetBuilt("MainCityScene::doMoveToPosHandle", kX, kY, kMode, kDuration, kZoom, true);
}

} // namespace city_link
