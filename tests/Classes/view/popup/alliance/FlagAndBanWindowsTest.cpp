// The alliance's flag and ban windows without a server: the flag row's pages, dots, snapping and scales, the
// chooser's entries, selection and request, the animated flag's effects, and the ban list's rows and hints.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/alliance/UnionManager.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/UnionCheckWindow.h"
#include "view/popup/alliance/UnionFlagPar.h"
#include "view/popup/alliance/UnionUnlockWindow.h"

#include "DceAllianceOpt.pb.h"
#include "DseAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/support/GLFixture.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class FlagAndBanWindowsTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        writeFile("regional/language_en.ini",
                  "230260=no bans\n115268=alliances\n230427=Change\n230439=Officers of rank 5 change the flag\n");
        RegionalController::shared()->loadLanguageINI();
        writeLayout("UnionFlagListWindow", R"(<layout size="0 0">
  <node name="m_listNode" at="0 0" anchor="0" size="690 300"/><node name="m_pageNode" at="0 0" size="0 0"/>
</layout>)");
        writeLayout("UnionCheckWindow", R"(<layout>
  <node name="m_clickNode" at="0 0" anchor="0" size="640 852"/><node name="m_bottomNode" at="0 100" size="0 0"/>
  <panel name="m_bgNode1" at="0 100" anchor="0" size="600 500"/><node name="m_flagList" at="0 0" size="10 10"/>
  <node name="m_btnNode" size="0 0"><button name="m_btnChange" size="100 40" on="onChangeClick"/>
  <RVLabel name="m_btnTxt"/><RVLabel name="m_goldTxt"/></node>
</layout>)");
        writeLayout("UnionUnlockWindow", R"(<layout>
  <node name="m_BgNode" at="0 96" anchor="0" size="640 600"/><node name="m_container" at="23 150" anchor="0" size="594 552"/>
  <node name="m_bottomNode" size="0 0"><RVLabel name="m_tip"/></node>
</layout>)");
        writeLayout("UnionUnlockItem", R"(<layout size="594 143">
  <node name="m_picContainer" size="0 0"/><RVLabel name="m_nameText"/>
  <button name="m_unBlockBtn" size="100 40" on="onUnBlockClick"/>
</layout>)");
        loadTable(R"(<Group name="union_rights"><r id="7105" flag="1"/><r id="7104" flag="0"/></Group>)");
        UnionManager::purgeData();
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        player.alliance.allianceId = "7";
        player.alliance.rank = 5;
        player.alliance.icon = "AllianceFlag_Blood";
        player.setAllianceId("7");
    }

    void TearDown() override
    {
        UnionManager::purgeData();
        ItemTest::TearDown();
        // The director has let go of the view by now.
        m_screen.reset();
    }

    void useScreen(int height)
    {
        m_screen = std::make_unique<engine::test::OffscreenView>(640, height);
        ASSERT_TRUE(m_screen->isReady());
        engine::Director::getInstance().setOpenGLView(m_screen.get());
    }

    /// A layout (or the layouts' theme) as the content build made it.
    void useBuiltLayout(const std::string& name)
    {
        std::ifstream in(std::string(RV_TEST_BUILD_DIR) + "/content/layouts/" + name + ".xml");
        ASSERT_TRUE(in) << name;
        writeLayout(name, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }

    static engine::Node* named(engine::Node* node, const std::string& name)
    {
        for (engine::Node* child : node->getChildren()) {
            if (child->getName() == name) {
                return child;
            }
            if (engine::Node* found = named(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    std::unique_ptr<engine::test::OffscreenView> m_screen;

    static engine::Array* entries(int flags)
    {
        auto* list = engine::Array::create();
        list->addObject(engine::String::create("-1"));
        for (int i = 0; i < flags; ++i) {
            list->addObject(engine::String::create(std::to_string(i)));
        }
        list->addObject(engine::String::create("-1"));
        return list;
    }

    static std::vector<float> dots(UnionFlagList* list)
    {
        std::vector<float> xs;
        for (engine::Node* dot : list->getPageNode()->getChildren()) {
            if (xs.empty() || xs.back() != dot->getPositionX()) {
                xs.push_back(dot->getPositionX());
            }
        }
        return xs;
    }

    /// Where the current page's dot lies: over the dot of its own page, so the only x that two dots share.
    static float litDot(UnionFlagList* list)
    {
        const std::vector<engine::Node*>& all = list->getPageNode()->getChildren();
        for (size_t i = 1; i < all.size(); ++i) {
            if (all[i]->getPositionX() == all[i - 1]->getPositionX()) {
                return all[i]->getPositionX();
            }
        }
        return NAN;
    }

    /// A finger lifted after travelling `travel` points to the left, on a row the drag left at `offset`.
    static int releaseAt(UnionFlagList* list, float offset, float travel)
    {
        list->getTable()->reloadData();
        list->getTable()->setContentOffset(engine::Vec2(offset, 0), false);
        engine::RefPtr<engine::Touch> touch(new engine::Touch(0, engine::Vec2(300, 100)));
        touch->release();
        touch->moveTo(engine::Vec2(300 - travel, 100));
        list->onTouchEnded(touch.get(), nullptr);
        return list->getSelectedIndex();
    }
};

TEST_F(FlagAndBanWindowsTest, TheFlagRowDrawsItsDotsAndSnapsToThePageOfTheSwipe)
{
    engine::RefPtr<UnionFlagList> list(UnionFlagList::create(entries(4), 1));
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 6U);
    list->initPageNodeHandle(0);
    EXPECT_EQ(dots(list.get()), (std::vector<float>{-82.5F, -27.5F, 27.5F, 82.5F}));
    EXPECT_EQ(list->getPageNode()->getChildrenCount(), 5U) << "the current page's dot lies over its own";
    engine::RefPtr<UnionFlagList> odd(UnionFlagList::create(entries(5), 1));
    odd->initPageNodeHandle(0);
    EXPECT_EQ(dots(odd.get()), (std::vector<float>{-110, -55, 0, 55, 110}));
    // An offset short of the first page or beyond the last settles on the nearest flag, its dot lit.
    for (const auto& [offset, index] : std::vector<std::pair<int, int>>{{230, 0}, {-2000, 3}}) {
        list->initPageNodeHandle(offset);
        EXPECT_EQ(list->getSelectedIndex(), index) << offset;
        EXPECT_EQ(litDot(list.get()), dots(list.get()).at(static_cast<size_t>(index))) << offset;
    }

    // From page 3 (offset -460), a release after a drag: the page it snaps to, counted from 1.
    const std::vector<std::pair<float, int>> cases = {{150, 4}, {50, 3}, {-50, 2}, {-150, 1}};
    for (const auto& [travel, page] : cases) {
        EXPECT_EQ(releaseAt(list.get(), -460 - travel, travel) + 1, page) << travel;
    }
}

TEST_F(FlagAndBanWindowsTest, TheStartPageMinusOneShowsTheFirstFlagInTheMiddle)
{
    // The chooser enters its row with the start page -1: the row stands on page 1, not two cells to the right.
    UnionFlagList* list = UnionFlagList::create(entries(4), -1);
    scene->addChild(list);
    run(1);
    EXPECT_EQ(list->getSelectedIndex(), 0);
    EXPECT_FLOAT_EQ(list->getTable()->getContentOffset().x, 0) << "the first flag's page";
    list->gotoPage(9);
    run(1);
    EXPECT_EQ(list->getSelectedIndex(), 3);
    EXPECT_FLOAT_EQ(list->getTable()->getContentOffset().x, -230 * 3) << "the last flag's page";
    list->removeFromParent();
}

TEST_F(FlagAndBanWindowsTest, TheChooserOffersNoMoreFlagsThanTheTableAndSendsTheFlagNumber)
{
    WorldData::shared()->allianceFlagCount = 40;
    EXPECT_EQ(UnionCheckWindow::offeredFlags(), 15) << "no more flags than the flag table names";
    WorldData::shared()->allianceFlagCount = 4;
    WorldData::shared()->allianceCosts[2] = 100;
    WorldData::shared()->playerInfo.gold = 100;
    engine::RefPtr<UnionCheckWindow> window(UnionCheckWindow::create());
    EXPECT_EQ(window->getEntries()->count(), 6U);
    popups().addPopupView(window.get(), true, true, nullptr);
    // Entering settles on the first flag: the angel, not the alliance's blood flag.
    EXPECT_EQ(window->getSelectedFlag(), "AllianceFlag_Angel");
    EXPECT_TRUE(window->getChangeButton()->isEnabled());
    // The angel stands first and seventh in the flag table: its number is that of its first place.
    window->onChangeClickHandle();
    EXPECT_EQ(lastSent<DceAllianceOpt>().base().icon(), 1) << "the angel flag's first place in the flag table";
    window->getFlagList()->initPageNodeHandle(-230);
    EXPECT_EQ(window->getSelectedFlag(), "AllianceFlag_Blood");
    EXPECT_FALSE(window->getChangeButton()->isEnabled()) << "the alliance's own flag cannot be chosen";
    window->getFlagList()->initPageNodeHandle(-460);
    window->onChangeClickHandle();
    DceAllianceOpt request = lastSent<DceAllianceOpt>();
    EXPECT_EQ(request.type(), AllianceOp::ChangeSettings);
    // The death flag stands third and ninth in the flag table.
    EXPECT_EQ(request.base().icon(), 3) << "the death flag's first place in the flag table";
    EXPECT_FALSE(request.has_taruserid());
    // The answer: the record takes the flag and the window goes.
    observe("msg_change_alliance_icon");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("MODIFY_ALLIANCE_ICON_MSG",
                                                                                         nullptr);
    EXPECT_EQ(WorldData::shared()->playerInfo.alliance.icon, "AllianceFlag_Death");
    EXPECT_EQ(notices, (std::vector<std::string>{"msg_change_alliance_icon:-1"}));
    EXPECT_NE(popups().getCurrentPopupView(), window.get()) << "the chooser closes";
}

TEST_F(FlagAndBanWindowsTest, TheChooserAsksOnlyWithTheRightAnotherFlagAndTheGold)
{
    WorldData::shared()->allianceFlagCount = 4;
    WorldData::shared()->allianceCosts[2] = 100;
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    engine::RefPtr<UnionCheckWindow> window(UnionCheckWindow::create());
    popups().addPopupView(window.get(), true, true, nullptr);
    ASSERT_EQ(window->getSelectedFlag(), "AllianceFlag_Angel");
    const size_t before = sent().size();

    // An officer without the flag right is told so.
    player.alliance.rank = 4;
    player.gold = 100;
    window->onChangeClickHandle();
    EXPECT_EQ(sent().size(), before) << "no flag right";
    auto* told = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->getMessageLabel()->getString(), "Officers of rank 5 change the flag");
    popups().removePopupView(told, true, true);
    ASSERT_EQ(popups().getCurrentPopupView(), window.get());
    player.alliance.rank = 5;

    // The alliance's own flag: a hint, and nothing goes.
    window->getFlagList()->initPageNodeHandle(-230);
    ASSERT_EQ(window->getSelectedFlag(), "AllianceFlag_Blood");
    player.gold = 100;
    const size_t shown = hints().size();
    window->onChangeClickHandle();
    EXPECT_EQ(sent().size(), before) << "the flag the alliance has";
    EXPECT_EQ(hints().size(), shown + 1);

    // One gold short: the not-enough-gold panel, and nothing goes; exactly the price is enough.
    window->getFlagList()->initPageNodeHandle(-460);
    player.gold = 100;
    window->onChangeClickHandle();
    EXPECT_EQ(sent().size(), before + 1);
    player.gold = 99;
    window->onChangeClickHandle();
    EXPECT_EQ(sent().size(), before + 1) << "one gold short";
    EXPECT_NE(popups().getCurrentPopupView(), window.get()) << "the not-enough-gold panel";
}

TEST_F(FlagAndBanWindowsTest, TheFlagsEffectFollowsItsPictureNameAndGoesWithoutMissingSystems)
{
    // No particle sheets are loaded here: every system is missing, and the flag goes without it.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Allance_flay.png", false}, {"AllianceFlag_Blood", false},   {"AllianceFlag_Angel.png", true},
        {"Knight.png", true},        {"AllianceFlag_Fire.png", true},
    };
    for (const auto& [name, effect] : cases) {
        engine::RefPtr<UnionFlagPar> flag(UnionFlagPar::create(name));
        EXPECT_EQ(static_cast<bool>(flag->getEffects()), effect) << name;
    }
    // A 40 x 60 picture: raising the flag hangs it from its top centre and centres the effect on it.
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    texture->release();
    texture->initWithImage(engine::Image(40, 60, std::vector<uint8_t>(40 * 60 * 4, 255)));
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, 40, 60)), "Cure.png");
    engine::RefPtr<UnionFlagPar> cure(UnionFlagPar::create(std::string("Cure.png")));
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("Cure.png");
    ASSERT_EQ(cure->getChildrenCount(), 3U) << "the picture, the glow and the effect";
    engine::Node* picture = cure->getChildren()[0];
    EXPECT_EQ(picture->getTag(), UnionFlagPar::kPictureTag);
    EXPECT_TRUE(dynamic_cast<FlagAniLayoutCell*>(cure->getChildren()[1]));
    EXPECT_EQ(cure->getChildren()[2], cure->getEffects());
    ASSERT_EQ(picture->getContentSize(), engine::Size(40, 60));
    cure->setFlagToTopHandle();
    EXPECT_EQ(picture->getPosition(), engine::Vec2(20, 60));
    EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0.5F, 1));
    EXPECT_EQ(cure->getEffects()->getPosition(), engine::Vec2(20, 30));
}

TEST_F(FlagAndBanWindowsTest, TheBanListShowsTheBannedPlayersAndTheSecondTabUnblocksNoOne)
{
    engine::RefPtr<UnionUnlockWindow> window(UnionUnlockWindow::create());
    EXPECT_EQ(lastSent<DceAllianceOpt>().type(), AllianceOp::CommentBanList);
    EXPECT_EQ(window->getTip()->getString(), "no bans");
    DseAllianceOpt reply;
    ExLiteUser* tagged = reply.add_liteuser();
    tagged->set_userid("31");
    tagged->set_nickname("Osric");
    tagged->set_allianceabbr("EC");
    ExLiteUser* bare = reply.add_liteuser();
    bare->set_userid("32");
    bare->set_nickname("Wren");
    bare->set_pic(-1);
    reply.add_alnevt();
    UnionManager::getInstance()->storeBanList("7", reply);
    window->refreshWindow(nullptr);
    EXPECT_EQ(window->getTip()->getString(), "");
    ASSERT_EQ(window->numberOfCellsInTableView(window->getTable()), 2U);
    auto* first = dynamic_cast<UnionUnlockCell*>(window->tableCellAtIndex(window->getTable(), 0));
    auto* second = dynamic_cast<UnionUnlockCell*>(window->tableCellAtIndex(window->getTable(), 1));
    EXPECT_EQ(first->getNameText()->getString(), "(EC) Osric");
    EXPECT_EQ(second->getNameText()->getString(), "Wren");
    second->onClickUnBlock();
    DceAllianceOpt unblock = lastSent<DceAllianceOpt>();
    EXPECT_EQ(unblock.type(), AllianceOp::LiftCommentBan);
    EXPECT_EQ(unblock.taruserid(), "32");

    window->onClickTab2();
    EXPECT_EQ(window->getTip()->getString(), "alliances");
    ASSERT_EQ(window->numberOfCellsInTableView(window->getTable()), 1U);
    const size_t before = sent().size();
    // The second tab's row comes from the window itself, not from a row set up here.
    auto* row = dynamic_cast<UnionUnlockCell*>(window->tableCellAtIndex(window->getTable(), 0));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->getUnBlockButton()->isVisible());
    EXPECT_EQ(row->getNameText()->getString(), "");
    row->onClickUnBlock();
    EXPECT_EQ(sent().size(), before) << "a row of the second tab unblocks no one";
}

TEST_F(FlagAndBanWindowsTest, TheBanListBackFromUnderAnotherPageShowsTheDataHeldNow)
{
    auto banning = [](std::vector<std::string> names) {
        DseAllianceOpt reply;
        for (const std::string& name : names) {
            ExLiteUser* player = reply.add_liteuser();
            player->set_userid("u" + name);
            player->set_nickname(name);
        }
        UnionManager::getInstance()->storeBanList("7", reply);
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg.allianBanData",
                                                                                             nullptr);
    };
    auto rowAt = [](UnionUnlockWindow& window, unsigned index) {
        return dynamic_cast<UnionUnlockCell*>(window.getTable()->cellAtIndex(index));
    };
    engine::RefPtr<UnionUnlockWindow> window(UnionUnlockWindow::create());
    popups().addPopupInView(window.get(), true, false, false);
    banning({"Osric", "Wren"});
    ASSERT_EQ(window->numberOfCellsInTableView(window->getTable()), 2U);

    // Under another page the list hears no reply; the one that comes meanwhile has lifted Osric's ban.
    popups().addPopupInView(BasePopWindow::create(), true, false, false);
    ASSERT_FALSE(window->isRunning());
    banning({"Wren"});
    popups().goBackPopupView(nullptr);
    ASSERT_TRUE(window->isRunning());
    ASSERT_EQ(window->numberOfCellsInTableView(window->getTable()), 1U);
    ASSERT_NE(rowAt(*window, 0), nullptr);
    EXPECT_EQ(rowAt(*window, 0)->getNameText()->getString(), "Wren");
    EXPECT_EQ(rowAt(*window, 0)->getUserId(), "uWren");
    EXPECT_EQ(rowAt(*window, 1), nullptr) << "no row is left with Osric's unblock button";

    // Every ban lifted meanwhile: the list comes back empty, with its hint.
    popups().addPopupInView(BasePopWindow::create(), true, false, false);
    banning({});
    popups().goBackPopupView(nullptr);
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTable()), 0U);
    EXPECT_EQ(rowAt(*window, 0), nullptr);
    EXPECT_EQ(window->getTip()->getString(), "no bans");
}

TEST_F(FlagAndBanWindowsTest, OnATallScreenOurChooserKeepsItsPanelOnScreenAndATapAboveItCloses)
{
    // Our layouts on a screen 534 points taller than the design: the panel grows from the foot that the window
    // lowers, its top stays where the row hangs, and the whole screen outside the row and the button closes.
    useBuiltLayout("theme");
    useBuiltLayout("UnionCheckWindow");
    useBuiltLayout("UnionFlagListWindow");
    useScreen(1386);
    WorldData::shared()->allianceFlagCount = 4;
    engine::RefPtr<UnionCheckWindow> window(UnionCheckWindow::create());
    popups().addPopupView(window.get(), true, true, nullptr);
    run(1); // past the window's opening
    engine::Node* panel = named(window.get(), "m_bgNode1");
    engine::Node* host = named(window.get(), "m_flagList");
    ASSERT_TRUE(panel && host);
    const float panelTop = panel->convertToWorldSpace({0, panel->getContentSize().height}).y;
    const float panelBottom = panel->convertToWorldSpace({0, 0}).y;
    EXPECT_LE(panelTop, 1386) << "the panel stays on the screen";
    EXPECT_GE(panelBottom, 0);
    EXPECT_FLOAT_EQ(host->convertToWorldSpace({0, host->getContentSize().height}).y, panelTop)
        << "the row hangs from the panel's top";

    for (const engine::Vec2 at : {engine::Vec2(320, 1385), engine::Vec2(2, 1), engine::Vec2(638, 1300)}) {
        engine::Touch corner(0, at);
        EXPECT_TRUE(window->onTouchBegan(&corner, nullptr)) << "the screen's edge at " << at.x << ", " << at.y;
    }
    engine::Touch tap(0, {320, 1366});
    ASSERT_TRUE(window->onTouchBegan(&tap, nullptr)) << "a tap above the panel is the window's";
    window->onTouchEnded(&tap, nullptr);
    EXPECT_NE(popups().getCurrentPopupView(), window.get()) << "and closes it";
}

} // namespace
