// The server demands a new app: at "InitFinish" the player is asked to update and cannot get past the loading
// screen; the update button opens the store page.
#include "support/Journey.h"

#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "controller/scene/SceneNewManager.h"
#include "host/JavaSide.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "view/popup/YesNoPanel.h"

#include <nlohmann/json.hpp>

namespace journey {
namespace {

constexpr const char* kStorePage = "https://store.example.org/ravenmoor";

class ForcedUpdateJourney : public Journey {
protected:
    static constexpr double kUntilSnapshotSeconds = 40;
    static constexpr double kUntilPanelSeconds = 10;

    void demandUpdate(int updateType)
    {
        server().withWorld([updateType](sandbox::World& world) {
            world.features["version"] = {{"updateType", updateType}, {"downloadUrl", kStorePage}};
        });
    }
    YesNoPanel* updatePanel()
    {
        auto* panel = dynamic_cast<YesNoPanel*>(player().find("YesNoPanel"));
        return panel && panel->getMessageLabel()->getString() == langText("E100019") ? panel : nullptr;
    }
};

TEST_F(ForcedUpdateJourney, AtInitFinishTheForcedUpdateKeepsThePlayerOnTheLoadingScreen)
{
    demandUpdate(2);
    ASSERT_TRUE(player().runUntil([&] { return WorldData::shared()->isInitFinished; }, kUntilSnapshotSeconds));
    ASSERT_TRUE(player().runUntil([&] { return updatePanel() != nullptr; }, kUntilPanelSeconds));
    // However long the player waits, the loading screen stays.
    player().wait(10);
    EXPECT_EQ(SceneNewManager::getInstance()->getCurrentSceneId(), scene_id::kLoading);
    EXPECT_NE(player().find("RVLoadScene"), nullptr);
    ASSERT_NE(updatePanel(), nullptr);

    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    player().wait(3);
    const std::vector<std::string>& pages = player().javaSide().openedPages();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back(), kStorePage);
    EXPECT_EQ(SceneNewManager::getInstance()->getCurrentSceneId(), scene_id::kLoading);
}

} // namespace
} // namespace journey
