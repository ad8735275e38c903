/*
 * Builds a list of status rows and keeps the countdown of each row current. On opening, the window
 * collects the shop items of the candidate kinds into a shared cache, keeps the kinds that have
 * items, adds the running effect states and requests the active effects; the reply reloads the
 * table. A table cell wraps one content node, which is refilled when the cell is recycled. The
 * content takes its icon from the cache and its times from a shared status table, so the cache has
 * to be filled before rows are made. Status indices start at 0, kinds at 1.
 */
#include "view/popup/city/ItemStatusWindow.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "view/popup/items/UseItemStatusWindow.h"

#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace item_status {

// Indexed by status index, which is the kind minus one: kind 1 reads entry 0. The three tables
// have to keep the same order, because a row reads its name and description at one index and the
// touch handler reads two of them together.
const std::array<const char*, kKinds> typeName{"220284", "220285", "220286", "220287", "220288", "220289",
                                               "220295", "240031", "240031", "220291", "220292", "220293",
                                               "220294", "220296", "220297", "220298"};
const std::array<const char*, kKinds> typedesc{"220312", "220299", "220300", "220301", "220302", "220303",
                                               "220309", "220313", "220304", "220305", "220306", "220307",
                                               "220308", "220314", "220310", "220311"};
// The filled entries are exactly those of the candidate indices below; the two effect rows, 14 and
// 15, have none because touching them opens no window.
const std::array<const char*, kKinds> descriptionStr{
    "220357", "220354", "220355", "220315", "", "220316", "220318", "220356", "", "", "", "", "", "220319", "", ""};

} // namespace item_status

namespace {

// Status indices that get a row if the shop table has items for them. Indices 14 and 15 are absent
// because their rows depend on a running effect state instead. The order here is the order of the
// rows.
constexpr std::array<int, 8> kCandidates{0, 1, 2, 3, 5, 6, 7, 13};
constexpr int kEffectIconSize = 92;
constexpr float kItemIconSize = 116;
/// The chevron and the effect-state pictures.
constexpr const char* kSheet = "itemstatus";

std::string keyText(const char* key)
{
    // A null key and an empty key both give an empty text without a lookup, so the gaps in the
    // tables above can be passed in as they are.
    return key == nullptr || *key == '\0' ? std::string() : langText(key);
}

bool isEffectRow(int index)
{
    return index == item_status::kFirstEffectRow || index == item_status::kSecondEffectRow;
}

bool effectRuns(int32_t state)
{
    // The map holds end times by state. A state without an entry does not run, and one that ends
    // exactly now has already stopped, since the comparison is strict.
    const auto& times = WorldData::shared()->effectStateTimes;
    const auto found = times.find(state);
    return found != times.end() && found->second > WorldData::shared()->getWorldTime();
}

} // namespace

// --- the window ----------------------------------------------------------------------------------------------------

ItemStatusWindow::ItemStatusWindow() = default;
ItemStatusWindow::~ItemStatusWindow() = default;

void ItemStatusWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_viewBg", m_viewBg);
}

bool ItemStatusWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_zpv_common_name(kSheet, true);
    // Undoes the resource call above with the opposite flag and also releases the goods sprites.
    // The lambda captures nothing, so it does not depend on the window's members when it runs.
    setCleanupFunction([] {
        RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods);
        RVReloadRes::do_resource_by_zpv_common_name(kSheet, false);
    });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setWindowTitleName(langText("220180"), "");
    setShowUItype(kShowType);

    if (m_viewBg) {
        // The background is stretched to the height available and the list follows by the same
        // amount. If it grows from 600 to 750, the list moves down by 150 and becomes 150 taller,
        // which leaves its top edge in place when it is anchored at the bottom.
        const int before = static_cast<int>(m_viewBg->getContentSize().height);
        changeShowBgMaxH(m_viewBg);
        const int after = static_cast<int>(m_viewBg->getContentSize().height);
        const int grown = after - before;
        if (m_infoList) {
            const engine::Size size = m_infoList->getContentSize();
            m_infoList->setPositionY(m_infoList->getPositionY() - static_cast<float>(grown));
            m_infoList->setContentSize(engine::Size(std::trunc(size.width), std::trunc(size.height) + grown));
        }
    }
    if (m_infoList) {
        // Created after the resize, because the table copies the list's size at this point and
        // would otherwise keep the smaller height.
        m_tableView = engine::TableView::create(this, m_infoList->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setTouchPriority(kTableTouchPriority);
        m_tableView->setDelegate(this);
        m_infoList->addChild(m_tableView);
    }

    // The rows read their icons from this shared cache, so it is emptied and refilled each time
    // the window opens; the building level that filters the items may have risen since the last
    // time.
    auto& lists = ToolNewManager::getInstance()->statusTypeCache;
    lists.clear();
    for (int candidate : kCandidates) {
        const int kind = candidate + 1;
        engine::Array* items = getTypeList(kind);
        // The list is stored even when it is empty. Only a kind with at least one item gets a row,
        // and the row type is the index, not the kind.
        lists[kind] = items;
        if (!items->empty()) {
            m_rowTypes.push_back(candidate);
        }
    }
    // The effect rows come after the item rows. Whether they appear is decided once, here: a state
    // that starts or ends while the window is open does not change the row list.
    if (effectRuns(item_status::kFirstEffectState)) {
        m_rowTypes.push_back(item_status::kFirstEffectRow);
    }
    if (effectRuns(item_status::kSecondEffectState)) {
        m_rowTypes.push_back(item_status::kSecondEffectRow);
    }

    // The panel stays up until updateInfo takes it down. The callback is set before the message is
    // sent, so that it is already in place when the reply arrives.
    MainManagerController::getInstance()->showWaitingPanel();
    DcePlayerModify request;
    request.set_type(PlayerOp::ActiveEffects);
    NetManager* net = NetManager::getInstance();
    net->setCallbackFunc(engine::CallFuncO::create(this, &ItemStatusWindow::updateInfo, nullptr));
    net->SendMessage(kMessageId<DcePlayerModify>, request, true);
    return true;
}

void ItemStatusWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("220180"), "");
}

// Keeps the rows that are marked usable, have the status item type, belong to the kind and can be
// bought at the current main building level. The result may be empty but is not null, which init
// relies on when it calls empty() on it.
engine::Array* ItemStatusWindow::getTypeList(int kind)
{
    const int level = FunctionBuildingController::getInstance()->getMainBuildingLv();
    engine::Array* kept = engine::Array::create();
    if (const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("ShopItem")) {
        for (const auto& entry : *table) {
            auto* row = dynamic_cast<engine::Dictionary*>(entry.value.get());
            if (row && dict_read::integer(row, "isUse") == 1 && dict_read::integer(row, "type2") == kind &&
                dict_read::integer(row, "type") == kStatusItemType && level >= dict_read::integer(row, "buyLV")) {
                kept->addObject(row);
            }
        }
    }
    // An exchange sort, highest id first, needed because the order of the dictionary says nothing
    // about the ids. With ids 3, 7, 5 the first pass gives 7, 3, 5 and the second 7, 5, 3. The
    // lowest id therefore ends up last, and setType takes its icon from there.
    for (size_t i = 0; i < kept->count(); ++i) {
        for (size_t j = i; j < kept->count(); ++j) {
            if (dict_read::integer(kept->objectAt<engine::Dictionary>(i), "id") <
                dict_read::integer(kept->objectAt<engine::Dictionary>(j), "id")) {
                kept->exchangeObjectAtIndex(i, j);
            }
        }
    }
    return kept;
}

// Runs as the callback of the request made in init. Reloading makes the table ask for its cells
// again, and each cell then reads its times anew through setType and freshData.
void ItemStatusWindow::updateInfo(engine::Ref* /*object*/)
{
    MainManagerController::getInstance()->removeWaitingPanel();
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

unsigned ItemStatusWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_rowTypes.size());
}

engine::Size ItemStatusWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    // An index past the end gets an empty size, matching tableCellAtIndex, which returns no cell
    // for it.
    return idx < m_rowTypes.size() ? kRowSize : engine::Size();
}

engine::TableViewCell* ItemStatusWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_rowTypes.size()) {
        return nullptr;
    }
    // A recycled cell is refilled in place. The cast gives null both when there is nothing to
    // reuse and when the cell is of another type, and in either case a new one is made.
    if (auto* row = dynamic_cast<NewItemStatusTypeCell*>(table ? table->dequeueCell("") : nullptr)) {
        row->setData(m_rowTypes[idx], m_infoList);
        return row;
    }
    return NewItemStatusTypeCell::create(m_rowTypes[idx], m_infoList);
}

void ItemStatusWindow::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell)
{
    auto* row = dynamic_cast<NewItemStatusTypeCell*>(cell);
    if (!row || !row->getStatusCell()) {
        return;
    }
    const int index = row->getStatusCell()->getStatusIndex();
    // Effect rows have no items to use, so a touch on them does nothing. The range test protects
    // the table reads below, which would throw on a bad index.
    if (isEffectRow(index) || index < 0 || index >= item_status::kKinds) {
        return;
    }
    const auto at = static_cast<size_t>(index);
    // The item window wants the kind, hence index + 1: the row with index 5 opens kind 6, while
    // its texts are still read at 5.
    PopupWindowManager::getInstance()->addPopupInView(
        UseItemStatusWindow::create(index + 1, keyText(item_status::typeName.at(at)),
                                    keyText(item_status::descriptionStr.at(at))),
        true, false, false);
}

// --- a row ---------------------------------------------------------------------------------------------------------

bool NewItemStatusTypeCell::init(int index, engine::Node* listNode)
{
    if (!TableViewCell::init()) {
        return false;
    }
    setData(index, listNode);
    return true;
}

// The first call creates the content, later calls only change its type. The list node is therefore
// used only the first time; a recycled cell keeps the one it was created with.
void NewItemStatusTypeCell::setData(int index, engine::Node* listNode)
{
    if (m_statusCell) {
        m_statusCell->setType(index);
        return;
    }
    m_statusCell = ItemStatusTypeCell::create(index, listNode);
    if (m_statusCell) {
        // The child list is what keeps the content alive, as m_statusCell is a plain pointer.
        // Removing the child elsewhere would leave that pointer dangling.
        addChild(m_statusCell);
    }
}

// --- the content of a row ------------------------------------------------------------------------------------------

ItemStatusTypeCell::ItemStatusTypeCell() = default;
ItemStatusTypeCell::~ItemStatusTypeCell() = default;

void ItemStatusTypeCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_descTxt", m_descTxt);
    bind.member("m_timeTxt", m_timeTxt);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_barNode", m_barNode);
    bind.member("m_sprArrow", m_sprArrow);
    bind.member("m_progress", m_progress);
    bind.member("m_clickNode", m_clickNode);
}

bool ItemStatusTypeCell::init(int index, engine::Node* listNode)
{
    if (!RvAnimNode::init()) {
        return false;
    }
    m_statusIndex = index;
    m_ownerListNode = listNode;
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", false, engine::Vec2(), ItemStatusWindow::kRowSize.width,
                              ItemStatusWindow::kRowSize.height);
    loadLayoutFile(kLayout, this, this);
    setType(m_statusIndex);
    return true;
}

// Has to reset everything that an earlier type may have left behind, because recycled rows pass
// through here with a different index. Ends by reading the times and restarting the tick.
void ItemStatusTypeCell::setType(int index)
{
    // Clamped to 0 to 15, so that the at() calls below cannot throw. An index of 20 would be shown
    // as 15.
    m_statusIndex = std::clamp(index, 0, item_status::kKinds - 1);
    const auto at = static_cast<size_t>(m_statusIndex);
    if (m_iconNode) {
        m_iconNode->removeAllChildrenWithCleanup(true);
    }
    if (m_sprArrow) {
        // Shown again for every type, since the row may last have been an effect row, which hides
        // the arrow.
        m_sprArrow->setVisible(true);
    }
    if (m_nameTxt) {
        m_nameTxt->setString(keyText(item_status::typeName.at(at)));
    }
    if (m_descTxt) {
        m_descTxt->setString(keyText(item_status::typedesc.at(at)));
    }
    if (m_barNode) {
        // The old marker goes first; otherwise every reuse of the row would add three more
        // particle effects, and the tag lookup in freshData could find a stale one.
        if (m_barNode->getChildByTag(kMarkerTag)) {
            m_barNode->removeChildByTag(kMarkerTag, true);
        }
        engine::Node* marker = engine::Node::create();
        for (int i = 1; i <= 3; ++i) {
            if (SelfParticle* effect =
                    ParticleManager::createParticle("Loading_" + std::to_string(i), {}, 0, nullptr)) {
                marker->addChild(effect, 0);
            }
        }
        marker->setVisible(false);
        m_barNode->addChild(marker, 0, kMarkerTag);
    }
    if (isEffectRow(m_statusIndex)) {
        if (m_sprArrow) {
            m_sprArrow->setVisible(false);
        }
        if (m_iconNode) {
            if (engine::Sprite* bg = RVReloadRes::create_sprite("item_bg_green.png")) {
                RVUsualMeths::setSpriteMaxSize(bg, kEffectIconSize, false);
                m_iconNode->addChild(bg);
            }
            const char* picture =
                m_statusIndex == item_status::kFirstEffectRow ? "501051_status.png" : "501050_status.png";
            if (engine::Sprite* icon = RVReloadRes::create_sprite(picture)) {
                RVUsualMeths::setSpriteMaxSize(icon, kEffectIconSize, false);
                m_iconNode->addChild(icon);
            }
        }
    } else {
        auto& lists = ToolNewManager::getInstance()->statusTypeCache;
        // The cache is keyed by kind, so index 3 looks under 4. A missing or empty list leaves the
        // icon node empty.
        const auto found = lists.find(m_statusIndex + 1);
        engine::Array* items = found == lists.end() ? nullptr : found->second.getObject();
        if (items && !items->empty() && m_iconNode) {
            // The list is sorted by falling id, so the last entry is the item with the lowest id
            // of the kind.
            const auto* last = dynamic_cast<const engine::Dictionary*>(items->lastObject());
            RVUsualMeths::addItemIconToNode(dict_read::integer(last, "shopItemID"), m_iconNode,
                                            engine::Size(kItemIconSize, kItemIconSize), nullptr, nullptr, nullptr);
        }
    }
    freshData();
    // Scheduled after freshData on purpose: freshData stops the tick when no time is left. For
    // such a row the tick fires once more, finds nothing left and stops itself again.
    unschedule(&ItemStatusTypeCell::updateTime);
    schedule(&ItemStatusTypeCell::updateTime, kTickSeconds);
}

// Recomputes the remaining time from the stored end time instead of counting down, so late or
// skipped ticks cause no drift. With no entry for the kind the remainder stays 0 and the row takes
// the idle path at the end.
void ItemStatusTypeCell::freshData()
{
    m_remainSeconds = 0;
    int total = 0;
    auto& times = ToolNewManager::getInstance()->stateToolStatus;
    const auto found = times.find(m_statusIndex + 1);
    if (found != times.end() && found->second) {
        const double end = dict_read::number(found->second, "endTime");
        const double start = dict_read::number(found->second, "startTime");
        const double now = WorldNewManager::getTime();
        // The fraction is cut off, so a status with 0.6 seconds left already counts as over.
        m_remainSeconds = static_cast<int>(end - now);
        total = static_cast<int>(end - start);
    }
    RegionalController* regional = RegionalController::shared();
    if (m_remainSeconds > 0) {
        if (m_barNode) {
            m_barNode->setVisible(true);
        }
        // Keeps the division below from meeting a zero or negative duration when the start and end
        // times do not differ by at least a second.
        total = std::max(total, 1);
        // The share of the duration that is left. With start 1000, end 1600 and now 1450, 150 of
        // 600 seconds remain and the bar is scaled to 0.25. The cap matters when now lies before
        // the start, where the share would exceed 1.
        const auto share = std::min(1.0F, static_cast<float>(static_cast<double>(m_remainSeconds) / total));
        if (m_progress) {
            m_progress->setScaleX(share);
            if (engine::Node* marker = m_barNode ? m_barNode->getChildByTag(kMarkerTag) : nullptr) {
                // Follows the right end of the shrinking bar: at a width of 400 and a share of
                // 0.25 it sits 100 to the right of the bar's position.
                marker->setPositionX(m_progress->getPositionX() + m_progress->getContentSize().width * share);
                marker->setVisible(false);
            }
        }
        if (m_timeTxt) {
            m_timeTxt->setString(regional->getLangForKey1("260002", RV_SECTOA(m_remainSeconds)));
        }
        return;
    }
    if (m_progress) {
        m_progress->setScaleX(0);
    }
    if (m_timeTxt) {
        m_timeTxt->setString(regional->getLangForKey1("260002", RV_SECTOA(0)));
    }
    if (m_barNode) {
        m_barNode->setVisible(false);
    }
    // Nothing is left to count, so the tick ends here; setType, resetTime or onEnter start it
    // again.
    unschedule(&ItemStatusTypeCell::updateTime);
}

void ItemStatusTypeCell::updateTime(float /*dt*/)
{
    freshData();
}

// Notification handler. The object carries a kind, and a row reacts only to its own: index 2
// answers to 3. A null object or one of another type is ignored.
void ItemStatusTypeCell::resetTime(engine::Ref* object)
{
    const auto* kind = dynamic_cast<const engine::Integer*>(object);
    if (!kind || kind->getValue() != m_statusIndex + 1) {
        return;
    }
    freshData();
    unschedule(&ItemStatusTypeCell::updateTime);
    // Needed because an idle row has stopped its tick; without the restart a status that has just
    // begun would show its first value and then stand still.
    schedule(&ItemStatusTypeCell::updateTime, kTickSeconds);
}

void ItemStatusTypeCell::onEnter()
{
    RvAnimNode::onEnter();
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &ItemStatusTypeCell::resetTime, "msg.item.status.time.change");
    // While the row was outside the scene it had neither tick nor observer, so the times are read
    // again before the tick resumes.
    freshData();
    schedule(&ItemStatusTypeCell::updateTime, kTickSeconds);
}

void ItemStatusTypeCell::onExit()
{
    // Mirrors onEnter: the tick and the observer are dropped before the base class leaves, so no
    // notification reaches a row that is no longer shown.
    unschedule(&ItemStatusTypeCell::updateTime);
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this,
                                                                                       "msg.item.status.time.change");
    RvAnimNode::onExit();
}
