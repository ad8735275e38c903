// The set-up and the taps that the journeys through the city's building windows share: a player with a given start
// signs in, the city stands with its buildings, a building is brought to the middle of the screen and tapped, and
// pictures go into the journey's own folder.
#pragma once

#include "support/Journey.h"

#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "scene/cropscene/MainCityScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <string>
#include <utility>

namespace journey {

class CityTapsJourney : public Journey {
protected:
    static constexpr double kUntilCitySeconds = 90;
    static constexpr double kReplySeconds = 10;
    static constexpr double kWindowSeconds = 3;

    CityTapsJourney(std::string start, std::string playerName)
        : m_start(std::move(start)), m_playerName(std::move(playerName))
    {
    }

    void SetUp() override
    {
        options.start = m_start;
        options.player = m_playerName;
        Journey::SetUp();
    }

    /// Plays until the city stands with its buildings, then lets its first effects settle.
    void enterCity()
    {
        ASSERT_TRUE(player().runUntil(
            [] { return MainCityScene::current() != nullptr && MainCityScene::current()->areBuildingsReady(); },
            kUntilCitySeconds))
            << "the city never stood";
        player().wait(2);
    }

    static engine::Vec2 middleOf(const engine::Node& node)
    {
        const engine::Size size = node.getContentSize();
        return node.convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    /// Moves the city so that a point of it stands in the middle of the screen.
    void centreOn(float x, float y)
    {
        const engine::Size window = engine::Director::getInstance().getWinSize();
        MainCityScene::current()->moveToPosDirHandle(x, y, window.width / 2, window.height / 2, 0, true);
        player().wait(1);
    }

    /// Brings the slot's building to the middle of the screen and taps it.
    void tapSlot(MainCityBuild* build)
    {
        ASSERT_NE(build, nullptr);
        centreOn(static_cast<float>(build->getPosX() + build->getWidth() / 2),
                 static_cast<float>(build->getPosY() + build->getHeight() / 2));
        engine::Node* target = build->getTouchNode();
        if (!target) {
            target = build->getGroundSprite();
        }
        ASSERT_NE(target, nullptr);
        player().tapAt(middleOf(*target));
    }

    /// Taps a building, waits for its action ring and taps one of the ring's buttons, after a pause if one is given.
    void tapRingButton(int key, const std::string& button, double pauseSeconds = 0)
    {
        MainCityScene* city = MainCityScene::current();
        ASSERT_EQ(city->getBuildMap().count(key), 1U) << "no building " << key;
        tapSlot(city->getBuildMap().at(key));
        MainCityBuildBtnsWindow* ring = city->getBuildBtnsWin();
        ASSERT_TRUE(player().runUntil([&] { return ring->isOpened() && ring->getBuildKey() == key; }, kWindowSeconds));
        if (pauseSeconds > 0) {
            player().wait(pauseSeconds);
        }
        std::string why;
        ASSERT_TRUE(player().tap("MainCityBuildBtnsWindow/" + button, &why)) << why;
    }

    void shot(const std::string& name)
    {
        const std::filesystem::path folder = scratch() / "shots";
        std::filesystem::create_directories(folder);
        std::string why;
        EXPECT_TRUE(player().saveScreenshot((folder / (name + ".png")).string(), &why)) << why;
    }

private:
    std::string m_start;
    std::string m_playerName;
};

} // namespace journey
