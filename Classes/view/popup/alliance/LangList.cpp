/*
 * Shows the alliance languages as a horizontal scrolling row and sends the player's choice to the
 * server. LangList::init reads the language table into parallel lists of names, codes and icons,
 * and one index serves all three as well as m_selected. The table view then asks for slots, and
 * each language slot holds one LangListCell that is filled again when its slot is reused. A tap
 * moves the mark at once, registers for the change notice and sends the request; the notice brings
 * up the hint. Touch registration lasts from onEnter to onExit.
 */
#include "view/popup/alliance/LangList.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "view/popup/alliance/MemberWindowParts.h"

#include "DceAllianceOpt.pb.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

/// Reuse name of the slots that hold no language.
constexpr std::string_view kEmptySlot = "empty";

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

} // namespace

// --- one language --------------------------------------------------------------------------------------------------

LangListCell::LangListCell() = default;
LangListCell::~LangListCell() = default;

// The cell comes back autoreleased, so a caller that wants to keep it has to add it to a parent or
// hold it. A failed init deletes it and gives null.
LangListCell* LangListCell::create(const std::string& nameKey, const std::string& icon, bool selected)
{
    auto* cell = new LangListCell();
    if (!cell->init(nameKey, icon, selected)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool LangListCell::init(const std::string& nameKey, const std::string& icon, bool selected)
{
    if (!engine::Node::init()) {
        return false;
    }
    setContentSize({kWidth, kHeight});
    setAnchorPoint({0, 0});
    // The layout comes before setData because setData writes into the nodes that bindLayout binds.
    loadLayoutFile(kLayout, this, this);
    setData(nameKey, icon, selected);
    return true;
}

void LangListCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_clickNode", m_clickNode);
    bind.member("m_celectNode", m_celectNode);
    bind.member("m_langText", m_langText);
    bind.member("m_langFlag", m_langFlag);
}

// Serves both a new cell and a reused one, so it sets the mark as well as the text. nameKey is a
// language key and is translated here; LangList compares the untranslated key.
void LangListCell::setData(const std::string& nameKey, const std::string& icon, bool selected)
{
    m_nameKey = nameKey;
    m_icon = icon;
    setCelect(selected);
    if (m_langText) {
        m_langText->setString(RegionalController::shared()->getLangForKey(nameKey));
    }
    if (!icon.empty() && m_langFlag) {
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(icon + ".png")) {
            m_langFlag->setSpriteFrame(frame);
        }
    }
}

// The mark is the child with tag kMarkTag below m_celectNode. Without that child only m_selected
// changes and nothing is drawn.
void LangListCell::setCelect(bool selected)
{
    m_selected = selected;
    if (engine::Node* mark = m_celectNode ? m_celectNode->getChildByTag(kMarkTag) : nullptr) {
        mark->setVisible(selected);
    }
}

// Reads the mark's own visibility instead of m_selected, so it is false for a layout without the
// mark even after setCelect(true).
bool LangListCell::isMarked() const
{
    const engine::Node* mark = m_celectNode ? m_celectNode->getChildByTag(kMarkTag) : nullptr;
    return mark != nullptr && mark->isVisible();
}

// --- the row -------------------------------------------------------------------------------------------------------

LangList::LangList(engine::Node* host) : m_host(host) {}
LangList::~LangList() = default;

LangList* LangList::create(engine::Node* host)
{
    auto* list = new LangList(host);
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

// Works in a fixed order: read the table, settle the selection, measure the last language, then
// build the table view. The data source methods use m_count, m_cellStep and m_cardReach, so these
// must be final before the view first asks.
bool LangList::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    const engine::Size hostSize = m_host ? m_host->getContentSize() : engine::Size();
    setContentSize(hostSize);
    setAnchorPoint({0, 0});
    // This is compared with lang_name below, so both sides are language keys and not translated
    // names.
    const std::string present =
        RVUsualMeths::getLanguageByAllianceLanguage(WorldData::shared()->playerInfo.alliance.language);
    const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("union_language");
    const int rows = table ? static_cast<int>(table->count()) : 0;
    // kNone is 999, so a listed index has to stay below that to be told apart from no selection.
    m_selected = kNone;
    int fallback = kNone;
    // Rows are looked up by consecutive keys from kFirstRow: with 12 rows the keys run from 9500
    // to 9511.
    for (int i = 0; i < rows; ++i) {
        const engine::Dictionary* row =
            RVUsualMeths::dynamciCaseDict(table->objectForKey(std::to_string(kFirstRow + i)));
        if (dict_read::integer(row, "show") <= 0) {
            continue;
        }
        // The index counts listed languages, not table rows. If row 9501 is not shown, row 9502
        // gets index 1, and that is the index under which its name, code and icon are stored.
        const int listed = static_cast<int>(m_names.size());
        m_names.push_back(dict_read::text(row, "lang_name"));
        m_codes.push_back(dict_read::text(row, "code"));
        m_icons.push_back(dict_read::text(row, "icon"));
        if (m_names.back() == present) {
            m_selected = listed;
        }
        // A language with an empty code stands in when the alliance's present language matches no
        // listed name. With several such rows the last one counts.
        if (m_codes.back().empty()) {
            fallback = listed;
        }
    }
    if (m_selected == kNone) {
        m_selected = fallback;
    }
    m_count = static_cast<int>(m_names.size());
    m_cellStep = kCellStep;
    // A longer row ends where its last language's tap area ends.
    if (m_count > kShownCount) {
        // The probe gets no parent; it exists just to measure the tap area and goes with the
        // autorelease pool. Its reach is capped at kWidth, and without a click node m_cardReach
        // keeps its default.
        LangListCell* probe = LangListCell::create(m_names.back(), m_icons.back(), false);
        if (probe && probe->getClickNode()) {
            const engine::Rect area = probe->getClickNode()->boundingBox();
            m_cardReach = std::min(LangListCell::kWidth, area.getMaxX());
        }
    }
    m_table = engine::TableView::create(this, hostSize);
    m_table->setDirection(engine::ScrollView::Direction::Horizontal);
    m_table->setDelegate(this);
    addChild(m_table);
    m_table->reloadData();
    return true;
}

// Touches are taken at priority 0 without swallowing, so other delegates can still receive them.
// m_touchRegistered records that registration took place, for onExit.
void LangList::onEnter()
{
    engine::Node::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, 0, false);
        m_touchRegistered = true;
    }
}

void LangList::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    // If the row leaves before the server's answer, the observer from onTouchEnded is still
    // registered, and it must not outlive the row.
    bus()->removeObserver(this, kChangedNotice);
    engine::Node::onExit();
}

// The offset is inside the slot and adds to the slot's own position. With a step of 100, language
// 0 stands at 50 in slot 0 and language 3 at 200 in slot 3, which is 500 along the row; neighbours
// are thus 150 apart.
engine::Vec2 LangList::placeOf(int index) const
{
    // Half a step further into the cell for each later language.
    return {static_cast<float>((index + 1) * (m_cellStep / 2)), 0};
}

// The integer division rounds half the count up: five languages give 3 * 100 + 100 = 400.
engine::Size LangList::cellSizeForTable(engine::TableView* /*table*/)
{
    return {static_cast<float>((m_count + 1) / 2 * m_cellStep + m_cellStep),
            m_host ? m_host->getContentSize().height : 0};
}

engine::Size LangList::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned /*idx*/)
{
    return {static_cast<float>(m_cellStep), static_cast<float>(m_cellStep)};
}

// Example: language 3 covers 500 to 780 along the row, while its slot covers 300 to 400. With the
// left edge of the view at 450 the slot is out of sight but the language is not, so its cell is
// requested again.
void LangList::scrollViewDidScroll(engine::ScrollView* /*view*/)
{
    // The view can report scrolling before m_table is assigned.
    if (!m_table) {
        return;
    }
    // Each language stands further into its slot than the last, so it may still be in sight when the table has put
    // its slot away: such a slot comes back.
    const float left = -m_table->getContentOffset().x;
    const float right = left + m_table->getViewSize().width;
    for (int i = 0; i < m_count; ++i) {
        const float start = static_cast<float>(m_cellStep * i) + placeOf(i).x;
        const bool inSight = start < right && start + LangListCell::kWidth > left;
        if (inSight && !m_table->cellAtIndex(static_cast<unsigned>(i))) {
            m_table->updateCellAtIndex(static_cast<unsigned>(i));
        }
    }
}

// Example: five languages with a reach of 280 end at 250 + 400 + 280 = 930, and 930 / 100 rounds
// up to 10 slots. With one slot per language the row would end at 500, and the last language could
// not be scrolled fully into view.
int LangList::slotCount() const
{
    if (m_count <= kShownCount || m_cellStep <= 0) {
        return m_count;
    }
    const float end = placeOf(m_count - 1).x + static_cast<float>(m_cellStep * (m_count - 1)) + m_cardReach;
    return std::max(m_count, static_cast<int>(std::ceil(end / static_cast<float>(m_cellStep))));
}

unsigned LangList::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(slotCount());
}

engine::TableViewCell* LangList::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    const int i = static_cast<int>(idx);
    // The slots past the last language only lengthen the row.
    if (i >= m_count) {
        // Empty slots have their own reuse name because a slot reused here is returned as it is,
        // with no language put into it.
        if (engine::TableViewCell* reused = table->dequeueCell(kEmptySlot)) {
            return reused;
        }
        engine::TableViewCell* empty = engine::TableViewCell::create();
        empty->setReuseIdentifier(std::string(kEmptySlot));
        return empty;
    }
    const size_t at = idx;
    // A reused cell shows the language of its new place.
    if (engine::TableViewCell* reused = table->dequeueCell("")) {
        for (engine::Node* child : reused->getChildren()) {
            if (auto* language = dynamic_cast<LangListCell*>(child)) {
                // The index, the place and the data have to change together: onTouchEnded reads
                // the choice from the index, and the offset differs for each index.
                language->setListIndex(i);
                language->setPosition(placeOf(i));
                language->setData(m_names[at], m_icons[at], i == m_selected);
            }
        }
        return reused;
    }
    engine::TableViewCell* cell = engine::TableViewCell::create();
    LangListCell* language = LangListCell::create(m_names[at], m_icons[at], i == m_selected);
    if (language) {
        language->setListIndex(i);
        language->setPosition(placeOf(i));
        cell->addChild(language);
        // Taps are tested against this list. Reused cells are already in it, so only newly created
        // ones are added.
        m_cells.emplace_back(language);
    }
    return cell;
}

// Claims a touch that starts on the host, provided the host's parent is visible and no other popup
// window lies on top.
bool LangList::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_host || !m_host->getParent() || !m_host->getParent()->isVisible()) {
        return false;
    }
    if (!member_parts::ownerOnTop(this) || !isNodeContainTouch(m_host, touch)) {
        return false;
    }
    return true;
}

void LangList::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A touch that ends more than kTapSlop above or below its start is no tap and leaves the mark
    // as it is.
    if (std::abs(touch->getLocation().y - touch->getStartLocation().y) > kTapSlop) {
        return;
    }
    int choice = kNone;
    for (const SafeObject<LangListCell>& cell : m_cells) {
        // m_cells also keeps languages whose slot is not in the table at the moment. Such a slot
        // has no parent, and its language must not take the tap.
        const bool placed = cell->getParent() != nullptr && cell->getParent()->getParent() != nullptr;
        if (choice == kNone && placed && cell->getClickNode() && isNodeContainTouch(cell->getClickNode(), touch)) {
            choice = cell->getListIndex();
        }
    }
    for (const SafeObject<LangListCell>& cell : m_cells) {
        cell->setCelect(choice != kNone && cell->getListIndex() == choice);
    }
    if (choice == kNone) {
        return;
    }
    // Set before the server answers, so that slots filled during scrolling already show the new
    // mark.
    m_selected = choice;
    // Registered before the request is sent, so that the answer finds its observer.
    bus()->addObserver(this, &LangList::changeLangSuccessBack, kChangedNotice);
    DceAllianceOpt request;
    request.set_type(AllianceOp::ChangeSettings);
    request.mutable_base()->set_language(RVUsualMeths::getLanguageFlag(m_codes[static_cast<size_t>(choice)]));
    member_parts::send(request);
}

// Runs once per registration, as it takes its own observer off first. The name in the hint comes
// from the alliance data in WorldData and not from m_selected, so that data has to be up to date
// when the notice is posted.
void LangList::changeLangSuccessBack(engine::Ref* /*object*/)
{
    bus()->removeObserver(this, kChangedNotice);
    const std::string name = RVUsualMeths::getLanguageByCommunicate(WorldData::shared()->playerInfo.alliance.language);
    RVUsualMeths::flyTip("", "", RegionalController::shared()->getLangForKey1("230432", name), 7, 0, false, 2147483647);
}
