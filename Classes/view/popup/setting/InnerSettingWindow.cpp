/*
 * Shows a settings page whose rows hold on/off switches for sound effects, music, task tips and
 * the VIP display. The window keeps a list of row types and feeds it to a table, which asks it for
 * cells. A cell reads the current state for its row type, draws it, and on a touch flips the
 * state, saves it and redraws. The sound and task tips switches live in UserDefault, while the VIP
 * one is read from and written to VipControl.
 */
#include "view/popup/setting/InnerSettingWindow.h"

#include "view/popup/setting/SettingSwitch.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/VipControl.h"
#include "controller/main/SoundNewManager.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>

namespace {

constexpr const char* kTitleKey = "110601";
constexpr const char* kEffectKey = "isEffectOn";
constexpr const char* kMusicKey = "isBGMusicOn";
constexpr const char* kTaskTipsKey = "TASK_TIPS_ON";
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;

engine::UserDefault& store()
{
    return engine::UserDefault::getInstance();
}

int stored(const char* key)
{
    // A switch that was never stored reads as on.
    return store().getBoolForKey(key, true) ? 1 : 0;
}

void write(const char* key, bool on)
{
    store().setBoolForKey(key, on);
    // Flushed on each change, so the choice does not wait for some later save.
    store().flush();
}

} // namespace

InnerSettingCell::~InnerSettingCell() = default;
InnerSettingWindow::~InnerSettingWindow() = default;

// --- one row -------------------------------------------------------------------------------------------------------

InnerSettingCell* InnerSettingCell::create(int rowType)
{
    auto* cell = new InnerSettingCell();
    if (!cell->init(rowType)) {
        delete cell;
        return nullptr;
    }
    // After a successful init the cell is autoreleased: the caller does not delete it, and must
    // retain it to keep it. A failed init deletes it here and gives null.
    cell->autorelease();
    return cell;
}

bool InnerSettingCell::init(int rowType)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    // The layout comes before setCellData, which draws on the nodes it binds. If it does not load,
    // the cell is still created, only without a content size from the layout.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setCellData(rowType);
    return true;
}

void InnerSettingCell::bindLayout(LayoutBindings& bind)
{
    // The strings tie layout nodes to members and the compiler cannot check them; when a member is
    // renamed, its string has to stay as the layout has it.
    bind.member("m_soundOnSpr", m_soundOnSpr);
    bind.member("m_11touchBtnBg", m_11touchBtnBg);
    bind.member("m_TitleText", m_TitleText);
    bind.member("m_12touchBtnBg", m_12touchBtnBg);
    bind.member("m_nodeType1", m_nodeType1);
    bind.member("m_11desText", m_11desText);
    bind.member("m_12desText", m_12desText);
    bind.member("m_soundOffSpr", m_soundOffSpr);
    bind.member("m_11touchBtn", m_11touchBtn);
    bind.member("m_2touchBtn", m_2touchBtn);
    bind.member("m_nodeType2", m_nodeType2);
    bind.member("m_musicOnSpr", m_musicOnSpr);
    bind.member("m_musicOffSpr", m_musicOffSpr);
    bind.member("m_12touchBtn", m_12touchBtn);
    bind.member("m_2desText", m_2desText);
    bind.member("m_2touchBtnBg", m_2touchBtnBg);
}

// Runs for a new cell and again when the table reuses one. The info object is created afresh and
// the state read again, so nothing of the former row is carried over.
void InnerSettingCell::setCellData(int rowType)
{
    m_rowType = rowType;
    m_info = InnerSettingInfo::create();
    m_info->rowType = rowType;
    switch (rowType) {
    case kSoundRow:
        m_info->firstState = stored(kEffectKey);
        m_info->secondState = stored(kMusicKey);
        break;
    case kTaskTipsRow:
        m_info->firstState = stored(kTaskTipsKey);
        break;
    case kVipRow:
        m_info->firstState = VipControl::getInstance()->isVipViewEnabled() ? 1 : 0;
        break;
    default:
        break;
    }
    refreshWindow();
}

// Draws from m_info alone and changes no setting, so it can be called at any time. The layout
// holds two alternative halves: m_nodeType1 with two switches for the sound row and m_nodeType2
// with one switch for the other rows.
void InnerSettingCell::refreshWindow()
{
    if (!m_info) {
        return;
    }
    const bool soundRow = m_rowType == kSoundRow;
    if (m_nodeType1) {
        m_nodeType1->setVisible(soundRow);
    }
    if (m_nodeType2) {
        m_nodeType2->setVisible(!soundRow);
    }
    const bool first = m_info->firstState != 0;
    if (soundRow) {
        const bool second = m_info->secondState != 0;
        if (m_TitleText) {
            m_TitleText->setString(langText("110600"));
        }
        setting_switch::draw(m_11touchBtnBg, m_11touchBtn, first);
        setting_switch::draw(m_12touchBtnBg, m_12touchBtn, second);
        if (m_soundOnSpr) {
            m_soundOnSpr->setVisible(first);
        }
        if (m_soundOffSpr) {
            m_soundOffSpr->setVisible(!first);
        }
        if (m_musicOnSpr) {
            m_musicOnSpr->setVisible(second);
        }
        if (m_musicOffSpr) {
            m_musicOffSpr->setVisible(!second);
        }
        return;
    }
    // Whatever is neither the sound nor the task tips row gets the VIP texts.
    const bool taskTips = m_rowType == kTaskTipsRow;
    if (m_TitleText) {
        m_TitleText->setString(langText(taskTips ? "110609" : "110614"));
    }
    if (m_2desText) {
        m_2desText->setString(langText(taskTips ? "110608" : "110615"));
    }
    setting_switch::draw(m_2touchBtnBg, m_2touchBtn, first);
}

void InnerSettingCell::onEnter()
{
    engine::TableViewCell::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, false);
        // Remembered so that onExit removes the delegate only if it was really added; the
        // dispatcher can be null.
        m_touchRegistered = true;
    }
}

void InnerSettingCell::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    engine::TableViewCell::onExit();
}

// Finds the switch under the finger and notes it for onTouchEnded: "11" is effects, "12" music,
// "2" task tips and "3" the VIP display. The row type is checked first, so the hidden half of the
// layout cannot be hit.
bool InnerSettingCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchBegan = touch->getLocation();
    switch (m_rowType) {
    case kSoundRow:
        if (isNodeContainTouch(m_11touchBtnBg, touch)) {
            m_touchedSwitch = "11";
            return true;
        }
        if (isNodeContainTouch(m_12touchBtnBg, touch)) {
            m_touchedSwitch = "12";
            return true;
        }
        return false;
    case kTaskTipsRow:
    case kVipRow:
        if (isNodeContainTouch(m_2touchBtnBg, touch)) {
            m_touchedSwitch = m_rowType == kTaskTipsRow ? "2" : "3";
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Flips the switch noted by onTouchBegan. The branches form one else-if chain, so a single touch
// changes the state once: a switch just set to 1 does not fall into the branch that would turn it
// off again.
void InnerSettingCell::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (!m_info) {
        return;
    }
    // Effects and task tips both keep their state in firstState and share the branches below;
    // effectRow then picks the key and the message. The VIP switch uses firstState too but is left
    // out, because its value goes to VipControl.
    const bool firstSwitch = m_touchedSwitch == "11" || m_touchedSwitch == "2";
    const bool effectRow = m_rowType == kSoundRow;
    if (firstSwitch && m_info->firstState == 0) {
        m_info->firstState = 1;
        write(effectRow ? kEffectKey : kTaskTipsKey, true);
        setting_switch::confirm(effectRow ? "110606" : "110611");
    } else if (m_touchedSwitch == "12" && m_info->secondState == 0) {
        m_info->secondState = 1;
        // Stored first: the music manager plays only while the switch is on.
        write(kMusicKey, true);
        SoundNewManager* sound = SoundNewManager::sharedSound();
        sound->playBGMusic(sound->getBG_NAME(), true);
        setting_switch::confirm("110604");
    } else if (firstSwitch && m_info->firstState == 1) {
        m_info->firstState = 0;
        write(effectRow ? kEffectKey : kTaskTipsKey, false);
        setting_switch::confirm(effectRow ? "110607" : "110610");
    } else if (m_touchedSwitch == "12" && m_info->secondState == 1) {
        m_info->secondState = 0;
        write(kMusicKey, false);
        SoundNewManager::sharedSound()->stopAllMusic();
        setting_switch::confirm("110605");
    } else if (m_touchedSwitch == "3") {
        // Only turning the VIP display on brings up a message; turning it off is silent.
        if (m_info->firstState == 1) {
            m_info->firstState = 0;
        } else {
            m_info->firstState = 1;
            setting_switch::confirm("102026");
        }
        VipControl::getInstance()->setVipViewEnabled(m_info->firstState == 1);
    }
    // Runs after whichever branch was taken, so the drawn switch follows the new state.
    refreshWindow();
}

// --- the page ------------------------------------------------------------------------------------------------------

bool InnerSettingWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShowUItype(kPopupViewType);
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    // The order matters: loading the layout binds m_listContainer, addList needs that container
    // for the table, and setDataList reloads the table. Until then m_rows is empty and the page
    // reports zero rows.
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    m_table = setting_page::addList(m_listContainer, this, this);
    setDataList();
    return true;
}

void InnerSettingWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listContainer", m_listContainer);
}

void InnerSettingWindow::onEnter()
{
    BasePopWindow::onEnter();
    // Set on each entry, after the base class has done its own work.
    setWindowTitleName(langText(kTitleKey), "");
}

void InnerSettingWindow::setDataList()
{
    // Cleared first, so calling this again does not double the rows.
    m_rows.clear();
    m_rows.emplace_back(RV_ITOA(InnerSettingCell::kSoundRow));
    m_rows.emplace_back(RV_ITOA(InnerSettingCell::kTaskTipsRow));
    // At VIP level 0 the page has two rows, from level 1 on it has three. The level is read only
    // here, so a later change shows after the next call.
    if (VipControl::getInstance()->getVipLevel() > 0) {
        m_rows.emplace_back(RV_ITOA(InnerSettingCell::kVipRow));
    }
    if (m_table) {
        m_table->reloadData();
    }
}

engine::Size InnerSettingWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    // An index past the end gets an empty size, matching the null that tableCellAtIndex returns
    // for it.
    return idx < m_rows.size() ? engine::Size(kRowWidth, kRowHeight) : engine::Size();
}

engine::TableViewCell* InnerSettingWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_rows.size()) {
        return nullptr;
    }
    // The rows hold their type as text written by RV_ITOA, so it is turned back into a number
    // here.
    const int rowType = std::atoi(m_rows[idx].c_str());
    // The cast gives null when the table has no free cell, and a new one is then created. A reused
    // cell must go through setCellData, or it would go on showing and switching its former row.
    if (auto* reused = dynamic_cast<InnerSettingCell*>(table->dequeueCell())) {
        reused->setCellData(rowType);
        return reused;
    }
    return InnerSettingCell::create(rowType);
}

unsigned InnerSettingWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_rows.size());
}
