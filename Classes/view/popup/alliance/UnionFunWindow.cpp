/*
 * Shows the alliance's function page: its flag above a grid of buttons chosen by the player's
 * rank. The window turns the rank into a list of function numbers once, in init, and the grid asks
 * for a cell by index into that list. A cell uses its number to pick text and icon, and again on a
 * tap to decide what opens. Leaving or disbanding goes further: a check of rank, members and
 * marches, a confirmation, a request, and on the answer a clean-up of popups and alliance chat.
 */
#include "view/popup/alliance/UnionFunWindow.h"
#include "view/popup/alliance/UnionCheckWindow.h"
#include "view/popup/alliance/UnionUnlockWindow.h"
#include "view/popup/alliance/UpdateUnionInfoWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/chat/TalkingController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/AllianceBrowse.h"
#include "view/popup/alliance/CheckUnionInfoWindow.h"
#include "view/popup/alliance/JoinUnionWindow.h"

#include "DceAllianceOpt.pb.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace union_functions {

// Indexed by function number, as icons is, so both tables have to follow the order of the function
// constants. A row left out at the end would be a null pointer, and updateData reads through the
// icon pointer without a null check.
const std::array<const char*, kCount> textKeys = {
    "230401", "230438", "230443", "230444", "115823", "230220", "230700", "230408",
};
// An empty name means the button has no icon; updateData then adds no sprite.
const std::array<const char*, kCount> icons = {
    "durodedo_icon_shezhi1.png",
    "durodedo_icon_shezhi2.png",
    "durodedo_icon_shezhi3.png",
    "durodedo_icon_shezhi4.png",
    "",
    "",
    "durodedo_icon_shezhi5.png",
    "durodedo_icon_shezhi6.png",
};

// The order here is the order of the buttons on the page. Rank 4 with the edit right gets edit,
// flag, list, profile, bans and leave; rank 3 without it gets flag, list, profile and leave. The
// list is never empty.
std::vector<int> forRank(int rank)
{
    std::vector<int> functions;
    if (UnionManager::getInstance()->checkUnionRights(UNION_RANK_CHANGE_LANGUAGE, rank)) {
        functions.push_back(kEdit);
    }
    functions.insert(functions.end(), {kFlag, kList, kProfile});
    if (rank >= 4) {
        functions.push_back(kBans);
    }
    functions.push_back(kLeave);
    return functions;
}

// Gives the disband text just where leaveOrDisband would disband: a leader with no other member. A
// leader of twelve still reads the leave text, though a tap then brings only a tip.
const char* leaveKey(int rank, int members)
{
    return members <= 1 && rank == UnionManager::kLeaderRank ? "230406" : "230408";
}

} // namespace union_functions

namespace {

constexpr const char* kIconNotice = "msg_change_alliance_icon";
constexpr const char* kMemberButtonSetting = "alliance_member_btn_status";
// Both the loading in init and the release in the cleanup function walk this one list, so a sheet
// added here is handled at both ends.
constexpr int kSheets[] = {505, 520};
constexpr int kPageShowType = 5;
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
/// March target and states that bind the player to the alliance: a rally on its way or gathering.
constexpr int32_t kCityTarget = 0;
constexpr int32_t kRallyGathering = 8;
constexpr int32_t kRallyMarching = 16;
constexpr int kDefaultChatChannel = 0;

const UnionInfo& ownAlliance()
{
    return WorldData::shared()->playerInfo.alliance;
}

// True as soon as one march fits. The states are compared as whole values, not tested as bits, and
// a march whose owner is empty or "0" is passed over.
bool hasBlockingMarch()
{
    for (const auto& [id, march] : WorldNewManager::getInstance()->marches) {
        if (march.targetType == kCityTarget && !march.ownerUid.empty() && march.ownerUid != "0" &&
            (march.state == kRallyGathering || march.state == kRallyMarching)) {
            return true;
        }
    }
    return false;
}

void tip(const char* key)
{
    RVUsualMeths::flyTip("", "", langText(key), 7.0F, 0.0F, false, 2147483647);
}

} // namespace

// --- a button ------------------------------------------------------------------------------------------------------

UnionFunBtnCell::UnionFunBtnCell() = default;
UnionFunBtnCell::~UnionFunBtnCell() = default;

void UnionFunBtnCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nodeClick1", m_nodeClick1);
    bind.member("m_node1", m_node1);
    bind.member("m_btnNode1", m_btnNode1);
    bind.member("m_nameText1", m_nameText1);
}

// The list node is kept for the touch tests, which ignore the part of a button scrolled out of the
// list. updateData comes after the layout because it fills the nodes the layout binds.
bool UnionFunBtnCell::init(int function, engine::Node* listNode)
{
    if (!TableViewCell::init()) {
        return false;
    }
    m_listNode = listNode;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    updateData(function);
    return true;
}

void UnionFunBtnCell::onEnter()
{
    TableViewCell::onEnter();
    // The last argument leaves touches unswallowed, so the grid can still scroll when a drag
    // starts on a button. onExit has to undo this registration, or the dispatcher would go on
    // calling a cell that has left the scene.
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void UnionFunBtnCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    TableViewCell::onExit();
}

// Serves new and recycled cells alike, which is why the old icon is cleared first.
void UnionFunBtnCell::updateData(int function)
{
    m_function = function;
    if (m_btnNode1) {
        m_btnNode1->removeAllChildrenWithCleanup(true);
    }
    // Clamping keeps the table lookups in range: with eight functions, 9 reads row 7 and -1 reads
    // row 0. m_function keeps the number as given, so act falls to its default for one it doesn't
    // know.
    const auto at = static_cast<size_t>(std::clamp(function, 0, static_cast<int>(union_functions::kCount) - 1));
    const UnionInfo& alliance = ownAlliance();
    const std::string text = function == union_functions::kLeave
                                 ? langText(union_functions::leaveKey(alliance.rank, alliance.curMember))
                                 : langText(union_functions::textKeys.at(at));
    if (m_nameText1) {
        m_nameText1->setString(text);
        m_nameText1->setMaxScaleXByWidth(kTextWidth);
    }
    if (m_btnNode1 && *union_functions::icons.at(at) != '\0') {
        m_btnNode1->addChild(RVReloadRes::create_sprite(union_functions::icons.at(at)));
    }
}

bool UnionFunBtnCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchStart = touch->getLocation();
    if (m_btnNode1 && m_nodeClick1 && m_listNode && isNodeContainTouch(m_nodeClick1, touch) &&
        isNodeContainTouch(m_listNode, touch)) {
        m_btnNode1->setScale(kPressedScale);
    }
    // Returned even for a touch outside the button, since a targeted delegate gets the end of a
    // touch only if it accepted the beginning.
    return true;
}

// The scale is restored before any test, so a drag that ends elsewhere doesn't leave the button
// pressed. A tap has to end inside both the button and the list and may have moved at most
// kTapSlop vertically, the direction in which the list scrolls.
void UnionFunBtnCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_btnNode1) {
        m_btnNode1->setScale(1.0F);
    }
    if (!m_nodeClick1 || !m_listNode || !isNodeContainTouch(m_nodeClick1, touch) ||
        !isNodeContainTouch(m_listNode, touch) || std::abs(touch->getLocation().y - m_touchStart.y) > kTapSlop) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    act();
}

void UnionFunBtnCell::act()
{
    // Read at the tap, not taken from when the page was built, so the bans page stays shut if the
    // rank has dropped below 4 since.
    const int rank = ownAlliance().rank;
    switch (m_function) {
    case union_functions::kEdit:
        PopupWindowManager::getInstance()->addPopupInView(UpdateUnionInfoWindow::create(-1), true, false, false);
        break;
    case union_functions::kFlag:
        PopupWindowManager::getInstance()->addPopupView(UnionCheckWindow::create(), true, true, nullptr);
        break;
    case union_functions::kList:
        alliance_browse::showPage(JoinUnionWindow::create(JoinUnionWindow::kDefaultType));
        break;
    case union_functions::kProfile:
        alliance_browse::showPage(CheckUnionInfoWindow::create(&WorldData::shared()->playerInfo.alliance));
        break;
    case union_functions::kBans:
        if (rank >= 4) {
            PopupWindowManager::getInstance()->addPopupInView(UnionUnlockWindow::create(), true, false, false);
        }
        break;
    case union_functions::kLeave:
        leaveOrDisband();
        break;
    default:
        break;
    }
}

// The order of the tests decides which message wins. A leader of twelve gets tip 230602 even with
// a rally under way; a lone leader with a rally gets 230603. Without a rally, an ordinary member
// is asked about leaving and a lone leader about disbanding. Leaders with members are gone after
// the first test, so the third condition comes down to not being the leader.
void UnionFunBtnCell::leaveOrDisband()
{
    const UnionInfo& alliance = ownAlliance();
    const bool leader = alliance.rank == UnionManager::kLeaderRank;
    const bool alone = alliance.curMember <= 1;
    const bool blocked = hasBlockingMarch();
    if (leader && !alone) {
        tip("230602");
    } else if (blocked) {
        tip("230603");
    } else if (!alone || !leader) {
        YesNoPanel::showPanelVariableTitle(langText("230411"),
                                           engine::CallFunc::create([this] { sendChatFirstHandle(); }),
                                           langText("E100015"), false, 0);
    } else {
        YesNoPanel::showPanelVariableTitle(langText("230409"),
                                           engine::CallFunc::create([this] { jieXianAllianceHandle(); }),
                                           langText("E100015"), false, 0);
    }
}

// Sends no chat message: it only schedules the leave request, once, after kLeaveDelay. Disbanding
// has no such delay.
void UnionFunBtnCell::sendChatFirstHandle()
{
    scheduleOnce(&UnionFunBtnCell::exitAllianceHandle, kLeaveDelay);
}

void UnionFunBtnCell::exitAllianceHandle(float /*elapsed*/)
{
    sendLeave(AllianceOp::Leave);
}

void UnionFunBtnCell::jieXianAllianceHandle()
{
    sendLeave(AllianceOp::Dissolve);
}

// Leaving and disbanding differ only in the operation type; the target user is the player in both.
// The alliance id is kept as text, and atoi turns text that doesn't start with a number into 0.
void UnionFunBtnCell::sendLeave(int type)
{
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    DceAllianceOpt request;
    request.set_type(type);
    request.set_allianceid(std::atoi(player.getAllianceId().c_str()));
    request.set_taruserid(player.uid);
    // Set before the request goes out, so the callback is in place when the answer comes.
    NetManager::getInstance()->setCallbackFunc(
        engine::CallFuncO::create(this, &UnionFunBtnCell::leavelSuccessBack, nullptr));
    alliance_browse::send(request);
}

// Runs for leaving and disbanding alike and ignores the answer's object. The chat panel goes back
// to the default channel before the alliance's chat history is cleared.
void UnionFunBtnCell::leavelSuccessBack(engine::Ref* /*object*/)
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->dealChangeChatPannel(kDefaultChatChannel);
    }
    // The popups removed here may include the page that holds this cell, so the steps below use
    // only shared instances and a constant, no members of the cell.
    PopupWindowManager::getInstance()->removeAllPopupView();
    TalkingController::getInstance()->clearAllianceHistory();
    engine::UserDefault::getInstance().setStringForKey(kMemberButtonSetting, "");
}

// --- the page ------------------------------------------------------------------------------------------------------

UnionFunWindow::UnionFunWindow() = default;
UnionFunWindow::~UnionFunWindow() = default;

void UnionFunWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_icon", m_icon);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_funList", m_funList);
    bind.member("m_listBg", m_listBg);
    bind.member("m_sideBar9Spr", m_sideBar9Spr);
}

bool UnionFunWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    for (const int sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    setCleanupFunction([] {
        for (const int sheet : kSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
    });
    setShowUItype(kPageShowType);
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }

    // The list takes the extra height first, up to kListGrowth; what is left stretches the side
    // bar and moves the bottom node down. If kListGrowth were 100, an extra of 250 would give the
    // list 100 and the side bar 150, while an extra of 60 would go wholly to the list. This has to
    // precede the grid, which takes its size from m_funList.
    const int extra = static_cast<int>(getWindowExtHeight());
    const auto grow = [](engine::Node* node, int by) {
        if (node) {
            const engine::Size size = node->getContentSize();
            node->setContentSize({size.width, size.height + static_cast<float>(by)});
        }
    };
    if (extra > kListGrowth) {
        const int rest = extra - kListGrowth;
        if (m_bottomNode) {
            m_bottomNode->setPositionY(m_bottomNode->getPositionY() - static_cast<float>(rest));
        }
        grow(m_sideBar9Spr, rest);
        grow(m_funList, kListGrowth);
        grow(m_listBg, kListGrowth);
    } else {
        grow(m_funList, extra);
        grow(m_listBg, extra);
    }
    updateFlag();

    // Fixed for the life of the page: a later change of rank doesn't add or remove buttons.
    // m_count has to stay equal to the list's size, because gridAtIndex checks the index against
    // it before reading the list.
    m_functions = union_functions::forRank(ownAlliance().rank);
    m_count = static_cast<int>(m_functions.size());
    if (m_funList) {
        m_grid = RVMultiColTableView::create(this, m_funList->getContentSize(), nullptr);
        m_grid->setDirection(engine::ScrollView::Direction::Vertical);
        m_grid->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_grid->setMultiColTableViewDelegate(this);
        m_grid->setTouchPriority(kGridTouchPriority);
        m_funList->addChild(m_grid);
        // Comes last because it asks the delegate for rows and cells, which needs the delegate set
        // and m_functions filled.
        m_grid->reloadData();
    }
    claimTouches(kTouchPriority, false);
    return true;
}

void UnionFunWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("230400"), "");
    // Registered on each entry to the scene, so the flag is rebuilt when the icon notice arrives
    // while the page is shown.
    observeUntilExit(kIconNotice, &UnionFunWindow::updateFlag);
}

// Called directly by init and later by the notice. The old flag is removed first, so repeated
// notices don't stack flags.
void UnionFunWindow::updateFlag(engine::Ref* /*object*/)
{
    if (!m_icon) {
        return;
    }
    m_icon->removeAllChildrenWithCleanup(true);
    if (engine::Node* flag = alliance_browse::createPageFlag(ownAlliance(), alliance_browse::kFunctionFlagGrowFrom)) {
        m_icon->addChild(flag);
    }
}

// Counts rows, not buttons, rounding up so that a partly filled last row is included: at two a
// row, five buttons give (5 + 2 - 1) / 2 = 3 rows.
unsigned UnionFunWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    return (static_cast<unsigned>(m_count) + kGridsPerRow - 1) / kGridsPerRow;
}

// The last row may have more places than buttons; an index past the end returns null and leaves
// the place empty. A recycled cell only gets new data and keeps the list node it was created with.
engine::TableViewCell* UnionFunWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    if (index >= static_cast<unsigned>(m_count)) {
        return nullptr;
    }
    if (auto* cell = dynamic_cast<UnionFunBtnCell*>(table ? table->dequeueGrid() : nullptr)) {
        cell->updateData(m_functions[index]);
        return cell;
    }
    return UnionFunBtnCell::create(m_functions[index], m_funList);
}
