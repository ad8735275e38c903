// The event windows without a server: a list row's stage strip, states and taps with their detail request, the
// points window's strip, count-down, tier bar and pages, a ranking of a thousand rows, the rank reward rows, and the
// online reward window's choice with the outcome its answer shows.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/MovementController.h"
#include "controller/quest/OnlineRewardController.h"
#include "model/GoldSwapItem.h"
#include "model/MovementEventObj.h"
#include "model/WorldData.h"
#include "receive/OnlineRewardReceive.h"
#include "view/popup/movement/MovementFirstShowWindow.h"
#include "view/popup/movement/MovementListCell.h"
#include "view/popup/movement/MovementListWindow.h"
#include "view/popup/movement/MovementRankAward.h"
#include "view/popup/movement/MovementStartWindow.h"
#include "view/popup/movement/MovementTipWindow.h"
#include "view/popup/movement/MovementWindow.h"
#include "view/popup/movement/RechargeMOVEMENTWindow.h"
#include "view/popup/movement/StarFiveMissionWindow.h"
#include "view/popup/onlineReward/OnlineRewardWindow.h"
#include "view/popup/repay/RepayCell.h"
#include "view/popup/repay/RepayWindow.h"
#include "view/popup/troopreward/LetterWindow.h"

#include "DceActivityRank.pb.h"
#include "DceOLReward.pb.h"
#include "DseOLReward.pb.h"
#include "MessageTable.h"

#include "engine/base/Array.h"
#include "engine/base/ContentGaps.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/support/GLFixture.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The world clock in seconds. It is large enough that events which began days ago still have
// positive times, and every start and end below is written relative to it.
constexpr int kNow = 2'000'000;
constexpr int kDay = 86400;

// The records are built from texts, numbers included, because that is the form in which the
// parsers get them here.
engine::String* text(const std::string& value)
{
    return engine::String::create(value);
}

// A resource's amount stands directly under "value"; compare itemReward, where "value" is a
// dictionary.
engine::Dictionary* resourceReward(int type, int amount)
{
    auto* reward = engine::Dictionary::create();
    reward->setObject(text(std::to_string(type)), "type");
    reward->setObject(text(std::to_string(amount)), "value");
    return reward;
}

// An item's reward nests its details. "num" and "count" are kept 40 apart so that a test can tell
// which one a window reads: a gift of 3 has the count 43.
engine::Dictionary* itemReward(int id, int num)
{
    auto* reward = engine::Dictionary::create();
    reward->setObject(text("7"), "type");
    auto* value = engine::Dictionary::create();
    value->setObject(text(std::to_string(id)), "itemId");
    value->setObject(text(std::to_string(num)), "num");
    value->setObject(text(std::to_string(num + 40)), "count");
    reward->setObject(value, "value");
    return reward;
}

// Ranks go up from firstRank and scores down from 9000. Rows with an odd index have the
// abbreviation "ABC" and the others an empty one, so both forms of a player's name appear in any
// list of two or more.
engine::Array* rankRows(int count, int firstRank = 1)
{
    auto* rows = engine::Array::create();
    for (int i = 0; i < count; ++i) {
        auto* row = engine::Dictionary::create();
        row->setObject(text(std::to_string(firstRank + i)), "rank");
        row->setObject(text(std::to_string(9000 - i)), "score");
        row->setObject(text("Kim"), "name");
        row->setObject(text(i % 2 ? "ABC" : ""), "abbr");
        rows->addObject(row);
    }
    return rows;
}

// The fields an event and a stage have in common. Without a "listAct" the result is an event that
// has no stages.
engine::Dictionary* eventDict(int id, int panel, int start, int end)
{
    auto* dict = engine::Dictionary::create();
    dict->setObject(text(std::to_string(id)), "id");
    dict->setObject(text("e" + std::to_string(id)), "name");
    dict->setObject(text(std::to_string(panel)), "panelType");
    dict->setObject(text("1"), "scorePanel");
    dict->setObject(text(std::to_string(start)), "startTime");
    dict->setObject(text(std::to_string(end)), "endTime");
    return dict;
}

/// An event of `stages` stages of a day each, of which `running` (1-based) runs now; each stage ranks `rows` players.
engine::Dictionary* staged(int id, int stages, int running, int rows = 3)
{
    // Puts the clock in the middle of the running stage. For stage 2 the event starts one and a
    // half days ago, at 1,870,400, and stage 2 runs from 1,956,800 to 2,043,200 with 12 hours
    // left.
    const int start = kNow - (running - 1) * kDay - kDay / 2;
    engine::Dictionary* dict = eventDict(id, 1, start, start + stages * kDay);
    auto* children = engine::Array::create();
    for (int i = 0; i < stages; ++i) {
        // Each stage starts at the moment the one before it ends, so there is no gap between them.
        // Its id is the event's with one more digit, which holds for up to ten stages.
        engine::Dictionary* stage = eventDict(id * 10 + i, 1, start + i * kDay, start + (i + 1) * kDay);
        // The name is a text key: s1 and s2 are in the language file that SetUp writes.
        stage->setObject(text("s" + std::to_string(i + 1)), "name");
        // The player's score grows with the stage: 1000 in the first, 2000 in the second. The rank
        // starts at 5, outside the first three.
        stage->setObject(text(std::to_string(1000 * (i + 1))), "score");
        stage->setObject(text(std::to_string(5 + i)), "rank");
        stage->setObject(rankRows(rows), "rankLst");
        // Three tiers, the first paying an item and the others a resource, so the points page has
        // to draw both kinds of reward.
        auto* tiers = engine::Array::create();
        for (int score : {100, 300, 600}) {
            auto* tier = engine::Dictionary::create();
            tier->setObject(text(std::to_string(score)), "score");
            tier->setObject(engine::Array::create({score == 100 ? itemReward(200401, 3) : resourceReward(1, score)}),
                            "reward");
            tiers->addObject(tier);
        }
        stage->setObject(tiers, "reward");
        children->addObject(stage);
    }
    dict->setObject(children, "listAct");
    return dict;
}

// Common ground for the event, repay and online reward tests: texts, layouts, a fixed clock and
// helpers that put events into the controller the way a reply does. Windows are made from the
// layouts written here, so a node a test reads must be named in them.
class MovementTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        testing_items::ItemTest::SetUp();
        WorldData::shared()->setsWorldsTime(kNow, 0);
        // The texts have to be written before loadLanguageINI reads them. Several keys exist for
        // one check only, such as k1 to k5 for the letter and 5311 for a refused claim.
        writeFile("regional/language_en.ini",
                  std::string(testing_items::kTexts) +
                      "260001=Starts in {0}\n260002=Active: {0}\n260003=Coming soon\n260004=Starts in {0}\n"
                      "260005=Ends in {0}\n260006=Points\n260011= Points\n260012=Your rank: {0}\n260099=Rank {0}\n"
                      "260101=Ended\n260103=Over\n260155=Choose one.\n260156=Choose an item\n260158=Collect!\n"
                      "260160=Next in {0}\n160025=Reward collected.\n5311=Not yet.\ns1=Stage one\ns2=Stage two\n"
                      "260000=Always on\nk1=Dear {0},\nk2=Hello {0}\nk3=Third\nk4=Fourth\nk5=Fifth\n"
                      "133248={0} to go\n133265=All reached\n101017=By mail\n133258=Level {0} at {1}\n");
        RegionalController::shared()->loadLanguageINI();
        writeLayout("MovementListWindow", R"(<layout><node name="m_infoList" at="0 0" anchor="0" size="640 777"/>
</layout>)");
        // The bar is 520 points wide, the number that the fill checks divide. m_act_icon6 sits
        // inside an unnamed node, so it is no direct child of the row.
        writeLayout("MovementKing", R"(<layout size="640 340">
  <node name="m_touchNode" at="0 0" anchor="0" size="640 340"/><node name="m_totalNode" at="320 170" size="600 300"/>
  <RVLabel name="m_title_name"/><RVLabel name="m_state"/><RVLabel name="m_time"/><RVLabel name="m_detailTF"/>
  <sprite name="m_actBG"/><panel name="m_progrossBar" at="60 74" anchor="0" size="520 18"/>
  <sprite name="m_act_icon1" size="64 64"/><sprite name="m_act_icon2" size="64 64"/>
  <sprite name="m_act_icon3" size="64 64"/><sprite name="m_act_icon4" size="64 64"/>
  <sprite name="m_act_icon5" size="64 64"/><node size="0 0"><sprite name="m_act_icon6" size="50 50"/></node>
</layout>)");
        // The same 520-point bar and icon names as in the list row; here they belong to the points
        // window, which has a strip of its own.
        writeLayout("MovementKingMenu", R"(<layout>
  <panel name="m_progrossBar" at="60 700" anchor="0" size="520 18"/>
  <sprite name="m_act_icon1" size="64 64"/><sprite name="m_act_icon2" size="64 64"/>
  <sprite name="m_act_icon3" size="64 64"/><sprite name="m_act_icon4" size="64 64"/>
  <sprite name="m_act_icon5" size="64 64"/><node size="0 0"><sprite name="m_act_icon6" size="50 50"/></node>
  <RVLabel name="m_time"/><RVLabel name="m_bestLabel"/>
  <button name="m_besttBtn" at="540 640" anchor="0.5" size="160 50"/>
  <button name="m_leftBtn" at="170 580" anchor="0.5" size="300 58"/>
  <button name="m_rightBtn" at="470 580" anchor="0.5" size="300 58"/>
  <node name="m_infoList" at="0 0" anchor="0" size="640 540"/>
</layout>)");
        writeLayout("MovementKingIntegral", R"(<layout size="640 420">
  <panel name="m_jifenBg" at="320 75" anchor="0.5 1" size="600 60"/><RVLabel name="m_jifen_tujing"/>
  <RVLabel name="m_dangqian_jifen"/><panel name="m_progrossBarChild" size="560 18"/>
  <node name="m_picNode_item1" size="0 0"/><RVLabel name="m_item1NumLabel"/><RVLabel name="m_nameLabel_item1"/>
  <node name="m_picNode_item2" size="0 0"/><RVLabel name="m_item2NumLabel"/><RVLabel name="m_nameLabel_item2"/>
  <node name="m_picNode_item3" size="0 0"/><RVLabel name="m_item3NumLabel"/><RVLabel name="m_nameLabel_item3"/>
  <RVLabel name="m_numLabel_item1"/><RVLabel name="m_numLabel_item2"/><RVLabel name="m_numLabel_item3"/>
</layout>)");
        writeLayout("MovementKingIntegraldata", R"(<layout size="640 72">
  <RVLabel name="m_condition" at="50 50"/><RVLabel name="m_condition_type"/><RVLabel name="m_pointTxt"/>
</layout>)");
        writeLayout("MovementKingIntegralRank", R"(<layout size="640 150">
  <RVLabel name="m_My_position"/><button name="m_rankRewardBtn" at="530 112" size="180 52"/>
  <RVLabel name="m_rewardBtLabel"/><panel name="m_mingciBg" at="320 65" anchor="0.5 1" size="612 50"/>
  <RVLabel name="m_mingciTXT"/><RVLabel name="m_wanjiaTXT"/><RVLabel name="m_fenshuTXT"/>
</layout>)");
        writeLayout("MovementKingIntegralRankLast", R"(<layout size="640 120">
  <RVLabel name="m_LastMovementTitle"/><RVLabel name="m_LastMovementName"/>
  <panel name="m_LastMingciBg" at="320 75" anchor="0.5 1" size="612 45"/>
  <RVLabel name="m_LastMingciTXT"/><RVLabel name="m_LastWanjiaTXT"/><RVLabel name="m_LastFenshuTXT"/>
</layout>)");
        writeLayout("MovementKingIntegralRankCell", R"(<layout size="640 56">
  <panel name="m_rankScroebgleft" size="200 50"/><panel name="m_rankScroebgright" size="200 50"/>
  <sprite name="m_numSpr"/><RVLabel name="m_numText"/><RVLabel name="m_nameTxt"/><RVLabel name="m_scoreTxt"/>
</layout>)");
        // Five slots of 90 by 90 points, so {45, 45} inside a slot is its middle. The name tip
        // starts over the first slot and is moved to the touched one.
        writeLayout("MovementKingIntegralAwardData", R"(<layout size="600 150">
  <panel name="m_flag_red" size="240 34"/><panel name="m_flag_blue" size="240 34"/><RVLabel name="m_rank"/>
  <sprite name="m_selected"/>
  <node name="m_item1" at="70 56" anchor="0.5" size="90 90"><node name="m_picNode_item1" size="0 0"/>
    <RVLabel name="m_numLabel_item1"/></node>
  <node name="m_item2" at="185 56" anchor="0.5" size="90 90"><node name="m_picNode_item2" size="0 0"/>
    <RVLabel name="m_numLabel_item2"/></node>
  <node name="m_item3" at="300 56" anchor="0.5" size="90 90"><node name="m_picNode_item3" size="0 0"/>
    <RVLabel name="m_numLabel_item3"/></node>
  <node name="m_item4" at="415 56" anchor="0.5" size="90 90"><node name="m_picNode_item4" size="0 0"/>
    <RVLabel name="m_numLabel_item4"/></node>
  <node name="m_item5" at="530 56" anchor="0.5" size="90 90"><node name="m_picNode_item5" size="0 0"/>
    <RVLabel name="m_numLabel_item5"/></node>
  <node name="m_tipsNameNode" at="70 128" size="0 0"><panel name="m_nameLabelBg" size="120 40"/>
    <RVLabel name="m_nameLabel"/></node>
</layout>)");
        writeLayout("TroopRewardWindow", R"(<layout><node name="m_mainNode" size="0 0">
  <RVLabel name="m_contentTxt1"/><RVLabel name="m_contentTxt2"/><RVLabel name="m_contentTxt3"/>
  <RVLabel name="m_contentTxt4"/></node></layout>)");
        writeLayout("ActivityReadyView", R"(<layout>
  <node name="m_clickArea" at="50% 50%" anchor="0.5" size="580 620"/><RVLabel name="m_txt1"/><RVLabel name="m_txt2"/>
  <RVLabel name="m_txt3"/><RVLabel name="m_txt4"/><RVLabel name="m_txt5"/>
  <node name="m_rewardIcon1" size="0 0"/><RVLabel name="m_rewardTxt1"/><RVLabel name="m_numTxt1"/>
  <node name="m_rewardIcon2" size="0 0"/><RVLabel name="m_rewardTxt2"/><RVLabel name="m_numTxt2"/>
  <node name="m_rewardIcon3" size="0 0"/><RVLabel name="m_rewardTxt3"/><RVLabel name="m_numTxt3"/>
  <node name="m_rewardIcon4" size="0 0"/><RVLabel name="m_rewardTxt4"/>
</layout>)");
        // The touch area is 420 high, so a point 150 above its middle is still inside and clear of
        // the 64-point button.
        writeLayout("FiveStarTask", R"(<layout><node name="m_touchNode" at="50% 50%" anchor="0.5" size="520 420"/>
  <RVLabel name="m_titleLabel"/><RVLabel name="m_infoLabel"/><button name="m_goBtn" size="200 64" on="onGoClick"/>
</layout>)");
        writeLayout("ActivityView", R"(<layout size="640 852"><node name="m_picNode" size="640 320"/>
  <RVLabel name="m_titleLabel"/><colorlayer name="m_listNode" at="20 100" anchor="0" size="600 300"/>
  <node name="m_labelNode" size="600 0"><RVLabel name="m_infoLabel"/></node>
  <colorlayer name="m_bottomNode" size="640 92"><button name="m_rwdBtn" size="200 64"/></colorlayer>
</layout>)");
        // The bubble m_desNode starts hidden, and its two labels are found by tag instead of by
        // name.
        writeLayout("RepayView", R"(<layout>
  <node name="m_bgNode" size="640 852"/><RVLabel name="m_lblTime"/><RVLabel name="m_lblTitle"/>
  <RVLabel name="m_lblPointTitle"/><RVLabel name="m_lblPointNum"/><node name="m_nodePoints" size="608 140"/>
  <RVLabel name="m_lblDes"/><RVLabel name="m_lblRewardTitle"/>
  <node name="m_nodeRewards" at="0 0" anchor="0" size="640 447"/>
  <node name="m_desNode" size="0 0" visible="false"><RVLabel tag="1"/><RVLabel tag="2"/></node>
</layout>)");
        // A row of 150 points with room for one line of rewards; each further line adds 100.
        writeLayout("RepayCell", R"(<layout size="640 150"><panel name="m_sprBG" size="620 145"/>
  <node name="m_nodeReward" at="25 0" anchor="0" size="600 100"/><RVLabel name="m_lblTitle"/></layout>)");
        writeLayout("RepayItemCell",
                    R"(<layout size="100 100"><sprite name="m_sprBG" at="50 50" anchor="0.5" size="84 84"/>
  <node name="m_nodeIcon" size="0 0"/><RVLabel name="m_lblNum"/></layout>)");
        // The click areas are centred on their parents at 190, 426 and 450, 426.
        // OnlineRewardTest::itemCentre repeats these two points, so they have to change together.
        writeLayout("ActiveTimeReward", R"(<layout>
  <panel name="m_centerShadowBg" at="50% 50%" anchor="0.5" size="580 560"/><RVLabel name="m_titleTxt"/>
  <RVLabel name="m_contentTxt"/>
  <node at="190 426" size="0 0"><panel name="m_light1" size="230 280"/>
    <node name="m_clickArea1" at="0 0" anchor="0.5" size="230 280"/><node name="m_item1" size="0 0"/>
    <RVLabel name="m_numiconTxt1"/><RVLabel name="m_nameTxt1"/><RVLabel name="m_numTxt1"/><sprite name="m_dui1"/></node>
  <node at="450 426" size="0 0"><panel name="m_light2" size="230 280"/>
    <node name="m_clickArea2" at="0 0" anchor="0.5" size="230 280"/><node name="m_item2" size="0 0"/>
    <RVLabel name="m_numiconTxt2"/><RVLabel name="m_nameTxt2"/><RVLabel name="m_numTxt2"/><sprite name="m_dui2"/></node>
  <button name="m_trainBtn" at="320 206" anchor="0.5" size="280 64" on="onTrainBtnClick"/>
</layout>)");
    }

    void TearDown() override
    {
        // The controllers are singletons and would carry their events and stages into the next
        // test. They go before the base takes down what they were built on.
        MovementController::destroyInstance();
        OnlineRewardController::DestroyInstance();
        testing_items::ItemTest::TearDown();
        // The director has let go of the view by now.
        m_screen.reset();
    }

    /// Puts the events in the controller's list, as the list reply leaves them; the first one of them.
    MovementEventObj* events(std::vector<engine::Dictionary*> dicts)
    {
        // Needs at least one dictionary, since the first one's id decides which record is
        // returned.
        auto* list = engine::Array::create();
        for (engine::Dictionary* dict : dicts) {
            list->addObject(dict);
        }
        MovementController::getInstance()->paraseMovementEventObj(list);
        // Each call replaces the controller's records. An event pointer from an earlier call must
        // not be used afterwards unless something still holds the record, as the points window
        // does.
        return MovementController::getInstance()->getMovementEventObjFromArray(
            dynamic_cast<engine::String*>(dicts.front()->objectForKey("id"))->getCString());
    }

    // The messages of one kind among the queued requests, in sending order. The list covers the
    // whole test so far, so a check on a single step compares the counts before and after it.
    template <class M>
    std::vector<M> requestsOf() const
    {
        std::vector<M> found;
        for (const testing_items::Queued& request : sent()) {
            M message;
            // The id is compared first, so a body is parsed only as the kind of message it really
            // is.
            if (request.id == kMessageId<M> && message.ParseFromString(request.body)) {
                found.push_back(message);
            }
        }
        return found;
    }

    /// The row on show, a child of the list area.
    MovementListCell* rowFor(MovementEventObj* event)
    {
        // Made on first use and shared by later rows, which therefore lie on top of each other at
        // the same place. A test that taps one row after another has to remove the row it has
        // finished with.
        if (!m_listArea) {
            m_listArea = engine::Node::create();
            m_listArea->setContentSize({640, 852});
            scene->addChild(m_listArea);
        }
        MovementListCell* row = MovementListCell::create(event, m_listArea);
        m_listArea->addChild(row);
        return row;
    }

    // Swaps in a screen of another height; windows made afterwards are laid out for it. A failed
    // ASSERT leaves only this function and not the calling test.
    void useScreen(int height)
    {
        auto screen = std::make_unique<engine::test::OffscreenView>(640, height);
        ASSERT_TRUE(screen->isReady());
        // The director gets the new view before the member drops the former one, so it isn't left
        // pointing at a destroyed view.
        engine::Director::getInstance().setOpenGLView(screen.get());
        m_screen = std::move(screen);
    }

    // Null until the first rowFor, which adds it to the scene.
    engine::Node* m_listArea = nullptr;
    // Owned here and released last in TearDown; it stays null in tests that keep the usual screen.
    std::unique_ptr<engine::test::OffscreenView> m_screen;
};

TEST_F(MovementTest, ARowSpreadsItsStagesAndFillsItsBarStageByStage)
{
    // Stage 2 of 3 is running and has 12 of its 24 hours left.
    MovementEventObj* event = events({staged(700001, 3, 2)});
    MovementListCell* row = rowFor(event);
    const float clipX = row->getBarClip()->getPositionX();
    // The layout's spacer icon has no picture here: it is given a width of 50, a fifth of which the stages leave free
    // at the bar's end.
    std::function<engine::Node*(engine::Node*)> spacerIn = [&spacerIn](engine::Node* node) -> engine::Node* {
        // Searches depth first. The function calls itself through its own reference, which is why
        // it is a std::function and not an auto lambda.
        for (engine::Node* child : node->getChildren()) {
            engine::Node* found = child->getName() == "m_act_icon6" ? child : spacerIn(child);
            if (found) {
                return found;
            }
        }
        return nullptr;
    };
    engine::Node* spacer = spacerIn(row);
    ASSERT_NE(spacer, nullptr);
    spacer->setContentSize({50, 50});
    // The positions were worked out when the row was made, with the spacer's former width; filling
    // the row again makes it use the 50 points.
    row->setData(event);
    // The bar's 520 points less a fifth of the spacer's 50.
    const float span = 510;
    for (int k = 1; k <= 3; ++k) {
        engine::Sprite* icon = row->getStageIcon(k);
        ASSERT_TRUE(icon->isVisible()) << k;
        // Three stages share the span evenly from its left end: 0, 170 and 340 points from the
        // clip's position.
        EXPECT_FLOAT_EQ(icon->getPositionX(), clipX + static_cast<float>(k - 1) / 3 * span) << k;
        // The running stage stands out at full size; past and coming ones are drawn at 0.8.
        EXPECT_FLOAT_EQ(icon->getScale(), k == 2 ? 1.0f : 0.8f) << k;
        // In the row the glow is a lasting child that is shown or hidden. Stages up to the running
        // one have it lit.
        EXPECT_EQ(icon->getChildByTag(MovementListCell::kGlowTag)->isVisible(), k <= 2) << k;
    }
    EXPECT_FALSE(row->getStageIcon(4)->isVisible());
    EXPECT_FALSE(row->getStageIcon(5)->isVisible());
    // One of three stages lies behind, so a third of the bar is filled. The time already spent
    // within the running stage doesn't count.
    EXPECT_FLOAT_EQ(row->getBarClip()->getContentSize().width, 520.0f / 3);
    EXPECT_EQ(row->getStateLabel()->getString(), "Active: Stage two");
    // The time is the whole event's and not the stage's: half a day of stage 2 and a full day of
    // stage 3.
    EXPECT_EQ(row->getTimeLabel()->getString(), "Ends in 1d 12:00:00");

    // The last stage fills the bar.
    WorldData::shared()->setsWorldsTime(kNow + kDay, 0);
    // The row reads the world clock again; the day that has passed doesn't come from the argument.
    row->onUpdate(1);
    // By the count of finished stages this would be two thirds, but the last stage is a case of
    // its own and fills the bar.
    EXPECT_FLOAT_EQ(row->getBarClip()->getContentSize().width, 520.0f);
    EXPECT_EQ(row->getTimeLabel()->getString(), "Ends in 12:00:00");
}

// None of these events has stages, so only the times and the kind of panel decide the texts. A
// panel of kind 5 leaves both labels empty although its event is running.
TEST_F(MovementTest, ARowTellsComingEndedAndUncountedEvents)
{
    struct Case {
        int panel;
        int start;
        int end;
        const char* state;
        const char* time;
    };
    const Case cases[] = {
        {1, kNow + 120, kNow + kDay, "Coming soon", "Starts in 00:02:00"},
        {1, kNow - 2 * kDay, kNow - kDay, "Ended", ""},
        {5, kNow - kDay, kNow + kDay, "", ""},
        {1, kNow, kNow + kDay, "", ""}, // at its start exactly the labels keep their texts
    };
    for (const Case& c : cases) {
        // The same id is used each time. That works because every call replaces the list and the
        // row of the case before is removed at the end of the loop.
        MovementListCell* row = rowFor(events({eventDict(600001, c.panel, c.start, c.end)}));
        EXPECT_EQ(row->getStateLabel()->getString(), c.state) << c.panel << " " << c.start;
        EXPECT_EQ(row->getTimeLabel()->getString(), c.time) << c.panel << " " << c.start;
        EXPECT_FLOAT_EQ(row->getBarClip()->getContentSize().width, 0.0f);
        row->removeFromParent();
    }
    // A running event without stages names no stage.
    MovementListCell* bare = rowFor(events({eventDict(600002, 1, kNow - 10, kNow + 10)}));
    // The text is still built, with nothing in the place of the stage's name.
    EXPECT_EQ(bare->getStateLabel()->getString(), "Active: ");
    EXPECT_TRUE(bare->getBarClip()->isVisible()) << "its empty bar stays as the layout shows it";
    EXPECT_FLOAT_EQ(bare->getBarClip()->getContentSize().width, 0.0f);
}

// The test has no picture to look at, so it reads the name the row asked for from the list of
// resources that weren't found.
TEST_F(MovementTest, ARowsBackgroundIsNamedOnceWithItsExtensionWhateverTheRecordHolds)
{
    // The record's default carries ".png", the server's names do not, and an empty name names no picture.
    const struct {
        const char* picture; // nullptr: the event names none
        const char* wanted;
    } cases[] = {{nullptr, "huodong_bg_01.png"}, {"huodong_bg_02", "huodong_bg_02.png"}, {"", nullptr}};
    for (const auto& c : cases) {
        // Cleared for each case, otherwise the names asked for by the row before would be counted
        // again.
        engine::ContentGaps::clear();
        engine::Dictionary* dict = eventDict(600003, 1, kNow - 10, kNow + 10);
        // nullptr leaves the key out, so the record keeps its default; an empty text does set the
        // key. The two cases differ: the default asks for a picture and the empty name asks for
        // none.
        if (c.picture) {
            dict->setObject(text(c.picture), "actBgPic");
        }
        MovementListCell* row = rowFor(events({dict}));
        // No background is among these resources: the row's look-up shows as a gap of the name it asked for.
        std::vector<std::string> backgrounds;
        for (const engine::ContentGap& gap : engine::ContentGaps::all()) {
            EXPECT_FALSE(gap.name.ends_with(".png.png")) << gap.describe();
            EXPECT_NE(gap.name, ".png") << gap.describe();
            if (gap.name.starts_with("huodong_bg")) {
                backgrounds.push_back(gap.name);
            }
        }
        // Comparing the full list also proves that the background was asked for once and not
        // several times.
        EXPECT_EQ(backgrounds, c.wanted ? std::vector<std::string>{c.wanted} : std::vector<std::string>{})
            << (c.picture ? c.picture : "(none)");
        row->removeFromParent();
    }
}

TEST_F(MovementTest, ATapAsksForTheDetailOnceAndItsAnswerOpensThePointsWindow)
{
    MovementEventObj* event = events({staged(700001, 3, 2)});
    MovementListCell* row = rowFor(event);
    const engine::Vec2 centre{320, 170};

    // The finger leaves 40 points above where it went down, which the row takes for scrolling the
    // list.
    down(centre);
    move(centre + engine::Vec2{0, 40});
    up(centre + engine::Vec2{0, 40});
    EXPECT_TRUE(requestsOf<DceActivityRank>().empty()) << "a drag opens nothing";

    tap(centre);
    // No answer is handled between the two taps, so the second one meets a row that is still
    // waiting.
    tap(centre);
    const std::vector<DceActivityRank> asked = requestsOf<DceActivityRank>();
    ASSERT_EQ(asked.size(), 1U) << "a second tap waits for the first answer";
    // Type 2 asks for one event's detail and names it; the list window asks with type 1.
    EXPECT_EQ(asked[0].type(), 2);
    EXPECT_EQ(asked[0].id(), 700001);
    EXPECT_TRUE(row->isWaitingForDetail());

    // The notification goes to all that listen and carries the event's id as text; the row has to
    // compare it with its own.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("activityDetailInfoRefresh",
                                                                                         text("700002"));
    EXPECT_TRUE(row->isWaitingForDetail()) << "another event's answer is not this row's";
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("activityDetailInfoRefresh",
                                                                                         text("700001"));
    EXPECT_FALSE(row->isWaitingForDetail());
    auto* window = dynamic_cast<MovementStartWindow*>(PopupWindowManager::getInstance()->getCurrentPopupView());
    ASSERT_NE(window, nullptr);
    // The window is given the very record the row has, not another one built from the answer.
    EXPECT_EQ(window->getEvent(), event);
}

// Both edges of the choice are tested: an event 100 seconds away shows its introduction, while one
// starting at exactly the current second already counts as begun.
TEST_F(MovementTest, ATapOnAComingEventShowsItsIntroductionAndOnlyRankedEventsAnswerTaps)
{
    struct Case {
        const char* what;
        int panel;
        int start;
        int end;
        bool firstShow;
        bool asks;
    };
    const Case cases[] = {
        {"a ranked event still to come shows its introduction", 1, kNow + 100, kNow + kDay, true, false},
        {"one that starts this second asks for its detail", 1, kNow, kNow + kDay, false, true},
        {"an ended one still asks", 1, kNow - 2 * kDay, kNow - kDay, false, true},
        {"another kind of panel ignores the tap", 5, kNow - 10, kNow + kDay, false, false},
    };
    for (const Case& c : cases) {
        // A window left by the case before would still be on top, where the check below would find
        // it, and it could take the tap.
        PopupWindowManager::getInstance()->removeAllPopupView();
        // The requests of earlier cases stay in the list, so each case is judged by what it adds.
        const size_t before = requestsOf<DceActivityRank>().size();
        MovementListCell* row = rowFor(events({eventDict(710000, c.panel, c.start, c.end)}));
        tap({320, 170});
        EXPECT_EQ(dynamic_cast<MovementFirstShowWindow*>(PopupWindowManager::getInstance()->getCurrentPopupView()) !=
                      nullptr,
                  c.firstShow)
            << c.what;
        EXPECT_EQ(requestsOf<DceActivityRank>().size(), before + (c.asks ? 1 : 0)) << c.what;
        // The next row lies at the same place; if this one stayed, the tap could reach it too.
        row->removeFromParent();
    }
    PopupWindowManager::getInstance()->removeAllPopupView();
}

TEST_F(MovementTest, AnUnansweredDetailRequestKeepsItsPanelUntilTheRowIsRefilledOrAPurchaseIsAnnounced)
{
    MovementEventObj* event = events({staged(700001, 3, 2)});
    MovementListCell* row = rowFor(event);
    row->requestDetail();
    ASSERT_TRUE(row->isWaitingForDetail());
    // Ten minutes of running show that the waiting has no time limit of its own.
    run(600);
    EXPECT_TRUE(row->isWaitingForDetail()) << "no answer leaves the panel where it is";
    row->requestDetail();
    EXPECT_EQ(requestsOf<DceActivityRank>().size(), 1U) << "and the row does not ask again";

    // Filling the row again clears the waiting state even for the same event, and the request that
    // follows goes out as the second one.
    row->setData(event);
    EXPECT_FALSE(row->isWaitingForDetail()) << "a refill takes the panel away";
    row->requestDetail();
    ASSERT_TRUE(row->isWaitingForDetail());
    EXPECT_EQ(requestsOf<DceActivityRank>().size(), 2U);
    // A purchase is announced to everyone; the row ends its waiting without looking for its own
    // event in it.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("GOLDEXCHANGE_SHOW_COMMAND",
                                                                                         text("1"));
    EXPECT_FALSE(row->isWaitingForDetail()) << "and so does a purchase announcement";
}

TEST_F(MovementTest, TheListAsksOnceAndShowsTheControllersEventsInOrder)
{
    // Handed over as ended, running, coming, an order that differs from the expected one, so the
    // checks below prove that the controller sorts them.
    events({eventDict(600002, 1, kNow - 2 * kDay, kNow - kDay), staged(700001, 3, 2),
            eventDict(700002, 1, kNow + 100, kNow + kDay)});
    MovementListWindow* window = MovementListWindow::create();
    ASSERT_NE(window, nullptr);
    const std::vector<DceActivityRank> asked = requestsOf<DceActivityRank>();
    // Making the window is enough to send the list request; it doesn't have to be on show.
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].type(), 1);
    ASSERT_EQ(window->numberOfCellsInTableView(nullptr), 3U);
    const auto idAt = [window](unsigned i) { return window->getWindowList()->objectAt<MovementEventObj>(i)->id; };
    EXPECT_EQ(idAt(0), "700001") << "running first";
    EXPECT_EQ(idAt(1), "700002") << "then coming";
    EXPECT_EQ(idAt(2), "600002") << "then ended";
    // Index 3 is one past the last row. It has no height and no cell, so a table that asks too far
    // gets an empty answer.
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 3).height, 0.0f);
    EXPECT_EQ(window->tableCellAtIndex(window->getTableView(), 3), nullptr);

    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
    // The list is already the top window, so opening the events again must leave it there.
    MovementController::getInstance()->openMovementView();
    EXPECT_EQ(PopupWindowManager::getInstance()->getCurrentPopupView(), window) << "no second list";
}

TEST_F(MovementTest, ThePointsWindowNeedsARunningStageAndHoldsItsEvent)
{
    // The event itself is running, but without a stage the window has nothing to show, and create
    // returns nullptr. A caller has to check for that.
    EXPECT_EQ(MovementStartWindow::create(events({eventDict(600001, 1, kNow - 10, kNow + 10)})), nullptr);
    EXPECT_EQ(MovementStartWindow::create(events({staged(700002, 3, 1)})) != nullptr, true);

    MovementEventObj* event = events({staged(700001, 3, 2)});
    // This window isn't put on show, so the test's own reference is what keeps it alive over the
    // next list reply.
    engine::RefPtr<MovementStartWindow> window(MovementStartWindow::create(event));
    ASSERT_NE(window, nullptr);
    // A new list reply replaces the controller's records; the window keeps reading its own.
    events({eventDict(600001, 1, kNow - 10, kNow + 10)});
    EXPECT_EQ(window->getCurrentStage()->name, "Stage two");
    window->showMovementStateRank();
    // The page joins the rows of the running stage and of the one before it, three each.
    EXPECT_EQ(window->getRankRowCount(), 6U) << "both stages' rows";
}

// The bar's share is the number of stages passed over the number of stages, except that the last
// stage fills it: stage 2 of 3 gives a third, stage 1 nothing, stage 3 the whole.
TEST_F(MovementTest, TheStageStripMarksTheStagesUpToTheRunningOne)
{
    struct Case {
        int stages;
        int running;
        float barShare;
    };
    // Seven stages are more than the five icons. The bar still counts all seven, 1 of 7, while the
    // strip shows five icons.
    for (const Case c : {Case{3, 2, 1.0f / 3}, Case{3, 1, 0}, Case{3, 3, 1}, Case{7, 2, 1.0f / 7}}) {
        MovementStartWindow* window = MovementStartWindow::create(events({staged(700001, c.stages, c.running)}));
        ASSERT_NE(window, nullptr);
        EXPECT_FLOAT_EQ(window->getProgressCut()->getContentSize().width, 520 * c.barShare) << c.stages << c.running;
        for (int i = 1; i <= 5; ++i) {
            engine::Sprite* icon = window->getStageIcon(i);
            EXPECT_EQ(icon->isVisible(), i <= c.stages) << i;
            if (i <= c.stages) {
                // Here the glow child exists only on marked stages; the list row keeps a hidden
                // one instead. So the check asks for the child and not for its visibility.
                EXPECT_EQ(icon->getChildByTag(MovementStartWindow::kGlowTag) != nullptr, i <= c.running) << i;
                EXPECT_FLOAT_EQ(icon->getScale(), i == c.running ? 1.0f : 0.8f) << i;
            }
        }
    }
}

// The stage's times are changed in place and updateTime is called by hand, so each form of the
// text is reached without waiting for it.
TEST_F(MovementTest, TheCountDownRunsToTheStagesEndAndThenLeaves)
{
    MovementEventObj* event = events({staged(700001, 3, 2)});
    MovementStartWindow* window = MovementStartWindow::create(event);
    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
    MovementEventObj* stage = window->getCurrentStage();

    // With 86,401 seconds left the text shows 86,400: the count to the end is one second ahead.
    // Exactly one day is still written as 24 hours, and one second more brings the day form.
    stage->endTime = kNow + 86401;
    window->updateTime(1);
    EXPECT_EQ(window->getTimeLabel()->getString(), "Ends in 24:00:00");
    stage->endTime = kNow + 86402;
    window->updateTime(1);
    EXPECT_EQ(window->getTimeLabel()->getString(), "Ends in 1d 00:00:01");
    // While the start is still to come the window counts to it, and without the second taken off:
    // 120 seconds read as 00:02:00.
    stage->startTime = kNow + 120;
    window->updateTime(1);
    EXPECT_EQ(window->getTimeLabel()->getString(), "Starts in 00:02:00");

    stage->startTime = kNow - 10;
    // One second left counts as none by the same rule, so this update closes the window.
    stage->endTime = kNow + 1;
    window->updateTime(1);
    EXPECT_NE(PopupWindowManager::getInstance()->getCurrentPopupView(), window) << "the stage is over";
}

// The fill runs through fixed bands: 0 to 0.17 up to the first tier, to 0.5 up to the second, to
// 0.84 up to the third, and on to 1 above it. A score of 200 between 100 and 300 is half way
// through the second band: 0.17 + 0.33 / 2 = 0.335.
TEST_F(MovementTest, TheTierBarFillsByBandsAndPassesBandsOfNoWidth)
{
    struct Case {
        int score;
        int s1;
        int s2;
        int s3;
        float fill;
    };
    // A score of 660 is half way from 0.84 to 1 and 721 is full, so beyond a third tier of 600 the
    // last band is about 120 points long. Scores below 0 and far above the last tier stay within 0
    // and 1.
    const Case cases[] = {
        {0, 100, 300, 600, 0},
        {100, 100, 300, 600, 0.17f},
        {200, 100, 300, 600, 0.335f},
        {600, 100, 300, 600, 0.84f},
        {660, 100, 300, 600, 0.92f},
        {721, 100, 300, 600, 1},
        {-50, 100, 300, 600, 0},
        {0, 0, 300, 600, 0.17f},
        {300, 300, 300, 600, 0.17f},
        {300, 100, 300, 300, 0.5f},
        {10, 0, 0, 0, 1},
        {2147483647, 100, 300, 600, 1},
    };
    for (const Case& c : cases) {
        // Two equal tiers make a band without width, where a plain share would divide by zero. A
        // score of 300 with tiers 300, 300 and 600 stays at 0.17, the end of the band it has just
        // completed; with tiers 100, 300 and 300 it stays at 0.5.
        const float fill = MovementStartWindow::tierFill(c.score, c.s1, c.s2, c.s3);
        EXPECT_NEAR(fill, c.fill, 1e-5) << c.score << " of " << c.s1 << "/" << c.s2 << "/" << c.s3;
        // A zero-width band divided without care gives 0 / 0, which is NaN; this check names that
        // case apart from a fill that is merely wrong.
        EXPECT_FALSE(std::isnan(fill));
    }
}

TEST_F(MovementTest, ThePointsPageShowsTheScoreTiersAndTheirRewards)
{
    MovementStartWindow* window = MovementStartWindow::create(events({staged(700001, 3, 2)}));
    ASSERT_NE(window, nullptr);
    // The running stage's own score, 1000 × 2, written with a thousands separator.
    EXPECT_EQ(window->getScoreLine()->getString(), "Points:2,000");
    EXPECT_EQ(window->getTierScore(1)->getString(), "100");
    EXPECT_EQ(window->getTierScore(3)->getString(), "600");
    EXPECT_EQ(window->getTierCount(1)->getString(), "3") << "an item counts its gift, not the held total";
    EXPECT_EQ(window->getTierName(1)->getString(), "Speed-up");
    EXPECT_EQ(window->getTierCount(2)->getString(), "300");
    // 2,000 points are far beyond the third tier of 600, so the bar is full.
    EXPECT_FLOAT_EQ(window->getTierBar()->getScaleX(), 1.0f);
    // The button of the page on show is switched off, so this also tells that the window opens on
    // the points page.
    EXPECT_FALSE(window->getLeftButton()->isEnabled());
    EXPECT_TRUE(window->getRightButton()->isEnabled());

    // Going to the ranking and back draws the tiers again. An equal count proves that the former
    // pictures were taken out first.
    const size_t pictureChildren = window->getTierPicture(2)->getChildrenCount();
    window->showMovementStateRank();
    window->showScoreNow();
    EXPECT_EQ(window->getTierPicture(2)->getChildrenCount(), pictureChildren);
    EXPECT_LE(window->getTierPicture(1)->getChildrenCount(), 2U) << "a picture is drawn again, not added twice";
}

TEST_F(MovementTest, TheRankPageMarksMedalsTheOwnRowAndTheThousandPlus)
{
    // The stages are made with no ranked players, so the five rows given to the running stage
    // below are all the page has.
    engine::Dictionary* dict = staged(700001, 3, 2, 0);
    // Index 1 is the running stage, number 2. The list is changed before the controller parses it.
    auto* stage = dynamic_cast<engine::Array*>(dict->objectForKey("listAct"))->objectAt<engine::Dictionary>(1);
    auto* rows = rankRows(3);
    // With the two single rows added, the ranks are 1, 2, 3, 7 and 1001: medal places, a plain
    // number and one beyond a thousand.
    rows->addObject(rankRows(2, 7)->objectAtIndex(0));
    rows->addObject(rankRows(1, 1001)->objectAtIndex(0));
    stage->setObject(rows, "rankLst");
    // The player's own rank equals the last row's, which makes that row the player's own.
    stage->setObject(text("1001"), "rank");
    MovementStartWindow* window = MovementStartWindow::create(events({dict}));
    ASSERT_NE(window, nullptr);
    window->showMovementStateRank();
    EXPECT_EQ(window->getMyPosition()->getString(), "Your rank: 1000+");
    ASSERT_EQ(window->getRankRowCount(), 5U);
    // Rows are laid from the last to the first.
    const auto cellOf = [window](size_t fromTop) { return window->getRankRowCell(4 - fromTop); };
    // Second place: a medal takes the number's place, so just one of the two may be visible.
    EXPECT_TRUE(cellOf(1)->getMedal()->isVisible());
    EXPECT_FALSE(cellOf(1)->getNumText()->isVisible());
    // The second row has an abbreviation, which goes before the name in brackets; the first row's
    // is empty and leaves no brackets behind.
    EXPECT_EQ(cellOf(1)->getNameText()->getString(), "(ABC)Kim");
    EXPECT_EQ(cellOf(0)->getNameText()->getString(), "Kim");
    EXPECT_FALSE(cellOf(3)->getMedal()->isVisible());
    EXPECT_EQ(cellOf(3)->getNumText()->getString(), "7");
    EXPECT_FALSE(cellOf(3)->getLeftHalf()->isVisible()) << "not the player's own row";
    // Ranks above 1000 are not written out, neither in the row nor in the player's own line above.
    EXPECT_EQ(cellOf(4)->getNumText()->getString(), "1000+");
    EXPECT_TRUE(cellOf(4)->getLeftHalf()->isVisible()) << "the player's own row";
    EXPECT_FALSE(window->getRightButton()->isEnabled());
}

TEST_F(MovementTest, AThousandRowsMakeOnlyTheCellsNearTheView)
{
    // A thousand rows in each stage; the page joins two stages, which gives the 2000 below.
    MovementStartWindow* window = MovementStartWindow::create(events({staged(700001, 3, 2, 1000)}));
    ASSERT_NE(window, nullptr);
    window->showMovementStateRank();
    ASSERT_EQ(window->getRankRowCount(), 2000U);
    // Every row has a place in the list, but its cell stays null until it comes near the view.
    // Counting those that aren't null shows how many were really built.
    size_t made = 0;
    for (size_t i = 0; i < window->getRankRowCount(); ++i) {
        made += window->getRankRowCell(i) != nullptr;
    }
    EXPECT_GT(made, 5U);
    EXPECT_LT(made, 40U);
    // Rows are laid from the last to the first, so the highest index is at the top.
    EXPECT_NE(window->getRankRowCell(1999), nullptr) << "the top of the page is on show";
    // Offset 0, 0 is the bottom of the content. The jump isn't animated, so the cells are
    // exchanged before the next line looks at them.
    window->getScrollView()->setContentOffset({0, 0}, false);
    EXPECT_NE(window->getRankRowCell(0), nullptr) << "scrolled to the bottom, the last row is made";
    // The top cell is given up once it is far from the view, so scrolling doesn't pile up cells.
    EXPECT_EQ(window->getRankRowCell(1999), nullptr);
}

TEST_F(MovementTest, ARankAwardRowShowsUpToFiveRewardsAndNamesTheOneUnderTheFinger)
{
    // A resource, an item and another resource: the item's amount comes from its nested "num", the
    // resources' from "value". Amounts here have no thousands separator.
    auto* three = engine::Array::create({resourceReward(5, 500), itemReward(200401, 2), resourceReward(1, 9000)});
    MovementRankAward* row = MovementRankAward::create(three, true, "1");
    scene->addChild(row);
    EXPECT_EQ(row->getRankLabel()->getString(), "Rank 1");
    EXPECT_TRUE(row->showsRedFlag());
    EXPECT_TRUE(row->getSlot(3)->isVisible());
    EXPECT_FALSE(row->getSlot(4)->isVisible());
    EXPECT_EQ(row->getSlotAmount(2)->getString(), "2");
    EXPECT_EQ(row->getSlotAmount(3)->getString(), "9000");
    EXPECT_EQ(row->getItemName(2), "Speed-up");

    // The middle of the 90-point slot, turned into screen coordinates because touches are given in
    // those.
    const engine::Vec2 slot2 = row->getSlot(2)->convertToWorldSpace({45, 45});
    down(slot2);
    EXPECT_TRUE(row->getNameTip()->isVisible());
    EXPECT_EQ(row->getNameLabel()->getString(), "Speed-up");
    // One tip serves all the slots and is moved over the one that is touched.
    EXPECT_FLOAT_EQ(row->getNameTip()->getPositionX(), row->getSlot(2)->getPositionX());
    up(slot2);
    EXPECT_FALSE(row->getNameTip()->isVisible());

    // The fourth slot has no reward and is hidden, yet its place can still be touched; the row has
    // to check the visibility itself.
    down(row->getSlot(4)->convertToWorldSpace({45, 45}));
    EXPECT_FALSE(row->getNameTip()->isVisible()) << "a hidden slot names nothing";

    auto* seven = engine::Array::create();
    for (int i = 0; i < 7; ++i) {
        seven->addObject(resourceReward(1, i + 1));
    }
    MovementRankAward* full = MovementRankAward::create(seven, false, "4-10");
    EXPECT_FALSE(full->showsRedFlag());
    // Seven rewards meet five slots: the first five are shown and the other two are dropped.
    EXPECT_TRUE(full->getSlot(5)->isVisible());
    EXPECT_EQ(full->getSlotAmount(5)->getString(), "5");
}

// The text is a list of language keys divided by bars. Its order sets the lines, so the keys are
// mixed up here to show that their numbers play no part.
TEST_F(MovementTest, TheLetterShowsItsFourLinesAndLetsTheTutorialGoOnOnce)
{
    observe("guide_index_change");
    // Set before the letter is made, because its lines are filled in at that time.
    WorldData::shared()->playerInfo.nickName = "Ysolde";
    LetterWindow* letter = LetterWindow::create("k3|k2|k5|k4");
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->getLine(1)->getString(), "Third");
    EXPECT_EQ(letter->getLine(2)->getString(), "Hello Ysolde");
    EXPECT_EQ(letter->getLine(3)->getString(), "Fifth");
    EXPECT_EQ(letter->getLine(4)->getString(), "Fourth");
    PopupWindowManager::getInstance()->addPopupView(letter, false, true, nullptr);
    tap({20, 20});
    // The second tap arrives while the letter is already closing and must not announce it again.
    tap({20, 20});
    run(1);
    EXPECT_EQ(PopupWindowManager::getInstance()->getCurrentPopupView(), nullptr);
    // The complete list of notices is compared, so an extra one would fail the test. The opening
    // notice carries the letter's own text, which tells the tutorial which letter it was.
    EXPECT_EQ(notices, (std::vector<std::string>{"guide_index_change:\"OPEN_Letter_k3|k2|k5|k4\"",
                                                 "guide_index_change:\"Letter_WAITING\""}))
        << "built, and gone once";

    // The empty part between two bars has to count as a part; skipping it would move k5 and k4 up
    // by one line.
    LetterWindow* gap = LetterWindow::create("k3||k5|k4");
    EXPECT_EQ(gap->getLine(2)->getString(), "") << "an empty part leaves its own line empty";
    EXPECT_EQ(gap->getLine(3)->getString(), "Fifth");
    EXPECT_EQ(gap->getLine(4)->getString(), "Fourth");
    LetterWindow* short_ = LetterWindow::create("k4");
    EXPECT_EQ(short_->getLine(1)->getString(), "Fourth");
    EXPECT_EQ(short_->getLine(2)->getString(), "") << "a text of fewer keys leaves the other lines empty";
    EXPECT_EQ(short_->getLine(4)->getString(), "");
}

TEST_F(MovementTest, TheTipWindowCountsToTheStartThenTheEndAndShowsThreeRewards)
{
    // Starts in a minute and a half, so the window first counts to the start.
    engine::Dictionary* dict = eventDict(700002, 1, kNow + 90, kNow + kDay);
    auto* five = engine::Array::create();
    for (int i = 1; i <= 5; ++i) {
        five->addObject(resourceReward(1, i * 100));
    }
    // The item stands behind the resources, past the three rewards the window shows.
    five->addObject(itemReward(200401, 3));
    dict->setObject(five, "rewardLst");
    MovementTipWindow* window = MovementTipWindow::create(events({dict}));
    ASSERT_NE(window, nullptr);
    window->updateTime(0);
    EXPECT_EQ(window->getCountDown()->getString(), "Starts in 00:01:30");
    EXPECT_EQ(window->getRewardCount(3)->getString(), "300");
    // Ten seconds after the start the same window counts to the end instead.
    WorldData::shared()->setsWorldsTime(kNow + 100, 0);
    window->updateTime(1);
    // rfind with position 0 asks whether the text begins with this; the time behind it is left
    // open.
    EXPECT_EQ(window->getCountDown()->getString().rfind("Active: ", 0), 0U);
    WorldData::shared()->setsWorldsTime(kNow + 2 * kDay, 0);
    // Read after the clock has moved but before the update, so it is still the text from the
    // running event.
    const std::string last = window->getCountDown()->getString();
    window->updateTime(1);
    EXPECT_EQ(window->getCountDown()->getString(), last) << "an ended event keeps its last count-down";

    // The list's rank bands: the first band's rewards are shown.
    engine::Dictionary* banded = eventDict(700003, 1, 0, 0);
    auto* band = engine::Dictionary::create();
    // Here the list's entry is a band that holds its own "reward" list, and not a reward itself.
    // The window has to tell the two forms apart.
    band->setObject(engine::Array::create({itemReward(200401, 2)}), "reward");
    banded->setObject(engine::Array::create({band}), "rewardLst");
    MovementTipWindow* always = MovementTipWindow::create(events({banded}));
    always->updateTime(0);
    EXPECT_EQ(always->getCountDown()->getString(), "Always on");
    EXPECT_EQ(always->getRewardName(1)->getString(), "Speed-up");
    // A gift of 2 with the count 42: the tip shows the count, unlike the points page, which shows
    // the gift.
    EXPECT_EQ(always->getRewardCount(1)->getString(), "42") << "the tip reads an item's count";
}

TEST_F(MovementTest, TheRatingPromptClosesOnATapOutsideAndTheEventPageShowsItsExchange)
{
    StarFiveMissionWindow* prompt = StarFiveMissionWindow::create();
    PopupWindowManager::getInstance()->addPopupView(prompt, false, true, nullptr);
    run(1);
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    // 150 points above the middle are inside the 420-point dialog and off the button, so the tap
    // must do nothing.
    tap({screen.width / 2, screen.height / 2 + 150});
    EXPECT_EQ(PopupWindowManager::getInstance()->getCurrentPopupView(), prompt) << "inside the dialog, off its button";
    tap({10, 10});
    EXPECT_EQ(PopupWindowManager::getInstance()->getCurrentPopupView(), nullptr);

    MovementEventObj* event = events({eventDict(600003, 6, kNow - 10, kNow + kDay)});
    // An empty value and "0" hide the button, other values show it. The record is changed and a
    // new page made for each, because the page reads it when it is built.
    for (const auto& [exchange, shown] : {std::pair{"", false}, {"0", false}, {"1", true}, {"2", true}}) {
        event->exchange = exchange;
        MovementWindow* page = MovementWindow::create(event);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getRewardButton()->isVisible(), shown) << exchange;
        EXPECT_EQ(page->getPictureNode()->getChildrenCount(), 3U) << "the default banner: picture, name, description";
    }
}

// An offer gets a page when it has a popup value above 0, can be bought and hasn't ended. Larger
// popup values come first.
TEST_F(MovementTest, TheRechargeEventPagesTheMarkedOffersLargestFirst)
{
    struct Offer {
        const char* id;
        const char* type;
        int popup;
        int end;
        int canBuy;
    };
    // Offer 13 has ended, 14 has a code other than 0 and 15 has no popup value. Offer 16 is of
    // type 4 and is kept although its end is 0; 17 is of type 2 and is left out despite its popup
    // value of 8.
    const Offer offers[] = {
        {"10", "3", 5, kNow + 100, 0}, {"11", "3", 9, kNow + 100, 0}, {"12", "3", 5, kNow + 100, 0},
        {"13", "3", 7, kNow - 1, 0},   {"14", "3", 7, kNow + 100, 2}, {"15", "3", 0, kNow + 100, 0},
        {"16", "4", 1, 0, 0},          {"17", "2", 8, kNow + 100, 0},
    };
    for (const Offer& o : offers) {
        auto offer = std::make_shared<GoldSwapItem>();
        offer->id = o.id;
        offer->type = o.type;
        offer->popup = o.popup;
        offer->end = o.end;
        offer->canBuyCode = o.canBuy;
        WorldData::shared()->storeOffers[o.id] = offer;
    }
    std::vector<std::string> order;
    for (const auto& page : RechargeMOVEMENTWindow::popupOffers()) {
        order.push_back(page->offerId);
    }
    // The popup values behind this order are 9, 5, 5 and 1.
    EXPECT_EQ(order, (std::vector<std::string>{"11", "10", "12", "16"}))
        << "ended, unbuyable and unmarked offers have no page; equal values keep their id order";

    // Must be set before the window is made, which picks its first page by it. Offer 12 is third
    // in the order, so pages are counted from 1.
    WorldData::shared()->payPopupId = "12";
    // A card 540 by 500 points. It is written before create, which needs the layout.
    writeLayout("MoneySaleAdWindow", R"(<layout size="640 852"><node at="50 295" anchor="0" size="540 500">
  <panel name="m_touchNode" at="50% 50%" anchor="0.5" size="540 500"/></node></layout>)");
    RechargeMOVEMENTWindow* window = RechargeMOVEMENTWindow::create(13);
    ASSERT_NE(window, nullptr);
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    EXPECT_EQ(window->getPageCount(), 4);
    EXPECT_EQ(window->getCurrentPage(), 3) << "it opens on the offer to show first";
    EXPECT_TRUE(window->getLeftArrow()->isEnabled());
    EXPECT_TRUE(window->getRightArrow()->isEnabled());
    // The mark of the page on show has one child more. The marks are indexed from 0, so page 3 is
    // index 2.
    EXPECT_EQ(window->getPageMarks()[2]->getChildrenCount(), 1U);
    EXPECT_EQ(window->getPageMarks()[0]->getChildrenCount(), 0U);
    // The arrows stand under the page strip, and the marks under both.
    EXPECT_EQ(window->getLeftArrow()->getZOrder(), 2);
    EXPECT_EQ(window->getRightArrow()->getZOrder(), 2);
    EXPECT_EQ(window->getStrip()->getZOrder(), 3);
    for (const auto& mark : window->getPageMarks()) {
        EXPECT_EQ(mark->getZOrder(), 0);
    }

    // A positive distance moves the finger to the left, towards the next page. The way is made in
    // two steps so that the window sees it as a movement, and the run lets the slide finish.
    const auto drag = [this](float distance) {
        down({400, 300});
        move({400 - distance / 2, 300});
        move({400 - distance, 300});
        up({400 - distance, 300});
        run(0.5f);
    };
    // The two distances, 95 and 105, close in on the length from which a drag turns the page.
    drag(95);
    EXPECT_EQ(window->getCurrentPage(), 3) << "a short drag springs back";
    drag(105);
    EXPECT_EQ(window->getCurrentPage(), 4);
    EXPECT_FALSE(window->getRightArrow()->isEnabled()) << "the last page";
    drag(-105);
    EXPECT_EQ(window->getCurrentPage(), 3);

    // The offer named is not the one on show: the window closes for a purchase of any of them.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("recharge_open_mail",
                                                                                         text("10"));
    run(1);
    EXPECT_EQ(PopupWindowManager::getInstance()->getCurrentPopupView(), nullptr) << "a purchase closes it";
}

// Adds the repay controller to the event fixture. The track, the rows and the bubble all read from
// that controller, so a test fills it before making the window.
class RepayTest : public MovementTest {
protected:
    void SetUp() override
    {
        MovementTest::SetUp();
        WorldData::shared()->platformName = "test";
    }
    void TearDown() override
    {
        // Drops the levels and pay points, which would otherwise be there for the next test.
        ReBuyController::destroyInstance();
        MovementTest::TearDown();
    }

    /// A running repay event of the thresholds, each level with `rewards` rewards, at these pay points.
    static void event(const std::vector<int>& thresholds, int rewards, int points)
    {
        auto* levels = engine::Array::create();
        for (int threshold : thresholds) {
            auto* list = engine::Array::create();
            for (int r = 0; r < rewards; ++r) {
                // Two kinds of resource by turns, so neighbouring rewards in a row differ.
                list->addObject(resourceReward(r % 2 ? 5 : 1, 100));
            }
            auto* level = engine::Dictionary::create();
            level->setObject(text(std::to_string(threshold)), "point");
            level->setObject(list, "reward");
            levels->addObject(level);
        }
        auto* info = engine::Dictionary::create();
        // Repay times are given in milliseconds, unlike the seconds of the event list. The int64_t
        // makes the product 64 bits wide whatever the constants are changed to.
        info->setObject(text(std::to_string(int64_t{kNow - kDay} * 1000)), "startTime");
        info->setObject(text(std::to_string(int64_t{kNow + kDay} * 1000)), "endTime");
        info->setObject(text(std::to_string(points)), "payPoint");
        info->setObject(levels, "payRewards");
        ReBuyController::getInstance()->initRebuyData(info);
    }
};

TEST_F(MovementTest, TheRechargePageMarksSitHalfTheCardBelowTheMiddleOnShortScreensAndSixTenthsOnTallOnes)
{
    // Two offers make two pages and so two marks, both at the same height.
    for (const char* id : {"10", "11"}) {
        auto offer = std::make_shared<GoldSwapItem>();
        offer->id = id;
        offer->type = "3";
        offer->popup = 5;
        offer->end = kNow + 100;
        WorldData::shared()->storeOffers[id] = offer;
    }
    writeLayout("MoneySaleAdWindow", R"(<layout size="640 852"><node at="50 295" anchor="0" size="540 500">
  <panel name="m_touchNode" at="50% 50%" anchor="0.5" size="540 500"/></node></layout>)");
    // A card 500 high: the marks stand at h / 2 - 250 below 900 points, else at h / 2 - 300.
    for (const auto& [height, markY] : {std::pair{852, 176.0F}, std::pair{899, 199.5F}, std::pair{900, 150.0F},
                                        std::pair{1136, 268.0F}, std::pair{1386, 393.0F}}) {
        SCOPED_TRACE(height);
        // The screen comes before the window, because the marks are placed by the height found
        // when the window is made.
        useScreen(height);
        RechargeMOVEMENTWindow* window = RechargeMOVEMENTWindow::create(13);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->getPageMarks().size(), 2U);
        for (const auto& mark : window->getPageMarks()) {
            EXPECT_FLOAT_EQ(mark->getPositionY(), markY);
        }
    }
}
TEST_F(RepayTest, TheTrackShowsFiveSegmentsAroundTheNextLevelAndFewerLevelsAsTheyAre)
{
    // Level k asks for k × 100 points, so a score tells at once which level comes next.
    const std::vector<int> twelve = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100};
    struct Case {
        std::vector<int> thresholds;
        int points;
        int begin;
        int last;
        const char* firstLine;
    };
    // The track covers at most five segments. It starts at 0 while the next level is low, moves
    // along so that level 8 has levels 4 to 9 around it, and stops at the end: beyond the last
    // level it shows 6 to 11.
    const Case cases[] = {
        {twelve, 50, 0, 5, "50 to go"},       // below level 1
        {twelve, 300, 0, 5, "100 to go"},     // exactly on level 3: the next is level 4
        {twelve, 750, 4, 9, "50 to go"},      // level 8 next
        {twelve, 5000, 6, 11, "All reached"}, // beyond the last
        {{100, 200}, 150, 0, 2, "50 to go"},  // fewer levels than the track has room for
    };
    for (const Case& c : cases) {
        event(c.thresholds, 3, c.points);
        RepayWindow* window = RepayWindow::create();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getTrackBegin(), c.begin) << c.points;
        EXPECT_EQ(window->getTrackLast(), c.last) << c.points;
        // The first line gives the points missing to the next level: 800 - 750 = 50, while a score
        // of exactly 300 has level 3 behind it and needs 100 more.
        EXPECT_EQ(window->getDescription()->getString(), std::string(c.firstLine) + "\nBy mail") << c.points;
        // The bar is scaled by a share. Scores far below or beyond the track must not turn it over
        // or draw it past its end.
        EXPECT_GE(window->getBar()->getScaleX(), 0.0f);
        EXPECT_LE(window->getBar()->getScaleX(), 1.0f);
        // The list has a row for every level, however few of them the track shows.
        EXPECT_EQ(window->numberOfCellsInTableView(nullptr), c.thresholds.size());
    }
}

TEST_F(RepayTest, AfterTheWideGrowthTheLastMarkerShowsItsPopFromAFifth)
{
    event({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100}, 1, 50);
    // The points are added after the data came in and before the window is made, so it opens with
    // a gain to animate.
    ReBuyController::getInstance()->addBuyPoint(650); // level 7 is next: the wide track slides
    RepayWindow* window = RepayWindow::create();
    ASSERT_NE(window, nullptr);
    // This track goes from 1 to 8, seven segments instead of the usual five, because the growth
    // has to slide along it.
    ASSERT_EQ(window->getTrackBegin(), 1);
    ASSERT_EQ(window->getTrackLast(), 8);
    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
    // The markers are tagged with their level, so the last one is tag 8.
    engine::Node* last = window->getMarkerRow()->getChildByTag(8);
    ASSERT_NE(last, nullptr);
    EXPECT_FLOAT_EQ(last->getScale(), 0) << "hidden until the slide";
    bool popped = false;
    // Steps frame by frame for at most six seconds, 48 frames each, because the scale of 0.2 lasts
    // too short a time to be met by one long run.
    for (int frame = 0; frame < 48 * 6 && !popped; ++frame) {
        run(1.0F / 48);
        if (std::abs(last->getScale() - 0.2F) < 1e-3F) {
            popped = true;
            // Looked at in the very frame the pop begins: with an opacity of 0 the marker would
            // grow unseen.
            EXPECT_GT(last->getOpacity(), 0) << "the pop from 0.2 is drawn before the marker fades in";
        }
    }
    EXPECT_TRUE(popped);
    run(2);
    // The markers rest at 0.6 of their size once the growth is over.
    EXPECT_FLOAT_EQ(last->getScale(), 0.6F);
    EXPECT_EQ(last->getOpacity(), 255);
}

TEST_F(RepayTest, RowsGrowALineForEverySixRewardsAndATouchedRewardShowsItsBubble)
{
    event({100, 200}, 7, 150);
    RepayWindow* window = RepayWindow::create();
    ASSERT_NE(window, nullptr);
    // Six rewards fit on a line, so seven need a second one: 150 points for the row and 100 for
    // the extra line.
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 0).height, 250.0f) << "two lines of rewards";
    // There are two levels; index 2 is past the last and has no height.
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 2).height, 0.0f);
    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
    auto* row = dynamic_cast<RepayCell*>(window->tableCellAtIndex(window->getTableView(), 0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getTitle()->getString(), "Level 1 at 100");
    EXPECT_EQ(row->getRewardNode()->getChildrenCount(), 7U);

    // A request is an array of two texts and two numbers. The first text, the reward's name, goes
    // to the label with tag 2.
    auto* request = engine::Array::create(
        {text("Gold"), text("Shiny"), engine::Integer::create(100), engine::Integer::create(200)});
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg.repay.view.show.des",
                                                                                         request);
    EXPECT_TRUE(window->getBubble()->isVisible());
    EXPECT_EQ(dynamic_cast<RVLabel*>(window->getBubble()->getChildByTag(2))->getString(), "Gold");
    // The same notification closes the bubble: a text fails the test for an array, and that is
    // taken as the sign to hide.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg.repay.view.show.des",
                                                                                         text("no"));
    EXPECT_FALSE(window->getBubble()->isVisible()) << "a request that is no array hides the bubble";
}

TEST_F(RepayTest, ARewardDrawsTheIconOfItsResourceOnItsQualityAndNoBlankWhereItsKindHasNone)
{
    struct Case {
        int type;
        size_t pictures;
        int quality; // of the ground under the icon, when there is one
    };
    // Wood on the plain ground, gold on the ground of quality 2; power and the fourth kind have no icon of their own.
    const Case cases[] = {{0, 2, 0}, {5, 2, 2}, {4, 0, -1}, {9, 0, -1}, {13, 0, -1}};
    // Each ground a frame of its own: a sprite shows a frame when it has its texture and its rectangle.
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    // The RefPtr keeps its own count, so the one that came with new is given back here; otherwise
    // the texture would never be freed.
    texture->release();
    // Four by two points of four bytes each, all white. The content doesn't matter, as the frames
    // are told apart by their rectangles.
    texture->initWithImage(engine::Image(4, 2, std::vector<uint8_t>(4 * 2 * 4, 255)));
    // Quality 0 takes the left half of the texture and quality 2 the right half, each under the
    // name that the cell will look up.
    for (const int quality : {0, 2}) {
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create(texture.get(), engine::Rect(static_cast<float>(quality), 0, 2, 2)),
            RVUsualMeths::getItemBgByColor(quality));
    }
    ASSERT_NE(RVReloadRes::get_sf(RVUsualMeths::getItemBgByColor(0)), nullptr);
    // If both qualities gave the same frame, the check on the ground below would pass for a wrong
    // quality too.
    ASSERT_NE(RVReloadRes::get_sf(RVUsualMeths::getItemBgByColor(0)),
              RVReloadRes::get_sf(RVUsualMeths::getItemBgByColor(2)));
    for (const Case& c : cases) {
        RepayItemCell* cell = RepayItemCell::create(std::to_string(c.type), c.type, 100);
        ASSERT_NE(cell, nullptr);
        // Two pictures are the ground and the icon on it. A kind without an icon must have
        // neither, so no empty ground is left behind, but it still shows its amount.
        EXPECT_EQ(cell->getIconNode()->getChildrenCount(), c.pictures) << "type " << c.type;
        EXPECT_EQ(cell->getCountLabel()->getString(), "100") << "type " << c.type;
        if (c.quality >= 0 && cell->getIconNode()->getChildrenCount() > 0) {
            // The ground is added first so that it lies under the icon, which makes it the first
            // child.
            const auto* ground = dynamic_cast<engine::Sprite*>(cell->getIconNode()->getChildren().front());
            ASSERT_NE(ground, nullptr) << "type " << c.type;
            EXPECT_TRUE(ground->isFrameDisplayed(RVReloadRes::get_sf(RVUsualMeths::getItemBgByColor(c.quality))))
                << "type " << c.type;
        }
    }
}

// Starts at stage 1 with 300 seconds to wait. Tests move the world clock to make it ready, and
// pass the server's answers straight to the handler.
class OnlineRewardTest : public MovementTest {
protected:
    void SetUp() override
    {
        MovementTest::SetUp();
        // Each stage offers two items. They are numbered 1 and 2 in the table, in the window and
        // in the claim.
        loadTable(R"(<Group name="onlinereward">
  <r id="1" time="300" item1id="200401" item1num="2" item1limit="0" item2id="200021" item2num="1" item2limit="1"/>
  <r id="2" time="900" item1id="200401" item1num="3" item1limit="0" item2id="200026" item2num="1" item2limit="0"/>
</Group>)");
        // After the table, which the stage's items are read from. With the clock at kNow, the
        // stage is ready at kNow + 300.
        OnlineRewardController::getInstance()->updateReward(1, 300);
    }

    // Collecting closes the window, so a test that claims more than once opens a new one each
    // time.
    OnlineRewardWindow* open()
    {
        OnlineRewardWindow* window = OnlineRewardWindow::create();
        PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
        return window;
    }

    // The middles of the two click areas in the ActiveTimeReward layout.
    engine::Vec2 itemCentre(int item) const { return item == 1 ? engine::Vec2{190, 426} : engine::Vec2{450, 426}; }

    // An answer gives its code, the stage that is current from now on and the seconds until that
    // stage is ready.
    void answer(int ret, int next, int rest)
    {
        DseOLReward reply;
        reply.set_ret(ret);
        reply.set_olrewardid(next);
        reply.set_resttime(rest);
        OnlineRewardReceive::handleResponse(reply, 0);
    }
};

TEST_F(OnlineRewardTest, NothingIsChosenUntilTheStageCanBeCollected)
{
    OnlineRewardWindow* window = open();
    EXPECT_FALSE(window->isReady());
    EXPECT_EQ(window->getCountText(1)->getString(), "x2");
    // A tap before the time is up must leave no choice behind, or the button would be usable the
    // moment the stage is ready.
    tap(itemCentre(2));
    EXPECT_EQ(window->getChosenItem(), 0);
    EXPECT_FALSE(window->getCollectButton()->isEnabled());

    // Exactly the due second, which already counts as ready.
    WorldData::shared()->setsWorldsTime(kNow + 300, 0);
    // An elapsed time of 0 is enough, because the window compares with the world clock and doesn't
    // add up the steps.
    window->update(0);
    EXPECT_TRUE(window->isReady());
    EXPECT_EQ(window->getContentText()->getString(), "Choose one.");
    EXPECT_FALSE(window->getCollectButton()->isEnabled()) << "usable only after a choice";
    tap(itemCentre(1));
    // The second choice replaces the first; two marks at once would leave open which item is
    // claimed.
    tap(itemCentre(2));
    EXPECT_EQ(window->getChosenItem(), 2);
    EXPECT_FALSE(window->getCheckMark(1)->isVisible());
    EXPECT_TRUE(window->getCheckMark(2)->isVisible());
    EXPECT_TRUE(window->getCollectButton()->isEnabled());

    window->onCollectClick();
    const std::vector<DceOLReward> claims = requestsOf<DceOLReward>();
    ASSERT_EQ(claims.size(), 1U);
    EXPECT_EQ(claims[0].id(), 1);
    // Items are counted from 1 in the request as well, so the 2 is the second item and not a
    // third.
    EXPECT_EQ(claims[0].itemidx(), 2);
    // The window closes when the claim is sent and doesn't wait for the answer.
    EXPECT_EQ(PopupWindowManager::getInstance()->getCurrentPopupView(), nullptr);
}

TEST_F(OnlineRewardTest, TheOutcomeOfAClaimShowsOnlyOnceTheServerAnswers)
{
    // Set before the window opens, so it is ready from the start and takes a choice at once.
    WorldData::shared()->setsWorldsTime(kNow + 300, 0);
    OnlineRewardWindow* window = open();
    tap(itemCentre(1));
    window->onCollectClick();
    EXPECT_TRUE(hints().empty()) << "nothing is told before the answer";
    EXPECT_EQ(PopupWindowManager::getInstance()->getCurrentPopupView(), nullptr);

    // A code with a text in the language file: it opens a message, and the stage stays where it
    // was despite the 0 in the answer.
    answer(5311, 0, 0);
    EXPECT_TRUE(hints().empty()) << "a refusal is no success";
    EXPECT_NE(PopupWindowManager::getInstance()->getCurrentPopupView(), nullptr) << "it tells its reason";
    EXPECT_EQ(OnlineRewardController::getInstance()->getCurrentIndex(), 1);
    // The refusal's message is taken away, so the checks in the loop see only what the next
    // answers open.
    PopupWindowManager::getInstance()->removeAllPopupView();

    // One code just above the range that has reasons and one below it. Neither may open a message
    // or be told as a success.
    for (const int code : {10000, -5}) {
        open()->onCollectClick();
        answer(code, 0, 0);
        EXPECT_EQ(PopupWindowManager::getInstance()->getCurrentPopupView(), nullptr)
            << code << ": only codes 1 to 9999 name a reason";
        EXPECT_TRUE(hints().empty()) << code;
    }

    // Code 0 only brings the state up to date; it names stage 1 as ready again.
    answer(0, 1, 0);
    EXPECT_TRUE(hints().empty()) << "a state answer tells nothing";

    open()->onCollectClick();
    // Code -1 grants the claim. The same answer moves on to stage 2 with its 900 seconds, and the
    // one hint so far comes from it.
    answer(-1, 2, 900);
    ASSERT_EQ(hints().size(), 1U);
    EXPECT_EQ(hints().back(), "Reward collected.");
    EXPECT_EQ(OnlineRewardController::getInstance()->getCurrentIndex(), 2);
}

} // namespace
