// The settings pages on their built layouts: the grid of entries for every player and for a game master, the
// game-settings switches and what they store or send, the push switches, the language flags and the confirmed
// change, the join-alliance invitation, the server list that outlives a logout, and the update outline.
#include "../RequestFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/VipControl.h"
#include "controller/regional/RegionalController.h"
#include "model/ShortageInfo.h"
#include "model/WorldData.h"
#include "receive/LogoutReceive.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/setting/InnerSettingWindow.h"
#include "view/popup/setting/JoinallianceWindow.h"
#include "view/popup/setting/LanguageSettingWindow.h"
#include "view/popup/setting/PushSettingWindow.h"
#include "view/popup/setting/ServerChangeWindow.h"
#include "view/popup/setting/ServerListService.h"
#include "view/popup/setting/SettingPopUpWindow.h"
#include "view/popup/setting/UpdateAnnouncePopUpWindow.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "DceLogout.pb.h"
#include "DcePlayerModify.pb.h"
#include "DseLogout.pb.h"
#include "RequestOperations.h"

#include "engine/base/MessageThread.h"
#include "engine/input/Touch.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/widgets/ScrollView.h"

#include <fmt/format.h>
#include <httplib.h>

#include <algorithm>
#include <climits>
#include <string>
#include <thread>
#include <vector>

namespace testing_popup {
namespace {

// Searches depth first and returns the first match, looking below a child before going to its next
// sibling. The root itself is not compared. A null root gives null, so a lookup inside a node that
// was not found does not crash here.
engine::Node* named(engine::Node* root, const std::string& name)
{
    for (engine::Node* child : root ? root->getChildren() : std::vector<engine::Node*>{}) {
        if (child->getName() == name) {
            return child;
        }
        if (engine::Node* found = named(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Gathers the nodes of one type below the root in the same depth-first order as named, with a
// parent before its descendants and without the root itself. The outline test depends on this
// order when it compares the chapter numbers as a list.
template <class T>
std::vector<T*> allOf(engine::Node* root)
{
    std::vector<T*> found;
    for (engine::Node* child : root ? root->getChildren() : std::vector<engine::Node*>{}) {
        if (auto* hit = dynamic_cast<T*>(child)) {
            found.push_back(hit);
        }
        for (T* deeper : allOf<T>(child)) {
            found.push_back(deeper);
        }
    }
    return found;
}

std::string textOf(engine::Node* node)
{
    auto* label = dynamic_cast<RVLabel*>(node);
    return label ? label->getString() : "<none>";
}

/// The middle of a node, in the screen's points.
engine::Vec2 middleOf(engine::Node* node)
{
    // The node is used without a null check, so callers must pass one that exists. The result is
    // in world space, which is what the tests build their touches from.
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// These tests also share process-wide state: UserDefault, WorldData, VipControl and the language
// controller. The fixture resets the three local switches and the VIP data, and each test sets up
// whatever else it reads.
class SettingWindowsTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
        engine::UserDefault& store = engine::UserDefault::getInstance();
        // With no stored value these switches read as on. The switch test starts from that state,
        // and a value stored by an earlier run would turn its sequence of flips around.
        for (const char* key : {"isEffectOn", "isBGMusicOn", "TASK_TIPS_ON"}) {
            store.deleteValueForKey(key);
        }
        // Cleared before and after each test, so a VIP level set by one test cannot give another
        // the extra settings row.
        VipControl::getInstance()->vipData.Clear();
    }

    void TearDown() override
    {
        VipControl::getInstance()->vipData.Clear();
        RequestTest::TearDown();
    }

    std::vector<std::string> tips()
    {
        // Lists the hints on the level now, oldest child first as the checks with back() use it.
        // Since nothing is cleared, a test that expects a new hint has to look at the last one or
        // at the count.
        std::vector<std::string> shown;
        for (engine::Node* child : level(scene_level::kHint)->getChildren()) {
            if (auto* hint = dynamic_cast<CommonFlyingHint*>(child)) {
                shown.push_back(hint->getContentText()->getString());
            }
        }
        return shown;
    }

    template <class Window>
    Window* openPage(Window* window)
    {
        // A null window is only recorded as a failure, because a function with a result cannot use
        // ASSERT.
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        return window;
    }

    static void addPush(int kind, int status)
    {
        PushSetDataInfo* record = PushSetDataInfo::create();
        record->type = kind;
        record->status = status;
        // Records are appended in call order and kinds are not compared, so a test can add the
        // same kind twice on purpose.
        WorldData::shared()->pushSettings.emplace_back(record);
    }
};

// --- the settings grid ---------------------------------------------------------------------------------------------

TEST_F(SettingWindowsTest, EveryPlayerSeesEightEntriesAndAGameMasterTwentyTwo)
{
    // Only a gmFlag of exactly 1 opens the full list; 2 is treated like 0. The rows hold four
    // entries: 8 entries fill 2 rows and 22 need 6, with two places left over in the last.
    const struct {
        int flag;
        std::vector<int> entries;
        unsigned rows;
    } cases[] = {
        {0, {0, 4, 6, 7, 14, 15, 19, 26}, 2},
        {2, {0, 4, 6, 7, 14, 15, 19, 26}, 2},
        {1, {0, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}, 6},
    };
    for (const auto& c : cases) {
        WorldData::shared()->playerInfo.gmFlag = c.flag;
        SettingPopUpWindow* window = openPage(SettingPopUpWindow::create());
        EXPECT_EQ(window->entries(), c.entries) << "gmFlag " << c.flag;
        EXPECT_EQ(window->numberOfCellsInTableView(window->table()), c.rows);
        // The index equal to the entry count is the first place past the end. It must give no
        // cell, or the unused places of the last row would be filled.
        EXPECT_EQ(window->gridAtIndex(window->table(), static_cast<unsigned>(c.entries.size())), nullptr);
        popups().removeAllPopupView();
    }
}

TEST_F(SettingWindowsTest, TheGameMastersEntriesAreNoCellForAnyoneElse)
{
    WorldData::shared()->playerInfo.gmFlag = 0;
    // Entries 20, 21 and 25 lie inside the game master's range, while 19 and 26 on either side of
    // it are open to everyone. The flag is read when a cell is created, so entry 21 can be made
    // once the flag is 1.
    for (unsigned entry : {20U, 21U, 25U}) {
        EXPECT_EQ(SettingsCell::create(entry), nullptr) << entry;
    }
    EXPECT_NE(SettingsCell::create(19), nullptr);
    EXPECT_NE(SettingsCell::create(26), nullptr);
    WorldData::shared()->playerInfo.gmFlag = 1;
    EXPECT_NE(SettingsCell::create(21), nullptr);
}

TEST_F(SettingWindowsTest, AReusedCellDropsTheIconOfTheEntryItShowedBefore)
{
    SettingsCell* cell = SettingsCell::create(4);
    ASSERT_NE(cell, nullptr);
    engine::Node* icons = named(cell, "m_iconNode");
    ASSERT_EQ(icons->getChildrenCount(), 1U);
    EXPECT_EQ(textOf(named(cell, "m_itemName")), langText("110000"));
    // Entry 19 draws its picture in another parent than entry 4 does. Switching the cell in either
    // direction therefore has to empty both parents, or the old picture would stay beside the new
    // one.
    cell->setCellData(19);
    EXPECT_EQ(icons->getChildrenCount(), 0U);
    // The language entry's flag sits on the frame, not in the icon node.
    EXPECT_EQ(named(cell, "m_iconBG")->getChildrenCount(), 1U);
    cell->setCellData(6);
    EXPECT_EQ(icons->getChildrenCount(), 1U);
    EXPECT_EQ(named(cell, "m_iconBG")->getChildrenCount(), 0U);
}

TEST_F(SettingWindowsTest, ATapIsATouchThatEndsWithinThirtyPointsOnBothAxes)
{
    // A required level of 100 is there to make the tap end in a refusal. The hint it leaves is
    // what the loop below looks for.
    WorldData::shared()->levelConfig.rankingLevel = 100;
    SettingsCell* cell = SettingsCell::create(4);
    SettingPopUpWindow* window = openPage(SettingPopUpWindow::create());
    // The cell is placed inside the open window so that its frame has a position on the screen for
    // the touches to hit.
    window->addChild(cell);
    const engine::Vec2 start = middleOf(named(cell, "m_iconBG"));
    engine::Touch outside(1, engine::Vec2(-500, -500));
    EXPECT_FALSE(cell->onTouchBegan(&outside, nullptr));
    const struct {
        engine::Vec2 end;
        bool tap;
    } cases[] = {
        {{start.x + 31, start.y}, false}, {{start.x, start.y - 31}, false}, {{start.x + 30, start.y - 30}, true}};
    for (const auto& c : cases) {
        engine::Touch began(1, start);
        ASSERT_TRUE(cell->onTouchBegan(&began, nullptr));
        engine::Touch ended(1, c.end);
        cell->onTouchEnded(&ended, nullptr);
        // The leaderboards' refusal is the only trace a tap leaves here.
        EXPECT_EQ(!tips().empty(), c.tap);
    }
}

TEST_F(SettingWindowsTest, TheLeaderboardsOpenAtTheRequiredKeepLevelAndOnlyThen)
{
    // The limit is set relative to the level the keep has at this point, so the test does not
    // depend on a particular building record.
    const int keep = FunctionBuildingController::getInstance()->getMainBuildingLv();
    WorldData::shared()->levelConfig.rankingLevel = keep + 1;
    SettingsCell* cell = SettingsCell::create(4);
    const int before = popups().getCurrViewCount();
    cell->dealTouchEvent();
    EXPECT_EQ(popups().getCurrViewCount(), before);
    ASSERT_EQ(tips().size(), 1U);
    // The refusal names the level that is needed, keep + 1, and not the one the player has.
    EXPECT_EQ(tips()[0], RegionalController::shared()->getLangForKey1("110007", std::to_string(keep + 1)));
    // A limit equal to the keep level is already enough, so the comparison includes the limit
    // itself.
    WorldData::shared()->levelConfig.rankingLevel = keep;
    cell->dealTouchEvent();
    EXPECT_EQ(popups().getCurrViewCount(), before + 1);
}

TEST_F(SettingWindowsTest, TheClockFollowsTheServersTime)
{
    SettingPopUpWindow* window = openPage(SettingPopUpWindow::create());
    engine::Node* clock = named(window, "m_timeText");
    const std::string first = textOf(clock);
    // A search from the end that is limited to position 0 can match only at the start, so this
    // checks the label in front of the time without fixing the time itself.
    EXPECT_EQ(first.rfind(langText("110613") + " ", 0), 0U);
    // The server time is moved by one and the timer callback is called by hand, so the new text
    // does not depend on how long the test takes.
    WorldData::shared()->syncServerTime += 1;
    window->onStartTimer(1);
    EXPECT_NE(textOf(clock), first);
}

TEST_F(SettingWindowsTest, TheWoodGroundIsTiledFromBelowTheScreenUpToTheGroundsHeight)
{
    SettingPopUpWindow* window = openPage(SettingPopUpWindow::create());
    engine::Node* ground = named(window, "m_bg");
    ASSERT_NE(ground, nullptr);
    const auto batches = allOf<engine::SpriteBatchNode>(ground);
    ASSERT_EQ(batches.size(), 1U);
    const float height = ground->getContentSize().height;
    // Both starting values are there to be replaced: the height is above the first row, and -1000
    // is below the rows' start at -500.
    float lowest = height;
    float top = -1000;
    float tile = 0;
    for (engine::Node* part : batches[0]->getChildren()) {
        lowest = std::min(lowest, part->getPositionY());
        top = std::max(top, part->getPositionY());
        // Keeps the height of the tile seen last, which serves for all of them as long as the
        // tiles are equally high.
        tile = part->getContentSize().height;
    }
    ASSERT_GT(tile, 0);
    // Each tile hangs below its anchor: rows begin at -500 and go on while a row's anchor is below the height.
    EXPECT_FLOAT_EQ(lowest, -500);
    EXPECT_LT(top, height);
    // For example, a ground of 1000 with tiles of 200 has rows at -500, -300 and so on up to 900.
    // 900 is below 1000, and the next row at 1100 would not be.
    EXPECT_GE(top + tile, height) << "the last row is the one whose successor would start at or past the height";
}

// --- game settings -------------------------------------------------------------------------------------------------

TEST_F(SettingWindowsTest, TheVipRowShowsOnlyForAVipPlayer)
{
    InnerSettingWindow* plain = openPage(InnerSettingWindow::create());
    EXPECT_EQ(plain->rows(), (std::vector<std::string>{"0", "1"}));
    // Index 2 is the VIP row's place. Without VIP the table has to answer it with no cell and a
    // width of 0, so that the row takes no room.
    EXPECT_EQ(plain->tableCellAtIndex(plain->table(), 2), nullptr);
    EXPECT_EQ(plain->tableCellSizeForIndex(plain->table(), 2).width, 0);
    // The level is set before the second window is created, because the check is on the rows of a
    // new window. The first one stays open underneath.
    VipControl::getInstance()->vipData.set_level(1);
    InnerSettingWindow* vip = openPage(InnerSettingWindow::create());
    EXPECT_EQ(vip->rows(), (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(SettingWindowsTest, EachLocalSwitchStoresItsValueAndConfirmsIt)
{
    InnerSettingCell* sound = InnerSettingCell::create(InnerSettingCell::kSoundRow);
    InnerSettingCell* tasks = InnerSettingCell::create(InnerSettingCell::kTaskTipsRow);
    // In the sound row firstState belongs to "isEffectOn" and secondState to "isBGMusicOn". The
    // task row uses firstState alone.
    EXPECT_EQ(sound->info()->firstState, 1);
    EXPECT_EQ(sound->info()->secondState, 1);
    EXPECT_EQ(tasks->info()->firstState, 1);
    const struct {
        InnerSettingCell* cell;
        const char* track;
        const char* key;
        bool stored;
        const char* tip;
    } cases[] = {
        {sound, "m_12touchBtnBg", "isBGMusicOn", false, "110605"},
        {sound, "m_12touchBtnBg", "isBGMusicOn", true, "110604"},
        {sound, "m_11touchBtnBg", "isEffectOn", false, "110607"},
        {sound, "m_11touchBtnBg", "isEffectOn", true, "110606"},
        {tasks, "m_2touchBtnBg", "TASK_TIPS_ON", false, "110610"},
        {tasks, "m_2touchBtnBg", "TASK_TIPS_ON", true, "110611"},
    };
    for (const auto& c : cases) {
        engine::Touch began(1, middleOf(named(c.cell, c.track)));
        ASSERT_TRUE(c.cell->onTouchBegan(&began, nullptr)) << c.track;
        // A switch flips wherever the touch ends.
        engine::Touch ended(1, engine::Vec2(-900, -900));
        c.cell->onTouchEnded(&ended, nullptr);
        // The fallback is the opposite of the expected value, so a key that was never written
        // fails the check instead of passing by its default.
        EXPECT_EQ(engine::UserDefault::getInstance().getBoolForKey(c.key, !c.stored), c.stored) << c.key;
        ASSERT_FALSE(tips().empty());
        // Hints of earlier flips may still be on the level, so only the newest one is compared.
        EXPECT_EQ(tips().back(), langText(c.tip));
    }
    engine::Touch nowhere(1, engine::Vec2(-900, -900));
    EXPECT_FALSE(sound->onTouchBegan(&nowhere, nullptr));
    // A fresh reading shows what is stored, not what the row showed before.
    ASSERT_EQ(sound->info()->firstState, 1);
    // Writes the store behind the row's back and then sets the same row again. The cell has to
    // read the key anew: the effects state goes from 1 to 0 while the music stays at 1, and the
    // two sound sprites change places.
    engine::UserDefault::getInstance().setBoolForKey("isEffectOn", false);
    sound->setCellData(InnerSettingCell::kSoundRow);
    EXPECT_EQ(sound->info()->firstState, 0);
    EXPECT_EQ(sound->info()->secondState, 1);
    EXPECT_EQ(named(sound, "m_soundOnSpr")->isVisible(), false);
    EXPECT_EQ(named(sound, "m_soundOffSpr")->isVisible(), true);
}

TEST_F(SettingWindowsTest, TheVipSwitchGoesToTheServerAndConfirmsOnlyWhenTurnedOn)
{
    VipControl::getInstance()->vipData.set_level(2);
    // Starting from shown, the first flip must give 0 and the second 1, which is the order the
    // loop and the two requests below expect.
    VipControl::getInstance()->vipData.set_vipshow(1);
    InnerSettingCell* vip = InnerSettingCell::create(InnerSettingCell::kVipRow);
    for (int expected : {0, 1}) {
        engine::Touch began(1, middleOf(named(vip, "m_2touchBtnBg")));
        ASSERT_TRUE(vip->onTouchBegan(&began, nullptr));
        vip->onTouchEnded(&began, nullptr);
        EXPECT_EQ(VipControl::getInstance()->isVipViewEnabled(), expected == 1);
    }
    const std::vector<DcePlayerModify> requests = sent<DcePlayerModify>();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].type(), PlayerOp::VipDisplay);
    EXPECT_EQ(requests[0].data(), 0);
    EXPECT_EQ(requests[1].data(), 1);
    // Two flips leave a single hint, so turning the switch off is silent.
    EXPECT_EQ(tips(), std::vector<std::string>{langText("102026")});
}

// --- push settings -------------------------------------------------------------------------------------------------

TEST_F(SettingWindowsTest, OneRowForEachKindInOrderAndNoneForKindsZeroAndFour)
{
    // The input has kind 1 twice and the kinds 4 and 0, which get no row. What remains is 1, 2 and
    // 10. With 10 last, the rows are not ordered as texts, where "10" would come before "2".
    for (const auto& [kind, status] :
         std::vector<std::pair<int, int>>{{1, 1}, {4, 1}, {2, 1}, {1, 0}, {0, 1}, {10, 1}}) {
        addPush(kind, status);
    }
    PushSettingWindow* window = openPage(PushSettingWindow::create());
    EXPECT_EQ(window->entries(), (std::vector<std::string>{"1", "2", "10"}));
    EXPECT_EQ(window->tableCellAtIndex(window->table(), 3), nullptr);
    PushCell* last = PushCell::create(10);
    EXPECT_EQ(textOf(named(last, "m_TitleText")), langText("105608"));
    EXPECT_EQ(textOf(named(last, "m_desText")), langText("105679"));
    EXPECT_EQ(textOf(named(PushCell::create(11), "m_TitleText")), "");
}

TEST_F(SettingWindowsTest, AFlipChangesTheFirstRecordAndTellsTheServer)
{
    // Two records share kind 2 so that the test can tell which one a flip changes. The third has a
    // status that is neither on nor off.
    addPush(2, 1);
    addPush(2, 1);
    addPush(3, 5);
    const auto& records = WorldData::shared()->pushSettings;
    // A sound value that the flip must overwrite with the new status.
    records[0]->audio = 7;
    records[1]->audio = 7;
    PushCell* second = PushCell::create(2);
    engine::Touch began(1, middleOf(named(second, "m_touchBtnBg")));
    // The touch has to begin on the switch's track, but where it ends does not matter, as the end
    // far off the screen shows.
    ASSERT_TRUE(second->onTouchBegan(&began, nullptr));
    engine::Touch away(1, engine::Vec2(-900, -900));
    second->onTouchEnded(&away, nullptr);
    EXPECT_EQ(records[0]->status, 0);
    EXPECT_EQ(records[0]->audio, 0);
    EXPECT_EQ(records[1]->status, 1);
    EXPECT_EQ(records[1]->audio, 7) << "only the first record of the kind flips";
    const std::vector<DcePlayerModify> requests = sent<DcePlayerModify>();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].type(), PlayerOp::PushSwitch);
    // The request carries the kind as its id and the new status as its value, here 2 and 0.
    EXPECT_EQ(requests[0].pushsetting().id(), 2);
    EXPECT_EQ(requests[0].pushsetting().val(), 0);
    // A status other than 0 and 1 shows on and takes no flip.
    PushCell* odd = PushCell::create(3);
    EXPECT_GT(named(odd, "m_touchBtn")->getPositionX(), 0) << "the knob stands at the switch's on end";
    // The end handler is called without a beginning, so the refusal must come from the status
    // itself. The record keeps its 5 and the number of requests stays at 1.
    odd->onTouchEnded(&away, nullptr);
    EXPECT_EQ(records[2]->status, 5);
    EXPECT_EQ(sent<DcePlayerModify>().size(), 1U);
    engine::Touch elsewhere(1, engine::Vec2(-900, -900));
    EXPECT_FALSE(second->onTouchBegan(&elsewhere, nullptr));
}

// --- languages -----------------------------------------------------------------------------------------------------

TEST_F(SettingWindowsTest, TheFlagGridGrowsWithTheOfferedLanguages)
{
    auto& switches = WorldData::shared()->languageSwitches;
    const struct {
        int offered;
        float height;
        size_t flags;
    } cases[] = {{0, 353, 0}, {8, 353, 8}, {9, 503, 9}, {13, 653, 13}};
    for (const auto& c : cases) {
        for (size_t i = 0; i < switches.size(); ++i) {
            switches.at(i) = static_cast<int>(i) < c.offered ? 0 : 1;
        }
        LanguageSettingWindow* window = openPage(LanguageSettingWindow::create());
        EXPECT_EQ(window->tableCellSizeForIndex(window->table(), 0).height, c.height) << c.offered;
        // This row is created apart from the window and reads the same switches, so its flags can
        // be counted without searching the table.
        auto* row = LanguageSettingTranslateCell::create(LanguageSettingTranslateCell::kLanguages);
        EXPECT_EQ(row->listNode()->getChildrenCount(), c.flags);
        if (c.offered == 13) {
            EXPECT_EQ(row->totalNode()->getPositionY(), 409);
        }
        popups().removeAllPopupView();
    }
    EXPECT_EQ(LanguageSettingWindow::getLangIconByType("zh_TW"), "lan_china");
    // An unknown code gives an empty icon name and not another language's icon.
    EXPECT_EQ(LanguageSettingWindow::getLangIconByType("xx"), "");
}

TEST_F(SettingWindowsTest, ConfirmingAnotherLanguageSignsOutAndTheCurrentOneChangesNothing)
{
    // Kept for the end of the test, which has to put the shared language controller back.
    const std::string current = RegionalController::shared()->getLanguageFileName();
    LanguageSettingCell* same = nullptr;
    for (size_t i = 0; i < kLanguageRows.size(); ++i) {
        if (current == kLanguageRows.at(i).langType) {
            // A cell is addressed by its row number as text, not by its language code, so the
            // current language's row has to be looked up first.
            same = LanguageSettingCell::create(std::to_string(i));
        }
    }
    ASSERT_NE(same, nullptr);
    // The icon background marks the row of the language in use. It is visible here and hidden on
    // the French row below.
    EXPECT_TRUE(named(same, "m_iconBG")->isVisible());
    same->dealTouchEvent();
    EXPECT_TRUE(sent<DceLogout>().empty());

    LanguageSettingCell* french = LanguageSettingCell::create("4");
    EXPECT_FALSE(named(french, "m_iconBG")->isVisible());
    // Opened only to be closed: the count of 0 after the choice shows that a change of language
    // also clears the open popups.
    popups().addPopupInView(TestWindow::create(), true, false, false);
    french->dealTouchEvent();
    EXPECT_EQ(sent<DceLogout>().size(), 1U);
    EXPECT_EQ(popups().getCurrViewCount(), 0);
    EXPECT_EQ(RegionalController::shared()->getLanguageFileName(), "fr");
    // The controller outlives the test. Without setting the old language and loading it again,
    // later tests would compare their texts in French.
    RegionalController::shared()->setLang(current);
    RegionalController::shared()->init();
}

// --- the join-alliance invitation ----------------------------------------------------------------------------------

TEST_F(SettingWindowsTest, TheInvitationShowsTheGoldConstantAndClosingTellsTheBackpackOnce)
{
    WorldData::shared()->constantK4 = 250;
    int refreshes = 0;
    // The bus knows the observer by this object's address, and the callback holds a reference to
    // the counter. Both are locals, so the observer has to be removed before the test ends.
    engine::Ref listener;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(
        &listener, [&refreshes](engine::Ref*) { ++refreshes; }, JoinallianceWindow::kClosedNotice);
    JoinallianceWindow* prompt = JoinallianceWindow::create();
    ASSERT_NE(prompt, nullptr);
    popups().addPopupView(prompt, false, true, nullptr);
    EXPECT_EQ(dynamic_cast<engine::LabelBMFont*>(named(prompt, "m_goldnum"))->getString(), "250");
    // A touch that ends on the main node must leave the dialog open. Only the second touch, in the
    // corner of the screen at (2, 2), lies outside it and closes it.
    engine::Touch inside(1, middleOf(named(prompt, "m_mainnode")));
    EXPECT_TRUE(prompt->onTouchBegan(&inside, nullptr));
    prompt->onTouchEnded(&inside, nullptr);
    EXPECT_EQ(popups().getCurrViewCount(), 1);
    engine::Touch outside(1, engine::Vec2(2, 2));
    prompt->onTouchEnded(&outside, nullptr);
    EXPECT_EQ(popups().getCurrViewCount(), 0);
    // One close must give one notice. A second one would make the listener refresh twice.
    EXPECT_EQ(refreshes, 1);
    bus->removeObserver(&listener, JoinallianceWindow::kClosedNotice);
    // The buttons are served before the dialog's own touches.
    JoinallianceWindow* again = JoinallianceWindow::create();
    for (const char* button : {"m_closeBtn", "m_besttBtn"}) {
        // A lower number is served earlier. If the dialog's own priority were as low or lower, it
        // could take the touch before its buttons do.
        EXPECT_LT(dynamic_cast<engine::ControlButton*>(named(again, button))->getTouchPriority(),
                  JoinallianceWindow::kTouchPriority)
            << button;
    }
}

// --- the server pages ----------------------------------------------------------------------------------------------

TEST_F(SettingWindowsTest, ServerNumbersReadTheirLeadingDigitsAndSaturate)
{
    // "80a" gives 80 because reading stops at the first character that is no digit. An empty text
    // gives the fallback, here -1. Eleven nines do not wrap round but stop at INT_MAX, and a
    // leading minus is read as a sign.
    const struct {
        const char* text;
        int fallback;
        int value;
    } cases[] = {{"80a", 0, 80}, {"abc", 0, 0}, {"", -1, -1}, {"99999999999", 0, INT_MAX}, {"-5", 0, -5}};
    for (const auto& c : cases) {
        EXPECT_EQ(server_list::integer(c.text, c.fallback), c.value) << c.text;
    }
}

/// The answer of a server-list service that sends `body`, as the window's request callback receives it.
engine::RefPtr<engine::HttpResponse> serverListAnswer(const std::string& body)
{
    httplib::Server service;
    // The handler holds `body` by reference. That holds because the serving thread is joined
    // before this function returns.
    service.Post("/serverList", [&body](const httplib::Request&, httplib::Response& response) {
        response.set_content(body, "application/json");
    });
    // The port is bound before the thread starts, so its number is known for the request's address
    // and a fixed port cannot clash with another program.
    const int port = service.bind_to_any_port("127.0.0.1");
    std::thread serving([&service] { service.listen_after_bind(); });
    while (!service.is_running()) {
        std::this_thread::yield();
    }
    // The callback assigns to this RefPtr, which keeps the response alive after the callback has
    // returned and lets the test hand it to the window.
    engine::RefPtr<engine::HttpResponse> answer;
    engine::RefPtr<engine::HttpRequest> request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Post);
    request->setUrl("http://127.0.0.1:" + std::to_string(port) + "/serverList");
    request->setResponseCallback([&answer](engine::HttpClient*, engine::HttpResponse* response) { answer = response; });
    engine::HttpClient::getInstance()->sendImmediate(request.get());
    // The window's own request may answer first.
    while (!answer) {
        // Results reach the callbacks through the main thread's queue, so this thread has to work
        // it off. It takes one message at a time until the message for this request has set the
        // answer.
        engine::mainThreadQueue().waitAndHandleOne();
    }
    // Stop comes before join, as the serving thread leaves its loop only then. The join is needed
    // because destroying a thread that is still joinable ends the program.
    service.stop();
    serving.join();
    return answer;
}

bool holds(engine::Node* node, const engine::Vec2& point)
{
    // Works in the node's own space, from its lower left corner, and counts the edges as inside.
    // It says nothing about whether the point is visible or covered.
    const engine::Vec2 local = node->convertToNodeSpace(point);
    const engine::Size size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

TEST_F(SettingWindowsTest, ChangeWritesTheLoginMemoryOnlyWithAGameUserId)
{
    ServerChangeWindow* window = openPage(ServerChangeWindow::create());
    engine::UserDefault& store = engine::UserDefault::getInstance();
    // A marker value: while no game user id is entered, the change must leave it standing.
    store.setStringForKey("account_ip", "before");
    window->editBox(ServerChangeWindow::kAddress)->setText("10.0.0.7");
    window->editBox(ServerChangeWindow::kPort)->setText("80a");
    window->editBox(ServerChangeWindow::kZone)->setText("3");
    window->onChangeClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(store.getStringForKey("account_ip"), "before");
    window->editBox(ServerChangeWindow::kGameUid)->setText("u77");
    window->onChangeClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(store.getStringForKey("account_ip"), "10.0.0.7");
    // The port field held "80a", so both the stored number and the network manager's text show
    // that only the leading digits are used.
    EXPECT_EQ(store.getIntegerForKey("account_port"), 80);
    EXPECT_EQ(store.getStringForKey("account_zone"), "3");
    EXPECT_EQ(store.getStringForKey("game_uid"), "u77");
    EXPECT_EQ(NetManager::getInstance()->GetServerIp(), "10.0.0.7");
    EXPECT_EQ(NetManager::getInstance()->GetServerPort(), "80");
    // With servers listed, a touch on the form picks none of them and leaves the form alone.
    engine::RefPtr<engine::HttpResponse> answer = serverListAnswer(
        R"({"serverList":[{"name":"North","ip":"10.0.0.1","port":"9001"},{"name":"South","ip":"10.0.0.2"}]})");
    ASSERT_TRUE(answer && answer->isSucceed());
    // The answer goes straight into the window's request callback, so the list is built at a known
    // moment and not when the window's own request happens to finish.
    window->onRequestList(nullptr, answer.get());
    ASSERT_EQ(window->buttons().size(), 2U);
    engine::Touch onForm(1, middleOf(window->editBox(ServerChangeWindow::kAddress)));
    // Checks the premise of the case: the form's field must really lie outside the list, or the
    // touch would not prove anything.
    ASSERT_FALSE(holds(window->listNode(), onForm.getLocation()));
    window->onTouchBegan(&onForm, nullptr);
    window->onTouchEnded(&onForm, nullptr);
    // -1 stands for no server chosen. The entered address is compared as well, since picking a
    // server overwrites it.
    EXPECT_EQ(window->selected(), -1);
    EXPECT_EQ(window->editBox(ServerChangeWindow::kAddress)->getText(), "10.0.0.7");
    // The same touch on a listed server picks it.
    engine::Touch onServer(1, middleOf(window->buttons().front()));
    window->onTouchBegan(&onServer, nullptr);
    window->onTouchEnded(&onServer, nullptr);
    EXPECT_EQ(window->selected(), 0);
    EXPECT_EQ(window->editBox(ServerChangeWindow::kAddress)->getText(), "10.0.0.1");
    engine::HttpClient::destroyInstance();
}

TEST_F(SettingWindowsTest, AServerButtonScrolledOffTheListTakesNoTap)
{
    ServerChangeWindow* window = openPage(ServerChangeWindow::create());
    std::string body = R"({"serverList":[)";
    for (int i = 0; i < 30; ++i) {
        // Doubled braces are literal braces for the formatter, and every entry but the first is
        // preceded by a comma. Entry 29 gets the name "s29", port 9029 and zone "z29", which is
        // what the last check reads back.
        body += fmt::format(R"({}{{"name":"s{}","ip":"10.0.0.{}","port":"{}","zone":"z{}"}})", i ? "," : "", i, i,
                            9000 + i, i);
    }
    body += "]}";
    engine::RefPtr<engine::HttpResponse> answer = serverListAnswer(body);
    ASSERT_TRUE(answer && answer->isSucceed());
    window->onRequestList(nullptr, answer.get());
    ASSERT_EQ(window->buttons().size(), 30U);
    ASSERT_NE(window->table(), nullptr);
    // Scrolled to its end, the list's first row stands above it, over the form and the status lines.
    window->table()->setContentOffset(window->table()->maxContainerOffset());
    const engine::Vec2 hidden = middleOf(window->buttons().front());
    ASSERT_FALSE(holds(window->listNode(), hidden));
    // A value that no server entry has, so any change to the form by the hidden button shows up.
    window->editBox(ServerChangeWindow::kAddress)->setText("typed");
    engine::Touch overForm(1, hidden);
    window->onTouchBegan(&overForm, nullptr);
    window->onTouchEnded(&overForm, nullptr);
    EXPECT_EQ(window->selected(), -1);
    EXPECT_EQ(window->editBox(ServerChangeWindow::kAddress)->getText(), "typed");
    // A button in sight on the list is picked and fills the form.
    const engine::Vec2 shown = middleOf(window->buttons().back());
    // The last button must be within the list for this half of the test. Index 29 is then picked,
    // which shows that the buttons still respond after scrolling.
    ASSERT_TRUE(holds(window->listNode(), shown));
    engine::Touch onList(1, shown);
    window->onTouchBegan(&onList, nullptr);
    window->onTouchEnded(&onList, nullptr);
    EXPECT_EQ(window->selected(), 29);
    EXPECT_EQ(window->editBox(ServerChangeWindow::kAddress)->getText(), "10.0.0.29");
    EXPECT_EQ(window->editBox(ServerChangeWindow::kPort)->getText(), "9029");
    engine::HttpClient::destroyInstance();
}

TEST_F(SettingWindowsTest, AServerListThatIsNoListLeavesTheFormUsable)
{
    ServerChangeWindow* window = openPage(ServerChangeWindow::create());
    // Four ways to be no list: text that is not JSON, an object without the key, an object under
    // the key, and an array at the root. Each arrives as a successful response, so it is the
    // content that has to be refused.
    for (const char* body : {"not json", R"({"servers":[]})", R"({"serverList":{"a":1}})", R"([1,2])"}) {
        engine::RefPtr<engine::HttpResponse> answer = serverListAnswer(body);
        ASSERT_TRUE(answer && answer->isSucceed()) << body;
        window->onRequestList(nullptr, answer.get());
        EXPECT_TRUE(window->buttons().empty()) << body;
    }
    // Members that are no texts read as texts; a port past the integers saturates.
    engine::RefPtr<engine::HttpResponse> answer =
        serverListAnswer(R"({"serverList":[{"name":7,"ip":null,"port":99999999999,"zone":["x"]},5]})");
    window->onRequestList(nullptr, answer.get());
    ASSERT_EQ(window->buttons().size(), 2U);
    engine::HttpClient::destroyInstance();
}

TEST_F(SettingWindowsTest, ALogoutForgetsTheServerList)
{
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setObject(engine::String::create("Ravenmoor"), "name");
    entry->setObject(engine::String::create("127.0.0.1"), "ip");
    // The list is filled by hand so that the logout has something to forget. The check below would
    // pass on an empty list without it.
    WorldData::shared()->serverList[0] = ServerDataInfo(entry);
    DseLogout logout;
    LogoutReceive::handleResponse(logout, 0);
    EXPECT_TRUE(WorldData::shared()->serverList.empty()) << "the next server page asks for the list again";
}

// --- the update announcement ---------------------------------------------------------------------------------------

TEST_F(SettingWindowsTest, TheOutlineNumbersItsLevelsAndGivesEveryTextTheSameBox)
{
    // The game draws its labels in the system font, whose text takes the box it is given.
    struct SystemFont {
        const bool bitmap = RVLabel::rv_useBMFont;
        SystemFont() { RVLabel::enableBmFont(false); }
        ~SystemFont() { RVLabel::enableBmFont(bitmap); }
    } systemFont;
    // The levels 1, 2, 2, 3, 1, 2 count up as 1., 1.1., 1.2., 1.2.1., 2. and 2.1., where a new
    // level 1 starts the counting below it afresh. The level "x" is no number, so its row has a
    // text but no chapter number.
    loadTable(R"(<Group name="upgradeNotice">
  <row id="1" title_lv="1" content="102981"/><row id="2" title_lv="2" content="102982"/>
  <row id="3" title_lv="2" content="102983"/><row id="4" title_lv="3" content="102984"/>
  <row id="5" title_lv="1" content="102985"/><row id="6" title_lv="2" content="102986"/>
  <row id="7" title_lv="x" content="102987"/></Group>)");
    // The client is behind the server here, which makes the update button visible. The next test
    // sets both alike and expects it hidden.
    WorldData::shared()->clientVersion = "1.0.0";
    WorldData::shared()->serverVersion = "1.1.0";
    UpdateAnnouncePopUpWindow* window = openPage(UpdateAnnouncePopUpWindow::create());
    std::vector<std::string> numbers;
    std::vector<RVLabel*> texts;
    for (RVLabel* label : allOf<RVLabel>(window->scrollView()->getContainer())) {
        const std::string shown = label->getString();
        // Sorts the labels by their content: digits and dots alone make a chapter number, and
        // anything else that is not empty is a text. The test's texts must therefore not consist
        // of digits and dots only.
        if (!shown.empty() && shown.find_first_not_of("0123456789.") == std::string::npos) {
            numbers.push_back(shown);
        } else if (!shown.empty()) {
            texts.push_back(label);
        }
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1.", "1.1.", "1.2.", "1.2.1.", "2.", "2.1."}));
    EXPECT_TRUE(window->updateButton()->isVisible());
    // Every text has the box of 600 x 100 at any level's x, so the rows stack by 100 and their levels' gaps, from
    // the content's top down to its bottom.
    const std::vector<int> gaps = {24, 20, 20, 16, 24, 20, 0};
    ASSERT_EQ(texts.size(), gaps.size());
    float top = 0;
    for (int gap : gaps) {
        top += 100 + static_cast<float>(gap);
    }
    EXPECT_EQ(window->scrollView()->getContentSize().height, top);
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i]->getContentSize().width, 600) << texts[i]->getString();
        EXPECT_EQ(texts[i]->getContentSize().height, 100) << texts[i]->getString();
        // A text's y is the top of its box. The first stands at 824, the second at 824 - 124 =
        // 700, the third at 580, and the last at 100, so its box of 100 ends at the content's
        // bottom.
        EXPECT_EQ(texts[i]->getPositionY(), top) << texts[i]->getString();
        top -= 100 + static_cast<float>(gaps[i]);
    }
}

TEST_F(SettingWindowsTest, WithoutNotesTheOutlineIsEmptyAndTheVersionLineStays)
{
    // Empties the loaded tables so that the group of notes cannot come from an earlier test. The
    // assertion below confirms it before the window is opened.
    RVConfigAnalyzer::clean();
    ASSERT_EQ(RegionalController::shared()->DBXMLManager()->getGroupDictByKey("upgradeNotice"), nullptr);
    WorldData::shared()->clientVersion = "1.0.0";
    WorldData::shared()->serverVersion = "1.0.0";
    UpdateAnnouncePopUpWindow* window = openPage(UpdateAnnouncePopUpWindow::create());
    EXPECT_FALSE(window->updateButton()->isVisible());
    EXPECT_EQ(window->updateText()->getString(), RegionalController::shared()->getLangForKey1("102997", "1.0.0"));
    // With no rows the content has no height and the container no children, so neither an empty
    // label nor a gap may be left behind.
    EXPECT_EQ(window->scrollView()->getContentSize().height, 0);
    EXPECT_TRUE(window->scrollView()->getContainer()->getChildren().empty());
}

} // namespace
} // namespace testing_popup
