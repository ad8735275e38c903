/*
 * Shows a fixed set of portraits in a scrolling grid and turns the player's pick into a use of the
 * portrait item. A tapped cell posts its portrait name on the notification bus; the other
 * listening cells use the notice to move the selection mark, and the window uses it to remember
 * the choice. Nothing is applied until the change button is pressed, which compares the choice
 * with the current portrait, then uses the item or opens the item page. Layout loading must come
 * before the data is filled in, because it binds the nodes that the later steps test and use.
 */
#include "view/popup/player/PictureChangeWindow.h"

#include "view/popup/items/UseToolWindow.h"

#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

namespace {

// Shared by the cells and the window when they register for touches; the table has its own value,
// kTablePriority.
constexpr int kTouchPriority = 0;

// A node's bounding box is expressed in its parent's space, so the touch is converted there before
// the test. A missing node, a missing touch or a node without a parent counts as not hit, which
// lets callers pass unbound members.
bool holds(const engine::Node* node, engine::Touch* touch)
{
    return node && touch && node->getParent() &&
           node->boundingBox().containsPoint(node->getParent()->convertToNodeSpace(touch->getLocation()));
}

RVNotificationObserverManager& bus()
{
    return *RVNotificationObserverManager::sharedNotificationObserverManager();
}

} // namespace

// --- a portrait ------------------------------------------------------------------------------------------------------

ChangePicCell::ChangePicCell() = default;
// Covers a cell destroyed while still registered: the observer's lambda captures the raw pointer,
// so a notice arriving later would reach a dead cell.
ChangePicCell::~ChangePicCell()
{
    if (m_listening) {
        bus().removeObserver(this, kPickNotice);
    }
}

// Succeeds even when the layout fails to load; the cell then keeps its name but has no nodes to
// draw in. setData must follow the load, since bindLayout fills m_head and m_selectNode during it.
bool ChangePicCell::init(const std::string& name)
{
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setData(name);
    return true;
}

void ChangePicCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_head", m_head);
    bind.member("m_selectNode", m_selectNode);
    bind.member("m_clickNode", m_clickNode);
}

void ChangePicCell::onEnter()
{
    engine::TableViewCell::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
    // The flag keeps one registration per cell, so a second onEnter without an onExit would not
    // make clickHead run twice for one notice.
    if (!m_listening) {
        bus().addObserver(
            this, [this](engine::Ref* object) { clickHead(object); }, kPickNotice);
        m_listening = true;
    }
}

void ChangePicCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    if (m_listening) {
        bus().removeObserver(this, kPickNotice);
        m_listening = false;
    }
    engine::TableViewCell::onExit();
}

// Serves both a new cell and one taken back from the table, so it clears the old portrait before
// adding another. The mark starts on the portrait the player wears now: "portrait044" is marked
// when getIcon() gives "portrait044.png".
void ChangePicCell::setData(const std::string& name)
{
    m_name = name;
    const std::string picture = name + ".png";
    if (m_head) {
        m_head->removeAllChildren();
        m_portrait = RVReloadRes::create_sprite(picture);
        if (m_portrait) {
            m_portrait->setScale(kPortraitScale);
            m_head->addChild(m_portrait);
        }
    }
    if (m_selectNode) {
        m_selectNode->setVisible(picture == WorldData::shared()->playerInfo.getIcon());
    }
}

// Runs for a tap on any cell of the grid, so the same notice sets the mark on the matching cell
// and clears it on the others. Names are compared here without the ".png" that setData adds for
// the icon.
void ChangePicCell::clickHead(engine::Ref* object)
{
    const auto* name = dynamic_cast<const engine::String*>(object);
    if (name && m_selectNode) {
        m_selectNode->setVisible(name->getString() == m_name);
    }
}

bool ChangePicCell::isMarked() const
{
    return m_selectNode && m_selectNode->isVisible();
}

void ChangePicCell::changeSuccess()
{
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.pic = m_name;
    player.picType = RVUsualMeths::getPortraitIndexByPic(m_name, false);
    bus().postNotification("msg_change_player_pic");
}

// Claims a touch that starts on the click area while the cell is visible. The delegate is
// registered without swallowing, so the table can still receive the same touch and scroll.
bool ChangePicCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return isNodeVisible(this) && holds(m_clickNode, touch);
}

void ChangePicCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The release is tested against the portrait itself, not the click area used at the start, so
    // a finger that slides off the picture picks nothing.
    if (!holds(m_portrait, touch)) {
        return;
    }
    // Observers run inside the post and may drop the cell; the extra reference keeps it valid for
    // the mark set afterwards.
    engine::RefPtr<ChangePicCell> hold(this);
    bus().postNotification(kPickNotice, engine::String::create(m_name));
    if (m_selectNode) {
        m_selectNode->setVisible(true);
    }
}

// --- the grid --------------------------------------------------------------------------------------------------------

const std::vector<std::string>& PictureChangeWindow::portraitNames()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The order here is the order on screen.
    static const std::vector<std::string> names = {"portrait044", "portrait024", "portrait026", "portrait015",
                                                   "portrait032", "portrait008", "portrait038", "portrait012",
                                                   "portrait007", "portrait045", "portrait046"};
    return names;
}

PictureChangeWindow::PictureChangeWindow() = default;
PictureChangeWindow::~PictureChangeWindow() = default;

void PictureChangeWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_titleText", m_titleText);
    bind.member("m_changeBtn", m_changeBtn);
    bind.member("m_viewBg", m_viewBg);
    bind.handler("onChangeClick", this, &PictureChangeWindow::onChangeClick);
}

// The table is created only when its container was bound, and takes its size from it. The names
// are copied before reloadData, because the table asks this window for its row count and cells
// from m_names.
bool PictureChangeWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_titleText) {
        m_titleText->setString(langText("120027"));
    }
    RVUsualMeths::setButtonLabelStr(m_changeBtn, langText("E100015"));
    m_names = portraitNames();
    if (m_listContainer) {
        m_table = RVMultiColTableView::create(this, m_listContainer->getContentSize(), nullptr);
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_table->setMultiColTableViewDelegate(this);
        m_table->setTouchPriority(kTablePriority);
        m_listContainer->addChild(m_table);
    }
    m_selected.clear();
    if (m_table) {
        m_table->reloadData();
    }
    return true;
}

void PictureChangeWindow::onEnter()
{
    BasePopWindow::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
    // The window listens to the same notice as the cells, which is how a tap reaches m_selected
    // without the cells knowing the window.
    observeUntilExit(ChangePicCell::kPickNotice, &PictureChangeWindow::onPicClick);
    refreshView();
}

void PictureChangeWindow::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    BasePopWindow::onExit();
}

unsigned PictureChangeWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    // The grid counts rows: 11 portraits make three, of 4, 4 and 3.
    const auto count = static_cast<unsigned>(m_names.size());
    return count / kGridsPerRow + (count % kGridsPerRow != 0 ? 1 : 0);
}

engine::TableViewCell* PictureChangeWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    // The last row may be short: three rows of four have slots 0 to 11, but 11 portraits fill only
    // 0 to 10, so slot 11 gets no cell.
    if (index >= m_names.size()) {
        return nullptr;
    }
    // A recycled cell is refilled and returned without joining m_cells, which already holds it
    // from its creation.
    if (auto* reused = table ? dynamic_cast<ChangePicCell*>(table->dequeueGrid()) : nullptr) {
        reused->setData(m_names[index]);
        return reused;
    }
    ChangePicCell* cell = ChangePicCell::create(m_names[index]);
    if (cell) {
        m_cells.emplace_back(cell);
    }
    return cell;
}

void PictureChangeWindow::onPicClick(engine::Ref* object)
{
    if (const auto* name = dynamic_cast<const engine::String*>(object)) {
        m_selected = name->getString();
    }
}

// Handles three outcomes and then closes the window in every one. Picking the current portrait
// only shows a tip; a different pick spends the item or goes to the item page; with no pick and a
// non-empty current portrait, the window just closes.
void PictureChangeWindow::onChangeClick()
{
    // Opening another popup or removing this one can release the window, so a reference is held
    // until the method returns.
    const engine::RefPtr<PictureChangeWindow> hold(this);
    if (m_selected == WorldData::shared()->playerInfo.pic) {
        RVUsualMeths::flyTip("", "", langText("120029"), 7, 0, false, 2147483647);
    } else if (!m_selected.empty()) {
        ToolNewManager* tools = ToolNewManager::getInstance();
        if (tools->getToolInfoByIdHandle(kPortraitItem)->getCNT() < 1) {
            // The item page receives the choice under the key "pic", since this window and its
            // m_selected are about to go away.
            auto* context = engine::Dictionary::create();
            context->setObject(engine::String::create(m_selected), "pic");
            PopupWindowManager::getInstance()->addPopupInView(UseToolWindow::create("change.pic", context, ""), true,
                                                              false, false);
        } else {
            tools->useItemChangePicHandle(kPortraitItem, m_selected);
        }
    }
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void PictureChangeWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Closes on a release outside the background. If the background was not bound, no touch closes
    // the window, because inside and outside cannot be told apart.
    if (m_viewBg && !isNodeContainTouch(m_viewBg, touch)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}
