/*
 * Shows a ranking of alliances whose entries are read from WorldData. On creation the window loads
 * its sprite sheets and layout, builds the table and sends a DceSimpleRank request for its kind.
 * The ALLIANCE_RANK notice, observed between onEnter and onExit, leads to updateInfo, which takes
 * the entries out of WorldData and reloads the table. The table then asks the window for rows,
 * which are reused where possible and refilled through setData. A tap on a row's m_hintBGNode
 * sends a request for page 0 of the alliance list.
 */
#include "view/popup/alliance/UnionRankWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "model/PlayerRankDataInfo.h"
#include "model/UnionInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/alliance/AllianceBrowse.h"
#include "view/popup/alliance/CheckUnionInfoWindow.h"
#include "view/popup/alliance/PlayerRankListWindow.h"
#include "view/popup/tips/TipsWindows.h"

#include "DceAllianceOpt.pb.h"
#include "DceSimpleRank.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace {

// Adding and removing the observer must use the same name, so onEnter and onExit both take it from
// here.
constexpr const char* kRankNotice = "ALLIANCE_RANK";
/// Loaded in this order and given back in the cleanup's own order.
constexpr int kSheetsLoaded[] = {505, 510, 520};
// Must name the same sheets as kSheetsLoaded, each once, so that every load in init is matched by
// one release.
constexpr int kSheetsReleased[] = {505, 520, 510};
// These request values start at 0 while UnionRankWindow::Kind starts at 1, so getRankDataBack maps
// one to the other and a kind is never sent as it stands.
constexpr int kPowerRequest = 0;
constexpr int kKillsRequest = 1;

} // namespace

// --- a row -----------------------------------------------------------------------------------------------------------

UnionRankListCell::UnionRankListCell() = default;
UnionRankListCell::~UnionRankListCell() = default;

// The strings are the names used in the layout file and are matched as text, so the compiler does
// not notice when one of them stops agreeing with the layout.
void UnionRankListCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_numText", m_numText);
    bind.member("m_text1", m_text1);
    bind.member("m_text2", m_text2);
    bind.member("m_text3", m_text3);
    bind.member("m_sprBGNode1", m_sprBGNode1);
    bind.member("m_sprBGNode2", m_sprBGNode2);
    bind.member("m_sprBGNode3", m_sprBGNode3);
    bind.member("m_numspr1", m_numspr1);
    bind.member("m_numspr2", m_numspr2);
    bind.member("m_numspr3", m_numspr3);
    bind.member("m_sprBGNode4", m_sprBGNode4);
    bind.member("m_headNode", m_headNode);
    bind.member("m_rankNode", m_rankNode);
    bind.member("m_hintBGNode", m_hintBGNode);
}

// The layout is loaded before setData because setData fills the nodes that the loading binds; in
// the other order its null checks would skip everything and the row would stay blank.
bool UnionRankListCell::init(UnionRankDataInfo* entry, int place, int kind)
{
    if (!TableViewCell::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setData(entry, place, kind);
    return true;
}

// Touches are taken only while the row is on stage: onExit removes the delegate that is added
// here, and the two must stay paired.
void UnionRankListCell::onEnter()
{
    TableViewCell::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void UnionRankListCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    TableViewCell::onExit();
}

// Serves both a new row and a reused one, so whatever depends on the entry has to be set again
// here, or the row would still show its previous alliance. A null entry is stored, but the nodes
// keep their earlier look.
void UnionRankListCell::setData(UnionRankDataInfo* entry, int place, int kind)
{
    m_entry = entry;
    m_place = place;
    m_kind = kind;
    if (!m_entry) {
        return;
    }
    const UnionRankDataInfo& line = *m_entry;
    if (m_headNode) {
        // A reused row still carries the flag of its last alliance, which would otherwise remain
        // under the new one.
        m_headNode->removeAllChildrenWithCleanup(true);
        // A flag named "lion" loads "lion.png"; an empty name takes the default picture, to which
        // no ending is added.
        engine::Sprite* flag =
            RVReloadRes::create_sprite(line.flag.empty() ? UnionInfo::kDefaultFlagPicture : line.flag + ".png");
        flag->setScale(kFlagScale);
        m_headNode->addChild(flag);
    }
    engine::Node* const backgrounds[3] = {m_sprBGNode1, m_sprBGNode2, m_sprBGNode3};
    engine::Node* const medals[3] = {m_numspr1, m_numspr2, m_numspr3};
    ranking::decoratePlace(m_place, backgrounds, medals, m_numText);
    // Alliances are compared by id, not by name. The result is applied both ways below, so a
    // reused row loses the own-alliance background when it moves to another alliance.
    const bool own = line.uid == WorldData::shared()->playerInfo.alliance.allianceId;
    if (m_sprBGNode4) {
        m_sprBGNode4->setVisible(own);
    }
    // Has to follow decoratePlace, which is handed the same three backgrounds: the own alliance
    // shows m_sprBGNode4 in their stead, even in a leading place. The medals are left as
    // decoratePlace set them.
    if (own) {
        for (engine::Node* background : backgrounds) {
            if (background) {
                background->setVisible(false);
            }
        }
    }
    if (m_text1) {
        m_text1->setString("(" + line.abbr + ")" + line.allianceName);
    }
    if (m_text2) {
        m_text2->setString(langText("110013") + line.leader);
    }
    if (m_text3) {
        // The kind picks which number of the entry is shown; with a kind other than these two the
        // label keeps its text.
        if (m_kind == UnionRankWindow::kPower) {
            m_text3->setString(RV_CMD_ITOA_L(static_cast<int32_t>(line.power)));
        } else if (m_kind == UnionRankWindow::kKills) {
            m_text3->setString(RV_CMD_ITOA_L(static_cast<int32_t>(line.armyKill)));
        }
    }
}

// Accepts only a touch that starts on m_hintBGNode and remembers where it began, so that
// onTouchEnded can tell a tap from a drag of the list.
bool UnionRankListCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_hintBGNode || !isNodeContainTouch(m_hintBGNode, touch)) {
        return false;
    }
    m_touchStart = touch->getLocation();
    return true;
}

void UnionRankListCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    // Each axis is checked on its own and the limit itself still counts as a tap: a finger that
    // moved exactly kTapSlop sideways passes, one that moved further in either direction is taken
    // as scrolling.
    if (std::abs(end.y - m_touchStart.y) > ranking::kTapSlop || std::abs(end.x - m_touchStart.x) > ranking::kTapSlop) {
        return;
    }
    // Even a short move can leave the node when the touch began near its edge, so the end point is
    // tested as well.
    if (!m_hintBGNode || !isNodeContainTouch(m_hintBGNode, touch)) {
        return;
    }
    DceAllianceOpt request;
    request.set_page(0);
    request.set_searchlang(alliance_browse::languageNumber());
    request.set_type(AllianceOp::ListPage);
    alliance_browse::send(request);
}

void UnionRankListCell::showUnionInfo(engine::Ref* object)
{
    const engine::Dictionary* reply = RVUsualMeths::dynamciCaseDict(object);
    const auto* list = reply->objectAs<engine::Array>("list");
    if (!list || !m_entry) {
        return;
    }
    for (size_t i = 0; i < list->count(); ++i) {
        const auto* entry = list->objectAt<engine::Dictionary>(i);
        if (!entry) {
            continue;
        }
        engine::RefPtr<UnionInfo> record(new UnionInfo());
        record->release();
        record->updateUnionInfo(entry);
        if (record->name == m_entry->allianceName) {
            alliance_browse::showPage(CheckUnionInfoWindow::create(record.get()));
            return;
        }
    }
}

// --- the window ------------------------------------------------------------------------------------------------------

UnionRankWindow::UnionRankWindow() = default;
UnionRankWindow::~UnionRankWindow() = default;

void UnionRankWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_bgNode", m_bgNode);
    bind.member("m_rankTitle", m_rankTitle);
    bind.member("m_rankText", m_rankText);
    bind.member("m_textTitle1", m_textTitle1);
    bind.member("m_textTitle2", m_textTitle2);
    bind.member("m_freshTitle", m_freshTitle);
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_scrollBgSpr9", m_scrollBgSpr9);
    bind.handler("onTipBtnClick", this, &UnionRankWindow::onClickTip);
}

// Joins language texts with single spaces in a fixed order; a kind outside the enum gives an empty
// title.
std::string UnionRankWindow::titleOf(int kind)
{
    switch (kind) {
    case kPower:
        return langText("110002") + " " + langText("220149") + " " + langText("110000");
    case kKills:
        return langText("110002") + " " + langText("110008");
    default:
        return {};
    }
}

std::string UnionRankWindow::headingOf(int kind)
{
    switch (kind) {
    case kPower:
        return langText("220149");
    case kKills:
        return langText("110006");
    default:
        return {};
    }
}

// The steps depend on each other: the kind must be stored before the request reads it, and the
// layout must be loaded before layOutPage receives the bound nodes.
bool UnionRankWindow::init(int kind)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_kind = kind;
    setColorShowLayerOpacity(255);
    for (const int sheet : kSheetsLoaded) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    // The function captures nothing, so it does not depend on the window's fields still being
    // there when it runs.
    setCleanupFunction([] {
        for (const int sheet : kSheetsReleased) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
    });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // The double cast drops the fraction, so an extra height of 170.6 lengthens the page by 170.
    const auto extra = static_cast<float>(static_cast<int>(getWindowExtHeight()));
    m_table = ranking::layOutPage({m_infoList, m_scrollBgSpr9, m_bgNode, m_textTitle1, m_rankTitle, m_freshTitle},
                                  extra, this, kTableTouchPriority);
    getRankDataBack();
    return true;
}

void UnionRankWindow::getRankDataBack()
{
    MainManagerController::getInstance()->showWaitingPanel();
    DceSimpleRank request;
    // Kind 1 is sent as 0 and kind 2 as 1; anything that is not kPower asks for kills.
    request.set_type(m_kind == kPower ? kPowerRequest : kKillsRequest);
    NetManager::getInstance()->SendMessage(kMessageId<DceSimpleRank>, request, true);
}

// The observer is added on every entry and removed on every exit, so a notice reaches the window
// only while it is on stage.
void UnionRankWindow::onEnter()
{
    BasePopWindow::onEnter();
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(this, &UnionRankWindow::updateData,
                                                                                    kRankNotice);
    setWindowTitleName(titleOf(m_kind), "");
    if (m_textTitle2) {
        m_textTitle2->setString(headingOf(m_kind));
    }
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kHudPopupType);
    }
}

void UnionRankWindow::onExit()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kRankNotice);
    BasePopWindow::onExit();
}

void UnionRankWindow::updateData(engine::Ref* /*object*/)
{
    updateInfo();
}

// Rebuilds the own place and the rows from WorldData as it stands now; it takes nothing from the
// notice itself.
void UnionRankWindow::updateInfo()
{
    const WorldData* world = WorldData::shared();
    if (world->playerInfo.isInUnion()) {
        if (m_rankText) {
            m_rankText->setString(ranking::placeText(world->rankLists.selfAllianceRanking));
        }
    } else {
        if (m_rankText) {
            m_rankText->setString("");
        }
        // Without an alliance there is no place to show, so the title becomes a message, centred
        // on its parent's origin by the middle anchor and x 0.
        if (m_rankTitle) {
            m_rankTitle->setString(langText("110004"));
            m_rankTitle->setAnchorPoint({0.5F, 0.5F});
            m_rankTitle->setPositionX(0);
        }
    }
    m_entries.clear();
    m_entriesCopy.clear();
    for (const auto& entry : world->rankLists.allianceEntries) {
        // These are plain pointers, followed only in the loop below while WorldData still holds
        // the entries; later code uses just the size of this list.
        m_entriesCopy.push_back(entry.getObject());
    }
    for (UnionRankDataInfo* entry : m_entriesCopy) {
        // Null entries and those with uid "0" get no row. From uids "12", "0", "31" two rows
        // remain, and "31" moves up to index 1.
        if (entry && entry->uid != "0") {
            m_entries.emplace_back(entry);
        }
    }
    // Comes last, since the reload makes the table ask for counts and rows from the lists just
    // filled.
    if (m_table) {
        m_table->reloadData();
    }
}

void UnionRankWindow::onClickTip()
{
    alliance_browse::showDialog(TipsWindow::create(langText("110005"), engine::TextHAlignment::Center));
}

// m_entriesCopy still includes the entries filtered out of m_entries, so it is never the shorter
// list and every counted row gets the full size.
engine::Size UnionRankWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    return idx < m_entriesCopy.size() ? kRowSize : engine::Size();
}

unsigned UnionRankWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_entries.size());
}

// Reuses a row the table offers and creates one only if there is none of the right type; an index
// past the end gives null.
engine::TableViewCell* UnionRankWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_entries.size()) {
        return nullptr;
    }
    UnionRankDataInfo* entry = m_entries[idx].get();
    // The place counts from 0 and is the position among the rows shown, so the top row passes 0 to
    // decoratePlace.
    const int place = static_cast<int>(idx);
    if (auto* row = dynamic_cast<UnionRankListCell*>(table ? table->dequeueCell("") : nullptr)) {
        row->setData(entry, place, m_kind);
        return row;
    }
    return UnionRankListCell::create(entry, place, m_kind);
}
