// The veteran is back from a lost battle: wounded lie in the hospital and the city burns. By real taps the wounded
// are healed (a heal through the queue, then finished at once for gold), and the fire is put out on the wall page.
// On a tall screen the empty hospital keeps its cross with its message.
#include "journeys/CityTaps.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/QueueType.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "host/NodeQuery.h"
#include "model/CureInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/popup/building/CityDefWindow.h"
#include "view/popup/building/ConstructionHospitalWindow.h"

#include "DceBaseModify.pb.h"
#include "DceWorldOpt.pb.h"
#include "RequestOperations.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <filesystem>
#include <optional>
#include <string>

namespace journey {
namespace {

constexpr int kHospital = 411000003;
constexpr int kWall = 419000001;

class HospitalAndWallJourney : public CityTapsJourney {
protected:
    HospitalAndWallJourney() : CityTapsJourney("battle", "Medic") {}

    /// Brings the building to the middle of the screen, taps it and then its ring's window button.
    void openRingWindowOf(int key) { tapRingButton(key, "m_btn3", 1); }

    static int64_t woundedTotal()
    {
        int64_t total = 0;
        for (const auto& [id, record] : WorldData::shared()->woundedSoldiers) {
            total += record.dead;
        }
        return total;
    }
};

TEST_F(HospitalAndWallJourney, TheWoundedAreHealed)
{
    enterCity();
    const int64_t wounded = woundedTotal();
    ASSERT_GT(wounded, 0) << "the veteran comes home with wounded";

    openRingWindowOf(kHospital);
    ASSERT_TRUE(player().waitFor("ConstructionHospitalWindow/m_healthBtn", kWindowSeconds));
    auto* window = dynamic_cast<ConstructionHospitalWindow*>(player().find("ConstructionHospitalWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getRowKeys().size(), 3U) << "one row for each wounded kind";
    EXPECT_NE(player().find("ConstructionHospitalCell/m_nameText"), nullptr);
    EXPECT_GT(window->getHealTime(), 0) << "entering picks every wounded soldier";
    shot("hospital");

    // One fewer of the first kind, by the row's minus button.
    ASSERT_TRUE(player().tap("ConstructionHospitalCell/m_subBtn"));
    int64_t chosen = 0;
    for (const auto& [id, record] : WorldData::shared()->woundedSoldiers) {
        chosen += record.treatNum;
    }
    EXPECT_EQ(chosen, wounded - 1);

    ASSERT_TRUE(player().tap("ConstructionHospitalWindow/m_healthBtn"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::Heal) == 1; }, kReplySeconds));
    const std::optional<DceBaseModify> heal = server().last<DceBaseModify>(BaseOp::Heal);
    ASSERT_TRUE(heal.has_value());
    EXPECT_EQ(heal->gold(), 0) << "the veteran holds every resource";
    int64_t sent = 0;
    for (const ExOptArmy& line : heal->optarmy()) {
        sent += line.count();
    }
    EXPECT_EQ(sent, wounded - 1);
    ASSERT_TRUE(
        player().runUntil([&] { return player().find("ConstructionHospitalWindow") == nullptr; }, kReplySeconds))
        << "the heal's reply closes the hospital";
    ASSERT_TRUE(player().runUntil(
        [] { return QueueNewManager::getInstance()->getMinTimeListQidByType(kQueueHealing, "") != 32767; },
        kReplySeconds));

    // While the heal runs the hospital shows its progress, and gold finishes it. The ring offers a speed-up in
    // place of its window button then, so the view is opened as that button would.
    PopupWindowManager::getInstance()->addPopupInView(HealthingView::create(kHospital), true, false, false);
    ASSERT_TRUE(player().waitFor("HealthingView/m_instantBtn", kWindowSeconds));
    auto* healing = dynamic_cast<HealthingView*>(player().find("HealthingView"));
    ASSERT_NE(healing, nullptr);
    EXPECT_GT(healing->getRemaining(), 0);
    EXPECT_GT(healing->getGoldCost(), 0);
    shot("healing");
    player().wait(0.5);
    ASSERT_TRUE(player().tap("HealthingView/m_instantBtn"));
    ASSERT_TRUE(player().runUntil([&] { return player().find("HealthingView") == nullptr; }, kWindowSeconds));
    ASSERT_TRUE(player().runUntil(
        [] { return QueueNewManager::getInstance()->getMinTimeListQidByType(kQueueHealing, "") == 32767; },
        kReplySeconds))
        << "the heal has ended";
    EXPECT_EQ(woundedTotal(), 1) << "only the one left out still lies in the hospital";
}

/// The same city on a tall screen, whose pages stretch by the extra height.
class TallHospitalJourney : public HospitalAndWallJourney {
protected:
    static constexpr int kTallHeight = 1386;

    void SetUp() override
    {
        options.height = kTallHeight;
        HospitalAndWallJourney::SetUp();
    }
};

TEST_F(TallHospitalJourney, TheEmptyHospitalsMessageGoesDownByHalfTheExtraHeightWithItsCross)
{
    enterCity();
    WorldData::shared()->woundedSoldiers.clear();
    openRingWindowOf(kHospital);
    ASSERT_TRUE(player().waitFor("ConstructionHospitalWindow/m_noJnjureTxt", kWindowSeconds));
    const engine::Node* message = player().find("ConstructionHospitalWindow/m_noJnjureTxt");
    ASSERT_NE(message, nullptr);
    // The layout puts the message at 480 on the design screen's page, and the cross just over it.
    constexpr float kDesignMessageY = 480;
    EXPECT_LT(message->getPositionY(), kDesignMessageY) << "the message went down with the taller page";
    const engine::Node* cross = message->getChildByName("cross");
    ASSERT_NE(cross, nullptr);
    const engine::Rect crossBox = host::screenBox(*cross);
    const engine::Rect messageBox = host::screenBox(*message);
    EXPECT_NEAR(crossBox.getMidX(), messageBox.getMidX(), 0.5F);
    EXPECT_GT(crossBox.getMinY(), messageBox.getMaxY()) << "the cross stands over the message";
    EXPECT_LT(crossBox.getMinY() - messageBox.getMaxY(), 40.0F) << "and close to it";
    shot("hospital-empty-tall");
}

TEST_F(HospitalAndWallJourney, AWallFireIsPutOut)
{
    enterCity();
    ASSERT_GT(WorldData::shared()->worldConfig.fireEndTime, WorldNewManager::getTime()) << "the city burns";
    const int64_t gold = WorldData::shared()->playerInfo.gold;

    openRingWindowOf(kWall);
    ASSERT_TRUE(player().waitFor("CityDefWindow/m_fufeiBtn", kWindowSeconds));
    auto* window = dynamic_cast<CityDefWindow*>(player().find("CityDefWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getBurningState(), 1);
    EXPECT_NE(player().find("CityDefWindow/m_fuFeiTimeValue"), nullptr);
    const engine::Node* addAmount = player().find("CityDefWindow/m_defLabel");
    ASSERT_NE(addAmount, nullptr);
    WorldData::shared()->worldConfig.lastDefenceTime = WorldNewManager::getTime();
    window->updateInfo();
    EXPECT_EQ(host::textOf(*addAmount), "") << "no amount while the repair cools down";
    WorldData::shared()->worldConfig.lastDefenceTime = 0;
    window->updateInfo();
    EXPECT_EQ(host::textOf(*addAmount),
              std::to_string(WorldData::shared()->worldConfig.cityFireValues.at(5)) + " City defence");
    shot("burning");

    ASSERT_TRUE(player().tap("CityDefWindow/m_fufeiBtn"));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    EXPECT_EQ(server().count<DceWorldOpt>(WorldOp::BuyWallDefence), 0U) << "nothing before the player agrees";
    player().wait(0.5);
    std::string why;
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk", &why)) << why;
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::BuyWallDefence) == 1; }, kReplySeconds));
    ASSERT_TRUE(player().runUntil([&] { return window->getBurningState() == 0; }, kReplySeconds));
    EXPECT_EQ(player().find("CityDefWindow/m_fufeiBtn"), nullptr) << "the pay group hides with the fire";
    EXPECT_LE(WorldData::shared()->worldConfig.fireEndTime, WorldNewManager::getTime());
    ASSERT_TRUE(player().runUntil([&] { return WorldData::shared()->playerInfo.gold < gold; }, kReplySeconds))
        << "the fire-out costs gold";
    shot("put-out");
}

} // namespace
} // namespace journey
