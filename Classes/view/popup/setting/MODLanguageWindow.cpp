/*
 * Builds two grids of tappable flags and turns a tap into the stored moderator language. Both
 * pages make one cell for each language code and place it by its index; one takes its codes from
 * an array handed to init and scrolls, the other derives them from the language switches in
 * WorldData and stretches its frame instead. The cells register for touches themselves while they
 * are on stage. A tap stores the code, closes the page on top and then posts the code, so whoever
 * listens can already read the new value from the store.
 */
#include "view/popup/setting/MODLanguageWindow.h"

#include "view/popup/setting/LanguageSettingWindow.h"
#include "view/popup/setting/MODContactWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kGridTitleKey = "110800";
// A flag image wider than this is shrunk in its cell; one of exactly this width keeps its size.
constexpr float kWideFlag = 111;
/// The grid's first row, below the top of the list.
constexpr float kFirstRowDrop = 150;
// The list node's place, and with it that of the first flag, since index 0 falls on the node's
// origin.
const engine::Vec2 kOfferedGridAt{-291, 82};
/// The list's frame for r rows beyond the first: 150 × r + 182; the grid's top then 150 × (r − 1) + 109.
constexpr float kFrameBase = 182;
constexpr float kTotalNodeBase = 109;
// Index of the last row, counted from 0, at which the frame starts to grow. Nine flags are the
// first to reach it: (9 - 1) / 4 = 2.
constexpr int kGrowFromRow = 2;

engine::Vec2 flagPlace(size_t k)
{
    // The row must be divided in whole numbers before the cast, or the flags would slide down
    // diagonally. Index 6 gives column 2 and row 1, so (306, -150).
    return {moderator::kFlagStepX * static_cast<float>(k % moderator::kFlagColumns),
            -moderator::kFlagStepY * static_cast<float>(k / moderator::kFlagColumns)};
}

void moveDown(engine::Node* node, float distance)
{
    // Null is skipped, so a part that the layout did not bind does no harm. A negative distance
    // moves the node up, as happens on screens shorter than the design.
    if (node) {
        node->setPositionY(node->getPositionY() - distance);
    }
}

} // namespace

// --- one flag ------------------------------------------------------------------------------------------------------

MODLangViewCell::~MODLangViewCell() = default;

MODLangViewCell* MODLangViewCell::create(const std::string& code)
{
    auto* cell = new MODLangViewCell();
    if (!cell->init(code)) {
        delete cell;
        return nullptr;
    }
    // The cell is handed out autoreleased: the caller has to add it to a parent or hold a
    // reference to keep it.
    cell->autorelease();
    return cell;
}

bool MODLangViewCell::init(const std::string& code)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    // Loading the layout is what fills the members, through bindLayout, so the name and the flag
    // can be set only after it. Without a root the cell keeps its default size and init still
    // succeeds.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_name) {
        m_name->setFontSize(kNameFontSize);
    }
    setCellData(code);
    return true;
}

void MODLangViewCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_name", m_name);
    bind.member("m_picNode", m_picNode);
    bind.member("m_iconBG", m_iconBG);
}

void MODLangViewCell::setCellData(const std::string& code)
{
    m_code = code;
    m_codeCopy = code;
    engine::Sprite* flag = RVReloadRes::create_sprite(getStringByType(code, moderator::kFlagImage));
    if (flag->getContentSize().width > kWideFlag) {
        flag->setScale(kWideFlagScale);
    }
    if (m_picNode) {
        // The holder is emptied first, so that a second call replaces the flag instead of stacking
        // another on it.
        m_picNode->removeAllChildren();
        m_picNode->addChild(flag);
    }
    if (m_name) {
        m_name->setString(getStringByType(code, moderator::kLanguageName));
    }
}

void MODLangViewCell::onEnter()
{
    engine::TableViewCell::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, true);
        // Remembers that the registration took place, so that onExit takes back only what was
        // really added, and only once.
        m_touchRegistered = true;
    }
}

void MODLangViewCell::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    engine::TableViewCell::onExit();
}

bool MODLangViewCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchBegan = touch->getLocation();
    // Claiming the touch only on the icon's background means that onTouchEnded comes only for
    // touches that began on this flag.
    return isNodeContainTouch(m_iconBG, touch);
}

void MODLangViewCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    // More than 30 points of travel along either axis is a drag, for example a scroll of the list,
    // and not a tap. A move of 30 right and 30 up still counts as a tap; 31 up does not.
    if (std::fabs(end.x - m_touchBegan.x) > kTapSlack || std::fabs(end.y - m_touchBegan.y) > kTapSlack) {
        return;
    }
    dealTouchEvent();
}

void MODLangViewCell::dealTouchEvent()
{
    // The page that closes may hold the last reference to this cell.
    engine::RefPtr<MODLangViewCell> hold(this);
    const std::string code = m_code;
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey(moderator::kLanguageKey, code);
    store.flush();
    // The code is stored and flushed before the page closes, and the notice goes out last, so
    // observers run with the new value in place.
    PopupWindowManager::getInstance()->goBackPopupView();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(moderator::kFlagChanged,
                                                                                         engine::String::create(code));
}

// --- the moderators' languages ---------------------------------------------------------------------------------------

MODLanguageWindow2::~MODLanguageWindow2() = default;

bool MODLanguageWindow2::init(engine::Array* languages)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // A null list becomes an empty array, so addText can count it without a check and shows an
    // empty grid.
    m_languages = languages ? languages : engine::Array::create();
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    const float extra = moderator::extraScreenHeight();
    moveDown(m_bottomNode, extra);
    float listHeight = 0;
    if (m_container) {
        const engine::Size size = m_container->getContentSize();
        m_container->setContentSize(engine::Size(size.width, size.height + extra - kListGap));
        moveDown(m_container, extra + kListGap);
        // Read back after the resize, because the strips and the subtitle are placed against the
        // new height; it stays 0 without a container.
        listHeight = m_container->getContentSize().height;
        m_scroll = engine::ScrollView::create(m_container->getContentSize(), nullptr);
        m_scroll->setDirection(engine::ScrollView::Direction::Vertical);
        m_container->addChild(m_scroll);
    }
    for (engine::Node* strip : {static_cast<engine::Node*>(m_libBg), static_cast<engine::Node*>(m_upSpr)}) {
        if (strip) {
            strip->setPositionY(listHeight);
        }
    }
    if (m_subTitle) {
        m_subTitle->setPositionY(listHeight + kSubTitleRise);
        m_subTitle->setString(langText(kGridTitleKey));
    }
    moveDown(m_bgContainer, extra);
    // The grid comes after the container has its final size and the scroll view exists, since
    // addText uses both.
    addText();
    addBackground();
    moderator::addFires(m_fireNode1, m_fireNode2);
    return true;
}

void MODLanguageWindow2::bindLayout(LayoutBindings& bind)
{
    bind.member("m_container", m_container);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_bgContainer", m_bgContainer);
    bind.member("m_fireNode1", m_fireNode1);
    bind.member("m_fireNode2", m_fireNode2);
    bind.member("m_upSpr", m_upSpr);
    bind.member("m_libBg", m_libBg);
    bind.member("m_subTitle", m_subTitle);
}

void MODLanguageWindow2::addText()
{
    const engine::Size list = m_container ? m_container->getContentSize() : engine::Size();
    // A grid taller than the frame scrolls: its content grows to hold every row, the first one shown at the top.
    const size_t rows = (m_languages->count() + moderator::kFlagColumns - 1) / moderator::kFlagColumns;
    // With a view 600 high and 18 languages there are (18 + 3) / 4 = 5 rows, so the content is 750
    // high, the first row stands at 600 and the offset is 600 - 750 = -150. Eight languages need
    // only 300, so the height stays 600 and the offset 0.
    const float height = std::max(list.height, moderator::kFlagStepY * static_cast<float>(rows));
    m_cells = engine::Node::create();
    m_cells->setPosition(0, height - kFirstRowDrop);
    for (size_t k = 0; k < m_languages->count(); ++k) {
        const engine::Dictionary* entry = RVUsualMeths::dynamciCaseDictNull(m_languages->objectAtIndex(k));
        if (MODLangViewCell* cell = MODLangViewCell::create(dict_read::text(entry, "lang"))) {
            cell->setPosition(flagPlace(k));
            m_cells->addChild(cell);
        }
    }
    if (m_scroll) {
        m_scroll->getContainer()->addChild(m_cells);
        m_scroll->setContentSize(engine::Size(list.width, height));
        m_scroll->setContentOffset(engine::Vec2(0, list.height - height), false);
    }
}

void MODLanguageWindow2::addBackground()
{
    moderator::addTiledBackground(m_bgContainer);
}

// --- the offered languages -------------------------------------------------------------------------------------------

MODLanguageWindow::~MODLanguageWindow() = default;

bool MODLanguageWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    claimTouches(kTouchPriority, true);
    setData();
    return true;
}

void MODLanguageWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_translationTitle", m_translationTitle);
    bind.member("m_translationDes", m_translationDes);
    bind.member("m_listBG", m_listBG);
    bind.member("m_listNode", m_listNode);
    bind.member("m_totalNode", m_totalNode);
}

void MODLanguageWindow::setData()
{
    // The grid is emptied and the total node reset first, so the method can run again without
    // doubling the flags.
    if (m_listNode) {
        m_listNode->removeAllChildren();
    }
    if (m_totalNode) {
        m_totalNode->setPositionY(0);
    }
    m_entries.clear();
    if (m_translationTitle) {
        m_translationTitle->setString(langText(kGridTitleKey));
    }
    if (m_translationDes) {
        m_translationDes->setVisible(false);
    }
    if (m_listNode) {
        m_listNode->setPosition(kOfferedGridAt);
    }
    // Each offered language by its code: the switches run in the order of the interface languages.
    const auto& switches = WorldData::shared()->languageSwitches;
    // Switch i belongs to row i of kLanguageRows, and the loop ends with the shorter of the two. A
    // language enters the grid when its switch is 0: switches 0, 1, 0 take rows 0 and 2.
    for (size_t i = 0; i < switches.size() && i < kLanguageRows.size(); ++i) {
        if (switches.at(i) == 0) {
            m_entries.emplace_back(kLanguageRows.at(i).langType);
        }
    }
    for (size_t k = 0; k < m_entries.size(); ++k) {
        MODLangViewCell* cell = MODLangViewCell::create(m_entries[k]);
        if (cell && m_listNode) {
            cell->setPosition(flagPlace(k));
            m_listNode->addChild(cell);
        }
    }
    // The empty case is split off because size() - 1 would wrap around on an unsigned zero.
    // Thirteen languages give row (13 - 1) / 4 = 3, so the frame becomes 150 × 3 + 182 = 632 high
    // and the total node goes to 150 × 2 + 109 = 409.
    const int lastRow = m_entries.empty() ? 0 : static_cast<int>((m_entries.size() - 1) / moderator::kFlagColumns);
    if (lastRow >= kGrowFromRow) {
        const auto rows = static_cast<float>(lastRow);
        if (m_listBG) {
            m_listBG->setContentSize(
                engine::Size(m_listBG->getContentSize().width, moderator::kFlagStepY * rows + kFrameBase));
        }
        if (m_totalNode) {
            m_totalNode->setPositionY(moderator::kFlagStepY * (rows - 1) + kTotalNodeBase);
        }
    }
}

bool MODLanguageWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A touch on the list is not claimed here, which leaves it to the flags; a touch anywhere else
    // closes the dialog.
    if (isNodeContainTouch(m_listBG, touch)) {
        m_touchBegan = touch->getLocation();
        return false;
    }
    // Held until the dispatcher is done with the touch.
    engine::RefPtr<MODLanguageWindow> hold(this);
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
    return true;
}
