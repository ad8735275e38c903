// The loading scene's developer sign-in panel: built hidden and disabled, filled from the stored login, and
// refusing an empty user id with its own message.
#include "support/Journey.h"

#include "Ext/GUI/RVLabelTTF.h"
#include "model/WorldData.h"
#include "scene/loading/RVLoadScene.h"
#include "view/popup/YesNoPanel.h"

#include "engine/widgets/EditBox.h"

namespace journey {
namespace {

class DeveloperPanelJourney : public Journey {};

TEST_F(DeveloperPanelJourney, IsBuiltHiddenAndDisabledAndNeedsAUserId)
{
    ASSERT_TRUE(player().runUntil([&] { return player().find("RVLoadScene") != nullptr; }, 40));
    auto* scene = dynamic_cast<RVLoadScene*>(player().find("RVLoadScene"));
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return scene->getDebugLoginButton() != nullptr; }, 40));
    for (const auto& input : scene->getDebugInputs()) {
        ASSERT_TRUE(input);
        EXPECT_FALSE(input->isVisible());
        EXPECT_FALSE(input->isEnabled());
    }
    EXPECT_EQ(scene->getDebugInputs()[2]->getText(), "400");
    EXPECT_EQ(scene->getDebugInputs()[4]->getText(), "6666");
    EXPECT_FALSE(scene->getDebugLoginButton()->isVisible());
    EXPECT_FALSE(scene->getDebugLoginButton()->isEnabled());

    scene->getDebugInputs()[0]->setText("   ");
    scene->onLoginBtnClick(nullptr, engine::ControlEvent::TouchUpInside);
    player().wait(1);
    auto* panel = dynamic_cast<YesNoPanel*>(player().find("YesNoPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMessageLabel()->getString(), "\u8bf7\u8f93\u5165\u8d26\u53f7");

    // A sign-in stores its login; the next start's boxes show it, the defaults no longer.
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(untilSignedIn(kLoginSeconds));
    const std::string uid = WorldData::shared()->playerInfo.uid;
    ASSERT_FALSE(uid.empty());
    restart();
    ASSERT_TRUE(player().runUntil([&] { return player().find("RVLoadScene") != nullptr; }, 40));
    scene = dynamic_cast<RVLoadScene*>(player().find("RVLoadScene"));
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return scene->getDebugLoginButton() != nullptr; }, 40));
    EXPECT_EQ(scene->getDebugInputs()[0]->getText(), uid);
    EXPECT_EQ(scene->getDebugInputs()[4]->getText(), "0") << "a sign-in logs to no UDP port";
}

} // namespace
} // namespace journey
