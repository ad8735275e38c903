/*
 * Builds the scrolling list of alliance members who can be sent troops, and the row shown for a
 * member. init loads the layout, passes the background's change in height on to the list and
 * creates the table over one temporary record; updateInfo later swaps that for the members held by
 * UnionManager, in order of rank. The table pulls its rows through the count and cell callbacks,
 * which read m_memberArray, so a change to that array must be followed by reloadData. A row's
 * button opens a popup for that member's pointId.
 */
#include "view/popup/allianceWar/YuanJunWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "view/popup/ListSpinner.h"
#include "view/popup/alliance/JoinUnionWindow.h"
#include "view/popup/reinforce/YuanJunTipWindow.h"

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace {

constexpr int kTableTouchPriority = 1;
constexpr int kPortraitSize = 85;
const engine::Vec2 kPortraitPlace{2, 0};
// updateInfo scans from the lowest to the highest rank inclusive, so a member whose rank lies
// outside 1 to 5 is left out of the list.
constexpr int kLowestRank = 1;
constexpr int kHighestRank = 5;

} // namespace

// --- a member's row
// ----------------------------------------------------------------------------------------------------

YuanJunCell::YuanJunCell() = default;
// Defaulted here rather than in the header, because this source includes the full label and sprite
// types that the SafeObject members refer to.
YuanJunCell::~YuanJunCell() = default;

// The layout is loaded before setData, which writes to the members that loading binds. A layout
// that fails to load does not fail init, hence the null checks on the members later on.
bool YuanJunCell::init(PlayerDataInfo* record)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setData(record);
    return true;
}

// The strings must match the names used in the layout, since they are the link between its nodes
// and these members.
void YuanJunCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_powerTxt", m_powerTxt);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_head", m_head);
    bind.member("m_btnHelp", m_btnHelp);
    bind.handler("onBtnHelpClick", this, &YuanJunCell::onClickBtnHelp);
}

// Serves both new and recycled rows. A null record drops the portrait and returns early, leaving
// the button without effect because onClickBtnHelp checks m_playerInfo.
void YuanJunCell::setData(PlayerDataInfo* record)
{
    m_playerInfo = record;
    // A recycled row still carries the last member's portrait; without this the pictures would
    // pile up.
    if (m_head) {
        m_head->removeAllChildrenWithCleanup(true);
    }
    if (!record) {
        return;
    }
    if (engine::Sprite* portrait = RVReloadRes::create_sprite(record->getIcon())) {
        portrait->setPosition(kPortraitPlace);
        RVUsualMeths::setSpriteMaxSize(portrait, kPortraitSize, false);
        if (m_head) {
            m_head->addChild(portrait);
        }
    }
    if (m_powerTxt) {
        m_powerTxt->setString(
            RegionalController::shared()->getLangForKey1("230301", RV_CMD_ITOA_L(static_cast<int32_t>(record->power))));
    }
    if (m_nameTxt) {
        m_nameTxt->setString(record->name);
    }
    RVUsualMeths::setButtonLabelStr(m_btnHelp, langText("230119"));
}

void YuanJunCell::onClickBtnHelp()
{
    if (m_playerInfo) {
        PopupWindowManager::getInstance()->addPopupView(YuanJunTipWindow::create(m_playerInfo->pointId), false, true,
                                                        nullptr);
    }
}

// --- the list
// ----------------------------------------------------------------------------------------------------------

YuanJunWindow::YuanJunWindow() = default;
YuanJunWindow::~YuanJunWindow() = default;

bool YuanJunWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    setWindowTitleName(langText("220002"), "");
    m_loadingSpr = nullptr;
    if (m_viewBg) {
        // The change in height is measured around the call. If the background goes from 700 to
        // 900, grown is 200: a list at y 0 and 500 high moves to y -200 and becomes 700 high, so
        // with a bottom anchor its top edge stays at 500.
        const int before = static_cast<int>(m_viewBg->getContentSize().height);
        changeShowBgHeight(m_viewBg);
        const auto grown = static_cast<float>(static_cast<int>(m_viewBg->getContentSize().height) - before);
        if (m_infoList) {
            const engine::Size size = m_infoList->getContentSize();
            m_infoList->setPositionY(m_infoList->getPositionY() - grown);
            m_infoList->setContentSize({static_cast<float>(static_cast<int>(size.width)),
                                        static_cast<float>(static_cast<int>(size.height)) + grown});
        }
    }
    // A placeholder stands until the members are listed.
    auto* placeholder = new PlayerDataInfo();
    // Gives up the reference that came from new, so the array's RefPtr is what keeps the record
    // alive until updateInfo clears it.
    placeholder->autorelease();
    placeholder->name = "123";
    placeholder->setAllianceId("111");
    m_memberArray.emplace_back(placeholder);
    if (m_infoList) {
        // Created after the list node has been resized, because the table copies its view size
        // from that node at this point.
        m_tableView = engine::TableView::create(this, m_infoList->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setDelegate(this);
        m_tableView->setTouchPriority(kTableTouchPriority);
        m_infoList->addChild(m_tableView);
        m_tableView->reloadData();
    }
    return true;
}

void YuanJunWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_infoTxt", m_infoTxt);
    bind.member("m_noAllianeNode", m_noAllianeNode);
    bind.member("m_noAllianceTip", m_noAllianceTip);
    bind.member("m_btnJoin", m_btnJoin);
    bind.handler("openJoinAlliance", this, &YuanJunWindow::openJoinUnion);
}

void YuanJunWindow::onEnter()
{
    BasePopWindow::onEnter();
    // Replaces the title that init set, so the text of 230501 is the one seen once the window has
    // entered the scene.
    setWindowTitleName(langText("230501"), "");
}

void YuanJunWindow::updateInfo()
{
    if (m_loadingSpr) {
        m_loadingSpr->removeFromParent();
    }
    // Rows hold raw pointers to these records, so the table has to be reloaded before control
    // returns to the player's input.
    m_memberArray.clear();
    const std::string& own = WorldData::shared()->playerInfo.uid;
    // One pass over the members per rank gives ascending rank without a sort. Members ranked 3, 1
    // and 3 come out as 1, 3, 3, and equal ranks keep the container's order.
    for (int rank = kLowestRank; rank <= kHighestRank; ++rank) {
        for (const auto& [uid, member] : UnionManager::getInstance()->reinforcers) {
            if (member && member->rank == rank && member->uid != own) {
                m_memberArray.emplace_back(member.getObject());
            }
        }
    }
    if (m_tableView) {
        m_tableView->reloadData();
    }
    if (m_infoTxt) {
        // The message shows just for an empty list; otherwise the label is blanked so that an
        // earlier message does not stay behind.
        m_infoTxt->setString(m_memberArray.empty() ? langText("230512") : std::string());
    }
}

void YuanJunWindow::addLoadAni()
{
    if (!m_infoList) {
        return;
    }
    m_loadingSpr = addListSpinner(m_infoList);
}

void YuanJunWindow::onClickClose()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void YuanJunWindow::openJoinUnion()
{
    // Removing all popups can release this window while its own handler is still running; the
    // extra reference keeps it alive until the method returns.
    engine::RefPtr<YuanJunWindow> hold(this);
    PopupWindowManager::getInstance()->removeAllPopupView();
    PopupWindowManager::getInstance()->addPopupInView(JoinUnionWindow::create(JoinUnionWindow::kDefaultType), true,
                                                      false, false);
}

unsigned YuanJunWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_memberArray.size());
}

engine::TableViewCell* YuanJunWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_memberArray.size()) {
        return nullptr;
    }
    PlayerDataInfo* record = m_memberArray[idx].get();
    // The cast gives null both when there is no row to reuse and when the row is of another type;
    // either way a new row is created below.
    if (auto* cell = dynamic_cast<YuanJunCell*>(table->dequeueCell())) {
        cell->setData(record);
        return cell;
    }
    return YuanJunCell::create(record);
}
