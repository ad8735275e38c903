// The forge's windows on the built layouts and level table (level 1 of quality 2 needs 200 and sells for 300; level 3
// of quality 2 sells for 900; a level-1 piece of quality 0 gives 50 experience and one of quality 1 sells for 200): the
// bonus rows of the worn pieces, the best pieces one touch puts on, the upgrade page's order of materials and its
// preview, the store's quality boxes and a refused sale, the badge of a time-limited unit on a reused row, and the draw
// window with a short reply and a state reply during the box's opening.
#include "../RequestFixture.h"

#include "controller/city/EquipController.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/EquipReceive.h"
#include "view/popup/equip/EquipBuildCell.h"
#include "view/popup/equip/EquipBuildWindow.h"
#include "view/popup/equip/EquipDescWindow.h"
#include "view/popup/equip/EquipLevelUpWindow.h"
#include "view/popup/equip/EquipSellCell.h"
#include "view/popup/equip/EquipShow.h"
#include "view/popup/equip/EquipStoreWindow.h"
#include "view/popup/equipAct/EquipActResult.h"
#include "view/popup/equipAct/EquipActWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"
#include "model/DictRead.h"

#include "DceEquipGain.pb.h"
#include "DceEquipUp.pb.h"
#include "DceEquipWear.pb.h"
#include "DseEquip.pb.h"
#include "DseEquipGain.pb.h"
#include "DseEquipUp.pb.h"
#include "DseEquipWear.pb.h"
#include "MessageTable.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace testing_popup {
namespace {

struct Owned {
    int id;
    int type;
    int level;
    int exp;
    bool worn;
};

class EquipWindowsTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        // The level table is the built one; the pieces and items below replace the built tables of their names.
        loadBuiltContent();
        EquipController::getInstance()->purgeAccountData();
        // Soldier type 1: 601 slot 1 (a main bonus), 602 slot 2 (an other bonus and a special second one), 603 slot 2
        // with the same other bonus, 604 and 605 two equal pieces for slot 3, 606 a better one for slot 1.
        loadTable(R"(<Group name="equipment">
  <r id="601" soldier="1" type="1" quality="2" baseAtt1No="14" baseAtt1Val="300" lvAtt1Val="60" att1_des="d14"/>
  <r id="602" soldier="1" type="2" quality="3" att2_lv="2" baseAtt1No="15" baseAtt1Val="450" lvAtt1Val="90"
     att1_des="d15" baseAtt2No="223" baseAtt2Val="300" lvAtt2Val="0" att2_des="d223"/>
  <r id="603" soldier="1" type="2" quality="1" baseAtt1No="15" baseAtt1Val="100" lvAtt1Val="0" att1_des="other"/>
  <r id="604" soldier="1" type="3" quality="2" baseAtt1No="16" baseAtt1Val="200" att1_des="d16"/>
  <r id="605" soldier="1" type="3" quality="2" baseAtt1No="16" baseAtt1Val="200" att1_des="d16"/>
  <r id="606" soldier="1" type="1" quality="4" baseAtt1No="14" baseAtt1Val="500" att1_des="d14"/>
  <r id="607" soldier="2" type="1" quality="0" baseAtt1No="18" baseAtt1Val="100" att1_des="d18"/>
</Group>)");
        loadTable(R"(<Group name="items">
  <r id="201001" type="1" icon="item_201001" name="w1" para1="0" para2="0" para3="100"/>
  <r id="201002" type="1" icon="item_201002" name="w2" para1="0" para2="0" para3="500"/>
  <r id="201003" type="1" icon="item_201003" name="w3" para1="0" para2="0" para3="2000"/>
</Group>)");
        loadTable(R"(<Group name="equipGain">
  <r id="1" freeTime="3600" maxTime="5" costType="5" costNum="20"/>
  <r id="2" freeTime="86400" maxTime="0" firsttime="600" costType="5" costNum="200"/>
  <r id="3" freeTime="259200" maxTime="0" costType="5" costNum="450"/>
</Group>)");
        WorldData::shared()->playerInfo.level = 20;
        // The item records are read from the items table when first asked for: these are this test's.
        ToolNewManager::purgeToolData();
    }

    void TearDown() override
    {
        popups().removeAllPopupView();
        EquipController::getInstance()->purgeAccountData();
        RVConfigAnalyzer::clean();
        RequestTest::TearDown();
        // Once the windows that hold item records have gone with the scene.
        ToolNewManager::purgeToolData();
    }

    static void own(std::initializer_list<Owned> pieces)
    {
        DseEquip list;
        list.set_type(EquipReceive::kWholeList);
        for (const Owned& piece : pieces) {
            ExEquip& record = *list.add_equiplist();
            record.set_id(piece.id);
            record.set_type(piece.type);
            record.set_level(piece.level);
            record.set_exp(piece.exp);
            record.set_iswear(piece.worn ? 1 : 0);
        }
        EquipReceive::handleResponse(list);
    }

    /// The first node of the name and kind anywhere under the root.
    template <class T>
    static T* findUnder(engine::Node* root, const std::string& name)
    {
        if (!root) {
            return nullptr;
        }
        if (auto* found = dynamic_cast<T*>(root->getChildByName(name))) {
            return found;
        }
        for (engine::Node* child : root->getChildren()) {
            if (T* found = findUnder<T>(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    static std::string label(engine::Node* root, const std::string& name)
    {
        const RVLabel* found = findUnder<RVLabel>(root, name);
        return found ? found->getString() : "<none>";
    }

    /// The single-draw result of one draw from a box of that row, the reply holding these rewards' items and
    /// `drawnToday` draws made today from the row's box. The reply names the box of the row unless `box` names another.
    EquipActSingleGet* openSingle(engine::Dictionary* row, std::vector<std::vector<int>> rewards, int drawnToday = 0,
                                  int box = 0)
    {
        m_drawn.Clear();
        m_drawn.set_type(2);
        m_drawn.set_index(box != 0 ? box : dict_read::integer(row, "id"));
        m_drawn.set_count(1);
        // The other boxes' counts are far over any limit, so that reading the wrong one refuses every draw.
        const int own = dict_read::integer(row, "id");
        for (int box = 1; box <= 3; ++box) {
            m_drawn.add_todaycnt(box == own ? drawnToday : 99);
        }
        for (const auto& items : rewards) {
            ExReward& reward = *m_drawn.add_rewardlist();
            for (const int id : items) {
                reward.add_item()->set_id(id);
            }
        }
        EquipActSingleGet* window = EquipActSingleGet::create(&m_drawn, row);
        EXPECT_NE(window, nullptr);
        popups().addPopupView(window, false, true, nullptr);
        return window;
    }

    static engine::Dictionary* boxRow(int box, int costType, int maxTime = 0)
    {
        auto* row = engine::Dictionary::create();
        row->setObject(engine::String::create(std::to_string(box)), "id");
        row->setObject(engine::String::create(std::to_string(costType)), "costType");
        row->setObject(engine::String::create("20"), "costNum");
        row->setObject(engine::String::create(std::to_string(maxTime)), "maxTime");
        return row;
    }

    /// Drawn pieces: 621 to 625 of qualities 1 to 5, 631 to 634 of second-attribute grades 0 to 3, 641 without a
    /// second attribute, 642 without a first; 651 an item that is no piece.
    static void loadDrawnPieces()
    {
        ParticleManager::initParticle(true);
        loadTable(R"(<Group name="equipment">
  <r id="621" quality="1" att1_des="d14" baseAtt1Val="300" att2_des="0"/>
  <r id="622" quality="2" att1_des="d14" baseAtt1Val="300" att2_des="0"/>
  <r id="623" quality="3" att1_des="d14" baseAtt1Val="300" att2_des="0"/>
  <r id="624" quality="4" att1_des="d14" baseAtt1Val="300" att2_des="0"/>
  <r id="625" quality="5" att1_des="d14" baseAtt1Val="300" att2_des="0"/>
  <r id="631" quality="3" att1_des="d14" baseAtt1Val="300" att2_des="d15" baseAtt2Val="125" att2_lv="0"/>
  <r id="632" quality="3" att1_des="d14" baseAtt1Val="300" att2_des="d15" baseAtt2Val="125" att2_lv="1"/>
  <r id="633" quality="3" att1_des="d14" baseAtt1Val="300" att2_des="d15" baseAtt2Val="125" att2_lv="2"/>
  <r id="634" quality="3" att1_des="d14" baseAtt1Val="300" att2_des="d15" baseAtt2Val="125" att2_lv="3"/>
  <r id="641" quality="2" att1_des="d14" baseAtt1Val="300" att2_des=""/>
  <r id="642" quality="2" att1_des="0" baseAtt1Val="300" att2_des="d15" baseAtt2Val="125" att2_lv="0"/>
</Group>)");
        std::string items = R"(<Group name="items">)";
        for (const int id : {621, 622, 623, 624, 625, 631, 632, 633, 634, 641, 642}) {
            items += R"(<r id=")" + std::to_string(id) + R"(" type="7" name="n)" + std::to_string(id) + R"("/>)";
        }
        items += R"(<r id="651" type="1" icon="item_201001" name="n651" lang_des="d651"/></Group>)";
        loadTable(items);
    }

    template <class T>
    static std::vector<T*> childrenOf(engine::Node* node)
    {
        std::vector<T*> found;
        for (engine::Node* child : node ? node->getChildren() : std::vector<engine::Node*>{}) {
            if (auto* typed = dynamic_cast<T*>(child)) {
                found.push_back(typed);
            }
        }
        return found;
    }

    static bool shown(engine::Node* root, const std::string& name)
    {
        const engine::Node* node = findUnder<engine::Node>(root, name);
        return node && node->isVisible();
    }

    static float xOf(engine::Node* root, const std::string& name)
    {
        const engine::Node* node = findUnder<engine::Node>(root, name);
        return node ? node->getPositionX() : -1e6F;
    }

    DseEquipGain m_drawn;
};

TEST_F(EquipWindowsTest, WornPiecesAddUpIntoTheHeadAndOneRowPerOtherBonus)
{
    own({{1, 601, 3, 0, true}, {2, 602, 1, 0, true}});
    EquipBuildWindow* page = EquipBuildWindow::create();
    ASSERT_NE(page, nullptr);
    engine::Array* rows = page->getRows();
    ASSERT_EQ(rows->count(), 3U) << "the head, effect 15 and effect 223";
    auto* header = rows->objectAt<engine::Dictionary>(0);
    ASSERT_NE(header, nullptr);
    EXPECT_FLOAT_EQ(header->objectAs<EffStructure>(static_cast<intptr_t>(1))->value, 3.0F + 2 * 0.6F);
    EXPECT_FLOAT_EQ(header->objectAs<EffStructure>(static_cast<intptr_t>(2))->value, 0);
    auto* defence = rows->objectAt<EffStructure>(1);
    EXPECT_EQ(defence->id, 15);
    EXPECT_FLOAT_EQ(defence->value, 4.5F);
    EXPECT_EQ(defence->special, "zhuangbei_s.png") << "the piece's grade marks both of its other bonuses";
    EXPECT_EQ(rows->objectAt<EffStructure>(2)->id, 223);

    // Another soldier type with nothing worn: the head at nought and the no-bonus row.
    page->onBtn2Click();
    rows = page->getRows();
    ASSERT_EQ(rows->count(), 2U);
    EXPECT_EQ(rows->objectAt<EffStructure>(1)->id, -1);
}

TEST_F(EquipWindowsTest, OneTouchWearsTheBestOfEachSlotAndTheFirstOfATie)
{
    // Slot 1 wears 601 and 606 is better; slot 2 wears 602, the best; slot 3 is empty with two equal pieces.
    own({{1, 601, 1, 0, true},
         {2, 602, 1, 0, true},
         {3, 603, 5, 0, false},
         {4, 604, 2, 0, false},
         {5, 605, 2, 0, false},
         {6, 606, 1, 0, false},
         {7, 607, 9, 0, false}});
    EquipBuildWindow* page = EquipBuildWindow::create();
    ASSERT_NE(page, nullptr);
    page->oneKeyClick();
    const auto wears = sent<DceEquipWear>();
    ASSERT_EQ(wears.size(), 1U);
    EXPECT_EQ(wears[0].soldier(), 1);
    EXPECT_EQ(std::vector<int>(wears[0].equipid().begin(), wears[0].equipid().end()),
              (std::vector<int>{6, 0, 4, 0, 0, 0}));

    // Once every slot holds its best, one touch sends nothing.
    clearSent();
    own({{1, 606, 1, 0, true}, {2, 602, 1, 0, true}, {4, 604, 2, 0, true}, {5, 605, 2, 0, false}});
    page->oneKeyClick();
    EXPECT_TRUE(sent<DceEquipWear>().empty());
}

TEST_F(EquipWindowsTest, TheUpgradePageListsUnitsBeforePiecesAndPreviewsTheirExperience)
{
    own({{1, 601, 1, 10, true}, {2, 602, 1, 0, false}, {3, 607, 1, 0, false}, {4, 606, 1, 0, true}});
    ToolDataInfo* whetstone = ToolNewManager::getInstance()->getToolInfoByIdHandle(201001);
    ASSERT_NE(whetstone, nullptr);
    whetstone->setItemCount(2);
    EquipLevelUpWindow* page = EquipLevelUpWindow::create(EquipController::getInstance()->getEquipById(1));
    ASSERT_NE(page, nullptr);
    popups().addPopupInView(page, true, false, false);
    engine::Array* shown = page->getShownList();
    ASSERT_EQ(shown->count(), 4U) << "two units, and the pieces neither worn nor the piece itself";
    EXPECT_NE(dynamic_cast<engine::Dictionary*>(shown->objectAtIndex(0)), nullptr);
    EXPECT_NE(dynamic_cast<engine::Dictionary*>(shown->objectAtIndex(1)), nullptr);
    EXPECT_EQ(shown->objectAt<EquipStructure>(2)->equip.id(), 3) << "pieces from the lowest quality";
    EXPECT_EQ(shown->objectAt<EquipStructure>(3)->equip.id(), 2);
    EXPECT_EQ(label(page, "m_expTxt"), "10 / 200");

    // The quality-0 piece gives 50, a unit 100; past the need the bar stops at full and the text shows the sum.
    engine::TableView* table = page->getTableView();
    ASSERT_NE(table, nullptr);
    auto pick = [&](unsigned index) {
        auto* row = dynamic_cast<EquipSellCell*>(page->tableCellAtIndex(table, index));
        ASSERT_NE(row, nullptr);
        page->tableCellTouched(table, row);
    };
    auto* preview = findUnder<engine::Scale9Sprite>(page, "m_expBarAdd");
    ASSERT_NE(preview, nullptr);
    pick(2);
    EXPECT_EQ(label(page, "m_expTxt"), "10(+50) / 200");
    pick(0);
    EXPECT_EQ(label(page, "m_expTxt"), "10(+150) / 200");
    EXPECT_FLOAT_EQ(preview->getScaleX(), 0.8F);
    pick(1);
    EXPECT_EQ(label(page, "m_expTxt"), "10(+250) / 200");
    EXPECT_FLOAT_EQ(preview->getScaleX(), 1.0F);
    pick(0);
    pick(1);
    pick(2);
    EXPECT_EQ(label(page, "m_expTxt"), "10 / 200") << "nothing picked: the plain form";

    // The upgrade sends the picks in the order picked; a list without the piece closes the page.
    pick(3);
    pick(1);
    page->onLevelupClick();
    const auto ups = sent<DceEquipUp>();
    ASSERT_EQ(ups.size(), 1U);
    EXPECT_EQ(ups[0].equipid(), 1);
    EXPECT_EQ(std::vector<int>(ups[0].equiplist().begin(), ups[0].equiplist().end()), std::vector<int>{2});
    EXPECT_EQ(std::vector<int>(ups[0].itemlist().begin(), ups[0].itemlist().end()), std::vector<int>{201001});
    own({{2, 602, 1, 0, false}});
    EXPECT_FALSE(popups().hasPopView()) << "the piece is gone, and so is its page";
}

TEST_F(EquipWindowsTest, TheUpgradePageOrdersAMixedHoardAsItsComparisonDoes)
{
    // Pieces of several qualities, and the three experience items in stocks of different sizes, one of them with
    // time-limited units too.
    own({{1, 601, 1, 0, true},
         {2, 606, 1, 0, false},
         {3, 601, 2, 0, false},
         {4, 607, 1, 0, false},
         {5, 603, 1, 0, false},
         {6, 606, 3, 0, false}});
    const int now = WorldData::shared()->getWorldTime();
    ToolNewManager* tools = ToolNewManager::getInstance();
    for (const auto& [id, count] : {std::pair{201001, 3}, std::pair{201002, 1}, std::pair{201003, 2}}) {
        tools->getToolInfoByIdHandle(id)->setItemCount(count);
    }
    tools->getToolInfoByIdHandle(201003)->expiryStamps = {now + 600};
    EquipLevelUpWindow* page = EquipLevelUpWindow::create(EquipController::getInstance()->getEquipById(1));
    ASSERT_NE(page, nullptr);
    engine::Array* shown = page->getShownList();
    ASSERT_EQ(shown->count(), 11U) << "six units and the five other pieces";
    for (size_t i = 1; i < shown->count(); ++i) {
        EXPECT_FALSE(EquipLevelUpWindow::shortEquipOrItem(shown->objectAtIndex(i - 1), shown->objectAtIndex(i)))
            << "entry " << i - 1 << " belongs after entry " << i;
    }
    EXPECT_NE(dynamic_cast<engine::Dictionary*>(shown->objectAtIndex(0)), nullptr) << "the units come first";
    EXPECT_NE(shown->objectAt<EquipStructure>(10), nullptr) << "and the pieces last";
}

TEST_F(EquipWindowsTest, TheStoresQualityBoxesRebuildTheSaleAndARefusedSaleSellsNothing)
{
    own({{1, 601, 1, 0, false},
         {2, 603, 1, 0, false},
         {3, 604, 3, 0, false},
         {4, 605, 1, 0, true},
         {5, 606, 1, 0, false}});
    EquipStoreWindow* store = EquipStoreWindow::create();
    ASSERT_NE(store, nullptr);
    popups().addPopupInViewWithAnim(store, true);
    EXPECT_EQ(store->getShownList()->count(), 5U) << "browsing lists worn pieces and every quality";
    store->onSellMode(nullptr);
    EXPECT_EQ(store->getShownList()->count(), 3U) << "selling lists pieces not worn of quality 0 to 3";

    store->onQualityTabClick(2);
    EXPECT_EQ(store->getTotalPrice(), 300 + 900);
    EXPECT_EQ(store->getSaleSelection()->count(), 2U);
    store->onQualityTabClick(1);
    EXPECT_EQ(store->getTotalPrice(), 300 + 900 + 200);
    store->onQualityTabClick(2);
    EXPECT_EQ(store->getTotalPrice(), 200) << "a box turned off drops its pieces";
    store->onQualityTabClick(4);
    EXPECT_EQ(store->getTotalPrice(), 200) << "quality 4 is never sold";

    store->onSellClick();
    const auto sales = sent<DceEquipUp>();
    ASSERT_EQ(sales.size(), 1U);
    ASSERT_TRUE(sales[0].has_equipid()) << "the 0 that marks a sale goes on the wire";
    EXPECT_EQ(sales[0].equipid(), 0);
    EXPECT_EQ(std::vector<int>(sales[0].equiplist().begin(), sales[0].equiplist().end()), std::vector<int>{2});

    DseEquipUp refused;
    refused.set_equipid(0);
    refused.add_equiplist(2);
    refused.set_ret(1802);
    EquipReceive::handleResponseUp(refused);
    EXPECT_NE(EquipController::getInstance()->getEquipById(2), nullptr);
    EXPECT_EQ(store->getTotalPrice(), 0);
    EXPECT_EQ(store->getShownList()->count(), 3U) << "the refused piece is still for sale";
}

// The forge holds only its own two sheets; the shadow under its soldier comes from them, even before any window of the
// draw has loaded the draw's sheet.
TEST_F(EquipWindowsTest, TheForgeOpenedFirstHasTheShadowUnderItsSoldier)
{
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile("Zpv_Common/Zpv_Common_equipActive.plist");
    const int before = RVReloadRes::getLoadCount("Zpv_Common/Zpv_Common_equipActive.plist");
    EquipBuildWindow* forge = EquipBuildWindow::create();
    ASSERT_NE(forge, nullptr);
    popups().addPopupInView(forge, true, false, false);
    EXPECT_NE(engine::SpriteFrameCache::getInstance().findSpriteFrame("equip_soldier_shadow.png"), nullptr);
    EXPECT_EQ(RVReloadRes::getLoadCount("Zpv_Common/Zpv_Common_equipActive.plist"), before);
}

TEST_F(EquipWindowsTest, AWearFromTheStoreTurnsTheForgeToTheWornPiecesSoldierAndReadsEveryListedPosition)
{
    own({{1, 601, 1, 0, true}, {7, 607, 1, 0, false}});
    EquipBuildWindow* forge = EquipBuildWindow::create();
    ASSERT_NE(forge, nullptr);
    popups().addPopupInView(forge, true, false, false);
    EquipStoreWindow* store = EquipStoreWindow::create();
    ASSERT_NE(store, nullptr);
    store->setCallback(forge, &EquipBuildWindow::gotoTab);
    popups().addPopupInViewWithAnim(store, true);
    // Every entry both lists hold is read, a seventh too: the last worn piece names the soldier. A type past the
    // last id is not read.
    DseEquipWear reply;
    for (int position = 1; position <= 7; ++position) {
        reply.add_equiptype(position == 1 || position == 7 ? 1 : 0);
        reply.add_equipid(position == 1 ? 1 : position == 7 ? 7 : 0);
    }
    reply.add_equiptype(1);
    EquipController::getInstance()->wearInfo = reply;
    forge->onBtn3Click();
    store->onEquipWear(nullptr);
    EXPECT_EQ(forge->getSoldierType(), 2);
}

TEST_F(EquipWindowsTest, ALevelIsABareRightAlignedLabelBelowTheIcon)
{
    engine::RefPtr<engine::Node> holder(engine::Node::create());
    equip_show::putLevel(holder.get(), 12);
    ASSERT_EQ(holder->getChildrenCount(), 1U) << "nothing stands behind the level";
    const auto* level = dynamic_cast<RVLabel*>(holder->getChildren().front());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getString(), "lv.12");
    EXPECT_EQ(level->getPosition(), engine::Vec2(30, -30));
    EXPECT_EQ(level->getZOrder(), 3);
}

TEST_F(EquipWindowsTest, AReusedRowShowsTheBadgeOfTheUnitItNowShows)
{
    ToolDataInfo* whetstone = ToolNewManager::getInstance()->getToolInfoByIdHandle(201001);
    ASSERT_NE(whetstone, nullptr);
    EquipSellCell* row = EquipSellCell::create(false, 0);
    ASSERT_NE(row, nullptr);
    // The badge is the one sprite that hangs on the icon sprite.
    const std::function<int(engine::Node*)> badgesUnder = [&](engine::Node* node) {
        int count = 0;
        for (engine::Node* child : node->getChildren()) {
            count += dynamic_cast<engine::Sprite*>(child) && dynamic_cast<engine::Sprite*>(node) ? 1 : 0;
            count += badgesUnder(child);
        }
        return count;
    };
    const auto badges = [&] { return badgesUnder(row); };
    row->setItemData(whetstone, true);
    EXPECT_EQ(badges(), 1);
    row->setItemData(whetstone, false);
    EXPECT_EQ(badges(), 0) << "the same item's permanent unit has no badge";
}

TEST_F(EquipWindowsTest, TheDrawWindowReadsAShortReplyAsNoughtAndKeepsTheDrawnBox)
{
    WorldData::shared()->playerInfo.registTime = WorldData::shared()->getWorldTime() - 5 * 86400;
    EquipActWindow* draw = EquipActWindow::create();
    ASSERT_NE(draw, nullptr);
    popups().addPopupInView(draw, true, false, false);
    DseEquipGain state;
    state.set_type(0);
    EquipReceive::handleResponsGain(state);
    EXPECT_TRUE(draw->isStateLoaded());
    EXPECT_EQ(label(draw, "m_freeLabel1"), RegionalController::shared()->getLangForKey1("290011", "5/5"))
        << "a reply without counts reads them as nought";

    // A state reply comes while the chest opens; the result still shows what the draw gave.
    for (const auto& [box, count] : std::vector<std::pair<int, int>>{{3, 10}, {2, 1}}) {
        DseEquipGain drawn;
        drawn.set_type(2);
        drawn.set_index(box);
        drawn.set_count(count);
        for (int k = 0; k < count; ++k) {
            drawn.add_rewardlist()->add_item()->set_id(201001);
        }
        EquipReceive::handleResponsGain(drawn);
        EquipReceive::handleResponsGain(state);
        draw->openResult();
        BasePopWindow* result = popups().getCurrentPopupView();
        ASSERT_NE(result, nullptr) << "box " << box;
        if (count == 1) {
            ASSERT_NE(dynamic_cast<EquipActSingleGet*>(result), nullptr);
            EXPECT_EQ(label(result, "m_equipName"), RegionalController::shared()->getLangForKey("w1"))
                << "the drawn item, not the unknown one of an empty reply";
        } else {
            ASSERT_NE(dynamic_cast<EquipActMultiGet*>(result), nullptr);
            engine::Node* slot = findUnder<engine::Node>(result, "m_iconNode1");
            ASSERT_NE(slot, nullptr);
            EXPECT_FALSE(slot->getChildren().empty()) << "the first slot holds the drawn item";
        }
        popups().removeLastPopupView();
    }
}

// The state asked for at the opening may be slow to come: the once-a-second tick asks again only for an offer that the
// server's state says is due, never for the empty state of no reply.
TEST_F(EquipWindowsTest, TheDrawWindowAsksOnceUntilTheFirstStateComes)
{
    WorldData::shared()->playerInfo.registTime = WorldData::shared()->getWorldTime() - 5 * 86400;
    // The city's free-draw mark has asked already, and no answer has come.
    EXPECT_FALSE(EquipController::getInstance()->haveFreeTime());
    clearSent();
    EquipActWindow* draw = EquipActWindow::create();
    ASSERT_NE(draw, nullptr);
    popups().addPopupInView(draw, true, false, false);
    ASSERT_EQ(sent<DceEquipGain>().size(), 1U);
    run(3.5F);
    EXPECT_EQ(sent<DceEquipGain>().size(), 1U) << "no more asking while the first request is unanswered";

    // A state whose offer ran out long ago: each tick asks for the renewed one.
    DseEquipGain state;
    state.set_type(0);
    state.set_refreshtime(1);
    EquipReceive::handleResponsGain(state);
    run(2.2F);
    const std::vector<DceEquipGain> asked = sent<DceEquipGain>();
    ASSERT_EQ(asked.size(), 3U);
    EXPECT_EQ(asked.back().type(), 0);
}

TEST_F(EquipWindowsTest, TheDrawsLeftTodayStayWithinTheDailyLimit)
{
    WorldData::shared()->playerInfo.registTime = WorldData::shared()->getWorldTime() - 5 * 86400;
    EquipActWindow* draw = EquipActWindow::create();
    ASSERT_NE(draw, nullptr);
    popups().addPopupInView(draw, true, false, false);
    // Box 1 allows five draws a day; the count the server sends is read as it comes.
    for (const auto& [drawnToday, shown] :
         std::vector<std::pair<int, std::string>>{{2, "3/5"}, {-3, "5/5"}, {7, "0/5"}, {5, "0/5"}}) {
        DseEquipGain state;
        state.set_type(0);
        state.add_todaycnt(drawnToday);
        EquipReceive::handleResponsGain(state);
        EXPECT_EQ(label(draw, "m_freeLabel1"), RegionalController::shared()->getLangForKey1("290011", shown))
            << "drawn today " << drawnToday;
    }
}

TEST_F(EquipWindowsTest, TheDetailsShowAGradesMarkerOnlyWhenTheGradeHasAPicture)
{
    // Grade 2 has its picture; grade 4 has none. Either way the second name makes room for a marker.
    loadTable(R"(<Group name="equipment">
  <r id="611" soldier="4" type="6" quality="3" att2_lv="2" baseAtt1No="30" baseAtt1Val="100" att1_des="d30"
     baseAtt2No="31" baseAtt2Val="100" att2_des="d31"/>
  <r id="612" soldier="4" type="6" quality="3" att2_lv="4" baseAtt1No="30" baseAtt1Val="100" att1_des="d30"
     baseAtt2No="31" baseAtt2Val="100" att2_des="d31"/>
</Group>)");
    own({{11, 611, 1, 0, false}, {12, 612, 1, 0, false}});
    for (const auto& [id, markers] : std::vector<std::pair<int, size_t>>{{11, 1}, {12, 0}}) {
        EquipDescWindow* details =
            EquipDescWindow::create(EquipController::getInstance()->getEquipById(id), EQUIPDESC_SHOWTYPE_WORN);
        ASSERT_NE(details, nullptr);
        engine::Node* holder = findUnder<engine::Node>(details, "m_specialNode");
        const RVLabel* first = findUnder<RVLabel>(details, "attrName_1");
        const RVLabel* second = findUnder<RVLabel>(details, "attrName_2");
        ASSERT_TRUE(holder && first && second);
        EXPECT_EQ(holder->getChildrenCount(), markers) << "piece " << id;
        EXPECT_FLOAT_EQ(second->getPositionX(), first->getPositionX() + 28) << "piece " << id;
    }
}

TEST_F(EquipWindowsTest, TheSingleDrawResultShowsTheButtonsOfItsBoxAndCostType)
{
    loadDrawnPieces();
    // The places the window starts from are those of its layout, loaded on its own.
    const engine::RefPtr<engine::Node> layout(engine::Node::create());
    ASSERT_NE(loadLayoutFile(EquipActSingleGet::kLayout, layout.get(), layout.get()), nullptr);
    const float sureX = xOf(layout.get(), "m_sureButton");
    const float oneX = xOf(layout.get(), "m_buyOne");
    const float tenX = xOf(layout.get(), "m_buyTen");
    ASSERT_TRUE(sureX < oneX && oneX < tenX) << "the layout's three buttons";
    struct Case {
        int box;
        int costType;
        bool one;
        bool ten;
        float sure;
        float one_x;
    };
    const Case cases[] = {
        {3, 5, true, true, sureX, oneX},  {2, 5, true, false, sureX + 80, oneX + 100},
        {1, 5, false, false, oneX, oneX}, {3, 3, false, true, -80, oneX},
        {1, 3, false, false, oneX, oneX},
    };
    for (const Case& c : cases) {
        EquipActSingleGet* window = openSingle(boxRow(c.box, c.costType), {{621}});
        const std::string trace = "box " + std::to_string(c.box) + " cost " + std::to_string(c.costType);
        EXPECT_TRUE(shown(window, "m_sureButton")) << trace;
        EXPECT_EQ(shown(window, "m_buyOne"), c.one) << trace;
        EXPECT_EQ(shown(window, "m_price1"), c.one) << trace;
        EXPECT_EQ(shown(window, "m_resIcon1"), c.one) << trace;
        EXPECT_EQ(shown(window, "m_buyTen"), c.ten) << trace;
        EXPECT_EQ(shown(window, "m_price2"), c.ten) << trace;
        EXPECT_FLOAT_EQ(xOf(window, "m_sureButton"), c.sure) << trace;
        EXPECT_FLOAT_EQ(xOf(window, "m_buyOne"), c.one_x) << trace;
        EXPECT_FLOAT_EQ(xOf(window, "m_buyTen"), tenX) << trace;
        popups().removeAllPopupView();
    }
}

TEST_F(EquipWindowsTest, TheSingleDrawResultGlowsForOrangeAndGoldAndMarksTheSecondAttributesGrade)
{
    loadDrawnPieces();
    for (const auto& [id, glows] :
         std::vector<std::pair<int, bool>>{{621, false}, {622, false}, {623, false}, {624, true}, {625, true}}) {
        EquipActSingleGet* window = openSingle(boxRow(3, 5), {{id}});
        EXPECT_EQ(childrenOf<RvAnimNode>(findUnder<engine::Node>(window, "m_iconNode")).size(), glows ? 1U : 0U) << id;
        EXPECT_EQ(findUnder<engine::Node>(window, "m_effNode")->getChildrenCount(), 1U) << "the shine, for " << id;
        popups().removeAllPopupView();
    }
    for (const auto& [id, marked] :
         std::vector<std::pair<int, bool>>{{631, false}, {632, true}, {633, true}, {634, true}}) {
        EquipActSingleGet* window = openSingle(boxRow(3, 5), {{id}});
        EXPECT_EQ(findUnder<engine::Node>(window, "m_specialNode")->getChildrenCount(), marked ? 1U : 0U) << id;
        EXPECT_FLOAT_EQ(xOf(window, "m_attrName_2"), xOf(window, "m_attrName_1") + (marked ? 28 : 0)) << id;
        EXPECT_EQ(label(window, "m_attrNum_2"), "+1.25%") << id;
        popups().removeAllPopupView();
    }
}

TEST_F(EquipWindowsTest, TheSingleDrawResultLowersALoneFirstAttributeAndEmptiesAMissingOne)
{
    loadDrawnPieces();
    EquipActSingleGet* two = openSingle(boxRow(3, 5), {{631}});
    const float firstY = findUnder<RVLabel>(two, "m_attrName_1")->getPositionY();
    EXPECT_EQ(label(two, "m_attrNum_1"), "+3.00%");
    popups().removeAllPopupView();

    EquipActSingleGet* alone = openSingle(boxRow(3, 5), {{641}});
    EXPECT_EQ(label(alone, "m_attrName_2"), "");
    EXPECT_EQ(label(alone, "m_attrNum_2"), "");
    EXPECT_FLOAT_EQ(findUnder<RVLabel>(alone, "m_attrName_1")->getPositionY(), firstY - 20);
    EXPECT_FLOAT_EQ(findUnder<RVLabel>(alone, "m_attrNum_1")->getPositionY(),
                    findUnder<RVLabel>(two, "m_attrNum_1")->getPositionY() - 20);
    popups().removeAllPopupView();

    EquipActSingleGet* noFirst = openSingle(boxRow(3, 5), {{642}});
    EXPECT_EQ(label(noFirst, "m_attrName_1"), "");
    EXPECT_EQ(label(noFirst, "m_attrNum_1"), "");
    EXPECT_EQ(label(noFirst, "m_attrName_2"), langText("d15"));
    EXPECT_FLOAT_EQ(findUnder<RVLabel>(noFirst, "m_attrName_1")->getPositionY(), firstY);
}

TEST_F(EquipWindowsTest, TheSingleDrawResultShowsTheFirstItemOfTheFirstRewardOrTheUnknownName)
{
    loadDrawnPieces();
    EquipActSingleGet* window = openSingle(boxRow(3, 5), {{625, 621}, {622}});
    EXPECT_EQ(label(window, "m_equipName"), langText("n625"));
    EXPECT_EQ(childrenOf<RvAnimNode>(findUnder<engine::Node>(window, "m_iconNode")).size(), 1U) << "gold, of 625";
    popups().removeAllPopupView();

    // An item that is no piece: its own picture and description, moved, and no glow or shine.
    EquipActSingleGet* item = openSingle(boxRow(3, 5), {{651}});
    EXPECT_EQ(label(item, "m_attrName_1"), langText("d651"));
    EXPECT_EQ(findUnder<engine::Node>(item, "m_effNode")->getChildrenCount(), 0U);
    popups().removeAllPopupView();

    for (const std::vector<std::vector<int>>& rewards :
         std::vector<std::vector<std::vector<int>>>{{{999999}}, {}, {{}}}) {
        EquipActSingleGet* unknown = openSingle(boxRow(3, 5), rewards);
        EXPECT_EQ(label(unknown, "m_equipName"), std::string(EquipActSingleGet::kUnknownItem));
        EXPECT_FLOAT_EQ(findUnder<engine::Node>(unknown, "m_mainNode")->getScale(), 1) << "no scale-in";
        popups().removeAllPopupView();
    }
}

TEST_F(EquipWindowsTest, DrawingAgainFromTheSingleResultTestsTheDrawsMadeTodayAndThePrice)
{
    loadDrawnPieces();
    WorldData::shared()->playerInfo.gold = 1000;
    struct Case {
        int maxTime;
        int drawnToday;
        bool ten;
        bool sent;
    };
    const Case cases[] = {
        {5, 5, false, false},                       // the day's draws are used up
        {5, 4, true, true},                         // one left lets ten through: the count is not added
        {5, 4, false, true},   {0, 99, true, true}, // no daily limit
        {-1, 99, false, true},
    };
    for (const Case& c : cases) {
        clearSent();
        // The reply names box 2 for the row of box 3, so that the request shows which of the two it follows.
        EquipActSingleGet* window = openSingle(boxRow(3, 5, c.maxTime), {{621}}, c.drawnToday, 2);
        if (c.ten) {
            window->onBuyTenClick();
        } else {
            window->onBuyOneClick();
        }
        const std::vector<DceEquipGain> asked = sent<DceEquipGain>();
        const std::string trace = "max " + std::to_string(c.maxTime) + " today " + std::to_string(c.drawnToday);
        ASSERT_EQ(asked.size(), c.sent ? 1U : 0U) << trace;
        if (c.sent) {
            EXPECT_EQ(asked[0].type(), 2) << trace;
            EXPECT_EQ(asked[0].count(), c.ten ? 10 : 1) << trace;
            EXPECT_EQ(asked[0].index(), 2) << trace << ": the reply's box";
        }
        EXPECT_EQ(popups().getCurrentPopupView() == window, !c.sent) << "a refused draw keeps the window; " << trace;
        popups().removeAllPopupView();
    }
    // Not enough gold for ten: nothing goes and the window stays.
    WorldData::shared()->playerInfo.gold = 199;
    clearSent();
    EquipActSingleGet* window = openSingle(boxRow(3, 5), {{621}});
    window->onBuyTenClick();
    EXPECT_TRUE(sent<DceEquipGain>().empty());
    EXPECT_EQ(popups().getCurrentPopupView(), window);
}

TEST_F(EquipWindowsTest, DrawingTenAgainFromTheTenDrawResultFollowsTheRepliesBoxAndThePrice)
{
    loadDrawnPieces();
    DseEquipGain drawn;
    drawn.set_type(2);
    drawn.set_index(2); // the row is box 3's, so that the request shows which of the two it follows
    drawn.set_count(10);
    for (int k = 0; k < 10; ++k) {
        drawn.add_rewardlist()->add_item()->set_id(621);
    }
    for (const auto& [gold, sends] : std::vector<std::pair<int, bool>>{{199, false}, {200, true}}) {
        WorldData::shared()->playerInfo.gold = gold;
        clearSent();
        EquipActMultiGet* window = EquipActMultiGet::create(&drawn, boxRow(3, 5));
        ASSERT_NE(window, nullptr);
        popups().addPopupView(window, false, true, nullptr);
        window->onBuyTenClick();
        const std::vector<DceEquipGain> asked = sent<DceEquipGain>();
        ASSERT_EQ(asked.size(), sends ? 1U : 0U) << gold << " gold";
        if (sends) {
            EXPECT_EQ(asked[0].type(), 2);
            EXPECT_EQ(asked[0].count(), 10);
            EXPECT_EQ(asked[0].index(), 2) << "the reply's box";
        }
        EXPECT_EQ(popups().getCurrentPopupView() == window, !sends) << gold << " gold: a refused draw keeps the window";
        popups().removeAllPopupView();
    }
}

} // namespace
} // namespace testing_popup
