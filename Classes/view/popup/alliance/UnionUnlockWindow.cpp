/*
 * Lists the players under an alliance's comment ban and sends a request to lift the ban of the one
 * whose button is pressed. The window first shows the ban data already held by UnionManager and
 * then asks for new data; the "msg.allianBanData" notice, a tab change or a return to the page all
 * lead to getShowData, which looks the record up again and reloads the table. On the first tab
 * rows are filled from the record's users, while on the second they are counted by its alnevt
 * entries and left empty. Rows are reused across both tabs, so each is fully set or cleared before
 * it is handed out.
 */
#include "view/popup/alliance/UnionUnlockWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "view/popup/alliance/MemberWindowParts.h"

#include "DseAllianceOpt.pb.h"
#include "RequestOperations.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

// Read from WorldData on each call, so a refresh follows the player's current alliance and not the
// one at opening.
const std::string& allianceId()
{
    return WorldData::shared()->playerInfo.alliance.allianceId;
}

} // namespace

// --- the row -------------------------------------------------------------------------------------------------------

UnionUnlockCell::UnionUnlockCell() = default;
UnionUnlockCell::~UnionUnlockCell() = default;

// Gives back an autoreleased cell, so a caller that wants to keep it must retain it or add it to a
// parent. A failed init deletes the cell directly, since it has not yet been given to the
// autorelease pool.
UnionUnlockCell* UnionUnlockCell::create()
{
    auto* cell = new UnionUnlockCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

// The button text is set after the layout is loaded, because only then is m_unBlockBtn bound.
bool UnionUnlockCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    RVUsualMeths::setButtonLabelStr(m_unBlockBtn, langText("110701"));
    return true;
}

void UnionUnlockCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameText", m_nameText);
    bind.member("m_picContainer", m_picContainer);
    bind.member("m_unBlockBtn", m_unBlockBtn);
    bind.handler("onUnBlockClick", this, &UnionUnlockCell::onClickUnBlock);
}

// Undoes whatever setEmpty did to a reused row. The id is copied into the cell, so the player
// message need not outlive the call.
void UnionUnlockCell::setCellData(const ExLiteUser& player)
{
    m_userId = player.userid();
    if (m_unBlockBtn) {
        m_unBlockBtn->setVisible(true);
    }
    if (m_picContainer) {
        m_picContainer->removeAllChildrenWithCleanup(true);
        std::string picture = RVUsualMeths::getPicByIndex(player.pic(), false) + ".png";
        // With no picture name only the added ending is left, so comparing with ".png" detects a
        // missing portrait and a stock one is used.
        if (picture == ".png") {
            picture = "portrait044.png";
        }
        if (engine::Sprite* portrait = RVReloadRes::create_sprite(picture)) {
            portrait->setScale(kPortraitScale);
            m_picContainer->addChild(portrait);
        }
    }
    if (m_nameText) {
        const std::string& tag = player.allianceabbr();
        // A player "Mira" with tag "ABC" is shown as "(ABC) Mira", and without a tag as plain
        // "Mira".
        m_nameText->setString(tag.empty() ? player.nickname() : "(" + tag + ") " + player.nickname());
    }
}

void UnionUnlockCell::setEmpty()
{
    // A reused row of the first tab must not keep a player it could unblock.
    m_userId.clear();
    if (m_unBlockBtn) {
        m_unBlockBtn->setVisible(false);
    }
    if (m_picContainer) {
        m_picContainer->removeAllChildrenWithCleanup(true);
    }
    if (m_nameText) {
        m_nameText->setString("");
    }
}

// Only sends the request: the row itself is not changed here and stays until a refresh finds new
// ban data. An empty id marks a cleared row, for which nothing is sent.
void UnionUnlockCell::onClickUnBlock()
{
    if (m_userId.empty()) {
        return;
    }
    member_parts::send(member_parts::aimedAt(AllianceOp::LiftCommentBan, m_userId));
}

// --- the window ----------------------------------------------------------------------------------------------------

UnionUnlockWindow::UnionUnlockWindow() = default;
UnionUnlockWindow::~UnionUnlockWindow() = default;

// The order matters: nodes are stretched first, then the background and table take their sizes
// from them, and only then is the first tab filled.
bool UnionUnlockWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShowUItype(kShowType);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    setWindowTitleName(langText("110701"), "");
    // The fraction is cut off, so 100.7 becomes 100: the bottom node moves down by 100 and the
    // container grows from, say, 600 to 700, which keeps the two aligned.
    const auto extra = static_cast<float>(static_cast<int>(getWindowExtHeight()));
    if (m_bottomNode) {
        m_bottomNode->setPositionY(m_bottomNode->getPositionY() - extra);
    }
    for (engine::Node* node : {m_container.getObject(), m_BgNode.getObject()}) {
        if (node) {
            const engine::Size size = node->getContentSize();
            node->setContentSize({size.width, size.height + extra});
        }
    }
    if (m_BgNode) {
        // Read again after the stretching above, so that the background covers the full new
        // height.
        const engine::Size size = m_BgNode->getContentSize();
        RVUsualMeths::addWindowBg(m_BgNode, "tongyong_di.png", false, engine::Vec2(0, 0),
                                  static_cast<float>(static_cast<int>(size.width)),
                                  static_cast<float>(static_cast<int>(size.height)));
    }
    if (m_container) {
        m_table = engine::TableView::create(this, m_container->getContentSize());
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_table->setDelegate(this);
        m_table->setTouchPriority(0);
        m_container->addChild(m_table);
    }
    // Shows what is already held without waiting for the answer to the request below; it needs the
    // table to exist, or there would be nothing to reload.
    onClickTab1();
    UnionManager::getInstance()->getAllianBanData(WorldData::shared()->playerInfo.getAllianceId());
    return true;
}

void UnionUnlockWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_tip", m_tip);
    bind.member("m_container", m_container);
    bind.member("m_BgNode", m_BgNode);
    bind.member("m_bottomNode", m_bottomNode);
    bind.handler("onCloseBtnClick", this, &UnionUnlockWindow::onClickClose);
    bind.handler("onTab1Click", this, &UnionUnlockWindow::onClickTab1);
    bind.handler("onTab2Click", this, &UnionUnlockWindow::onClickTab2);
}

void UnionUnlockWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("110701"), "");
    observeUntilExit("msg.allianBanData", &UnionUnlockWindow::refreshWindow);
}

// Reloads from the controller's current record without sending a new request.
void UnionUnlockWindow::updateWhenReturning()
{
    getShowData();
}

void UnionUnlockWindow::onClickClose()
{
    PopupWindowManager::getInstance()->goBackPopupView(nullptr);
}

// Switching tabs sends nothing: both tabs read different lists of the same record.
void UnionUnlockWindow::onClickTab1()
{
    m_tab = 1;
    getShowData();
}

void UnionUnlockWindow::onClickTab2()
{
    m_tab = 2;
    getShowData();
}

void UnionUnlockWindow::refreshWindow(engine::Ref* /*object*/)
{
    getShowData();
}

void UnionUnlockWindow::getShowData()
{
    // Replaced before the reload, so the row count and the rows that follow come from one and the
    // same record. It may be null, which the code below and the row count treat as an empty list.
    m_banData = UnionManager::getInstance()->banListOf(allianceId());
    if (m_table) {
        m_table->reloadData();
    }
    if (m_tip) {
        if (m_tab == 1) {
            // On the first tab the tip appears only when there is no record or no user in it; the
            // second tab shows its own tip regardless of its contents.
            m_tip->setString(m_banData && m_banData->liteuser_size() > 0 ? "" : langText("230260"));
        } else {
            m_tip->setString(langText("115268"));
        }
    }
}

engine::Size UnionUnlockWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {kRowWidth, kRowHeight};
}

engine::Size UnionUnlockWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned /*idx*/)
{
    return {kRowWidth, kRowHeight};
}

// The tab decides which list is counted: with 3 users and 5 alnevt entries the first tab has 3
// rows and the second 5.
unsigned UnionUnlockWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    if (m_banData == nullptr) {
        return 0;
    }
    return static_cast<unsigned>(m_tab == 1 ? m_banData->liteuser_size() : m_banData->alnevt_size());
}

// A reused cell may come from either tab, so both branches below must run a full set or clear;
// skipping one would leave an old player and a working button on the row.
engine::TableViewCell* UnionUnlockWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    auto* cell = dynamic_cast<UnionUnlockCell*>(table->dequeueCell(""));
    if (cell == nullptr) {
        cell = UnionUnlockCell::create();
    }
    if (cell == nullptr) {
        return nullptr;
    }
    // The index is checked against the users even on the first tab, so one past the end gives an
    // empty row instead of an invalid read.
    if (m_tab == 1 && m_banData && static_cast<int>(idx) < m_banData->liteuser_size()) {
        const ExLiteUser player = m_banData->liteuser(static_cast<int>(idx));
        cell->setCellData(player);
    } else {
        cell->setEmpty();
    }
    return cell;
}
