/*
 * Shows one mine tile in a popup, working from its own copy of the tile record. init loads the
 * layout and runs refreshWindow, which fills the labels, computes the hourly rate and sets the
 * panel height. On a tile owned by the player it also builds the soldier table and sends a request
 * for the march; callTroopDataBack later fills m_soldiers and reloads the table, which pulls its
 * cells through the grid methods. Between onEnter and onExit the scheduled update keeps the
 * gathered amount and the boost countdown current. onExit drops the observer, so a late reply does
 * not reach a closed window.
 */
#include "scene/world/ResourceTileInfoWindow.h"
#include "view/popup/items/UseItemStatusWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

const engine::Size kGridSize{250, 150};
// Used both as the column count given to the table and as the divisor for its row count, so the
// two cannot drift apart.
constexpr unsigned kGridsPerRow = 2;
// Added to half the height change when the bottom nodes move and the side and centre bars stretch,
// so those parts must share this one value to stay aligned.
constexpr float kBottomExtra = 55;
constexpr float kBonusGap = 10;
constexpr int kIconSize = 90;
constexpr int kTouchPriority = 1;
/// The item types whose shop lists the boost window reads.
constexpr std::array<int, 8> kItemTypes = {1, 2, 3, 4, 6, 7, 8, 14};

// Layout members may stay null when the layout fails to load or lacks a name, so label writes go
// through this check.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

/// The gathering bonus's argument for a resource kind.
int bonusKindOf(int resource)
{
    switch (resource) {
    case 0:
        return 1;
    case 1:
        return 0;
    case 2:
        return 2;
    case 3:
        return 3;
    default:
        return -1;
    }
}

std::string grouped(int64_t amount)
{
    return RVUsualMeths::getResString(static_cast<int>(amount));
}

} // namespace

// --- one soldier kind ---------------------------------------------------------------------------------------------

bool ResourceTroopInfo::init(engine::Dictionary* soldier)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // The sheet is requested before refresh creates the icon sprite. The cleanup function is the
    // counterpart of this call and must name the same sheet; it captures nothing, so it does not
    // depend on the cell still being intact.
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });
    m_soldier = soldier;
    refresh();
    return true;
}

// gridAtIndex calls this on a recycled cell. It takes the new record and redraws from scratch, so
// nothing of the previous soldier kind stays visible.
void ResourceTroopInfo::setData(engine::Dictionary* soldier)
{
    m_soldier = soldier;
    refresh();
}

void ResourceTroopInfo::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_numTxt", m_numTxt);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_levelNode", m_levelNode);
}

// The army id serves twice: as the property id for the name and as the key into soldierKinds for
// the icon. An id missing from soldierKinds still gets its name and count, but its icon node stays
// empty.
void ResourceTroopInfo::refresh()
{
    const std::string army = dict_read::text(m_soldier, "armyId");
    setText(m_nameTxt, RVUsualMeths::getNameByPropId(army));
    setText(m_numTxt, grouped(dict_read::integer(m_soldier, "count")));
    if (m_iconNode) {
        // The old icon is removed before the lookup, so a recycled cell does not keep a wrong
        // picture when the new id has no entry or no sprite.
        m_iconNode->removeAllChildren();
        const auto& kinds = WorldData::shared()->soldierKinds;
        const auto found = kinds.find(army);
        if (found != kinds.end()) {
            if (engine::Sprite* icon = RVReloadRes::create_sprite(found->second.getsHeadIcon())) {
                RVUsualMeths::setSpriteMaxSize(icon, kIconSize, false);
                m_iconNode->addChild(icon);
            }
        }
    }
    if (m_levelNode) {
        m_levelNode->removeAllChildren();
    }
}

// --- the window ---------------------------------------------------------------------------------------------------

ResourceTileInfoWindow::~ResourceTileInfoWindow() = default;

bool ResourceTileInfoWindow::init(const WorldCityInfo& tile)
{
    // The tile must be stored before refreshWindow, which reads it throughout.
    m_tile = tile;
    if (!BasePopWindow::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Created before refreshWindow, because that may send the troop request and callTroopDataBack
    // uses the array without a null check.
    m_soldiers = engine::Array::create();
    refreshWindow();
    return true;
}

void ResourceTileInfoWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_nameTTF", m_nameTTF);
    bind.member("m_levelTTF", m_levelTTF);
    bind.member("m_capText", m_capText);
    bind.member("m_speedText", m_speedText);
    bind.member("m_speedAddText", m_speedAddText);
    bind.member("m_speedTimeText", m_speedTimeText);
    bind.member("m_alreadyGetText", m_alreadyGetText);
    bind.member("m_troopTitleText", m_troopTitleText);
    bind.member("m_icon", m_icon);
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_bottomBgNode", m_bottomBgNode);
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_lineNode", m_lineNode);
    bind.member("m_toolUseBtn", m_toolUseBtn);
    bind.member("m_leftBar", m_leftBar);
    bind.member("m_rightBar", m_rightBar);
    bind.member("m_centerBgShadow", m_centerBgShadow);
    bind.member("m_centerBg", m_centerBg);
    bind.handler("onToolUseBtnClick", this, &ResourceTileInfoWindow::onClickToolUse);
    bind.handler("onClickClose", this, &ResourceTileInfoWindow::onClickClose);
}

// Works on a freshly loaded layout. The shifts at the end are relative to the current positions
// and the table is newly created here, so this is a one-time setup from init; periodic changes
// belong in update.
void ResourceTileInfoWindow::refreshWindow()
{
    RegionalController* texts = RegionalController::shared();
    const bool gold = m_tile.resourceKind == kGoldMine;
    setText(m_troopTitleText, langText("200102"));
    if (m_icon) {
        m_icon->removeAllChildren();
        if (engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getResIconByType(m_tile.resourceKind))) {
            m_icon->addChild(icon);
        }
    }
    setText(m_nameTTF, RVUsualMeths::getWorldResProductByType(m_tile.resourceKind));
    const engine::Vec2 at = WorldNewManager::getCityPosByCityIndex(m_tile.cityIndex);
    // The level and the tile's coordinates share one label: level 5 at 120, 340 ends in
    // "5(120,340)".
    setText(m_levelTTF, langText("200098") + std::to_string(m_tile.level) + "(" +
                            std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) +
                            ")");
    setText(m_capText, texts->getLangForKey1("200232", grouped(m_tile.resourceAmount)));

    // gatherSpeed is per second and already contains the bonus, so the base is found by dividing
    // the bonus out. A speed of 0.5 gives 1800 an hour; with a rate of 0.2 the base is 1800 / 1.2
    // = 1500 and the bonus 300. The labels then read 1500 and "+ 300/h". A gold mine shows the
    // full hourly figure and no bonus part.
    const double perHour = std::round(m_tile.gatherSpeed * 3600.0);
    const int kind = bonusKindOf(m_tile.resourceKind);
    const double rate = kind < 0 ? 0.0 : RVUsualMeths::getDigResourceEffectByType(kind);
    const double bonus = std::round(perHour - perHour / (1.0 + rate));
    setText(m_speedText,
            texts->getLangForKey1("200231", grouped(static_cast<int64_t>(gold ? perHour : perHour - bonus))));
    if (bonus != 0 && !gold && m_speedAddText) {
        m_speedAddText->setString("+ " + grouped(static_cast<int64_t>(bonus)) + "/h");
        if (m_speedText) {
            // Placed after the rate label has its final text, since its width depends on that
            // text. The content size is unscaled, hence the factor.
            m_speedAddText->setPositionX(m_speedText->getPositionX() +
                                         m_speedText->getContentSize().width * m_speedText->getScaleX() + kBonusGap);
        }
    }

    if (gold) {
        if (m_toolUseBtn) {
            m_toolUseBtn->setVisible(false);
        }
        // Gold mines have no boost: the button is hidden and this fixed text stays, because update
        // returns before it would write the countdown.
        setText(m_speedTimeText, langText("135011"));
    } else {
        if (m_toolUseBtn) {
            m_toolUseBtn->setVisible(true);
            m_toolUseBtn->setTitleForState(langText("200281"), engine::ControlState::Normal);
        }
        auto& lists = ToolNewManager::getInstance()->statusTypeCache;
        // The cached lists are dropped first, so that the cache holds just the item types read
        // here, freshly fetched.
        lists.clear();
        for (const int type : kItemTypes) {
            // The list comes owned by the caller; the map keeps it.
            engine::Array* list = RVUsualMeths::getTypeList(type);
            lists[type] = list;
            list->release();
        }
    }

    // Taken before the height is changed below; the difference drives the shifts at the end.
    const float before = m_buildBG ? m_buildBG->getContentSize().height : 0;
    // Ownership is decided by comparing names. A tile with another owner, or none, gets the short
    // panel without a soldier table, and no troop request is sent.
    if (m_tile.ownerName != WorldData::shared()->playerInfo.name) {
        if (m_troopTitleText) {
            m_troopTitleText->setVisible(false);
        }
        if (m_buildBG) {
            m_buildBG->setContentSize({m_buildBG->getContentSize().width, kShortHeight});
        }
    } else {
        if (m_buildBG) {
            m_buildBG->setContentSize({m_buildBG->getContentSize().width, kTallHeight});
        }
        const engine::Size listSize = m_listContainer ? m_listContainer->getContentSize() : engine::Size{};
        m_table = RVMultiColTableView::create(this, listSize, nullptr);
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_table->setMultiColTableViewDelegate(this);
        if (m_listContainer) {
            m_listContainer->addChild(m_table);
        }
        // Draws the table while m_soldiers is still empty; the reply to getTroopData reloads it
        // with rows.
        m_table->reloadData();
        getTroopData();
    }
    // Fills the gathered amount and countdown right away rather than leaving the layout's own text
    // until the first scheduled update.
    update(0);

    if (m_buildBG) {
        // The panel's height change is split around its middle. Growing from 400 to 640 gives half
        // = 120: the total node rises by 120, the bottom nodes drop by 120 + 55 = 175 and the bars
        // grow by 175. Shrinking from 400 to 275 gives -125 and half = -62, truncated toward zero,
        // so the bottom nodes rise by 7 and the bars lose 7.
        const int change = static_cast<int>(m_buildBG->getContentSize().height - before);
        const int half = change / 2;
        const auto shift = [](engine::Node* node, float dy) {
            if (node) {
                node->setPositionY(node->getPositionY() + dy);
            }
        };
        shift(m_totalNode, static_cast<float>(half));
        shift(m_bottomNode, -static_cast<float>(half + kBottomExtra));
        shift(m_bottomBgNode, -static_cast<float>(half + kBottomExtra));
        for (engine::Scale9Sprite* bar :
             {static_cast<engine::Scale9Sprite*>(m_leftBar), static_cast<engine::Scale9Sprite*>(m_rightBar),
              static_cast<engine::Scale9Sprite*>(m_centerBgShadow), static_cast<engine::Scale9Sprite*>(m_centerBg)}) {
            if (bar) {
                const engine::Size size = bar->getContentSize();
                bar->setPreferredSize({size.width, size.height + static_cast<float>(half) + kBottomExtra});
            }
        }
    }
}

// Looks up the march by its target tile. The loop does not stop at a match, so with several
// marches on the tile the last one in map order is used. Without a match the id stays empty and
// the request carries march id 0.
void ResourceTileInfoWindow::getTroopData()
{
    m_marchId.clear();
    for (const auto& [id, march] : WorldNewManager::getInstance()->marches) {
        if (march.targetIndex == static_cast<int32_t>(m_tile.cityIndex)) {
            m_marchId = id;
        }
    }
    // The observer is registered before the request goes out, so the reply cannot be missed. The
    // flag keeps a second call from registering twice while a reply is pending.
    if (!m_observing) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
            this, &ResourceTileInfoWindow::callTroopDataBack, kMarchNotice);
        m_observing = true;
    }
    DceWorldOpt request;
    request.set_type(WorldOp::MarchTroops);
    request.set_marchid(std::atoi(m_marchId.c_str()));
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

// Handles one reply per request: the observer is removed first, and getTroopData must run again to
// get another. The soldiers of the marches in the reply are joined into one flat list, without
// merging equal army ids. A null object or another type leaves the list empty, and the table is
// still reloaded to show that.
void ResourceTileInfoWindow::callTroopDataBack(engine::Ref* object)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kMarchNotice);
    m_observing = false;
    m_soldiers->removeAllObjects();
    if (auto* marches = dynamic_cast<engine::Array*>(object)) {
        for (engine::Ref* entry : *marches) {
            const auto* march = dynamic_cast<const engine::Dictionary*>(entry);
            const auto* soldiers = march ? march->objectAs<engine::Array>("soldiers") : nullptr;
            if (!soldiers) {
                continue;
            }
            for (engine::Ref* item : *soldiers) {
                const auto* soldier = dynamic_cast<const engine::Dictionary*>(item);
                if (!soldier) {
                    continue;
                }
                // Only the two fields the cells read are copied, both as strings, so the table
                // does not depend on the reply's own dictionaries.
                auto* copy = engine::Dictionary::create();
                copy->setObject(engine::String::create(std::to_string(dict_read::integer(soldier, "count"))), "count");
                copy->setObject(engine::String::create(dict_read::text(soldier, "armyId")), "armyId");
                m_soldiers->addObject(copy);
            }
        }
    }
    if (m_table) {
        m_table->reloadData();
    }
}

// When the speed has changed, counting starts from the amount collected up to then: 100 collected,
// speed 2 and 30 seconds since the change give 160. Otherwise it runs from the start of gathering
// at the current speed. A clock behind the start time gives 0, and a load of 150 would cap the 160
// at 150.
int ResourceTileInfoWindow::gathered() const
{
    const double now = std::trunc(WorldNewManager::getTime());
    const double amount = m_tile.gatherSpeedChangeTime != 0
                              ? m_tile.gatherCollected + m_tile.gatherSpeed * (now - m_tile.gatherSpeedChangeTime)
                              : m_tile.gatherSpeed * (now - m_tile.gatherStartTime);
    int g = static_cast<int>(amount);
    g = std::max(g, 0);
    return std::min(g, m_tile.gatherLoad);
}

// Also called by refreshWindow with 0; the time step is ignored because the values come from the
// current time.
void ResourceTileInfoWindow::update(float /*dt*/)
{
    setText(m_alreadyGetText, RegionalController::shared()->getLangForKey1("200230", grouped(gathered())));
    if (m_tile.resourceKind == kGoldMine) {
        return;
    }
    std::string left = "00:00:00";
    if (RVUsualMeths::hasDigSpeedEffect(kGatherBoost)) {
        left = RVUsualMeths::timeLeftToCountDown(static_cast<int>(RVUsualMeths::getSpeedEffectTimeValue(kGatherBoost)),
                                                 ":");
    }
    setText(m_speedTimeText, langText("200282") + left);
}

void ResourceTileInfoWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, false);
    }
    scheduleUpdate();
}

void ResourceTileInfoWindow::onExit()
{
    // Removed whether or not a reply is pending, since the window may close while the request is
    // still under way.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kMarchNotice);
    m_observing = false;
    unscheduleUpdate();
    unscheduleAllSelectors();
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->updateDirection();
    }
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(this);
    }
    BasePopWindow::onExit();
}

size_t ResourceTileInfoWindow::soldierCount() const
{
    return m_soldiers ? m_soldiers->count() : 0;
}

// The last row may have a free place: five soldiers make three rows of two, so index 5 is asked
// for and gets null. A recycled cell is refilled before a new one is created.
engine::TableViewCell* ResourceTileInfoWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    if (index >= soldierCount()) {
        return nullptr;
    }
    auto* soldier = dynamic_cast<engine::Dictionary*>(m_soldiers->objectAtIndex(index));
    if (auto* reused = dynamic_cast<ResourceTroopInfo*>(table->dequeueGrid())) {
        reused->setData(soldier);
        return reused;
    }
    return ResourceTroopInfo::create(soldier);
}

engine::Size ResourceTileInfoWindow::gridSizeForTable(RVMultiColTableView* /*table*/)
{
    return kGridSize;
}

unsigned ResourceTileInfoWindow::numberOfGridsInCell(RVMultiColTableView* /*table*/)
{
    return kGridsPerRow;
}

unsigned ResourceTileInfoWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    // Rounds up: five soldiers give (5 + 1) / 2 = 3 rows, and an empty list gives 0.
    return static_cast<unsigned>((soldierCount() + kGridsPerRow - 1) / kGridsPerRow);
}

// Touches that start on the panel are not claimed, so onTouchEnded handles just those that began
// outside. Lifting the finger outside closes the window; sliding onto the panel before lifting
// leaves it open.
bool ResourceTileInfoWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return !isNodeContainTouch(m_buildBG, touch);
}

void ResourceTileInfoWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!isNodeContainTouch(m_buildBG, touch)) {
        dealRemoveSelf();
    }
}

void ResourceTileInfoWindow::onClickToolUse(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // This window closes before the item window opens, and what follows uses no instance members,
    // so it does not rely on the window still existing.
    dealRemoveSelf();
    PopupWindowManager::getInstance()->addPopupInView(
        UseItemStatusWindow::create(kGatherBoost, langText("240031"), langText("220317")), true, false, false);
}

void ResourceTileInfoWindow::onClickClose(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    dealRemoveSelf();
}
