// The events, the advisor and the batch purchase by real taps in the veteran's city: the HUD's activity-centre icon
// asks for the events and lists them by weight; the sign-in event's row opens the seven-day sign-in, whose claim marks
// the day and counts it, and whose disabled button then only says why. A gift code typed with blanks goes to the
// account service signed and joined, and its answer shows in a message.
#include "journeys/CityTaps.h"

#include "host/NodeQuery.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/ActivityController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "view/hud/ActivityCenterIcon.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/activity/ActivityWindow.h"
#include "view/popup/activity/CDKeyWindow.h"
#include "view/popup/activity/ext/SignInWindow.h"
#include "view/popup/advise/AdviseDetailItem.h"
#include "view/popup/advise/AdviseWindow.h"
#include "view/popup/building/BuildLevelUpWindow.h"
#include "view/popup/items/BatchPayItemWindow.h"
#include "view/popup/setting/SettingPopUpWindow.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "DceAdvise.pb.h"
#include "DceBuy.pb.h"
#include "DceOperation.pb.h"
#include "DceWeekSign.pb.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/TableView.h"

#include <string>
#include <vector>

namespace journey {
namespace {

// Holds the taps from the city to the event list and a reader for the floating messages. The test
// builds on both: openEvents hands it the open window, and hints is read again after each tap on
// the claim button.
class ActivityJourney : public CityTapsJourney {
protected:
    ActivityJourney() : CityTapsJourney("veteran", "Aldith") {}

    /// The texts of the floating hints on the screen.
    std::vector<std::string> hints()
    {
        std::vector<std::string> texts;
        // This is a snapshot of the hints visible at the moment of the call, so it has to be taken
        // while the awaited hint is still on the screen. Nodes that match the name but have no
        // text label are passed over.
        for (engine::Node* node :
             host::findVisible(engine::Director::getInstance().getRunningScene(), "CommonFlyingHint")) {
            if (auto* hint = dynamic_cast<CommonFlyingHint*>(node); hint && hint->getContentText()) {
                texts.push_back(hint->getContentText()->getString());
            }
        }
        return texts;
    }

    // Returns a value, so it can only use EXPECT checks: the ASSERT macros return without a value
    // and do not compile here. A failed step is recorded and the result may be null, which the
    // caller must test before going on.
    ActivityWindow* openEvents()
    {
        enterCity();
        EXPECT_TRUE(player().runUntil([&] { return player().find("ActivityCenterIcon") != nullptr; }, kReplySeconds));
        auto* icon = dynamic_cast<ActivityCenterIcon*>(player().find("ActivityCenterIcon"));
        EXPECT_NE(icon, nullptr);
        // EXPECT_NE lets the function run on after a failure, so the null case needs its own exit
        // before the icon is used.
        if (!icon || !icon->getTouchNode()) {
            return nullptr;
        }
        // The count is taken before the tap and compared as growth, so requests for the events
        // sent earlier in the session do not matter.
        const size_t asked = server().count<DceOperation>();
        player().tapAt(middleOf(*icon->getTouchNode()));
        // A row appears only after the window has opened and the reply has come, hence the sum of
        // both time limits.
        EXPECT_TRUE(player().waitFor("ActivityTurnCell", kWindowSeconds + kReplySeconds));
        EXPECT_GT(server().count<DceOperation>(), asked) << "the window asks for the events";
        player().wait(1);
        return dynamic_cast<ActivityWindow*>(player().find("ActivityWindow"));
    }
};

TEST_F(ActivityJourney, TheSignInEventsRowOpensTheSignInWhoseClaimMarksTheDay)
{
    ActivityWindow* events = openEvents();
    ASSERT_NE(events, nullptr);
    // Rows by weight: the sign-in first, then the recharge boxes; the market runs on three days of the week only.
    const DseOperation& list = ActivityController::getInstance()->operations;
    // This also guards the later front() call, which is undefined on an empty list.
    ASSERT_GE(events->getRowList().size(), 2U);
    // Starting at -1 lets a first row of weight 0 pass. Equal neighbours are allowed: weights 0,
    // 5, 5 pass, while 5, 3 fails at the second row.
    int lastWeight = -1;
    // The row list holds positions in the reply's item list, not the events themselves, so each
    // weight is looked up through the index.
    for (const int index : events->getRowList()) {
        EXPECT_GE(list.itemlist(index).weight(), lastWeight);
        lastWeight = list.itemlist(index).weight();
    }
    EXPECT_EQ(list.itemlist(events->getRowList().front()).type(), ActivityWindow::kSignInType);
    ASSERT_NE(events->getPageList(), nullptr);
    EXPECT_EQ(events->getPageList()->size(), 2U);
    // Cell 0 draws the event at the front of the row list, which was just shown to be the sign-in;
    // tapping this cell must therefore open the sign-in window.
    auto* first = dynamic_cast<ActivityTurnCell*>(events->getTable()->cellAtIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->getTimeText()->getString().find("Ends in"), std::string::npos) << "the rows count down";
    shot("events");

    player().tapAt(middleOf(*first));
    ASSERT_TRUE(player().waitFor("SignInWindow/m_btnArrowL", kWindowSeconds));
    // This counts requests that reached the server and says nothing about the reply, so the
    // window's contents need a wait of their own. More than one load is accepted here, unlike the
    // claim, which is counted exactly.
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceWeekSign>(SignInWindow::kLoad) > 0; }, kReplySeconds));
    auto* signIn = dynamic_cast<SignInWindow*>(player().find("SignInWindow"));
    ASSERT_NE(signIn, nullptr);
    // The page is drawn from the reply: the day counter shows once it has come.
    ASSERT_TRUE(player().runUntil([&] { return !signIn->getDayText()->getString().empty(); }, kReplySeconds));
    EXPECT_TRUE(signIn->getClaimButton()->isEnabled());
    // Before the claim no day is marked, day 1 is lit and the counter's text is built with 0.
    // After it at least one day is marked, none is lit and the text is built with 1.
    EXPECT_EQ(signIn->getCell()->markedDays(), 0);
    // Days are numbered from 1, both in this list and in getName below.
    EXPECT_EQ(signIn->getCell()->litDays(), std::vector<int>{1});
    EXPECT_EQ(signIn->getDayText()->getString(), RegionalController::shared()->getLangForKey1("260133", "0"));
    // The first loop's first day: five of item 200300, named by its row's text.
    EXPECT_EQ(signIn->getCell()->getName(1)->getString(), "1,000 Food*5") << "the day's reward is named";
    shot("sign-in");

    ASSERT_TRUE(player().tap("SignInWindow/m_btnArrowL"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWeekSign>(SignInWindow::kClaim) == 1; }, kReplySeconds));
    // The claim's arrival at the server comes before its answer reaches the window. Reading the
    // counter or the button without this wait could still show the state before the claim.
    ASSERT_TRUE(player().runUntil([&] { return signIn->getCell()->markedDays() >= 1; }, kReplySeconds));
    EXPECT_EQ(signIn->getDayText()->getString(), RegionalController::shared()->getLangForKey1("260133", "1"));
    EXPECT_FALSE(signIn->getClaimButton()->isEnabled());
    EXPECT_TRUE(signIn->getCell()->litDays().empty());
    const std::vector<std::string> shown = hints();
    // The search compares whole texts, so a hint that merely contains the expected words does not
    // count.
    EXPECT_NE(std::find(shown.begin(), shown.end(), langText("160025")), shown.end()) << "the claim is confirmed";
    shot("sign-in-claimed");

    // The disabled button says why and sends nothing.
    player().wait(8);
    // The tap goes to the same node as the claim did, now disabled. It must still be noticed,
    // because the explaining hint is expected from it.
    ASSERT_TRUE(player().tap("SignInWindow/m_btnArrowL"));
    player().wait(0.5);
    const std::vector<std::string> after = hints();
    EXPECT_NE(std::find(after.begin(), after.end(), langText("120")), after.end());
    // A claim sent by mistake gets a second to reach the server; counting at once could pass
    // before it arrived.
    player().wait(1);
    EXPECT_EQ(server().count<DceWeekSign>(SignInWindow::kClaim), 1U);
}

// Adds nothing to the shared city steps but its own constructor arguments.
class AdvisorJourney : public CityTapsJourney {
protected:
    AdvisorJourney() : CityTapsJourney("veteran", "Counsel") {}
};

// The advisor has a summary with three rows and a page for one kind. Tapping a row in the summary
// opens its page, and tapping the same row there leads back; both views live on a single request.
TEST_F(AdvisorJourney, TheAdvisorCountsUpItsThreeRowsAndARowOpensItsPage)
{
    enterCity();
    ASSERT_TRUE(player().tap("m_advise"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceAdvise>() == 1; }, kReplySeconds));
    ASSERT_TRUE(player().waitFor("AdviseWindowCell", kWindowSeconds + kReplySeconds));
    auto* advisor = dynamic_cast<AdviseWindow*>(player().find("AdviseWindow"));
    ASSERT_NE(advisor, nullptr);
    AdviseWindowCell* battle = advisor->getRow(kAdviseBattle);
    ASSERT_NE(battle, nullptr);
    ASSERT_GT(battle->getTarget(), 1);
    // One percent a frame until the row's own figure.
    const int before = battle->getShown();
    // The window has already run for some frames, so the figure may have arrived. Only a row still
    // counting is stepped: at 12 of 40, one frame must give exactly 13.
    if (before < battle->getTarget()) {
        player().frame();
        EXPECT_EQ(battle->getShown(), before + 1);
    }
    // Counting one percent a frame from zero, a target of 100 takes 100 frames, and the limit has
    // to leave room for that.
    ASSERT_TRUE(player().runUntil([&] { return battle->getShown() == battle->getTarget(); }, 10));
    EXPECT_EQ(battle->getProgressText()->getString(), std::to_string(battle->getTarget()) + "%");
    // Both rows must exist before the taps below, which use the development row without testing
    // it.
    for (const AdviseType kind : {kAdviseDevelop, kAdviseMarch}) {
        ASSERT_NE(advisor->getRow(kind), nullptr);
    }
    shot("advisor");

    player().tapAt(middleOf(*advisor->getRow(kAdviseDevelop)->getTouchNode()));
    ASSERT_TRUE(player().waitFor("ProgressBarAndButton", kWindowSeconds));
    EXPECT_EQ(advisor->getShowType(), kAdviseDevelop);
    // On a kind's page the other rows are no longer listed, so the battle pointer taken above must
    // not be used from here on.
    EXPECT_EQ(advisor->getRow(kAdviseBattle), nullptr);
    player().wait(0.5);
    shot("advisor-development");

    // The row is asked for again instead of keeping a pointer from the summary, since the rows on
    // show change with the view.
    player().tapAt(middleOf(*advisor->getRow(kAdviseDevelop)->getTouchNode()));
    ASSERT_TRUE(player().runUntil([&] { return advisor->getShowType() == kAdviseSummary; }, kWindowSeconds));
    EXPECT_EQ(advisor->getDetail(), nullptr);
    for (const AdviseType kind : {kAdviseBattle, kAdviseDevelop, kAdviseMarch}) {
        EXPECT_NE(advisor->getRow(kind), nullptr) << kind;
    }
    // Opening the page and coming back were both served from the first reply.
    EXPECT_EQ(server().count<DceAdvise>(), 1U);
}

/// The shrine's next level asks for speed-ups that the veteran does not hold.
class BatchBuyJourney : public CityTapsJourney {
protected:
    // The key finds the slot in the building map and is also what the button ring reports, so it
    // proves that the ring belongs to the right building.
    static constexpr int kShrine = 428000012;
    // The same id picks the row in the upgrade window and the item whose count is watched during
    // the purchase.
    static constexpr int kSpeedUp = 200403;

    BatchBuyJourney() : CityTapsJourney("veteran", "Chandler") {}

    // Sets the gold on both sides, the sandbox's player and the client's own copy, because no
    // update is sent between them. Changing one alone would leave them disagreeing about what the
    // player can pay. The client's field is set through an int, so amounts must fit one.
    void setGold(int64_t gold)
    {
        server().withWorld([&](sandbox::World& world) {
            if (sandbox::Player* p = world.player(WorldData::shared()->playerInfo.uid)) {
                p->resource(sandbox::Resource::Gold) = gold;
            }
        });
        WorldData::shared()->playerInfo.gold = static_cast<int>(gold);
    }

    // Goes from the shrine's slot through the button ring and the upgrade window to the batch
    // purchase. Failed steps are recorded by EXPECT, and null is returned where the next step
    // would need a missing node; the caller must check for it.
    BatchPayItemWindow* openFromUpgrade()
    {
        enterCity();
        MainCityScene* city = MainCityScene::current();
        tapSlot(city->getBuildMap().at(kShrine));
        MainCityBuildBtnsWindow* ring = city->getBuildBtnsWin();
        // Being open is not enough: the ring must also stand for the shrine, or the next tap would
        // act on another building.
        EXPECT_TRUE(
            player().runUntil([&] { return ring->isOpened() && ring->getBuildKey() == kShrine; }, kWindowSeconds));
        EXPECT_TRUE(player().tap("MainCityBuildBtnsWindow/m_btn1"));
        EXPECT_TRUE(player().waitFor("BuildLevelUpWindow/m_upBtn", kWindowSeconds));
        auto* upgrade = dynamic_cast<BuildLevelUpWindow*>(player().find("BuildLevelUpWindow"));
        if (!upgrade) {
            return nullptr;
        }
        UpgradeCell* itemRow = nullptr;
        for (const auto& row : upgrade->getRows()) {
            // Kind and id are both compared, since an id alone does not say what sort of
            // requirement a row shows. With several matches the last one would be kept.
            if (row->getKind() == UpgradeCell::kItem && row->getId() == kSpeedUp) {
                itemRow = row;
            }
        }
        EXPECT_NE(itemRow, nullptr);
        if (!itemRow || !itemRow->getButtonImage()) {
            return nullptr;
        }
        player().tapAt(middleOf(*itemRow->getButtonImage()));
        EXPECT_TRUE(player().waitFor("BatchItemCell", kWindowSeconds));
        player().wait(1);
        return dynamic_cast<BatchPayItemWindow*>(player().find("BatchPayItemWindow"));
    }
};

// Buys one pack with 1000 gold, then taps the same button with 10 gold. The first tap must send
// one purchase and raise the held count; the second must only bring up a question.
TEST_F(BatchBuyJourney, AnUpgradesItemRowBuysPacksInShopOrderAndOnlyWithEnoughGold)
{
    BatchPayItemWindow* window = openFromUpgrade();
    ASSERT_NE(window, nullptr);
    // Comparing vectors checks the order as well as the contents: 800042 before 800003 would fail.
    EXPECT_EQ(window->getShopIds(), (std::vector<int>{800003, 800042}));
    ToolDataInfo* speedUp = ToolNewManager::getInstance()->getToolInfoByIdHandle(kSpeedUp);
    const int held = speedUp->getCNT();
    // The text is copied, so it keeps the wording from before the purchase for the comparison
    // further down.
    const std::string line = window->getLine()->getString();
    EXPECT_NE(line.find("25"), std::string::npos) << line;
    shot("batch-buy");

    // The gold is changed while the window is already open, so the amount that matters is the one
    // at the time of the tap.
    setGold(1000);
    BatchItemCell* first = nullptr;
    for (engine::Node* node : host::findVisible(engine::Director::getInstance().getRunningScene(), "BatchItemCell")) {
        // The pack is found by its shop id and not by its place in the list, so the test taps the
        // intended button whatever order the nodes come in.
        if (auto* cell = dynamic_cast<BatchItemCell*>(node); cell && cell->getShopId() == 800003) {
            first = cell;
        }
    }
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getBuyButton(), nullptr);
    player().tapAt(middleOf(*first->getBuyButton()));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBuy>() == 1; }, kReplySeconds));
    const DceBuy buy = *server().last<DceBuy>();
    EXPECT_EQ(buy.type(), 1);
    EXPECT_EQ(buy.shopid(), 800003);
    EXPECT_EQ(buy.shopcnt(), 1);
    // The request's arrival does not mean the item has been added; the held count must rise by
    // exactly one, say from 3 to 4, before the line is read again.
    ASSERT_TRUE(player().runUntil([&] { return speedUp->getCNT() == held + 1; }, kReplySeconds));
    EXPECT_NE(window->getLine()->getString(), line) << "the owned count rises in the line";
    // The purchase's own gold update comes first.
    player().wait(2);

    // If the purchase's update landed after this call, it would overwrite the 10, and the next tap
    // could buy a second pack.
    setGold(10);
    player().tapAt(middleOf(*first->getBuyButton()));
    EXPECT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds)) << "the not-enough-gold question";
    player().wait(1);
    // The one purchase counted here is the first one, so the total must not have moved.
    EXPECT_EQ(server().count<DceBuy>(), 1U) << "too little gold sends nothing";
}

/// The gift-code dialog, reached by taps from the settings list's gift-code entry.
class GiftCodeJourney : public CityTapsJourney {
protected:
    // Compared with the number a cell reports for its entry, not with the cell's position on the
    // screen.
    static constexpr unsigned kGiftCodeEntry = 15;

    GiftCodeJourney() : CityTapsJourney("veteran", "Wystan") {}

    /// The HUD's "more" button, then the settings list's gift-code entry.
    CDKeyWindow* openFromSettings()
    {
        // Needs the city on the screen. The wait is skipped when the tap fails, and each missing
        // step ends in null for the caller to assert on.
        if (!player().tap("m_MenuMore") || !player().waitFor("SettingsCell", kWindowSeconds)) {
            return nullptr;
        }
        player().wait(0.5);
        for (engine::Node* node :
             host::findVisible(engine::Director::getInstance().getRunningScene(), "SettingsCell")) {
            auto* cell = dynamic_cast<SettingsCell*>(node);
            // A node that is not a settings cell leaves the icon null, so the test below never
            // reaches cell->entry() on a null cell.
            engine::Node* icon = cell ? host::findTopmost(cell, "m_iconBG") : nullptr;
            if (icon && cell->entry() == kGiftCodeEntry) {
                player().tapAt(middleOf(*icon));
                break;
            }
        }
        // If no cell carried the entry, nothing was tapped and this wait runs out, so a missing
        // entry also returns null.
        if (!player().waitFor("CDKeyWindow/m_okBtn", kWindowSeconds)) {
            return nullptr;
        }
        return dynamic_cast<CDKeyWindow*>(PopupWindowManager::getInstance()->getCurrentPopupView());
    }

    // Gift codes travel over HTTP, so they are counted in the wire log by path. The total covers
    // the whole log, which is why the test expects 0, then 1, then 2.
    size_t exchanges()
    {
        size_t count = 0;
        for (const sandbox::WireEvent& event : server().wire()) {
            // The conditional binds more loosely than the && before it, so 1 is added only when
            // both kind and path match.
            count += event.kind == sandbox::WireEvent::Kind::Http && event.what == CDKeyWindow::kExchangePath ? 1 : 0;
        }
        return count;
    }

    // A missing panel or label gives an empty string instead of a failure, so the call can be
    // polled while the answer is still on its way.
    std::string message()
    {
        auto* panel = dynamic_cast<YesNoPanel*>(player().find("YesNoPanel"));
        return panel && panel->getMessageLabel() ? panel->getMessageLabel()->getString() : std::string();
    }
};

TEST_F(GiftCodeJourney, ACodeTypedWithBlanksIsExchangedOnceAndItsAnswerShows)
{
    enterCity();
    CDKeyWindow* dialog = openFromSettings();
    ASSERT_NE(dialog, nullptr) << "the settings list's gift-code entry opens the dialog";
    EXPECT_NE(dynamic_cast<SettingPopUpWindow*>(player().find("SettingPopUpWindow")), nullptr)
        << "a dialog over the settings list";
    EXPECT_TRUE(dialog->getOkButton()->isEnabled()) << "the button stands as laid out until editing ends";
    player().tapAt(middleOf(*dialog->getOkButton()));
    player().wait(0.5);
    EXPECT_EQ(exchanges(), 0U) << "an empty field sends nothing";

    const int64_t gold = WorldData::shared()->playerInfo.gold;
    player().tapAt(middleOf(*dialog->getInput()));
    player().type("raven moor");
    // The newline ends the editing, and only then is the button's state decided from the text; the
    // next line waits for that.
    player().type("\n");
    ASSERT_TRUE(player().runUntil([&] { return dialog->getOkButton()->isEnabled(); }, kWindowSeconds));
    player().tapAt(middleOf(*dialog->getOkButton()));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kReplySeconds));
    EXPECT_EQ(exchanges(), 1U);
    EXPECT_EQ(message(), langText("110618"));
    EXPECT_EQ(dialog->getInput()->getText(), "ravenmoor") << "the field shows the joined code";
    // The message can show before the gold arrives, so the credit is awaited separately.
    ASSERT_TRUE(player().runUntil([&] { return WorldData::shared()->playerInfo.gold == gold + 100; }, kReplySeconds))
        << "the service credits the gift";
    shot("gift-code");

    // The first answer has to be closed so that the dialog's button can be tapped again and the
    // next message read is the second answer.
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    player().wait(0.5);
    // Nothing is typed this time: the field still holds the joined code from the first exchange.
    player().tapAt(middleOf(*dialog->getOkButton()));
    ASSERT_TRUE(player().runUntil([&] { return message() == langText("101276"); }, kReplySeconds))
        << "the same gift twice";
    EXPECT_EQ(exchanges(), 2U);
    // The refused repeat adds nothing, so the total stays at 100 above the start and not 200.
    EXPECT_EQ(WorldData::shared()->playerInfo.gold, gold + 100);
}

} // namespace
} // namespace journey
