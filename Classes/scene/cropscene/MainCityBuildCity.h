// What the city's building nodes ask of the running city scene, in one place: each call does nothing while no city
// scene is current.
#pragma once

#include "engine/base/Geometry.h"

namespace city_link {
/// Whether the current layer of level 0 is the city scene.
bool isCityCurrent();
void hideFlyArrow();
void resetLastBuildId();
void unlockCamera();
void showBtnsWin(float x, float y, int buildId, bool sound);
/// The window point of a city point; the point itself without a city.
engine::Vec2 windowPoint(float x, float y);
/// The map layer's zoom; 1 without a city.
float zoom();
/// Glides the camera so that city point (x, y) lands at window point (wx, wy), with no bound check.
void moveToPosDir(float x, float y, float wx, float wy, float duration);
/// One wave of troop sparks from a window point.
void flyTroopParticle(const engine::Vec2& windowPoint, int kind);
void playMoveTroops(int buildId);
void flyBalls(int buildId);
/// The tutorial's camera glide after the first soldiers are collected.
void moveToGuidePoint();
} // namespace city_link
