/*
 * Builds the push settings page as a table whose rows come from the records in WorldData's
 * pushSettings. setWindowDataList reduces those records to a list of distinct kinds, and the table
 * then asks tableCellAtIndex for a PushCell per kind. Each cell looks up its own record and holds
 * that shared object rather than a copy, so a flip is seen by whatever reads the game state next.
 * Touches reach a cell only between its onEnter and onExit.
 */
#include "view/popup/setting/PushSettingWindow.h"

#include "view/popup/setting/SettingSwitch.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/QueueNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kTitleKey = "110300";
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;

struct KindTexts {
    int kind;
    const char* title;
    const char* description;
};

// Language keys by kind, searched by refreshCell. A kind that is missing here but not hidden still
// gets a row, with a working switch and blank texts.
constexpr KindTexts kTexts[] = {
    {1, "110301", "110303"}, {2, "110302", "110304"}, {3, "105606", "105635"},
    {5, "230000", "105632"}, {6, "105609", "105637"}, {7, "105604", "105633"},
    {8, "105605", "105634"}, {9, "105607", "105636"}, {10, "105608", "105679"},
};

/// Kinds that never get a row.
bool hidden(int kind)
{
    return kind == 0 || kind == 4;
}

// Several records may share a kind; the earliest one wins, which matches the single row that
// setWindowDataList makes for them. Null when the game state holds none.
PushSetDataInfo* firstOfKind(int kind)
{
    for (const auto& record : WorldData::shared()->pushSettings) {
        if (record && record->type == kind) {
            return record;
        }
    }
    return nullptr;
}

} // namespace

PushCell::~PushCell() = default;
PushSettingWindow::~PushSettingWindow() = default;

// --- one row -------------------------------------------------------------------------------------------------------

PushCell* PushCell::create(int kind)
{
    auto* cell = new PushCell();
    if (!cell->init(kind)) {
        delete cell;
        return nullptr;
    }
    // Ownership passes to the autorelease pool only once init has succeeded; a failed cell is
    // deleted directly above and must not be in the pool.
    cell->autorelease();
    return cell;
}

bool PushCell::init(int kind)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Comes after the layout load, because refreshCell draws into the members that bindLayout
    // connects.
    setCellData(kind);
    return true;
}

void PushCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_touchBtnBg", m_touchBtnBg);
    bind.member("m_touchBtn", m_touchBtn);
    bind.member("m_TitleText", m_TitleText);
    bind.member("m_desText", m_desText);
}

// Also called on recycled cells, so it must replace everything that depends on the kind: the
// number, the record and the drawn state.
void PushCell::setCellData(int kind)
{
    m_kind = kind;
    m_record = firstOfKind(kind);
    refreshCell();
}

void PushCell::refreshCell()
{
    // Without a record the switch is drawn off, and onTouchEnded ignores it.
    setting_switch::draw(m_touchBtnBg, m_touchBtn, m_record && m_record->status != 0);
    const auto* texts = std::ranges::find_if(kTexts, [this](const KindTexts& t) { return t.kind == m_kind; });
    const bool known = texts != std::end(kTexts);
    if (m_TitleText) {
        // An unknown kind sets an empty text instead of skipping the label, or a recycled cell
        // would keep the words of its former row.
        m_TitleText->setString(known ? langText(texts->title) : "");
    }
    if (m_desText) {
        m_desText->setString(known ? langText(texts->description) : "");
    }
}

void PushCell::onEnter()
{
    engine::TableViewCell::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, false);
        // Remembered so that onExit removes the delegate only if it was really added.
        m_touchRegistered = true;
    }
}

void PushCell::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    engine::TableViewCell::onExit();
}

bool PushCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchBegan = touch->getLocation();
    // Only a touch on the switch's background is claimed; the rest of the row does not flip
    // anything.
    return isNodeContainTouch(m_touchBtnBg, touch);
}

void PushCell::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // A record of any status but 0 and 1 shows on and takes no flips.
    if (!m_record || (m_record->status != 0 && m_record->status != 1)) {
        return;
    }
    // Status 0 becomes 1 and 1 becomes 0. The audio field takes the same value, so the two stay
    // equal after a flip.
    const int status = m_record->status == 0 ? 1 : 0;
    m_record->status = status;
    m_record->audio = status;
    refreshCell();

    // The record and the drawing have already changed by now; the request reports the new state
    // and nothing here waits for a reply. Its id is the kind, not a row index.
    DcePlayerModify request;
    request.set_type(PlayerOp::PushSwitch);
    request.mutable_pushsetting()->set_id(m_kind);
    request.mutable_pushsetting()->set_val(status);
    NetManager::getInstance()->SendMessage(kMessageId<DcePlayerModify>, request, true);

    if (m_kind == kQueueKind) {
        QueueNewManager::getInstance()->ResetNoticeListParam(status, m_record->audio);
    }
}

// --- the page ------------------------------------------------------------------------------------------------------

bool PushSettingWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShowUItype(kPopupViewType);
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    // The list needs the container that the layout has just bound, and must exist before
    // setWindowDataList so that the reload there reaches it.
    m_table = setting_page::addList(m_listContainer, this, this);
    setWindowDataList();
    return true;
}

void PushSettingWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listContainer", m_listContainer);
}

void PushSettingWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText(kTitleKey), "");
}

// Rebuilds the entries from scratch, keeping the first appearance of each kind. Records of types
// 3, 0, 1, 3 give the entries "3" and "1": 0 is hidden and the second 3 is a duplicate.
void PushSettingWindow::setWindowDataList()
{
    m_entries.clear();
    for (const auto& record : WorldData::shared()->pushSettings) {
        if (!record || hidden(record->type)) {
            continue;
        }
        std::string entry = fmt::format("{}", record->type);
        if (std::ranges::find(m_entries, entry) == m_entries.end()) {
            m_entries.push_back(std::move(entry));
        }
    }
    if (m_table) {
        m_table->reloadData();
    }
}

engine::Size PushSettingWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    return idx < m_entries.size() ? engine::Size(kRowWidth, kRowHeight) : engine::Size();
}

engine::TableViewCell* PushSettingWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_entries.size()) {
        return nullptr;
    }
    // Turns the entry back into the number that setWindowDataList formatted, so "10" gives kind
    // 10.
    const int kind = std::atoi(m_entries[idx].c_str());
    // A recycled cell keeps its loaded layout and only changes its kind; a new one is made when
    // the table has none to offer.
    if (auto* reused = dynamic_cast<PushCell*>(table->dequeueCell())) {
        reused->setCellData(kind);
        return reused;
    }
    return PushCell::create(kind);
}

unsigned PushSettingWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_entries.size());
}
