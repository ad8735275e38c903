// The kingdom's government in the running game on the sandbox, by taps: the veteran, crowned by the sandbox and the
// leader of an alliance of simulated members, opens the management page from the king's badge of the own commander
// profile. The page shows the kingdom's number and name, the king, the vacant posts and the king's bar. The king
// appoints a member of his alliance to a vacant post through the office's detail and the player picker, gives a
// king's gift to a member and reads it above an earlier one in the history, and renames the kingdom with a new banner.
// On another kingdom's map the throne's king button shows that kingdom's government read only.
#include "host/NodeQuery.h"
#include "journeys/CityTaps.h"

#include "Ext/GUI/RVInputFieldMultiLine.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "controller/world/WorldTypes.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "sandbox/rules/Alliances.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/ServerListWindow.h"
#include "scene/world/ThroneTilePanel.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/kingdom/CheckCountryWindow.h"
#include "view/popup/kingdom/CountryOfficialSelectWindow.h"
#include "view/popup/kingdom/KingRewardViews.h"
#include "view/popup/kingdom/bossCountryWindow.h"
#include "view/popup/kingdom/countryNameChangeWindow.h"
#include "view/popup/kingdom/countryOfficalCell.h"
#include "view/popup/kingdom/countryRemoveAppointWindow.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "DceWorldOpt.pb.h"
#include "RequestOperations.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace journey {
namespace {

constexpr double kPageSeconds = 5;
constexpr int kMembers = 12;

// Signs in as a plain veteran; the crown and the alliance are added by crownAndReturn. The helpers
// look windows up by name whenever they need them, since pages are closed and opened anew along
// the way.
class KingdomJourney : public CityTapsJourney {
protected:
    KingdomJourney() : CityTapsJourney("veteran", "Kingsley") {}

    /// Crowns the signed-in player, makes him the leader of an alliance of simulated members, and signs in again so
    /// that the snapshot tells the game its king and his alliance.
    void crownAndReturn()
    {
        // Taken from the game while it is signed in, because the restart below discards that
        // session.
        const std::string uid = WorldData::shared()->playerInfo.uid;
        const auto now = static_cast<int32_t>(WorldData::shared()->getWorldTime());
        server().withWorld([&](sandbox::World& world) {
            // The alliance comes before its members: it is founded with the player as leader, and
            // the company then joins him by his uid.
            sandbox::alliances::seedLedAlliance(world, uid, "Ember Crown", "EMB", false);
            sandbox::alliances::seedCompany(world, uid, kMembers, 0, now);
            // Office 1800 is the king's, and holding it is what crowns the player. The game later
            // reports the same number as his officer value.
            world.features["kingdom"]["offices"]["1800"] = {{"uid", uid}, {"time", 0}};
            // An earlier gift, so that the history shows which comes first.
            const nlohmann::json earlier = {{"giftID", 1860}, {"uid", uid}, {"time", now - 3600}, {"kingID", uid}};
            // The list is replaced and not extended, so the history holds exactly one gift, an
            // hour old, before the test gives its own.
            world.features["kingdom"]["gifts"] = nlohmann::json::array();
            world.features["kingdom"]["gifts"].push_back(earlier);
        });
        // The world was changed behind the game's back. A fresh sign-in makes it read the new
        // state instead of what it held before.
        restart();
        std::string why;
        ASSERT_TRUE(tapLogin(&why)) << why;
        enterCity();
    }

    // Returns a marked text when the label is not found. It equals no expected text, not even an
    // empty one, so a comparison fails with the label's name in the message.
    std::string text(const std::string& name)
    {
        auto* label = dynamic_cast<RVLabel*>(player().find(name));
        return label ? label->getString() : std::string("<missing " + name + ">");
    }

    /// Whether a floating hint on the screen shows the text.
    static bool hintShows(const std::string& text)
    {
        // Hints float away by themselves, so callers poll this right after the action. Just the
        // visible ones count, and the text has to match whole.
        const auto hints = host::findVisible(engine::Director::getInstance().getRunningScene(), "CommonFlyingHint");
        return std::any_of(hints.begin(), hints.end(), [&](engine::Node* node) {
            auto* hint = dynamic_cast<CommonFlyingHint*>(node);
            return hint && hint->getContentText() && hint->getContentText()->getString() == text;
        });
    }

    // Looked up on each call and null while the page is not open. Keeping the pointer across the
    // picker would risk using a page that has been rebuilt.
    bossCountryWindow* page() { return dynamic_cast<bossCountryWindow*>(player().find("bossCountryWindow")); }

    /// Opens the management page from the profile's king badge and waits for the officers' answer.
    void openGovernment()
    {
        // Has to start from the city view with no window open, as the player's portrait is tapped
        // first.
        ASSERT_TRUE(player().tap("m_playerBG"));
        ASSERT_TRUE(player().waitFor("GeneralsWindows/m_kingNode", kWindowSeconds));
        player().wait(1);
        std::string why;
        ASSERT_TRUE(player().tap("GeneralsWindows/m_kingNode", &why)) << why;
        ASSERT_TRUE(player().waitFor("bossCountryWindow/m_scNode", kPageSeconds)) << "the management page opens";
        // The page's nodes exist before its data. The number appears with the officers' answer, so
        // it is the sign that the rest of the page is filled.
        ASSERT_TRUE(player().runUntil([&] { return text("bossCountryWindow/m_regionTF") == "#1"; }, kReplySeconds))
            << "the officers' answer shows the kingdom's number";
        player().wait(1);
    }

    /// The post cells of both grids, officers first.
    std::vector<KingdomPostCell*> posts()
    {
        // Needs the page to be open, as page() is not checked here. The officers come first, so
        // front() is the first office, which the appointment test meets as 1801.
        std::vector<KingdomPostCell*> cells;
        for (engine::Node* grid : {page()->getOfficerGrid(), page()->getServantGrid()}) {
            for (engine::Node* child : grid->getChildren()) {
                if (auto* post = dynamic_cast<KingdomPostCell*>(child)) {
                    cells.push_back(post);
                }
            }
        }
        return cells;
    }

    /// Taps the yes button of the confirmation panel on show, after checking its text.
    void confirm(const std::string& question)
    {
        // Serves each question of the journey; the caller builds the expected text from the same
        // language entries the game uses.
        ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
        auto* panel = dynamic_cast<YesNoPanel*>(player().find("YesNoPanel"));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getMessageLabel()->getString(), question);
        // The panel is still growing when its button is first found, so the tap waits.
        player().wait(0.5);
        ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    }

    /// In the picker: opens the rank-4 group (the leader's own group holds only the king) and taps the first card
    /// below its header; the uid and name of the member tapped.
    std::pair<std::string, std::string> pickAMember()
    {
        // Used for both appointments and gifts. The function returns a value, which rules out the
        // ASSERT macros, so each failure is recorded and an empty pair returned; callers must
        // check the uid before going on.
        auto* picker = dynamic_cast<CountryOfficialSelectWindow*>(player().find("CountryOfficialSelectWindow"));
        EXPECT_NE(picker, nullptr);
        if (picker == nullptr) {
            return {};
        }
        // The picker opens empty and fills with the alliance's answer.
        EXPECT_TRUE(player().runUntil([&] { return !picker->getMemberList().empty(); }, kReplySeconds))
            << "the alliance's members arrive";
        player().wait(0.5);
        std::vector<int> ranks;
        for (const auto& group : picker->getGroupList()) {
            ranks.push_back(group->getRank());
        }
        // Cuts the list to its first five groups. Taking the smaller size means a shorter list is
        // not padded with zeros, and the comparison shows what really came.
        ranks.resize(std::min<size_t>(ranks.size(), 5));
        EXPECT_EQ(ranks, (std::vector<int>{5, 4, 3, 2, 1})) << "the groups go from R5 down to R1";
        // Goes by the first entry of a row: a title entry marks a group's header, others are
        // members. It gives 0 when nothing matches, the same as a match in the first row, so that
        // case is sorted out further down.
        const auto rowOf = [&](const std::function<bool(UnionInfoMember*)>& wanted) {
            engine::Array* rows = picker->getRowList();
            for (size_t i = 0; i < rows->count(); ++i) {
                if (wanted(rows->objectAt<engine::Array>(i)->objectAt<UnionInfoMember>(0))) {
                    return static_cast<unsigned>(i);
                }
            }
            return 0U;
        };
        const unsigned header = rowOf([](UnionInfoMember* m) { return m->getIsTitle() && m->getRank() == 4; });
        // The table gives back a cell only while it is laid out, so the result is checked before
        // use.
        auto* headerCell = dynamic_cast<CountryInfoMembersCell*>(picker->getTableView()->cellAtIndex(header));
        EXPECT_NE(headerCell, nullptr);
        if (headerCell == nullptr) {
            return {};
        }
        // The groups keep the states they were left in: open R4 unless it is open already.
        if (!picker->getGroupList()[1]->getOpen()) {
            // A tap on the header turns the group over, so tapping one that is open would close
            // it. Index 1 is rank 4, as the order checked above shows.
            player().tapAt(middleOf(*headerCell->getTouchArea()));
            player().wait(0.5);
        }
        // Searched after the group has been opened, because opening it adds rows to the list.
        const unsigned row = rowOf([](UnionInfoMember* m) { return !m->getIsTitle() && m->getRank() == 4; });
        auto* cell = dynamic_cast<CountryInfoMembersCell*>(picker->getTableView()->cellAtIndex(row));
        EXPECT_NE(cell, nullptr) << "the rank-4 group opened";
        if (cell == nullptr) {
            return {};
        }
        // The list lays its rows out at the heights the picker answers: the header 70, the first member row 145.
        engine::TableView* table = picker->getTableView();
        // The check below reads the row above the header, and header - 1 would wrap round at 0.
        // Index 0 also stands for a header that was not found; rank 5 comes first, so the rank-4
        // header cannot rightly be there.
        if (header == 0) {
            ADD_FAILURE() << "the rank-4 header follows the rows above it";
            return {};
        }
        // Offsets fall going down the list, and the difference between two neighbours is the
        // height of the lower one. If the row above stands at 500, the header stands at 430 and
        // the first member row at 285.
        EXPECT_FLOAT_EQ(table->offsetFromIndex(header - 1).y - table->offsetFromIndex(header).y, 70);
        EXPECT_FLOAT_EQ(table->offsetFromIndex(header).y - table->offsetFromIndex(row).y, 145);
        for (engine::Node* child : cell->getInfoNode()->getChildren()) {
            if (auto* card = dynamic_cast<CountryInfoMemberCell*>(child)) {
                // Copied before the tap, which may close the picker and take the card with it.
                const std::pair<std::string, std::string> picked{card->getMember()->getUid(),
                                                                 card->getMember()->getName()};
                player().tapAt(middleOf(*card->getClickNode()));
                return picked;
            }
        }
        ADD_FAILURE() << "no card in the group's first row";
        return {};
    }
};

// Runs the king's three rights in one sitting, since each starts from the page the one before
// returns to. The request counts are totals for the whole run, so an added visit to the page
// changes the numbers expected later.
TEST_F(KingdomJourney, TheKingAppointsGivesAGiftAndRenamesTheKingdom)
{
    enterCity();
    crownAndReturn();
    // Proves the crowning reached the game. Without it the page would open with no king's bar and
    // the later steps would fail less clearly.
    ASSERT_EQ(WorldData::shared()->playerInfo.officer, "1800") << "the snapshot tells the game its king";
    RegionalController* texts = RegionalController::shared();

    // The management page.
    openGovernment();
    // A page that asked twice would look the same on the screen, so the requests are counted.
    EXPECT_EQ(server().count<DceWorldOpt>(WorldOp::KingdomManagement), 1U) << "one officers' request per entry";
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::KingdomManagement)->serverid(),
              WorldData::shared()->playerInfo.viewServerId)
        << "for the kingdom shown";
    EXPECT_EQ(text("bossCountryWindow/m_playerTxt"), "Kingsley");
    EXPECT_EQ(text("bossCountryWindow/m_allianceTxt"), "(EMB)Ember Crown");
    ASSERT_NE(page(), nullptr);
    EXPECT_TRUE(page()->getKingBar()->isVisible()) << "the king sees the rename, abdicate and gift buttons";
    // These pointers serve the checks just below. After the appointment the cells are fetched
    // again, as the page has come back by then.
    const std::vector<KingdomPostCell*> all = posts();
    ASSERT_EQ(all.size(), 16U);
    EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](KingdomPostCell* p) {
        return p->getNameLabel()->getString() == langText("110077");
    })) << "every post is vacant";
    shot("government");

    // Appointment: a vacant post, its detail, the picker, a member of rank 4.
    KingdomPostCell* chancellor = posts().front();
    // The icon is the part of a post that takes the tap and opens the office's detail.
    player().tapAt(middleOf(*chancellor->getIconNode()));
    ASSERT_TRUE(player().waitFor("countryRemoveAppointWindow/m_goBtn", kWindowSeconds)) << "the office's detail";
    EXPECT_NE(text("countryRemoveAppointWindow/m_txt1").find("+5%"), std::string::npos)
        << text("countryRemoveAppointWindow/m_txt1");
    // Copied while the post still exists; the confirmation's text needs the name after the page
    // has given way to the picker.
    const std::string office = chancellor->getRecord()->name;
    player().wait(0.5);
    ASSERT_TRUE(player().tap("countryRemoveAppointWindow/m_goBtn"));
    ASSERT_TRUE(player().waitFor("CountryOfficialSelectWindow/m_infoList", kPageSeconds)) << "the player picker";
    const auto [appointed, appointedName] = pickAMember();
    ASSERT_FALSE(appointed.empty());
    shot("picker");
    confirm(texts->getLangForKey2("180118", appointedName, office));
    // First the request is awaited, then the hint, and only then are the request's fields read.
    // The hint is transient, so it must not wait behind slower checks.
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::AppointOfficer) == 1; }, kReplySeconds));
    EXPECT_TRUE(player().runUntil([] { return hintShows(langText("180119")); }, kReplySeconds))
        << "the appointment's hint";
    // The first post of the officers' grid is office 1801, next after the king's 1800.
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::AppointOfficer)->officeid(), 1801);
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::AppointOfficer)->taruserid(), appointed);
    ASSERT_TRUE(player().waitFor("bossCountryWindow/m_scNode", kPageSeconds)) << "the page comes back";
    // The page can be absent for some frames while windows change, so page() is tested before its
    // posts are read. Only the tag and three letters are compared: for a holder called Rowan the
    // line has to start with (EMB)Row.
    ASSERT_TRUE(player().runUntil(
        [&] {
            // The post's line cuts long holder lines; the tag and the name's start stand.
            return page() &&
                   posts().front()->getNameLabel()->getString().rfind("(EMB)" + appointedName.substr(0, 3), 0) == 0;
        },
        kReplySeconds))
        << "a new officers' answer shows the holder " << appointedName << ": "
        << (page() ? posts().front()->getNameLabel()->getString() : "<no page>") << ", asked "
        << server().count<DceWorldOpt>(WorldOp::KingdomManagement);
    // One request for the first opening and one for the return: the holder shown comes from the
    // server's new answer.
    EXPECT_EQ(server().count<DceWorldOpt>(WorldOp::KingdomManagement), 2U);
    EXPECT_TRUE(posts().front()->getCountDownNode()->isVisible()) << "the post's cool-down runs";
    // The label is read twice, two seconds apart, so a clock that shows whole seconds must have
    // changed.
    const std::string cooling = posts().front()->getTimeLabel()->getString();
    player().wait(2);
    EXPECT_NE(posts().front()->getTimeLabel()->getString(), cooling) << "the cool-down counts down";

    // A king's gift.
    ASSERT_TRUE(player().tap("bossCountryWindow/m_giftBtn"));
    ASSERT_TRUE(player().waitFor("KingRewardViews/m_listContainer", kPageSeconds));
    auto* gifts = dynamic_cast<KingRewardViews*>(player().find("KingRewardViews"));
    ASSERT_NE(gifts, nullptr);
    // The window opens before its gifts arrive; the rows can be used once all three are there.
    ASSERT_TRUE(player().runUntil([&] { return gifts->getGifts()->count() == 3; }, kReplySeconds));
    player().wait(0.5);
    // Fetches the cell anew on each call, because the table may reuse or rebuild its cells. It
    // captures the window variable by reference, so it follows when gifts is assigned again after
    // the picker.
    const auto rowOfGift = [&](unsigned index) {
        return dynamic_cast<KingRewardCell*>(gifts->getTable()->cellAtIndex(index));
    };
    ASSERT_NE(rowOfGift(1), nullptr);
    EXPECT_EQ(rowOfGift(1)->getCountText()->getString(), "3/3");
    // Copied now, as the texts of the question and the history need it after this row may have
    // gone.
    const std::string giftName = rowOfGift(1)->getGift()->displayName;
    shot("gifts");
    player().tapAt(middleOf(*rowOfGift(1)->getGiftButton()));
    ASSERT_TRUE(player().waitFor("CountryOfficialSelectWindow/m_infoList", kPageSeconds));
    const auto [receiver, receiverName] = pickAMember();
    ASSERT_FALSE(receiver.empty());
    confirm(texts->getLangForKey2("180111", giftName, receiverName));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::GiveKingGift) == 1; }, kReplySeconds));
    EXPECT_TRUE(player().runUntil([] { return hintShows(langText("180112")); }, kReplySeconds)) << "the gift's hint";
    // The second row is gift 1861. The first is 1860, the one written into the history beforehand.
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::GiveKingGift)->giftid(), 1861);
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::GiveKingGift)->taruserid(), receiver);
    player().wait(1);
    EXPECT_NE(player().find("CountryOfficialSelectWindow"), nullptr) << "the picker stays for further gifts";
    // The picker does not close after a gift, unlike after an appointment, so the test leaves it
    // with the back key.
    ASSERT_TRUE(player().back());
    ASSERT_TRUE(player().waitFor("KingRewardViews/m_listContainer", kPageSeconds));
    // Found again, since the window shown after the picker need not be the object from before. The
    // row lookup uses the new pointer from here on.
    gifts = dynamic_cast<KingRewardViews*>(player().find("KingRewardViews"));
    // The row read 3/3 before the gift. It is polled because the new count may come after the
    // window does.
    ASSERT_TRUE(player().runUntil([&] { return rowOfGift(1) && rowOfGift(1)->getCountText()->getString() == "2/3"; },
                                  kReplySeconds))
        << "the row shows one copy fewer";
    ASSERT_TRUE(player().tap("KingRewardViews/m_historyBtn"));
    ASSERT_TRUE(player().waitFor("RewardGetHistoryWindow/m_listNode", kWindowSeconds));
    auto* historyWindow = dynamic_cast<RewardGetHistoryWindow*>(player().find("RewardGetHistoryWindow"));
    ASSERT_NE(historyWindow, nullptr);
    // The receiver is named first and the gift second, the reverse of the confirmation's text
    // above.
    const std::string newest = texts->getLangForKey2("180114", receiverName, giftName);
    // The cell is looked up inside the wait: the list starts without rows, and a later answer may
    // lay it out again.
    ASSERT_TRUE(player().runUntil(
        [&] {
            auto* top = dynamic_cast<KingRewardHistoryCell*>(historyWindow->getTable()->cellAtIndex(0));
            return top && top->getContentText()->getString() == newest;
        },
        kReplySeconds))
        << "the history lists the gift first";
    auto* earlier = dynamic_cast<KingRewardHistoryCell*>(historyWindow->getTable()->cellAtIndex(1));
    ASSERT_NE(earlier, nullptr);
    // The seeded gift went to the king himself, so his own name stands as the receiver.
    EXPECT_EQ(earlier->getContentText()->getString(),
              texts->getLangForKey2("180114", "Kingsley", rowOfGift(0)->getGift()->displayName))
        << "the earlier gift below it";
    shot("history");
    // A tap near the corner falls outside the history's panel, which closes it.
    player().tapAt({20, 20});
    ASSERT_TRUE(player().runUntil([&] { return player().find("RewardGetHistoryWindow") == nullptr; }, kWindowSeconds));
    ASSERT_TRUE(player().back());
    ASSERT_TRUE(player().waitFor("bossCountryWindow/m_scNode", kPageSeconds));
    // The page asks for its data again on return; the rename button's state is read only after
    // that answer.
    ASSERT_TRUE(player().runUntil([&] { return text("bossCountryWindow/m_regionTF") == "#1"; }, kReplySeconds));
    player().wait(1);

    // The kingdom's rename.
    ASSERT_TRUE(page()->getNameButton()->isEnabled()) << "the kingdom has not been renamed yet";
    ASSERT_TRUE(player().tap("bossCountryWindow/m_changeNameBtn"));
    ASSERT_TRUE(player().waitFor("countryNameChangeWindow/m_btnCancel", kWindowSeconds));
    auto* rename = dynamic_cast<countryNameChangeWindow*>(player().find("countryNameChangeWindow"));
    ASSERT_NE(rename, nullptr);
    ASSERT_TRUE(player().tap("countryNameChangeWindow/m_nameInputBox"));
    // Typed one letter at a time, as a keyboard delivers them, so the length is judged after each
    // letter.
    for (const char* c : {"D", "u", "s", "k"}) {
        player().type(c);
    }
    player().wait(0.5);
    EXPECT_EQ(rename->getNameField()->getText(), "Dusk");
    // Tests the edge of the length rule: Dusk with four letters is refused, and the y typed next
    // makes five, which pass.
    EXPECT_TRUE(rename->getFailSign()->isVisible()) << "four characters fail";
    EXPECT_FALSE(rename->getConfirmButton()->isEnabled());
    player().type("y");
    player().wait(0.5);
    EXPECT_TRUE(rename->getPassSign()->isVisible()) << "five pass";
    EXPECT_TRUE(rename->getConfirmButton()->isEnabled());
    // The banner is found by its id and not by its place in the row, so a different order of flags
    // does not matter.
    KingdomFlagCell* second = nullptr;
    for (engine::Node* child : rename->getFlagNode()->getChildren()) {
        if (auto* cell = dynamic_cast<KingdomFlagCell*>(child); cell && cell->getFlagID() == 9502) {
            second = cell;
        }
    }
    ASSERT_NE(second, nullptr);
    player().tapAt(middleOf(*second->getFlag()));
    player().wait(0.5);
    // Two things have to follow the tap: the window's chosen banner, which is sent later, and the
    // mark on the flag.
    EXPECT_EQ(rename->getSelectedBanner(), 9502);
    EXPECT_TRUE(second->isMarked());
    shot("rename");
    // Despite its name this button goes on with the rename: the tap brings up the confirming
    // question.
    ASSERT_TRUE(player().tap("countryNameChangeWindow/m_btnCancel"));
    confirm(texts->getLangForKey1("180116", "Dusky"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::RenameKingdom) == 1; }, kReplySeconds));
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::RenameKingdom)->countryname(), "Dusky");
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::RenameKingdom)->flagid(), 9502);
    // The window stays until the server has answered, so its closing also marks the moment from
    // which the page can be checked.
    ASSERT_TRUE(player().runUntil([&] { return player().find("countryNameChangeWindow") == nullptr; }, kReplySeconds))
        << "the window closes";
    // The page below was not opened again, so its name, banner and button must have been updated
    // in place by the rename.
    EXPECT_EQ(text("bossCountryWindow/m_serverTF"), "Dusky");
    EXPECT_EQ(page()->getBannerId(), 9502);
    EXPECT_FALSE(page()->getNameButton()->isEnabled()) << "the kingdom is renamed only once";
    shot("renamed");
}

// Travels to another kingdom through the minimap's list and opens the government from its throne.
// The player is not crowned here, and the overview has to stand without any officers' request.
TEST_F(KingdomJourney, AnotherKingdomsThroneShowsItsGovernmentReadOnly)
{
    enterCity();
    // Kept from the start, as the list is later searched for a kingdom with a different id.
    const int home = WorldData::shared()->playerInfo.serverId;
    ASSERT_TRUE(player().tap("m_homeBG"));
    ASSERT_TRUE(player().runUntil([] { return GlobalPlatScene::instance() != nullptr; }, kReplySeconds));
    player().wait(2);
    // A guide may lie over the map on a first visit. Each tap turns one page and the loop ends as
    // soon as the guide is gone, after six pages at the latest.
    for (int page = 0; page < 6 && player().find("PopupGuideWindow"); ++page) {
        player().tapAt({320, 300});
        player().wait(3);
    }
    // The throne stands above the city, where every kingdom has its own.
    const auto throneTile = [] {
        // Gives the index of the first throne tile among the records the game holds, or 0 while
        // none has arrived, which is why callers poll for a value other than 0.
        for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
            if (tile.type == WORLD_CITY_THRONE) {
                return index;
            }
        }
        return 0U;
    };
    ASSERT_TRUE(player().runUntil([&] { return throneTile() != 0; }, kReplySeconds));
    // The throne's place is remembered from the home map. The visit later jumps to the same spot,
    // before the other kingdom's tiles are known.
    const engine::Vec2 thronePlace = WorldNewManager::getCityPosByCityIndex(throneTile());

    // The minimap's kingdom list, and another kingdom on it.
    ASSERT_TRUE(player().tap("m_miniBG"));
    ASSERT_TRUE(player().waitFor("MinimapView/m_worldButton", kWindowSeconds));
    ASSERT_TRUE(player().tap("MinimapView/m_worldButton"));
    ASSERT_TRUE(player().waitFor("ServerListWindow", kWindowSeconds));
    auto* list = dynamic_cast<ServerListWindow*>(player().find("ServerListWindow"));
    ASSERT_NE(list, nullptr);
    // With one kingdom drawn there would be nowhere to go, so the test waits for at least two.
    ASSERT_TRUE(player().runUntil([&] { return list->getDrawnCount() > 1; }, kReplySeconds));
    // Takes the first kingdom that is not home; -1 stands for none found and is ruled out before
    // the tap.
    int other = -1;
    for (const ServerListInfo& kingdom : WorldNewManager::getInstance()->serverList) {
        if (kingdom.id != home && other == -1) {
            other = kingdom.id;
        }
    }
    ASSERT_NE(other, -1) << "another kingdom is listed";
    player().tapAt(list->screenPointOfKingdom(other));
    // The id of the kingdom viewed changes when the visit has taken effect, so it is awaited
    // before the map is moved.
    ASSERT_TRUE(
        player().runUntil([&] { return WorldData::shared()->playerInfo.viewServerId == other; }, kReplySeconds));

    // The throne of that kingdom, and its panel as a tap on it opens it.
    player().wait(2);
    ASSERT_NE(GlobalPlatScene::instance(), nullptr);
    // Moving the view there makes the game load the land around the throne; the tile is then
    // awaited in the records.
    GlobalPlatScene::instance()->gotoTilePtInPlat(thronePlace, true, 1.0F, false);
    uint32_t piece = 0;
    // The assignment inside the condition keeps the index that ended the wait, so the same tile is
    // used for the panel.
    ASSERT_TRUE(player().runUntil([&] { return (piece = throneTile()) != 0; }, kReplySeconds))
        << "the other kingdom's throne arrives with its land";
    player().wait(2);
    // Creating the panel also puts it on the screen: nothing here adds it to the scene, and the
    // wait below finds it.
    ASSERT_NE(ThroneTilePanel::create(WorldNewManager::getInstance()->tileRecords[piece]), nullptr);
    ASSERT_TRUE(player().waitFor("ThroneTilePanel", kWindowSeconds));
    auto* panel = dynamic_cast<ThroneTilePanel*>(player().find("ThroneTilePanel"));
    ASSERT_NE(panel, nullptr);
    // The slot's function depends on the throne's state, so it is checked before the tap; in
    // another state the same button would do something else.
    ASSERT_EQ(panel->getButtonState(3), TILE_BTN_STATE::kKingFunctions) << "another kingdom's throne is at peace";
    player().wait(1);
    player().tapAt(middleOf(*panel->getButton(3)));

    ASSERT_TRUE(player().waitFor("CheckCountryWindow/m_scNode", kPageSeconds)) << "the overview opens";
    auto* overview = dynamic_cast<CheckCountryWindow*>(player().find("CheckCountryWindow"));
    ASSERT_NE(overview, nullptr);
    player().wait(1);
    // The two pages look alike, so the test makes sure that the management page is not open beside
    // or below the overview.
    EXPECT_EQ(player().find("bossCountryWindow"), nullptr) << "not the own kingdom's management";
    EXPECT_EQ(server().count<DceWorldOpt>(WorldOp::KingdomManagement), 0U) << "the overview asks nothing";
    EXPECT_FALSE(overview->getGiftNode()->isVisible()) << "the gifts are the home kingdom's";
    // Nothing applies an officers record to the overview, so the king's area keeps the texts of its layout.
    EXPECT_EQ(text("CheckCountryWindow/m_kingTxt"), "");
    // An empty text is a real finding here, since a label that could not be found gives a marked
    // text instead.
    EXPECT_EQ(text("CheckCountryWindow/m_playerTxt"), "");
    EXPECT_EQ(text("CheckCountryWindow/m_officialsTxt1"), langText("110026"));
    EXPECT_EQ(text("CheckCountryWindow/m_officialsTxt2"), langText("110027"));
    // Counts over both grids, so that the checks inside the loop cannot pass merely because no
    // post was there.
    size_t posts = 0;
    for (engine::Node* grid : {overview->getOfficerGrid(), overview->getServantGrid()}) {
        for (engine::Node* child : grid->getChildren()) {
            if (auto* post = dynamic_cast<KingdomPostCell*>(child)) {
                ++posts;
                // Each post still knows which office it is, from the game's own data, though no
                // holder was asked for.
                EXPECT_NE(post->getRecord(), nullptr);
                EXPECT_FALSE(post->isKingView()) << "no post offers the king's rights";
            }
        }
    }
    EXPECT_EQ(posts, 16U);
    shot("overview");

    // The king's area opens the king's office, read only.
    std::string why;
    ASSERT_TRUE(player().tap("CheckCountryWindow/m_kingNode", &why)) << why;
    ASSERT_TRUE(player().waitFor("countryRemoveAppointWindow", kWindowSeconds)) << "the king's office opens";
    player().wait(1);
    // It is the same window that offered the king this button in the appointment test, so its
    // absence here comes from the read-only view.
    EXPECT_EQ(player().find("countryRemoveAppointWindow/m_goBtn"), nullptr) << "read only: nobody is appointed here";
    shot("overview-king");
}

} // namespace
} // namespace journey
