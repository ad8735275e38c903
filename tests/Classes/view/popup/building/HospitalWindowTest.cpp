// The hospital without a server: a row keeps the whole count it is given and reads its number box as a whole number;
// the window's heal sends what it priced, and a purchase of missing resources asks only for the gold it sends.
#include "../../../controller/ItemFixture.h"

#include "view/popup/building/ConstructionHospitalWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "controller/city/QueueType.h"
#include "model/BuildDataInfoFun.h"
#include "model/CureInfo.h"
#include "model/WorldData.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/DialogComfirmWindow.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <string>

namespace {

// Tests the hospital's rows, its window and the heal requests they lead to. A row works directly
// on the wounded record it is given, and the window prices and sends what those records have
// chosen in treatNum. The fixture sets up one soldier kind, the gold tables, a free heal queue and
// the hospital, and each test adds its own wounded before creating a row or window. Requests are
// read back from the queue of sent messages, where they add up over a test.
constexpr int kHospitalKey = 411000003;

/// The node of that layout name anywhere under the root.
engine::Node* findNamed(engine::Node* root, const std::string& name)
{
    // The direct children are asked before any branch is entered, then the branches are searched
    // in order and the first match is returned. The result is null when no node has the name.
    if (engine::Node* found = root->getChildByName(name)) {
        return found;
    }
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

class HospitalTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        testing_items::ItemTest::SetUp();
        // The step buttons are given insets of 8 here on purpose: a test below expects 2, which
        // shows that the row sets its own.
        writeLayout("HospitalWindow", R"(<layout size="640 146">
  <node name="m_bg" at="320 73" size="620 136"/>
  <node name="m_armyIconContainer" at="72 73" size="0 0"/>
  <RVLabel name="m_nameText" at="140 112"/>
  <RVLabel name="m_numText" at="0 0"/>
  <RVLabel name="m_numMaxText" at="558 50"/>
  <button name="m_subBtn" at="156 50" size="40 40" image="tongyong_di.png" insets="8" on="onSubClick"/>
  <node name="m_sliderContainer" at="180 35" anchor="0" size="236 30"/>
  <button name="m_addBtn" at="440 50" size="40 40" image="tongyong_di.png" insets="8" on="onAddClick"/>
  <node name="m_editBoxNode" at="468 30" anchor="0" size="84 40"/>
</layout>)");
        writeLayout("StructureHospitalWindow", R"(<layout><node at="0 top" anchor="0 1" size="640 852">
  <button name="m_allBtn" at="584 748" size="44 44" on="onAllClick"/>
  <sprite name="m_yesSprite" at="584 748"/>
  <node name="m_listContainer" at="10 709" anchor="0 1" size="620 444"/>
  <RVLabel name="m_troopTextTitle" at="20 780"/>
  <RVLabel name="m_troopText" at="0 780"/>
  <RVLabel name="m_troopFullText" at="0 780"/>
  <RVLabel name="m_goldText" at="0 0"/>
  <button name="m_healthBtn" at="-150 66" size="250 90" on="onHealthClick"/>
  <button name="m_instantBtn" at="150 66" size="250 90" on="onInstantClick"/>
</node></layout>)");
        writeLayout("ConfirmDialogWindow", R"(<layout><node at="50% 50%" size="0 0">
  <button name="m_btnOk" at="0 0" size="100 50" on="onOkClick"/>
</node></layout>)");
        WorldData* world = WorldData::shared();
        // One soldier kind: 10 wood a head at full price, healed at half of it.
        troopsInfo& kind = world->soldierKinds["107002"];
        kind.id = "107002";
        kind.woodCost = 10;
        // Percent of the full price: a head costs 10 * 50 / 100 = 5 wood. The tests below count on
        // this, with 500 wood for 100 soldiers and 200 for 40.
        kind.resourcesRatio = 50;
        kind.time = 10;
        kind.timeRatio = 1000;
        world->goldPerResourceTable = {{"k1", 1.0F}, {"k2", 1.0F}, {"k3", 1.0F}, {"k4", 1.0F}};
        world->goldPerTimeTable = {{"k1", 10.0F}, {"k2", 20.0F}, {"k7", 1.0F}};
        // A free heal queue.
        stackInfo& heal = world->queues[20006];
        heal.qid = 20006;
        heal.type = kQueueHealing;
        BuildDataInfoFun hospital;
        hospital.itemId = kHospitalKey;
        hospital.pos = 3;
        hospital.level = 8;
        world->buildings[kHospitalKey] = hospital;
    }

    cureInfo& wounded(int dead)
    {
        // The reference is to the record in the shared map. Rows and window change the same
        // record, so the tests read the choice from it without asking the row.
        cureInfo& record = WorldData::shared()->woundedSoldiers["107002"];
        record.id = "107002";
        record.dead = dead;
        record.treatNum = 0;
        return record;
    }

    std::vector<DceBaseModify> heals() const
    {
        std::vector<DceBaseModify> found;
        for (const testing_items::Queued& request : sent()) {
            DceBaseModify message;
            // The id is compared before the body is parsed, because the bytes of another message
            // could parse without an error too. Heals of both kinds are kept and other base
            // requests left out.
            if (request.id == kMessageId<DceBaseModify> && message.ParseFromString(request.body) &&
                (message.type() == BaseOp::Heal || message.type() == BaseOp::HealAtOnce)) {
                found.push_back(message);
            }
        }
        return found;
    }
};

// The hospital's button opens the healing page straight from the city: the sheet of its picture is its own, and
// the page asks for no frame of its own, so the HUD gives it the plain title frame.
TEST_F(HospitalTest, TheHealingPageHoldsTheSheetOfItsPictureAndKeepsThePlainFrame)
{
    const std::string sheet = "Zpv_Common/Zpv_Common_506.plist";
    // Compared with the count before, not with a fixed number, since something else may already
    // hold the sheet.
    const int before = RVReloadRes::getLoadCount(sheet);
    engine::RefPtr<HealthingView> page(HealthingView::create(1));
    ASSERT_NE(page.get(), nullptr);
    EXPECT_EQ(RVReloadRes::getLoadCount(sheet), before + 1);
    EXPECT_EQ(page->getShowUItype(), 0);
}

TEST_F(HospitalTest, ARowKeepsTheWholeCountItIsGiven)
{
    cureInfo& record = wounded(100);
    // As a float, 0.53 times 100 lands just below 53 and would be cut to 52. The count given must
    // therefore survive the slider being set to its share.
    record.treatNum = 53;
    ConstructionHospitalCell* row = ConstructionHospitalCell::create(&record, kHospitalKey);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(record.treatNum, 53) << "53 of 100 passes through the slider's share";
    EXPECT_EQ(row->getEditBox()->getText(), "53");
    row->onAddClick();
    EXPECT_EQ(record.treatNum, 54);
    row->onSubClick();
    row->onSubClick();
    EXPECT_EQ(record.treatNum, 52);

    record.treatNum = 100;
    // The record was changed behind the row's back, so the row is given it again to bring its
    // slider and box up to date before the click.
    row->setData(&record);
    row->onAddClick();
    EXPECT_EQ(record.treatNum, 100) << "plus stops at the wounded";
    record.treatNum = 0;
    row->setData(&record);
    row->onSubClick();
    EXPECT_EQ(record.treatNum, 0) << "minus stops at none";
}

// The minus and plus buttons stretch their pictures from rims of 2 points, whatever insets the layout gives.
TEST_F(HospitalTest, TheStepButtonsStretchFromNarrowRims)
{
    cureInfo& record = wounded(10);
    ConstructionHospitalCell* row = ConstructionHospitalCell::create(&record, kHospitalKey);
    ASSERT_NE(row, nullptr);
    for (engine::ControlButton* button : {row->getSubButton(), row->getAddButton()}) {
        ASSERT_NE(button, nullptr);
        // Each state has a picture of its own, so narrowing the rims of the normal one alone would
        // not be enough.
        for (const engine::ControlState state :
             {engine::ControlState::Normal, engine::ControlState::Disabled, engine::ControlState::Highlighted}) {
            const engine::Scale9Sprite* ground = button->getBackgroundSpriteForState(state);
            ASSERT_NE(ground, nullptr) << button->getName();
            EXPECT_EQ(ground->getInsetLeft(), 2) << button->getName();
            EXPECT_EQ(ground->getInsetRight(), 2) << button->getName();
            EXPECT_EQ(ground->getInsetTop(), 2) << button->getName();
            EXPECT_EQ(ground->getInsetBottom(), 2) << button->getName();
        }
    }
}

// The wounded count is the plain sum of the wounded, with no thousands comma.
TEST_F(HospitalTest, TheWoundedCountShowsItsPlainDigits)
{
    // 1200 and 34 of another kind make 1234, the sum having four digits so that a thousands comma
    // would show.
    wounded(1200);
    cureInfo& other = WorldData::shared()->woundedSoldiers["107000"];
    other.id = "107000";
    other.dead = 34;
    ConstructionHospitalWindow* window =
        ConstructionHospitalWindow::create(WorldData::shared()->buildings[kHospitalKey]);
    ASSERT_NE(window, nullptr);
    popups().addPopupInView(window, true, false, false);
    // The label sits inside the layout's nodes and not directly under the window, hence the search
    // by name through the whole tree.
    const auto* count = dynamic_cast<RVLabel*>(findNamed(window, "m_troopText"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "1234");
}

TEST_F(HospitalTest, TheNumberBoxReadsAWholeNumberWithinTheWounded)
{
    cureInfo& record = wounded(10);
    ConstructionHospitalCell* row = ConstructionHospitalCell::create(&record, kHospitalKey);
    ASSERT_NE(row, nullptr);
    const struct {
        const char* typed;
        // Numbers are held between 0 and the 10 wounded, so 99 gives 10 and -5 gives 0. Leading
        // blanks are skipped, reading stops at the first other character, and a text without a
        // number counts as 0.
        int chosen;
    } cases[] = {{"99", 10}, {"-5", 0}, {"abc", 0}, {"", 0}, {"7x", 7}, {"  3", 3}};
    for (const auto& c : cases) {
        row->getEditBox()->setText(c.typed);
        // Called by hand in place of the end of typing. Besides the record, the box itself must be
        // rewritten, so that 99 does not stay on show when 10 are chosen.
        row->editBoxReturn(row->getEditBox());
        EXPECT_EQ(record.treatNum, c.chosen) << '"' << c.typed << '"';
        EXPECT_EQ(row->getEditBox()->getText(), std::to_string(c.chosen));
    }
    record.dead = 9;
    row->setData(&record);
    // Half of 9 is 4.5, which becomes 4. The odd count is needed here, as half of 10 would not
    // show the cut.
    row->getSlider()->setValue(0.5F);
    EXPECT_EQ(record.treatNum, 4) << "a drag cuts the share to whole soldiers";
}

TEST_F(HospitalTest, APurchaseOfMissingWoodAsksOnlyForTheGoldItSends)
{
    cureInfo& record = wounded(100);
    WorldData* world = WorldData::shared();
    // 100 wood against the 500 the heal needs, so 400 have to be bought.
    world->resources.wood = 100;
    ConstructionHospitalWindow* window = ConstructionHospitalWindow::create(world->buildings[kHospitalKey]);
    ASSERT_NE(window, nullptr);
    popups().addPopupInView(window, true, false, false);
    ASSERT_EQ(record.treatNum, 100) << "entering picks every wounded soldier";

    // Read after the window was opened, because entering makes the selection that is priced here.
    // It also has to come before the heal is sent, which clears the selection.
    const HealingCost cost = HealingCost::ofSelection();
    ASSERT_EQ(cost.wood, 500);
    ASSERT_GT(cost.resourceGold, 0);
    // Without this gap the gold set below would pay for the instant heal as well, and the test
    // could not tell which of the two prices is asked for.
    ASSERT_GT(cost.instantGold, cost.resourceGold);
    // Enough for the wood, not for the whole heal at once: the purchase spends only the wood's gold, so the instant
    // heal's gold is not asked for.
    world->playerInfo.gold = cost.resourceGold;
    window->treat(0);
    EXPECT_TRUE(heals().empty()) << "the purchase is offered first";
    // Stands for the yes to the offered purchase; only then does the request go out, with the gold
    // for the wood.
    window->confirmCallBack();
    const std::vector<DceBaseModify> sentHeals = heals();
    ASSERT_EQ(sentHeals.size(), 1U);
    EXPECT_EQ(sentHeals[0].type(), BaseOp::Heal);
    EXPECT_EQ(sentHeals[0].gold(), cost.resourceGold);
    ASSERT_EQ(sentHeals[0].optarmy_size(), 1);
    EXPECT_EQ(sentHeals[0].optarmy(0).id(), 107002);
    EXPECT_EQ(sentHeals[0].optarmy(0).count(), 100);
    EXPECT_EQ(record.treatNum, 0) << "a request clears the choice";
}

TEST_F(HospitalTest, AHealWithEverythingHeldCarriesNoGoldAndNothingChosenSendsNothing)
{
    cureInfo& record = wounded(40);
    WorldData* world = WorldData::shared();
    // Exactly the price of 40 soldiers at 5 wood each. Having just enough must count as enough, so
    // the heal goes out at once with no purchase offered.
    world->resources.wood = 200;
    ConstructionHospitalWindow* window = ConstructionHospitalWindow::create(world->buildings[kHospitalKey]);
    ASSERT_NE(window, nullptr);
    popups().addPopupInView(window, true, false, false);
    window->treat(0);
    std::vector<DceBaseModify> sentHeals = heals();
    ASSERT_EQ(sentHeals.size(), 1U);
    EXPECT_EQ(sentHeals[0].type(), BaseOp::Heal);
    EXPECT_EQ(sentHeals[0].gold(), 0);
    EXPECT_EQ(sentHeals[0].optarmy(0).count(), 40);

    ASSERT_EQ(record.treatNum, 0);
    // Goes past treat() straight to the sending step, which must itself refuse an empty choice.
    // The first heal cleared the choice, and the total below still counts that heal, so 1 means
    // nothing was added.
    window->sendCommand(1);
    EXPECT_EQ(heals().size(), 1U) << "nothing chosen, nothing sent";
}

} // namespace
