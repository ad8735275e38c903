// The alliance's edit page without a server: the column of panels by rank and its layout as panels open and close,
// a panel's taps, the recruitment switch, the name and tag checks and changes, the introduction, the rank titles and
// the language row. Answers come through the alliance reply handler, as the server's would.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/RVInputFieldMultiLine.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/AllianceOptReceice.h"
#include "view/popup/alliance/LangList.h"
#include "view/popup/alliance/UpdateUnionInfoWindow.h"

#include "DceAllianceOpt.pb.h"
#include "DseAllianceOpt.pb.h"
#include "RequestOperations.h"

#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The panel's layout, cut down to the nodes the tests reach. The heights matter: the header m_bg
// is 100 tall and the areas that open under it are 200 (introduction), 100 (recruitment), 150
// (name), 150 (tag), 250 (language) and 400 (rank titles). The expected column heights, offsets
// and positions below are sums of these numbers, so a changed size here changes them too.
constexpr const char* kPanelLayout = R"(<layout size="640 0">
  <panel name="m_bgSprite" at="0 0" anchor="0 1" size="640 128"/>
  <node name="m_bg" at="0 0" anchor="0 1" size="640 100"/>
  <node name="m_bg2" at="0 0" anchor="0 1" size="640 100"/>
  <node name="m_itemcon" size="0 0"/><RVLabel name="m_nameTxt"/><sprite name="m_arrow"/>
  <node name="m_funNode1" at="0 -100" anchor="0 1" size="640 200" visible="false">
    <node name="m_announceNode" at="0 0" anchor="0" size="640 200">
      <panel name="m_announce_text_bg" at="320 190" anchor="0.5 1" size="500 150"/>
    </node>
    <RVLabelTTF name="m_announceTxt"/>
    <button name="m_btnEdit" size="100 40" on="onEditClick"/><button name="m_btnSave" size="100 40" on="onSaveClick"/>
  </node>
  <node name="m_funNode2" at="0 -100" anchor="0 1" size="640 100" visible="false">
    <RVLabel name="m_tipResuitTxt"/>
    <sprite name="m_touchBtnBg" image="shezhi_di1.png" at="288 50" anchor="0.5" scale="68 30"/>
    <sprite name="m_touchBtn1" image="shezhi_yuan1.png" at="256 50" anchor="0.5" scale="28 28"/>
  </node>
  <node name="m_funNameNode" at="0 -100" anchor="0 1" size="640 150" visible="false">
    <RVLabel name="m_nameTip1"/><RVLabel name="m_nameTip2" color="#102030"/><RVLabel name="m_modifyNameTxt"/>
    <RVLabel name="m_nameGoldTxt"/><node name="m_inputNameNode" size="0 0"/>
    <button name="m_modifyBtn" size="100 40" on="modifyNameClick"/>
    <node name="m_nameOKNode" size="0 0"><sprite tag="0"/><sprite tag="1"/></node>
  </node>
  <node name="m_funAbbrNode" at="0 -100" anchor="0 1" size="640 150" visible="false">
    <RVLabel name="m_abbrTip1"/><RVLabel name="m_abbrTip2"/><RVLabel name="m_modifyAbbrTxt"/>
    <RVLabel name="m_abbrGoldTxt"/><node name="m_inputAbbrNode" size="0 0"/><sprite name="m_brifGold"/>
    <button name="m_modifyAbbrBtn" size="100 40" on="modifyAbbrClick"/>
    <node name="m_abbrOKNode" size="0 0"><sprite tag="0"/><sprite tag="1"/></node>
  </node>
  <node name="m_allianceLangNode" at="0 -100" anchor="0 1" size="640 250" visible="false">
    <RVLabel name="m_allianceLangIntr"/><node name="m_langList" at="20 20" anchor="0" size="600 200"/>
  </node>
  <node name="m_funRankNode" at="0 -100" anchor="0 1" size="640 400" visible="false">
    <RVLabel name="m_oldTitle"/><RVLabel name="m_newTitle"/><RVLabel name="m_rankTip"/>
    <RVLabelTTF name="m_rank1Txt"/><RVLabelTTF name="m_rank2Txt"/><RVLabelTTF name="m_rank3Txt"/>
    <RVLabelTTF name="m_rank4Txt"/><RVLabelTTF name="m_rank5Txt"/>
    <node name="m_inputRank1" size="0 0"/><node name="m_inputRank2" size="0 0"/><node name="m_inputRank3" size="0 0"/>
    <node name="m_inputRank4" size="0 0"/><node name="m_inputRank5" size="0 0"/>
    <sprite name="m_check1"/><sprite name="m_check2"/><sprite name="m_check3"/><sprite name="m_check4"/>
    <sprite name="m_check5"/>
    <button name="m_rankBtn" size="100 40" on="modifyRankClick"/>
  </node>
</layout>)";

// Sets up a member of rank 5 in an alliance with known texts, prices, rights and languages, and
// gives the tests hands to open panels, type, tap and answer. Tests that need another rank,
// language or set of titles change the record before openWindow, because the window reads it as it
// opens.
class AllianceEditTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // Each hint is one short word, so an assertion on a hint's text tells which check spoke.
        // The file has to be written before loadLanguageINI reads it.
        writeFile("regional/language_en.ini",
                  "230013=usual\n230806=length\n230804=space\n230807=special\n230805=taken\n120006=blocked\n"
                  "230426=tag usual\n230418=renamed\n230429=retagged\n230445=intro saved\n230446=open\n"
                  "230447=closed\n230437=titles saved\n230432=speaks {0}\n230304=R1\n230305=R2\n230306=R3\n"
                  "230307=R4\n230308=R5\n230427=Change\n230428=Free\n120801=English\n120802=French\n"
                  "120803=Any\n");
        RegionalController::shared()->loadLanguageINI();
        writeLayout("UpdateUnionInfoWindow", R"(<layout><node name="m_funNode" at="0 100" anchor="0" size="640 600"/>
</layout>)");
        writeLayout("UpdateUnionInfoItem", kPanelLayout);
        writeLayout("UpdateUnionLanguageItem", R"(<layout size="280 100">
  <node name="m_clickNode" at="0 0" anchor="0" size="110 100"/>
  <node name="m_celectNode" size="0 0"><sprite tag="1"/></node>
  <RVLabel name="m_langText"/><sprite name="m_langFlag"/>
</layout>)");
        // One row of rights for each rank used: 7101 for rank 1, 7104 for rank 4, 7105 for rank 5.
        // Rank 4 may change the introduction, recruitment and language, which gives panels 0, 1
        // and 4; rank 5 may change everything and gets all six; rank 1 gets none.
        loadTable(R"(<Group name="union_rights">
  <r id="7101" change_motto="0" union_recruit="0" name="0" change_shortname="0" change_language="0" change_rankname="0"/>
  <r id="7104" change_motto="1" union_recruit="1" name="0" change_shortname="0" change_language="1" change_rankname="0"/>
  <r id="7105" change_motto="1" union_recruit="1" name="1" change_shortname="1" change_language="1" change_rankname="1"/>
</Group>)");
        // The row with show="0" must stay out of the list, so the listed indexes are 0 for en, 1
        // for fr and 2 for the row without a code. That last row is also the one marked when the
        // alliance's language is not listed.
        loadTable(R"(<Group name="union_language">
  <row id="9500" show="1" code="en" icon="flag_en" lang_name="120801"/>
  <row id="9501" show="0" code="de" icon="flag_de" lang_name="120899"/>
  <row id="9502" show="1" code="fr" icon="flag_fr" lang_name="120802"/>
  <row id="9503" show="1" code="" icon="" lang_name="120803"/>
</Group>)");
        UnionManager::purgeData();
        WorldData* world = WorldData::shared();
        // Index 0 is the price of a new name and index 1 the price of a new tag; the requests
        // below are expected to carry exactly 500 and 300 gold.
        world->allianceCosts[0] = 500;
        world->allianceCosts[1] = 300;
        PlayerDataInfo& player = world->playerInfo;
        player.alliance.allianceId = "7";
        player.alliance.name = "Ember Crown";
        player.alliance.abbr = "EMB";
        player.alliance.intro = "Old words";
        player.alliance.language = "en";
        player.alliance.rank = 5;
        // The same id stands in the alliance record, here, and as the number 7 in answerChange, so
        // the answers are for the player's own alliance.
        player.setAllianceId("7");
    }

    void TearDown() override
    {
        UnionManager::purgeData();
        ItemTest::TearDown();
    }

    UnionInfo& alliance() { return WorldData::shared()->playerInfo.alliance; }

    // With the default of -1 every panel starts closed. The pointer returned is good until the
    // next openWindow, which replaces the reference in m_window; taking the popup off the view
    // does not end it.
    UpdateUnionInfoWindow* openWindow(int openIndex = -1)
    {
        m_window = UpdateUnionInfoWindow::create(openIndex);
        popups().addPopupInView(m_window.get(), true, false, false);
        return m_window.get();
    }

    // Finds a panel by its own index, not by its place in the column. At rank 4 the language panel
    // has index 4 but stands third, so getPanels()->objectAt(2) and panel(4) are the same cell.
    UnionChangeFunCell* panel(int index) { return m_window->getAllianceCellByIndex(index); }

    /// Opens the panel as a tap on its header does, and lays the column out.
    UnionChangeFunCell* openPanel(int index)
    {
        UnionChangeFunCell* cell = panel(index);
        tap(cell, worldCentre(cell->getHeader()));
        return cell;
    }

    // The content size is in the node's own unscaled space, and the conversion applies its scale
    // and those of its parents, so this also holds for the scaled switch sprites.
    static engine::Vec2 worldCentre(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    /// A touch from `from` to `to`, with one move between, through the panel's handlers; whether it was taken.
    static bool tap(UnionChangeFunCell* cell, engine::Vec2 from, engine::Vec2 to)
    {
        // The new touch starts with one reference and the RefPtr adds another; the release leaves
        // the RefPtr as the sole owner, so the touch is freed at the end of the function.
        engine::RefPtr<engine::Touch> touch(new engine::Touch(0, from));
        touch->release();
        // A touch that was not taken gets no move and no end, as a dispatcher would treat it.
        // Sending them anyway would test a path that does not occur.
        if (!cell->onTouchBegan(touch.get(), nullptr)) {
            return false;
        }
        touch->moveTo(to);
        cell->onTouchMoved(touch.get(), nullptr);
        cell->onTouchEnded(touch.get(), nullptr);
        return true;
    }
    static bool tap(UnionChangeFunCell* cell, engine::Vec2 at) { return tap(cell, at, at); }

    /// The server's answer to a settings change: the alliance as it now stands.
    static void answerChange(const std::function<void(ExAllianceBase&)>& change, int32_t abbrRenames = 0)
    {
        DseAllianceOpt reply;
        reply.set_type(AllianceOp::ChangeSettings);
        ExAlliance* a = reply.mutable_selfaln()->mutable_aln();
        a->set_id(7);
        a->set_abbrrenamecnt(abbrRenames);
        // The answer starts as a copy of the name, tag, introduction and recruitment in the
        // present record, and `change` is applied last so that it wins. An answer to one setting
        // therefore repeats the old values of the others, which is what lets the tests tell a
        // panel's own answer from someone else's. Language and rank titles are left unset unless
        // `change` fills them.
        ExAllianceBase* base = a->mutable_base();
        const UnionInfo& own = WorldData::shared()->playerInfo.alliance;
        base->set_name(own.name);
        base->set_abbrname(own.abbr);
        base->set_intro(own.intro);
        base->set_recruit(own.recruit == 1);
        change(*base);
        AllianceOptReceice::handleResponse(reply, 0);
    }

    static void answerCheck(int type, bool refused)
    {
        DseAllianceOpt reply;
        reply.set_type(type);
        reply.set_namecheckret(refused ? 1 : 0);
        AllianceOptReceice::handleResponse(reply, 0);
    }

    // Parses everything sent since the test began, anew on each call, so the count only grows and
    // back() is the latest request. To show that a step sent nothing, compare sizes before and
    // after it. The list is returned by value: copy an element out of it, since a reference to one
    // would outlive the list.
    std::vector<DceAllianceOpt> sentOps() const
    {
        std::vector<DceAllianceOpt> ops;
        for (const auto& q : sent()) {
            DceAllianceOpt op;
            if (op.ParseFromString(q.body)) {
                ops.push_back(op);
            }
        }
        return ops;
    }

    // Puts the text in the box and then reports it to the panel, as an edit does. Both steps are
    // needed: the report runs the local check and asks the server, while the change buttons later
    // read the text from the box itself. Setting the box alone skips the check.
    void type(UnionChangeFunCell* cell, const std::string& text)
    {
        cell->getInputBox()->setText(text);
        cell->editBoxTextChanged(cell->getInputBox(), text);
    }

    // Reads the mark's own flag. It says nothing of whether the node holding the marks is visible,
    // which is asserted apart where it matters.
    static bool shown(engine::Node* marks, int tag) { return marks->getChildByTag(tag)->isVisible(); }

    engine::RefPtr<UpdateUnionInfoWindow> m_window;
};

// Heights are added up by hand: 100 for each header plus the open panel's area. An offset of the
// view's height minus the column's height shows the column's top, and larger offsets are scrolled
// further down.
TEST_F(AllianceEditTest, TheColumnHoldsThePanelsOfTheRanksRightsAndLaysThemOutAsTheyOpen)
{
    struct Case {
        int rank;
        std::vector<int> panels;
    };
    for (const Case& c : {Case{5, {0, 1, 2, 3, 4, 5}}, Case{4, {0, 1, 4}}, Case{1, {}}}) {
        alliance().rank = c.rank;
        UpdateUnionInfoWindow* window = openWindow();
        std::vector<int> indexes;
        for (size_t i = 0; i < window->getPanels()->count(); ++i) {
            indexes.push_back(window->getPanels()->objectAt<UnionChangeFunCell>(i)->getIndex());
            // Compares two truths, so it fails both when the last panel lacks the filler and when
            // an earlier one has it. For rank 1 the loop does not run and the empty list of
            // indexes is the whole check.
            EXPECT_EQ(window->getPanels()->objectAt<UnionChangeFunCell>(i)->getLastPanelBg() != nullptr,
                      i + 1 == window->getPanels()->count())
                << "only the last panel has the filler";
        }
        EXPECT_EQ(indexes, c.panels) << "rank " << c.rank;
        EXPECT_TRUE(window->getScrollView()->isTouchEnabled());
        popups().removeAllPopupView();
    }

    // The officer's column has gaps: the language panel opens in place and the panel below follows it.
    alliance().rank = 4;
    UpdateUnionInfoWindow* window = openWindow(UnionChangeFunCell::kLanguage);
    UnionChangeFunCell* language = panel(UnionChangeFunCell::kLanguage);
    EXPECT_TRUE(language->getIsOpen());
    // Three headers of 100 and the language area of 250 make 550.
    EXPECT_EQ(window->getScrollView()->getContentSize().height, 100 * 3 + 250);
    EXPECT_FALSE(window->getScrollView()->isTouchEnabled()) << "the language panel locks scrolling";
    float viewH = window->getFunNode()->getContentSize().height;
    // The last two terms cancel, so the offset is viewH - 550: the column's top is at the top of
    // the view. With a view 600 high that is 50, as this column is shorter than the view.
    EXPECT_FLOAT_EQ(window->getScrollView()->getContentOffset().y, viewH - 550 + 100 * 1 - 100);
    popups().removeAllPopupView();

    alliance().rank = 5;
    window = openWindow(UnionChangeFunCell::kRankTitles);
    viewH = window->getFunNode()->getContentSize().height;
    // The column is 1000 high: six headers and the rank area of 400. The 520 added to the top
    // offset scrolls that much out of sight. The five headers above take 500 of it, so the rank
    // panel's own header starts 20 above the view's top edge.
    EXPECT_FLOAT_EQ(window->getScrollView()->getContentOffset().y, viewH - (600 + 400) + 520);
    EXPECT_FALSE(window->getScrollView()->isTouchEnabled());
    // Opening the name panel closes the rank titles, unlocks scrolling and shows the column's top.
    openPanel(UnionChangeFunCell::kName);
    EXPECT_FALSE(panel(UnionChangeFunCell::kRankTitles)->getIsOpen());
    EXPECT_FALSE(panel(UnionChangeFunCell::kRankTitles)->getFunctionArea(UnionChangeFunCell::kRankTitles)->isVisible());
    EXPECT_TRUE(window->getScrollView()->isTouchEnabled());
    EXPECT_FLOAT_EQ(window->getScrollView()->getContentOffset().y, viewH - (600 + 150));
    // Walks down from the column's top at 750. Each panel hangs from its y and takes the height of
    // its background, so the panel after the open one must stand lower by the open height, not by
    // 100.
    float y = 600 + 150;
    for (size_t i = 0; i < window->getPanels()->count(); ++i) {
        auto* cell = window->getPanels()->objectAt<UnionChangeFunCell>(i);
        EXPECT_FLOAT_EQ(cell->getPositionY(), y) << "panel " << cell->getIndex();
        y -= cell->getBg()->getContentSize().height;
    }
    ASSERT_NE(panel(UnionChangeFunCell::kName)->getInputBox(), nullptr) << "the open panel has its box";

    // An index the column lacks opens nothing.
    popups().removeAllPopupView();
    // At rank 4 there is no name right, so index 2 is missing from the column although panels with
    // lower and higher indexes are there.
    alliance().rank = 4;
    window = openWindow(UnionChangeFunCell::kName);
    for (size_t i = 0; i < window->getPanels()->count(); ++i) {
        EXPECT_FALSE(window->getPanels()->objectAt<UnionChangeFunCell>(i)->getIsOpen());
    }
}

TEST_F(AllianceEditTest, APanelOpensAndClosesOnlyOnTapsOfItsOwnParts)
{
    openWindow();
    // Observed after the window is open, so the notices counted below come from the taps alone.
    observe(UpdateUnionInfoWindow::kPositionNotice);
    UnionChangeFunCell* name = panel(UnionChangeFunCell::kName);
    const engine::Vec2 header = worldCentre(name->getHeader());
    EXPECT_FALSE(tap(name, header + engine::Vec2(0, 300))) << "a touch outside the panel is not taken";
    // The touch is taken because it began on the header; the distance is judged when it ends. 31
    // points is a scroll and the next tap with 30 still opens, so these two lines hold both sides
    // of the limit.
    EXPECT_TRUE(tap(name, header, header + engine::Vec2(0, 31)));
    EXPECT_FALSE(name->getIsOpen()) << "a drag of more than 30 points scrolls";
    EXPECT_TRUE(notices.empty());
    ASSERT_TRUE(tap(name, header, header + engine::Vec2(0, 30)));
    EXPECT_TRUE(name->getIsOpen()) << "30 points still tap";
    // The notice carries the index of the panel that opened, here 2; closing posts -1 instead,
    // which tells the window that no panel is open.
    EXPECT_EQ(notices, (std::vector<std::string>{"msg_alliance_fun_position:2"}));
    // Header 100 and name area 150.
    EXPECT_EQ(name->getBgSprite()->getContentSize().height, 250);
    // A tap inside the open area neither closes nor tells.
    const engine::Size area = name->getFunctionArea(UnionChangeFunCell::kName)->getContentSize();
    tap(name, name->getFunctionArea(UnionChangeFunCell::kName)->convertToWorldSpace({10, area.height / 2}));
    EXPECT_TRUE(name->getIsOpen());
    EXPECT_EQ(notices.size(), 1U);
    // The header's place is worked out again and not taken from `header`, because opening the
    // panel lays the column out anew and may have moved it.
    tap(name, worldCentre(name->getHeader()));
    EXPECT_FALSE(name->getIsOpen());
    EXPECT_EQ(notices.back(), "msg_alliance_fun_position:-1");
    EXPECT_EQ(name->getBgSprite()->getContentSize().height, UnionChangeFunCell::kClosedSpriteHeight);
    // The panel still hands out its box after closing; the box is just no longer in the scene.
    // Code that uses getInputBox must not take a non-null result to mean that the panel is open.
    EXPECT_EQ(name->getInputBox()->getParent(), nullptr) << "closing takes the box away";
}

// The thumb has two resting places in its parent's space: 320 for on and 256 for off, 32 to either
// side of the track's centre at 288. Most of the checks read the state from these.
TEST_F(AllianceEditTest, TheRecruitmentSwitchFlipsSendsOnlyRecruitAndTakesOnlyItsOwnAnswer)
{
    alliance().recruit = 1;
    openWindow(UnionChangeFunCell::kRecruit);
    UnionChangeFunCell* recruit = panel(UnionChangeFunCell::kRecruit);
    EXPECT_FLOAT_EQ(recruit->getSwitchThumb()->getPositionX(), 320) << "on";
    EXPECT_FALSE(recruit->getSwitchThumb()->isFlipX());
    const engine::Vec2 thumb = worldCentre(recruit->getSwitchThumb());
    // The track's width is its image's width times 68. Were the image not loaded, the width would
    // be 0 and the taps below would miss for the wrong reason.
    ASSERT_GT(recruit->getSwitchTrack()->boundingBox().size.width, 100);
    // A full second before each tap keeps it clear of the half second in which the switch takes no
    // second touch, so what is seen next depends on the place of the tap and not on its time.
    clock().advance(1);
    tap(recruit, thumb);
    EXPECT_TRUE(sentOps().empty()) << "a tap on the thumb flips nothing";
    clock().advance(1);
    // x = 232 is on the track, 56 left of its centre and well away from the thumb, which rests at
    // 320 while the switch is on.
    tap(recruit, recruit->getSwitchTrack()->getParent()->convertToWorldSpace({232, 50}));
    ASSERT_EQ(sentOps().size(), 1U);
    const DceAllianceOpt request = sentOps().back();
    EXPECT_EQ(request.type(), AllianceOp::ChangeSettings);
    // Presence is tested apart from value: switching off must send recruit as a present false. A
    // field left out reads as false too, so the value alone would not show the difference.
    EXPECT_TRUE(request.base().has_recruit());
    EXPECT_FALSE(request.base().recruit());
    EXPECT_FALSE(request.base().has_name() || request.base().has_intro() || request.has_gold());
    EXPECT_FLOAT_EQ(recruit->getSwitchThumb()->getPositionX(), 256) << "off at once";
    EXPECT_TRUE(recruit->getSwitchThumb()->isFlipX());
    // A second touch on the track within half a second is not taken.
    clock().advance(0.2);
    EXPECT_FALSE(tap(recruit, recruit->getSwitchTrack()->getParent()->convertToWorldSpace({232, 50})));
    EXPECT_EQ(sentOps().size(), 1U);

    // An answer to another change leaves the record as the server sent it; the switch's own answer completes it.
    answerChange([](ExAllianceBase& base) { base.set_recruit(true); });
    EXPECT_EQ(alliance().recruit, 1);
    EXPECT_TRUE(hints().empty());
    answerChange([](ExAllianceBase& base) { base.set_recruit(false); });
    EXPECT_EQ(alliance().recruit, 0);
    EXPECT_EQ(hints(), (std::vector<std::string>{"closed"}));

    // A drag settles by the thumb's place: past 280 it is on.
    recruit->setTouchBtnIsOpen(false);
    // 25 from the resting place at 256 gives 281, just past 280, so the switch counts as on
    // although the thumb is not yet at 320.
    recruit->setTouchBtnPox(25);
    EXPECT_TRUE(recruit->checkTouchBtnIsOpen());
    recruit->setTouchBtnPox(-1);
    EXPECT_FALSE(recruit->checkTouchBtnIsOpen());
    // A move of 100 would carry the thumb beyond its on place; it is held at 320.
    recruit->setTouchBtnPox(100);
    EXPECT_FLOAT_EQ(recruit->getSwitchThumb()->getPositionX(), 320);
}

TEST_F(AllianceEditTest, TheNameIsCheckedAsItIsTypedAndChangedForItsPrice)
{
    openWindow(UnionChangeFunCell::kName);
    UnionChangeFunCell* name = panel(UnionChangeFunCell::kName);
    engine::Node* marks = name->getMarks(UnionChangeFunCell::kName);
    engine::ControlButton* change = name->getButton("m_modifyBtn");
    struct Case {
        std::string text;
        std::string hint;
        bool red;
    };
    // Length is not counted in characters: "Lord of Ash" passes with 11, while seven é fail. An é
    // takes two bytes in UTF-8, so six make 12 and pass and seven make 14 and fail. Four letters
    // are too short. Spaces inside a name are allowed, a space at its start is not.
    const std::vector<Case> cases = {
        {"abcd", "length", true},        {"", "length", true},       {" abcde", "space", true},
        {"Lord of Ash", "usual", false}, {"éééééé", "usual", false}, {"ééééééé", "length", true},
    };
    for (const Case& c : cases) {
        type(name, c.text);
        EXPECT_EQ(name->getHint(UnionChangeFunCell::kName)->getString(), c.hint) << c.text;
        EXPECT_EQ(name->getHint(UnionChangeFunCell::kName)->getColor() == engine::Color3B(255, 0, 0), c.red) << c.text;
        EXPECT_EQ(shown(marks, UnionChangeFunCell::kAcceptedMark), !c.red) << c.text;
        EXPECT_EQ(change->isEnabled(), !c.red) << c.text;
    }
    auto checks = [this] {
        int n = 0;
        for (const DceAllianceOpt& op : sentOps()) {
            n += op.type() == AllianceOp::CheckName ? 1 : 0;
        }
        return n;
    };
    // Of the six texts, two pass the local check, and the server is asked about those alone.
    // Retyping "Lord of Ash" then asks once more, since the box held other texts in between;
    // reporting it a second time unchanged does not, which makes three.
    EXPECT_EQ(checks(), 2) << "one check for each valid text";
    type(name, "Lord of Ash");
    type(name, "Lord of Ash");
    EXPECT_EQ(checks(), 3);
    EXPECT_EQ(sentOps().back().base().name(), "Lord of Ash");
    // Three checks are open here. The answer goes to the oldest, which was asked for the same text
    // the box now holds, so the refusal marks the present text.
    answerCheck(AllianceOp::CheckName, true);
    EXPECT_FALSE(change->isEnabled()) << "taken";
    EXPECT_TRUE(shown(marks, UnionChangeFunCell::kRefusedMark));
    type(name, "Lord of Oak");
    answerCheck(AllianceOp::CheckName, false);
    EXPECT_TRUE(change->isEnabled());

    // Too little gold: the store's panel, nothing sent.
    WorldData::shared()->playerInfo.gold = 499;
    const size_t before = sentOps().size();
    name->onClickNameModify();
    EXPECT_EQ(sentOps().size(), before);
    WorldData::shared()->playerInfo.gold = 800;
    name->onClickNameModify();
    const DceAllianceOpt request = sentOps().back();
    EXPECT_EQ(request.type(), AllianceOp::ChangeSettings);
    EXPECT_EQ(request.base().name(), "Lord of Oak");
    EXPECT_EQ(request.gold(), 500);

    // Another change's answer does not complete the rename; its own does.
    answerChange([](ExAllianceBase& base) { base.set_intro("other"); });
    EXPECT_EQ(name->getInputBox()->getText(), "Lord of Oak");
    EXPECT_TRUE(hints().empty());
    answerChange([](ExAllianceBase& base) { base.set_name("Lord of Oak"); });
    EXPECT_EQ(alliance().name, "Lord of Oak");
    EXPECT_EQ(hints(), (std::vector<std::string>{"renamed"}));
    // A completed rename clears the box, hides the marks and turns the button off, so the same
    // name cannot be sent a second time by another tap.
    EXPECT_EQ(name->getInputBox()->getText(), "");
    EXPECT_FALSE(marks->isVisible());
    EXPECT_FALSE(change->isEnabled());
}

// What a tag change costs depends on whether the tag was changed before. The record starts with no
// change, so price and gold icon stay away until the first answer sets abbrRename to 1.
TEST_F(AllianceEditTest, TheFirstTagChangeIsFreeAndLaterOnesCostTheirPrice)
{
    openWindow(UnionChangeFunCell::kTag);
    UnionChangeFunCell* tag = panel(UnionChangeFunCell::kTag);
    engine::ControlButton* change = tag->getButton("m_modifyAbbrBtn");
    EXPECT_FALSE(tag->getAbbrGold()->isVisible()) << "free";
    // Header 100, tag area 150 and another 100 on top of these, so the open tag panel is taller
    // than its laid out area alone would make it.
    EXPECT_EQ(tag->getBg()->getContentSize().height, 100 + 150 + 100);
    type(tag, "AB C");
    EXPECT_EQ(tag->getHint(UnionChangeFunCell::kTag)->getString(), "special") << "a tag holds no space";
    EXPECT_FALSE(change->isEnabled());
    // Three letters pass the local check, so the button is live and the server is asked. The
    // minimum of four is applied when the answer comes, so even a tag the server calls free turns
    // the button off if it is shorter.
    type(tag, "ABC");
    EXPECT_TRUE(change->isEnabled());
    answerCheck(AllianceOp::CheckAbbreviation, false);
    EXPECT_FALSE(change->isEnabled()) << "a tag needs 4 letters";
    type(tag, "ASHE");
    EXPECT_EQ(sentOps().back().type(), AllianceOp::CheckAbbreviation);
    EXPECT_EQ(sentOps().back().base().abbrname(), "ASHE");
    answerCheck(AllianceOp::CheckAbbreviation, false);
    EXPECT_TRUE(change->isEnabled());

    // With no gold at all the click must still send, which shows that the gold test uses the price
    // of this change, here 0, and not allianceCosts[1].
    WorldData::shared()->playerInfo.gold = 0;
    tag->onClickModifyAbbr();
    EXPECT_EQ(sentOps().back().type(), AllianceOp::ChangeSettings);
    EXPECT_EQ(sentOps().back().base().abbrname(), "ASHE");
    EXPECT_EQ(sentOps().back().gold(), 0) << "the first change is free";
    // The 1 is the server's count of tag changes. From here on the panel shows the price of 300.
    answerChange([](ExAllianceBase& base) { base.set_abbrname("ASHE"); }, 1);
    EXPECT_EQ(alliance().abbr, "ASHE");
    EXPECT_EQ(alliance().abbrRename, 1);
    EXPECT_EQ(hints(), (std::vector<std::string>{"retagged"}));
    EXPECT_TRUE(tag->getAbbrGold()->isVisible());
    EXPECT_EQ(tag->getAbbrPrice()->getString(), "300");

    // Now a change costs 300 gold, asked before anything else.
    const size_t before = sentOps().size();
    tag->onClickModifyAbbr();
    EXPECT_EQ(sentOps().size(), before) << "no gold";
    WorldData::shared()->playerInfo.gold = 300;
    tag->onClickModifyAbbr();
    EXPECT_EQ(sentOps().size(), before) << "an empty box sends nothing";
    // The box is set without reporting the text, so no availability check is sent. The number of
    // requests then tells about the click alone.
    tag->getInputBox()->setText("ASHE");
    tag->onClickModifyAbbr();
    EXPECT_EQ(sentOps().size(), before) << "nor does the present tag";
    tag->getInputBox()->setText("OAKS");
    tag->onClickModifyAbbr();
    EXPECT_EQ(sentOps().back().gold(), 300);
    answerChange([](ExAllianceBase& base) { base.set_abbrname("OAKS"); }, 2);
    EXPECT_EQ(alliance().abbr, "OAKS");
    EXPECT_EQ(alliance().abbrRename, 1) << "the change marks the tag as changed once, whatever the answer counts";
}

// The server answers the checks in the order they were asked, and an answer names no text: each answer is for the
// oldest check still open. It marks only the text it was asked for, never overrules the local check of a text typed
// since, and a text the server refused stays refused when the box reports it again.
TEST_F(AllianceEditTest, AnAvailabilityAnswerCountsOnlyForTheTextItWasAskedFor)
{
    openWindow(UnionChangeFunCell::kName);
    UnionChangeFunCell* name = panel(UnionChangeFunCell::kName);
    engine::Node* marks = name->getMarks(UnionChangeFunCell::kName);
    engine::ControlButton* change = name->getButton("m_modifyBtn");
    auto checks = [this] {
        const std::vector<DceAllianceOpt> ops = sentOps();
        return std::count_if(ops.begin(), ops.end(),
                             [](const DceAllianceOpt& op) { return op.type() == AllianceOp::CheckName; });
    };
    // The button and the two marks must agree at all times: a live button goes with the accepted
    // mark, a dead one with the refused mark. The reason is passed in because a failure is
    // reported at the lines in here and not at the step that caused it.
    const auto expectLive = [&](bool live, const char* why) {
        EXPECT_EQ(change->isEnabled(), live) << why;
        EXPECT_EQ(shown(marks, UnionChangeFunCell::kAcceptedMark), live) << why;
        EXPECT_EQ(shown(marks, UnionChangeFunCell::kRefusedMark), !live) << why;
    };

    type(name, "Wolves");
    // The trailing space fails the local check, so no check is sent for this text. The one open
    // check is still that for "Wolves", and a free answer to it must not light up the button.
    type(name, "Wolves ");
    answerCheck(AllianceOp::CheckName, false);
    expectLive(false, "the answer for \"Wolves\" leaves the refused \"Wolves \" refused");
    EXPECT_EQ(name->getHint(UnionChangeFunCell::kName)->getString(), "space");

    // Two checks open: the first answer is for the first text, the second for the second.
    type(name, "Wolfpack");
    type(name, "Wolfsbane");
    // One each for "Wolves", "Wolfpack" and "Wolfsbane". The first is answered, so the last two
    // are open and are answered in that order below.
    EXPECT_EQ(checks(), 3);
    answerCheck(AllianceOp::CheckName, false);
    expectLive(true, "the box's own text waits for its answer");
    answerCheck(AllianceOp::CheckName, true);
    expectLive(false, "the second answer refuses the text in the box");
    type(name, "Wolfsbane");
    expectLive(false, "the same text reported again stays refused");
    // A repeated report of a refused text must neither ask again nor make the button live again by
    // passing the local check.
    EXPECT_EQ(checks(), 3);

    // Back to a text answered free: asked again, and its answer applies.
    type(name, "Wolfpack");
    EXPECT_EQ(checks(), 4);
    answerCheck(AllianceOp::CheckName, false);
    expectLive(true, "free");
    WorldData::shared()->playerInfo.gold = 800;
    name->onClickNameModify();
    EXPECT_EQ(sentOps().back().base().name(), "Wolfpack");

    // A tag too short for the server's answer stays refused when it is reported again.
    popups().removeAllPopupView();
    openWindow(UnionChangeFunCell::kTag);
    UnionChangeFunCell* tag = panel(UnionChangeFunCell::kTag);
    engine::ControlButton* retag = tag->getButton("m_modifyAbbrBtn");
    type(tag, "ASHE");
    // Both tags pass the local check, so two checks are open. The first answer belongs to "ASHE"
    // and leaves the button as the local check set it; the second belongs to "ASH" and brings in
    // the minimum of four letters.
    type(tag, "ASH");
    answerCheck(AllianceOp::CheckAbbreviation, false);
    EXPECT_TRUE(retag->isEnabled()) << "the answer for \"ASHE\" is not for \"ASH\"";
    answerCheck(AllianceOp::CheckAbbreviation, false);
    EXPECT_FALSE(retag->isEnabled()) << "a tag needs 4 letters";
    type(tag, "ASH");
    EXPECT_FALSE(retag->isEnabled());
}

// Answers are matched to checks by order alone, so a check that will get no answer has to leave
// the queue when its link goes. Otherwise each later answer would be taken for the text before its
// own.
TEST_F(AllianceEditTest, ChecksLostWithADroppedLinkTakeNoLaterAnswer)
{
    openWindow(UnionChangeFunCell::kName);
    UnionChangeFunCell* name = panel(UnionChangeFunCell::kName);
    engine::ControlButton* change = name->getButton("m_modifyBtn");
    auto checks = [this] {
        const std::vector<DceAllianceOpt> ops = sentOps();
        return std::count_if(ops.begin(), ops.end(),
                             [](const DceAllianceOpt& op) { return op.type() == AllianceOp::CheckName; });
    };
    NetManager* connection = NetManager::getInstance();

    type(name, "Wolfpack");
    connection->ReConnect(); // the link drops with the check unanswered, and is made again
    type(name, "Wolfsbane");
    EXPECT_EQ(checks(), 2);
    // Were "Wolfpack" still waiting, this refusal would be taken for it, and the button would stay
    // live for "Wolfsbane".
    answerCheck(AllianceOp::CheckName, true);
    EXPECT_FALSE(change->isEnabled()) << "the answer is for the text asked on this link";
    EXPECT_TRUE(
        name->getMarks(UnionChangeFunCell::kName)->getChildByTag(UnionChangeFunCell::kRefusedMark)->isVisible());

    // A text whose check was lost is asked again when the box reports it once more.
    type(name, "Wolfhound");
    connection->ReConnect();
    // On one link a repeated report of the same text asks nothing. After the reconnect its check
    // is gone, so the same report has to ask again, which makes the fourth check.
    type(name, "Wolfhound");
    EXPECT_EQ(checks(), 4);
    answerCheck(AllianceOp::CheckName, false);
    EXPECT_TRUE(change->isEnabled());
    // The check for "Wolfhound" has been answered and none is open, so this refusal has no text to
    // belong to.
    answerCheck(AllianceOp::CheckName, true);
    EXPECT_TRUE(change->isEnabled()) << "an answer with no check open changes nothing";
    // The connection is a shared object that outlives this test, so it is closed here and not left
    // open for the next one.
    connection->CloseConnect();
}

// The label and the record part ways for a while: saving puts the new words in the label at once,
// but the record keeps the old ones until the answer that carries the new words arrives.
TEST_F(AllianceEditTest, TheIntroductionIsEditedSavedAndStoredOnItsOwnAnswer)
{
    openWindow(UnionChangeFunCell::kIntro);
    UnionChangeFunCell* intro = panel(UnionChangeFunCell::kIntro);
    EXPECT_FALSE(intro->getButton("m_btnSave")->isEnabled());
    intro->onClickEdit();
    ASSERT_NE(intro->getIntroInput(), nullptr);
    EXPECT_EQ(intro->getIntroInput()->getText(), "Old words");
    EXPECT_FALSE(intro->getAnnounceText()->isVisible());
    EXPECT_FALSE(intro->getButton("m_btnEdit")->isEnabled());
    intro->getIntroInput()->set_text("New words");
    intro->onClickSave();
    EXPECT_EQ(intro->getIntroInput(), nullptr);
    EXPECT_TRUE(intro->getAnnounceText()->isVisible());
    EXPECT_EQ(intro->getAnnounceText()->getString(), "New words") << "shown before the answer";
    EXPECT_EQ(sentOps().back().base().intro(), "New words");
    EXPECT_FALSE(sentOps().back().has_gold());
    EXPECT_TRUE(hints().empty());
    // This answer carries "Old words", copied from the record. It shows both that saving did not
    // touch the record and that the pending save waits for an answer with its own text.
    answerChange([](ExAllianceBase& base) { base.set_recruit(true); });
    EXPECT_EQ(alliance().intro, "Old words") << "another change's answer";
    answerChange([](ExAllianceBase& base) { base.set_intro("New words"); });
    EXPECT_EQ(alliance().intro, "New words");
    EXPECT_EQ(hints(), (std::vector<std::string>{"intro saved"}));
}

TEST_F(AllianceEditTest, RankTitlesAreCheckedEveryFrameAndOnlyTheTypedOnesChange)
{
    // Two marks that can be told apart: accepted and refused.
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    texture->release();
    // A white 4 x 4 image with four bytes a pixel, so 64 bytes. The pixels do not matter: the two
    // frames differ by their rectangles in the same texture.
    texture->initWithImage(engine::Image(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)));
    engine::SpriteFrame* accepted = engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, 2, 2));
    engine::SpriteFrame* refused = engine::SpriteFrame::create(texture.get(), engine::Rect(2, 2, 2, 2));
    // The panel finds its marks in the frame cache under these names, so they have to be there
    // before a title is checked. The cache is shared, which is why the test takes them out again
    // at its end.
    engine::SpriteFrameCache::getInstance().addSpriteFrame(accepted, "Im_dui.png");
    engine::SpriteFrameCache::getInstance().addSpriteFrame(refused, "Im_cha.png");
    // Titles are stored by rank minus one, so "Wardens" is rank 4. A rank whose title is empty
    // shows the default from the language file, as R1 does for rank 1.
    alliance().rankTitles = {"", "", "", "Wardens", ""};
    openWindow(UnionChangeFunCell::kRankTitles);
    UnionChangeFunCell* ranks = panel(UnionChangeFunCell::kRankTitles);
    EXPECT_EQ(ranks->getRankLabel(4)->getString(), "Wardens");
    EXPECT_EQ(ranks->getRankLabel(1)->getString(), "R1");
    engine::ControlButton* save = ranks->getButton("m_rankBtn");
    // Runs by hand what the panel does in each frame. A text put in a rank box has no effect on
    // marks or button until this is called, so each step below calls it after setting a box.
    ranks->checkRankTitle(0);
    EXPECT_FALSE(save->isEnabled()) << "five empty boxes";
    for (int rank = 1; rank <= 5; ++rank) {
        EXPECT_FALSE(ranks->getRankCheck(rank)->isVisible());
    }
    // The handler is called directly, past the disabled button, and still must send nothing when
    // no box holds a title.
    ranks->onClickModifyRank();
    EXPECT_TRUE(sentOps().empty());
    struct Case {
        std::string title;
        bool ok;
    };
    // The shortest title has three letters: "Oak" passes and "Ok" does not. The upper limit goes
    // by bytes: ten Latin letters pass, three Korean syllables take 9 bytes in UTF-8 and pass,
    // four take 12 and fail. A space at either end is refused.
    for (const Case& c : {Case{"Oak", true}, Case{"Ok", false}, Case{"Tenletters", true}, Case{" Oaks", false},
                          Case{"Oaks ", false}, Case{"한국어", true}, Case{"한국어요", false}}) {
        ranks->getRankBox(3)->setText(c.title);
        ranks->checkRankTitle(0);
        EXPECT_TRUE(ranks->getRankCheck(3)->isVisible()) << c.title;
        EXPECT_TRUE(ranks->getRankCheck(3)->isFrameDisplayed(c.ok ? accepted : refused)) << c.title;
        EXPECT_EQ(save->isEnabled(), c.ok) << c.title;
    }
    ranks->getRankBox(3)->setText("Knights");
    ranks->getRankBox(1)->setText("No");
    ranks->checkRankTitle(0);
    EXPECT_FALSE(save->isEnabled()) << "one bad title holds the others";
    // An empty box means "leave this title alone" and not a bad title, so clearing it frees the
    // button for the other one.
    ranks->getRankBox(1)->setText("");
    ranks->checkRankTitle(0);
    ASSERT_TRUE(save->isEnabled());
    ranks->onClickModifyRank();
    const DceAllianceOpt request = sentOps().back();
    EXPECT_EQ(request.type(), AllianceOp::ChangeSettings);
    // The request has a place for each of the five ranks, and an empty string stands for an
    // untouched one. Rank 4 is sent empty although it has the title "Wardens"; the answer below
    // then gives the full set, with "Wardens" still in it.
    EXPECT_EQ(std::vector<std::string>(request.base().rankname().begin(), request.base().rankname().end()),
              (std::vector<std::string>{"", "", "Knights", "", ""}));
    EXPECT_FALSE(save->isEnabled());
    answerChange([](ExAllianceBase& base) {
        for (const char* title : {"", "", "Knights", "Wardens", ""}) {
            base.add_rankname(title);
        }
    });
    EXPECT_EQ(alliance().rankTitles[2], "Knights");
    EXPECT_EQ(alliance().rankTitles[3], "Wardens");
    EXPECT_EQ(ranks->getRankLabel(3)->getString(), "Knights");
    EXPECT_EQ(ranks->getRankLabel(5)->getString(), "R5");
    EXPECT_EQ(ranks->getRankBox(3)->getText(), "");
    EXPECT_EQ(hints(), (std::vector<std::string>{"titles saved"}));
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("Im_dui.png");
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("Im_cha.png");
}

TEST_F(AllianceEditTest, ARefusedRankTitleSaveIsNotCompletedByAnotherChangesAnswer)
{
    alliance().rankTitles = {"", "", "", "Wardens", ""};
    openWindow(UnionChangeFunCell::kRankTitles);
    UnionChangeFunCell* ranks = panel(UnionChangeFunCell::kRankTitles);
    engine::ControlButton* save = ranks->getButton("m_rankBtn");
    ranks->getRankBox(3)->setText("Knights");
    ranks->checkRankTitle(0);
    ASSERT_TRUE(save->isEnabled());
    ranks->onClickModifyRank();
    ASSERT_EQ(sentOps().back().base().rankname(2), "Knights");
    // The server refused the titles, so no answer of theirs comes; a later change of another setting answers with the
    // alliance as it stands, and every settings notice is posted.
    answerChange([](ExAllianceBase& base) { base.set_recruit(true); });
    EXPECT_EQ(alliance().rankTitles[2], "");
    EXPECT_EQ(ranks->getRankLabel(3)->getString(), "R3");
    EXPECT_TRUE(hints().empty());
    EXPECT_FALSE(save->isEnabled()) << "the refused save keeps its button";
    EXPECT_EQ(ranks->getRankBox(3)->getText(), "Knights");
    // The save is still waiting after the foreign answer, so titles that match it complete it now,
    // without another click.
    answerChange([](ExAllianceBase& base) {
        for (const char* title : {"", "", "Knights", "Wardens", ""}) {
            base.add_rankname(title);
        }
    });
    EXPECT_EQ(alliance().rankTitles[2], "Knights");
    EXPECT_EQ(ranks->getRankLabel(3)->getString(), "Knights");
    EXPECT_EQ(hints(), (std::vector<std::string>{"titles saved"}));
}

TEST_F(AllianceEditTest, TheLanguageRowMarksThePresentLanguageAndSendsTheTappedOne)
{
    alliance().language = "pt";
    openWindow(UnionChangeFunCell::kLanguage);
    UnionChangeFunCell* language = panel(UnionChangeFunCell::kLanguage);
    // Puts the language list into its host. It is called directly here, and the host's children
    // are looked up after it.
    language->showTabView(0);
    ASSERT_EQ(language->getLangListHost()->getChildrenCount(), 1U);
    auto* list = dynamic_cast<LangList*>(language->getLangListHost()->getChildren()[0]);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getCount(), 3) << "a row shown 0 is not listed";
    EXPECT_EQ(list->getSelected(), 2) << "an unlisted language marks the row without a code";
    ASSERT_EQ(list->getCells().size(), 3U) << "fewer than four languages make as many cells";
    EXPECT_TRUE(list->getCells()[2]->isMarked());
    // Cells of 100 x 100 at a step of 100; the language stands half a step further in for each index.
    EXPECT_EQ(list->tableCellSizeForIndex(list->getTable(), 1), engine::Size(100, 100));
    EXPECT_FLOAT_EQ(list->cellSizeForTable(list->getTable()).width, 300);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->getCells()[static_cast<size_t>(i)]->getPosition(), engine::Vec2((i + 1) * 50.F, 0)) << i;
        EXPECT_EQ(list->getCells()[static_cast<size_t>(i)]->getContentSize(), engine::Size(280, 100)) << i;
    }

    // Sends a beginning and an end with no move between, so the choice made here rests on where
    // the finger went down and where it was lifted.
    auto touch = [&](engine::Vec2 from, engine::Vec2 to) {
        engine::RefPtr<engine::Touch> t(new engine::Touch(0, from));
        t->release();
        if (list->onTouchBegan(t.get(), nullptr)) {
            t->moveTo(to);
            list->onTouchEnded(t.get(), nullptr);
        }
    };
    const engine::Vec2 french = worldCentre(list->getCells()[1]->getClickNode());
    // 31 points up or down is past the limit for a tap, the same distance at which a panel's
    // header stops opening.
    touch(french, french + engine::Vec2(0, 31));
    EXPECT_TRUE(sentOps().empty()) << "a vertical drag chooses nothing";
    // The click area is 110 wide, so 40 to the right of its centre at 55 is 95, still on the
    // French card.
    touch(french, french + engine::Vec2(40, 0));
    ASSERT_EQ(sentOps().size(), 1U) << "a sideways move still chooses";
    // The request carries the language as the value getLanguageFlag gives for the code, not the
    // code itself, and the answer below has to use the same conversion to count as this change's
    // own.
    EXPECT_EQ(sentOps().back().base().language(), RVUsualMeths::getLanguageFlag("fr"));
    EXPECT_FALSE(sentOps().back().base().has_name());
    // The mark moves with the tap, before the server has answered.
    EXPECT_TRUE(list->getCells()[1]->isMarked());
    EXPECT_FALSE(list->getCells()[2]->isMarked());
    answerChange([](ExAllianceBase& base) { base.set_language(RVUsualMeths::getLanguageFlag("fr")); });
    EXPECT_EQ(hints(), (std::vector<std::string>{"speaks French"}));

    // A sideways swipe that scrolls the row still chooses: the card under the finger where it is lifted.
    {
        const engine::Vec2 start = list->getTable()->getContentOffset();
        engine::RefPtr<engine::Touch> t(new engine::Touch(0, french));
        t->release();
        ASSERT_TRUE(list->onTouchBegan(t.get(), nullptr));
        // Moves the row by 60 while the finger is down, standing in for the table's own scrolling.
        // The place to lift the finger is worked out after this, as the cards have moved with the
        // row.
        list->getTable()->setContentOffset(start - engine::Vec2(60, 0), false);
        const engine::Vec2 lifted = worldCentre(list->getCells()[2]->getClickNode());
        t->moveTo(lifted);
        list->onTouchEnded(t.get(), nullptr);
        list->getTable()->setContentOffset(start, false);
    }
    ASSERT_EQ(sentOps().size(), 2U);
    EXPECT_TRUE(list->getCells()[2]->isMarked()) << "the card under the lifted finger";
    EXPECT_FALSE(list->getCells()[1]->isMarked());

    // A tap between the cards unmarks every card and sends nothing.
    const engine::Vec2 beside = list->getCells()[0]->getClickNode()->convertToWorldSpace({130, 50});
    touch(beside, beside);
    EXPECT_EQ(sentOps().size(), 2U);
    for (const auto& cell : list->getCells()) {
        EXPECT_FALSE(cell->isMarked());
    }
}

// The cards run ahead of their slots. Slot 16 covers 1600 to 1700 in the row, but its card starts
// at 1600 + 17 * 50 = 2450 and ends at 2730. A table that kept just the slots in view would drop
// cards that are still visible, and one that ended at its last slot could not be scrolled to the
// last cards.
TEST_F(AllianceEditTest, ALongLanguageRowReachesItsLastLanguageAndKeepsEveryLanguageInSight)
{
    constexpr int kLanguages = 17;
    std::string rows = R"(<Group name="union_language">)";
    for (int i = 0; i < kLanguages; ++i) {
        rows += "<row id=\"" + std::to_string(9500 + i) + "\" show=\"1\" code=\"c" + std::to_string(i) +
                "\" icon=\"\" lang_name=\"k" + std::to_string(i) + "\"/>";
    }
    loadTable(rows + "</Group>");
    openWindow(UnionChangeFunCell::kLanguage);
    UnionChangeFunCell* language = panel(UnionChangeFunCell::kLanguage);
    language->showTabView(0);
    ASSERT_EQ(language->getLangListHost()->getChildrenCount(), 1U);
    auto* list = dynamic_cast<LangList*>(language->getLangListHost()->getChildren()[0]);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getCount(), kLanguages);
    engine::TableView* table = list->getTable();
    // Returns the card now on show for a language, or null if the table holds no slot for it. The
    // card's own index is compared as well, so a slot that still holds another language's card
    // does not count.
    auto onShow = [table](int i) -> LangListCell* {
        if (engine::TableViewCell* slot = table->cellAtIndex(static_cast<unsigned>(i))) {
            for (engine::Node* child : slot->getChildren()) {
                if (auto* cell = dynamic_cast<LangListCell*>(child); cell && cell->getListIndex() == i) {
                    return cell;
                }
            }
        }
        return nullptr;
    };

    // Scrolled step by step to the far end, every language that reaches into sight is on show, in its place.
    const float view = table->getViewSize().width;
    const float farEnd = table->minContainerOffset().x;
    // Offsets run from 0 down to the negative far end. The bound lies one step further, and the
    // max holds the last step at the end itself: with a far end of -1110 the steps go ..., -1100,
    // -1125, and the last is set as -1110. Stopping at the far end would skip it whenever it is
    // not a multiple of 25.
    for (float x = 0; x > farEnd - 25; x -= 25) {
        table->setContentOffset({std::max(x, farEnd), 0}, false);
        const float left = -table->getContentOffset().x;
        for (int i = 0; i < kLanguages; ++i) {
            const float start = 100.F * static_cast<float>(i) + 50.F * static_cast<float>(i + 1);
            // True when any part of the card's 280 points lies inside the view; a card that merely
            // touches an edge does not count.
            if (start < left + view && start + 280 > left) {
                LangListCell* cell = onShow(i);
                ASSERT_NE(cell, nullptr) << "language " << i << " at the offset " << left;
                // The position is relative to the slot, which supplies the 100 * i, so just the
                // growing indent of 50 for each language is left.
                EXPECT_EQ(cell->getPosition(), engine::Vec2(50.F * static_cast<float>(i + 1), 0)) << i;
            }
        }
    }

    // At the far end the last language lies inside the row and a tap chooses it.
    LangListCell* last = onShow(kLanguages - 1);
    ASSERT_NE(last, nullptr);
    const engine::Vec2 at = worldCentre(last->getClickNode());
    engine::RefPtr<engine::Touch> touch(new engine::Touch(0, at));
    touch->release();
    ASSERT_TRUE(list->onTouchBegan(touch.get(), nullptr)) << "the last language lies past the row's end";
    list->onTouchEnded(touch.get(), nullptr);
    EXPECT_EQ(list->getSelected(), kLanguages - 1);
    ASSERT_EQ(sentOps().size(), 1U);
    EXPECT_TRUE(last->isMarked());
}

} // namespace
