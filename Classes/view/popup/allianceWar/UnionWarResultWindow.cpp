/*
 * Lists the alliance's past battles in a popup table. init loads the layout, stretches the list
 * along with the background, builds the table over it and sends the request; the answer comes back
 * to getServerDataBack, which turns the entries into records in m_recordArr and reloads the table.
 * The table callbacks read that vector by index and fill a new or recycled row through setData.
 * Touches on the list are followed beside the table's own scrolling, so that a pull past its end
 * can bring up the spinner.
 */
#include "view/popup/allianceWar/UnionWarResultWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/ListSpinner.h"

#include "DceAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kCommonSheet = "Zpv_Common/Zpv_Common_%d.plist";
constexpr int kCommonSheet205 = 205;
constexpr int kPageShowType = 5;
constexpr int kTableTouchPriority = 1;
/// Under the table's, and leaving the touches to it.
constexpr int kTouchPriority = 0;
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
constexpr int kIconSize = 74;
/// A monster's attack: the attacker is the monster of the record.
constexpr int kMonsterAttack = 8;
constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
constexpr int64_t kMinute = 60;

const engine::Color3B kWonResult{0, 171, 220};
const engine::Color3B kWonText{101, 153, 178};
const engine::Color3B kLost{148, 148, 148};

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

void show(RVLabel* label, const std::string& text, const engine::Color3B& colour)
{
    if (label) {
        label->setString(text);
        label->setColor(colour);
    }
}

} // namespace

// --- a record's row
// ----------------------------------------------------------------------------------------------------

UnionWarResultCell::UnionWarResultCell() = default;
UnionWarResultCell::~UnionWarResultCell() = default;

// The layout comes before setData, because loading it is what binds the labels and the icon node
// that setData fills. A layout that fails to load does not fail the row: it keeps its default size
// and the unbound members are skipped.
bool UnionWarResultCell::init(UnionFightDataInfo* record, int index)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setData(record, index);
    return true;
}

void UnionWarResultCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_resultTxt1", m_resultTxt1);
    bind.member("m_resultTxt2", m_resultTxt2);
    bind.member("m_attTxt", m_attTxt);
    bind.member("m_defTxt", m_defTxt);
    bind.member("m_timeTxt", m_timeTxt);
    bind.member("m_iconNode", m_iconNode);
}

std::string UnionWarResultCell::sideText(const std::string& abbreviation, const std::string& name)
{
    // The limit counts bytes while the cut counts characters, so a multi-byte letter is not split.
    // "(ABC)Dragonslayer" has 17 bytes and stays whole; "(ABC)Dragonslayers" has 18 and becomes
    // "(ABC)Dragonslaye...".
    std::string text = abbreviation.empty() ? name : "(" + abbreviation + ")" + name;
    if (text.size() > kLongestSide) {
        text = RVUsualMeths::subStrByUTF8(text, 0, kCutCharacters) + "...";
    }
    return text;
}

std::string UnionWarResultCell::ageText(int64_t seconds)
{
    std::string text;
    if (seconds >= kDay) {
        // The largest unit that fits wins and the division drops the rest: 90000 seconds show as 1
        // day, 7300 as 2 hours, 150 as 2 minutes.
        text = RV_ITOA(static_cast<int>(seconds / kDay)) + langText("160019");
    } else if (seconds >= kHour) {
        text = RV_ITOA(static_cast<int>(seconds / kHour)) + langText("160018");
    } else if (seconds < kMinute) {
        // Anything under a minute shows as 1, not 0. That includes a negative age, which comes up
        // when the record's time lies ahead of the local clock.
        text = "1" + langText("160017");
    } else {
        text = RV_ITOA(static_cast<int>(seconds / kMinute)) + langText("160017");
    }
    return text + " " + langText("160020");
}

// Serves both a new row and a recycled one, so it has to set everything that differs between
// records. A null record is stored and returns before any label is touched.
void UnionWarResultCell::setData(UnionFightDataInfo* record, int index)
{
    m_fightInfo = record;
    m_index = index;
    if (!record) {
        return;
    }
    // A monster's record names no monster in the reply; its attacker shows as the reply names it.
    std::string attacker = record->getAttackName();
    if (record->getType() == kMonsterAttack && !record->getMonsterId().empty()) {
        attacker = RVUsualMeths::getNameByPropId(record->getMonsterId());
    }
    const std::string a = sideText(record->getAttAsn(), attacker);
    const std::string d = sideText(record->getDefAsn(), record->getDefName());
    const bool won = record->getWin() == 1;
    const bool attacked = record->getSelfIsAtt();
    const engine::Color3B& resultColour = won ? kWonResult : kLost;
    const engine::Color3B& textColour = won ? kWonText : kLost;
    // The two labels take the same pair of texts in opposite order, so one names the win and the
    // other the defeat, both in the colour of this record's outcome.
    show(m_resultTxt1, langText(won ? "230564" : "230565"), resultColour);
    show(m_resultTxt2, langText(won ? "230565" : "230564"), resultColour);
    // The labels go by whose side it is, not by role: m_attTxt takes the player's own side and
    // m_defTxt the opponent. After a defence, attacked is false and m_attTxt shows the defender's
    // text.
    show(m_attTxt, attacked ? a : d, textColour);
    show(m_defTxt, attacked ? d : a, textColour);

    if (m_iconNode) {
        // A recycled row still carries the last record's icon; without this the new one would be
        // laid on top of it.
        m_iconNode->removeAllChildrenWithCleanup(true);
        if (engine::Sprite* icon =
                RVReloadRes::create_sprite(attacked ? "durodedo_zhan_gongji.png" : "durodedo_zhan_fangyu.png")) {
            if (!won) {
                RVUsualMeths::makeSpriteGray(icon, true, false);
            }
            RVUsualMeths::setSpriteMaxSize(icon, kIconSize, true);
            m_iconNode->addChild(icon);
        }
    }
    const WorldData* world = WorldData::shared();
    // The record's time goes through changeTime before it is compared with the local clock, and
    // both operands are 64 bits wide when subtracted.
    const int64_t age = int64_t{world->getLocalTime()} - world->changeTime(static_cast<int64_t>(record->getTime()));
    show(m_timeTxt, ageText(age), textColour);
}

// --- the page
// ----------------------------------------------------------------------------------------------------------

UnionWarResultWindow::UnionWarResultWindow() = default;
UnionWarResultWindow::~UnionWarResultWindow() = default;

bool UnionWarResultWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShowUItype(kPageShowType);
    // Before the layout: its notice draws from the sheet.
    holdSheet(kCommonSheet, kCommonSheet205);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    if (m_bgNode) {
        // Measured on both sides of changeShowBgHeight, because the list has to follow whatever
        // that call adds. If the background goes from 700 to 900, the list becomes 200 taller and
        // moves down by 200, so the extra room opens at its lower end.
        const float before = m_bgNode->getContentSize().height;
        changeShowBgHeight(m_bgNode);
        const float grown = m_bgNode->getContentSize().height - before;
        RVUsualMeths::addWindowBg(m_bgNode, "tongyong_di01.png", true, kBgOrigin, kBgWidth, kBgHeight);
        if (m_infoList) {
            const engine::Size size = m_infoList->getContentSize();
            m_infoList->setContentSize({size.width, size.height + grown});
            m_infoList->setPositionY(m_infoList->getPositionY() - grown);
        }
    }
    if (m_infoList) {
        // Made after the list is stretched: the table takes its view size from the list here and
        // is not resized later in init.
        m_tableView = engine::TableView::create(this, m_infoList->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setTouchPriority(kTableTouchPriority);
        m_infoList->addChild(m_tableView);
    }
    // Sent last, when the table that the answer reloads is already in place.
    requestData();
    return true;
}

void UnionWarResultWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_bgNode", m_bgNode);
    bind.member("m_tip", m_tip);
    bind.member("noResultNode", noResultNode);
}

void UnionWarResultWindow::onEnter()
{
    setWindowTitleName(langText("230550"), "");
    BasePopWindow::onEnter();
    // The page needs the same touches as the table: the table scrolls with them while the page
    // looks, at their end, at how far the list was pulled.
    claimTouches(kTouchPriority, false);
}

void UnionWarResultWindow::requestData()
{
    DceAllianceOpt request;
    // The id is held as text and sent as a number; text without leading digits becomes 0.
    request.set_allianceid(std::atoi(WorldData::shared()->playerInfo.getAllianceId().c_str()));
    request.set_type(AllianceOp::WarRecords);
    NetManager* net = NetManager::getInstance();
    net->setCallbackFunc(engine::CallFuncO::create(this, &UnionWarResultWindow::getServerDataBack, nullptr));
    net->SendMessage(kMessageId<DceAllianceOpt>, request, true);
}

void UnionWarResultWindow::getServerDataBack(engine::Ref* object)
{
    // An answer that is null or no array adds nothing, but the steps below still run, so an empty
    // page gets its notice in that case too. Entries that are no dictionary are skipped.
    if (const auto* records = dynamic_cast<const engine::Array*>(object)) {
        for (engine::Ref* entry : *records) {
            if (const auto* dict = dynamic_cast<const engine::Dictionary*>(entry)) {
                auto* record = UnionFightDataInfo::create();
                record->analysisInfo(dict);
                // Records are appended and the vector is not cleared first, so whoever asks a
                // second time has to empty it or the rows appear twice.
                m_recordArr.emplace_back(record);
            }
        }
    }
    if (m_tableView) {
        m_tableView->reloadData();
    }
    const bool none = m_recordArr.empty();
    setShown(noResultNode, none);
    if (m_tip) {
        m_tip->setString(none ? langText("230551") : std::string());
    }
}

// --- pulling past the end
// ---------------------------------------------------------------------------------------------

void UnionWarResultWindow::callMoreBack()
{
    // The request has no page, so the pull asks for nothing further; it only shows the spinner.
    addLoadAni();
}

void UnionWarResultWindow::addLoadAni()
{
    showListSpinner(m_loadingSpr, m_infoList);
}

bool UnionWarResultWindow::isLoading() const
{
    // Holding a spinner is not enough: one that has been taken off its parent no longer counts as
    // loading.
    return m_loadingSpr && m_loadingSpr->getParent();
}

bool UnionWarResultWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchBeganPos = touch->getLocation();
    m_isMoved = false;
    return m_infoList && isNodeContainTouch(m_infoList, touch);
}

void UnionWarResultWindow::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (std::abs(touch->getLocation().y - m_touchBeganPos.y) > kPullTravel) {
        m_isMoved = true;
    }
}

void UnionWarResultWindow::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    m_isMoved = false;
    const size_t held = m_recordArr.size();
    // With the rows filled from the top, an offset above 0 means the end of the list has been
    // dragged up past its resting place. Both record limits are exclusive: 11 to 499 records show
    // the spinner, 10 or 500 do not.
    if (m_tableView && m_tableView->getContentOffset().y > kPullTravel && held > kFewestToPull && held < kMostToPull) {
        callMoreBack();
    }
}

// --- the table
// ---------------------------------------------------------------------------------------------------------

engine::Size UnionWarResultWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    return idx < m_recordArr.size() ? kRowSize : engine::Size();
}

unsigned UnionWarResultWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_recordArr.size());
}

engine::TableViewCell* UnionWarResultWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_recordArr.size()) {
        return nullptr;
    }
    UnionFightDataInfo* record = m_recordArr[idx].get();
    // An empty reuse queue gives null, which fails the cast and leads to a new row below. A
    // recycled row is refilled in full by setData before it is handed back.
    if (auto* cell = dynamic_cast<UnionWarResultCell*>(table->dequeueCell())) {
        cell->setData(record, static_cast<int>(idx));
        return cell;
    }
    return UnionWarResultCell::create(record, static_cast<int>(idx));
}
