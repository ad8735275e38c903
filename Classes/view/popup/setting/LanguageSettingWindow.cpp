/*
 * Lets the player pick the game's language from a grid of flags, and can draw a second kind of row
 * with translation switches. LanguageSettingWindow feeds its table with section names; a
 * LanguageSettingTranslateCell turns its section into flags or switches placed on m_listNode. A
 * tapped flag asks for confirmation, then changes the language, sends a logout message and closes
 * the popups. A tapped switch writes its state to the user defaults at once. offeredLanguages
 * serves both the row's height and its flags, so the two agree.
 */
#include "view/popup/setting/LanguageSettingWindow.h"
#include "view/popup/setting/SettingSwitch.h"

#include "view/popup/YesNoPanel.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"

#include "DceLogout.pb.h"
#include "MessageTable.h"

#include "engine/actions/ActionInstant.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <cstdlib>

// The position in this table identifies the language: offeredLanguages matches it with the switch
// at the same place in WorldData, and the flag cells receive it as decimal text. Inserting or
// moving a row would pair the languages after it with the wrong switches.
const std::array<LanguageRow, 13> kLanguageRows{{
    {"en", "English", "lan_English", "110805"},
    {"zh_CN", "简体中文", "lan_china", "110806"},
    {"ko", "한국어", "lan_korea", "110813"},
    {"ru", "русский", "lan_russia", "110812"},
    {"fr", "Français", "lan_france", "110809"},
    {"de", "Deutsch", "lan_germany", "110811"},
    {"es", "Español", "lan_spain", "110808"},
    {"pt", "Português", "lan_portugal", "110810"},
    // Traditional Chinese has no flag of its own.
    {"zh_TW", "繁體中文", "lan_china", "110807"},
    {"ja", "日本語", "lan_japan", "110815"},
    {"th", "ไทย", "lan_thailand", "110818"},
    {"it", "Italiano", "lan_italy", "110814"},
    {"id", "Indonesia", "lan_indonesia", "110820"},
}};

namespace {

constexpr const char* kTitleKey = "110800";
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;

constexpr float kTotalNodeY = 109;
// A float like the steps beside it; the code casts it to an integer wherever it divides or takes a
// remainder.
constexpr float kFlagColumns = 4;
constexpr float kFlagStepX = 153;
constexpr float kFlagStepY = 150;
const engine::Vec2 kFlagGridAt{-291, 40};
constexpr float kSwitchStepX = 379;
constexpr float kSwitchStepY = 120;
constexpr float kSwitchGridX = -243;
constexpr float kSwitchGridDrop = 120;
constexpr float kNameFontSize = 20;
constexpr float kKnobClosedX = 2;
constexpr float kKnobOpenX = 62.5F;

/// The grid's last row, counted from 0, for n entries of `columns` a row; 0 for none.
int lastRow(int n, int columns)
{
    // With four columns, 4 entries give 3 / 4 = 0, 5 give 1 and 13 give 3; dividing n itself would
    // count a full row as one too many.
    return n == 0 ? 0 : (n - 1) / columns;
}

// Each axis is checked by itself and the limit is included: with a slack of 10, a move of (10, 10)
// is still a tap, while (11, 0) is not.
bool isTap(const engine::Vec2& from, const engine::Vec2& to, float slack)
{
    return std::fabs(to.x - from.x) <= slack && std::fabs(to.y - from.y) <= slack;
}

void registerTouches(engine::TouchDelegate* delegate, int priority, bool& registered)
{
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(delegate, priority, true);
        // Set only once the delegate was really added, so that unregisterTouches removes nothing
        // that was never registered.
        registered = true;
    }
}

void unregisterTouches(engine::TouchDelegate* delegate, bool& registered)
{
    // A second call does nothing, because the first one clears the flag.
    if (registered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(delegate);
        }
        registered = false;
    }
}

} // namespace

LanguageSettingCell::~LanguageSettingCell() = default;
LanguageTranslateCell::~LanguageTranslateCell() = default;
LanguageSettingTranslateCell::~LanguageSettingTranslateCell() = default;
LanguageSettingWindow::~LanguageSettingWindow() = default;

// --- one flag ------------------------------------------------------------------------------------------------------

LanguageSettingCell* LanguageSettingCell::create(const std::string& index)
{
    auto* cell = new LanguageSettingCell();
    if (!cell->init(index)) {
        delete cell;
        return nullptr;
    }
    // The caller gets a cell it does not own: unless it is added to a parent or retained, the
    // autorelease pool frees it.
    cell->autorelease();
    return cell;
}

bool LanguageSettingCell::init(const std::string& index)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    // The load fills the fields named in bindLayout, so it has to come before the font size and
    // setCellData, which skip whatever is still null.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_name) {
        m_name->setFontSize(kNameFontSize);
    }
    setCellData(index);
    return true;
}

void LanguageSettingCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_name", m_name);
    bind.member("m_picNode", m_picNode);
    bind.member("m_flagIcon", m_flagIcon);
    bind.member("m_iconBG", m_iconBG);
}

void LanguageSettingCell::setCellData(const std::string& index)
{
    m_entry = index;
    // Text that is not a number becomes 0 and so selects the first row, English. An index outside
    // the table leaves the cell as it was; in a new cell m_code then stays empty and
    // dealTouchEvent ignores it.
    const int i = std::atoi(index.c_str());
    if (i < 0 || static_cast<size_t>(i) >= kLanguageRows.size()) {
        return;
    }
    const LanguageRow& row = kLanguageRows.at(static_cast<size_t>(i));
    m_code = row.langType;
    m_nameKey = row.langCode;
    if (m_name) {
        m_name->setString(row.langName);
    }
    if (m_flagIcon) {
        // Without a frame for the flag, the sprite keeps the picture it already has.
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(std::string(row.langIcon) + ".png")) {
            m_flagIcon->setSpriteFrame(frame);
        }
    }
    if (m_iconBG) {
        // Marks the language in use; the comparison is made only here, when the cell is filled.
        m_iconBG->setVisible(m_code == RegionalController::shared()->getLanguageFileName());
    }
}

void LanguageSettingCell::onEnter()
{
    engine::TableViewCell::onEnter();
    // Registered while the cell is on stage and removed in onExit, so the dispatcher does not keep
    // a delegate that has left the scene.
    registerTouches(this, kTouchPriority, m_touchRegistered);
}

void LanguageSettingCell::onExit()
{
    unregisterTouches(this, m_touchRegistered);
    engine::TableViewCell::onExit();
}

bool LanguageSettingCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchBegan = touch->getLocation();
    // Only a touch on the flag itself is claimed; one on the name or the margin is refused.
    return isNodeContainTouch(m_flagIcon, touch);
}

void LanguageSettingCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A finger that moved further than the slack was dragging the list, so no question is asked.
    if (!isTap(m_touchBegan, touch->getLocation(), kTapSlack)) {
        return;
    }
    // Both callbacks hold this reference, which keeps the cell alive while the panel is open even
    // if the table drops it meanwhile.
    engine::RefPtr<LanguageSettingCell> self(this);
    YesNoPanel* panel =
        YesNoPanel::showPanel(RegionalController::shared()->getLangForKey1("110801", langText(m_nameKey)),
                              engine::CallFunc::create([self] { self->dealTouchEvent(); }), 0, true,
                              engine::CallFunc::create([self] { self->cancelChangeLanguage(); }), nullptr, "", "");
    if (panel) {
        panel->hidePanelNoButton();
    }
}

// Runs when the player confirms. Picking the language already in use changes nothing and sends no
// logout.
void LanguageSettingCell::dealTouchEvent()
{
    RegionalController* regional = RegionalController::shared();
    if (m_code.empty() || m_code == regional->getLanguageFileName()) {
        return;
    }
    // The new code is set before init, so that the controller starts again with it; the logout
    // message and the closing of the popups follow.
    regional->setLang(m_code);
    regional->init();
    NetManager::getInstance()->SendMessage(kMessageId<DceLogout>, DceLogout(), true);
    PopupWindowManager::getInstance()->removeAllPopupView();
}

// --- one translation switch ----------------------------------------------------------------------------------------

LanguageTranslateCell* LanguageTranslateCell::create(engine::Dictionary* row)
{
    auto* cell = new LanguageTranslateCell();
    if (!cell->init(row)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool LanguageTranslateCell::init(engine::Dictionary* row)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setCellData(row);
    return true;
}

void LanguageTranslateCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameText", m_nameText);
    bind.member("m_touchBtnOpenBg", m_touchBtnOpenBg);
    bind.member("m_touchBtnCloseBg", m_touchBtnCloseBg);
    bind.member("m_touchBtn", m_touchBtn);
}

// Gives each translation type its own entry in the user defaults; without a row the key is the
// bare prefix.
std::string LanguageTranslateCell::storeKey() const
{
    return std::string(kKeyPrefix) + (m_row ? dict_read::text(m_row, "type") : std::string());
}

void LanguageTranslateCell::setCellData(engine::Dictionary* row)
{
    m_row = row;
    if (m_nameText) {
        m_nameText->setString(row ? langText(dict_read::text(row, "name")) : "");
    }
    // An empty or absent entry means open and any other text means closed, so a switch the player
    // never touched shows as open.
    showClosed(!engine::UserDefault::getInstance().getStringForKey(storeKey(), "").empty());
}

// Shows one of the two backgrounds and moves the knob to match: x 2 when closed, 62.5 when open.
void LanguageTranslateCell::showClosed(bool closed)
{
    if (m_touchBtnCloseBg) {
        m_touchBtnCloseBg->setVisible(closed);
    }
    if (m_touchBtnOpenBg) {
        m_touchBtnOpenBg->setVisible(!closed);
    }
    if (m_touchBtn) {
        m_touchBtn->setPositionX(closed ? kKnobClosedX : kKnobOpenX);
    }
}

void LanguageTranslateCell::dealTouchEvent()
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    // The state is read from the store and not from the sprites, then inverted: "1" is written to
    // close, an empty text to open. The flush saves it right away.
    const bool closed = !store.getStringForKey(storeKey(), "").empty();
    store.setStringForKey(storeKey(), closed ? "" : "1");
    showClosed(!closed);
    store.flush();
}

void LanguageTranslateCell::onEnter()
{
    engine::TableViewCell::onEnter();
    registerTouches(this, kTouchPriority, m_touchRegistered);
}

void LanguageTranslateCell::onExit()
{
    unregisterTouches(this, m_touchRegistered);
    engine::TableViewCell::onExit();
}

bool LanguageTranslateCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchBegan = touch->getLocation();
    return isNodeContainTouch(m_touchBtnCloseBg, touch);
}

void LanguageTranslateCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Unlike a flag, a switch acts without asking first.
    if (isTap(m_touchBegan, touch->getLocation(), kTapSlack)) {
        dealTouchEvent();
    }
}

// --- one row of the list -------------------------------------------------------------------------------------------

LanguageSettingTranslateCell* LanguageSettingTranslateCell::create(const std::string& section)
{
    auto* cell = new LanguageSettingTranslateCell();
    if (!cell->init(section)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool LanguageSettingTranslateCell::init(const std::string& section)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setData(section);
    return true;
}

void LanguageSettingTranslateCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_translationTitle", m_translationTitle);
    bind.member("m_translationDes", m_translationDes);
    bind.member("m_listNode", m_listNode);
    bind.member("m_totalNode", m_totalNode);
}

// Serves new and reused cells alike, so it first undoes what an earlier section left behind: the
// old children, the raised m_totalNode and the entries. A section that is neither of the two
// leaves the list empty.
void LanguageSettingTranslateCell::setData(const std::string& section)
{
    m_section = section;
    if (m_listNode) {
        m_listNode->removeAllChildren();
    }
    if (m_totalNode) {
        m_totalNode->setPositionY(kTotalNodeY);
    }
    m_entries.clear();
    if (section == kLanguages) {
        showLanguages();
    } else if (section == kTranslations) {
        showTranslations();
    }
}

void LanguageSettingTranslateCell::showLanguages()
{
    if (m_translationTitle) {
        m_translationTitle->setString(langText("110800"));
    }
    if (m_translationDes) {
        // Hidden explicitly because a reused cell may have shown the translations before, where it
        // is made visible.
        m_translationDes->setVisible(false);
    }
    if (m_listNode) {
        m_listNode->setPosition(kFlagGridAt);
    }
    for (const int index : LanguageSettingWindow::offeredLanguages()) {
        m_entries.push_back(std::to_string(index));
    }
    for (size_t k = 0; k < m_entries.size(); ++k) {
        LanguageSettingCell* flag = LanguageSettingCell::create(m_entries[k]);
        // A flag that could not be made leaves its place in the grid empty, since k still
        // advances.
        if (!flag || !m_listNode) {
            continue;
        }
        // Fills from left to right, then downwards: entry 5 lands in column 1 of row 1, at (153,
        // -150).
        const auto column = static_cast<float>(k % static_cast<size_t>(kFlagColumns));
        const auto row = static_cast<float>(k / static_cast<size_t>(kFlagColumns));
        flag->setPosition(kFlagStepX * column, -kFlagStepY * row);
        m_listNode->addChild(flag);
    }
    const int last = lastRow(static_cast<int>(m_entries.size()), static_cast<int>(kFlagColumns));
    // Two rows of flags fit the normal height. Each further row lifts the content by one step: 13
    // flags give last = 3 and y = 109 + 2 * 150 = 409. tableCellSizeForIndex grows the row under
    // the same condition, so change both together.
    if (last > 1 && m_totalNode) {
        m_totalNode->setPositionY(kTotalNodeY + static_cast<float>(last - 1) * kFlagStepY);
    }
}

void LanguageSettingTranslateCell::showTranslations()
{
    if (m_translationDes) {
        m_translationDes->setVisible(true);
        m_translationDes->setString(langText("110803"));
    }
    if (m_translationTitle) {
        m_translationTitle->setString(langText("110802"));
    }
    // Placed below the description, so its text has to be set first for its height to count.
    if (m_listNode && m_translationDes) {
        m_listNode->setPosition(kSwitchGridX, m_translationDes->getPositionY() -
                                                  m_translationDes->getContentSize().height - kSwitchGridDrop);
    }
    std::vector<engine::Dictionary*> rows;
    if (const engine::Dictionary* table =
            RegionalController::shared()->DBXMLManager()->getGroupDictByKey("translation")) {
        for (const auto& entry : *table) {
            engine::Dictionary* row = RVUsualMeths::dynamciCaseDict(entry.value.get());
            // Entries that are not dictionaries are dropped, and so are rows whose "show" is "1".
            if (row && dict_read::text(row, "show") != "1") {
                rows.push_back(row);
            }
        }
    }
    for (size_t k = 0; k < rows.size(); ++k) {
        m_entries.push_back(dict_read::text(rows[k], "type"));
        LanguageTranslateCell* cell = LanguageTranslateCell::create(rows[k]);
        if (!cell || !m_listNode) {
            continue;
        }
        // Two switches a row: entry 3 lands at (379, -120).
        cell->setPosition(kSwitchStepX * static_cast<float>(k % 2), -kSwitchStepY * static_cast<float>(k / 2));
        m_listNode->addChild(cell);
    }
    const int last = lastRow(static_cast<int>(rows.size()), 2);
    // Lifts one step more than the flags do for the same number of rows: five switches give last =
    // 2 and y = 109 + 120 + 120 = 349.
    if (last > 1 && m_totalNode) {
        m_totalNode->setPositionY(kTotalNodeY + static_cast<float>(last - 1) * kSwitchStepY + kSwitchStepY);
    }
}

// --- the page ------------------------------------------------------------------------------------------------------

bool LanguageSettingWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    // The list needs m_listContainer from the layout, and setDataList needs the table to reload,
    // which fixes the order of these steps.
    m_table = setting_page::addList(m_listContainer, this, this);
    setDataList();
    return true;
}

void LanguageSettingWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listContainer", m_listContainer);
}

void LanguageSettingWindow::onEnter()
{
    BasePopWindow::onEnter();
    // The HUD may be absent; the title is set either way.
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPopupViewType);
    }
    setWindowTitleName(langText(kTitleKey), "");
}

// Gives the icon's name without ".png", which setCellData adds itself; an unknown code gives an
// empty text. Both "zh_CN" and "zh_TW" give "lan_china".
std::string LanguageSettingWindow::getLangIconByType(const std::string& code)
{
    for (const LanguageRow& row : kLanguageRows) {
        if (code == row.langType) {
            return row.langIcon;
        }
    }
    return "";
}

// A switch of 0 means offered: the switches {0, 1, 0} give the indexes 0 and 2, English and
// Korean. The shorter list sets the limit, so a language without a switch is not offered, and with
// no switches at all the result is empty.
std::vector<int> LanguageSettingWindow::offeredLanguages()
{
    std::vector<int> offered;
    const auto& switches = WorldData::shared()->languageSwitches;
    for (size_t i = 0; i < switches.size() && i < kLanguageRows.size(); ++i) {
        if (switches.at(i) == 0) {
            offered.push_back(static_cast<int>(i));
        }
    }
    return offered;
}

void LanguageSettingWindow::setDataList()
{
    m_entries.clear();
    // All the flags share this single table row, which is why its height depends on how many
    // languages are offered.
    m_entries.emplace_back(LanguageSettingTranslateCell::kLanguages);
    if (m_table) {
        m_table->reloadData();
    }
}

engine::Size LanguageSettingWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    if (idx >= m_entries.size()) {
        return {};
    }
    float height = kRowHeight;
    if (m_entries[idx] == LanguageSettingTranslateCell::kLanguages) {
        const int last = lastRow(static_cast<int>(offeredLanguages().size()), static_cast<int>(kFlagColumns));
        // Up to eight flags keep kRowHeight; nine add one kFlagRowHeight and thirteen add two.
        if (last > 1) {
            height += static_cast<float>(last - 1) * kFlagRowHeight;
        }
    }
    return {kRowWidth, height};
}

engine::TableViewCell* LanguageSettingWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_entries.size()) {
        return nullptr;
    }
    // When the table has no spare cell, or one of another type, the cast gives null and a new cell
    // is made. A reused one is refilled completely by setData.
    if (auto* reused = dynamic_cast<LanguageSettingTranslateCell*>(table->dequeueCell())) {
        reused->setData(m_entries[idx]);
        return reused;
    }
    return LanguageSettingTranslateCell::create(m_entries[idx]);
}

unsigned LanguageSettingWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_entries.size());
}
