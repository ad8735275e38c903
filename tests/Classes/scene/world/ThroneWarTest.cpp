// The throne and the fortresses: the panels' rows by war state and holder, the overdue count-down that picks up the
// next war's times, the battle lists that each reply replaces, a reply that comes after its window left, the
// garrison's rows and totals, and the incoming-enemy column.
#include "../../view/popup/PopupFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/WorldNewManager.h"
#include "model/EnemyDataInfo.h"
#include "model/WorldData.h"
#include "scene/world/FightInfoCell.h"
#include "scene/world/ThroneTilePanel.h"
#include "scene/world/WarBuildInfoWindow.h"
#include "scene/world/fortress/FightInfo.h"
#include "scene/world/fortress/FortressLitInfo.h"
#include "scene/world/fortress/FortressLitTile.h"
#include "scene/world/fortress/FortressLitTroop.h"
#include "view/popup/fight/EnemyMoreInfoWindow.h"
#include "view/popup/fight/FightWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <rapidxml/rapidxml.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace testing_popup {
namespace {

engine::String* text(const std::string& value)
{
    return engine::String::create(value);
}

engine::Dictionary* history(std::initializer_list<std::pair<int, int>> battles)
{
    auto* result = engine::Array::create();
    for (const auto& [time, type] : battles) {
        auto* entry = engine::Dictionary::create();
        entry->setObject(text(std::to_string(time)), "time");
        entry->setObject(text(std::to_string(type)), "type");
        entry->setObject(text("Aldric"), "atkName");
        entry->setObject(text("IRN"), "atkAlnAbbr");
        entry->setObject(text("Maelis"), "defName");
        result->addObject(entry);
    }
    auto* dict = engine::Dictionary::create();
    dict->setObject(result, "result");
    return dict;
}

engine::Dictionary* march(const std::string& uid, std::initializer_list<std::pair<const char*, int>> soldiers)
{
    auto* dict = engine::Dictionary::create();
    dict->setObject(text(uid), "uid");
    auto* list = engine::Array::create();
    for (const auto& [army, count] : soldiers) {
        auto* soldier = engine::Dictionary::create();
        soldier->setObject(text(army), "armyId");
        soldier->setObject(text(std::to_string(count)), "count");
        list->addObject(soldier);
    }
    dict->setObject(list, "soldiers");
    return dict;
}

/// The first node of that name in the tree below a node.
engine::Node* named(engine::Node* node, std::string_view name)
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

class ThroneWarTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        player.serverId = 7;
        player.viewServerId = 7;
    }

    void TearDown() override
    {
        WorldNewManager::getInstance()->worldActivities.clear();
        EnemysDataController::getInstance()->enemies.clear();
        RVConfigAnalyzer::clean();
        PopupTest::TearDown();
    }

    static void kingWar(int32_t opt, int32_t fromNow, int32_t untilNow)
    {
        const auto now = static_cast<int32_t>(WorldNewManager::getTime());
        WorldNewManager::getInstance()->updateGlobalMovementTime(WORLD_ACT_KING_WAR, opt, now + fromNow,
                                                                 untilNow == 0 ? 0 : now + untilNow);
    }

    static WorldCityInfo throne(const std::string& holderAlliance)
    {
        WorldCityInfo tile;
        tile.cityIndex = 750 + 1500 * 1501;
        tile.type = WORLD_CITY_THRONE;
        tile.kingBuild.allianceId = holderAlliance;
        return tile;
    }

    static WorldCityInfo fort(int32_t state, const std::string& holder)
    {
        WorldCityInfo tile;
        tile.cityIndex = 303 + 39 * 1501;
        tile.type = WORLD_CITY_SMALL_NPC;
        tile.smallNpcState = state;
        tile.smallNpcAllianceId = holder;
        return tile;
    }

    static std::vector<int> states(NewBaseTileInfo* panel)
    {
        std::vector<int> shown;
        for (unsigned slot = 1; slot <= NewBaseTileInfo::kSlotCount; ++slot) {
            shown.push_back(panel->getButtonState(slot));
        }
        return shown;
    }

    void loadTable(const std::string& xml)
    {
        std::vector<char> chars(xml.begin(), xml.end());
        chars.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(chars.data());
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
    }
};

constexpr int N = TILE_BTN_STATE::kNone;

TEST_F(ThroneWarTest, TheThronesRowFollowsTheWarAndWhoHoldsIt)
{
    WorldData::shared()->playerInfo.setAllianceId("7");
    using Row = std::vector<int>;
    const Row attacker = {
        N, TILE_BTN_STATE::kDetails, TILE_BTN_STATE::kAttack, TILE_BTN_STATE::kRally, TILE_BTN_STATE::kScout, N};
    const Row defender = {
        N, TILE_BTN_STATE::kDetails, TILE_BTN_STATE::kReinforce, TILE_BTN_STATE::kDefendThrone, TILE_BTN_STATE::kTroops,
        N};
    const Row peace = {N, TILE_BTN_STATE::kDetails, TILE_BTN_STATE::kKingFunctions, N, N, N};
    // The war's switch, its start and end from now, the holder, and the row shown.
    const std::vector<std::tuple<int, int, int, std::string, Row>> cases = {
        {1, -60, 3600, "8", attacker}, {1, -60, 0, "8", attacker}, // a war without end
        {1, -60, 3600, "7", defender}, {0, -60, 3600, "7", peace}, // switched off
        {1, 600, 3600, "8", peace},                                // not begun yet
        {1, -600, -60, "7", peace},                                // over
    };
    for (const auto& [opt, from, until, holder, row] : cases) {
        kingWar(opt, from, until);
        ThroneTilePanel* panel = ThroneTilePanel::create(throne(holder));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(states(panel), row) << opt << " " << from << " " << until << " " << holder;
    }
    WorldNewManager::getInstance()->worldActivities.clear();
    EXPECT_EQ(states(ThroneTilePanel::create(throne("8"))), Row(6, N)) << "without the war's record no buttons";
    kingWar(1, -60, 3600);
    WorldData::shared()->playerInfo.viewServerId = 9;
    EXPECT_EQ(states(ThroneTilePanel::create(throne("7"))), peace) << "another kingdom's throne is only looked at";
}

TEST_F(ThroneWarTest, TheFortresssRowFollowsItsStateAndHolder)
{
    WorldData::shared()->playerInfo.setAllianceId("7");
    using Row = std::vector<int>;
    const std::vector<std::tuple<int, std::string, Row>> cases = {
        {0, "0", {N, N, N, N, N, TILE_BTN_STATE::kDetails}},
        {1, "0", {TILE_BTN_STATE::kDetails, TILE_BTN_STATE::kRally, TILE_BTN_STATE::kAttack, N, N, N}},
        {2,
         "7",
         {N, TILE_BTN_STATE::kDetails, TILE_BTN_STATE::kReinforce, TILE_BTN_STATE::kDefendThrone,
          TILE_BTN_STATE::kTroops, N}},
        {1,
         "8",
         {N, TILE_BTN_STATE::kDetails, TILE_BTN_STATE::kAttack, TILE_BTN_STATE::kRally, TILE_BTN_STATE::kScout, N}},
        {3, "0", Row(6, N)},
        {-1, "7", Row(6, N)},
    };
    for (const auto& [state, holder, row] : cases) {
        FortressLitTile* panel = FortressLitTile::create(fort(state, holder));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(states(panel), row) << state << " " << holder;
        EXPECT_EQ(panel->isInProtect(), state == 0);
        EXPECT_EQ(panel->getOwnerFlag(), 1);
    }
}

TEST_F(ThroneWarTest, AnOverdueCountDownWaitsForTheNextWarsTimesAndCountsDownToThem)
{
    // The war ended a minute ago: the refreshed state still counts down to a start in the past.
    writeLayout("BattleStructureInfo", R"(<layout><node size="0 0"><RVLabel name="m_timeText"/></node></layout>)");
    kingWar(1, -600, -60);
    WarBuildInfoWindow* window = WarBuildInfoWindow::create(throne(""));
    ASSERT_NE(window, nullptr);
    auto* time = dynamic_cast<RVLabel*>(named(window, "m_timeText"));
    ASSERT_NE(time, nullptr);
    EXPECT_LT(window->target(), WorldNewManager::getTime());
    // Each frame refreshes the tab, which finds the same past target and does not refresh again within the frame.
    for (int frame = 0; frame < 3; ++frame) {
        window->update(0);
        EXPECT_EQ(time->getString(), "");
    }
    // The next war's times arrive: the next frame counts down to its start, without a tap on a tab.
    kingWar(1, 120, 3600);
    window->update(0);
    EXPECT_GT(window->target(), WorldNewManager::getTime());
    EXPECT_EQ(time->getString(), RVUsualMeths::timeLeftToCountDown(120, ":"));
}

TEST_F(ThroneWarTest, EachHistoryReplyReplacesTheListNewestFirst)
{
    WarBuildInfoWindow* window = WarBuildInfoWindow::create(throne(""));
    rootScene->addChild(window);
    window->onClickHistory(nullptr, engine::ControlEvent::TouchUpInside);
    window->onClickHistory(nullptr, engine::ControlEvent::TouchUpInside);
    window->callHistoryDataBack(history({{100, 0}, {300, 1}, {200, 9}}));
    window->callHistoryDataBack(history({{100, 0}, {300, 1}, {200, 9}}));
    ASSERT_EQ(window->history()->count(), 3U) << "two quick visits list every battle once";
    std::vector<int> times;
    for (size_t i = 0; i < 3; ++i) {
        times.push_back(static_cast<const FightInfo*>(window->history()->objectAtIndex(i))->time);
    }
    EXPECT_EQ(times, (std::vector<int>{300, 200, 100}));
    EXPECT_EQ(static_cast<const FightInfo*>(window->history()->objectAtIndex(1))->content, "")
        << "an unknown kind has no sentence";

    FortressLitInfo* info = FortressLitInfo::create(fort(1, "0"));
    rootScene->addChild(info);
    info->callHistoryDataBack(history({{5, 1}, {9, 0}}));
    info->callHistoryDataBack(history({{5, 1}}));
    EXPECT_EQ(info->records()->count(), 1U);
}

TEST_F(ThroneWarTest, AHistoryReplyAfterTheWindowLeftIsDropped)
{
    writeLayout(FortressLitInfo::kLayout,
                R"(<layout><node size="0 0"><RVLabel name="m_noRecordText"/></node></layout>)");
    FortressLitInfo* info = FortressLitInfo::create(fort(1, "0"));
    engine::RefPtr<FortressLitInfo> held(info);
    rootScene->addChild(info);
    auto* noRecord = dynamic_cast<RVLabel*>(named(info, "m_noRecordText"));
    ASSERT_NE(noRecord, nullptr);
    noRecord->setString("shown");
    info->removeFromParent();
    // An empty reply that was read would say that there are no records.
    info->callHistoryDataBack(history({}));
    EXPECT_EQ(noRecord->getString(), "shown");

    engine::RefPtr<WarBuildInfoWindow> war(WarBuildInfoWindow::create(throne("")));
    rootScene->addChild(war.get());
    war->removeFromParent();
    war->callHistoryDataBack(history({{5, 1}}));
    EXPECT_EQ(war->history()->count(), 0U);
}

TEST_F(ThroneWarTest, AWarRecordCellShowsAKingOrABattleAndRewritesItselfOnReuse)
{
    writeFile("regional/language_en.ini", "180013=Reign {0}\n180062=Crowned {0}\n");
    RegionalController::shared()->loadLanguageINI();
    writeLayout(FightInfoCell::kLayout, R"(<layout size="520 60">
  <node name="m_historyNode" size="0 0"><node name="m_moveNode" size="0 0"/><node name="m_node2" size="0 0"/>
    <RVLabel name="m_timeTxt"/></node>
  <node name="m_kingNode" size="0 0"><node name="m_icon" size="0 0"/><RVLabel name="m_txt1"/>
    <RVLabel name="m_txt2"/><RVLabelTTF name="m_txt3"/></node>
</layout>)");
    engine::Image(256, 256, std::vector<uint8_t>(256 * 256 * 4, 255)).saveToFile((root / "ground.png").string());
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("ground.png");
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 200, 150)), "portrait044.png");
    FightInfoCell* cell = FightInfoCell::create();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getContentSize(), engine::Size(520, 60));
    const auto label = [&](const char* name) { return dynamic_cast<RVLabel*>(named(cell, name))->getString(); };
    engine::Node* icon = named(cell, "m_icon");
    const int32_t now = WorldData::shared()->getsTimeStamp();

    const struct {
        std::string abbr, name, picture;
        int32_t period, time;
        int tileType;
        std::string shownName, reign, crowned;
    } kings[] = {
        {"IRN", "Aldric", "0", 3, 1000, 8, "(IRN)Aldric", "Reign 3", "Crowned " + RVUsualMeths::timeStampToYMD(1000)},
        {"", "Maelis", "", 5, 900000, 9, "Maelis", "Reign 3", "Crowned " + RVUsualMeths::timeStampToYMD(1000)},
    };
    for (const auto& king : kings) {
        engine::RefPtr<FightInfo> record(new FightInfo());
        record->release();
        record->showType = FightInfoCell::kKingRow;
        record->time = king.time;
        record->periodId = king.period;
        record->allianceAbbr = king.abbr;
        record->kingName = king.name;
        record->kingPic = king.picture;
        cell->setData(record.get(), 4, king.tileType);
        EXPECT_TRUE(named(cell, "m_kingNode")->isVisible());
        EXPECT_FALSE(named(cell, "m_historyNode")->isVisible());
        EXPECT_EQ(dynamic_cast<RVLabelTTF*>(named(cell, "m_txt3"))->getString(), king.shownName);
        EXPECT_EQ(label("m_txt1"), king.reign) << "type " << king.tileType << " keeps the last row's texts";
        EXPECT_EQ(label("m_txt2"), king.crowned);
        ASSERT_EQ(icon->getChildrenCount(), 1U) << "the last row's portrait is gone";
        auto* portrait = dynamic_cast<engine::Sprite*>(icon->getChildren().front());
        ASSERT_NE(portrait, nullptr);
        EXPECT_TRUE(portrait->isFrameDisplayed(RVReloadRes::get_sf("portrait044.png"))) << king.name;
        EXPECT_FLOAT_EQ(portrait->getContentSize().width * portrait->getScaleX(), 100) << "fitted into 100 points";
    }

    for (const int32_t time : {now, now - 3 * 86400}) {
        engine::RefPtr<FightInfo> battle(new FightInfo());
        battle->release();
        battle->time = time;
        battle->content = "A short line";
        cell->setData(battle.get(), -1, 8);
        EXPECT_TRUE(named(cell, "m_historyNode")->isVisible());
        EXPECT_FALSE(named(cell, "m_kingNode")->isVisible());
        EXPECT_EQ(icon->getChildrenCount(), 0U);
        EXPECT_EQ(label("m_timeTxt"),
                  time == now ? RVUsualMeths::timeStampToHour(time) : RVUsualMeths::timeStampToDHM(time));
        // One line is lower than the least height, 56: the block sits at 56 - 52 and its second node at 56 - 10.
        EXPECT_FLOAT_EQ(named(cell, "m_moveNode")->getPositionY(), 4);
        EXPECT_FLOAT_EQ(named(cell, "m_node2")->getPositionY(), 46);
        const auto& sentence = named(cell, "m_moveNode")->getChildren();
        ASSERT_EQ(sentence.size(), 1U) << "one sentence label, made once";
        EXPECT_EQ(dynamic_cast<RVLabel*>(sentence.front())->getString(), "A short line");
    }
}

TEST_F(ThroneWarTest, TheFortressSentencesNameTheirSides)
{
    writeFile("regional/language_en.ini", "181033=A:{0}\n181034=B:{0}/{1}\n181035=C:{0}\n181036=D:{0}/{1}\n"
                                          "181005=the wilds\n");
    RegionalController::shared()->loadLanguageINI();
    const std::vector<std::tuple<int, std::string, std::string, std::string>> cases = {
        {0, "(IRN)Aldric", "", "A:(IRN)Aldric"},
        {0, "", "Maelis", "A:the wilds"},
        {1, "(IRN)Aldric", "Maelis", "B:Maelis/(IRN)Aldric"},
        {2, "Aldric", "", "C:Aldric"},
        {3, "Aldric", "Maelis", "D:Aldric/Maelis"},
        {4, "Aldric", "Maelis", ""},
        {-1, "Aldric", "Maelis", ""},
    };
    for (const auto& [type, attacker, defender, sentence] : cases) {
        EXPECT_EQ(FortressLitInfo::eventSentence(type, attacker, defender), sentence) << type << " " << attacker;
    }
}

TEST_F(ThroneWarTest, TheGarrisonsRowsGrowWithTheirSoldierKindsAndItsTotalsAddUp)
{
    const std::vector<std::pair<size_t, float>> heights = {{0, 140}, {1, 270}, {2, 270}, {3, 400}, {21, 1570}};
    for (const auto& [kinds, height] : heights) {
        EXPECT_EQ(FortressLitTroop::rowHeight(kinds), height) << kinds;
    }
    loadTable(
        R"(<Group name="soldier"><r id="107000" name="104011" power="3"/><r id="107100" name="104021" power="7"/></Group>)");
    FortressLitTroop* window = FortressLitTroop::create(std::string("7"));
    ASSERT_NE(window, nullptr);
    rootScene->addChild(window);
    auto* marches = engine::Array::create();
    marches->addObject(march("a", {{"107000", 10}, {"107100", 5}}));
    marches->addObject(march("b", {{"107000", 1}, {"999999", 4}}));
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("WORLD_GET_MARCH", marches);
    EXPECT_EQ(window->marches(), marches);
    EXPECT_EQ(window->totalPower(), 3 * 10 + 7 * 5 + 3 * 1) << "a kind without a row adds soldiers, not power";
    EXPECT_EQ(window->totalSoldiers(), 20);
    EXPECT_EQ(window->numberOfCellsInTableView(nullptr), 2U);
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 0).height, 270);
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 2).height, 0) << "no row past the list";
}

TEST_F(ThroneWarTest, TheGarrisonsTitleBracketsTheAbbreviationEvenWhenThereIsNone)
{
    writeLayout(FortressLitTroop::kLayout,
                R"(<layout><node size="0 0"><RVLabel name="m_targetTitle"/></node></layout>)");
    UnionInfo& alliance = WorldData::shared()->playerInfo.alliance;
    alliance.name = "Ironwood";
    for (const auto& [abbr, title] :
         {std::pair<std::string, std::string>{"IRN", "(IRN) Ironwood"}, {"", "() Ironwood"}}) {
        alliance.abbr = abbr;
        engine::RefPtr<FortressLitTroop> window(FortressLitTroop::create(std::string("7")));
        ASSERT_NE(window.get(), nullptr);
        auto* label = dynamic_cast<RVLabel*>(named(window.get(), "m_targetTitle"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), title);
    }
}

// Any world-point reply reaches the garrison, also one that answers another window with no fortress in it.
TEST_F(ThroneWarTest, AGarrisonReplyWithoutAFortressLeavesHelpNothingToAimAt)
{
    constexpr int32_t kFortress = 303 + 39 * 1501;
    const auto reply = [](std::initializer_list<std::pair<int32_t, const char*>> points) {
        DseWorldPoint message;
        message.set_type(1);
        for (const auto& [grid, leader] : points) {
            ExWorldPoint* point = message.add_point();
            point->set_gridid(grid);
            point->mutable_user()->set_userid(leader);
        }
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            FortressLitTroop::kPointNotice, text(message.SerializeAsString()));
    };
    const auto helpOpensAMarch = [this](FortressLitTroop* window) {
        popups().removeAllPopupView();
        window->onHelpClick(nullptr, engine::ControlEvent::TouchUpInside);
        return dynamic_cast<FightWindow*>(popups().getCurrentPopupView()) != nullptr;
    };
    engine::RefPtr<FortressLitTroop> window(FortressLitTroop::create(std::string("7")));
    ASSERT_NE(window.get(), nullptr);
    rootScene->addChild(window.get());

    reply({{kFortress, "u-leader"}});
    EXPECT_EQ(window->garrisonLeader(), "u-leader");
    EXPECT_TRUE(helpOpensAMarch(window.get())) << "toward the fortress";

    for (const auto& empty : {std::initializer_list<std::pair<int32_t, const char*>>{},
                              std::initializer_list<std::pair<int32_t, const char*>>{{0, "u-other"}}}) {
        reply({{kFortress, "u-leader"}});
        reply(empty);
        EXPECT_EQ(window->garrisonLeader(), "") << empty.size();
        EXPECT_FALSE(helpOpensAMarch(window.get())) << "least of all a march to tile 0";
    }
    window->removeFromParent();
}

// The alliance fortress window opens the garrison from the city, where nothing else holds the alliance's flag.
TEST_F(ThroneWarTest, TheGarrisonHoldsTheSheetOfTheAlliancesFlag)
{
    const std::string sheet = "Zpv_Common/Zpv_Common_505.plist";
    const int before = RVReloadRes::getLoadCount(sheet);
    engine::RefPtr<FortressLitTroop> window(FortressLitTroop::create(std::string("7")));
    ASSERT_NE(window.get(), nullptr);
    EXPECT_EQ(RVReloadRes::getLoadCount(sheet), before + 1);
}

TEST_F(ThroneWarTest, TheIncomingEnemyWindowToleratesAMarchThatIsGone)
{
    EXPECT_NE(EnemyMoreInfoWindow::create(3, 0), nullptr) << "no march at that index: an empty column";
    EXPECT_EQ(EnemyMoreInfoWindow::marchTypeText(32), "");
    EXPECT_EQ(EnemyMoreInfoWindow::marchTypeText(1), langText("200081"));
}

} // namespace
} // namespace testing_popup
