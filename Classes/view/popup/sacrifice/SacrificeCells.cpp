// The rows of the prayer list and their cells, one resource each.
#include "view/popup/sacrifice/SacrificePopUpWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <array>
#include <climits>
#include <cmath>

namespace {

// The numbers matter: they are positions in the arrays of yieldOf and priceOf, and setData and
// buyPrayCount pass them on for the icon and as the request's resource type. Renumbering them
// would break all of these.
enum Resource { kWood = 0, kFood = 1, kIron = 2, kSilver = 3, kSteel = 4 };

// One cell of a row: the resource it shows, its position inside the row's container and the tag it
// gets there.
struct CellPlace {
    int kind;
    engine::Vec2 position;
    int tag;
};

// Indexed by row type. Type 0 puts four cells side by side in one row; types 1 and 2 spread the
// same four over two rows, wood with food and iron with silver. Steel has a value but no place in
// any row.
const std::vector<CellPlace> kRowTypes[] = {
    {{kWood, {83, 104}, 99}, {kFood, {225, 104}, 100}, {kIron, {375, 104}, 990}, {kSilver, {517, 104}, 1000}},
    {{kWood, {140, 75}, 99}, {kFood, {430, 75}, 100}},
    {{kIron, {140, 75}, 990}, {kSilver, {430, 75}, 1000}},
};

constexpr float kCellWidth = 290;
constexpr float kCellHeight = 124;
constexpr float kPressedScale = 1.05F;
constexpr int kTouchPriority = 1;
constexpr int kWaitingOpacity = 64;
constexpr float kAmountFontSize = 28;
const engine::Vec2 kAmountPlace(50, 70);
constexpr float kAmountScale = 1.3F;
constexpr float kTipSeconds = 7.0F;

// What one prayer for the resource brings. The array follows the order of Resource, so kind 2
// gives the iron yield. A kind outside 0 to 4 gives 0.
int yieldOf(const makeHopeInfo& pray, int kind)
{
    const std::array<int, 5> yields = {pray.wood, pray.food, pray.iron, pray.silver, pray.steel};
    return kind >= 0 && kind < static_cast<int>(yields.size()) ? yields.at(static_cast<size_t>(kind)) : 0;
}

// The gold price of one prayer, looked up like the yield. It ignores free prayers; callers decide
// whether the price applies.
int priceOf(const makeHopeInfo& pray, int kind)
{
    const std::array<int, 5> prices = {pray.goldWood, pray.goldFood, pray.goldIron, pray.goldSilver, pray.goldSteel};
    return kind >= 0 && kind < static_cast<int>(prices.size()) ? prices.at(static_cast<size_t>(kind)) : 0;
}

} // namespace

// --- a row ---------------------------------------------------------------------------------------------------------

SacrificeCells::SacrificeCells() = default;
SacrificeCells::~SacrificeCells() = default;

// The row type is stored before init because init builds the cells from it. A failed init deletes
// the row and answers null; otherwise the row is autoreleased, so the caller must add or retain it
// to keep it.
SacrificeCells* SacrificeCells::create(int rowType)
{
    auto* row = new SacrificeCells();
    row->m_rowType = rowType;
    if (!row->init()) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool SacrificeCells::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    // The container has to exist before setCellData, which empties and refills it without a check.
    m_container = engine::Node::create();
    m_container->setContentSize(engine::Size(kWidth, kHeight));
    addChild(m_container);
    setCellData(m_rowType);
    return true;
}

// Can be called again to turn the row into another type, because the old cells are removed first.
// A type outside the table, such as 3 or -1, is still remembered but leaves the row empty.
void SacrificeCells::setCellData(int rowType)
{
    m_rowType = rowType;
    m_container->removeAllChildrenWithCleanup(true);
    if (rowType < 0 || rowType >= static_cast<int>(std::size(kRowTypes))) {
        return;
    }
    for (const CellPlace& place : kRowTypes[rowType]) {
        if (SacrificeOneShowCell* cell = SacrificeOneShowCell::create(place.kind)) {
            cell->setPosition(place.position);
            cell->setTag(place.tag);
            // The name ends in the resource number, so the iron cell is "SacrificeOneShowCell_2"
            // in every row type and can be found without knowing its tag.
            cell->setName("SacrificeOneShowCell_" + std::to_string(place.kind));
            m_container->addChild(cell);
        }
    }
}

// --- a cell --------------------------------------------------------------------------------------------------------

SacrificeOneShowCell::SacrificeOneShowCell() = default;

// A cell may be destroyed while its request is still under way, so the panel it put up is removed
// with it.
SacrificeOneShowCell::~SacrificeOneShowCell()
{
    removeWaitingPanel();
}

SacrificeOneShowCell* SacrificeOneShowCell::create(int kind)
{
    auto* cell = new SacrificeOneShowCell();
    // Set before init, which calls setData with this kind.
    cell->m_kind = kind;
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool SacrificeOneShowCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    // setData writes to the bound nodes, so the layout is loaded first.
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Size(kCellWidth, kCellHeight));
    setData(m_kind);
    return true;
}

void SacrificeOneShowCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_cellBgSprite", m_cellBgSprite);
    bind.member("m_picNode", m_picNode);
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_openNode", m_openNode);
    bind.member("m_closeDesText", m_closeDesText);
    bind.member("m_costNumText", m_costNumText);
    bind.member("m_goldSpr", m_goldSpr);
    bind.member("m_cellSuoLian", m_cellSuoLian);
}

// Touch handling is tied to being on the scene: onExit undoes this registration, so the two must
// stay a pair or the dispatcher would go on calling a cell that has left.
void SacrificeOneShowCell::onEnter()
{
    engine::TableViewCell::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void SacrificeOneShowCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::TableViewCell::onExit();
}

// Clearing the pointer makes repeated calls harmless, which setData, buyPrayCount and the
// destructor rely on.
void SacrificeOneShowCell::removeWaitingPanel()
{
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
}

// The lock state is read from the nodes, not stored. A cell is locked when its closing text is
// visible and its open node is not; without a closing text it counts as open. Changing the
// visibility of either node therefore changes the answer.
bool SacrificeOneShowCell::isLocked() const
{
    return m_closeDesText && m_closeDesText->isVisible() && !(m_openNode && m_openNode->isVisible());
}

// Brings the whole cell up to date for a resource, and may run any number of times. Visibility by
// building level is set first, because background, grey picture and chains all follow from
// isLocked.
void SacrificeOneShowCell::setData(int kind)
{
    removeWaitingPanel();
    m_kind = kind;
    const makeHopeInfo& pray = WorldData::shared()->prayInfo;
    const std::string icon = RVUsualMeths::getResourceShowIconByType(kind);
    const std::string amount = RV_ITOA_K(yieldOf(pray, kind));
    const int price = priceOf(pray, kind);

    // Only iron and silver depend on the main building's level; for wood and food the visibility
    // from the layout stays. With an opening level of 10, level 9 is locked and shows the text
    // with the 10, while level 10 is open.
    if (kind == kSilver || kind == kIron) {
        FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
        const int opening = kind == kIron ? buildings->extraResLevel1 : buildings->extraResLevel2;
        const bool locked = buildings->getMainBuildingLv() < opening;
        if (m_openNode) {
            m_openNode->setVisible(!locked);
        }
        if (m_closeDesText) {
            m_closeDesText->setVisible(locked);
            if (locked) {
                m_closeDesText->setString(RegionalController::shared()->getLangForKey1("220187", RV_ITOA(opening)));
            }
        }
    }
    engine::Sprite* picture = nullptr;
    if (m_picNode) {
        // The old picture is dropped first, otherwise each refresh would lay another icon over it.
        m_picNode->removeAllChildrenWithCleanup(true);
        picture = RVReloadRes::create_sprite(icon);
        m_picNode->addChild(picture);
    }
    // Asked of the nodes again because the value worked out above exists only for iron and silver,
    // while this one serves every kind.
    const bool locked = isLocked();
    if (m_cellBgSprite) {
        if (engine::SpriteFrame* frame =
                RVReloadRes::load_resource(locked ? "wish_ziyuan_bg_nul.png" : "wish_ziyuan_bg.png")) {
            m_cellBgSprite->setSpriteFrame(frame);
        }
    }
    RVUsualMeths::makeSpriteGray(picture, locked, false);
    if (m_cellSuoLian) {
        m_cellSuoLian->setVisible(locked);
    }
    if (m_openNode) {
        // The amount label is created in code, not by the layout, so the one from an earlier call
        // is found by its tag and removed before a new one is added.
        if (m_openNode->getChildByTag(kAmountTag)) {
            m_openNode->removeChildByTag(kAmountTag, true);
        }
        if (RVLabelBMFont* label = RVLabelBMFont::create(amount, kAmountFontSize)) {
            label->setFntFile("Font/bagNumber.fnt");
            label->setPosition(kAmountPlace);
            m_openNode->addChild(label, kAmountTag, kAmountTag);
            label->setScale(kAmountScale);
        }
    }
    if (m_costNumText) {
        m_costNumText->setString(RV_CMD_ITOA(price));
    }
    // A free prayer hides the price and the gold icon together. The number has been set all the
    // same, so the hidden text is still the real price.
    const bool free = pray.showFreePray();
    if (m_costNumText) {
        m_costNumText->setVisible(!free);
    }
    if (m_goldSpr) {
        m_goldSpr->setVisible(!free);
    }
}

// Accepts the touch only when the prayer data is ready, the finger is on the background and the
// cell is open. buyPrayCount clears the ready flag, so further taps are refused until the flag is
// set again.
bool SacrificeOneShowCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchStart = touch->getLocation();
    if (!WorldData::shared()->prayInfo.ready || !isNodeContainTouch(m_cellBgSprite, touch) || !m_openNode ||
        !m_openNode->isVisible()) {
        return false;
    }
    if (m_totalNode) {
        m_totalNode->stopAllActions();
        m_totalNode->setScale(kPressedScale);
    }
    return true;
}

void SacrificeOneShowCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_totalNode) {
        // The pressed size is undone before any of the early returns below, so a drag or a refused
        // tap does not leave the cell enlarged.
        m_totalNode->setScale(1.0F);
        m_totalNode->stopAllActions();
    }
    // Tells a tap from a drag by the vertical distance between start and end. A move of exactly
    // kDragLimit still counts as a tap, and sideways movement is not measured.
    if (std::abs(touch->getLocation().y - m_touchStart.y) > kDragLimit) {
        return;
    }
    const makeHopeInfo& pray = WorldData::shared()->prayInfo;
    // When no prayer can be made, the player gets a hint and nothing is sent.
    if (!pray.showPray()) {
        RVUsualMeths::flyTip("", "", langText("220198"), kTipSeconds, 0, false, INT_MAX);
        return;
    }
    // Goes ahead without a question. The price is not passed along: buyPrayCount works it out
    // again from the same data.
    if (pray.showFreePray() || pray.getFreeCountLeft() != 0) {
        buyPrayCount();
        return;
    }
    // The first paid prayer, once the free allowance is spent, asks first.
    YesNoPanel::showButtonAndGold(langText("220201"),
                                  engine::CallFunc::create(this, &SacrificeOneShowCell::buyPrayCount),
                                  langText("220138"), priceOf(pray, m_kind));
}

// Reached directly from a tap or from the confirmation panel, so it reads the prayer data afresh
// instead of relying on what the tap saw.
void SacrificeOneShowCell::buyPrayCount()
{
    makeHopeInfo& pray = WorldData::shared()->prayInfo;
    const int num = yieldOf(pray, m_kind);
    const int gold = pray.showFreePray() ? 0 : priceOf(pray, m_kind);
    // Exactly enough gold passes: 100 in hand for a price of 100 goes on, 99 leads to the panel
    // about paying. A free prayer costs 0 and so is not stopped by an empty purse.
    if (WorldData::shared()->playerInfo.gold < gold) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    // An older panel has to go before the pointer is overwritten, or removeWaitingPanel could no
    // longer reach it.
    removeWaitingPanel();
    m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_cellBgSprite, kWaitingOpacity);
    // The flag lies in the shared prayer data, so it blocks taps on the other cells as well as
    // this one while the request is out.
    pray.ready = false;
    DceBaseModify request;
    request.set_type(BaseOp::Pray);
    // The request carries the price and yield the player was shown, along with the resource. The
    // player's gold and the prayer counts are not changed here.
    request.set_gold(gold);
    request.set_num(num);
    request.set_restype(m_kind);
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
    record_services::post("guide_index_change", engine::String::create("sacrifice_3"));
}
