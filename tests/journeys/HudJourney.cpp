// The head-up layer of the veteran's city at the three screen shapes: what the server sent shows in the bar, the bar
// keeps to the screen's edges, and its buttons act on a tap.
#include "host/gallery/BareWorldScene.h"
#include "support/Journey.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/RVNumberText.h"
#include "controller/city/VipControl.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/hud/UIMainScence.h"

#include "sandbox/Server.h"

#include "DcePlayerModify.pb.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Control.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

namespace journey {
namespace {

// Every test here runs once for each entry of kShapes: SetUp turns the shape into the screen size,
// and signIn waits for the login to settle and hands back the HUD. The tests then compare the
// labels with WorldData, put through the number formatters, so no amount is written into the
// tests. Others act on the HUD and wait for the window that should follow. Positions are compared
// in screen points through screenBox, which makes the same checks hold for all shapes.
constexpr double kUntilIntakeSeconds = 60;
constexpr double kReplySeconds = 5;

struct ScreenShape {
    const char* name;
    int width;
    int height;
};

// The test framework finds this by argument-dependent lookup when it prints a parameter, so it has
// to stay in the namespace of ScreenShape. Without it a failure would show the struct's raw bytes.
void PrintTo(const ScreenShape& shape, std::ostream* out)
{
    *out << shape.name;
}

// Width to height is 2:3, then a taller screen of the same width, then a wider 3:4.
constexpr ScreenShape kShapes[] = {
    {"640x960", 640, 960},
    {"640x1136", 640, 1136},
    {"768x1024", 768, 1024},
};

/// The bounding box of a node in screen points.
engine::Rect screenBox(engine::Node* node)
{
    // Both corners are converted, not just the origin, so the scale of the node and its parents
    // counts: a node 100 wide under a parent scaled by 0.5 comes out 50 wide. The result is a true
    // bounding box only for a node that isn't rotated.
    const engine::Rect local(engine::Vec2(0, 0), node->getContentSize());
    const engine::Vec2 low = node->convertToWorldSpace(local.origin);
    const engine::Vec2 high =
        node->convertToWorldSpace(local.origin + engine::Vec2(local.size.width, local.size.height));
    return engine::Rect(low, engine::Size(high.x - low.x, high.y - low.y));
}

class HudJourney : public Journey, public ::testing::WithParamInterface<ScreenShape> {
protected:
    // The options are filled in before the base set-up runs, which starts the game with them.
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Veteran";
        options.width = GetParam().width;
        options.height = GetParam().height;
        Journey::SetUp();
    }

    // The waits follow the order of the login: the data is taken in, the server has received a
    // DcePlayerModify, the loading scene is gone. They are EXPECTs because ASSERT can't be used in
    // a function that returns a value, so a wait that runs out is recorded and the steps go on.
    // Callers must check the result for null.
    UIMainScence* signIn()
    {
        EXPECT_TRUE(player().runUntil([] { return WorldData::shared()->isInitFinished; }, kUntilIntakeSeconds));
        EXPECT_TRUE(player().runUntil([&] { return server().count<DcePlayerModify>() > 0; }, kReplySeconds));
        EXPECT_TRUE(player().runUntil([&] { return player().find("RVLoadScene") == nullptr; }, kUntilIntakeSeconds));
        // The gold counter has counted to the amount and every count-up has settled.
        player().wait(3);
        return UIMainScence::getInstance();
    }

    // Tries the two label classes in turn. A null node or one of another class gives an empty
    // text, so a missing label fails the comparison instead of crashing the test.
    static std::string labelText(engine::Node* node)
    {
        if (auto* label = dynamic_cast<RVLabel*>(node)) {
            return label->getString();
        }
        auto* font = dynamic_cast<RVLabelBMFont*>(node);
        return font ? font->getString() : std::string();
    }

    void saveShot(const std::string& name)
    {
        const std::filesystem::path folder = buildDir() / "shots";
        std::filesystem::create_directories(folder);
        std::string why;
        EXPECT_TRUE(player().saveScreenshot((folder / (name + ".png")).string(), &why)) << why;
    }
};

TEST_P(HudJourney, ShowsTheLevelResourcesAndGoldThatTheServerSent)
{
    UIMainScence* hud = signIn();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->getParent(), nullptr) << "the HUD is on the root scene's HUD level";
    const WorldData* world = WorldData::shared();
    EXPECT_EQ(labelText(hud->m_level), std::to_string(world->playerInfo.level));
    EXPECT_EQ(labelText(hud->m_wood), RV_ITOA_K(world->resources.wood));
    EXPECT_EQ(labelText(hud->m_food), RV_ITOA_K(world->resources.food));
    EXPECT_EQ(labelText(hud->m_iron), RV_ITOA_K(world->resources.iron));
    // The label named m_stone is compared with the silver amount.
    EXPECT_EQ(labelText(hud->m_stone), RV_ITOA_K(world->resources.silver));
    EXPECT_EQ(labelText(hud->m_gold), RV_CMD_ITOA(world->playerInfo.gold));
    ASSERT_NE(hud->m_goldCounter, nullptr);
    // The counter holds a number of its own beside the label's text, and a count-up still under
    // way would fail here.
    EXPECT_EQ(hud->m_goldCounter->getShownValue(), world->playerInfo.gold);
    // A level above 1 makes the label check above mean something, since a label left at a new
    // player's level could not pass it.
    EXPECT_GT(world->playerInfo.level, 1) << "the veteran's level differs from a new player's";
    // The power and the VIP state come unasked right after the login snapshot.
    EXPECT_GT(world->playerInfo.getAllPower(), 0);
    EXPECT_EQ(labelText(hud->m_power), RV_CMD_ITOA(static_cast<int64_t>(world->playerInfo.getAllPower())));
    EXPECT_GT(VipControl::getInstance()->getVipLevel(), 0) << "the veteran's VIP points reach a level";
    EXPECT_EQ(labelText(hud->m_vipText), std::to_string(VipControl::getInstance()->getVipLevel()));

    // The top bar touches the screen's top, the bottom bar its foot, and both span its width.
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    const engine::Rect top = screenBox(hud->m_inUiTitle);
    // Heights grow upwards from the screen's foot, so the bar's upper edge is compared with the
    // full height. The tolerance of one point leaves room for rounding when the bar is scaled.
    EXPECT_NEAR(top.getMaxY(), screen.height, 1);
    EXPECT_NEAR(top.size.width, screen.width, 1);
    const engine::Rect chat = screenBox(hud->m_chatBG);
    EXPECT_GE(chat.getMinY(), 0);
    EXPECT_LT(chat.getMaxY(), top.getMinY());
    // The page frame's bottom strip sits at the foot of any screen once its height is fitted.
    EXPECT_NEAR(hud->m_bottomNode->convertToWorldSpace(engine::Vec2(0, 0)).y, 0, 1);

    // The shape is part of the name, as in hud-640x960.png, so the runs don't overwrite each
    // other's pictures.
    saveShot("hud-" + std::string(GetParam().name));
}

TEST_P(HudJourney, AButtonOfTheBarOpensItsWindow)
{
    UIMainScence* hud = signIn();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(player().tap("m_mailBG"));
    EXPECT_TRUE(player().waitFor("MailsPopUpWindow", 3)) << "the mail button opens the mailbox";
    // Back on the city, the shop button acts.
    ASSERT_TRUE(player().back());
    // The mailbox has to be gone before the next tap, or it could still lie over the shop button.
    EXPECT_TRUE(player().runUntil([&] { return player().find("MailsPopUpWindow") == nullptr; }, 3));
    player().wait(1);
    ASSERT_TRUE(player().tap("m_store"));
    EXPECT_TRUE(player().waitFor("StoreWindow", 3)) << "the shop button opens the shop";
}

TEST_P(HudJourney, TheWorldSearchOpensOnlyOverTheWorldScene)
{
    UIMainScence* hud = signIn();
    ASSERT_NE(hud, nullptr);
    // The handler is called directly, so the outcome depends on the scene alone and not on whether
    // a button can be reached.
    hud->dealWorldFindClick(nullptr, engine::ControlEvent::TouchUpInside);
    player().wait(1);
    EXPECT_EQ(player().find("MoveToView"), nullptr) << "no world scene, no search";

    // This pointer owns the scene until the test ends, while setInstance is handed the bare
    // pointer.
    engine::RefPtr<GlobalPlatScene> world(host::bareScene());
    GlobalPlatScene::setInstance(world.get());
    hud->dealWorldFindClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_TRUE(player().waitFor("MoveToView/m_GotoBtn")) << "the search opens as a dialog over the map";
    // Clears the shared instance before the owning pointer goes, so later code can't find a scene
    // that is no longer there. The check above is an EXPECT, so this line runs even when the
    // search doesn't open.
    GlobalPlatScene::setInstance(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudJourney, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             // A copy is changed, so 640x960 becomes 640_960 in the test's name
                             // while the screenshots keep the x.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), 'x', '_');
                             return name;
                         });

} // namespace
} // namespace journey
