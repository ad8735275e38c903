/*
 * Shows one fortress tile in a popup with an info tab and a battle tab. init copies the tile,
 * loads the layout, builds the battle table and lets showState pick texts and icons from the
 * tile's state and holder. Where that state has an end time, update counts down to it, then stops
 * itself and asks the server for the area again. Opening the battle tab requests the history;
 * callHistoryDataBack refills m_records from the reply, and the table's data source methods read
 * their rows from that list. onExit drops the list, which makes a late reply harmless.
 */
#include "scene/world/fortress/FortressLitInfo.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/FightInfoCell.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/fortress/FightInfo.h"
#include "view/popup/tips/TipsWindows.h"

#include "DceWorldOpt.pb.h"
#include "ExBaseData.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fmt/printf.h>

namespace {

constexpr const char* kNoHolder = "0";
constexpr float kFlagScale = 0.4F;
constexpr float kTroopScale = 0.9F;
constexpr float kMeasureWidth = 490;
constexpr float kMeasureFontSize = 20;
constexpr int kTablePriority = 1;
const engine::Color3B kOwnAllianceColor{70, 155, 16};

// Skips a label that the layout did not supply, so that the state code can set its texts without
// testing each one.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void hide(engine::Node* node)
{
    if (node) {
        node->setVisible(false);
    }
}

} // namespace

FortressLitInfo::~FortressLitInfo() = default;

bool FortressLitInfo::init(const WorldCityInfo& tile)
{
    m_tile = tile;
    if (!BasePopWindow::init()) {
        return false;
    }
    // The sheet is loaded before the layout and paired with its release in the cleanup function,
    // which captures nothing and so does not depend on the window's members. If the base init
    // fails, neither has happened yet.
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });
    setColorShowLayerTouchCallback([this](engine::Touch* touch) {
        if (!isNodeContainTouch(m_touchNode, touch)) {
            dealRemoveSelf();
        }
    });
    loadLayoutFile(kLayout, this, this);
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    if (m_mainNode) {
        m_mainNode->setPosition({screen.width / 2, screen.height / 2});
    }
    const engine::Vec2 at = WorldNewManager::getCityPosByCityIndex(m_tile.cityIndex);
    setText(m_titleText, fmt::sprintf("%s ( %.0f, %.0f )", langText("181000"), at.x, at.y));

    // The list has to exist before the table, whose data source methods read it.
    m_records = engine::Array::create();
    // Without a scroll area the table gets an empty size and is not attached to the window, but
    // the calls on it below still work.
    const engine::Size area = m_scrollArea ? m_scrollArea->getContentSize() : engine::Size{};
    m_table = engine::TableView::create(this, area);
    m_table->setDelegate(this);
    m_table->setDirection(engine::ScrollView::Direction::Vertical);
    m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_table->setTouchPriority(kTablePriority);
    if (m_scrollArea) {
        m_scrollArea->addChild(m_table);
    }
    // Used for measuring and not added to the window: tableCellSizeForIndex puts a row's sentence
    // in it and reads the height of the text wrapped at this fixed width.
    m_measureLabel = RVLabel::create("", kMeasureFontSize, engine::Size(kMeasureWidth, 0), engine::TextHAlignment::Left,
                                     engine::TextVAlignment::Top);
    if (m_measureLabel) {
        m_measureLabel->setAnchorPoint({0, 1});
    }
    RVUsualMeths::setButtonLabelStr(m_Tab1, langText("180006"));
    RVUsualMeths::setButtonLabelStr(m_Tab2, langText("180011"));

    // The bonus: the "buff" of the fortress's row reads kind;value;name key.
    const engine::Dictionary* rows = record_services::table("special_city");
    const auto* row = rows ? rows->objectAs<engine::Dictionary>(std::to_string(m_tile.smallNpcId)) : nullptr;
    std::vector<std::string> buff;
    RVUsualMeths::splitStrByTag(dict_read::text(row, "buff"), ";", buff);
    // A buff of "3;15;key" shows the text of "key" beside "15%"; the first part is not used here.
    // With fewer than three parts both labels are cleared, so no placeholder from the layout
    // remains.
    if (buff.size() >= 3) {
        setText(m_collectionText, langText(buff[2]));
        setText(m_collectionNum, buff[1] + "%");
    } else {
        setText(m_collectionText, "");
        setText(m_collectionNum, "");
    }
    showState();
    // Opens on the info tab by running its handler directly. This has to follow the creation of
    // the table, because the handler also turns the table's touches off.
    onTab1Click(nullptr, engine::ControlEvent::TouchUpInside);
    return true;
}

// The id is compared as text: "0" stands for no holder and any other id counts as one.
bool FortressLitInfo::heldByAlliance() const
{
    return m_tile.smallNpcAllianceId != kNoHolder;
}

// Chooses between three displays: a nonzero state without a holder (guards, no count-down), a
// nonzero state with a holder (guards, flag, count-down) and state 0 (count-down, no guards). It
// hides nodes but does not show them again, and it adds the flag as a new child, so it is meant to
// run once on a freshly loaded layout.
void FortressLitInfo::showState()
{
    if (m_tile.smallNpcState != 0 && !heldByAlliance()) {
        hide(m_protectIcon);
        hide(m_tridentcornerIcon);
        hide(m_flagNode);
        setText(m_enemyText1, langText("181003"));
        setText(m_enemyText2, "");
        setText(m_enemytipsText1, langText("181005"));
        setText(m_enemytipsText2, langText("181009"));
        fillDownNode();
    } else if (m_tile.smallNpcState != 0) {
        hide(m_protectIcon);
        hide(m_tridentcornerIcon);
        hide(m_tridentIcon);
        fillDownNode();
        // m_enemytipsText2 is not set in this branch; the first update writes the remaining time
        // there.
        scheduleUpdate();
        setText(m_enemytipsText1, langText("181005"));
        setText(m_enemyText1, langText("181008"));
        setText(m_enemyText2, fmt::sprintf("(%s) %s", m_tile.allianceShortName, m_tile.allianceName));
        // Marks the player's own alliance in green; another holder keeps the colour from the
        // layout.
        if (m_enemyText2 && m_tile.smallNpcAllianceId == WorldData::shared()->playerInfo.getAllianceId()) {
            m_enemyText2->setColor(kOwnAllianceColor);
        }
        const std::string flag = m_tile.allianceFlag + ".png";
        // The flag name comes with the tile, so its frame is looked up first; an unknown flag
        // leaves the node empty.
        if (m_flagNode && engine::SpriteFrameCache::getInstance().findSpriteFrame(flag)) {
            if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(flag)) {
                sprite->setScale(kFlagScale);
                m_flagNode->addChild(sprite);
            }
        }
    } else {
        hide(m_tridentIcon);
        hide(m_flagNode);
        hide(m_downNode);
        // Here the count-down goes to m_enemyText2, which update fills, while the tips label gets
        // a fixed text.
        scheduleUpdate();
        setText(m_enemyText1, langText("181004"));
        setText(m_enemytipsText1, langText("181005"));
        setText(m_enemytipsText2, langText("181009"));
    }
}

// Each list entry is a string holding one serialized ExOptArmy, and its index is the slot it
// fills. Two valid armies fill slots 0 and 1 and hide slots 2 and 3. Icons are added as children,
// so a second call would stack another icon on the first.
void FortressLitInfo::fillDownNode()
{
    const engine::Array* list = m_tile.smallNpcEnemyArmy;
    for (int i = 0; i < kGuardSlots; ++i) {
        ExOptArmy army;
        const auto* text = list && static_cast<unsigned>(i) < list->count()
                               ? dynamic_cast<const engine::String*>(list->objectAtIndex(static_cast<unsigned>(i)))
                               : nullptr;
        // A slot past the end of the list, an entry that is no string, one that does not parse and
        // an army of zero all end in the same way: the slot is hidden.
        if (text && army.ParseFromString(text->getString()) && army.count() != 0) {
            setText(m_numTxt[i], RV_CMD_ITOA(army.count()));
            if (m_armyIcon[i]) {
                if (engine::Sprite* icon = RVReloadRes::create_sprite(fmt::format("arm{}_small.png", army.id()))) {
                    icon->setScale(kTroopScale);
                    m_armyIcon[i]->addChild(icon);
                }
            }
        } else {
            hide(m_army[i]);
        }
    }
}

// Works out the time left afresh from the world time on each call instead of subtracting dt, so
// slow frames cause no drift. With an end time of 1000, a world time of 940 shows 60 seconds; at
// 1000 the remainder is 0 and the code falls through to the refresh.
void FortressLitInfo::update(float /*dt*/)
{
    const int32_t now = WorldData::shared()->getWorldTime();
    if (m_tile.smallNpcState == 0) {
        const int32_t remaining = m_tile.smallNpcTime - now;
        if (remaining > 0) {
            setText(m_enemyText2, RV_SECTOA(remaining));
            return;
        }
        setText(m_enemyText2, "00:00:00");
    } else if (heldByAlliance()) {
        // A held fortress counts down to a different field than one in state 0, and shows the time
        // inside a sentence.
        const int32_t remaining = m_tile.smallNpcNpcTime - now;
        if (remaining > 0) {
            setText(m_enemytipsText2, RegionalController::shared()->getLangForKey1("181007", RV_SECTOA(remaining)));
            return;
        }
        setText(m_enemytipsText2, "00:00:00");
    } else {
        return;
    }
    // Stopping first keeps the request to one; left scheduled, update would send another on each
    // frame after the end. m_tile is written by init alone, so this window keeps its zeros even
    // after the area has been loaded again.
    unscheduleUpdate();
    sendAreaRefresh();
}

// Asks for the area around this tile on the server being viewed. The scene's last request stamp is
// sent along when there is a scene; without one the field stays unset and the request still goes
// out.
void FortressLitInfo::sendAreaRefresh()
{
    DceWorldOpt request;
    request.set_type(WorldOp::LoadArea);
    request.set_gridid(static_cast<int32_t>(m_tile.cityIndex));
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        request.set_timestamp(scene->getLastRequestStamp());
    }
    request.set_serverid(WorldData::shared()->playerInfo.viewServerId);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

void FortressLitInfo::onEnter()
{
    BasePopWindow::onEnter();
}

void FortressLitInfo::onExit()
{
    // Dropping the list makes callHistoryDataBack return early and the table count no rows. init
    // alone creates the list and the measuring label, so a window serves for one stay on the
    // stage.
    m_measureLabel = nullptr;
    m_records = nullptr;
    BasePopWindow::onExit();
    unscheduleUpdate();
}

void FortressLitInfo::bindLayout(LayoutBindings& bind)
{
    bind.member("m_Tab1", m_Tab1);
    bind.member("m_Tab2", m_Tab2);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_recordNode", m_recordNode);
    bind.member("m_infoNode", m_infoNode);
    bind.member("m_downNode", m_downNode);
    bind.member("m_scrollArea", m_scrollArea);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_flagNode", m_flagNode);
    for (int i = 0; i < kGuardSlots; ++i) {
        // The layout numbers its slots from 1 and the arrays from 0: m_army1 is bound to
        // m_army[0].
        const std::string n = std::to_string(i + 1);
        bind.member("m_armyIcon" + n, m_armyIcon[i]);
        bind.member("m_army" + n, m_army[i]);
        bind.member("m_numTxt" + n, m_numTxt[i]);
    }
    bind.member("m_collectionNum", m_collectionNum);
    bind.member("m_collectionText", m_collectionText);
    bind.member("m_titleText", m_titleText);
    bind.member("m_enemyText1", m_enemyText1);
    bind.member("m_enemyText2", m_enemyText2);
    bind.member("m_noRecordText", m_noRecordText);
    bind.member("m_enemytipsText1", m_enemytipsText1);
    bind.member("m_enemytipsText2", m_enemytipsText2);
    bind.member("m_tipBtn", m_tipBtn);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_tridentIcon", m_tridentIcon);
    bind.member("m_protectIcon", m_protectIcon);
    bind.member("m_tridentcornerIcon", m_tridentcornerIcon);
    bind.handler("onTab1Click", this, &FortressLitInfo::onTab1Click);
    bind.handler("onTab2Click", this, &FortressLitInfo::onTab2Click);
    bind.handler("onHelpClick", this, &FortressLitInfo::onHelpClick);
    bind.handler("onCloseClick", this, &FortressLitInfo::onCloseClick);
}

// The button of the open tab is disabled, so it cannot be tapped again, and highlighted to show
// the choice. The table's touches go off with its tab, so that the list does not react while the
// info is shown.
void FortressLitInfo::onTab1Click(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_Tab1) {
        m_Tab1->setEnabled(false);
        m_Tab1->setHighlighted(true);
    }
    if (m_Tab2) {
        m_Tab2->setEnabled(true);
        m_Tab2->setHighlighted(false);
    }
    if (m_infoNode) {
        m_infoNode->setVisible(true);
    }
    hide(m_recordNode);
    if (m_table) {
        m_table->setTouchEnabled(false);
    }
}

void FortressLitInfo::onTab2Click(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_Tab1) {
        m_Tab1->setEnabled(true);
        m_Tab1->setHighlighted(false);
    }
    if (m_Tab2) {
        m_Tab2->setEnabled(false);
        m_Tab2->setHighlighted(true);
    }
    hide(m_infoNode);
    if (m_recordNode) {
        m_recordNode->setVisible(true);
    }
    if (m_table) {
        m_table->setTouchEnabled(true);
    }
    // The history is requested anew each time this tab is opened, and the callback is set before
    // the request is sent so that the reply has somewhere to go.
    NetManager* net = NetManager::getInstance();
    net->setCallbackFunc(engine::CallFuncO::create(this, &FortressLitInfo::callHistoryDataBack, nullptr));
    DceWorldOpt request;
    request.set_type(WorldOp::WarHistory);
    request.set_gridid(static_cast<int32_t>(m_tile.cityIndex));
    net->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

// Static, so that readWarEvents can take it as its sentence function. An unknown kind still gets a
// row, with an empty sentence.
std::string FortressLitInfo::eventSentence(int type, const std::string& attacker, const std::string& defender)
{
    RegionalController* texts = RegionalController::shared();
    switch (type) {
    case 0:
        // Kind 0 names the attacker alone, and an attacker without any name is replaced by a
        // general text.
        return texts->getLangForKey1("181033", attacker.empty() ? langText("181005") : attacker);
    case 1:
        // The defender fills the first place and the attacker the second, the reverse of kind 3;
        // swapping them would change who did what.
        return texts->getLangForKey2("181034", defender, attacker);
    case 2:
        return texts->getLangForKey1("181035", attacker);
    case 3:
        return texts->getLangForKey2("181036", attacker, defender);
    default:
        return {};
    }
}

void FortressLitInfo::callHistoryDataBack(engine::Ref* object)
{
    // A reply that arrives after the window left the screen finds its list gone.
    if (!m_records || !isRunning()) {
        return;
    }
    const auto* dict = dynamic_cast<const engine::Dictionary*>(object);
    const auto* result = dict ? dict->objectAs<engine::Array>("result") : nullptr;
    // A reply that is no dictionary, or has no list, counts as an empty history: the notice
    // appears and readWarEvents clears the rows.
    setText(m_noRecordText, result && result->count() > 0 ? std::string() : langText("180058"));
    readWarEvents(*m_records, result, &FortressLitInfo::eventSentence);
    // The order has to be settled before reloadData, because the table fetches its rows by index.
    // The casts hold because readWarEvents adds nothing but FightInfo rows.
    m_records->sort([](engine::Ref* a, engine::Ref* b) {
        return static_cast<const FightInfo*>(a)->time < static_cast<const FightInfo*>(b)->time;
    });
    if (m_table) {
        m_table->reloadData();
        // The offset depends on the content height that reloadData has just set. A view of 500 and
        // content of 800 give -300, which puts the first row at the top; x is kept.
        m_table->setContentOffset(
            {m_table->getContentOffset().x, m_table->getViewSize().height - m_table->getContentSize().height}, false);
    }
}

// A sentence 80 high at scale 1 becomes 86, and the row 86 + 48 = 134. One 24 high becomes 30, is
// raised to the minimum of 56 and gives 104, the same as when there is no measuring label.
engine::Size FortressLitInfo::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    if (!m_records || idx >= m_records->count()) {
        return {0, 0};
    }
    const auto* info = static_cast<const FightInfo*>(m_records->objectAtIndex(idx));
    float h = kMinTextHeight;
    if (m_measureLabel) {
        m_measureLabel->setString(info->content);
        h = std::trunc(m_measureLabel->getContentSize().height * m_measureLabel->getScaleY() + 6);
    }
    return {kRowWidth, std::max(h, kMinTextHeight) + kRowExtra};
}

// A cell taken from the table's queue may still show another row, so setData runs for reused and
// new cells alike.
engine::TableViewCell* FortressLitInfo::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (!m_records || idx >= m_records->count()) {
        return nullptr;
    }
    auto* cell = dynamic_cast<FightInfoCell*>(table->dequeueCell());
    if (!cell) {
        cell = FightInfoCell::create();
    }
    if (cell) {
        cell->setData(static_cast<FightInfo*>(m_records->objectAtIndex(idx)), static_cast<int>(idx),
                      WORLD_CITY_SMALL_NPC);
    }
    return cell;
}

// Gives 0 once onExit has dropped the list, so the table asks for no further rows.
unsigned FortressLitInfo::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_records ? m_records->count() : 0;
}

void FortressLitInfo::onHelpClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->addPopupView(
        TipsWindow::create(langText("181025"), engine::TextHAlignment::Center), false, true, nullptr);
}

void FortressLitInfo::onCloseClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    dealRemoveSelf();
}
