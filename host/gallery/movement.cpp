// The event windows: the events list with a running ranked event, one to come, one without a count-down and an
// ended one; a ranked event's points window on its points page, on its rank page with the last stage's ranking, and
// with a thousand players in each ranking; bands of rank rewards; the online reward counting down and ready.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/MovementSamples.h"
#include "host/gallery/PopupStage.h"

#include "controller/event/MovementController.h"
#include "controller/quest/OnlineRewardController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/GoldSwapItem.h"
#include "model/MovementEventObj.h"
#include "model/PlayerDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/movement/MovementListWindow.h"
#include "view/popup/movement/MovementRankAward.h"
#include "view/popup/movement/MovementStartWindow.h"
#include "view/popup/movement/MovementTipWindow.h"
#include "view/popup/movement/MovementWindow.h"
#include "view/popup/movement/RechargeMOVEMENTWindow.h"
#include "view/popup/movement/SnowBallMovementWindowPopUp.h"
#include "view/popup/movement/StarFiveMissionWindow.h"
#include "view/popup/onlineReward/OnlineRewardWindow.h"
#include "view/popup/repay/RepayWindow.h"
#include "view/popup/troopreward/LetterWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include <algorithm>
#include <string>

namespace host {
namespace {

// Registers gallery entries that put the event, recharge, repay, online reward and snowball
// windows on screen with sample data. An entry's show step fills the shared models and controllers
// first and only then creates the window; its close step takes the window down and leaves the
// stage it was opened on. Windows opened through page() stand in the page frame and close with
// closeAll, while dialogs opened through popsUpOnRoot end by leaving the root scene. The snowball
// window is put straight on the page layer, so it has its own open and close functions.
void closeAll(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    leavePageFrame(driver);
}

// Wraps a window maker as the show step of a page entry. The maker is only stored here and runs
// when the entry is shown, so sample data filled inside it is fresh at that moment and costs
// nothing while the entries are being registered.
std::function<bool(Driver&, std::string*)> page(std::function<BasePopWindow*()> make, std::string shown)
{
    // Both arguments are moved into the returned function, which outlives this call; a capture by
    // reference would dangle.
    return opensInPageFrame(
        [make = std::move(make)] { PopupWindowManager::getInstance()->addPopupInView(make(), true, false, false); },
        std::move(shown));
}

// Switches the new window to its rank page before the caller puts it into the view. A failed
// create is passed on as null.
MovementStartWindow* rankPage(MovementEventObj* event)
{
    MovementStartWindow* window = MovementStartWindow::create(event);
    if (window) {
        window->showMovementStateRank();
    }
    return window;
}

RV_GALLERY_ENTRY({
    .name = "movement/MovementListWindow",
    .className = "MovementListWindow",
    .show = page(
        [] {
            movement_samples::fillEventList();
            return MovementListWindow::create();
        },
        "MovementListCell/m_title_name"),
    .close = closeAll,
});

// Differs from the entry above only in the list it fills: kLongList sets its length, and the
// window is created after the list as before.
RV_GALLERY_ENTRY({
    .name = "movement/MovementListWindowLong",
    .className = "MovementListWindow",
    .show = page(
        [] {
            movement_samples::fillLongEventList(movement_samples::kLongList);
            return MovementListWindow::create();
        },
        "MovementListCell/m_title_name"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "movement/MovementStartWindow",
    .className = "MovementStartWindow",
    .show = page([] { return MovementStartWindow::create(movement_samples::rankedEvent(12)); },
                 "MovementStartWindow/m_dangqian_jifen"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "movement/MovementStartWindowRank",
    .className = "MovementStartWindow",
    .show = page([] { return rankPage(movement_samples::rankedEvent(12)); }, "MovementScoreCell/m_nameTxt"),
    .close = closeAll,
});

// The same points page as MovementStartWindow, but with kCrowd passed where the other entries pass
// 12.
RV_GALLERY_ENTRY({
    .name = "movement/MovementStartWindowCrowded",
    .className = "MovementStartWindow",
    .show = page([] { return MovementStartWindow::create(movement_samples::rankedEvent(movement_samples::kCrowd)); },
                 "MovementStartWindow/m_dangqian_jifen"),
    .close = closeAll,
});

/// The rank award row is shown by the rank reward window; here, three bands of it on a bare page.
class AwardRowsPage : public engine::Creatable<AwardRowsPage, BasePopWindow> {
public:
    // Stacks the three rows from the top down. The page fails only if the base window does; a row
    // that can't be made is left out.
    bool init()
    {
        if (!BasePopWindow::init()) {
            return false;
        }
        setContentSize(engine::Director::getInstance().getWinSize());
        const std::pair<bool, const char*> bands[] = {{true, "1"}, {true, "2-3"}, {false, "4-10"}};
        float y = 560;
        // The bands get 5, 3 and 1 rewards. The count drops even when a row was not made, so a
        // band keeps its own number of rewards.
        int count = 5;
        for (const auto& [top, text] : bands) {
            if (MovementRankAward* row = MovementRankAward::create(movement_samples::rewards(count), top, text)) {
                row->setPosition({20, y});
                addChild(row);
                // Moves down by the row's own height and a gap of 12: rows 100 high would stand at
                // 560, 448 and 336. It is done only for a row that exists, so a left-out one
                // leaves no hole.
                y -= row->getContentSize().height + 12;
            }
            count -= 2;
        }
        return true;
    }
};

RV_GALLERY_ENTRY({
    .name = "movement/MovementRankAward",
    .className = "AwardRowsPage",
    .show = popsUpOnRoot([] { return AwardRowsPage::create(); }, "MovementRankAward/m_rank"),
    .close =
        [](Driver& driver) {
            PopupWindowManager::getInstance()->removeAllPopupView();
            leaveRootScene(driver);
        },
});

// The close step for dialogs opened with popsUpOnRoot. It differs from closeAll in leaving the
// root scene instead of the page frame, so it must not be paired with page().
void leaveDialog(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "movement/MovementTipWindow",
    .className = "MovementTipWindow",
    .show = popsUpOnRoot([] { return MovementTipWindow::create(movement_samples::comingEvent()); },
                         "MovementTipWindow/m_txt3"),
    .close = leaveDialog,
});

RV_GALLERY_ENTRY({
    .name = "movement/MovementWindow",
    .className = "MovementWindow",
    .show = page([] { return MovementWindow::create(movement_samples::packageEvent()); },
                 "MovementWindow/m_titleLabel"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "movement/StarFiveMissionWindow",
    .className = "StarFiveMissionWindow",
    .show = popsUpOnRoot([] { return StarFiveMissionWindow::create(); }, "StarFiveMissionWindow/m_goBtn"),
    .close = leaveDialog,
});

RV_GALLERY_ENTRY({
    .name = "movement/LetterWindow",
    .className = "LetterWindow",
    .show = popsUpOnRoot(
        [] {
            // Before a sign-in the player has no name yet; the letter greets one.
            std::string& name = WorldData::shared()->playerInfo.nickName;
            // The reference points into the shared player record, so the name is written there for
            // whatever reads it next. A name already present is kept.
            if (name.empty()) {
                name = "Ysolde";
            }
            return LetterWindow::create("700101|700102|700103|700104");
        },
        "LetterWindow/m_contentTxt2"),
    .close = leaveDialog,
});

/// Three offers marked to pop up, as the login would send them: two gold packs and the monthly card, the second pack
/// the one to show first. `false` takes them away again.
void markRechargeOffers(bool marked)
{
    WorldData* world = WorldData::shared();
    struct Sample {
        const char* id;
        const char* type;
        int popup;
        const char* name;
        const char* gold;
        const char* pay;
        const char* item;
    };
    // Adding and removing walk the same table, so a sample added here is also taken away again by
    // its id.
    const Sample samples[] = {{"901", "3", 5, "Purse of Gold", "1,099", "999", "200402;2"},
                              {"902", "3", 9, "Chest of Gold", "2,299", "1999", "200402;3|0;20000"},
                              {"903", "4", 3, "Monthly Card", "300", "2500", ""}};
    for (const Sample& sample : samples) {
        // Only the three sample ids are erased; other offers in the store stay.
        if (!marked) {
            world->storeOffers.erase(sample.id);
            continue;
        }
        auto* dict = engine::Dictionary::create();
        // Every value goes in as a string object, numbers included, so the numeric columns are
        // turned into text first.
        const auto put = [dict](const char* key, const std::string& value) {
            dict->setObject(engine::String::create(value), key);
        };
        put("id", sample.id);
        put("type", sample.type);
        put("popup", std::to_string(sample.popup));
        put("name", sample.name);
        put("gold_doller", sample.gold);
        put("pay_dollar", sample.pay);
        // Cuts the last two digits and puts .99 in their place: "999" gives 9.99, "1999" gives
        // 19.99 and "2500" gives 25.99. A price in the table therefore needs at least three digits
        // to leave something before the point.
        put("dollar", std::string(sample.pay).substr(0, std::string(sample.pay).size() - 2) + ".99");
        put("percent", "20");
        put("popup_image", "2");
        put("item", sample.item);
        put("beforePayId", "0");
        put("showCondition", "1|-1|99");
        // The end is counted from the current world time, so the offer is still running whenever
        // the entry is shown: 177800 seconds ahead, which is 2 days, 1 hour, 23 minutes and 20
        // seconds.
        put("end", std::to_string(world->getWorldTime() + 2 * 86400 + 5000));
        world->storeOffers[sample.id] = std::make_shared<GoldSwapItem>(dict);
    }
    world->payPopupId = marked ? "901" : "";
}

RV_GALLERY_ENTRY({
    .name = "movement/RechargeMOVEMENTWindow",
    .className = "RechargeMOVEMENTWindow",
    .show = popsUpOnRoot(
        [] {
            // The offers have to be in the store before the window is created.
            markRechargeOffers(true);
            return RechargeMOVEMENTWindow::create(13);
        },
        "RechargeMOVEMENTWindow"),
    .close =
        [](Driver& driver) {
            // Takes the sample offers out of the shared store, so they don't stay for entries
            // shown later.
            markRechargeOffers(false);
            leaveDialog(driver);
        },
});

/// A repay event of eight levels, running for three more days, the player's pay points in the fourth level's range.
void fillRepayEvent()
{
    WorldData* world = WorldData::shared();
    // The event does not run on the common channel.
    if (world->platformName == "common" || world->platformName.empty()) {
        world->platformName = "gallery";
    }
    const auto text = [](const std::string& value) { return engine::String::create(value); };
    // The value is passed as a plain engine object because it takes two shapes: a text for types 1
    // and 5, and a dictionary with id and num for type 7.
    const auto reward = [&text](const char* type, engine::Ref* value) {
        auto* dict = engine::Dictionary::create();
        dict->setObject(text(type), "type");
        dict->setObject(value, "value");
        return dict;
    };
    const auto item = [&text](const char* id, const char* num) {
        auto* dict = engine::Dictionary::create();
        dict->setObject(text(id), "id");
        dict->setObject(text(num), "num");
        return dict;
    };
    auto* levels = engine::Array::create();
    // The points each level asks for, in rising order. The loop below runs over exactly these
    // eight, so a new level needs both changed.
    const int points[] = {100, 300, 600, 1000, 1600, 2400, 3500, 5000};
    for (int i = 0; i < 8; ++i) {
        auto* rewards = engine::Array::create();
        // The amount grows with the level, from 100 at the first to 800 at the eighth.
        rewards->addObject(reward("5", text(std::to_string(100 * (i + 1)))));
        rewards->addObject(reward("7", item("200401", std::to_string(i + 1).c_str())));
        // The reward lists grow in steps, which gives cells of different lengths: two rewards on
        // levels 1 and 2, four on levels 3 to 5, and eight on levels 6 to 8.
        if (i >= 2) {
            rewards->addObject(reward("1", text("20000")));
            rewards->addObject(reward("7", item("200402", "2")));
        }
        if (i >= 5) {
            for (const char* id : {"200403", "200404", "200005", "200021"}) {
                rewards->addObject(reward("7", item(id, "1")));
            }
        }
        auto* level = engine::Dictionary::create();
        level->setObject(text(std::to_string(points[i])), "point");
        level->setObject(rewards, "reward");
        levels->addObject(level);
    }
    // World time is in seconds and the event's times are written in milliseconds. The 64-bit type
    // matters, since present-day seconds times 1000 don't fit in 32 bits.
    const int64_t now = world->getWorldTime();
    auto* info = engine::Dictionary::create();
    info->setObject(text(std::to_string((now - 86400) * 1000)), "startTime");
    // The 4000 seconds on top of the three days are 1 hour, 6 minutes and 40 seconds, so the rest
    // is not a round number of days.
    info->setObject(text(std::to_string((now + 3 * 86400 + 4000) * 1000)), "endTime");
    // 1240 lies between the fourth level's 1000 and the fifth level's 1600, so four levels are
    // reached and four are not.
    info->setObject(text("1240"), "payPoint");
    info->setObject(levels, "payRewards");
    ReBuyController::getInstance()->initRebuyData(info);
}

RV_GALLERY_ENTRY({
    .name = "movement/RepayWindow",
    .className = "RepayWindow",
    .show = page(
        [] {
            fillRepayEvent();
            return RepayWindow::create();
        },
        "RepayCell/m_lblTitle"),
    .close =
        [](Driver& driver) {
            // The sample event lives in this singleton, so destroying it keeps the event from
            // staying behind for later entries.
            ReBuyController::destroyInstance();
            closeAll(driver);
        },
});

// Show step shared by the two online reward entries. The stage and the seconds left are captured
// by value, because the function runs after this call has returned; the controller is updated
// before the window is created.
std::function<bool(Driver&, std::string*)> onlineReward(int stage, int restSeconds)
{
    return popsUpOnRoot(
        [stage, restSeconds] {
            OnlineRewardController::getInstance()->updateReward(stage, restSeconds);
            return OnlineRewardWindow::create();
        },
        "OnlineRewardWindow/m_trainBtn");
}

// 254 seconds are 4 minutes and 14 seconds, so the reward is still counting down.
RV_GALLERY_ENTRY({
    .name = "movement/OnlineRewardWindow",
    .className = "OnlineRewardWindow",
    .show = onlineReward(1, 254),
    .close =
        [](Driver& driver) {
            PopupWindowManager::getInstance()->removeAllPopupView();
            leaveRootScene(driver);
        },
});

// With no seconds left there is nothing to count down, and the reward is ready at once.
RV_GALLERY_ENTRY({
    .name = "movement/OnlineRewardWindowReady",
    .className = "OnlineRewardWindow",
    .show = onlineReward(2, 0),
    .close =
        [](Driver& driver) {
            PopupWindowManager::getInstance()->removeAllPopupView();
            leaveRootScene(driver);
        },
});

/// The snowball stage at level 3: a day and three hours left, 6 of 10 throws, a gold throw of three balls.
void fillSnowball()
{
    ChristmasMovementController* snow = ChristmasMovementController::getInstance();
    snow->snowStage = 3;
    // 97389 seconds are 1 day, 3 hours, 3 minutes and 9 seconds. The factor 1000.0 turns the end
    // into milliseconds and makes the product a double, which keeps it from overflowing a 32-bit
    // integer.
    snow->snowStageEnd = (WorldNewManager::getTime() + 97389) * 1000.0;
    // Used throws are stored, not remaining ones: 10 minus 4 leaves the 6.
    snow->usedThrows = 4;
    snow->totalThrows = 10;
    snow->goldThrowBallCount = 3;
    snow->goldThrowPrice = 120;
    snow->buyBallPrice = 50;
    snow->priceType = 0;
    snow->throwResCost = 2000;
    snow->hitExp = 12500;
    // Enough gold for both the gold throw at 120 and a ball at 50.
    WorldData::shared()->playerInfo.gold = 5000;
}

// The controller is filled before the window is created. The window becomes a plain child of the
// page layer and is not handed to the popup manager, so removeAllPopupView is not what closes it;
// closeSnowball does. Without a page layer nothing is opened.
void openSnowball()
{
    fillSnowball();
    if (engine::Layer* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kPage)) {
        layer->addChild(SnowBallMovementWindowPopUp::create());
    }
}

void closeSnowball(Driver& driver)
{
    if (engine::Layer* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kPage)) {
        for (engine::Node* child : layer->getChildren()) {
            // The window is found by its type, as no pointer to it is kept from opening.
            if (dynamic_cast<SnowBallMovementWindowPopUp*>(child)) {
                child->removeFromParentAndCleanup(true);
                // The removal changes the child list being walked, so the loop must stop here.
                break;
            }
        }
    }
    // Drops the sample snowball data once the window is gone.
    ChristmasMovementController::purgeChristMovementData();
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "movement/SnowBallMovementWindowPopUp",
    .className = "SnowBallMovementWindowPopUp",
    .show =
        [](Driver& driver, std::string* why) {
            if (!opensOnRoot(openSnowball, "SnowBallMovementWindowPopUp/m_goldThrowBtn")(driver, why)) {
                return false;
            }
            // The count-down's first tick.
            constexpr double kTick = 1.1;
            // The condition is never true, so the driver runs for the full time; the result says
            // nothing and is ignored.
            driver.runUntil([] { return false; }, kTick);
            return true;
        },
    .close = closeSnowball,
});

/// A gold throw in flight: the first of its three balls on its way, the snowman hit, the experience fading in.
bool snowballThrow(Driver& driver, std::string* why)
{
    if (!opensOnRoot(openSnowball, "SnowBallMovementWindowPopUp/m_goldThrowBtn")(driver, why)) {
        return false;
    }
    // Gives null both when no such node is found and when the node is of another type.
    auto* window = dynamic_cast<SnowBallMovementWindowPopUp*>(driver.find("SnowBallMovementWindowPopUp"));
    if (!window) {
        if (why) {
            *why = "no snowball window";
        }
        return false;
    }
    // Calls the button's handler directly, then plays the successful answer by hand, so the throw
    // needs no server. The order is that of a real throw: press first, answer second.
    window->onUseGoldBall(nullptr, engine::ControlEvent::TouchUpInside);
    window->callCmdBackSuccess(nullptr);
    // After the wait, the first ball half way up to the target.
    constexpr double kFlightSeconds = 5;
    constexpr float kHalfWay = 180;
    return driver.runUntil(
        [window] {
            // The throw node may be missing or still have no ball in it, so both are checked
            // before its height counts. The entry succeeds once it has risen past 180 and fails if
            // that takes longer than five seconds.
            engine::Node* ball = window->getThrowBallNode();
            return ball && !ball->getChildren().empty() && ball->getPositionY() > kHalfWay;
        },
        kFlightSeconds);
}

RV_GALLERY_ENTRY({
    .name = "movement/SnowBallMovementWindowPopUpThrow",
    .className = "SnowBallMovementWindowPopUp",
    .show = snowballThrow,
    .close = closeSnowball,
});

} // namespace
} // namespace host
