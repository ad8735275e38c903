// The relocation popup whose ghost city stays where it opened, and its form for another kingdom: the price it shows,
// the taps that close it, the confirmation alert, and the move each way of paying sends.
#include "../../controller/ItemFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/WorldNewManager.h"
#include "host/gallery/BareWorldScene.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"
#include "scene/world/CrossServerMoveCityPopUpView.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/MoveCityPopUpView.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace testing_items {
namespace {

constexpr int kGoldPrice = 40;
constexpr int32_t kViewedKingdom = 12;

class RelocationPopupTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        loadTable(R"(<Group name="items">
  <r id="200001" type="1" type2="0" order="0" name="n200001" price="0" icon="i001"/>
  <r id="200002" type="1" type2="0" order="1" name="n200002" price="40" icon="i002"/>
  <r id="200005" type="1" type2="0" order="2" name="n200005" price="0" icon="i005"/>
</Group>)");
        loadTable(R"(<Group name="ShopItem">
  <r id="801002" shopItemID="200002" number="1" price="40" isUse="1" type="1" group="1" ishot="0" showPriority="1"/>
</Group>)");
        writeFile("regional/language_en.ini", "230030=Cancel\n200160=Move\n200202=Use an item?\n240023=Pay gold?\n"
                                              "240010=Pay\n200192=Too strong to leave.\n111010=Another kingdom\n"
                                              "200191=Leave for good?\nE100015=Go\nE100016=Stay\n"
                                              "200185=Marches are out.\n200186=Enemies are coming.\n");
        RegionalController::shared()->loadLanguageINI();
        writeLayout("OtherServerNotify", R"(<layout size="400 300">
  <RVLabel name="m_title"/><RVLabel name="m_hintText"/>
  <button name="m_confirmBtn" size="120 50" on="onClickOKBtn"/><RVLabel name="m_confirmBtnLabel"/>
  <button name="m_cancelBtn" size="120 50" on="onClickCancelBtn"/><RVLabel name="m_cancelBtnLabel"/>
</layout>)");
        engine::Image(256, 256, std::vector<uint8_t>(256 * 256 * 4, 255)).saveToFile((root / "ground.png").string());
        engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("ground.png");
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 30, 30)), "coin.png");
        worldScene = host::bareScene();
        GlobalPlatScene::setInstance(worldScene.get());
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        player.serverId = 3;
        player.viewServerId = kViewedKingdom;
        player.gold = 1000;
        // The newcomers' area: 100 positions either way of the map's centre, far from the slots of these tests.
        WorldData::shared()->worldConfig.worldCityText = "100;100";
    }

    void TearDown() override
    {
        GlobalPlatScene::setInstance(nullptr);
        worldScene = nullptr;
        WorldNewManager::getInstance()->tileRecords.clear();
        WorldNewManager::getInstance()->marches.clear();
        EnemysDataController::getInstance()->lastKind = -1;
        ItemTest::TearDown();
    }

    static int indexOf(float x, float y) { return static_cast<int>(WorldNewManager::getCityIndexByCityPos({x, y})); }

    /// The cross-kingdom popup for the free slot (51, 60), shown on the popup stack.
    CrossServerMoveCityPopUpView* openCross()
    {
        CrossServerMoveCityPopUpView* view = CrossServerMoveCityPopUpView::create(indexOf(50, 60));
        if (view) {
            popups().addPopupView(view, false, true, nullptr);
        }
        return view;
    }

    template <class T>
    T* current()
    {
        return dynamic_cast<T*>(popups().getCurrentPopupView());
    }

    static engine::ControlButton* moveButtonOf(engine::Node* node)
    {
        for (engine::Node* child : node->getChildren()) {
            if (child->getName() == "moveButton") {
                return dynamic_cast<engine::ControlButton*>(child);
            }
            if (engine::ControlButton* found = moveButtonOf(child)) {
                return found;
            }
        }
        return nullptr;
    }

    /// The node of the ghost city at an offset from its move button.
    template <class T>
    static T* besideMoveButton(MoveCityPopUpView* view, const engine::Vec2& offset)
    {
        engine::ControlButton* move = moveButtonOf(view);
        if (!move) {
            return nullptr;
        }
        for (engine::Node* child : move->getParent()->getChildren()) {
            if (child->getPosition() == move->getPosition() + offset) {
                if (auto* found = dynamic_cast<T*>(child)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    /// The price display: the icon, and the number beside it.
    static const engine::Sprite* costIcon(MoveCityPopUpView* view)
    {
        engine::Node* cost = besideMoveButton<engine::Node>(view, {-30, 45});
        return cost && cost->getChildrenCount() == 1 ? dynamic_cast<engine::Sprite*>(cost->getChildren().front())
                                                     : nullptr;
    }
    static std::string costNumber(MoveCityPopUpView* view)
    {
        const RVLabel* label = besideMoveButton<RVLabel>(view, {-8, 39});
        return label ? label->getString() : "?";
    }

    static void mainLevel(int level)
    {
        BuildDataInfoFun& main = WorldData::shared()->buildings[building_kind::kMainId];
        main.itemId = building_kind::kMainId;
        main.level = level;
    }

    engine::RefPtr<GlobalPlatScene> worldScene;
};

TEST_F(RelocationPopupTest, AnItemMoveToTheViewedKingdomAsksTwiceAndSendsTheItem)
{
    item(200002).setCNT(3);
    CrossServerMoveCityPopUpView* view = openCross();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTargetPos(), engine::Vec2(51, 60));
    EXPECT_EQ(view->getItemNum(), 3);
    const engine::Sprite* icon = costIcon(view);
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->getScale(), 0.5F) << "the item's icon at half size";
    EXPECT_EQ(costNumber(view), "1");

    view->onMoveCityClick(nullptr, engine::ControlEvent::TouchUpInside);
    auto* alert = current<CrossServerAlertPopUpView>();
    ASSERT_NE(alert, nullptr) << "a newcomer's keep is asked first";
    EXPECT_TRUE(sent().empty());
    alert->onClickOKBtn();
    EXPECT_NE(current<CrossServerAlertPopUpView>(), alert) << "the answer closes the alert";

    auto* panel = current<YesNoPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMessageLabel()->getString(), "Use an item?");
    panel->dealClickOk();
    const auto request = lastSent<DceWorldOpt>();
    EXPECT_EQ(sent().back().id, kMessageId<DceWorldOpt>);
    EXPECT_EQ(request.type(), 43);
    EXPECT_EQ(request.gridid(), indexOf(51, 60));
    EXPECT_EQ(request.serverid(), kViewedKingdom);
    EXPECT_EQ(request.itemid(), 200002);
    run(1);
    EXPECT_FALSE(view->isRunning()) << "the popup closes once the move is handed on";
}

TEST_F(RelocationPopupTest, AGoldMoveShowsThePriceAndSendsNoItem)
{
    CrossServerMoveCityPopUpView* view = openCross();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getItemNum(), 0);
    const engine::Sprite* icon = costIcon(view);
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0F);
    EXPECT_TRUE(icon->isFrameDisplayed(RVReloadRes::get_sf("coin.png")));
    EXPECT_EQ(costNumber(view), std::to_string(kGoldPrice)) << "the gold price of one item";

    view->doClick(nullptr);
    auto* panel = current<YesNoPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMessageLabel()->getString(), "Pay gold?");
    panel->dealClickOk();
    const auto request = lastSent<DceWorldOpt>();
    EXPECT_EQ(request.type(), 44);
    EXPECT_EQ(request.gridid(), indexOf(51, 60));
    EXPECT_EQ(request.serverid(), kViewedKingdom);
    EXPECT_FALSE(request.has_itemid());
}

TEST_F(RelocationPopupTest, TooStrongAKeepIsRefusedAndACancelledAlertLeavesThePopup)
{
    mainLevel(7);
    CrossServerMoveCityPopUpView* view = openCross();
    ASSERT_NE(view, nullptr);
    view->onMoveCityClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(current<CrossServerAlertPopUpView>(), nullptr);
    ASSERT_EQ(hints().size(), 1U);
    EXPECT_EQ(hints()[0], "Too strong to leave.");

    mainLevel(6);
    for (const bool byKey : {false, true}) {
        view->onMoveCityClick(nullptr, engine::ControlEvent::TouchUpInside);
        auto* alert = current<CrossServerAlertPopUpView>();
        ASSERT_NE(alert, nullptr);
        byKey ? alert->keyPressedBtnCancel() : alert->onClickCancelBtn();
        run(1);
        EXPECT_EQ(current<CrossServerAlertPopUpView>(), nullptr) << byKey;
        EXPECT_EQ(current<MoveCityPopUpView>(), view) << "the relocation popup stays";
        EXPECT_EQ(current<YesNoPanel>(), nullptr) << "nothing was asked";
    }
    EXPECT_TRUE(sent().empty());
}

TEST_F(RelocationPopupTest, TheAlertNamesTheMoveAndItsAnswers)
{
    CrossServerAlertPopUpView* alert = CrossServerAlertPopUpView::create();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getContentSize(), engine::Size(400, 300));
    std::vector<std::string> texts;
    for (engine::Node* child : alert->getChildren()) {
        if (auto* label = dynamic_cast<RVLabel*>(child)) {
            texts.push_back(label->getString());
        }
    }
    for (const engine::Node* layout : alert->getChildren()) {
        for (engine::Node* child : layout->getChildren()) {
            if (auto* label = dynamic_cast<RVLabel*>(child)) {
                texts.push_back(label->getString());
            }
        }
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Another kingdom", "Go", "Leave for good?", "Stay"}));
}

TEST_F(RelocationPopupTest, ATapOutsideTheGhostClosesThePopupButADragOutOfItDoesNot)
{
    CrossServerMoveCityPopUpView* view = openCross();
    ASSERT_NE(view, nullptr);
    run(0.1F);
    engine::Node* city = nullptr;
    for (engine::Node* child : view->getChildren()) {
        if (child->getContentSize() == engine::Size(512, 288)) {
            city = child;
        }
    }
    ASSERT_NE(city, nullptr);
    const engine::Rect box = city->boundingBox();
    const engine::Vec2 inside = view->convertToWorldSpace({box.getMidX(), box.getMaxY() - 5});
    const engine::Vec2 outside = view->convertToWorldSpace({box.getMidX(), box.getMaxY() + 40});

    down(inside);
    up(outside);
    run(0.1F);
    EXPECT_EQ(current<MoveCityPopUpView>(), view) << "the touch began on the city";

    tap(outside);
    run(1);
    EXPECT_FALSE(view->isRunning());
}

// Item 200001 may not move the city while one of the player's marches is out or a march of a threatening kind
// approaches; the other relocation item may.
TEST_F(RelocationPopupTest, TheGuardedItemIsRefusedWhileMarchesAreOutOrEnemiesApproach)
{
    const struct {
        const char* goods;
        bool marchOut;
        int32_t enemy;
        const char* refusal;
    } cases[] = {
        {"200001", true, -1, "200185"}, {"200001", true, 8, "200185"},  {"200001", false, 1, "200186"},
        {"200001", false, 8, "200186"}, {"200001", false, 2, "200186"}, {"200001", false, 64, "200186"},
        {"200001", false, 4, "200186"}, {"200001", false, 16, nullptr}, {"200001", false, -1, nullptr},
        {"200002", true, 8, nullptr},
    };
    engine::Node* hints = level(scene_level::kHint);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.goods) + (c.marchOut ? " march out, enemy " : " enemy ") + std::to_string(c.enemy));
        WorldNewManager::getInstance()->marches.clear();
        if (c.marchOut) {
            MarchInfo& march = WorldNewManager::getInstance()->marches["m1"];
            march.uuid = "m1";
            march.ownerType = MarchInfo::kOwnMarch;
        }
        EnemysDataController::getInstance()->lastKind = c.enemy;
        hints->removeAllChildren();
        const size_t before = sent().size();
        auto* request = engine::Dictionary::create();
        request->setObject(engine::String::create(std::to_string(indexOf(51, 60))), "point");
        request->setObject(engine::String::create(c.goods), "goodsId");
        worldScene->doAfterCityMove(request);

        std::vector<std::string> shown;
        for (engine::Node* child : hints->getChildren()) {
            if (auto* hint = dynamic_cast<CommonFlyingHint*>(child)) {
                shown.push_back(hint->getContentText()->getString());
            }
        }
        if (c.refusal) {
            EXPECT_EQ(shown, std::vector<std::string>{langText(c.refusal)});
            EXPECT_EQ(sent().size(), before) << "nothing is sent";
        } else {
            EXPECT_TRUE(shown.empty());
            ASSERT_EQ(sent().size(), before + 1);
            const auto move = lastSent<DceWorldOpt>();
            EXPECT_EQ(move.type(), WorldOp::RelocateWithItem);
            EXPECT_EQ(move.itemid(), std::atoi(c.goods));
            EXPECT_EQ(move.gridid(), indexOf(51, 60));
        }
    }
}

TEST_F(RelocationPopupTest, TheCancelButtonOnlyClosesThePopup)
{
    CrossServerMoveCityPopUpView* view = openCross();
    ASSERT_NE(view, nullptr);
    view->onCancelClick(nullptr, engine::ControlEvent::TouchUpInside);
    run(1);
    EXPECT_FALSE(view->isRunning());
    EXPECT_TRUE(sent().empty());
}

} // namespace
} // namespace testing_items
