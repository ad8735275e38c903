/*
 * Passes requests from the building nodes to the running MainCityScene. Each function looks the
 * scene up again through MainCityScene::current(), so no pointer is kept between calls and nothing
 * here needs resetting when the scene changes. Commands are dropped when there is no city, while
 * windowPoint and zoom still answer with neutral values, so callers can use their results
 * unchecked. Some calls also fix arguments that the caller never sees, such as the last false in
 * moveToPosDir or the 0 in hideFlyArrow.
 */
#include "scene/cropscene/MainCityBuildCity.h"

#include "scene/cropscene/MainCityScene.h"

namespace city_link {

bool isCityCurrent()
{
    return MainCityScene::current() != nullptr;
}

void hideFlyArrow()
{
    if (MainCityScene* city = MainCityScene::current()) {
        city->hideFlyArrowByTime(0);
    }
}

void resetLastBuildId()
{
    if (MainCityScene* city = MainCityScene::current()) {
        city->doResetLastBuildId();
    }
}

void unlockCamera()
{
    if (MainCityScene* city = MainCityScene::current()) {
        city->dealUnMoveScence(false);
    }
}

void showBtnsWin(float x, float y, int buildId, bool sound)
{
    if (MainCityScene* city = MainCityScene::current()) {
        city->doShowBtnsWin(x, y, buildId, sound);
    }
}

engine::Vec2 windowPoint(float x, float y)
{
    MainCityScene* city = MainCityScene::current();
    return city != nullptr ? city->getWindowPt(x, y) : engine::Vec2(x, y);
}

float zoom()
{
    MainCityScene* city = MainCityScene::current();
    return city != nullptr ? city->getTouchLayerScaleHandle() : 1.0F;
}

void moveToPosDir(float x, float y, float wx, float wy, float duration)
{
    if (MainCityScene* city = MainCityScene::current()) {
        city->moveToPosDirHandle(x, y, wx, wy, duration, false);
    }
}

void flyTroopParticle(const engine::Vec2& windowPoint, int kind)
{
    if (MainCityScene* city = MainCityScene::current()) {
        // The casts cut both coordinates toward zero: (120.9, 45.2) reaches the scene as (120,
        // 45).
        city->DoFlyTroopParticle(static_cast<int>(windowPoint.x), static_cast<int>(windowPoint.y), kind);
    }
}

void playMoveTroops(int buildId)
{
    if (MainCityScene* city = MainCityScene::current()) {
        city->doPlayMoveTroops(buildId);
    }
}

void flyBalls(int buildId)
{
    if (MainCityScene* city = MainCityScene::current()) {
        city->doFlyBalls(buildId, 0, false);
    }
}

void moveToGuidePoint()
{
    constexpr float kX = 390;
    constexpr float kY = 600;
    constexpr int kMode = 2;
    constexpr float kDuration = 7.0F;
    constexpr float kZoom = 0.8F;
    if (MainCityScene* city = MainCityScene::current()) {
        city->doMoveToPosHandle(kX, kY, kMode, kDuration, kZoom, true);
    }
}

} // namespace city_link
