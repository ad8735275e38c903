// The equipment upgrade page: materials listed and picked, the experience preview, the request and the effect that
// follows the refreshed equipment list.
#include "view/popup/equip/EquipLevelUpWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/EquipController.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/equip/EquipSellCell.h"
#include "view/popup/equip/EquipShow.h"

#include "DceEquipUp.pb.h"
#include "MessageTable.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kPageUiType = 5;
constexpr float kBgX = -390;
constexpr float kBgY = -390;
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
// The material table and the page itself claim touches with this same value.
constexpr int kTouchPriority = 1;
constexpr float kFrameScale = 0.9F;
// Half of one blink: the added bar fades out for this long and in again for as long, so a full
// cycle takes one second.
constexpr float kBlinkSeconds = 0.5F;
constexpr float kParticlesLast = 0.5F;
constexpr int kWaitingOpacity = 64;
constexpr float kTipSeconds = 7.0F;
constexpr int kTipForever = 2147483647;
// An index counted from zero, so 2 reads the third entry of `paraValues`.
constexpr int kExperienceParameter = 2;

using Boxed = engine::BoxedValue<int>;

// The value comes from the piece's table row, not from the piece's own state. A null piece gives
// 0, so callers need no check of their own before reading a column.
int rowInt(const EquipStructure* piece, std::string_view key)
{
    return piece ? dict_read::integer(piece->equipRow.getObject(), key) : 0;
}

// The table has one row per level and one column per quality. The `{}` in `format` is filled with
// the quality, so "lvUpExp{}" at level 4 and quality 3 reads column "lvUpExp3" of the row keyed
// "4". The pattern arrives at run time, hence `fmt::runtime`; it must hold no second placeholder,
// or fmt throws.
int levelColumn(const char* format, int level, int quality)
{
    const engine::Dictionary* levels = record_services::table("equipLevelup");
    const auto* row = levels ? levels->objectAs<engine::Dictionary>(RV_ITOA(level)) : nullptr;
    return dict_read::integer(row, fmt::format(fmt::runtime(format), quality));
}

/// What a material gives: a piece its "worthExp", a unit its item's "para3".
int worthOf(engine::Ref* material)
{
    if (const auto* piece = dynamic_cast<EquipStructure*>(material)) {
        // The worth depends on the level and quality of the fed piece; the experience it has
        // gathered towards its next level is not counted.
        return levelColumn("worthExp{}", piece->equip.level(), rowInt(piece, "quality"));
    }
    if (const auto* item = dynamic_cast<ToolDataInfo*>(material)) {
        // An item with fewer than three parameters is worth 0 rather than being read past its end.
        return item->paraValues.size() > kExperienceParameter ? item->paraValues[kExperienceParameter] : 0;
    }
    return 0;
}

// A unit is a dictionary made by `getShowItemList`, with the item under "item" and a flag under
// "timeLimit". A piece is not a dictionary, so this returns null for it, which is how callers tell
// the two kinds of row apart.
ToolDataInfo* unitItem(engine::Ref* entry)
{
    auto* unit = dynamic_cast<engine::Dictionary*>(entry);
    return unit ? dynamic_cast<ToolDataInfo*>(unit->objectForKey("item")) : nullptr;
}

// The value is the flag that `getShowItemList` stores, 1 for a time-limited unit and 0 for a
// permanent one, not a remaining time. An entry that is no unit gives 0 as well.
int unitLimit(engine::Ref* entry)
{
    auto* unit = dynamic_cast<engine::Dictionary*>(entry);
    const auto* limit = unit ? dynamic_cast<Boxed*>(unit->objectForKey("timeLimit")) : nullptr;
    return limit ? limit->getValue() : 0;
}

/// The list in the order that sorting by `shortEquipOrItem` gives, each element's key read once, since the list may
/// hold thousands of units: the units first, time-limited before permanent and, among permanent ones, those of the
/// smaller stock first; then the pieces from the lowest quality. Equal keys keep their order, as the merge sort keeps
/// them.
engine::Array* sortedForShow(const engine::Array* list)
{
    // The key is compared number by number from the left: first the kind of entry, then the limit
    // or quality, then the stock. A limited unit gets {0, -1, 0}, a permanent one with 5 in stock
    // {0, 0, 5} and a piece of quality 2 {1, 2, 0}, which is also their order in the list.
    struct Keyed {
        engine::Ref* element = nullptr;
        std::array<int, 3> key{};
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list->count());
    for (engine::Ref* element : *list) {
        if (const auto* piece = dynamic_cast<EquipStructure*>(element)) {
            keyed.push_back({element, {1, rowInt(piece, "quality"), 0}});
        } else if (ToolDataInfo* item = unitItem(element)) {
            const int limit = unitLimit(element);
            // The limit is negated so that 1 becomes -1 and sorts ahead of 0. Limited units leave
            // the stock out of the key and so keep the order they came in.
            keyed.push_back({element, {0, -limit, limit > 0 ? 0 : item->getCNT()}});
        } else {
            // An entry that is neither a piece nor a unit goes to the end instead of being
            // dropped.
            keyed.push_back({element, {2, 0, 0}});
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    engine::Array* sorted = engine::Array::create();
    for (const Keyed& entry : keyed) {
        sorted->addObject(entry.element);
    }
    return sorted;
}

// Turns experience into a horizontal bar scale: 50 of 200 gives 0.25, and 300 of 200 is held at 1
// so that the bar does not outgrow its frame.
float ratio(int experience, int need)
{
    // A level without a need counts as full, so the bar never divides by nothing.
    if (need <= 0) {
        return 1;
    }
    return std::clamp(static_cast<float>(experience) / static_cast<float>(need), 0.0F, 1.0F);
}

// The effect is left out quietly when the layout has no such node or the particle cannot be made.
// Nothing here removes it again; `onAnimi2Complete` clears the node.
void addParticle(engine::Node* parent, const char* name, int z)
{
    if (!parent) {
        return;
    }
    if (SelfParticle* particle = ParticleManager::createParticle(name, engine::Vec2(0, 0), 0, nullptr)) {
        parent->addChild(particle, z);
    }
}

} // namespace

EquipLevelUpWindow::EquipLevelUpWindow() = default;

EquipLevelUpWindow::~EquipLevelUpWindow()
{
    m_shownList = nullptr;
    m_itemUnits = nullptr;
    if (m_selected) {
        m_selected->removeAllObjects();
    }
    m_selected = nullptr;
}

EquipLevelUpWindow* EquipLevelUpWindow::create(EquipStructure* piece)
{
    auto* window = new EquipLevelUpWindow();
    // The piece must be in place before `init`, which already draws it through `showEquips`.
    window->m_piece = piece;
    // The id is kept beside the object because the equipment records may later hold another object
    // for the same piece; `refetchPiece` and `reflushEquipsByDse` look it up again by this id.
    window->m_pieceId = piece ? piece->equip.id() : -1;
    if (!window->init()) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool EquipLevelUpWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    // The selection and the unit array must exist before `showEquips` runs at the end, since the
    // list code uses both without a null check.
    m_selected = engine::Dictionary::create();
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, engine::Vec2(kBgX, kBgY), kBgWidth, kBgHeight);
    m_itemUnits = engine::Array::create();
    loadLayoutFile(kLayout, this, this);
    setWindowTitleName(langText("220446"), "");
    RVUsualMeths::setButtonLabelStr(m_levelupButton, langText("220441"));

    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    // The extra window height is shared out around the middle. With 100 extra, the top part moves
    // up 50, the lower part and the list move down 50, and the list and the shadow become 100
    // taller.
    const float e = getWindowExtHeight();
    if (m_topNode) {
        m_topNode->setPositionY(m_topNode->getPositionY() + 0.5F * e);
    }
    if (m_downNode) {
        m_downNode->setPositionY(m_downNode->getPositionY() - 0.5F * e);
    }
    if (m_shadowNode) {
        m_shadowNode->setPositionY(m_shadowNode->getPositionY() - 0.5F * e);
        m_shadowNode->setContentSize(engine::Size(screen.width, m_shadowNode->getContentSize().height + e));
    }
    if (m_scrollArea) {
        m_scrollArea->setPositionY(m_scrollArea->getPositionY() - 0.5F * e);
        m_scrollArea->setContentSize(engine::Size(kRowWidth, m_scrollArea->getContentSize().height + e));
        // `m_shownList` is still null here, so if the table asks for its rows while it is created,
        // it is told there are none. `showEquips` below fills the list and reloads.
        m_tableView = engine::TableView::create(this, m_scrollArea->getContentSize());
        if (m_tableView) {
            m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
            m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
            m_tableView->setDelegate(this);
            m_tableView->setTouchPriority(kTouchPriority);
            m_scrollArea->addChild(m_tableView);
        }
    }
    if (m_topTip) {
        m_topTip->setString(langText("290014"));
    }
    showEquips(false);
    claimTouches(kTouchPriority, true);
    return true;
}

void EquipLevelUpWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("levelupButton", m_levelupButton);
    bind.member("shadowNode", m_shadowNode);
    bind.member("scrollArea", m_scrollArea);
    bind.member("topNode", m_topNode);
    bind.member("downNode", m_downNode);
    bind.member("effNode1", m_effNode1);
    bind.member("effNode2", m_effNode2);
    bind.member("m_specialNode", m_specialNode);
    bind.member("iconNode", m_iconNode);
    bind.member("equipName", m_equipName);
    bind.member("attrName_1", m_attrName1);
    bind.member("attrNum_1", m_attrNum1);
    bind.member("attrName_2", m_attrName2);
    bind.member("attrNum_2", m_attrNum2);
    bind.member("m_topTip", m_topTip);
    bind.member("m_expTxt", m_expTxt);
    bind.member("m_expBar", m_expBar);
    bind.member("m_expBarAdd", m_expBarAdd);
    bind.member("m_upArrow2", m_upArrow2);
    bind.handler("onLevelupClick", this, &EquipLevelUpWindow::onLevelupClick);
}

void EquipLevelUpWindow::onEnter()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageUiType);
    }
    // This is the message that carries the page on after an upgrade: it leads to the effect, the
    // new list and the new experience bar.
    observeUntilExit("msgEquipListUpdate", &EquipLevelUpWindow::reflushEquipsByDse);
    // A refused upgrade brings no list; its reply still frees the button.
    observeUntilExit("msgEquipUp", &EquipLevelUpWindow::dropWaitingPanel);
    BasePopWindow::onEnter();
    // A list that came while another page covered this one may have replaced or sold the piece.
    if (m_shownList && !refetchPiece()) {
        // Closed on the next frame, once the page has finished coming back.
        scheduleOnce([](float) { PopupWindowManager::getInstance()->goBackPopupView(); }, "pieceGone", 0);
    }
}

void EquipLevelUpWindow::onExit()
{
    BasePopWindow::onExit();
}

// Only a different object under the same id causes a rebuild; if the records still hold the same
// one, the list and the picks stay as they are. On false nothing has been changed, and the caller
// decides what to do.
bool EquipLevelUpWindow::refetchPiece()
{
    EquipStructure* current = EquipController::getInstance()->getEquipById(m_pieceId);
    if (!current) {
        return false;
    }
    if (current != m_piece.getObject()) {
        m_piece = current;
        // The picks are keyed by row index and mean nothing once the rows change, so they go
        // before `showEquips` reloads the table and the rows ask whether they are selected.
        m_selected->removeAllObjects();
        showEquips(false);
    }
    return true;
}

// Each single unit becomes a row of its own, so that a player can pick an exact number. An item
// with 2 limited and 3 permanent units gives five dictionaries, all pointing to the same
// `ToolDataInfo`. The returned array is the member itself, emptied and refilled by the next call,
// so a caller that wants to keep the entries must copy them, as `showEquips` does.
engine::Array* EquipLevelUpWindow::getShowItemList()
{
    m_itemUnits->removeAllObjects();
    ToolNewManager* tools = ToolNewManager::getInstance();
    for (const int id : kExperienceItems) {
        ToolDataInfo* item = tools->getToolInfoByIdHandle(id);
        if (!item || item->getCNT() == 0) {
            continue;
        }
        const auto addUnits = [&](int count, int limited) {
            for (int i = 0; i < count; ++i) {
                engine::Dictionary* unit = engine::Dictionary::create();
                unit->setObject(item, "item");
                unit->setObject(Boxed::create(limited), "timeLimit");
                m_itemUnits->addObject(unit);
            }
        };
        addUnits(item->getCountWithLimitedTime(), 1);
        addUnits(item->getCountPermanent(), 0);
    }
    return m_itemUnits;
}

// True means that `a` belongs after `b`: a piece against a unit gives true, and units are listed
// first. `sortedForShow` states the same order through its keys, so a change to one has to be made
// in the other too.
bool EquipLevelUpWindow::shortEquipOrItem(engine::Ref* a, engine::Ref* b)
{
    const auto* pieceA = dynamic_cast<EquipStructure*>(a);
    const auto* pieceB = dynamic_cast<EquipStructure*>(b);
    ToolDataInfo* itemA = unitItem(a);
    ToolDataInfo* itemB = unitItem(b);
    if (pieceA && itemB) {
        return true;
    }
    if (itemA && pieceB) {
        return false;
    }
    if (pieceA && pieceB) {
        return rowInt(pieceB, "quality") < rowInt(pieceA, "quality");
    }
    if (itemA && itemB) {
        const int limitA = unitLimit(a);
        const int limitB = unitLimit(b);
        // As soon as one of the two is limited the stock no longer matters. Two limited units
        // compare 1 < 1, which is false both ways, so they count as equal.
        if (limitA > 0 || limitB > 0) {
            return limitA < limitB;
        }
        return itemA->getCNT() > itemB->getCNT();
    }
    return false;
}

// Gives 0 without a piece or when the table has no value for it, and `ratio` then draws a full
// bar.
int EquipLevelUpWindow::need() const
{
    return m_piece ? levelColumn("lvUpExp{}", m_piece->equip.level(), rowInt(m_piece, "quality")) : 0;
}

// Rebuilds the whole page from `m_piece`: materials, icon, name, bonuses and bar. It sets the
// running experience back to the piece's own, so the selection has to be empty when it is called;
// otherwise rows would look picked while the preview counted nothing for them.
void EquipLevelUpWindow::showEquips(bool /*unused*/)
{
    engine::Array* shown = engine::Array::create();
    shown->addObjectsFromArray(getShowItemList());
    if (const engine::Dictionary* pieces = EquipController::getInstance()->equipMap) {
        for (const auto& entry : *pieces) {
            auto* piece = dynamic_cast<EquipStructure*>(entry.value.get());
            // The piece being levelled cannot be fed to itself, and worn pieces are not offered.
            if (piece && piece != m_piece.getObject() && piece->equip.iswear() == 0) {
                shown->addObject(piece);
            }
        }
    }
    m_shownList = sortedForShow(shown);
    if (m_tableView) {
        m_tableView->reloadData();
    }

    EquipStructure* piece = m_piece;
    const int level = piece ? piece->equip.level() : 1;
    equip_show::putIcon(m_iconNode, piece, kFrameScale);
    equip_show::putLevel(m_iconNode, level);
    if (m_equipName) {
        m_equipName->setString(fmt::format(
            "{} lv.{}", langText(dict_read::text(piece ? piece->itemRow.getObject() : nullptr, "name")), level));
    }
    // The marker of the previous drawing is taken off first, or repeated refreshes would pile
    // markers up on the node.
    if (m_specialMarker) {
        m_specialMarker->removeFromParent();
        m_specialMarker = nullptr;
    }
    const engine::Dictionary* equipRow = piece ? piece->equipRow.getObject() : nullptr;
    m_specialMarker = equip_show::showBonuses({m_attrName1, m_attrNum1, m_attrName2, m_attrNum2}, equipRow, level,
                                              {.valuesFollowNames = true, .markerParent = m_specialNode});
    if (m_upArrow2) {
        m_upArrow2->setVisible(equip_show::namesBonus(dict_read::text(equipRow, "att2_des")));
    }

    const int experience = piece ? piece->equip.exp() : 0;
    const int needed = need();
    if (m_expTxt) {
        m_expTxt->setString(fmt::format("{} / {}", experience, needed));
    }
    const float filled = ratio(experience, needed);
    if (m_expBar) {
        m_expBar->setScaleX(filled);
    }
    // The preview starts from the piece's own experience; `tableCellTouched` adds and subtracts
    // the worth of the picks from here.
    m_runningExp = experience;
    if (m_expBarAdd) {
        m_expBarAdd->setScaleX(filled);
        // Without this, each refresh would add another endless blink to the one already running.
        m_expBarAdd->stopAllActions();
        m_expBarAdd->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeOut::create(kBlinkSeconds), engine::FadeIn::create(kBlinkSeconds))));
    }
}

// With 40 of 200 gathered and picks worth 60, the text reads "40(+60) / 200" and the added bar
// stands at 0.5. The plain bar keeps the real experience. Beyond the need the bar stays full while
// the text goes on counting.
void EquipLevelUpWindow::showPreview()
{
    const int needed = need();
    if (m_expBarAdd) {
        m_expBarAdd->setScaleX(ratio(m_runningExp, needed));
    }
    const int experience = m_piece ? m_piece->equip.exp() : 0;
    if (m_expTxt) {
        const int added = m_runningExp - experience;
        m_expTxt->setString(added < 1 ? fmt::format("{} / {}", experience, needed)
                                      : fmt::format("{}(+{}) / {}", experience, added, needed));
    }
}

engine::TableViewCell* EquipLevelUpWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (!m_shownList || idx >= m_shownList->count()) {
        return nullptr;
    }
    auto* cell = dynamic_cast<EquipSellCell*>(table->dequeueCell(""));
    if (!cell) {
        cell = EquipSellCell::create(false, idx);
    }
    if (cell) {
        // The index is handed to the row because `tableCellTouched` later reads it back to find
        // the material.
        cell->setEquipOrItemData(m_shownList->objectAtIndex(idx), false, idx);
        // Set for both states, since a reused row still shows the tick of the material it held
        // before.
        cell->setSelected(m_selected->objectForKey(static_cast<intptr_t>(idx)) != nullptr);
    }
    return cell;
}

unsigned EquipLevelUpWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_shownList ? static_cast<unsigned>(m_shownList->count()) : 0;
}

// A touch toggles the row: with 40 running, picking a material worth 30 gives 70, and touching it
// again gives 40. The row's index is checked against the current list before it is used.
void EquipLevelUpWindow::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell)
{
    auto* row = dynamic_cast<EquipSellCell*>(cell);
    if (!row || !m_shownList || row->getListIndex() >= m_shownList->count()) {
        return;
    }
    const auto index = static_cast<intptr_t>(row->getListIndex());
    engine::Ref* material = m_shownList->objectAtIndex(static_cast<size_t>(index));
    // For a unit the item itself is stored, not its dictionary, because `worthOf` and the request
    // both look for a `ToolDataInfo`.
    engine::Ref* value = dynamic_cast<EquipStructure*>(material) ? material : unitItem(material);
    if (!value) {
        return;
    }
    const int worth = worthOf(value);
    int change = 0;
    if (m_selected->objectForKey(index)) {
        m_selected->removeObjectForKey(index);
        change -= worth;
    } else {
        // The key is the row index, not an id: several units share one item object, and each must
        // be able to be picked separately.
        m_selected->setObject(value, index);
        change += worth;
    }
    row->setSelected(m_selected->objectForKey(index) != nullptr);
    m_runningExp += change;
    showPreview();
}

// Sends the picks to the server and changes neither the piece nor the selection. The picks stay
// until the refreshed list arrives, so after a refusal they are still there.
void EquipLevelUpWindow::onLevelupClick()
{
    if (m_selected->count() == 0 || !m_piece) {
        return;
    }
    // A piece may not pass the player's level: at player level 10 a piece of level 9 can be fed,
    // one of level 10 only brings up the tip.
    if (m_piece->equip.level() >= WorldData::shared()->playerInfo.level) {
        RVUsualMeths::flyTip("", "", langText("220515"), kTipSeconds, 0.0F, false, kTipForever);
        return;
    }
    dropWaitingPanel();
    m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_levelupButton, kWaitingOpacity);
    // Remembered now because `m_piece` is replaced when the list arrives; `onAnimi1Complete`
    // compares against it to see whether a level was gained.
    m_levelBefore = m_piece->equip.level();
    DceEquipUp request;
    request.set_equipid(m_piece->equip.id());
    for (const auto& entry : *m_selected) {
        if (const auto* piece = dynamic_cast<EquipStructure*>(entry.value.get())) {
            request.add_equiplist(piece->equip.id());
        } else if (const auto* item = dynamic_cast<ToolDataInfo*>(entry.value.get())) {
            // An item's id is added once per picked unit, so three units of one item put the same
            // id in the list three times.
            request.add_itemlist(item->id);
        }
    }
    NetManager::getInstance()->SendMessage(kMessageId<DceEquipUp>, request, true);
}

void EquipLevelUpWindow::dropWaitingPanel()
{
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
}

// The new piece is taken over at once, but the page is redrawn a step later, in
// `onAnimi1Complete`, which runs as an action on `m_effNode2`.
void EquipLevelUpWindow::reflushEquipsByDse(engine::Ref* /*object*/)
{
    dropWaitingPanel();
    if (m_expBarAdd) {
        m_expBarAdd->setScaleX(0);
    }
    EquipStructure* current = EquipController::getInstance()->getEquipById(m_pieceId);
    if (!current) {
        // The piece is gone (sold or fed elsewhere): there is nothing left to level up here.
        PopupWindowManager::getInstance()->goBackPopupView();
        return;
    }
    m_piece = current;
    // The lower z puts this burst beneath the level-up particles that `onAnimi1Complete` adds to
    // the same node at 0.
    addParticle(m_effNode2, "equip_LevelUp_Boom", -1);
    if (m_effNode2) {
        m_effNode2->runAction(engine::Sequence::create(
            engine::DelayTime::create(0), engine::CallFunc::create(this, &EquipLevelUpWindow::onAnimi1Complete)));
    }
}

void EquipLevelUpWindow::onAnimi1Complete()
{
    // Feeding may add experience without reaching the next level; these two effects are kept for a
    // real gain, for example from 4 to 5.
    if (m_piece && m_levelBefore < m_piece->equip.level()) {
        addParticle(m_effNode2, "equip_LevelUp_Pdot", 0);
        addParticle(m_effNode2, "equip_LevelUp_Pline", 0);
    }
    if (m_effNode2) {
        m_effNode2->runAction(
            engine::Sequence::create(engine::DelayTime::create(kParticlesLast),
                                     engine::CallFunc::create(this, &EquipLevelUpWindow::onAnimi2Complete)));
    }
    // The old indexes must be gone before `showEquips` reloads, or rows of the new list would come
    // up ticked.
    m_selected->removeAllObjects();
    showEquips(false);
}

// Runs half a second after the redraw and takes every child off the effect node, so nothing
// lasting should be placed there.
void EquipLevelUpWindow::onAnimi2Complete()
{
    if (m_effNode2) {
        m_effNode2->removeAllChildren();
    }
    m_selected->removeAllObjects();
}
