// The forge's equipment page: the soldier type shown, its slots and marks, the bonus rows, one-touch wear and the
// windows it opens.
#include "view/popup/equip/EquipBuildWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/EquipController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/equip/EquipBuildCell.h"
#include "view/popup/equip/EquipDescWindow.h"
#include "view/popup/equip/EquipSelectLite.h"
#include "view/popup/equip/EquipShow.h"
#include "view/popup/equip/EquipStoreWindow.h"
#include "view/popup/tips/TipsWindows.h"

#include "DceEquipWear.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPageUiType = 5;
// Loaded in `init` and released again by the cleanup function set there.
constexpr const char* kSheets[] = {"equipWindow", "equipIcon"};
constexpr float kBgX = -390;
constexpr float kBgY = -390;
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
constexpr int kTableTouchPriority = 1;
// Seconds the wear effect is put off while the page is off the scene; `onExit` sets this delay and
// `onEnter` clears it.
constexpr float kOffSceneDelay = 0.25F;
constexpr float kGuideSelectDelay = 1.0F;
const engine::Size kTabSize(151, 50);
const engine::Size kSelectedTabSize(151, 60);
const engine::Color3B kTabTitle(254, 220, 165);
const engine::Color3B kTabTitleHighlighted(93, 73, 54);
constexpr float kRowWidth = 580;
constexpr float kHeaderRowHeight = 70;
constexpr float kBonusRowHeight = 30;
constexpr float kWornFrameScale = 0.82F;
constexpr int kHolderContentTag = 1;
/// The soldier type's main bonuses: effects 4t + 10, 4t + 12 and 4t + 13.
constexpr int kMainEffectBase = 10;
// Type 1 has the main effects 14, 16 and 17, type 2 has 18, 20 and 21. The order gives the header
// keys 1 to 3.
constexpr int kMainEffectOffsets[] = {0, 2, 3};
/// The soldier types' names: key 220432 + type.
constexpr int kSoldierNameKey = 220432;
constexpr const char* kTabTitles[] = {"220433", "220434", "220435", "220436"};
/// The common sheet of a soldier's body picture: trunc(id / 100 - 1070 + 200).
constexpr double kBodySheetDivisor = 100;
constexpr double kBodySheetBase = 1070;
constexpr double kBodySheetOffset = 200;
constexpr float kWearPopScale = 1.2F;
constexpr float kWearPopSeconds = 0.2F;
constexpr float kWearSettleSeconds = 0.1F;
constexpr float kBorderDelay = 0.2F;
constexpr float kBorderFadeSeconds = 0.3F;
constexpr float kBorderScale = 1.1F;

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

void postGuide(const std::string& step)
{
    bus()->postNotification("guide_index_change", engine::String::create(step));
}

// A null piece reads as 0, which lets callers compare it like a piece of the lowest quality.
int rowInt(const EquipStructure* piece, std::string_view key)
{
    return piece ? dict_read::integer(piece->equipRow.getObject(), key) : 0;
}

/// The piece a soldier type wears at a position, or none.
EquipStructure* wornAt(const EquipWear* slots, int position)
{
    // A soldier type may have no slots at all; it is then treated as wearing nothing.
    if (!slots) {
        return nullptr;
    }
    const auto found = slots->slots.find(position);
    return found != slots->slots.end() ? found->second.getObject() : nullptr;
}

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

} // namespace

EquipBuildWindow::EquipBuildWindow() = default;

EquipBuildWindow::~EquipBuildWindow()
{
    // From here on the table's calls for rows find none: the count is 0 and no cell is made. The
    // observers are removed next, so that no notification reaches a destroyed window.
    m_rows = nullptr;
    bus()->removeObserver(this, "msgEquipListUpdate");
    bus()->removeObserver(this, "msgEquipWear");
    postGuide("EQUIPACT_WAITING");
}

// Prepares the page in a fixed order: sheets before the layout that draws from them, layout before
// the table and the placing of its nodes, and the first tab last. The observers are added after
// that, when everything they refresh exists.
bool EquipBuildWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    for (const char* sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_name(sheet, true);
    }
    // Balances the loading above, sheet by sheet. The function captures nothing, so it does not
    // depend on the window still being there when it runs.
    setCleanupFunction([] {
        for (const char* sheet : kSheets) {
            RVReloadRes::do_resource_by_zpv_common_name(sheet, false);
        }
    });
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, engine::Vec2(kBgX, kBgY), kBgWidth, kBgHeight);
    loadLayoutFile(kLayout, this, this);
    setWindowTitleName(langText("220430"), "");
    RVUsualMeths::setButtonLabelStr(m_oneKeyButton, langText("220438"));
    RVUsualMeths::setButtonLabelStr(m_equipStoreButton, langText("220439"));

    // The list area comes from the layout and may be missing; the page then works without a bonus
    // table, and `rebuildRows` tests for that.
    if (m_listArea) {
        m_tableView = engine::TableView::create(this, m_listArea->getContentSize());
        if (m_tableView) {
            m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
            m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
            m_tableView->setDelegate(this);
            m_tableView->setTouchPriority(kTableTouchPriority);
            m_listArea->addChild(m_tableView);
        }
    }
    placeForScreen();
    for (int tab = 0; tab < kSoldierTypes; ++tab) {
        engine::ControlButton* button = m_tabs[tab];
        if (!button) {
            continue;
        }
        button->setTitleColorForState(kTabTitle, engine::ControlState::Normal);
        // The selected tab is the disabled one, so the disabled title keeps the normal color
        // instead of looking switched off.
        button->setTitleColorForState(kTabTitle, engine::ControlState::Disabled);
        button->setTitleColorForState(kTabTitleHighlighted, engine::ControlState::Highlighted);
        button->setZoomOnTouchDown(false);
        button->setPreferredSize(kTabSize);
        RVUsualMeths::setButtonLabelStr(button, langText(kTabTitles[tab]));
    }
    // Opacity 0 lets the slots beneath show through while the buttons stay in place to take the
    // taps.
    for (const auto& button : m_posButtons) {
        if (button) {
            button->setOpacity(0);
        }
    }
    // Fills the page through the first tab's own handler, which needs the table and the slots to
    // be ready.
    onBtn1Click();
    bus()->addObserver(this, &EquipBuildWindow::reflushCurSoldierView, "msgEquipListUpdate");
    bus()->addObserver(this, &EquipBuildWindow::showEquipWearEff, "msgEquipWear");
    return true;
}

// Places the layout's nodes for the actual screen height, sharing out the extra height `e`. The
// lower node and the soldier are moved relative to where they stand, so a second call would shift
// them again.
void EquipBuildWindow::placeForScreen()
{
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    const float h = screen.height;
    const float e = getWindowExtHeight();
    if (m_downNode) {
        m_downNode->setPositionY(m_downNode->getPositionY() + 0.1F * e);
    }
    // With a height of 1060 and an extra of 100 the tabs go to 1060 - 155 = 905, and the slot rows
    // below to 810, 675 and 540.
    const float tabY = h - std::trunc(0.05F * e + 150);
    for (const auto& tab : m_tabs) {
        if (tab) {
            tab->setPositionY(tabY);
        }
    }
    const float rows[] = {h - 230 - 0.2F * e, h - 340 - 0.45F * e, h - 450 - 0.7F * e};
    for (int position = 1; position <= kPositions; ++position) {
        if (engine::Node* node = positionNode(position)) {
            // Positions 1 to 3 form one column from the top down and 4 to 6 another, so position 4
            // gets index 3 % 3 = 0, the row of position 1.
            node->setPositionY(rows[(position - 1) % 3]);
        }
    }
    if (m_bg) {
        // Follows the first tab, so the tabs have to be placed before this. A tab at 905 puts the
        // background at 478.
        m_bg->setPositionY((m_tabs[0] ? m_tabs[0]->getPositionY() : tabY) - 427);
    }
    if (m_solder) {
        m_solder->setPositionY(m_solder->getPositionY() + 0.8F * e);
    }
}

void EquipBuildWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("soldierName", m_soldierName);
    bind.member("m_noneInfo", m_noneInfo);
    bind.member("m_mainLayer", m_mainLayer);
    bind.member("listArea", m_listArea);
    bind.member("buttonNode", m_buttonNode);
    bind.member("downNode", m_downNode);
    bind.member("solder", m_solder);
    bind.member("bg", m_bg);
    // The layout's names count from 1 and the arrays from 0: "equipPos_1" goes to `m_equipPos[0]`
    // and "equipPos_1btn" to `m_posButtons[0]`.
    for (int i = 0; i < kPositions; ++i) {
        bind.member(fmt::format("equipPos_{}", i + 1), m_equipPos[i]);
        bind.member(fmt::format("equipPos_{}btn", i + 1), m_posButtons[i]);
    }
    bind.member("m_oneKeyButton", m_oneKeyButton);
    bind.member("m_equipStoreButton", m_equipStoreButton);
    for (int i = 0; i < kSoldierTypes; ++i) {
        bind.member(fmt::format("m_Tab{}", i + 1), m_tabs[i]);
    }
    bind.member("m_tipBtn", m_tipBtn);
    bind.handler("onBtn1Click", this, &EquipBuildWindow::onBtn1Click);
    bind.handler("onBtn2Click", this, &EquipBuildWindow::onBtn2Click);
    bind.handler("onBtn3Click", this, &EquipBuildWindow::onBtn3Click);
    bind.handler("onBtn4Click", this, &EquipBuildWindow::onBtn4Click);
    bind.handler("oneKeyClick", this, &EquipBuildWindow::oneKeyClick);
    bind.handler("equipStoreClick", this, &EquipBuildWindow::equipStoreClick);
    bind.handler("onPos1BtnClick", this, &EquipBuildWindow::onPos1BtnClick);
    bind.handler("onPos2BtnClick", this, &EquipBuildWindow::onPos2BtnClick);
    bind.handler("onPos3BtnClick", this, &EquipBuildWindow::onPos3BtnClick);
    bind.handler("onPos4BtnClick", this, &EquipBuildWindow::onPos4BtnClick);
    bind.handler("onPos5BtnClick", this, &EquipBuildWindow::onPos5BtnClick);
    bind.handler("onPos6BtnClick", this, &EquipBuildWindow::onPos6BtnClick);
    bind.handler("onTipBtnClick", this, &EquipBuildWindow::onTipBtnClick);
}

void EquipBuildWindow::onEnter()
{
    // Replaces the title that `init` set, each time the page enters the scene.
    setWindowTitleName(langText("220426"), "");
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageUiType);
    }
    // On the scene the wear effect plays at once; `showEquipWearEff` postpones it for any delay
    // above 0.
    m_wearEffectDelay = 0;
}

void EquipBuildWindow::onExit()
{
    BasePopWindow::onExit();
    // A wear reply can arrive while the page is off the scene. The delay makes `showEquipWearEff`
    // try again later instead of playing unseen.
    m_wearEffectDelay = kOffSceneDelay;
}

// Positions are numbered from 1. Any number outside the range gives null, which the callers test
// for.
engine::Node* EquipBuildWindow::positionNode(int position) const
{
    return position >= 1 && position <= kPositions ? m_equipPos[position - 1].getObject() : nullptr;
}

engine::ControlButton* EquipBuildWindow::tabButton(int tab) const
{
    return tab >= 1 && tab <= kSoldierTypes ? m_tabs[tab - 1].getObject() : nullptr;
}

// Switches the page to a soldier type. The chosen tab is disabled, so tapping it again does
// nothing, and the other tabs are enabled.
void EquipBuildWindow::showTab(int tab)
{
    for (int other = 1; other <= kSoldierTypes; ++other) {
        if (engine::ControlButton* button = tabButton(other)) {
            button->setEnabled(other != tab);
        }
    }
    // The old tab shrinks before the new one grows. In this order choosing the same tab twice
    // still leaves it at the selected size.
    if (m_selectedTab) {
        m_selectedTab->setPreferredSize(kTabSize);
    }
    m_selectedTab = tabButton(tab);
    if (m_selectedTab) {
        m_selectedTab->setPreferredSize(kSelectedTabSize);
    }
    // This call has to come first: it stores the soldier type that `frushEquipState` reads.
    showSoldierView(tab);
    frushEquipState(1);
}

// Redraws the name, the body picture, the six slots and the bonus rows for one soldier type. It is
// used both for a change of tab and to refresh the current one, so it clears what it drew before.
void EquipBuildWindow::showSoldierView(int soldierType)
{
    m_soldierType = soldierType;
    if (m_soldierName) {
        m_soldierName->setString(langText(RV_ITOA(kSoldierNameKey + soldierType)));
    }
    if (m_body) {
        m_body->removeFromParent();
        m_body = nullptr;
    }
    const troopsInfo* kind = nullptr;
    const engine::Dictionary* soldierRows = record_services::table("soldier");
    // The loop does not stop at a match, so if several kinds share the type, the last one visited
    // supplies the picture. With no match the page shows no body.
    for (const auto& [id, info] : WorldData::shared()->soldierKinds) {
        const engine::Dictionary* row =
            RVUsualMeths::dynamciCaseDict(soldierRows ? soldierRows->objectForKey(id) : nullptr);
        if (dict_read::integer(row, "type") == soldierType) {
            kind = &info;
        }
    }
    if (kind) {
        const std::string body = kind->getsBodyIcon();
        // The sheet is loaded just when the frame is not in the cache yet, and it has to be loaded
        // before the sprite is created.
        if (!engine::SpriteFrameCache::getInstance().findSpriteFrame(body)) {
            const double id = engine::String(kind->id).doubleValue();
            // An id of 107315 gives 1073.15 - 1070 + 200 = 203.15, so sheet 203.
            const int sheet = static_cast<int>(std::trunc(id / kBodySheetDivisor - kBodySheetBase + kBodySheetOffset));
            RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
        }
        m_body = RVReloadRes::create_sprite(body);
        if (m_body && m_solder) {
            m_body->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
            m_solder->addChild(m_body);
        }
    }

    EquipWear* slots = EquipController::getInstance()->getEquipBySoldierType(soldierType);
    for (int position = 1; position <= kPositions; ++position) {
        engine::Node* node = positionNode(position);
        engine::Node* holder = node ? node->getChildByTag(kHolderTag) : nullptr;
        if (!holder) {
            continue;
        }
        // Emptied before the test for a worn piece, so that a slot whose piece was taken off does
        // not keep the old picture.
        holder->removeAllChildren();
        EquipStructure* piece = wornAt(slots, position);
        if (!piece) {
            continue;
        }
        engine::Node* content = engine::Node::create();
        holder->addChild(content, 1, kHolderContentTag);
        // Base and frame share order 1 and are stacked as added, the frame over the base; the icon
        // at 2 lies above both.
        if (engine::Sprite* base = RVReloadRes::create_sprite("zhuangbei_icon.png")) {
            content->addChild(base, 1, 1);
        }
        if (engine::Sprite* frame =
                RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(rowInt(piece, "quality")))) {
            frame->setScale(kWornFrameScale);
            content->addChild(frame, 1);
        }
        if (engine::Sprite* icon = RVReloadRes::create_sprite(
                RVUsualMeths::getIconPath(dict_read::text(piece->equipRow.getObject(), "id")))) {
            content->addChild(icon, 2);
        }
        equip_show::putLevel(content, piece->equip.level());
    }
    // Uses the soldier type stored at the start of this method to find the main effects.
    rebuildRows(slots);
    postGuide(fmt::format("EQUIP_TAB_{}", soldierType));
}

// Adds up the bonuses of all worn pieces. The three main effects of the soldier type go to the
// header dictionary, which becomes row 0, and every other effect gets one record and one row. The
// table is reloaded last, when `m_rows` is complete.
void EquipBuildWindow::rebuildRows(EquipWear* slots)
{
    const int t = m_soldierType;
    engine::Dictionary* header = engine::Dictionary::create();
    int mainIds[3] = {};
    for (int key = 1; key <= 3; ++key) {
        // The header records start at 0, so all three exist even when no piece gives a main bonus,
        // and the sums below can add to them without a test.
        mainIds[key - 1] = 4 * t + kMainEffectBase + kMainEffectOffsets[key - 1];
        header->setObject(EffStructure::create(mainIds[key - 1], 0, engine::String::create("")), key);
    }
    engine::Dictionary* bonuses = engine::Dictionary::create();
    for (int position = 1; position <= kPositions; ++position) {
        EquipStructure* piece = wornAt(slots, position);
        if (!piece) {
            continue;
        }
        const engine::Dictionary* row = piece->equipRow.getObject();
        // A level below 1 is counted as level 1 when the bonus value is worked out.
        const int level = std::max(1, piece->equip.level());
        for (int k = 1; k <= equip_show::kBonusCount; ++k) {
            const int effect = dict_read::integer(row, fmt::format("baseAtt{}No", k));
            const std::string description = dict_read::text(row, fmt::format("att{}_des", k));
            const auto value = static_cast<float>(equip_show::bonusValue(row, k, level));
            const auto main = std::find(std::begin(mainIds), std::end(mainIds), effect);
            if (main != std::end(mainIds)) {
                // The key is the effect's place in `mainIds` plus 1: for soldier type 1, effect 16
                // is at index 1 and adds to key 2.
                header->objectAs<EffStructure>(static_cast<intptr_t>(main - std::begin(mainIds) + 1))->value += value;
                continue;
            }
            // An effect id below 1 marks a bonus entry that is not in use, so it makes no row.
            if (effect < 1) {
                continue;
            }
            // Pieces with the same effect share a record: values of 5 and 3 show as one row of 8.
            // The description comes from the first piece that has the effect.
            auto* bonus = bonuses->objectAs<EffStructure>(static_cast<intptr_t>(effect));
            if (!bonus) {
                bonus = EffStructure::create(effect, 0, engine::String::create(description));
                bonuses->setObject(bonus, effect);
            }
            bonus->value += value;
            // Sets the marker for the whole row, even if other pieces giving the effect are
            // ordinary. With several special pieces the last position decides.
            if (piece->isSpecialSign()) {
                bonus->special = piece->getSpecialSingn();
            }
        }
    }
    // The header has to be the first element, because both the cell and the row height treat index
    // 0 as the header.
    m_rows = engine::Array::create();
    m_rows->addObject(header);
    for (const auto& entry : *bonuses) {
        m_rows->addObject(entry.value.get());
    }
    // A count of 1 means that just the header is there. The main bonuses may still be above 0,
    // since they make no rows of their own.
    const bool none = m_rows->count() == 1;
    if (none) {
        // The id of -1 makes `EquipBuildCell` leave its name blank; the message itself is shown by
        // `m_noneInfo`.
        m_rows->addObject(EffStructure::create(-1, -1, engine::String::create(langText("220478"))));
    }
    if (m_noneInfo) {
        m_noneInfo->setString(none ? langText("220478") : "");
    }
    if (m_tableView) {
        m_tableView->setTouchEnabled(!none);
        m_tableView->reloadData();
    }
}

// Updates the marks on the slots of the current soldier type. "1" shows the first mark, "2" the
// second, and any other value hides both.
void EquipBuildWindow::frushEquipState(int /*unused*/)
{
    const std::vector<std::string> marks = EquipController::getInstance()->getEquipNewStatus(m_soldierType);
    for (int position = 1; position <= kPositions; ++position) {
        engine::Node* node = positionNode(position);
        if (!node) {
            continue;
        }
        // The list may be shorter than the six positions; a position without an entry counts as
        // "0".
        const std::string mark =
            static_cast<size_t>(position - 1) < marks.size() ? marks[static_cast<size_t>(position - 1)] : "0";
        setShown(node->getChildByTag(kFitsTag), mark == "1");
        setShown(node->getChildByTag(kBetterTag), mark == "2");
    }
}

// Runs when the equipment list changes. The selected tab stays, while its slots, rows and marks
// are rebuilt from the controller's current data.
void EquipBuildWindow::reflushCurSoldierView(engine::Ref* /*object*/)
{
    showSoldierView(m_soldierType);
    frushEquipState(1);
}

// Looks for the best owned piece for each of the six positions and sends all of them in one
// request. Higher quality wins, and level decides between pieces of equal quality.
void EquipBuildWindow::oneKeyClick()
{
    EquipController* equipment = EquipController::getInstance();
    EquipWear* slots = equipment->getEquipBySoldierType(m_soldierType);
    DceEquipWear request;
    request.set_type(EquipWearOp::Wear);
    bool anything = false;
    for (int position = 1; position <= kPositions; ++position) {
        EquipStructure* worn = wornAt(slots, position);
        // The worn piece sets the mark to beat; an empty slot starts at 0 and 0, so any piece of
        // quality 1 or more beats it.
        int bestQuality = worn ? rowInt(worn, "quality") : 0;
        int bestLevel = worn ? worn->equip.level() : 0;
        int chosen = 0;
        for (const auto& entry : *equipment->equipMap) {
            const auto* piece = dynamic_cast<EquipStructure*>(entry.value.get());
            // A piece counts only if its table row names both this soldier type and this position.
            if (!piece || rowInt(piece, "soldier") != m_soldierType || rowInt(piece, "type") != position) {
                continue;
            }
            const int quality = rowInt(piece, "quality");
            // With quality 3 at level 10 worn, a piece of quality 3 and level 12 is chosen, and
            // one of quality 4 and level 1 then replaces it. The level is taken over together with
            // the quality, so later pieces are measured against the new choice.
            if (quality > bestQuality) {
                bestQuality = quality;
                bestLevel = piece->equip.level();
                chosen = piece->equip.id();
            }
            // Strictly greater, so an equal piece never replaces the worn one or an earlier
            // choice.
            if (quality == bestQuality && piece->equip.level() > bestLevel) {
                bestLevel = piece->equip.level();
                chosen = piece->equip.id();
            }
        }
        // A 0 is sent for a position with nothing better, which keeps the ids in the order of the
        // positions.
        request.add_equipid(chosen >= 1 ? chosen : 0);
        anything = anything || chosen >= 1;
    }
    // When no position can be improved, no message is sent.
    if (!anything) {
        return;
    }
    request.set_soldier(m_soldierType);
    NetManager::getInstance()->SendMessage(kMessageId<DceEquipWear>, request, true);
}

// Opens the description of the worn piece or, for an empty slot, the selection for that position.
void EquipBuildWindow::openEquipSelectLite(int soldierType, int position)
{
    EquipStructure* worn = wornAt(EquipController::getInstance()->getEquipBySoldierType(soldierType), position);
    BasePopWindow* window = worn ? static_cast<BasePopWindow*>(EquipDescWindow::create(worn, EQUIPDESC_SHOWTYPE_WORN))
                                 : static_cast<BasePopWindow*>(EquipSelectLite::create(soldierType, position));
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    postGuide(fmt::format("EQUIP_POS_{}", position));
    // With a worn piece the guide gets a second step one second later, after the step that names
    // the position.
    if (worn) {
        scheduleOnce(&EquipBuildWindow::pushEquipSel, kGuideSelectDelay);
    }
}

void EquipBuildWindow::pushEquipSel(float /*seconds*/)
{
    postGuide("EQUIPSEL_1");
}

// Plays a short pop and a fading border on each slot that the last wear reply filled. The reply is
// read from the controller when the effect actually plays, so a postponed call uses the latest
// one.
void EquipBuildWindow::showEquipWearEff(engine::Ref* /*object*/)
{
    // The postponed call comes back here, so it is put off again if the page is still off the
    // scene by then.
    if (m_wearEffectDelay > 0) {
        scheduleOnce(&EquipBuildWindow::delayForShowEquipWearEff, m_wearEffectDelay);
        return;
    }
    EquipController* equipment = EquipController::getInstance();
    const DseEquipWear& reply = equipment->wearInfo;
    // A reply may name fewer pieces than positions; nothing past either list or the sixth position is read.
    const int entries = std::min({reply.equiptype_size(), reply.equipid_size(), kPositions});
    for (int i = 0; i < entries; ++i) {
        if (reply.equiptype(i) <= 0) {
            continue;
        }
        const EquipStructure* piece = equipment->getEquipById(reply.equipid(i));
        engine::Node* node = positionNode(i + 1);
        // The reply may belong to another soldier type if the tab was changed in the meantime; its
        // pieces are not shown on this page's slots.
        if (!piece || rowInt(piece, "soldier") != m_soldierType || !node) {
            continue;
        }
        // A pop may still be running from an earlier reply, so the new one starts from the normal
        // size.
        node->setScale(1.0F);
        // Grows to 1.2 in 0.2 seconds and settles back to 1 in another 0.1.
        node->runAction(
            engine::Sequence::create(engine::ScaleTo::create(kWearPopSeconds, kWearPopScale),
                                     engine::EaseBackOut::create(engine::ScaleTo::create(kWearSettleSeconds, 1.0F))));
        if (engine::Sprite* border = RVReloadRes::create_sprite("zhuangbei1_icon.png")) {
            node->addChild(border);
            // The border waits for the 0.2 seconds in which the slot grows, then fades and widens
            // for 0.3 and is removed, about half a second after it was added.
            border->runAction(engine::Sequence::create(
                engine::DelayTime::create(kBorderDelay),
                engine::Spawn::create(engine::FadeTo::create(kBorderFadeSeconds, 0),
                                      engine::ScaleTo::create(kBorderFadeSeconds, kBorderScale)),
                engine::CallFuncN::create([this](engine::Node* self) { removeEffBorder(self); })));
        }
    }
}

void EquipBuildWindow::delayForShowEquipWearEff(float /*seconds*/)
{
    showEquipWearEff(nullptr);
}

void EquipBuildWindow::removeEffBorder(engine::Node* node)
{
    // A border that has already left its parent needs no removal.
    if (node && node->getParent()) {
        node->removeFromParent();
    }
}

void EquipBuildWindow::equipStoreClick()
{
    EquipStoreWindow* store = EquipStoreWindow::create();
    if (store) {
        // The store reports the tab to show through `gotoTab`, so the page can change behind it.
        store->setCallback(this, &EquipBuildWindow::gotoTab);
    }
    PopupWindowManager::getInstance()->addPopupInViewWithAnim(store, true);
}

// Expects a boxed integer. A null or any other object counts as 0, which is outside the tabs and
// leaves the page as it is.
void EquipBuildWindow::gotoTab(engine::Ref* object)
{
    const auto* value = dynamic_cast<engine::BoxedValue<int>*>(object);
    const int tab = value ? value->getValue() : 0;
    if (tab >= 1 && tab <= kSoldierTypes) {
        showTab(tab);
    }
}

void EquipBuildWindow::onTipBtnClick()
{
    PopupWindowManager::getInstance()->addPopupView(
        TipsWindow::create(langText("290013"), engine::TextHAlignment::Center), false, true, nullptr);
}

engine::Node* EquipBuildWindow::getGuideNode(const std::string& key, const std::string& value)
{
    // The guide passes the tab or position as text.
    const int number = static_cast<int>(engine::String::toLong(value));
    if (key == "TAB") {
        // Anything outside 2 to 4 leads to the first tab, so "1" and "9" give the same button. The
        // positions below follow the same rule with 2 to 6.
        return number >= 2 && number <= kSoldierTypes ? tabButton(number) : tabButton(1);
    }
    if (key == "POS") {
        return number >= 2 && number <= kPositions ? m_posButtons[number - 1].getObject() : m_posButtons[0].getObject();
    }
    return nullptr;
}

engine::Size EquipBuildWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    // The heights go with the two layouts that `EquipBuildCell::setData` picks by the same test
    // for index 0.
    return engine::Size(kRowWidth, idx == 0 ? kHeaderRowHeight : kBonusRowHeight);
}

engine::TableViewCell* EquipBuildWindow::tableCellAtIndex(engine::TableView* /*table*/, unsigned idx)
{
    if (!m_rows || idx >= m_rows->count()) {
        return nullptr;
    }
    // Makes a new cell on each request instead of reusing one, since a cell loads its layout when
    // it receives its data.
    return EquipBuildCell::create(static_cast<int>(idx), m_rows->objectAtIndex(idx));
}

unsigned EquipBuildWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_rows ? static_cast<unsigned>(m_rows->count()) : 0;
}
