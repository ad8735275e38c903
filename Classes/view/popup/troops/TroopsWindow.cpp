/*
 * Builds the troops popup from the world state: a summary block on top, two page buttons, and a
 * scrolling list that is made anew at each page change or refresh. Page 0 reads the soldier kinds
 * and other pages read the trap kinds; the window finds the types in use, makes a row for each,
 * and each row then picks its own kinds and makes an icon for each. Layout loading comes first in
 * each init, since the steps after it write to the members the layout fills. A separate two-step
 * guide tip starts with a notification from the older row's help button and moves on with touches
 * on the window, with the step kept in m_tipStep.
 */
#include "view/popup/troops/TroopsWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ForcesController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/CureInfo.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/alliance/UnionIntroTip.h"
#include "view/popup/troops/SoldierInfoWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

constexpr int kPopupViewType = 11;
// Sheets the window holds through holdSheet before it loads its layout.
constexpr int kTroopsSheets[] = {205, 504};
const std::string kTroopsSheetName = "Troops";
// Share of the window's extra height that goes to the list: with 200 extra units the list grows by
// 190.
constexpr float kListStretch = 0.95F;
const engine::Vec2 kSummaryPlace(-320, -196);
constexpr float kTipWidthShare = 0.7F;
constexpr int kTipPointerOffset = -80;
// The older row's sizes.
constexpr float kOldRowBase = 265;
// Height of the three inner backgrounds for one line; like the outer 265, it grows by one line
// step for each further line.
constexpr float kOldRowInner = 220;
constexpr float kOldTitleY = -7.6F;
constexpr float kFoodIconScale = 0.8F;
// How far below the title node the two guide tips point.
constexpr float kTipDrop1 = 70;
constexpr float kTipDrop2 = 160;

/// The leading integer of a text: blanks skipped, an optional sign, then digits; 0 without one.
long leadingValue(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

// Returns the live map, not a copy. Indexing it with an unknown id would add an empty record to
// the world state, so the ids passed in should come from the map itself.
std::map<std::string, troopsInfo>& kindsOf(int page)
{
    return page != 0 ? WorldData::shared()->trapKinds : WorldData::shared()->soldierKinds;
}

// A label that the layout did not fill is null, and its text is then dropped quietly.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

// A positive fit limits the sprite's size; 0 leaves the sprite as it was made. An empty name adds
// nothing, which is how callers leave a slot blank.
void addPicture(engine::Node* holder, const std::string& name, int fit)
{
    if (!holder || name.empty()) {
        return;
    }
    if (engine::Sprite* sprite = RVReloadRes::create_sprite(name)) {
        holder->addChild(sprite);
        if (fit > 0) {
            RVUsualMeths::setSpriteMaxSize(sprite, fit, false);
        }
    }
}

void setHeight(engine::Scale9Sprite* sprite, float height)
{
    if (sprite) {
        sprite->setContentSize(engine::Size(sprite->getContentSize().width, height));
    }
}

} // namespace

// Equal numbers give false in both directions, as std::sort requires. Larger numbers come first
// because the window stacks its rows upwards from y 0, so the smallest type ends up at the top.
bool sortFun(const std::string& a, const std::string& b)
{
    return leadingValue(a) > leadingValue(b);
}

// Compares as numbers because the map orders ids as text: there "1000" comes before "999", while
// this puts 999 first.
bool sortRange(const std::string& a, const std::string& b)
{
    return leadingValue(a) < leadingValue(b);
}

// --- the summary block ---------------------------------------------------------------------------------------------

TroopMoreDataCell* TroopMoreDataCell::create(int unused, const std::string& unusedText)
{
    return engine::detail::createObject<TroopMoreDataCell>(unused, unusedText);
}

// The captions are set once here; the figures come from updateCellDetail, which the window calls
// again whenever the troops change. Both arguments are ignored.
bool TroopMoreDataCell::init(int /*unused*/, const std::string& /*unusedText*/)
{
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setText(m_title, langText("220360"));
    setText(m_troopText5, langText("220163"));
    setText(m_troopText4, langText("220162"));
    setText(m_troopText2, langText("220133"));
    setText(m_troopText6, langText("220363"));
    setText(m_troopText1, langText("220139"));
    updateCellDetail();
    // The portraits' sheets, for what the block may show.
    for (int i = 1; i <= kGeneralSheets; ++i) {
        // Each load is given its sheet number, 1 to 7, for the %d in the name. The callback has an
        // empty body, so nothing in the block waits for these sheets.
        RVReloadRes::do_load_resource_async("Zpv_General/Zpv_General_%d.plist",
                                            engine::CallFuncO::create(this, &TroopMoreDataCell::asyLoadRes, nullptr),
                                            i);
    }
    return true;
}

// The quoted names tie layout items to members, so a renamed item needs the same change here, or
// its member stays null and the guards skip it.
void TroopMoreDataCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_troopText1", m_troopText1);
    bind.member("m_troopText2", m_troopText2);
    bind.member("m_troopText4", m_troopText4);
    bind.member("m_troopText5", m_troopText5);
    bind.member("m_troopText6", m_troopText6);
    bind.member("m_troopNumText1", m_troopNumText1);
    bind.member("m_troopNumText2", m_troopNumText2);
    bind.member("m_troopNumText4", m_troopNumText4);
    bind.member("m_troopNumText5", m_troopNumText5);
    bind.member("m_troopNumText6", m_troopNumText6);
    bind.member("m_headPicNode", m_headPicNode);
    bind.member("m_title", m_title);
}

// The numbers follow the label names, which have no 3; that and other unknown numbers give null.
RVLabel* TroopMoreDataCell::figure(int number) const
{
    switch (number) {
    case 1:
        return m_troopNumText1;
    case 2:
        return m_troopNumText2;
    case 4:
        return m_troopNumText4;
    case 5:
        return m_troopNumText5;
    case 6:
        return m_troopNumText6;
    default:
        return nullptr;
    }
}

// Only rewrites label texts from current values, so it can be called repeatedly without adding
// nodes.
void TroopMoreDataCell::updateCellDetail()
{
    ForcesController* forces = ForcesController::getInstance();
    WorldNewManager* world = WorldNewManager::getInstance();
    // The wounded total is the sum of the dead field over the hospital records, added up in 64
    // bits; with no records it shows as 0 before the slash.
    int64_t wounded = 0;
    for (const auto& [id, record] : WorldData::shared()->woundedSoldiers) {
        wounded += record.dead;
    }
    setText(m_troopNumText1, RV_CMD_ITOA(int64_t{forces->getEntireArmy()}));
    setText(m_troopNumText6, RV_CMD_ITOA(int64_t{forces->getEntireFree()}));
    // The paired figures read as current over maximum, such as "2/5" for two marches out of five.
    setText(m_troopNumText2,
            std::to_string(world->getCurrentParadeCount()) + "/" + std::to_string(world->getMaxParadeCount()));
    setText(m_troopNumText4,
            RV_CMD_ITOA(int64_t{forces->getTotalTrapCount()}) + "/" +
                RV_CMD_ITOA(int64_t{forces->getMaxCountByType(ForcesController::kTrapCapacity, false)}));
    setText(m_troopNumText5,
            RV_CMD_ITOA(wounded) + "/" +
                RV_CMD_ITOA(int64_t{forces->getMaxCountByType(ForcesController::kHospitalCapacity, false)}));
}

// --- the icon of a kind ----------------------------------------------------------------------------------------------

TroopTempDataCellNew* TroopTempDataCellNew::create(const std::string& troopId, int page)
{
    return engine::detail::createObject<TroopTempDataCellNew>(troopId, page);
}

// The id and page must be stored before the data step, because both data methods look the kind up
// by m_troopId and a later tap uses both again.
bool TroopTempDataCellNew::init(const std::string& troopId, int page)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_troopId = troopId;
    m_page = page;
    loadLayoutFile(kLayout, this, this);
    if (m_page != 0) {
        initTroopFortData();
    } else {
        initSoldierData();
    }
    return true;
}

void TroopTempDataCellNew::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picHead", m_picHead);
    bind.member("m_num", m_num);
    bind.handler("onDetailClick", this, &TroopTempDataCellNew::dealDetailClick);
}

// Adds a sprite without removing an earlier one, so it is meant to run once per icon, from init.
// The count is written even when the picture's name is empty or its sprite cannot be made.
void TroopTempDataCellNew::showKind(const std::string& picture, int32_t count)
{
    if (!picture.empty() && m_picHead) {
        if (engine::Sprite* sprite = RVReloadRes::create_sprite(picture)) {
            // Anchored at the middle of its bottom edge, so pictures of different heights stand on
            // the same base line and are centred on the holder.
            sprite->setAnchorPoint(engine::Vec2(0.5F, 0));
            m_picHead->addChild(sprite);
            RVUsualMeths::setSpriteMaxSize(sprite, kPictureSize, false);
        }
    }
    setText(m_num, RV_CMD_ITOA(int64_t{count}));
}

// Shows the free count alone. A kind with 0 free and 50 marching still gets an icon in its row,
// with the number 0. Soldiers use the head icon, traps the body icon.
void TroopTempDataCellNew::initSoldierData()
{
    const troopsInfo kind = WorldData::shared()->soldierKinds[m_troopId];
    showKind(kind.getsHeadIcon(), kind.freeCount);
}

void TroopTempDataCellNew::initTroopFortData()
{
    const troopsInfo kind = WorldData::shared()->trapKinds[m_troopId];
    showKind(kind.getsBodyIcon(), kind.freeCount);
}

void TroopTempDataCellNew::dealDetailClick()
{
    // Must be a reference: the information window gets the record's address, and a local copy
    // would be gone when this method returns. A std::map keeps an element's address while others
    // are added or removed, so the pointer holds as long as this entry stays.
    troopsInfo& kind = kindsOf(m_page)[m_troopId];
    if (SoldierInfoWindow* window = SoldierInfoWindow::create(&kind)) {
        PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    }
}

// --- the row of a type -----------------------------------------------------------------------------------------------

TroopTotalTempDataCellNew* TroopTotalTempDataCellNew::create(const std::string& type, int page)
{
    return engine::detail::createObject<TroopTotalTempDataCellNew>(type, page);
}

// The type and page have to be set before updateNewCellInfo, which filters by them. The content
// size is fixed and does not depend on the number of icons.
bool TroopTotalTempDataCellNew::init(const std::string& type, int page)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_type = type;
    m_page = page;
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Size(kWidth, kHeight));
    updateNewCellInfo();
    return true;
}

void TroopTotalTempDataCellNew::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listNode", m_listNode);
}

// Picks the page's kinds that are at home or marching and whose "type" property equals this row's
// type, then lays them out in one line. It only adds icons, so a refresh makes new rows and does
// not call this again on old ones.
void TroopTotalTempDataCellNew::updateNewCellInfo()
{
    const std::map<std::string, troopsInfo> kinds = kindsOf(m_page);
    std::vector<std::string> ids;
    for (const auto& [id, kind] : kinds) {
        if ((kind.freeCount > 0 || kind.marchCount > 0) && RVUsualMeths::getPropValueByPropName(id, "type") == m_type) {
            ids.push_back(id);
        }
    }
    std::sort(ids.begin(), ids.end(), sortRange);
    for (size_t i = 0; i < ids.size() && m_listNode; ++i) {
        if (TroopTempDataCellNew* icon = TroopTempDataCellNew::create(ids[i], m_page)) {
            // Icons run left to right at x 40, 179, 318 and so on, without wrapping.
            icon->setPosition(engine::Vec2(kIconStep * static_cast<float>(i) + kFirstIconX, kIconY));
            m_listNode->addChild(icon);
        }
    }
}

// --- the older line and row ------------------------------------------------------------------------------------------

TroopTempDataCell* TroopTempDataCell::create(const std::string& s1, const std::string& s2, const std::string& s3,
                                             const std::string& s4, const std::string& s5, const std::string& s6,
                                             const std::string& s7, int kind, const std::string& s8,
                                             const std::string& s9)
{
    return engine::detail::createObject<TroopTempDataCell>(s1, s2, s3, s4, s5, s6, s7, kind, s8, s9);
}

// The meaning of the texts depends on kind: non-zero fills the trap form, which does not receive
// s9, and 0 fills the soldier form with all nine.
bool TroopTempDataCell::init(const std::string& s1, const std::string& s2, const std::string& s3, const std::string& s4,
                             const std::string& s5, const std::string& s6, const std::string& s7, int kind,
                             const std::string& s8, const std::string& s9)
{
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    if (kind != 0) {
        initTroopFortData(s1, s2, s3, s4, s5, s6, s7, s8);
    } else {
        initSoldierData(s1, s2, s3, s4, s5, s6, s7, s8, s9);
    }
    return true;
}

void TroopTempDataCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_msg1Label", m_msg1Label);
    bind.member("m_msg2Label", m_msg2Label);
    bind.member("m_msg3Label", m_msg3Label);
    bind.member("m_levelSprNode", m_levelSprNode);
    bind.member("m_picHead", m_picHead);
    bind.member("m_picNode1", m_picNode1);
    bind.member("m_picNode2", m_picNode2);
    bind.member("m_fortNode", m_fortNode);
    bind.member("m_armyNode", m_armyNode);
    bind.member("m_foodPicNode", m_foodPicNode);
    bind.member("m_freeNode", m_freeNode);
    bind.member("m_marchNode", m_marchNode);
    bind.member("m_nameTTF", m_nameTTF);
    bind.member("m_footNumTTF", m_footNumTTF);
    bind.member("m_freeNumTTF", m_freeNumTTF);
    bind.member("m_marchNumTTF", m_marchNumTTF);
}

// The first three texts go to the labels, and the next four are picture names for the portrait,
// the level mark and two small icons. The portrait is limited to kPictureSize; the others keep
// their own size. The last text is unused.
void TroopTempDataCell::initTroopFortData(const std::string& q1, const std::string& q2, const std::string& q3,
                                          const std::string& q4, const std::string& q5, const std::string& q6,
                                          const std::string& q7, const std::string& /*q8*/)
{
    if (m_fortNode) {
        m_fortNode->setVisible(true);
    }
    if (m_armyNode) {
        m_armyNode->setVisible(false);
    }
    setText(m_msg1Label, q1);
    setText(m_msg2Label, q2);
    setText(m_msg3Label, q3);
    addPicture(m_picHead, q4, kPictureSize);
    addPicture(m_levelSprNode, q5, 0);
    // The level holder is hidden when there is no picture for it, so anything the layout itself
    // puts there does not show either.
    if (q5.empty() && m_levelSprNode) {
        m_levelSprNode->setVisible(false);
    }
    addPicture(m_picNode1, q6, 0);
    addPicture(m_picNode2, q7, 0);
}

// The texts do not follow one order: p1, p2, p3 and p8 are label texts, while p4 to p7 and p9 are
// picture names. The marching count is p8 and its icon p9.
void TroopTempDataCell::initSoldierData(const std::string& p1, const std::string& p2, const std::string& p3,
                                        const std::string& p4, const std::string& p5, const std::string& p6,
                                        const std::string& p7, const std::string& p8, const std::string& p9)
{
    if (m_fortNode) {
        m_fortNode->setVisible(false);
    }
    if (m_armyNode) {
        m_armyNode->setVisible(true);
    }
    setText(m_nameTTF, p1);
    setText(m_footNumTTF, p2);
    setText(m_freeNumTTF, p3);
    setText(m_marchNumTTF, p8);
    addPicture(m_picHead, p4, kPictureSize);
    addPicture(m_levelSprNode, p5, 0);
    if (p5.empty() && m_levelSprNode) {
        m_levelSprNode->setVisible(false);
    }
    addPicture(m_freeNode, p6, 0);
    // Made here and not through addPicture because this icon is scaled by a fixed factor, not
    // fitted to a size.
    if (!p7.empty() && m_foodPicNode) {
        if (engine::Sprite* food = RVReloadRes::create_sprite(p7)) {
            food->setScale(kFoodIconScale);
            m_foodPicNode->addChild(food);
        }
    }
    addPicture(m_marchNode, p9, 0);
}

TroopTotalTempDataCell* TroopTotalTempDataCell::create(const std::string& s1, const std::string& s2, int kind,
                                                       const std::string& s3)
{
    return engine::detail::createObject<TroopTotalTempDataCell>(s1, s2, kind, s3);
}

// The three texts are ignored; kind alone picks traps or soldiers, and the lines are built from
// the world state. The backgrounds are sized last, when the number of lines is known.
bool TroopTotalTempDataCell::init(const std::string& /*s1*/, const std::string& /*s2*/, int kind,
                                  const std::string& /*s3*/)
{
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    int lines = 0;
    float y = 0;
    // Lines stack upwards from y 0 in steps of 127, in the map's id order, so the first kind is at
    // the bottom. The step and the count go up even when a line could not be made, which leaves a
    // gap but keeps the height in line with the number of kinds.
    const auto addLine = [&](TroopTempDataCell* line) {
        if (line && m_listNode) {
            m_listNode->addChild(line);
            line->setPositionY(y);
        }
        y += kLineStep;
        ++lines;
    };
    if (kind != 0) {
        if (m_btnTip) {
            m_btnTip->setVisible(false);
        }
        setText(m_troopTitleText, langText("220165"));
        for (const auto& [id, trap] : WorldData::shared()->trapKinds) {
            // Traps are listed by free count alone, while soldiers below also stay listed when all
            // of them are marching.
            if (trap.freeCount > 0) {
                addLine(TroopTempDataCell::create(RVUsualMeths::getNameByPropId(trap.id), "",
                                                  RV_CMD_ITOA(int64_t{trap.freeCount}), trap.getsBodyIcon(), "",
                                                  "icon-cunhuo.png", "", kind, "", ""));
            }
        }
    } else {
        setText(m_troopTitleText, langText("220164"));
        ForcesController* forces = ForcesController::getInstance();
        for (const auto& [id, soldier] : WorldData::shared()->soldierKinds) {
            if (soldier.freeCount <= 0 && soldier.marchCount <= 0) {
                continue;
            }
            // Widened before the addition so that two large 32-bit counts cannot overflow. It is
            // the second figure of both the free and the marching text: 30 free and 20 marching
            // give "30/50" and "20/50".
            const int64_t total = int64_t{soldier.freeCount} + soldier.marchCount;
            const std::string upkeep =
                RV_CMD_ITOA(int64_t{forces->getAllOwn(soldier)}) + "/" + RV_ITOA_K(WorldData::shared()->resources.food);
            // The level is read from the last two characters of the id, and the picture number is
            // one higher: an id ending in 03 gives "Roman_4.png". An id shorter than two
            // characters counts as level 0 and gives "Roman_1.png".
            const int level = soldier.id.size() >= 2 ? std::atoi(soldier.id.substr(soldier.id.size() - 2).c_str()) : 0;
            addLine(TroopTempDataCell::create(
                RVUsualMeths::getNameByPropId(soldier.id), upkeep,
                RV_CMD_ITOA(int64_t{soldier.freeCount}) + "/" + RV_CMD_ITOA(total), soldier.getsHeadIcon(),
                "Roman_" + std::to_string(level + 1) + ".png", "", "ui_food.png", kind,
                RV_CMD_ITOA(int64_t{soldier.marchCount}) + "/" + RV_CMD_ITOA(total), "icon-cunhuo.png"));
        }
        if (m_btnTip) {
            m_btnTip->setVisible(true);
        }
    }
    // Each line after the first adds 127. Three lines give 254 extra, so the outer background is
    // 519 high and the inner ones 474. No lines at all use the same sizes as one.
    if (lines > 1) {
        const float extra = static_cast<float>(lines - 1) * kLineStep;
        setHeight(m_bg1, extra + kOldRowBase);
        setHeight(m_bg2, extra + kOldRowInner);
        setHeight(m_bg3, extra + kOldRowInner);
        setHeight(m_bg4, extra + kOldRowInner);
        if (m_titleBG) {
            // Added to the position the layout gave, so this must run once per loaded layout; a
            // second pass would raise the title background again. The title node below gets an
            // absolute position instead.
            m_titleBG->setPositionY(m_titleBG->getPositionY() + extra);
        }
        if (m_titleNode) {
            m_titleNode->setPositionY(extra);
        }
    } else {
        setHeight(m_bg1, kOldRowBase);
        setHeight(m_bg2, kOldRowInner);
        setHeight(m_bg3, kOldRowInner);
        setHeight(m_bg4, kOldRowInner);
        if (m_titleBG) {
            m_titleBG->setPositionY(kOldTitleY);
        }
        if (m_titleNode) {
            m_titleNode->setPositionY(0);
        }
    }
    // Has to follow the title node's move, since the button copies its height.
    if (m_btnTip && m_titleNode) {
        m_btnTip->setPositionY(m_titleNode->getPositionY());
    }
    // Taken after the resizing, so whoever places this row sees its full height.
    if (m_bg1) {
        setContentSize(m_bg1->getContentSize());
    }
    return true;
}

void TroopTotalTempDataCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_troopTitleText", m_troopTitleText);
    bind.member("m_bg1", m_bg1);
    bind.member("m_bg2", m_bg2);
    bind.member("m_bg3", m_bg3);
    bind.member("m_bg4", m_bg4);
    bind.member("m_titleBG", m_titleBG);
    bind.member("m_listNode", m_listNode);
    bind.member("m_titleNode", m_titleNode);
    bind.member("m_btnTip", m_btnTip);
    bind.handler("onHelpBtnClick", this, &TroopTotalTempDataCell::dealHelpClick);
}

// Works out two points, 70 and 160 below the title node, and posts them for the window to show its
// tips at. They are sent in world coordinates because the row and the window have different
// coordinate spaces.
void TroopTotalTempDataCell::dealHelpClick()
{
    if (!m_titleNode || !m_titleNode->getParent()) {
        return;
    }
    const engine::Vec2 at = m_titleNode->getPosition();
    engine::Node* parent = m_titleNode->getParent();
    const engine::Vec2 first = parent->convertToWorldSpace(engine::Vec2(at.x, at.y - kTipDrop1));
    const engine::Vec2 second = parent->convertToWorldSpace(engine::Vec2(at.x, at.y - kTipDrop2));
    engine::Array* points = engine::Array::create();
    // The order x1, y1, x2, y2 is what changeUiGuideTips reads by index; the cast drops any
    // fraction.
    for (const float value : {first.x, first.y, second.x, second.y}) {
        points->addObject(engine::Integer::create(static_cast<int>(value)));
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("troops.tip.msg", points);
}

// --- the window ----------------------------------------------------------------------------------------------------

TroopsWindow::TroopsWindow() = default;

TroopsWindow::~TroopsWindow() = default;

// Takes the sheets, loads the layout, creates the list and the summary, and only then fills the
// page. Fails only when the base window does.
bool TroopsWindow::init(int page)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_zpv_common_name(kTroopsSheetName, true);
    // Pairs with the call above: what is turned on here is turned off when the window is cleaned
    // up.
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_name(kTroopsSheetName, false); });
    for (const int sheet : kTroopsSheets) {
        holdSheet(RVReloadRes::kCommonPattern.data(), sheet);
    }
    m_page = page;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_infoList) {
        // The holder must be stretched before the scroll view is created, because the view takes
        // its size from the holder at that moment.
        engine::Size size = m_infoList->getContentSize();
        size.height += kListStretch * getWindowExtHeight();
        m_infoList->setContentSize(size);
    }
    RVUsualMeths::setButtonLabelStr(m_armyBtn, langText("220413"));
    RVUsualMeths::setButtonLabelStr(m_trapBtn, langText("220362"));
    if (m_infoList) {
        m_listView = engine::ScrollView::create(m_infoList->getContentSize());
        if (m_listView) {
            m_listView->setDirection(engine::ScrollView::Direction::Vertical);
            m_listView->setName("m_listView");
            m_infoList->addChild(m_listView);
            m_listView->setTouchPriority(1);
        }
    }
    // The summary ignores both values, so they carry no meaning.
    m_moreDataCell = TroopMoreDataCell::create(-1, "");
    if (m_moreDataCell && m_topNode) {
        m_moreDataCell->setPosition(kSummaryPlace);
        m_topNode->addChild(m_moreDataCell);
    }
    // Comes after the list is created; without m_listView it would set the buttons and return with
    // no rows.
    updateTroopsInfo(page);
    claimTouches(3, false);
    return true;
}

void TroopsWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_topNode", m_topNode);
    bind.member("m_armyBtn", m_armyBtn);
    bind.member("m_trapBtn", m_trapBtn);
    bind.handler("onArmyClick", this, &TroopsWindow::dealArmyClick);
    bind.handler("onTrapClick", this, &TroopsWindow::dealTrapClick);
}

void TroopsWindow::onEnter()
{
    BasePopWindow::onEnter();
    // The tip message carries the four coordinates from the older row's help button. The change
    // message refreshes the summary and the page being shown.
    observeUntilExit("troops.tip.msg", &TroopsWindow::changeUiGuideTips);
    observeUntilExit("msg_troops_change", &TroopsWindow::refreshSoldiersInfo);
    setWindowTitleName(langText("220359"), "");
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPopupViewType);
    }
}

// Discards the old rows and builds the page again from current data, which also puts the scroll
// position back at the top. The page is stored before the early returns, so a later refresh still
// uses the right one.
void TroopsWindow::updateTroopsInfo(int page)
{
    m_page = page;
    // The button of the page being shown is disabled, which marks it and stops a tap from
    // rebuilding the same page.
    if (m_armyBtn) {
        m_armyBtn->setEnabled(page != 0);
    }
    if (m_trapBtn) {
        m_trapBtn->setEnabled(page == 0);
    }
    if (!m_listView || !m_infoList) {
        return;
    }
    // Stops what the list and its container are still running, so a leftover scroll step or action
    // does not act on the new content.
    m_listView->unscheduleAllSelectors();
    engine::Node* content = m_listView->getContainer();
    if (!content) {
        return;
    }
    content->stopAllActions();
    content->removeAllChildrenWithCleanup(true);
    const std::map<std::string, troopsInfo> kinds = kindsOf(page);
    std::vector<std::string> types;
    for (const auto& [id, kind] : kinds) {
        // The same test as in the row's updateNewCellInfo. The two must agree, or a row could
        // appear with no icons or a kind could have no row.
        if (kind.freeCount <= 0 && kind.marchCount <= 0) {
            continue;
        }
        const std::string type = RVUsualMeths::getPropValueByPropName(id, "type");
        // Several kinds share a type, so a type is added only when first met; two kinds of one
        // type still give one row.
        if (std::find(types.begin(), types.end(), type) == types.end()) {
            types.push_back(type);
        }
    }
    std::sort(types.begin(), types.end(), sortFun);
    for (size_t i = 0; i < types.size(); ++i) {
        if (TroopTotalTempDataCellNew* row = TroopTotalTempDataCellNew::create(types[i], page)) {
            // Sorted in falling order and placed upwards: types 3, 2 and 1 get y 0, 162 and 324,
            // so type 1 is on top. The step is smaller than the row's own height of 177, so
            // neighbours overlap by 15.
            row->setPosition(engine::Vec2(0, kRowStep * static_cast<float>(i)));
            content->addChild(row);
        }
    }
    const float height = kRowStep * static_cast<float>(types.size());
    m_listView->setContentSize(engine::Size(m_infoList->getContentSize().width, height));
    // Lines up the top of the content with the top of the view. In a view 500 high, four rows make
    // 648 and an offset of -148; two rows make 324 and an offset of 176, so a short list also
    // hangs from the top.
    m_listView->setContentOffset(engine::Vec2(0, m_infoList->getContentSize().height - height), false);
}

// Keeps the current page. The argument is ignored, as all figures are read afresh from the world
// state.
void TroopsWindow::refreshSoldiersInfo(engine::Ref* /*object*/)
{
    if (m_moreDataCell) {
        m_moreDataCell->updateCellDetail();
    }
    updateTroopsInfo(m_page);
}

void TroopsWindow::dealArmyClick()
{
    updateTroopsInfo(0);
}

void TroopsWindow::dealTrapClick()
{
    updateTroopsInfo(1);
}

// Starts the guide tips. A message that arrives while tips are running, or whose object is not an
// array, is ignored, so a second tap on help does not restart them.
void TroopsWindow::changeUiGuideTips(engine::Ref* object)
{
    auto* points = dynamic_cast<engine::Array*>(object);
    if (m_tipStep > 0 || !points) {
        return;
    }
    // With fewer than four values the points stay at zero, which showUiGuideTip takes as having no
    // place for a tip.
    if (points->count() >= 4) {
        const auto* x1 = points->objectAt<engine::Integer>(0);
        const auto* y1 = points->objectAt<engine::Integer>(1);
        if (x1 && y1) {
            m_tipPoint1 = engine::Vec2(static_cast<float>(x1->getValue()), static_cast<float>(y1->getValue()));
        }
        const auto* x2 = points->objectAt<engine::Integer>(2);
        const auto* y2 = points->objectAt<engine::Integer>(3);
        if (x2 && y2) {
            m_tipPoint2 = engine::Vec2(static_cast<float>(x2->getValue()), static_cast<float>(y2->getValue()));
        }
    }
    if (m_listView) {
        // The list is locked while the tips are up, since scrolling would move the row away from
        // the fixed points. The last touch in onTouchEnded unlocks it.
        m_listView->setTouchEnabled(false);
    }
    showUiGuideTip(1);
}

// Step 1 shows the first tip; any other value removes it and shows the second. The step is
// recorded even when no tip could be shown, so touches still lead to the end and the list is
// unlocked.
void TroopsWindow::showUiGuideTip(int step)
{
    const int width = m_infoList ? static_cast<int>(kTipWidthShare * m_infoList->getContentSize().width) : 0;
    if (step == 1) {
        if (m_tipPoint1 != engine::Vec2()) {
            if (UnionIntroTip* tip = UnionIntroTip::createAutoAdjust(UnionIntroTip_Above, langText("220114"), width,
                                                                     kTipPointerOffset)) {
                tip->setTag(kFirstTipTag);
                addChild(tip);
                // The tip is a child of the window, so the world point is turned into the window's
                // space. The result replaces the stored point, which is why this may run only once
                // per message; the second point is converted without being stored.
                m_tipPoint1 = convertToNodeSpace(m_tipPoint1);
                tip->setPosition(m_tipPoint1);
            }
        }
        m_tipStep = 1;
        return;
    }
    removeChildByTag(kFirstTipTag, true);
    if (m_tipPoint2 != engine::Vec2()) {
        if (UnionIntroTip* tip =
                UnionIntroTip::createAutoAdjust(UnionIntroTip_Below, langText("220140"), width, kTipPointerOffset)) {
            tip->setTag(kSecondTipTag);
            addChild(tip);
            tip->setPosition(convertToNodeSpace(m_tipPoint2));
        }
    }
    m_tipStep = 2;
}

// Moves the tips along: the first touch goes from step 1 to 2, and the next removes the second tip
// and returns to 0. At step 0 touches do nothing here.
void TroopsWindow::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (m_tipStep <= 0) {
        return;
    }
    if (m_tipStep == 1) {
        showUiGuideTip(2);
        return;
    }
    removeChildByTag(kSecondTipTag, true);
    m_tipStep = 0;
    // Cleared so that a later message without usable coordinates does not show tips at the old
    // places.
    m_tipPoint1 = engine::Vec2();
    m_tipPoint2 = engine::Vec2();
    if (m_listView) {
        m_listView->setTouchEnabled(true);
    }
}
