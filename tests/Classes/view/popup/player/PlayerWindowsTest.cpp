// The player's own windows on the built layouts: the rename's local name rules and the availability check, the
// item and the gold confirmation; the kingdom information's header, tabs and statistic rows; and the statistic
// values of the rows.
#include "../RequestFixture.h"

#include "Ext/RVLangText.h"
#include "controller/city/CommanderControl.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/PlayerDataInfo.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/CheckUnionInfoWindow.h"
#include "view/popup/alliance/UnionInfoPopupWindow.h"
#include "view/popup/items/UseToolWindow.h"
#include "view/popup/player/ChangeNameWindow.h"
#include "view/popup/player/PictureChangeWindow.h"
#include "view/popup/player/RoleInfoCells.h"
#include "view/popup/player/RoleInfoWindow.h"
#include "view/popup/player/RoleKingdomInfoWindow.h"

#include "Ext/GUI/RVInputFieldMultiLine.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include "DceAllianceOpt.pb.h"
#include "DceChat.pb.h"
#include "DceGetUserInfo.pb.h"
#include "DcePlayerModify.pb.h"
#include "RequestOperations.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testing_popup {
namespace {

// Searches the tree depth first and returns the first node that has both the name and the type. A
// node with the right name but another type does not end the search, which goes on into its
// children. A null root or no match gives null, and most callers use the result at once, so a name
// missing from the layout shows up as a crash in the test.
template <class T>
T* named(engine::Node* root, std::string_view name)
{
    if (!root) {
        return nullptr;
    }
    if (root->getName() == name) {
        if (auto* found = dynamic_cast<T*>(root)) {
            return found;
        }
    }
    for (engine::Node* child : root->getChildren()) {
        if (T* found = named<T>(child, name)) {
            return found;
        }
    }
    return nullptr;
}

/// The portrait of that name as the grid shows it.
ChangePicCell* shownPortrait(engine::Node* root, const std::string& name)
{
    // The name is compared on cells alone; other nodes are just passed through on the way to their
    // children. Unlike named, this search needs a root that is not null.
    if (auto* cell = dynamic_cast<ChangePicCell*>(root); cell && cell->getPortrait() == name) {
        return cell;
    }
    for (engine::Node* child : root->getChildren()) {
        if (ChangePicCell* found = shownPortrait(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The hint for the number of units a name may still use, out of 16. A unit is not always a
// character: an ASCII letter takes one and a multi-byte character two, so "Zoë" uses four and
// leaves 12.
std::string remaining(int units)
{
    return RegionalController::shared()->getLangForKey1("120004", std::to_string(units));
}

// Opens the rename, profile, kingdom information and portrait windows through the popup manager on
// a small player, statistics table and store. Requests are caught and read back with sent, while
// replies are handed to the window's callback or run through NetManager by sequence number. Lists
// are checked by the RoleCells in their scroll container. Most state sits in singletons, so SetUp
// fills it and TearDown empties it, and a window pointer is good only as long as its popup stays
// open.
class PlayerWindowsTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        // Region groups the rows into sections, and page says on which tabs or profiles a row
        // appears. The rows of type 0 are section titles, the others statistics. So "lord" has one
        // title and three statistics, "other" loses the kills, and "citybuff" has two. A num_type
        // of 0 is shown with a percent sign.
        loadTable(R"(<Group name="player_info">
            <r id="1" region="1" type="0" name="122001" buff="" num_type="1" lang_des="0" page="lord|other"/>
            <r id="2" region="1" type="1" name="122002" buff="war_win" num_type="1" lang_des="122102" page="lord|other"/>
            <r id="3" region="1" type="2" name="122007" buff="win_rate" num_type="0" lang_des="0" page="lord|other"/>
            <r id="4" region="1" type="3" name="122009" buff="kill_troops" num_type="1" lang_des="0" page="lord"/>
            <r id="5" region="2" type="0" name="122022" buff="" num_type="1" lang_des="0" page="citybuff"/>
            <r id="6" region="2" type="1" name="750300" buff="310" num_type="0" lang_des="0" page="citybuff"/>
            <r id="7" region="2" type="2" name="750500" buff="60" num_type="1" lang_des="0" page="citybuff"/>
        </Group>)");
        // The rename quotes this price in gold when the player holds no rename item.
        loadTable(R"(<Group name="ShopItem"><r id="1" shopItemID="200021" number="1" price="300"/></Group>)");
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        player.uid = "1001";
        player.name = "Aldric";
        player.level = 14;
        player.gold = 1000;
        // Three wins and one loss make four battles, so the win rate row reads 75%.
        player.battleWin = 3;
        player.battleLose = 1;
        player.armyKill = 12840;
        player.serverId = 3;
        WorldData::shared()->gameUid = "1001";
        // Builds its tables from the player_info rows, so it has to come after loadTable.
        CommanderControl::getInstance()->buildAttributeTables();
        holdRenameItems(1);
    }

    void TearDown() override
    {
        // The windows go first, and clearing the pool lets the ones waiting there be destroyed
        // while the item, the attribute tables and the configuration still exist.
        popups().removeAllPopupView();
        engine::AutoreleasePool::current().clear();
        holdRenameItems(0);
        CommanderControl::getInstance()->purgeAccountData();
        RVConfigAnalyzer::clean();
        RequestTest::TearDown();
    }

    // Changes the shared item record in place. The text id is set as well, because the window is
    // created from the text while the record is looked up by number.
    static void holdRenameItems(int count)
    {
        ToolDataInfo* scroll = ToolNewManager::getInstance()->getToolInfoByIdHandle(ChangeNameWindow::kRenameItem);
        scroll->idText = ChangeNameWindow::kRenameItemText;
        scroll->setCNT(count);
    }

    ChangeNameWindow* openRename()
    {
        ChangeNameWindow* window = ChangeNameWindow::create(ChangeNameWindow::kRenameItemText);
        EXPECT_NE(window, nullptr);
        popups().addPopupView(window, false, true, nullptr);
        // A short run lets the popup settle before the test touches it. The returned pointer is
        // not owned by the test: once the popups are removed, a new window has to be opened.
        run(0.1F);
        return window;
    }

    /// Types the name as a player does, one character after another.
    static void type(ChangeNameWindow* window, const std::string& name) { window->getInput()->set_text(name); }

    // The names whose availability was asked since the last clearSent, in sending order. Checks,
    // renames and portrait changes share one message, so the type picks them out.
    static std::vector<std::string> checked()
    {
        std::vector<std::string> names;
        for (const DcePlayerModify& request : sent<DcePlayerModify>()) {
            if (request.type() == PlayerOp::CheckName) {
                names.push_back(request.nickname());
            }
        }
        return names;
    }

    // The rename requests since the last clearSent, whole, so that a test can also look at the
    // item and the gold.
    static std::vector<DcePlayerModify> renames()
    {
        std::vector<DcePlayerModify> found;
        for (const DcePlayerModify& request : sent<DcePlayerModify>()) {
            if (request.type() == PlayerOp::Rename) {
                found.push_back(request);
            }
        }
        return found;
    }

    RoleKingdomInfoWindow* openKingdomInfo(PlayerDataInfo* player)
    {
        RoleKingdomInfoWindow* window = RoleKingdomInfoWindow::create(player, 0);
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        run(0.1F);
        return window;
    }

    // The rows of any window with such a scroll view, in the order they were added. Title bars and
    // title labels lie in the same container and are skipped by the cast.
    template <class Window>
    static std::vector<RoleCell*> rowsOf(Window* window)
    {
        std::vector<RoleCell*> found;
        for (engine::Node* child : window->getScroll()->getContainer()->getChildren()) {
            if (auto* row = dynamic_cast<RoleCell*>(child)) {
                found.push_back(row);
            }
        }
        return found;
    }

    static std::vector<RoleCell*> rows(RoleKingdomInfoWindow* window)
    {
        std::vector<RoleCell*> found;
        for (engine::Node* child : window->getScroll()->getContainer()->getChildren()) {
            if (auto* row = dynamic_cast<RoleCell*>(child)) {
                found.push_back(row);
            }
        }
        return found;
    }
};

TEST_F(PlayerWindowsTest, EachChangeOfTheNameIsTestedAndOnlyAcceptedOnesAreAsked)
{
    ChangeNameWindow* window = openRename();
    EXPECT_FALSE(window->getOkButton()->isEnabled());
    EXPECT_EQ(window->getMessageLabel()->getString(), remaining(16));
    // The hint keeps the layout's colour until the first test of a name.
    const engine::Color3B hint{96, 49, 0};
    EXPECT_FALSE(window->getMessageLabel()->getColor() == hint);
    type(window, "Ab");
    type(window, "");
    // Calls the name test directly instead of waiting for it. From here on the message has the
    // hint's own colour, even though the field is empty.
    window->chechNameFun(0);
    EXPECT_TRUE(window->getMessageLabel()->getColor() == hint);

    // A null refusal means the name is accepted. The limits are 4 and 16 units, with a multi-byte
    // character counting two: two such characters make 4 and pass, while "A" and one of them make
    // 3 and are too short. An opening bracket at the start has a different message from one at the
    // end, and a space at either end is refused.
    const struct {
        const char* name;
        const char* refusal;
    } cases[] = {
        {"(Aldo", "120007"},
        {"Aldo(", "120006"},
        {" Aldo", "120033"},
        {"Aldo ", "120033"},
        {"Abc", "120005"},
        {"Abcd", nullptr},
        {"Abcdefghijklmnop", nullptr},
        {"Abcdefghijklmnopq", "120008"},
        {"Zo\xC3\xAB", nullptr},
        {"\xE4\xB8\xAD\xE6\x96\x87", nullptr},
        {"A\xE4\xB8\xAD", "120005"},
    };
    for (const auto& c : cases) {
        clearSent();
        type(window, c.name);
        const std::vector<std::string> asked = checked();
        if (c.refusal) {
            EXPECT_EQ(window->getMessageLabel()->getString(), langText(c.refusal)) << c.name;
            EXPECT_FALSE(window->getOkButton()->isEnabled()) << c.name;
            EXPECT_EQ(window->shownMark(), ChangeNameWindow::kInvalidMark) << c.name;
            // The list need not be empty. Typing "Aldo(" passes through "Aldo", which is
            // acceptable and may be asked on the way, so just the refused name itself must be
            // missing.
            EXPECT_TRUE(std::find(asked.begin(), asked.end(), c.name) == asked.end()) << c.name;
        } else {
            EXPECT_TRUE(window->getOkButton()->isEnabled()) << c.name;
            EXPECT_EQ(window->shownMark(), ChangeNameWindow::kValidMark) << c.name;
            // An ASSERT, because back() on an empty list is undefined.
            ASSERT_FALSE(asked.empty()) << c.name;
            EXPECT_EQ(asked.back(), c.name) << "the whole name is asked last";
            EXPECT_EQ(window->getCheckedName(), c.name);
        }
    }

    // "Zoë" takes three characters to type and only the third passes the rules: one check for it.
    clearSent();
    type(window, "Zo\xC3\xAB");
    // The steps before it use one and two units, below the minimum of four.
    EXPECT_EQ(checked(), std::vector<std::string>{"Zo\xC3\xAB"});
    EXPECT_EQ(window->getMessageLabel()->getString(), remaining(12));

    // Emptying the field shows the full allowance and leaves the button as it was.
    type(window, "");
    window->chechNameFun(0);
    EXPECT_EQ(window->getMessageLabel()->getString(), remaining(16));
    EXPECT_TRUE(window->getOkButton()->isEnabled());
}

TEST_F(PlayerWindowsTest, ANameTheServerRefusesStaysRefusedWhenTheKeyboardCloses)
{
    ChangeNameWindow* window = openRename();
    type(window, "Ragnhild");
    ASSERT_TRUE(window->getOkButton()->isEnabled());

    // An answer that is not a dictionary changes nothing; a free name keeps the valid look.
    window->checkSuccess(engine::String::create("-1"));
    EXPECT_TRUE(window->getOkButton()->isEnabled());
    // A dictionary without "exist" means that the name is free.
    window->checkSuccess(engine::Dictionary::create());
    EXPECT_FALSE(window->isNameInvalid());
    EXPECT_TRUE(window->getOkButton()->isEnabled());
    // "Ragnhild" uses 8 of the 16 units.
    EXPECT_EQ(window->getMessageLabel()->getString(), remaining(8));

    auto* taken = engine::Dictionary::create();
    // The value -1 under "exist" marks the name as taken. The same text also refuses a bracket
    // inside a name.
    taken->setObject(engine::String::create("-1"), "exist");
    window->checkSuccess(taken);
    EXPECT_TRUE(window->isNameInvalid());
    EXPECT_EQ(window->getMessageLabel()->getString(), langText("120006"));
    EXPECT_FALSE(window->getOkButton()->isEnabled());

    // Emptied by hand, so that the text found afterwards can only have been put back by the
    // closing keyboard. Were the name simply tested again by the local rules, it would pass and
    // the refusal would be lost.
    window->getMessageLabel()->setString("");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        std::string(inputfield::kClose));
    EXPECT_EQ(window->getMessageLabel()->getString(), langText("120006"));
}

TEST_F(PlayerWindowsTest, ConfirmingSpendsTheItemOrAsksForTheGoldFirst)
{
    ChangeNameWindow* window = openRename();
    type(window, "Ragnhild");
    clearSent();
    // With an item in hand there is no question: the request goes out at once, names the item and
    // carries no gold. The button stays off until the reply's notice, which keeps a second press
    // from sending a second rename.
    window->onOkBtnClick();
    auto sentRenames = renames();
    ASSERT_EQ(sentRenames.size(), 1U);
    EXPECT_EQ(sentRenames[0].nickname(), "Ragnhild");
    EXPECT_EQ(sentRenames[0].itemid(), ChangeNameWindow::kRenameItem);
    EXPECT_EQ(sentRenames[0].gold(), 0);
    EXPECT_FALSE(window->getOkButton()->isEnabled());
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("changeNameBack");
    EXPECT_TRUE(window->getOkButton()->isEnabled()) << "the reply gives the button back";

    // Without the item the price is quoted first, and nothing goes out until the player agrees.
    popups().removeAllPopupView();
    // The item is taken away before the window opens, so that the new window offers the gold
    // price.
    holdRenameItems(0);
    window = openRename();
    EXPECT_EQ(named<RVLabel>(window, "m_goldNum")->getString(), "300") << "the scroll's price in the store";
    type(window, "Ragnhild");
    clearSent();
    window->onOkBtnClick();
    EXPECT_TRUE(renames().empty());
    EXPECT_NE(dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView()), nullptr);
    // Stands for the player's yes in the panel. The amount sent is the quoted price of 300.
    window->onOKCostGold();
    sentRenames = renames();
    ASSERT_EQ(sentRenames.size(), 1U);
    EXPECT_EQ(sentRenames[0].gold(), 300);

    // Too little gold sends nothing; nor does a name too short.
    clearSent();
    // One less than the price. The gold is checked again when the player agrees, not just when the
    // question is put.
    WorldData::shared()->playerInfo.gold = 299;
    window->onOKCostGold();
    EXPECT_TRUE(renames().empty());
    type(window, "Abc");
    clearSent();
    window->onOkBtnClick();
    EXPECT_TRUE(renames().empty());
}

TEST_F(PlayerWindowsTest, TheKingdomInformationShowsTheOwnHeaderAndOneRowPerStatistic)
{
    PlayerDataInfo& own = WorldData::shared()->playerInfo;
    RoleKingdomInfoWindow* window = openKingdomInfo(&own);
    // Opening the window asks the server for the player's profile, once.
    const auto asked = sent<DceGetUserInfo>();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].userid(), "1001");
    EXPECT_EQ(named<RVLabel>(window, "m_nameTxt")->getString(), "Aldric");
    EXPECT_EQ(named<RVLabel>(window, "m_userIdLabel")->getString().substr(0, 4), "UID:");
    EXPECT_EQ(named<RVLabel>(window, "m_killTxtValue")->getString(), "12,840");

    // Fight tab: the three statistics of "lord", with no gap for the title row, alternating from half.
    std::vector<RoleCell*> shown = rows(window);
    ASSERT_EQ(shown.size(), 3U);
    // The height is one line of 54 more than there are rows: three rows give 216, and the empty
    // list below still has 54. Rows are placed from the top down, the first at 162 and the last at
    // 54.
    EXPECT_FLOAT_EQ(window->getScroll()->getContentSize().height, 54 * 4);
    EXPECT_FLOAT_EQ(shown[0]->getPositionY(), 3 * 54);
    EXPECT_FLOAT_EQ(shown[2]->getPositionY(), 1 * 54);
    EXPECT_EQ(shown[0]->getBackground()->getOpacity(), 127);
    EXPECT_EQ(shown[1]->getBackground()->getOpacity(), 255);
    EXPECT_EQ(shown[0]->getValueLabel()->getString(), "3");
    EXPECT_EQ(shown[1]->getValueLabel()->getString(), "75%");
    // The button of the open tab is disabled, which marks it as the current one.
    EXPECT_FALSE(named<engine::ControlButton>(window, "m_FightBtn")->isEnabled());

    // The city tab rebuilds the list from its own page; an unknown page shows an empty list.
    window->onCityClickHandler();
    // The rows have to be collected again, since the pointers gathered before the tab change
    // belong to the old list.
    shown = rows(window);
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_TRUE(named<engine::ControlButton>(window, "m_FightBtn")->isEnabled());
    EXPECT_FALSE(named<engine::ControlButton>(window, "m_cityBtn")->isEnabled());
    // No row of the test's table names this tab's page.
    window->onResClickHandler();
    EXPECT_TRUE(rows(window).empty());
    EXPECT_FLOAT_EQ(window->getScroll()->getContentSize().height, 54);
}

TEST_F(PlayerWindowsTest, TheKingdomInformationOffersASectionCardPerSectionOfItsTab)
{
    RoleKingdomInfoWindow* window = openKingdomInfo(&WorldData::shared()->playerInfo);
    std::vector<int> lord;
    // The expected sections come from the same table the window reads, so the test does not repeat
    // the region numbers.
    CommanderControl::getInstance()->getCommanderAreaListByPos("lord", lord);
    ASSERT_FALSE(lord.empty()) << "the fixture's fight page has sections";
    EXPECT_EQ(window->getSections(), lord);
    EXPECT_EQ(window->numberOfCellsInTableView(nullptr), lord.size());
    // The general size is fixed at 640 by 360, while the size by index below depends on how many
    // statistics the section holds.
    EXPECT_EQ(window->cellSizeForTable(nullptr), (engine::Size{640, 360}));
    const size_t ids = role_stats::sectionIds(lord[0]).size();
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 0), (engine::Size{640, role_stats::sectionHeight(ids)}));
    EXPECT_NE(dynamic_cast<AttSiteCell*>(window->tableCellAtIndex(nullptr, 0)), nullptr);
    // The index just past the last section gives no cell instead of reading beyond the list.
    EXPECT_EQ(window->tableCellAtIndex(nullptr, static_cast<unsigned>(lord.size())), nullptr);

    window->onCityClickHandler();
    EXPECT_EQ(window->getSections(), (std::vector<int>{2})) << "a tab change takes the city page's one section";
}

TEST_F(PlayerWindowsTest, TheProfileReplyRefreshesTheKingdomInformationUnlessItNamesNoPlayer)
{
    PlayerDataInfo& own = WorldData::shared()->playerInfo;
    RoleKingdomInfoWindow* window = openKingdomInfo(&own);
    auto* unknown = engine::Dictionary::create();
    // The error code alone makes the reply void: the level of 99 beside it must not reach the
    // record or the label.
    unknown->setObject(engine::String::create("1"), "errorCode");
    unknown->setObject(engine::String::create("99"), "level");
    window->onGetPlayerInfoCallback(unknown);
    EXPECT_EQ(named<RVLabel>(window, "m_levelTxtValue")->getString(), "14");

    auto* profile = engine::Dictionary::create();
    profile->setObject(engine::String::create("1001"), "uid");
    profile->setObject(engine::String::create("Aldric"), "name");
    profile->setObject(engine::String::create("15"), "level");
    window->onGetPlayerInfoCallback(profile);
    EXPECT_EQ(named<RVLabel>(window, "m_levelTxtValue")->getString(), "15");

    // A member shows the tag in brackets before the name; the rename updates the name line alone.
    own.setAllianceId("77");
    own.alliance.abbr = "RVN";
    own.name = "Ragnhild";
    // Kept from before the record changes, for comparison after the notice.
    const std::string kills = named<RVLabel>(window, "m_killTxtValue")->getString();
    // Level and kills are changed along with the name, so that a refresh of the whole header would
    // give itself away. The labels must still show 15 and the old kills.
    own.level = 30;
    own.armyKill += 1000;
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_change_player_NAME");
    EXPECT_EQ(named<RVLabel>(window, "m_nameTxt")->getString(), "(RVN)Ragnhild");
    EXPECT_EQ(named<RVLabel>(window, "m_levelTxtValue")->getString(), "15");
    EXPECT_EQ(named<RVLabel>(window, "m_killTxtValue")->getString(), kills);

    // Another player's record: the other title, no UID line.
    auto* other = new PlayerDataInfo();
    // Hands the first reference to the pool. The window has to hold the record itself if it needs
    // it beyond the next clearing of the pool.
    other->autorelease();
    other->uid = "2002";
    other->name = "Bram";
    RoleKingdomInfoWindow* theirs = openKingdomInfo(other);
    EXPECT_TRUE(named<RVLabel>(theirs, "m_userIdLabel")->getString().empty());
    EXPECT_FALSE(theirs->isOwn());
}

TEST_F(PlayerWindowsTest, AProfileReplyAfterASignOutUpdatesTheRecordTheWindowAskedFor)
{
    // The own profile holds the lord's record inside the game state; a sign-out lets that state go before the
    // reply arrives, and the reply must still land on a live record and leave the new state's lord alone.
    engine::RefPtr<RoleKingdomInfoWindow> window = openKingdomInfo(&WorldData::shared()->playerInfo);
    // From here shared() gives a new state, whose lord is another record than the one the window
    // was opened on. Its level of 3 would change if the reply went to the current lord.
    WorldData::clearData();
    WorldData::shared()->playerInfo.level = 3;

    auto* profile = engine::Dictionary::create();
    profile->setObject(engine::String::create("1001"), "uid");
    profile->setObject(engine::String::create("15"), "level");
    window->onGetPlayerInfoCallback(profile);
    // The window's record takes the 15 although the game state it came from has been dropped.
    EXPECT_EQ(window->getRecord()->level, 15);
    EXPECT_EQ(named<RVLabel>(window.get(), "m_levelTxtValue")->getString(), "15");
    EXPECT_EQ(WorldData::shared()->playerInfo.level, 3);
    popups().removeAllPopupView();
}

TEST_F(PlayerWindowsTest, AnEffectStatisticAddsTheValueTheServerPushed)
{
    // The keys are the row ids of the player_info table. Row 6 reads effect 310 and shows a
    // percentage, row 7 reads effect 60 and shows a plain number.
    const propertyData& rate = CommanderControl::getInstance()->propertyMap.at(6);
    const propertyData& plain = CommanderControl::getInstance()->propertyMap.at(7);
    // Effects are held in hundredths, so 1200 is shown as 12.
    WorldData::shared()->scienceEffects[310] = 1200;
    WorldData::shared()->scienceEffects[60] = 1200;
    EXPECT_EQ(role_stats::rowText(rate, &WorldData::shared()->playerInfo), "12%");
    EXPECT_EQ(role_stats::rowText(plain, &WorldData::shared()->playerInfo), "12");
    // The value pushed by the server is appended as it is, without the division by 100 and without
    // a percent sign: 15 stays 15.
    WorldData::shared()->serverEffects[310] = 15;
    WorldData::shared()->serverEffects[60] = 15;
    EXPECT_EQ(role_stats::rowText(rate, &WorldData::shared()->playerInfo), "12%[server]15");
    EXPECT_EQ(role_stats::rowText(plain, &WorldData::shared()->playerInfo), "12[server]15");
    // The three heights fit lines of 120 less 20: one line gives 100, two give 220 and three give
    // 340. Five statistics still fit on two lines, the sixth starts a third.
    EXPECT_FLOAT_EQ(role_stats::sectionHeight(1), 100);
    EXPECT_FLOAT_EQ(role_stats::sectionHeight(5), 220);
    EXPECT_FLOAT_EQ(role_stats::sectionHeight(6), 340);
}

TEST_F(PlayerWindowsTest, ThePortraitChooserAppliesThePickedPortraitWithTheItem)
{
    WorldData::shared()->playerInfo.pic = "portrait026";
    // With one item in stock a change can be sent directly; the last part of the test sets the
    // count to 0 for the other way.
    ToolNewManager::getInstance()->getToolInfoByIdHandle(PictureChangeWindow::kPortraitItem)->setCNT(1);
    const auto open = [this] {
        PictureChangeWindow* window = PictureChangeWindow::create();
        popups().addPopupView(window, false, true, nullptr);
        run(0.1F);
        return window;
    };
    PictureChangeWindow* window = open();
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTable()), 3U) << "rows of 4, 4 and 3";
    // 4 + 4 + 3 makes 11 portraits with indices 0 to 10, so 11 is the first place without a cell.
    EXPECT_EQ(window->gridAtIndex(window->getTable(), 11), nullptr);
    ChangePicCell* current = shownPortrait(window, "portrait026");
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->isMarked()) << "the current portrait starts marked";
    // The mark on the current portrait is not a choice: the selection stays empty until the player
    // picks something.
    EXPECT_TRUE(window->getSelected().empty());

    // Nothing picked: the button only closes.
    window->onChangeClick();
    EXPECT_TRUE(sent<DcePlayerModify>().empty());
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr);

    // Picking A then B marks B alone and applies B.
    window = open();
    ChangePicCell* first = shownPortrait(window, "portrait044");
    ChangePicCell* second = shownPortrait(window, "portrait008");
    ASSERT_TRUE(first && second);
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // A pick travels as a notice that carries the portrait's name. The cells and the window both
    // follow it, so the second pick takes the mark from the first cell without the two cells
    // knowing each other.
    bus->postNotification(ChangePicCell::kPickNotice, engine::String::create(first->getPortrait()));
    bus->postNotification(ChangePicCell::kPickNotice, engine::String::create(second->getPortrait()));
    EXPECT_FALSE(first->isMarked());
    EXPECT_TRUE(second->isMarked());
    EXPECT_EQ(window->getSelected(), "portrait008");
    window->onChangeClick();
    const auto changes = sent<DcePlayerModify>();
    // The earlier press without a choice sent nothing, so this is the one request so far.
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].type(), PlayerOp::ChangePortrait);
    EXPECT_EQ(changes[0].itemid(), PictureChangeWindow::kPortraitItem);

    // The current portrait asks nothing; with no item the usable-items page takes the choice.
    clearSent();
    window = open();
    // Picking the portrait already in use counts as no change, even with an item in stock.
    bus->postNotification(ChangePicCell::kPickNotice, engine::String::create("portrait026"));
    window->onChangeClick();
    EXPECT_TRUE(sent<DcePlayerModify>().empty());
    ToolNewManager::getInstance()->getToolInfoByIdHandle(PictureChangeWindow::kPortraitItem)->setCNT(0);
    window = open();
    bus->postNotification(ChangePicCell::kPickNotice, engine::String::create("portrait044"));
    // Without the item nothing is sent from here; the page of usable items opens on top instead.
    window->onChangeClick();
    EXPECT_TRUE(sent<DcePlayerModify>().empty());
    EXPECT_NE(dynamic_cast<UseToolWindow*>(popups().getCurrentPopupView()), nullptr);
}

TEST_F(PlayerWindowsTest, WhoseProfileItIsFollowsTheRecordAndNotTheFlag)
{
    PlayerDataInfo& own = WorldData::shared()->playerInfo;
    auto* other = new PlayerDataInfo();
    other->autorelease();
    other->uid = "2002";
    other->name = "Bram";
    // Another lord's header shows the power of lists, never the own total.
    other->totalPower = 7;
    // Far above the largest 32-bit value, 2,147,483,647, which the label shows at the end. Had the
    // header used the total power, it would read 7.
    other->power = 5e12;

    // The own record gives the "lord" page, 22 lines of 50 and 8 more, and a portrait button that
    // works. The other record gives "other", 11 lines and 8 more, and no portrait change.
    const struct {
        PlayerDataInfo* player;
        int flag;
        const char* page;
        float height;
        bool picture;
    } cases[] = {
        {&own, 0, "lord", 50 * 22 + 8, true},
        {other, 1, "other", 50 * 11 + 8, false},
    };
    for (const auto& c : cases) {
        clearSent();
        RoleInfoWindow* window = RoleInfoWindow::create(c.player, c.flag);
        ASSERT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        run(0.1F);
        EXPECT_EQ(window->getPage(), c.page);
        EXPECT_FLOAT_EQ(window->getScroll()->getContentSize().height, c.height);
        EXPECT_EQ(named<engine::ControlButton>(window, "m_picBtn")->isEnabled(), c.picture);
        // Cleared at the start of each round, so the one request belongs to this window and asks
        // for this round's player.
        const auto asked = sent<DceGetUserInfo>();
        ASSERT_EQ(asked.size(), 1U);
        EXPECT_EQ(asked[0].userid(), c.player->uid);
        EXPECT_TRUE(rowsOf(window).empty()) << "the list waits for the reply";
    }
    // A power beyond the int range saturates instead of wrapping.
    auto* shown = dynamic_cast<RoleInfoWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(named<RVLabel>(shown, "m_powerTxtValue")->getString(), "2,147,483,647");
}

TEST_F(PlayerWindowsTest, TheProfileListFollowsTheReplyInTitledSections)
{
    RoleInfoWindow* window = RoleInfoWindow::create(&WorldData::shared()->playerInfo, 0);
    popups().addPopupInView(window, true, false, false);
    run(0.1F);
    auto* unknown = engine::Dictionary::create();
    unknown->setObject(engine::String::create("1"), "errorCode");
    // Neither a reply with an error code nor one that is not a dictionary may build the list.
    window->onGetPlayerInfoCallback(unknown);
    window->onGetPlayerInfoCallback(engine::String::create("nothing"));
    EXPECT_TRUE(rowsOf(window).empty());

    auto* profile = engine::Dictionary::create();
    profile->setObject(engine::String::create("1001"), "uid");
    profile->setObject(engine::String::create("Aldric"), "name");
    window->onGetPlayerInfoCallback(profile);
    // Section 1 of "lord": its title on the first line, then three statistics alternating from full.
    const std::vector<RoleCell*> shown = rowsOf(window);
    ASSERT_EQ(shown.size(), 3U);
    // The height leaves room for 22 lines. The title takes the top one at 21 * 50 = 1050, and the
    // rows follow at 1000, 950 and 900.
    EXPECT_FLOAT_EQ(shown[0]->getPositionY(), 20 * 50);
    EXPECT_FLOAT_EQ(shown[2]->getPositionY(), 18 * 50);
    // The shading starts with a full row here, while the kingdom information starts with a half
    // one.
    EXPECT_EQ(shown[0]->getBackground()->getOpacity(), 255);
    EXPECT_EQ(shown[1]->getBackground()->getOpacity(), 127);
    EXPECT_EQ(shown[2]->getBackground()->getOpacity(), 255);

    // The title's bar stands where a row would; its name is set off by half its width and lifted by 10.
    const engine::Node* list = named<engine::Node>(window, "m_infoList");
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getPositionY(), 542) << "the list grows, it is not lowered";
    ASSERT_FLOAT_EQ(list->getContentSize().width, 640) << "precondition: the layout's list, whose middle is 320";
    const engine::Scale9Sprite* bar = nullptr;
    RVLabel* title = nullptr;
    for (engine::Node* child : window->getScroll()->getContainer()->getChildren()) {
        // Keeps the first bar and the first label found. They are direct children of the
        // container, beside the rows.
        bar = bar ? bar : dynamic_cast<engine::Scale9Sprite*>(child);
        title = title ? title : dynamic_cast<RVLabel*>(child);
    }
    ASSERT_TRUE(bar && title);
    EXPECT_EQ(bar->getPosition(), engine::Vec2(0, 1050));
    EXPECT_EQ(bar->getContentSize(), (engine::Size{640, 50}));
    // Centred on its own left edge: the middle of the list less half the name's width.
    const float nameWidth = title->getContentSize().width * title->getScaleX();
    ASSERT_GT(nameWidth, 0);
    EXPECT_EQ(title->getPosition(), engine::Vec2(320 - nameWidth / 2, 1060));
}

TEST_F(PlayerWindowsTest, TheAllianceButtonOpensTheAllianceOrInvitesAPlayerWithout)
{
    PlayerDataInfo& own = WorldData::shared()->playerInfo;
    own.setAllianceId("77");
    own.alliance.allianceId = "77";
    // The player is looking at the own server, which is what lets the officer below invite.
    own.viewServerId = own.serverId;
    auto* other = new PlayerDataInfo();
    other->autorelease();
    other->uid = "2002";
    other->name = "Bram";

    // Opens a profile and presses its alliance button. The second clearSent drops the profile
    // request made on opening, so that what is left in the list comes from the press alone. The
    // returned window is still held by the popup manager until the next press.
    const auto press = [&](PlayerDataInfo* player) {
        popups().removeAllPopupView();
        clearSent();
        RoleInfoWindow* window = RoleInfoWindow::create(player, 0);
        popups().addPopupInView(window, true, false, false);
        run(0.1F);
        clearSent();
        window->onAllianceClickHandler();
        run(0.1F);
        return window;
    };
    // Same alliance: the alliance's own page.
    other->setAllianceId("77");
    // The alliance id is kept in two places, on the player and in its alliance record, and the
    // test keeps them equal here and when it clears them below.
    other->alliance.allianceId = "77";
    press(other);
    EXPECT_NE(dynamic_cast<UnionInfoPopupWindow*>(popups().getCurrentPopupView()), nullptr);

    // No alliance, and an officer of rank 3 at home: an invitation, and on success the news line.
    other->setAllianceId("");
    other->alliance.allianceId.clear();
    own.setAllianceRank(3);
    RoleInfoWindow* window = press(other);
    const auto invites = sent<DceAllianceOpt>();
    ASSERT_EQ(invites.size(), 1U);
    EXPECT_EQ(invites[0].type(), AllianceOp::Invite);
    EXPECT_EQ(invites[0].taruserid(), "2002");
    // Called in place of the server's success. The news goes out as a chat message only after the
    // invitation has been accepted by the server, not with the press.
    window->inviteFunction(nullptr);
    const auto news = sent<DceChat>();
    ASSERT_EQ(news.size(), 1U);
    EXPECT_EQ(news[0].type(), 2);
    EXPECT_EQ(news[0].subtype(), 2);

    // Rank 2 may not invite: the alliance profile opens instead.
    own.setAllianceRank(2);
    press(other);
    EXPECT_TRUE(sent<DceAllianceOpt>().empty());
    EXPECT_NE(dynamic_cast<CheckUnionInfoWindow*>(popups().getCurrentPopupView()), nullptr);
}

TEST_F(PlayerWindowsTest, TheOwnAlliancesPageOpenedFromAnotherProfileOutlivesTheProfile)
{
    PlayerDataInfo& own = WorldData::shared()->playerInfo;
    own.setAllianceId("77");
    own.alliance.allianceId = "77";
    own.alliance.name = "Iron Wolves";
    engine::RefPtr<PlayerDataInfo> other(new PlayerDataInfo());
    // Leaves the RefPtr as the test's single hold on the record, so that setting it to null
    // further down really gives it up.
    other->release();
    other->uid = "2002";
    other->name = "Bram";
    other->setAllianceId("77");
    other->alliance.allianceId = "77";
    other->alliance.name = "Iron Wolves of Bram";

    // Read before the window is created, because this is the number its profile request will take.
    // The test needs it later to answer exactly that request.
    const int32_t asked = NetManager::getInstance()->getNextSequence();
    RoleInfoWindow* profile = RoleInfoWindow::create(other.get(), 0);
    popups().addPopupInView(profile, true, false, false);
    run(0.1F);
    profile->onAllianceClickHandler();
    run(0.1F);
    auto* page = dynamic_cast<UnionInfoPopupWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(page, nullptr);
    // The page shows the alliance as the profile gave it, from a record of its own.
    ASSERT_NE(page->getRecord(), nullptr);
    // A different address with the same name shows a copy. A pointer into the player's record
    // would dangle once the profile has let the player go.
    EXPECT_NE(page->getRecord(), &other->alliance);
    EXPECT_EQ(page->getRecord()->name, "Iron Wolves of Bram");

    // Only the profile holds the player record now, once its profile request has been answered; closing the
    // profile lets the record go, and the page stays.
    auto* unknown = engine::Dictionary::create();
    unknown->setObject(engine::String::create("1"), "errorCode");
    // Answers the open request with an error. Until then its waiting callback still holds on to
    // the profile, and closing the window would not destroy it.
    NetManager::getInstance()->executeCallbackFunc(asked, unknown);
    other = nullptr;
    // The profile lies beneath the alliance page and is taken out from there, without an animation
    // and without disturbing the page in front.
    popups().removePopupView(profile, false, false);
    run(0.1F);
    // Emptied here so that the count below sees just the profile's own close event.
    posted.clear();
    engine::AutoreleasePool::current().clear(); // the frame's end lets the profile and its record go
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "msg_popup_close_event"), 1) << "the profile is gone";
    EXPECT_EQ(popups().getCurrentPopupView(), page);
    // Windows on show and windows kept for going back are counted together: the page is the one
    // that remains.
    EXPECT_EQ(popups().getCurrViewCount() + popups().getGoBackViewCount(), 1);
    EXPECT_EQ(page->getRecord()->name, "Iron Wolves of Bram");
}

TEST_F(PlayerWindowsTest, ANameTapThatMovedMoreThanTenPointsOpensNoRename)
{
    auto* other = new PlayerDataInfo();
    other->autorelease();
    other->uid = "2002";
    other->name = "Bram";
    for (PlayerDataInfo* player : {&WorldData::shared()->playerInfo, other}) {
        popups().removeAllPopupView();
        // Lets the previous round's windows leave before the next profile opens.
        run(0.1F);
        RoleInfoWindow* window = RoleInfoWindow::create(player, 0);
        ASSERT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        run(0.1F);
        engine::Node* area = named<engine::Node>(window, "m_nameTouchNode");
        ASSERT_NE(area, nullptr);
        const engine::Size size = area->getContentSize();
        // The touch helpers work in world coordinates, so the middle of the name area is converted
        // from the node's own space.
        const engine::Vec2 name = area->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        // The distance is truncated before it is held against the limit: 10.9 points still count as 10. The name
        // line is low, so the taps move along it and end inside it.
        const struct {
            engine::Vec2 moved;
            bool opens;
        } taps[] = {{{11, 0}, false}, {{-11, 0}, false}, {{10.9F, 0}, true}};
        // The tap that opens the rename comes last, because afterwards the rename window lies on
        // top and a further tap would no longer reach the name.
        for (const auto& tap : taps) {
            down(name);
            up(name + tap.moved);
            run(0.1F);
            // The window in front tells whether the tap was taken as a rename.
            const bool renaming = dynamic_cast<ChangeNameWindow*>(popups().getCurrentPopupView()) != nullptr;
            // Another player's name is never renamed, however still the tap.
            EXPECT_EQ(renaming, tap.opens && player != other) << player->uid << " " << tap.moved.x;
        }
    }
}

TEST_F(PlayerWindowsTest, AProfileAskedByUserIdAloneDropsItsReply)
{
    // Taken before the call, since the request sent by createRoleInfoByUid uses this number and
    // the reply is delivered under it.
    const int32_t sequence = NetManager::getInstance()->getNextSequence();
    RoleInfoWindow::createRoleInfoByUid("2002");
    const auto asked = sent<DceGetUserInfo>();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].userid(), "2002");
    // The reply finds no record; the window, never shown, lets itself go with it.
    auto* profile = engine::Dictionary::create();
    profile->setObject(engine::String::create("2002"), "uid");
    // Cleared so that the one close event counted below comes from this window's destruction.
    posted.clear();
    NetManager::getInstance()->executeCallbackFunc(sequence, profile);
    engine::AutoreleasePool::current().clear(); // the frame's end lets the spent callback go
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "msg_popup_close_event"), 1) << "the window was destroyed";
}

} // namespace
} // namespace testing_popup
