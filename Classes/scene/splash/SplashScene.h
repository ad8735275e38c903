// The first scene: the two logos, each faded in and out on its own background colour, then the loading scene.
#pragma once

#include "engine/scene/Layer.h"

#include <array>
#include <string_view>

namespace engine {
class Sprite;
}

class SplashScene : public engine::Creatable<SplashScene, engine::Layer> {
public:
    static constexpr int kWelcomeSheet = 3;
    static constexpr std::array<std::string_view, 3> kLogoNames = {"logo_Brambleton.png", "logo_08.png", ""};
    static constexpr std::array<engine::Color3B, 2> kColours = {engine::Color3B{0, 0, 0},
                                                                engine::Color3B{255, 255, 255}};

    ~SplashScene() override;
    bool init();
    void showLogo();
    void showNextLogo();
    int getIndex() const { return m_index; }

private:
    engine::LayerColor* m_background = nullptr;
    int m_index = -1;
    engine::Sprite* m_currentLogo = nullptr;
};
