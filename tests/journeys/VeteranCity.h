// The set-up that the city journeys share: the veteran signs in, the city stands with its buildings, and pictures of
// it go into one folder per journey.
#pragma once

#include "support/Journey.h"

#include "scene/cropscene/MainCityScene.h"

#include <filesystem>
#include <string>
#include <utility>

namespace journey {

class VeteranCityJourney : public Journey {
protected:
    /// How long the sign-in may take before the city stands, and the pause that lets its first effects settle.
    static constexpr double kUntilCitySeconds = 90;
    static constexpr double kSettleSeconds = 3;

    explicit VeteranCityJourney(std::filesystem::path shots) : m_shots(std::move(shots)) {}

    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Veteran";
        Journey::SetUp();
    }

    /// Plays until the city stands with its buildings, then lets it settle; null when it never stands.
    MainCityScene* enterCity()
    {
        const bool shown = player().runUntil(
            [] {
                MainCityScene* city = MainCityScene::current();
                return city != nullptr && city->areBuildingsReady();
            },
            kUntilCitySeconds);
        EXPECT_TRUE(shown) << "the city never stood";
        player().wait(kSettleSeconds);
        return shown ? MainCityScene::current() : nullptr;
    }

    /// Into the journey's own folder, which goes with it.
    void shot(const std::string& name)
    {
        const std::filesystem::path folder = scratch() / m_shots;
        std::filesystem::create_directories(folder);
        std::string why;
        EXPECT_TRUE(player().saveScreenshot((folder / name).string(), &why)) << why;
    }

private:
    std::filesystem::path m_shots;
};

} // namespace journey
