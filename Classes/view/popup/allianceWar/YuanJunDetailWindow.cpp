/*
 * Shows the allied troops stationed with the player, one table row per ally with a grid of soldier
 * kinds, under a header that sets their total against the capacity. init builds the page and, for
 * a player in an alliance, asks for the list; getServerDataBack fills m_reinforceArray and
 * m_forces, which the table, the header and the bar are drawn from. A row's send-home button sends
 * its own request and posts the ally's uuid as a notice. The page listens for that notice from
 * onEnter on, drops the matching record and redraws. Row heights are worked out twice, in the
 * table callback and in the row's setData, and both rest on gridHeight.
 */
#include "view/popup/allianceWar/YuanJunDetailWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/alliance/JoinUnionWindow.h"

#include "DceAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kCommonSheet = "Zpv_Common/Zpv_Common_%d.plist";
constexpr int kCommonSheet205 = 205;
constexpr int kPageShowType = 11;
constexpr int kOpaqueShade = 255;
constexpr int kMarketType = 402000;
constexpr int kCapacityParam = 3;
constexpr int kCapacityEffect = 505;
constexpr int kTableTouchPriority = 1;
constexpr const char* kBackdropFrame = "tongyong_di.png";
constexpr int kBackdropColumns = 5;
/// The last row's tiles are squeezed against this height of a backdrop tile.
constexpr float kBackdropRowHeight = 130;
constexpr float kHeaderGap = 5;
constexpr float kTotalGap = 1;
constexpr float kRowWidth = 550;
constexpr float kGridLine = 130;
constexpr float kRowBase = 200;
constexpr float kSoldierPad = 20;
constexpr float kRowFrameWidth = 560;
constexpr float kPanelWidth = 525;
constexpr float kPanelLift = 15;
constexpr float kLeftColumn = 66;
constexpr float kRightColumn = 296;
constexpr float kFirstLine = -20;
constexpr int kPortraitSize = 100;
constexpr int kSoldierIconSize = 95;

// Layout members may be unbound, so a null node is passed over here instead of at each call.
void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

/// A label's width as drawn; the label measures its text when asked.
float boxWidth(RVLabel* label)
{
    // The content size leaves out the label's scale, so it is multiplied in. The absolute value
    // keeps the width positive for a mirrored label with a negative scale, and a missing label
    // takes no room.
    return label ? label->getContentSize().width * std::abs(label->getOriginScaleX()) : 0;
}

/// Lines of two soldier kinds.
float gridHeight(size_t kinds)
{
    // Rounded up, so that an odd kind out still gets a full line: 3 kinds give ceil(1.5) * 130 =
    // 260, the same as 4, while 5 give 390 and none gives 0.
    return std::ceil(static_cast<float>(kinds) / 2.0F) * kGridLine;
}

// A null record and a record without a soldier list both count as 0, which lets the callers size
// and loop without checks of their own.
size_t soldierKinds(const reinforcementInfo* record)
{
    const engine::Array* soldiers = record ? record->getSoldiers() : nullptr;
    return soldiers ? soldiers->count() : 0;
}

} // namespace

// --- a soldier kind
// ----------------------------------------------------------------------------------------------------

YuanJunSoldierCell::YuanJunSoldierCell() = default;
YuanJunSoldierCell::~YuanJunSoldierCell() = default;

// A null army still makes a cell: its id is empty, its count 0 and its level 1. The layout is
// loaded first because it binds the labels filled below.
bool YuanJunSoldierCell::init(const engine::Dictionary* army)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_armyDict = army;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    const auto* idValue = army ? army->objectAs<engine::String>("armyId") : nullptr;
    const std::string armyId = idValue ? idValue->getCString() : std::string();
    if (m_nameTxt) {
        m_nameTxt->setString(RVUsualMeths::getNameByPropId(armyId));
    }
    if (m_lvTxt) {
        // The tier is the last two digits of the kind, counted from 0; a shorter id is the first tier.
        const int tier = armyId.size() >= 2 ? std::atoi(armyId.substr(armyId.size() - 2).c_str()) : 0;
        // An id ending in "03" gives tier 3 and shows Lv4; one ending in "09" shows Lv10.
        m_lvTxt->setString("Lv" + std::to_string(tier + 1));
    }
    if (m_icon) {
        m_icon->removeAllChildrenWithCleanup(true);
    }
    const auto* count = army ? army->objectAs<engine::String>("count") : nullptr;
    if (m_numTxt) {
        m_numTxt->setString(RV_CMD_ITOA(count ? count->intValue() : 0));
    }
    const std::map<std::string, troopsInfo>& kinds = WorldData::shared()->soldierKinds;
    // Looked up with find, so a kind missing from the table leaves the icon empty while the name,
    // level and count still show.
    if (const auto found = kinds.find(armyId); found != kinds.end() && m_icon) {
        if (engine::Sprite* head = RVReloadRes::create_sprite(found->second.getsHeadIcon())) {
            RVUsualMeths::setSpriteMaxSize(head, kSoldierIconSize, false);
            m_icon->addChild(head);
        }
    }
    return true;
}

void YuanJunSoldierCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_numTxt", m_numTxt);
    bind.member("m_icon", m_icon);
    bind.member("m_lvTxt", m_lvTxt);
}

// --- an ally's row
// -----------------------------------------------------------------------------------------------------

YuanJunDetailCell::YuanJunDetailCell() = default;
YuanJunDetailCell::~YuanJunDetailCell() = default;

void YuanJunDetailCell::onEnter()
{
    engine::TableViewCell::onEnter();
    // Registered while the row is on stage, and undone in onExit. The two have to stay paired, or
    // the dispatcher would keep sending touches to a row that has left the table.
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void YuanJunDetailCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::TableViewCell::onExit();
}

bool YuanJunDetailCell::init(reinforcementInfo* record)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_bg) {
        // Taken before the first setData, which resizes this very background. It stays the base
        // that setData adds to, so a row refilled many times does not grow a little more each
        // time.
        m_bgHeight = m_bg->getContentSize().height;
    }
    RVUsualMeths::setButtonLabelStr(m_sendHomeBtn, langText("230124"));
    setData(record);
    return true;
}

void YuanJunDetailCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_playerName", m_playerName);
    bind.member("rv_numTitleTxt", rv_numTitleTxt);
    bind.member("m_numTxt", m_numTxt);
    bind.member("m_bg", m_bg);
    bind.member("m_icon", m_icon);
    bind.member("m_sendHomeBtn", m_sendHomeBtn);
    bind.member("m_soldierNode", m_soldierNode);
    bind.member("m_rootNode", m_rootNode);
    bind.member("m_soldierListBGNode", m_soldierListBGNode);
    // The layout knows the click by this string, so it has to stay as it is although the method is
    // named differently.
    bind.handler("onSendHomeClick", this, &YuanJunDetailCell::onClickReturn);
}

// Fills a new row and refills a recycled one, so whatever the previous ally left behind is cleared
// or set again. The portrait goes even for a null record, which then returns with the other parts
// untouched.
void YuanJunDetailCell::setData(reinforcementInfo* record)
{
    m_info = record;
    if (m_icon) {
        m_icon->removeAllChildrenWithCleanup(true);
    }
    if (!record) {
        return;
    }
    if (m_playerName) {
        m_playerName->setString(record->getName());
    }
    if (rv_numTitleTxt) {
        rv_numTitleTxt->setString(RegionalController::shared()->getLangForKey1("230123", ""));
    }
    if (m_numTxt) {
        m_numTxt->setString(RV_CMD_ITOA(record->getNum()));
        if (rv_numTitleTxt) {
            // The number sits right behind its title, so the title's text must be set first: its
            // drawn width decides the place. A title at x 20 that is 100 wide puts the number at
            // 125.
            m_numTxt->setPositionX(rv_numTitleTxt->getPositionX() + boxWidth(rv_numTitleTxt) + kHeaderGap);
        }
    }
    // Hidden at first and shown again in the loop below once a soldier cell has been added, so an
    // ally without soldiers offers no button.
    setShown(m_sendHomeBtn, false);
    if (m_sendHomeBtn) {
        // onClickReturn turns the button off, and a recycled row would otherwise hand that state
        // on to the next ally.
        m_sendHomeBtn->setEnabled(true);
    }
    if (m_soldierNode) {
        m_soldierNode->removeAllChildrenWithCleanup(true);
    }
    const size_t kinds = soldierKinds(record);
    // The extra height under the header. Three kinds make 260 + 20 = 280: the background grows by
    // 280 over m_bgHeight, the root node is lifted by 280 and the panel behind the grid is 265
    // high.
    const float height = gridHeight(kinds) + kSoldierPad;
    if (m_bg) {
        m_bg->setContentSize({m_bg->getContentSize().width, m_bgHeight + height});
    }
    if (m_rootNode) {
        const float width = m_bg ? m_bg->getContentSize().width : kRowFrameWidth;
        // Lifting the header by the grid's height leaves the room below it to the soldiers.
        // Sideways, the background is centred in a frame of 560: a width of 540 starts at x 10.
        m_rootNode->setPosition((kRowFrameWidth - width) / 2, height);
    }
    if (m_soldierListBGNode) {
        // The pointer and the panel are made anew for each record because the panel's height
        // depends on the number of kinds; an ally without soldiers gets neither.
        m_soldierListBGNode->removeAllChildrenWithCleanup(true);
        if (kinds > 0) {
            if (engine::Sprite* mark = RVReloadRes::create_sprite("xianjing_sanjiao.png")) {
                mark->setAnchorPoint(engine::Vec2(0.5F, 1.0F));
                m_soldierListBGNode->addChild(mark);
            }
            if (engine::Scale9Sprite* panel = RVReloadRes::create_scale_9sprite("tongyong_toumingdi_04.png")) {
                panel->setAnchorPoint(engine::Vec2(0.5F, 1.0F));
                panel->setPreferredSize({kPanelWidth, height - kPanelLift});
                m_soldierListBGNode->addChild(panel);
            }
        }
    }
    // Null when the record has no list, but kinds is 0 then and the loop never reads it.
    const engine::Array* soldiers = record->getSoldiers();
    for (size_t j = 0; j < kinds; ++j) {
        auto* army = soldiers->objectAt<engine::Dictionary>(j);
        YuanJunSoldierCell* kind = YuanJunSoldierCell::create(army);
        if (!kind || !m_soldierNode) {
            // A cell that could not be made leaves a gap, since the others take their place from j
            // and not from how many were added.
            continue;
        }
        // Even indexes go left and odd ones right, with a new line after every two: 0 at (66,
        // -20), 1 at (296, -20), 2 at (66, -150), 3 at (296, -150).
        kind->setPosition(j % 2 == 0 ? kLeftColumn : kRightColumn, kFirstLine - kGridLine * static_cast<float>(j / 2));
        m_soldierNode->addChild(kind);
        setShown(m_sendHomeBtn, true);
    }
    if (m_icon) {
        if (engine::Sprite* portrait = RVReloadRes::create_sprite(record->getPic() + ".png")) {
            RVUsualMeths::setSpriteMaxSize(portrait, kPortraitSize, false);
            m_icon->addChild(portrait);
        }
    }
}

// Sends the ally home and tells the page at once, without waiting for an answer. The request
// carries the uuid as a number, the notice carries it as text, which is what the page compares
// with its records.
void YuanJunDetailCell::onClickReturn()
{
    if (!m_info) {
        return;
    }
    // Off before the page hears of it: the page may refill this row with another ally at once.
    if (m_sendHomeBtn) {
        m_sendHomeBtn->setEnabled(false);
    }
    // Copied out before the notice goes round: the page erases the record on hearing it and may
    // give this row another one, so m_info cannot be relied on afterwards.
    const std::string uuid = m_info->getUuid();
    DceAllianceOpt request;
    request.set_type(AllianceOp::SendReinforcementHome);
    request.set_marchid(std::atoi(uuid.c_str()));
    NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
    // Keeps the row alive to the end of the method, because the page reloads its table in answer
    // to the notice and may let go of this row.
    engine::RefPtr<YuanJunDetailCell> hold(this);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kRemoveNotice,
                                                                                         engine::String::create(uuid));
}

// --- the page
// ----------------------------------------------------------------------------------------------------------

YuanJunDetailWindow::~YuanJunDetailWindow() = default;

YuanJunDetailWindow::YuanJunDetailWindow() = default;

// Builds the page in an order that matters: the layout binds the nodes, the extra height stretches
// them, and the backdrop and the table are then made to the stretched sizes. The header is filled
// with zero and the capacity until the answer arrives.
bool YuanJunDetailWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerOpacity(kOpaqueShade);
    holdSheet(kCommonSheet, kCommonSheet205);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());

    // The fraction is dropped, so the nodes grow by whole points.
    const auto extra = static_cast<float>(static_cast<int>(getWindowExtHeight()));
    for (engine::Node* node : {static_cast<engine::Node*>(m_viewBg), static_cast<engine::Node*>(m_infoList),
                               static_cast<engine::Node*>(m_scrollBgSpr9)}) {
        if (node) {
            const engine::Size size = node->getContentSize();
            node->setContentSize({size.width, size.height + extra});
        }
    }
    if (m_infoList) {
        // Moved down by as much as it grew, so that the added height opens at its lower end.
        m_infoList->setPositionY(m_infoList->getPositionY() - extra);
    }
    tileBackdrop();
    if (m_infoList) {
        m_tableView = engine::TableView::create(this, m_infoList->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setTouchPriority(kTableTouchPriority);
        m_infoList->addChild(m_tableView);
    }
    if (m_currentCntTitle1) {
        m_currentCntTitle1->setString(langText("220379"));
    }

    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    // This is a building's id and not a level, as the lookups below take it; 0 or less means there
    // is none. Without the building m_maxForces is left as it was.
    const int market = buildings->getMaxLvBuildingByType(kMarketType);
    if (market > 0 && buildings->checkExistBuildingById(market)) {
        if (const BuildDataInfoFun* record = buildings->getFuncBuildingById(market)) {
            const auto found = record->paras.find(kCapacityParam);
            const int base = found == record->paras.end() ? 0 : std::atoi(found->second.c_str());
            // The effect is added as a plain number, not applied as a percentage: a base of 5000
            // and an effect of 250 give 5250. A missing parameter counts as 0, so the effect alone
            // remains.
            m_maxForces = static_cast<int32_t>(static_cast<float>(base) +
                                               RVUsualMeths::getEffectValueById(kCapacityEffect, true));
        }
    }
    if (m_tip) {
        m_tip->setString(langText("230128"));
    }
    setShown(m_scrollListContainer, false);
    if (m_numTxt) {
        m_numTxt->setString("0");
    }
    if (m_totalTxt) {
        m_totalTxt->setString(std::string("/") + RV_ITOA(m_maxForces));
    }
    // Called after the title and the number have their texts, since it places by their drawn
    // widths.
    placeHeader();
    if (m_progrossBar) {
        m_progrossBar->setContentSize({kBarLeast, m_progrossBar->getContentSize().height});
    }

    if (WorldData::shared()->playerInfo.isInUnion()) {
        DceAllianceOpt request;
        request.set_type(AllianceOp::Reinforcements);
        NetManager* net = NetManager::getInstance();
        // Set before the request goes out, so that the answer finds its receiver.
        net->setCallbackFunc(engine::CallFuncO::create(this, &YuanJunDetailWindow::getServerDataBack, nullptr));
        net->SendMessage(kMessageId<DceAllianceOpt>, request, true);
        setShown(m_noAllianeNode, false);
    } else {
        // Without an alliance no request is sent, so the list stays empty and this notice with its
        // join button takes its place.
        setShown(m_noAllianeNode, true);
        if (m_noAllianeNode) {
            // Half of the added height keeps the notice in proportion to the taller page: 200 more
            // points move it down by 100.
            m_noAllianeNode->setPositionY(static_cast<float>(m_noAllianeNode->getPositionY() - extra / 2.0));
        }
        if (m_noAllianceTip) {
            m_noAllianceTip->setString(langText("220391"));
        }
        if (m_noAllianceTip1) {
            m_noAllianceTip1->setString(langText("220394"));
        }
        if (m_btnJoinTitle) {
            m_btnJoinTitle->setString(langText("230503"));
        }
    }
    return true;
}

void YuanJunDetailWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_numTxt", m_numTxt);
    bind.member("m_tip", m_tip);
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_infoList", m_infoList);
    bind.member("m_currentCntTitle1", m_currentCntTitle1);
    bind.member("m_totalTxt", m_totalTxt);
    bind.member("m_progrossBar", m_progrossBar);
    bind.member("m_scrollListContainer", m_scrollListContainer);
    bind.member("m_noAllianeNode", m_noAllianeNode);
    bind.member("m_noAllianceTip", m_noAllianceTip);
    bind.member("m_noAllianceTip1", m_noAllianceTip1);
    bind.member("m_btnJoin", m_btnJoin);
    bind.member("m_btnJoinTitle", m_btnJoinTitle);
    bind.member("m_progressBgSpr9", m_progressBgSpr9);
    bind.member("m_scrollBgSpr9", m_scrollBgSpr9);
    bind.handler("openJoinAlliance", this, &YuanJunDetailWindow::openJoinUnion);
}

void YuanJunDetailWindow::tileBackdrop()
{
    if (!m_viewBg) {
        return;
    }
    // Its own tiling: five columns whatever the width, each a point to the left of its place so that no seam shows,
    // and a last row squeezed to the height that is left.
    engine::SpriteFrame* frame = RVReloadRes::load_resource(kBackdropFrame);
    // The batch draws from the frame's own texture, and the tiles added to it are made from that
    // same frame.
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(frame ? frame->getTexture() : nullptr);
    if (!batch) {
        return;
    }
    const int height = static_cast<int>(m_viewBg->getContentSize().height);
    // A height of 300 with tiles of 130 gives rows at 0, 130 and 260. For the last one 40 points
    // are left, so its tiles are scaled to 40 / 130, about 0.31, and y ends at exactly 300.
    for (int y = 0; y < height;) {
        int step = 0;
        for (int column = 0; column < kBackdropColumns; ++column) {
            engine::Sprite* tile = RVReloadRes::create_sprite(kBackdropFrame);
            if (!tile) {
                break;
            }
            tile->setAnchorPoint({0, 0});
            const engine::Size tileSize = tile->getContentSize();
            tile->setPosition(tileSize.width * static_cast<float>(column) - 1, static_cast<float>(y));
            step = static_cast<int>(tileSize.height);
            if (height - y < step) {
                step = height - y;
                tile->setScaleY(static_cast<float>(step) / kBackdropRowHeight);
            }
            batch->addChild(tile);
        }
        // Also reached when no tile could be made at all, as step is still 0 then. Without this
        // exit y would stand still and the loop would not end.
        if (step <= 0) {
            break; // a frame without height cannot tile
        }
        y += step;
    }
    m_viewBg->addChild(batch);
}

void YuanJunDetailWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("200169"), "");
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageShowType);
    }
    // Links the rows' send-home buttons to this page: the notice carries the ally's uuid and
    // arrives in removeOneCellHandle.
    observeUntilExit(YuanJunDetailCell::kRemoveNotice, &YuanJunDetailWindow::removeOneCellHandle);
}

void YuanJunDetailWindow::onExit()
{
    BasePopWindow::onExit();
}

// Lines up title, number and total from left to right. The number goes first because the total is
// placed from its new position, and any change to the number's text calls for another run. With
// the title at 100 and 80 wide, the number stands at 185; if that is 40 wide, the total stands at
// 226.
void YuanJunDetailWindow::placeHeader()
{
    if (m_numTxt && m_currentCntTitle1) {
        m_numTxt->setPositionX(m_currentCntTitle1->getPositionX() + boxWidth(m_currentCntTitle1) + kHeaderGap);
    }
    if (m_totalTxt && m_numTxt) {
        m_totalTxt->setPositionX(m_numTxt->getPositionX() + boxWidth(m_numTxt) + kTotalGap);
    }
}

void YuanJunDetailWindow::sizeBar()
{
    if (!m_progrossBar) {
        return;
    }
    // Without a capacity there is nothing to measure against: the bar keeps its least width.
    float width = kBarLeast;
    if (m_maxForces > 0) {
        // Worked out in floating point, so a share below one is not lost to integer division: 500
        // of 1000 gives half of kBarFull. Small shares are raised to kBarLeast.
        width = std::max(kBarLeast, static_cast<float>(static_cast<double>(m_forces) * kBarFull / m_maxForces));
    }
    m_progrossBar->setContentSize({width, m_progrossBar->getContentSize().height});
}

// The tip and the list exclude each other: showing one hides the other.
void YuanJunDetailWindow::showList(bool shown)
{
    setShown(m_tip, !shown);
    setShown(m_scrollListContainer, shown);
}

// Takes the total and the list from one answer. Anything but a dictionary changes neither, and the
// table is still reloaded. Records are appended to m_reinforceArray without clearing it, so a
// second answer would need it emptied first.
void YuanJunDetailWindow::getServerDataBack(engine::Ref* object)
{
    if (const auto* reply = dynamic_cast<const engine::Dictionary*>(object)) {
        const auto* forces = reply->objectAs<engine::String>("forces");
        // An answer without this entry counts as no troops.
        m_forces = forces ? forces->intValue() : 0;
        if (m_numTxt) {
            m_numTxt->setString(RV_CMD_ITOA(m_forces));
        }
        placeHeader();
        showList(m_forces >= 1);
        sizeBar();
        if (const auto* list = reply->objectAs<engine::Array>("list")) {
            for (engine::Ref* entry : *list) {
                auto* record = reinforcementInfo::create();
                record->analysisInfo(RVUsualMeths::dynamciCaseDict(entry));
                m_reinforceArray.emplace_back(record);
            }
            // Overrides the choice made from the total above: the list has the last word, so an
            // answer with troops but an empty list shows the tip.
            showList(list->count() > 0);
        } else {
            showList(false);
        }
    }
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

// Answers a row's notice by taking the ally out and redrawing everything that depends on the
// troops. An unknown uuid removes nothing and leads to a plain redraw; a notice without text is
// ignored.
void YuanJunDetailWindow::removeOneCellHandle(engine::Ref* object)
{
    const auto* uuid = dynamic_cast<const engine::String*>(object);
    if (!uuid) {
        return;
    }
    const auto found = std::find_if(m_reinforceArray.begin(), m_reinforceArray.end(),
                                    [&](const auto& record) { return record->getUuid() == uuid->getCString(); });
    if (found != m_reinforceArray.end()) {
        // Subtracted before the erase, which makes the iterator invalid and drops the vector's
        // hold on the record.
        m_forces -= (*found)->getNum();
        m_reinforceArray.erase(found);
    }
    // The total and the allies' own numbers come from separate entries of the answer and need not
    // add up: 100 in all less an ally of 120 ends at 0, not at -20.
    m_forces = std::max(m_forces, 0);
    if (m_tableView) {
        // Reloaded after the erase, so the table asks for sizes and rows by the indexes that now
        // hold.
        m_tableView->reloadData();
    }
    if (m_numTxt) {
        m_numTxt->setString(RV_ITOA(m_forces));
    }
    placeHeader();
    showList(m_forces >= 1);
    sizeBar();
}

void YuanJunDetailWindow::openJoinUnion()
{
    // Closing all popups takes this page down as well; the reference keeps it alive until the
    // method has opened the join page.
    engine::RefPtr<YuanJunDetailWindow> hold(this);
    PopupWindowManager::getInstance()->removeAllPopupView();
    PopupWindowManager::getInstance()->addPopupInView(JoinUnionWindow::create(JoinUnionWindow::kDefaultType), true,
                                                      false, false);
}

engine::Size YuanJunDetailWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    if (idx >= m_reinforceArray.size()) {
        return {};
    }
    // Has to keep step with the growth in the row's setData, or neighbouring rows would overlap or
    // drift apart: no kinds give 200, one or two give 330, three give 260 + 200 = 460.
    return {kRowWidth, gridHeight(soldierKinds(m_reinforceArray[idx].get())) + kRowBase};
}

unsigned YuanJunDetailWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_reinforceArray.size());
}

engine::TableViewCell* YuanJunDetailWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_reinforceArray.size()) {
        return nullptr;
    }
    reinforcementInfo* record = m_reinforceArray[idx].get();
    // A recycled row may have held an ally with another number of kinds; setData sizes it anew
    // from its base height. When the queue is empty the cast gives null and a new row is made.
    if (auto* cell = dynamic_cast<YuanJunDetailCell*>(table->dequeueCell())) {
        cell->setData(record);
        return cell;
    }
    return YuanJunDetailCell::create(record);
}
