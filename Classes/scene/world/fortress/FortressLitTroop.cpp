/*
 * Shows who is stationed in an alliance's fortress, in two network steps. init builds the window
 * and asks for the alliance's point on the map; onWorldPointBack takes the tile and the leader
 * from the answer and asks for the troops there; onMarchBack stores the marches, reloads the table
 * and adds up the totals. The table then asks the window for row heights and FortressCampCell
 * rows, both read from m_marches. m_leaderId links the steps: it marks the commander's row and
 * decides whether the help button does anything.
 */
#include "scene/world/fortress/FortressLitTroop.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/TroopInformationWindow.h"
#include "view/hud/UIMainScence.h"

#include "DceWorldOpt.pb.h"
#include "DceWorldPoint.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"

#include <cmath>
#include <cstdlib>
#include <fmt/printf.h>
#include <limits>

namespace {

constexpr float kGridTop = -150;
constexpr int kGridColumns = 2;
constexpr int kGridRows = 10;
constexpr int kGridPageGap = 5;
constexpr int kCellWidth = 300;
constexpr int kCellHeight = 120;
// Both the lift of a row's content in setData and the row height in rowHeight grow by this for
// each line of soldier kinds, so the two must go on using the same step.
constexpr float kRowStep = 130;
constexpr float kRowBase = 140;
constexpr int kPopupMode = 5;
constexpr int kTouchPriority = 1;
constexpr float kTipSeconds = 7.0F;
/// The march window toward the fortress: reinforce, as a fortress march, with the fortress's dispatch kind.
constexpr int32_t kFortressMarch = 1;
constexpr int32_t kFortressDispatch = 11;

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void tip(const char* key)
{
    RVUsualMeths::flyTip("", "", langText(key), kTipSeconds, 0.0F, false, std::numeric_limits<int>::max());
}

// Null for a missing march. The callers take that as zero soldier kinds, so an entry that is not a
// dictionary still gets a row of the base height.
const engine::Array* soldiersOf(const engine::Dictionary* march)
{
    return march ? march->objectAs<engine::Array>("soldiers") : nullptr;
}

} // namespace

// --- one march ----------------------------------------------------------------------------------------------------

bool FortressCampCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    m_grid = BlockBox::create(kGridColumns, kGridRows, 0, kGridPageGap, kBlockRowsSideBySide);
    m_grid->setPosition({0, kGridTop});
    m_grid->setDimension(kCellWidth, kCellHeight);
    if (m_mainNode) {
        m_mainNode->addChild(m_grid);
        // The resting height from the layout. setData places the node from this value and not from
        // its current position, so a reused row does not climb further with each march.
        m_mainNodeY = m_mainNode->getPositionY();
    }
    return true;
}

void FortressCampCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_genenalFlag", m_genenalFlag);
    bind.member("m_levelTTF", m_levelTTF);
    bind.member("m_nameTTF", m_nameTTF);
    bind.member("m_numTTF", m_numTTF);
    bind.member("m_sendBack", m_sendBack);
    bind.handler("onSendBackClick", this, &FortressCampCell::onSendBackClick);
}

void FortressCampCell::setData(engine::Dictionary* march)
{
    m_march = march;
    if (m_iconNode) {
        m_iconNode->removeAllChildren();
        if (engine::Sprite* portrait = RVReloadRes::create_sprite(dict_read::text(march, "pic") + ".png")) {
            m_iconNode->addChild(portrait);
        }
    }
    if (m_grid) {
        m_grid->removeAllChildren();
    }
    const engine::Array* soldiers = soldiersOf(march);
    const engine::Dictionary* table = record_services::table("soldier");
    int64_t total = 0;
    const size_t kinds = soldiers ? soldiers->count() : 0;
    for (size_t k = 0; k < kinds; ++k) {
        const auto* entry = dynamic_cast<const engine::Dictionary*>(soldiers->objectAtIndex(k));
        const int32_t count = dict_read::integer(entry, "count");
        total += count;
        const std::string army = dict_read::text(entry, "armyId");
        // An army id unknown to the soldier table gives an empty name, but a cell is still made
        // and its count still enters the total, so the cells agree with the height computed from
        // the number of kinds.
        const auto* row = RVUsualMeths::dynamciCaseDictNull(table ? table->objectForKey(army) : nullptr);
        const std::string name = row ? langText(dict_read::text(row, "name")) : std::string();
        if (TroopSoldierCell* cell = TroopSoldierCell::create(name, std::to_string(count), army); cell && m_grid) {
            m_grid->addChild(cell);
        }
    }
    if (m_mainNode) {
        // Two kinds share a line and an odd one takes a line of its own: 5 kinds give ceil(2.5) =
        // 3 lines, which lifts the node by 390 above its resting place. The cast keeps the half
        // that integer division would drop.
        m_mainNode->setPositionY(m_mainNodeY + kRowStep * std::ceil(static_cast<float>(kinds) / 2.0F));
    }
    if (m_genenalFlag) {
        // Without the check for an empty leader, a march with an empty uid would match it and get
        // the flag.
        m_genenalFlag->setVisible(!leaderId.empty() && dict_read::text(march, "uid") == leaderId);
    }
    setText(m_levelTTF, fmt::sprintf("%s: %s", langText("200098"), dict_read::text(march, "level")));
    setText(m_nameTTF, dict_read::text(march, "name"));
    setText(m_numTTF, RegionalController::shared()->getLangForKey1("181013", std::to_string(total)));
    if (m_sendBack) {
        m_sendBack->setVisible(false);
        RVUsualMeths::setButtonLabelStr(m_sendBack, langText("220381"));
    }
}

// --- the window ---------------------------------------------------------------------------------------------------

FortressLitTroop::~FortressLitTroop() = default;

bool FortressLitTroop::init(const std::string& allianceId)
{
    m_allianceId = allianceId;
    if (!BasePopWindow::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });
    // The alliance fortress window opens it from the city, where no sheet holds the alliance's flag.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kFlagSheet);
    setShadeAtOrigin(true);
    loadLayoutFile(kLayout, this, this);
    RVUsualMeths::setButtonLabelStr(m_HelpBtn, langText("181012"));
    // Flag and title come from the player's own alliance and not from allianceId, so the two agree
    // only when the caller passes the player's alliance, as FortressLitTile::onTroopClick does.
    const UnionInfo& alliance = WorldData::shared()->playerInfo.alliance;
    setText(m_targetTitle, fmt::sprintf("(%s) %s", alliance.abbr, alliance.name));
    if (m_allianFlag) {
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(alliance.getUnionIcon())) {
            m_allianFlag->setSpriteFrame(frame);
        }
    }
    setText(m_stateTxt, langText("181029"));
    setText(m_trainTxt, langText("181030"));
    setText(m_moveTxt, langText("181031"));
    setText(m_prisonerTxt, langText("181032"));
    setContentSize(engine::Director::getInstance().getWinSize());
    // The extra height is used by moving the main node up and the lower node down and stretching
    // the list area. With extra at 100, an area 600 high becomes 700.
    const float extra = getWindowExtHeight();
    if (m_mainNode) {
        m_mainNode->setPositionY(m_mainNode->getPositionY() + extra);
    }
    if (m_downNode) {
        m_downNode->setPositionY(m_downNode->getPositionY() - extra);
    }
    if (m_scrollArea) {
        const engine::Size area = m_scrollArea->getContentSize();
        m_scrollArea->setContentSize({area.width, area.height + extra});
    }
    if (m_sideBar9Spr) {
        const engine::Size bar = m_sideBar9Spr->getContentSize();
        m_sideBar9Spr->setPreferredSize({bar.width, bar.height + extra});
        m_sideBar9Spr->setPositionY(m_sideBar9Spr->getPositionY() + extra);
    }
    // Stays up over both requests; onMarchBack takes it away, or onWorldPointBack when there is no
    // fortress to ask about.
    addLoadAni();
    // Must come after the scroll area has been stretched, because the table takes its size from
    // there when it is created.
    m_table = engine::TableView::create(this, m_scrollArea ? m_scrollArea->getContentSize() : engine::Size{});
    m_table->setDirection(engine::ScrollView::Direction::Vertical);
    m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_table->setDelegate(this);
    m_table->setSwallowsTouches(true);
    if (m_scrollArea) {
        m_scrollArea->addChild(m_table);
    }
    DceWorldPoint request;
    request.set_type(0);
    request.set_alnid(std::atoi(m_allianceId.c_str()));
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldPoint>, request, true);
    onTab1Click();
    return true;
}

void FortressLitTroop::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_downNode", m_downNode);
    bind.member("m_scrollArea", m_scrollArea);
    for (int i = 0; i < kTabs; ++i) {
        bind.member("m_select" + std::to_string(i + 1), m_select[i]);
    }
    bind.member("m_allianFlag", m_allianFlag);
    bind.member("m_stateTxt", m_stateTxt);
    bind.member("m_trainTxt", m_trainTxt);
    bind.member("m_moveTxt", m_moveTxt);
    bind.member("m_prisonerTxt", m_prisonerTxt);
    bind.member("m_targetTitle", m_targetTitle);
    bind.member("m_teamPower", m_teamPower);
    bind.member("m_teamNum", m_teamNum);
    bind.member("m_gatherLabel", m_gatherLabel);
    bind.member("m_gatherNum", m_gatherNum);
    bind.member("m_HelpBtn", m_HelpBtn);
    bind.member("m_sideBar9Spr", m_sideBar9Spr);
    bind.handler("onHelpClick", this, &FortressLitTroop::onHelpClick);
}

void FortressLitTroop::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, true);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPopupMode);
    }
    setWindowTitleName(langText("181010"), "");
    // Both replies are heard from here on and not from init. The first one triggers the request
    // whose answer the second brings.
    observeUntilExit(kPointNotice, &FortressLitTroop::onWorldPointBack);
    observeUntilExit(kMarchNotice, &FortressLitTroop::onMarchBack);
}

void FortressLitTroop::onExit()
{
    releaseTouches();
    unscheduleUpdate();
    BasePopWindow::onExit();
}

// 0 stands for no fortress, both for an empty reply and for a point whose grid id is 0. A non-zero
// result thus proves that point(0) exists, which onWorldPointBack relies on.
int32_t FortressLitTroop::fortressIndex() const
{
    return m_point.point_size() > 0 ? m_point.point(0).gridid() : 0;
}

void FortressLitTroop::onWorldPointBack(engine::Ref* object)
{
    const auto* text = dynamic_cast<const engine::String*>(object);
    // Emptied first, so an object that is not a string counts as no fortress instead of leaving
    // the earlier answer in place.
    m_point.Clear();
    if (text) {
        m_point.ParseFromString(text->getString());
    }
    if (fortressIndex() != 0) {
        m_leaderId = m_point.point(0).user().userid();
        DceWorldOpt request;
        request.set_type(WorldOp::StationedTroops);
        request.set_gridid(fortressIndex());
        NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
        return;
    }
    // Fault mended: a reply without a fortress kept the leader of an earlier one, so help aimed a march at tile 0.
    m_leaderId.clear();
    removeLoadAni();
    tip("181028");
}

void FortressLitTroop::onMarchBack(engine::Ref* object)
{
    removeLoadAni();
    // Has to be set before the reload, as the table's callbacks read m_marches. An object that is
    // not an array leaves it null, which gives no rows and totals of 0.
    m_marches = dynamic_cast<engine::Array*>(object);
    if (m_table) {
        m_table->reloadData();
    }
    const engine::Dictionary* table = record_services::table("soldier");
    int64_t soldiers = 0;
    int64_t power = 0;
    for (size_t i = 0; m_marches && i < m_marches->count(); ++i) {
        const engine::Array* list = soldiersOf(dynamic_cast<const engine::Dictionary*>(m_marches->objectAtIndex(i)));
        for (size_t k = 0; list && k < list->count(); ++k) {
            const auto* entry = dynamic_cast<const engine::Dictionary*>(list->objectAtIndex(k));
            // Held in 64 bits so that the product with the power below is too: 1,000,000 soldiers
            // of power 3,000 make 3,000,000,000, past the signed 32-bit limit of 2,147,483,647.
            const int64_t count = dict_read::integer(entry, "count");
            soldiers += count;
            const auto* row = table ? table->objectAs<engine::Dictionary>(dict_read::text(entry, "armyId")) : nullptr;
            // Soldiers missing from the table count as heads but add no power: 100 of power 3 and
            // 50 unknown ones show 150 soldiers and a power of 300.
            if (row) {
                power += count * dict_read::integer(row, "power");
            }
        }
    }
    m_power = power;
    m_soldiers = soldiers;
    RegionalController* texts = RegionalController::shared();
    setText(m_teamPower, texts->getLangForKey1("181011", std::to_string(power)));
    setText(m_teamNum, texts->getLangForKey1("181013", std::to_string(soldiers)));
}

// The lines of soldier kinds plus a fixed part: 5 kinds give 130 * 3 + 140 = 530, and a march
// without soldiers 140. The divisor 2 here and in setData has to match kGridColumns.
float FortressLitTroop::rowHeight(size_t soldierKinds)
{
    return kRowStep * std::ceil(static_cast<float>(soldierKinds) / 2.0F) + kRowBase;
}

unsigned FortressLitTroop::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_marches ? static_cast<unsigned>(m_marches->count()) : 0;
}

engine::Size FortressLitTroop::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    if (!m_marches || idx >= m_marches->count()) {
        return {0, 0};
    }
    const engine::Array* list = soldiersOf(dynamic_cast<const engine::Dictionary*>(m_marches->objectAtIndex(idx)));
    return {0, rowHeight(list ? list->count() : 0)};
}

engine::TableViewCell* FortressLitTroop::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (!m_marches || idx >= m_marches->count()) {
        return nullptr;
    }
    auto* cell = dynamic_cast<FortressCampCell*>(table->dequeueCell());
    if (!cell) {
        cell = FortressCampCell::create();
    }
    if (cell) {
        cell->leaderId = m_leaderId;
        cell->setData(dynamic_cast<engine::Dictionary*>(m_marches->objectAtIndex(idx)));
    }
    return cell;
}

void FortressLitTroop::onTab1Click()
{
    for (int i = 0; i < kTabs; ++i) {
        if (m_select[i]) {
            m_select[i]->setVisible(i == 0);
        }
    }
}

void FortressLitTroop::onTab2Click()
{
    tip("180060");
}

void FortressLitTroop::onTab3Click()
{
    tip("180060");
}

void FortressLitTroop::onTab4Click()
{
    tip("180060");
}

// Claims a touch only if it starts on a tab, leaving the rest to the list and the buttons.
bool FortressLitTroop::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    for (const auto& tab : m_select) {
        if (isNodeContainTouch(tab, touch)) {
            return true;
        }
    }
    return false;
}

// The place of release decides, not the place of the first touch: sliding from one tab to another
// picks the second, and letting go outside the tabs does nothing. The handlers have to stand in
// the order of m_select.
void FortressLitTroop::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    void (FortressLitTroop::*const actions[kTabs])() = {&FortressLitTroop::onTab1Click, &FortressLitTroop::onTab2Click,
                                                        &FortressLitTroop::onTab3Click, &FortressLitTroop::onTab4Click};
    for (int i = 0; i < kTabs; ++i) {
        if (isNodeContainTouch(m_select[i], touch)) {
            (this->*actions[i])();
            return;
        }
    }
}

void FortressLitTroop::onHelpClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // A leader is kept only together with a non-zero tile, so this check also keeps a march from
    // being aimed at tile 0 before the reply has come or when there is no fortress.
    if (m_leaderId.empty()) {
        return;
    }
    WorldNewManager::getInstance()->openParadeDeploy(static_cast<uint32_t>(fortressIndex()), 1, 0, kFortressMarch, -1,
                                                     "", kFortressDispatch);
}
