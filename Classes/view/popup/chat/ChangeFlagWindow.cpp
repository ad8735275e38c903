/*
 * Shows a grid of country banners and lets the player pick one. A touch that ends on a banner's
 * picture posts its code under kPickNotice; the listening cells compare that code with their own
 * to set or clear their marks, while the window stores it and enables the change button. The
 * choice thus travels by notice, and a cell needs no pointer to the window. Cells take touches and
 * hear notices only between their onEnter and onExit.
 */
#include "view/popup/chat/ChangeFlagWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"

#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kTouchPriority = 0;
constexpr float kWaitSeconds = 60;
constexpr const char* kChangeKey = "E100015";
constexpr const char* kTitleKey = "110091";
constexpr const char* kConfirmKey = "110092";
/// Offered only where the configuration allows it to a player registered in that country.
constexpr const char* kHeldBanner = "TW";
constexpr const char* kHeldFor = "CN";

// A bounding box is given in the parent's coordinates, so the touch is converted to that space
// first. A null node, a null touch or a node without a parent counts as not hit.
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

// --- a banner --------------------------------------------------------------------------------------------------------

CountryFlagCell::CountryFlagCell() = default;
CountryFlagCell::~CountryFlagCell()
{
    // The observer's callback captures this cell, so it must not stay registered after the cell is
    // gone. After a normal onExit the flag is already false and nothing is removed twice.
    if (m_listening) {
        bus().removeObserver(this, kPickNotice);
    }
}

bool CountryFlagCell::init(const std::string& code, engine::Node* clip)
{
    m_clipNode = clip;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setData(code);
    return true;
}

void CountryFlagCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_head", m_head);
    bind.member("m_selectNode", m_selectNode);
    bind.member("m_clickNode", m_clickNode);
    bind.member("m_nameTxt", m_nameTxt);
}

void CountryFlagCell::onEnter()
{
    engine::TableViewCell::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
    // The flag keeps a second onEnter from registering the callback again, which would run
    // headClick twice for one notice.
    if (!m_listening) {
        bus().addObserver(
            this, [this](engine::Ref* object) { headClick(object); }, kPickNotice);
        m_listening = true;
    }
}

void CountryFlagCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    if (m_listening) {
        bus().removeObserver(this, kPickNotice);
        m_listening = false;
    }
    engine::TableViewCell::onExit();
}

// Serves new cells and reused ones alike, so everything the former banner left behind has to be
// replaced here.
void CountryFlagCell::setData(const std::string& code)
{
    m_flagCode = code;
    const std::string picture = code + ".png";
    if (m_head) {
        // Without this a reused cell would stack the new picture on top of the old one.
        m_head->removeAllChildren();
        m_flagSprite = RVReloadRes::create_sprite(picture);
        if (m_flagSprite) {
            RVUsualMeths::setSpriteMaxSize(m_flagSprite, kMaxSide, false);
            m_head->addChild(m_flagSprite);
        }
    }
    if (m_selectNode) {
        // The player's icon is compared with its file ending: for the icon "FR.png" the cell with
        // code "FR" starts out marked.
        m_selectNode->setVisible(picture == WorldData::shared()->playerInfo.getIcon());
    }
}

// Runs in each listening cell, the touched one included. A payload that is not a String clears the
// mark.
void CountryFlagCell::headClick(engine::Ref* object)
{
    const auto* code = dynamic_cast<const engine::String*>(object);
    if (m_selectNode) {
        m_selectNode->setVisible(code && code->getString() == m_flagCode);
    }
}

bool CountryFlagCell::isMarked() const
{
    return m_selectNode && m_selectNode->isVisible();
}

bool CountryFlagCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The container is tested as well because a cell scrolled partly out of the grid still has a
    // place on the screen, where a touch belongs to whatever else is there.
    return isVisible() && holds(m_clickNode, touch) && holds(m_clipNode, touch);
}

void CountryFlagCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The release is tested against the picture itself, not m_clickNode, so sliding off the banner
    // before letting go cancels the pick.
    if (!holds(m_flagSprite, touch)) {
        return;
    }
    // Keeps the cell alive while the observers run, since one of them could release it and
    // m_selectNode is still read afterwards.
    engine::RefPtr<CountryFlagCell> hold(this);
    bus().postNotification(kPickNotice, engine::String::create(m_flagCode));
    if (m_selectNode) {
        m_selectNode->setVisible(true);
    }
}

// --- the grid --------------------------------------------------------------------------------------------------------

const std::vector<std::string>& ChangeFlagWindow::bannerCodes()
{
    // Each code with ".png" added is the picture name that setData loads.
    static const std::vector<std::string> codes = {
        "UN", "US", "KR", "GB", "RU", "ID", "TH", "AE", "VN", "TR", "FR", "IN", "DE", "TW", "IT", "CN", "CA",
        "ES", "PL", "PH", "MY", "BR", "AU", "RO", "NL", "EG", "IR", "BG", "SE", "HU", "BE", "AT", "RS", "CH",
        "HK", "HR", "SK", "UA", "MX", "FI", "PT", "LT", "ZA", "NZ", "GR", "DK", "CZ", "IL", "IE", "SG", "NO",
        "JP", "SI", "MM", "LV", "CL", "EE", "MK", "AZ", "AR", "SA", "YE", "KH", "CP", "BY", "PE", "BD", "KZ",
        "TN", "AL", "AM", "LI", "PA", "SY", "DZ", "KW", "VE", "BH", "LA", "LU", "EC", "UZ", "PK", "AO"};
    return codes;
}

ChangeFlagWindow::ChangeFlagWindow() = default;
ChangeFlagWindow::~ChangeFlagWindow() = default;

bool ChangeFlagWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    if (m_viewBg) {
        const float before = m_viewBg->getContentSize().height;
        changeShowBgHeight(m_viewBg);
        // If the background grows from 600 to 700, the list gets 100 taller and moves 100 down, so
        // with its anchor at the bottom its top edge stays put; the button moves down by the same
        // 100. This has to come before the table is created, which takes the container's size.
        const float grown = m_viewBg->getContentSize().height - before;
        if (m_listContainer) {
            const engine::Size size = m_listContainer->getContentSize();
            m_listContainer->setContentSize({size.width, size.height + grown});
            m_listContainer->setPositionY(m_listContainer->getPositionY() - grown);
        }
        if (m_changeBtn) {
            m_changeBtn->setPositionY(m_changeBtn->getPositionY() - grown);
        }
    }
    RVUsualMeths::setButtonLabelStr(m_changeBtn, langText(kChangeKey));

    const WorldData* world = WorldData::shared();
    // Both conditions are needed to leave the banner out: the player's registration country
    // matches and the configuration has the choice switched off.
    const bool held = world->playerInfo.regCountry == kHeldFor && !world->isFlagChoiceOn;
    for (const std::string& code : bannerCodes()) {
        if (!(held && code == kHeldBanner)) {
            m_flagList.push_back(code);
        }
    }
    if (m_listContainer) {
        m_flagTable = RVMultiColTableView::create(this, m_listContainer->getContentSize(), nullptr);
        m_flagTable->setDirection(engine::ScrollView::Direction::Vertical);
        m_flagTable->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_flagTable->setMultiColTableViewDelegate(this);
        m_flagTable->setTouchPriority(kTablePriority);
        m_listContainer->addChild(m_flagTable);
    }
    // The banner marked as the player's present one does not count as a pick, so the button stays
    // disabled until a notice arrives.
    m_selectedFlag.clear();
    if (m_changeBtn) {
        m_changeBtn->setEnabled(false);
    }
    if (m_flagTable) {
        m_flagTable->reloadData();
    }
    return true;
}

void ChangeFlagWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_changeBtn", m_changeBtn);
    bind.handler("onChangeClick", this, &ChangeFlagWindow::onChangeClick);
}

void ChangeFlagWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText(kTitleKey), "");
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
    observeUntilExit(CountryFlagCell::kPickNotice, &ChangeFlagWindow::onPicClick);
    refreshView();
}

void ChangeFlagWindow::onExit()
{
    // Undoes the registration made by hand in onEnter; the pick observer needs no such step, as
    // observeUntilExit ties it to the exit.
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    BasePopWindow::onExit();
}

unsigned ChangeFlagWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    const auto count = static_cast<unsigned>(m_flagList.size());
    // Rounds up, so a partly filled last row is counted: 84 banners make 21 rows, and 83 make 20
    // full ones plus one of three.
    return count / kGridsPerRow + (count % kGridsPerRow != 0 ? 1 : 0);
}

engine::TableViewCell* ChangeFlagWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    // The table works in full rows of four, so with 83 banners the last row has a place for index
    // 83 that must stay empty.
    if (index >= m_flagList.size()) {
        return nullptr;
    }
    if (auto* reused = table ? dynamic_cast<CountryFlagCell*>(table->dequeueGrid()) : nullptr) {
        reused->setData(m_flagList[index]);
        return reused;
    }
    // The list container is passed as the clip node, which confines the new cell's touches to the
    // visible grid.
    CountryFlagCell* cell = CountryFlagCell::create(m_flagList[index], m_listContainer);
    if (cell) {
        m_flagCells.emplace_back(cell);
    }
    return cell;
}

void ChangeFlagWindow::onPicClick(engine::Ref* object)
{
    // A payload of another type leaves the earlier choice standing.
    if (const auto* code = dynamic_cast<const engine::String*>(object)) {
        m_selectedFlag = code->getString();
    }
    if (m_changeBtn) {
        m_changeBtn->setEnabled(!m_selectedFlag.empty());
    }
}

void ChangeFlagWindow::onChangeClick()
{
    // The pick goes no further until the player agrees; confirmFun runs only as the panel's
    // callback.
    YesNoPanel::showPanel(
        langText(kConfirmKey), [this] { confirmFun(); }, 0);
}

void ChangeFlagWindow::confirmFun()
{
    MainManagerController::getInstance()->showWaitingPanelTime(kWaitSeconds);
}
