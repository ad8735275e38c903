/*
 * Shows the alliance's battles in three tabs and counts them down. A refresh notice or a tab
 * switch empties UnionManager's unionBattles and sends a request; the reply is parsed back into
 * that list, filtered by tab into m_pageArr and drawn by the table. Attack-tab records get a
 * UnionWarWindowCell, the others a UnionWarWindowGatherCell, and both take their time from
 * countdownOf(). A row whose time has run out stops itself and posts kRefreshNotice, which leads
 * to the next request. Read marks kept in UnionManager decide the tab badges and the unread number
 * stored on exit.
 */
#include "view/popup/allianceWar/UnionWarPopupWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/ReinforcementInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/alliance/JoinUnionWindow.h"
#include "view/popup/allianceWar/UnionWarDetailPopupWindow.h"
#include "view/popup/allianceWar/UnionWarResultWindow.h"

#include "DceAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Both row classes schedule their tick under this key and stopRowTick() removes it by the same
// key.
constexpr const char* kTickKey = "union_war_tick";
// Names the one-frame delay made in refresh(), so that onExit() can cancel it.
constexpr const char* kRefreshKey = "union_war_refresh";
constexpr const char* kAttackIcon = "mail_icon_gongji.png";
constexpr const char* kDefenceIcon = "mail_icon_fangyu.png";
constexpr const char* kSpinnerFrame = "loading.png";
constexpr const char* kFortSheet = "Fort";
// init() loads these sheets and the cleanup function releases them from the same array, so a
// number added here stays paired on both sides.
constexpr int kCommonSheets[] = {501, 505, 520};
constexpr int kMemberShowType = 15;
constexpr int kOutsiderShowType = 11;
constexpr int kTableTouchPriority = 1;
constexpr int kSpinnerZOrder = 1000000;
constexpr float kSpinnerDegrees = 720;
constexpr float kSpinnerSeconds = 0.5F;
constexpr int kTerritoryUnderAttack = 6;
// Title colour of the tab on show. updatePage() disables that tab's button, which is why init()
// ties this colour to the Disabled state.
constexpr const engine::Color3B kShownTabTitle{254, 220, 165};
constexpr const engine::Color3B kTabTitle{93, 73, 54};

// A null node is passed over, here and in setText() and showFrame(), so a member the layout does
// not supply costs that part of the display and nothing else.
void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

// Width of a label as drawn: the content width times the size of its original x scale, whatever
// the sign. A label 200 wide with a scale of 0.5 or -0.5 gives 100, and a missing label gives 0.
float boxWidth(RVLabel* label)
{
    return label ? label->getContentSize().width * std::abs(label->getOriginScaleX()) : 0;
}

void post(const char* name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

void showFrame(engine::Sprite* sprite, const char* frame)
{
    if (!sprite) {
        return;
    }
    // A frame name that is not found leaves the sprite with the picture it already had.
    if (engine::SpriteFrame* found = RVReloadRes::get_sf(frame)) {
        sprite->setSpriteFrame(found);
    }
}

/// A side of a battle as the rows draw it: texts under fixed keys.
engine::Dictionary* sideOf(std::initializer_list<std::pair<const char*, std::string>> entries)
{
    engine::Dictionary* side = engine::Dictionary::create();
    for (const auto& [key, value] : entries) {
        // The dictionary holds engine objects, so each text is wrapped in an engine::String;
        // textOf() unwraps it again.
        side->setObject(engine::String::create(value), key);
    }
    return side;
}

// A missing side, a missing key and an empty text all come back as an empty string. Where the
// difference matters, hasText() has to be asked.
std::string textOf(const engine::Dictionary* side, const char* key)
{
    const auto* value = side ? side->objectAs<engine::String>(key) : nullptr;
    return value ? value->getCString() : std::string();
}

// Tests whether the key is there and not whether its text has content. A member without a portrait
// is stored as an empty text, so he still counts as a member and gets the default picture.
bool hasText(const engine::Dictionary* side, const char* key)
{
    return side && side->objectAs<engine::String>(key) != nullptr;
}

/// Seconds left of a battle: the territory's fall, the gathering, then the march; below 0 when all have run out.
struct Countdown {
    bool territory = false;
    bool gathering = false;
    // Below 0 means nothing is left to count and makes a row ask for new data; 0 is still a time
    // to show.
    int seconds = -1;
};

// With a world time of 1000, a wait time of 1060 and a march time of 1180 the result is 60 seconds
// of gathering. At 1060 the wait is 0 and the march takes over with 120. At 1180 the march still
// gives 0, and from 1181 on the result stays at -1.
Countdown countdownOf(const UnionTeamDataInfo& record)
{
    const int32_t now = WorldData::shared()->getWorldTime();
    Countdown left;
    // A territory under attack goes before the other two times, which are then not looked at. The
    // flag is a text and has to be exactly "true".
    if (record.getTerritoryFlag() == "true" && record.getTerritoryStat() == kTerritoryUnderAttack) {
        left.territory = true;
        const int r = record.getTerritoryCrashTime() - WorldData::shared()->getsTimeStamp();
        // Measured against getsTimeStamp(), while the gathering and the march use getWorldTime().
        // A remainder of 0 already counts as over here, unlike the last second of a march.
        left.seconds = r > 0 ? r : -1;
        return left;
    }
    const int wait = record.getWaitTime() - now;
    const int march = record.getMarchTime() - now;
    // Strictly above 0, so the moment the gathering ends belongs to the march.
    if (wait > 0) {
        left.gathering = true;
        left.seconds = wait;
    } else if (march >= 0) {
        left.seconds = march;
    }
    return left;
}

// Shared by both kinds of row. A row without a record opens nothing, and a detail window that
// could not be created is not added.
void openDetailOf(UnionTeamDataInfo* record)
{
    if (!record) {
        return;
    }
    if (UnionWarDetailPopupWindow* detail = UnionWarDetailPopupWindow::create(record, false)) {
        PopupWindowManager::getInstance()->addPopupInViewWithAnim(detail, true);
    }
}

/// A row on screen takes the touches it claims and counts down every second, the first tick at once.
template <class Row>
void enterRow(Row* row, int touchPriority, bool& ticking, std::function<void(float)> tick)
{
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(row, touchPriority, true);
    // The flag and the schedule have to be in place before the first tick. updateTime() returns at
    // once while the flag is down, and when the time has already run out it unschedules the tick,
    // which would be too early if the schedule were added afterwards.
    ticking = true;
    row->schedule(tick, kTickKey, 1.0F);
    tick(0);
}

// Lowers the flag besides removing the schedule. updateTime() checks the flag, so a further call
// after the stop changes nothing and posts no second notice.
void stopRowTick(engine::Node* row, bool& ticking)
{
    ticking = false;
    row->unschedule(kTickKey);
}

/// A row leaving the screen stops its count-down and gives its touches back.
template <class Row>
void leaveRow(Row* row, bool& ticking)
{
    stopRowTick(row, ticking);
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(row);
}

// A missing list counts as empty, which lets callers compare sizes without a null check of their
// own.
int sizeOf(const engine::Array* list)
{
    return list ? static_cast<int>(list->count()) : 0;
}

// With no list or an index past its end the name is empty, and portraitImage() turns that into the
// default picture.
std::string portraitAt(const engine::Array* list, int i)
{
    const auto* entry = list && i < sizeOf(list) ? list->objectAt<reinforcementInfo>(static_cast<size_t>(i)) : nullptr;
    return entry ? entry->getPic() : std::string();
}

} // namespace

namespace union_war {

// Side 0 is the defence tab, whether or not the battle is a team battle. Side 1 is split by
// getTeamBattle() into the gather and the attack tab. Any other side belongs to no tab, so the
// record is neither listed nor counted in a badge.
Tab tabOf(const UnionTeamDataInfo& record)
{
    if (record.getMySide() == 0) {
        return kDefenceTab;
    }
    if (record.getMySide() == 1) {
        return record.getTeamBattle() ? kGatherTab : kAttackTab;
    }
    return kNoTab;
}

// The march id is a text, while the read marks are kept by number. strtol() gives 0 for a text
// that does not start with a number, so records of that sort share the mark 0.
int32_t readMarkId(const UnionTeamDataInfo& record)
{
    return static_cast<int32_t>(std::strtol(record.getmarchId().c_str(), nullptr, 10));
}

// Both an empty name and "0" stand for no portrait and give portrait044.png. Any other name gets
// the ending, so "portrait012" becomes "portrait012.png".
std::string portraitImage(const std::string& name)
{
    return name.empty() || name == "0" ? std::string("portrait044.png") : name + ".png";
}

// The format prints no decimals, so an index that lies at tile 751, 1500 gives "X:751 Y:1500".
std::string positionText(int32_t index)
{
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(index));
    return std::string("X:") + engine::String::createWithFormat("%.f", static_cast<double>(tile.x))->getCString() +
           " Y:" + engine::String::createWithFormat("%.f", static_cast<double>(tile.y))->getCString();
}

// On the world scene the view moves to the tile and the small window is shown at once. From any
// other scene the tile is handed over first and the scene is changed afterwards, with the tile
// turned back into a city index for the switch.
void goToTile(const engine::Vec2& tile)
{
    SceneNewManager* scenes = SceneNewManager::getInstance();
    if (scenes->getCurrentSceneId() == scene_id::kWorld) {
        constexpr float kScale = 1.0F;
        // The scene id can say world while there is no instance yet; then the move is left out and
        // the small window is still set.
        if (GlobalPlatScene* world = GlobalPlatScene::instance()) {
            world->gotoTilePtInPlat(tile, false, kScale, false);
        }
        scenes->setPopupSmallWindow(tile, true);
        scenes->showPopupSmallWindow();
    } else {
        // Set before the scene change, so the tile is already known when the world scene starts.
        // showPopupSmallWindow() is called only in the branch where the world is current.
        scenes->setPopupSmallWindow(tile, true);
        scenes->gotoSceneById(scene_id::kWorld, false, true,
                              static_cast<int32_t>(WorldNewManager::getCityIndexByCityPos(tile)));
    }
}

} // namespace union_war

// --- a battle row
// ------------------------------------------------------------------------------------------------------

UnionWarWindowCell::UnionWarWindowCell() = default;
UnionWarWindowCell::~UnionWarWindowCell() = default;

bool UnionWarWindowCell::init(UnionTeamDataInfo* record)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_teamData = record;
    // The layout comes before the texts and setData(), because loading it is what fills the
    // members named in bindLayout(). Before that they are null and the helpers would skip them
    // without a sign.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setText(m_atkWalkLabel, langText("230137"));
    setText(m_defWalkLabel, langText("230137"));
    // Nothing in this class shows the button again, unlike in the rally row, where setMemberInfo()
    // does.
    setShown(m_helpBtn, false);
    setData(m_teamData);
    return true;
}

// The quoted names are the ones the layout uses. A member may be renamed in the code, but its
// quoted name has to go on matching the layout or the member stays null.
void UnionWarWindowCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_signNode", m_signNode);
    bind.member("m_atkNode", m_atkNode);
    bind.member("m_atkWalkLabel", m_atkWalkLabel);
    bind.member("m_atkWalkTimeLabel", m_atkWalkTimeLabel);
    bind.member("m_defNode", m_defNode);
    bind.member("m_defWalkLabel", m_defWalkLabel);
    bind.member("m_defWalkTimeLabel", m_defWalkTimeLabel);
    bind.member("m_signClick1", m_signClick1);
    bind.member("m_head1", m_head1);
    bind.member("m_signSpr1", m_signSpr1);
    bind.member("m_signClick2", m_signClick2);
    bind.member("m_selfAbbrLabel", m_selfAbbrLabel);
    bind.member("m_selfNameLabel", m_selfNameLabel);
    bind.member("m_selfPosLabel", m_selfPosLabel);
    bind.member("m_helpBtn", m_helpBtn);
    bind.member("m_signClick3", m_signClick3);
    bind.member("m_head2", m_head2);
    bind.member("m_signSpr2", m_signSpr2);
    bind.member("m_signClick4", m_signClick4);
    bind.member("m_enemyAbbrLabel", m_enemyAbbrLabel);
    bind.member("m_enemyNameLabel", m_enemyNameLabel);
    bind.member("m_enemyPosLabel", m_enemyPosLabel);
    bind.handler("onHelpClick", this, &UnionWarWindowCell::onClickHelp);
}

// May be called again on a row that is already drawn, so it first clears what the last call added.
// A null record leaves the row without portraits.
void UnionWarWindowCell::setData(UnionTeamDataInfo* record)
{
    m_teamData = record;
    for (engine::Node* head : {static_cast<engine::Node*>(m_head1), static_cast<engine::Node*>(m_head2)}) {
        if (head) {
            // setMemberInfo() adds a portrait on every call, so without this the pictures would
            // pile up.
            head->removeAllChildrenWithCleanup(true);
        }
    }
    if (!record) {
        return;
    }
    // Puts brackets round a short name, as in "(ABC)", and leaves an empty one empty so that no
    // bare "()" is drawn.
    auto abbreviation = [](const std::string& abbr) { return abbr.empty() ? abbr : "(" + abbr + ")"; };
    // The tiles are worked out here once and kept for onTouchEnded(), which jumps to one of them.
    m_attackPos = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(record->getAttackId()));
    m_targetPos = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(record->getTargetId()));
    engine::Dictionary* attacker = sideOf({{"allAbbrName", abbreviation(record->getAttackAAbb())},
                                           {"name", record->getAttackName()},
                                           {"pos", union_war::positionText(record->getAttackId())},
                                           {"pic", record->getAttackPic()}});
    engine::Dictionary* target = sideOf({{"allAbbrName", abbreviation(record->getTargetAAbbr())},
                                         {"name", record->getTargetName()},
                                         {"pos", union_war::positionText(record->getTargetId())},
                                         {"pic", record->getTargetPic()}});
    // The list makes rows of this class for the attack tab, and tabOf() gives that tab to side 1
    // alone. The player's side is therefore the attacker, on the own half of the row.
    if (record->getMySide() == 1) {
        setMemberInfo(true, attacker);
        setMemberInfo(false, target);
        setShown(m_atkNode, true);
        setShown(m_defNode, false);
        showFrame(m_signSpr1, kAttackIcon);
        showFrame(m_signSpr2, kDefenceIcon);
    }
}

// Fills one half of the row, the own one or the enemy's, from the texts gathered by sideOf(). The
// texts are set even when no portrait could be made.
void UnionWarWindowCell::setMemberInfo(bool own, const engine::Dictionary* side)
{
    engine::Sprite* portrait = RVReloadRes::create_sprite(union_war::portraitImage(textOf(side, "pic")));
    if (portrait) {
        RVUsualMeths::setSpriteMaxSize(portrait, static_cast<int>(kPortraitSize), false);
    }
    if (own) {
        setText(m_selfAbbrLabel, textOf(side, "allAbbrName"));
        setText(m_selfNameLabel, textOf(side, "name"));
        setText(m_selfPosLabel, textOf(side, "pos"));
        if (portrait && m_head1) {
            m_head1->addChild(portrait);
        }
        return;
    }
    setText(m_enemyAbbrLabel, textOf(side, "allAbbrName"));
    setText(m_enemyNameLabel, textOf(side, "name"));
    setText(m_enemyPosLabel, textOf(side, "pos"));
    if (portrait && m_head2) {
        // The enemy's portrait is mirrored, so the two heads face opposite ways.
        portrait->setFlipX(true);
        m_head2->addChild(portrait);
    }
}

void UnionWarWindowCell::onEnter()
{
    // The base class enters first and, in onExit(), leaves last, so the row's touches and tick
    // exist only while the base is entered.
    engine::TableViewCell::onEnter();
    enterRow(this, kTouchPriority, m_ticking, [this](float elapsed) { updateTime(elapsed); });
}

void UnionWarWindowCell::onExit()
{
    leaveRow(this, m_ticking);
    engine::TableViewCell::onExit();
}

void UnionWarWindowCell::stopTicking()
{
    stopRowTick(this, m_ticking);
}

// Runs once from enterRow() and then every second. It ignores the elapsed time and works from the
// server-based times in the record, so a late tick does not make the display drift.
void UnionWarWindowCell::updateTime(float /*elapsed*/)
{
    if (!m_teamData || !m_ticking) {
        return;
    }
    const Countdown left = countdownOf(*m_teamData);
    if (left.seconds < 0) {
        // Stopped before the notice goes out, so this row asks for new data once and not every
        // second until the reply is there.
        stopTicking();
        post(union_war::kRefreshNotice);
        return;
    }
    // Both labels get the time, whichever of the two nodes is visible.
    setText(m_atkWalkTimeLabel, RV_SECTOA(left.seconds));
    setText(m_defWalkTimeLabel, RV_SECTOA(left.seconds));
}

void UnionWarWindowCell::onClickHelp()
{
    openDetailOf(m_teamData);
}

// Claims a touch only when it starts on one of the two position signs, which leaves other touches
// on the row to whoever else wants them. The start is noted for the tap test in onTouchEnded().
bool UnionWarWindowCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchBeganPos = touch->getLocation();
    return (m_signClick2 && isNodeContainTouch(m_signClick2, touch)) ||
           (m_signClick4 && isNodeContainTouch(m_signClick4, touch));
}

void UnionWarWindowCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    // More than kTapSlack along either axis is a drag and not a tap, so scrolling the list does
    // not jump to the map.
    if (std::abs(end.x - m_touchBeganPos.x) > kTapSlack || std::abs(end.y - m_touchBeganPos.y) > kTapSlack) {
        return;
    }
    engine::Vec2 tile;
    // Tested anew with the end point: m_signClick2 leads to the attacker's tile and m_signClick4
    // to the target's. A finger lifted outside both does nothing.
    if (m_signClick2 && isNodeContainTouch(m_signClick2, touch)) {
        tile = m_attackPos;
    } else if (m_signClick4 && isNodeContainTouch(m_signClick4, touch)) {
        tile = m_targetPos;
    } else {
        return;
    }
    // Removing all popups takes down the window that contains this row. The extra reference keeps
    // the row alive until the method has returned.
    engine::RefPtr<UnionWarWindowCell> hold(this);
    union_war::goToTile(tile);
    PopupWindowManager::getInstance()->removeAllPopupView();
}

// --- a rally row
// -------------------------------------------------------------------------------------------------------

UnionWarWindowGatherCell::UnionWarWindowGatherCell() = default;
UnionWarWindowGatherCell::~UnionWarWindowGatherCell() = default;

bool UnionWarWindowGatherCell::init(UnionTeamDataInfo* record)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_teamData = record;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setText(m_atkWalkLabel, "xingjunzhong");
    setText(m_defWalkLabel, "xingjunzhong");
    // Hidden at first; setData() hides it again and setMemberInfo() shows it once it has found its
    // place on the own half.
    setShown(m_helpBtn, false);
    setData(m_teamData);
    return true;
}

void UnionWarWindowGatherCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_atkNode", m_atkNode);
    bind.member("m_atkWalkLabel", m_atkWalkLabel);
    bind.member("m_atkArrSpr", m_atkArrSpr);
    bind.member("m_defNode", m_defNode);
    bind.member("m_defWalkLabel", m_defWalkLabel);
    bind.member("m_defArrSpr", m_defArrSpr);
    bind.member("m_clickNode", m_clickNode);
    bind.member("m_selfHeadBG1Spr", m_selfHeadBG1Spr);
    bind.member("m_selfHeadBG2Spr", m_selfHeadBG2Spr);
    bind.member("m_selfLeaderPicNode", m_selfLeaderPicNode);
    bind.member("m_selfPicNode1", m_selfPicNode1);
    bind.member("m_selfPicNode2", m_selfPicNode2);
    bind.member("m_selfIconSpr", m_selfIconSpr);
    bind.member("m_selfNameLabel", m_selfNameLabel);
    bind.member("m_selfPosLabel", m_selfPosLabel);
    bind.member("m_helpBtn", m_helpBtn);
    bind.member("m_selfCountLabel", m_selfCountLabel);
    bind.member("m_enemyHeadBG1Spr", m_enemyHeadBG1Spr);
    bind.member("m_enemyHeadBG2Spr", m_enemyHeadBG2Spr);
    bind.member("m_enemyLeaderPicNode", m_enemyLeaderPicNode);
    bind.member("m_enemyPicNode1", m_enemyPicNode1);
    bind.member("m_enemyPicNode2", m_enemyPicNode2);
    bind.member("m_enemyIconSpr", m_enemyIconSpr);
    bind.member("m_enemyNameLabel", m_enemyNameLabel);
    bind.member("m_enemyPosLabel", m_enemyPosLabel);
    bind.member("m_enemyCountLabel", m_enemyCountLabel);
    bind.handler("onHelpClick", this, &UnionWarWindowGatherCell::onClickHelp);
}

// Clears the row, builds one set of texts for each side and then gives them to the own and the
// enemy half according to the player's side. A null record leaves the portraits, the frames and
// the button cleared.
void UnionWarWindowGatherCell::setData(UnionTeamDataInfo* record)
{
    m_teamData = record;
    for (engine::Node* holder :
         {static_cast<engine::Node*>(m_selfLeaderPicNode), static_cast<engine::Node*>(m_enemyLeaderPicNode),
          static_cast<engine::Node*>(m_selfPicNode1), static_cast<engine::Node*>(m_selfPicNode2),
          static_cast<engine::Node*>(m_enemyPicNode1), static_cast<engine::Node*>(m_enemyPicNode2)}) {
        // Portraits are added as children on each call, so the old ones have to go first.
        if (holder) {
            holder->removeAllChildrenWithCleanup(true);
        }
    }
    // Hidden up front because setMemberInfo() runs only for sides 0 and 1; with any other side the
    // frames and the button stay hidden.
    for (engine::Node* frame :
         {static_cast<engine::Node*>(m_selfHeadBG1Spr), static_cast<engine::Node*>(m_selfHeadBG2Spr),
          static_cast<engine::Node*>(m_enemyHeadBG1Spr), static_cast<engine::Node*>(m_enemyHeadBG2Spr),
          static_cast<engine::Node*>(m_helpBtn)}) {
        setShown(frame, false);
    }
    if (!record) {
        return;
    }
    // Joins the short name and the player's name: "ABC" and "Nova" give "(ABC)Nova", and without a
    // short name just "Nova" is left.
    auto name = [](const std::string& tag, const std::string& player) {
        return tag.empty() ? player : "(" + tag + ")" + player;
    };
    m_attackPos = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(record->getAttackId()));
    m_targetPos = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(record->getTargetId()));

    const engine::Array* members = record->getMember();
    engine::Dictionary* attacker = sideOf({{"name", name(record->getAttackAAbb(), record->getAttackName())},
                                           {"pos", union_war::positionText(record->getAttackId())},
                                           {"pic", record->getAttackPic()}});
    // The leader's portrait comes from getAttackPic(), so entry 0 of the members is passed over
    // and the two small portraits come from entries 1 and 2. With two members only "mem1pic" is
    // set; with none or one, neither is.
    if (sizeOf(members) >= 2) {
        attacker->setObject(engine::String::create(portraitAt(members, 1)), "mem1pic");
    }
    if (sizeOf(members) >= 3) {
        attacker->setObject(engine::String::create(portraitAt(members, 2)), "mem2pic");
    }
    // The whole list is counted, not just those drawn: five members show the number 5 beside a
    // leader and two small portraits.
    const int attackCount = sizeOf(members);

    const engine::Array* reinforcements = record->getReinforce();
    engine::Dictionary* target = sideOf({{"name", name(record->getTargetAAbbr(), record->getTargetName())},
                                         {"pos", union_war::positionText(record->getTargetId())},
                                         {"pic", record->getTargetPic()}});
    // Starts at 1 for the target himself, who is not read from the reinforcements. That is also
    // why the portraits here begin at entry 0, whereas the attackers' begin at entry 1.
    int targetCount = 1;
    if (sizeOf(reinforcements) >= 1) {
        target->setObject(engine::String::create(portraitAt(reinforcements, 0)), "mem1pic");
        ++targetCount;
    }
    if (sizeOf(reinforcements) >= 2) {
        target->setObject(engine::String::create(portraitAt(reinforcements, 1)), "mem2pic");
        ++targetCount;
    }

    // The player's side is drawn on the own half in both cases. On side 1 that is the attacker; on
    // side 0 the two sets of texts, the icons and the counts change places.
    if (record->getMySide() == 1) {
        setMemberInfo(true, attacker);
        setMemberInfo(false, target);
        setShown(m_atkNode, true);
        setShown(m_defNode, false);
        showFrame(m_selfIconSpr, kAttackIcon);
        showFrame(m_enemyIconSpr, kDefenceIcon);
        setText(m_selfCountLabel, RV_ITOA_S(attackCount));
        setText(m_enemyCountLabel, RV_ITOA_S(targetCount));
    } else if (record->getMySide() == 0) {
        setMemberInfo(true, target);
        setMemberInfo(false, attacker);
        setShown(m_defNode, true);
        setShown(m_atkNode, false);
        showFrame(m_selfIconSpr, kDefenceIcon);
        showFrame(m_enemyIconSpr, kAttackIcon);
        setText(m_selfCountLabel, RV_ITOA_S(targetCount));
        setText(m_enemyCountLabel, RV_ITOA_S(attackCount));
        // Has to follow setMemberInfo(), which has just made the button visible. A defence that
        // takes no reinforcements shows none.
        if (record->getreinforceMax() == 0) {
            setShown(m_helpBtn, false);
        }
    }
}

// Makes a portrait for the leader or for a member, which differ in the width they may take. Gives
// null when the picture cannot be made, and place() in setMemberInfo() skips that.
engine::Sprite* UnionWarWindowGatherCell::getMemSprite(const std::string& portrait, bool leader)
{
    engine::Sprite* sprite = RVReloadRes::create_sprite(union_war::portraitImage(portrait));
    if (!sprite) {
        return nullptr;
    }
    const float width = sprite->getContentSize().width;
    const float size = leader ? kLeaderSize : kMemberSize;
    if (width > 0) {
        // Shrinks a picture that is too wide and never enlarges one. For a size of 80, a width of
        // 160 gives a scale of 0.5, while a width of 40 keeps 1. A width of 0 is left alone to
        // avoid dividing by it.
        sprite->setScale(std::min(1.0F, size / width));
    }
    return sprite;
}

// Draws the leader, up to two small portraits with their frames and the texts of one half. Which
// members exist is read from the keys, so one whose picture name is empty is drawn with the
// default portrait.
void UnionWarWindowGatherCell::setMemberInfo(bool own, const engine::Dictionary* side)
{
    engine::Sprite* leader = getMemSprite(textOf(side, "pic"), true);
    engine::Sprite* first = hasText(side, "mem1pic") ? getMemSprite(textOf(side, "mem1pic"), false) : nullptr;
    engine::Sprite* second = hasText(side, "mem2pic") ? getMemSprite(textOf(side, "mem2pic"), false) : nullptr;
    // "mem2pic" is tested first because setData() never sets it without "mem1pic".
    const int members = hasText(side, "mem2pic") ? 2 : (hasText(side, "mem1pic") ? 1 : 0);
    auto place = [](engine::Node* holder, engine::Sprite* sprite, bool mirrored) {
        if (holder && sprite) {
            // Set on each sprite explicitly: the own half passes false and the enemy half true, so
            // the two face opposite ways.
            sprite->setFlipX(mirrored);
            holder->addChild(sprite);
        }
    };
    if (own) {
        setText(m_selfNameLabel, textOf(side, "name"));
        setText(m_selfPosLabel, textOf(side, "pos"));
        place(m_selfLeaderPicNode, leader, false);
        setShown(m_selfHeadBG1Spr, members >= 1);
        setShown(m_selfHeadBG2Spr, members >= 2);
        if (members >= 1) {
            place(m_selfPicNode1, first, false);
        }
        if (members >= 2) {
            place(m_selfPicNode2, second, false);
        }
        // The help button stands kHelpGap to the right of the last portrait in use: the leader's
        // holder with no members, the first small one with one member, the second with two.
        // Without that holder the button stays hidden.
        engine::Node* last = members == 0 ? m_selfLeaderPicNode : (members == 1 ? m_selfPicNode1 : m_selfPicNode2);
        if (m_helpBtn && last) {
            m_helpBtn->setPositionX(last->getPositionX() + kHelpGap);
            m_helpBtn->setVisible(true);
        }
        return;
    }
    // The enemy half has no help button, so there is nothing to place after the portraits.
    setText(m_enemyNameLabel, textOf(side, "name"));
    setText(m_enemyPosLabel, textOf(side, "pos"));
    place(m_enemyLeaderPicNode, leader, true);
    setShown(m_enemyHeadBG1Spr, members >= 1);
    setShown(m_enemyHeadBG2Spr, members >= 2);
    if (members >= 1) {
        place(m_enemyPicNode1, first, true);
    }
    if (members >= 2) {
        place(m_enemyPicNode2, second, true);
    }
}

void UnionWarWindowGatherCell::onEnter()
{
    engine::TableViewCell::onEnter();
    enterRow(this, kTouchPriority, m_ticking, [this](float elapsed) { updateTime(elapsed); });
}

void UnionWarWindowGatherCell::onExit()
{
    leaveRow(this, m_ticking);
    engine::TableViewCell::onExit();
}

void UnionWarWindowGatherCell::stopTicking()
{
    stopRowTick(this, m_ticking);
}

// Puts the time into the text of the given key and then moves the arrows, whose places depend on
// how wide the new text is. The texts therefore have to be set first.
void UnionWarWindowGatherCell::showTime(const char* key, int seconds)
{
    const std::string text = RegionalController::shared()->getLangForKey1(key, RV_SECTOA(seconds));
    setText(m_atkWalkLabel, text);
    setText(m_defWalkLabel, text);
    if (m_atkArrSpr && m_atkWalkLabel) {
        // Takes the label's x as its middle. For a label at 100 that is drawn 100 wide, this arrow
        // goes to 150 plus kArrowGap, and the one of the defending node, which sits on the left,
        // to 50 minus kArrowGap.
        m_atkArrSpr->setPositionX(m_atkWalkLabel->getPositionX() + boxWidth(m_atkWalkLabel) / 2 + kArrowGap);
    }
    if (m_defArrSpr && m_defWalkLabel) {
        m_defArrSpr->setPositionX(m_defWalkLabel->getPositionX() - boxWidth(m_defWalkLabel) / 2 - kArrowGap);
    }
}

// The same course as in the battle row: stop first, then post the notice once. The difference lies
// in the text, which here also tells the phase.
void UnionWarWindowGatherCell::updateTime(float /*elapsed*/)
{
    if (!m_teamData || !m_ticking) {
        return;
    }
    const Countdown left = countdownOf(*m_teamData);
    if (left.seconds < 0) {
        stopTicking();
        post(union_war::kRefreshNotice);
        return;
    }
    // The fall of a territory and the gathering share one text and the march has another. The key
    // is chosen on every tick, so the row changes over by itself when the gathering ends.
    showTime(left.territory || left.gathering ? "230103" : "230104", left.seconds);
}

void UnionWarWindowGatherCell::openDetail()
{
    openDetailOf(m_teamData);
}

void UnionWarWindowGatherCell::onClickHelp()
{
    openDetail();
}

bool UnionWarWindowGatherCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchBeganPos = touch->getLocation();
    // The whole click area opens the detail window, so one node is tested here, and without that
    // node the row claims no touches.
    return m_clickNode && isNodeContainTouch(m_clickNode, touch);
}

void UnionWarWindowGatherCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    // The end point is not tested against the click area again. A claimed touch that moved no
    // further than kTapSlack on both axes counts as a tap.
    if (std::abs(end.x - m_touchBeganPos.x) > kTapSlack || std::abs(end.y - m_touchBeganPos.y) > kTapSlack) {
        return;
    }
    openDetail();
}

// --- the list
// ----------------------------------------------------------------------------------------------------------

UnionWarPopupWindow::UnionWarPopupWindow() = default;
UnionWarPopupWindow::~UnionWarPopupWindow() = default;

// Loads the sheets, fits the layout to the screen, picks the view for members or outsiders and
// builds an empty table. No data is asked for here; the first filling comes from onEnter().
bool UnionWarPopupWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    for (const int sheet : kCommonSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    RVReloadRes::do_resource_by_zpv_common_name(kFortSheet, true);
    // Gives back what was loaded above. The function captures nothing, so it does not depend on
    // the window still being there.
    setCleanupFunction([] {
        RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods);
        for (const int sheet : kCommonSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
        RVReloadRes::do_resource_by_zpv_common_name(kFortSheet, false);
    });
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());

    // Taller screens: the background and the list grow, the prompt moves down by half of it.
    float growth = 0;
    // The growth is the difference of two heights cut to whole numbers: from 800.6 to 950.2 it is
    // 950 - 800 = 150. The list and the side bar become 150 taller and the prompt moves down by
    // 75. Without the background it stays 0.
    if (m_buildBG) {
        const auto before = static_cast<float>(static_cast<int>(m_buildBG->getContentSize().height));
        changeShowBgHeight(m_buildBG);
        growth = static_cast<float>(static_cast<int>(m_buildBG->getContentSize().height)) - before;
    }
    if (m_noAllianceBg) {
        changeShowBgHeight(m_noAllianceBg);
    }
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        // Has to happen before the table is created below, since the table takes its size from
        // this node.
        m_infoList->setContentSize({static_cast<float>(static_cast<int>(size.width)),
                                    static_cast<float>(static_cast<int>(size.height)) + growth});
    }
    if (m_sideBar9Spr) {
        const engine::Size size = m_sideBar9Spr->getContentSize();
        m_sideBar9Spr->setContentSize({size.width, size.height + growth});
    }
    if (m_noAllianceBg) {
        RVUsualMeths::addWindowBg(m_noAllianceBg, "tongyong_di.png", true, engine::Vec2(-390, -390), 640, 130);
    }

    // Decided once, when the window is built. An outsider sees the prompt to join, but the tabs
    // and the table are still set up, so later code need not treat them as a special case.
    const bool member = WorldData::shared()->playerInfo.isInUnion();
    setShown(m_noAllianeNodeT, !member);
    setShown(m_mainNode, member);
    if (!member) {
        if (m_noAllianeNode) {
            m_noAllianeNode->setPositionY(m_noAllianeNode->getPositionY() + growth / -2);
        }
        setText(m_noAllianceTip, langText("220391"));
        setText(m_noAllianceTip1, langText("220395"));
        setText(m_btnJoinTitle, langText("230503"));
    }
    RVUsualMeths::setButtonLabelStr(m_attackBtn, langText("190056"));
    RVUsualMeths::setButtonLabelStr(m_defenceBtn, langText("190057"));
    RVUsualMeths::setButtonLabelStr(m_gatherBtn, langText("230134"));
    setText(m_selfLabel, langText("230135"));
    setText(m_enemyLabel, langText("230136"));

    // A starting value. The first updatePage() lets jumpToPage() choose a tab that has battles.
    m_pageType = union_war::kAttackTab;
    m_pageArr = engine::Array::create();
    if (m_infoList) {
        // Without the list node there is no table, and updatePage() checks for that before it
        // reloads.
        m_tableView = engine::TableView::create(this, m_infoList->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setTouchPriority(kTableTouchPriority);
        m_infoList->addChild(m_tableView);
    }
    // Both have to be set for jumpToPage() to act, and it clears the two together, so the
    // automatic choice is made once for each window.
    m_autoPage = true;
    m_autoPage2 = true;
    for (engine::ControlButton* tab : {m_attackBtn.getObject(), m_defenceBtn.getObject(), m_gatherBtn.getObject()}) {
        if (tab) {
            // The tab on show is marked by being disabled, which also keeps it from being pressed
            // again; its colour therefore belongs to the Disabled state.
            tab->setTitleColorForState(kShownTabTitle, engine::ControlState::Disabled);
            tab->setTitleColorForState(kTabTitle, engine::ControlState::Normal);
            tab->setTitleColorForState(kTabTitle, engine::ControlState::Highlighted);
        }
    }
    return true;
}

void UnionWarPopupWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_attackBtn", m_attackBtn);
    bind.member("m_defenceBtn", m_defenceBtn);
    bind.member("m_gatherBtn", m_gatherBtn);
    bind.member("m_greenBg9Spr", m_greenBg9Spr);
    bind.member("m_redBg9Spr", m_redBg9Spr);
    bind.member("m_blueBg9Spr", m_blueBg9Spr);
    bind.member("m_selfLabel", m_selfLabel);
    bind.member("m_enemyLabel", m_enemyLabel);
    bind.member("m_sideBar9Spr", m_sideBar9Spr);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_noAllianeNode", m_noAllianeNode);
    bind.member("m_btnJoin", m_btnJoin);
    bind.member("m_noAllianceTip", m_noAllianceTip);
    bind.member("m_noAllianceTip1", m_noAllianceTip1);
    bind.member("m_btnJoinTitle", m_btnJoinTitle);
    bind.member("m_noAllianceBg", m_noAllianceBg);
    bind.member("m_noAllianeNodeT", m_noAllianeNodeT);
    bind.member("m_gatherNotifyNum", m_gatherNotifyNum);
    bind.member("m_gatherNotifyNode", m_gatherNotifyNode);
    bind.member("m_defenceNotifyNum", m_defenceNotifyNum);
    bind.member("m_defenceNotifyNode", m_defenceNotifyNode);
    bind.member("m_atkNotifyNum", m_atkNotifyNum);
    bind.member("m_atkNotifyNode", m_atkNotifyNode);
    bind.handler("onAttackClick", this, &UnionWarPopupWindow::onClickAttack);
    bind.handler("onDefenceClick", this, &UnionWarPopupWindow::onClickDefence);
    bind.handler("onGatherClick", this, &UnionWarPopupWindow::onClickGather);
    bind.handler("openJoinAlliance", this, &UnionWarPopupWindow::openJoinUnion);
}

// Draws from the battles UnionManager already holds and sends no request of its own.
void UnionWarPopupWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("230100"), "");
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(WorldData::shared()->playerInfo.isInUnion() ? kMemberShowType : kOutsiderShowType);
    }
    updatePage();
    // Both observers last until the window exits. The one for the war list is added by
    // observeWarList() for each request and has to be removed by hand.
    observeUntilExit(union_war::kRefreshNotice, &UnionWarPopupWindow::refresh);
    observeUntilExit(union_war::kWarRecordNotice, &UnionWarPopupWindow::openWarRecordView);
}

void UnionWarPopupWindow::onExit()
{
    // Cancels a refresh still waiting for its frame. The flag has to fall with it: left up, it
    // would make refresh() turn away every later notice.
    unschedule(kRefreshKey);
    m_refreshQueued = false;
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // The reply may still be on its way when the window goes; without the observer it no longer
    // reaches updateInfo().
    bus->removeObserver(this, union_war::kWarListNotice);
    UnionManager* manager = UnionManager::getInstance();
    // Counts the battles whose tabs were not looked at, since refreshNotify() marks those on the
    // shown tab as read.
    int32_t unread = 0;
    if (manager->unionBattles) {
        for (engine::Ref* entry : *manager->unionBattles) {
            const auto* record = dynamic_cast<const UnionTeamDataInfo*>(entry);
            if (record && !manager->hasReadByBattleReader(union_war::readMarkId(*record))) {
                ++unread;
            }
        }
    }
    // Stored before the notice is posted, so observers that read the number get the new one.
    WorldData::shared()->playerInfo.alliance.militaryNum = unread;
    post(union_war::kMilitaryNumNotice);
    BasePopWindow::onExit();
}

// Pressing the tab already chosen does nothing. Otherwise only the choice is stored and fresh data
// requested; the buttons, badges and rows change when the reply reaches updatePage().
void UnionWarPopupWindow::switchTab(int32_t tab)
{
    if (m_pageType == tab) {
        return;
    }
    m_pageType = tab;
    requestDataInfo();
}

void UnionWarPopupWindow::onClickAttack()
{
    switchTab(union_war::kAttackTab);
}

void UnionWarPopupWindow::onClickDefence()
{
    switchTab(union_war::kDefenceTab);
}

void UnionWarPopupWindow::onClickGather()
{
    switchTab(union_war::kGatherTab);
}

void UnionWarPopupWindow::openJoinUnion()
{
    // removeAllPopupView() removes this window too, so the reference keeps it alive until the
    // handler is done.
    engine::RefPtr<UnionWarPopupWindow> hold(this);
    PopupWindowManager::getInstance()->removeAllPopupView();
    PopupWindowManager::getInstance()->addPopupInView(JoinUnionWindow::create(JoinUnionWindow::kDefaultType), true,
                                                      false, false);
}

// Adds the observer only when it is not there yet, so two requests without a reply in between do
// not lead to updateInfo() running twice for one notice.
void UnionWarPopupWindow::observeWarList()
{
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    if (!bus->observerIsExisted(this, union_war::kWarListNotice)) {
        bus->addObserver(this, &UnionWarPopupWindow::updateInfo, union_war::kWarListNotice);
    }
}

// The way in for a tab switch. Players without an alliance have no list to ask for.
void UnionWarPopupWindow::requestDataInfo()
{
    if (!WorldData::shared()->playerInfo.isInUnion()) {
        return;
    }
    sendRequest();
}

void UnionWarPopupWindow::refresh(engine::Ref* /*object*/)
{
    // Rows post this as they enter, while the table is still being filled: the request waits for the next frame,
    // and the rows that ran out in one frame make one request between them. A request already awaited does not hold
    // back a new one, as a refused reply never comes back to clear it.
    if (m_refreshQueued) {
        return;
    }
    // Raised before scheduling and lowered at the start of the delayed call, so a notice posted
    // while the request is being sent can queue another one.
    m_refreshQueued = true;
    scheduleOnce(
        [this](float) {
            m_refreshQueued = false;
            sendRequest();
        },
        kRefreshKey, 0);
}

// Empties the filtered and the full list before asking, so the records of the reply do not add to
// the old ones. The table is not reloaded here and may therefore ask for rows that m_pageArr no
// longer has.
void UnionWarPopupWindow::sendRequest()
{
    if (m_pageArr) {
        m_pageArr->removeAllObjects();
    }
    UnionManager* manager = UnionManager::getInstance();
    if (!manager->unionBattles) {
        manager->unionBattles = engine::Array::create();
    }
    manager->unionBattles->removeAllObjects();
    DceAllianceOpt request;
    request.set_type(AllianceOp::Wars);
    // Observes before sending, so that a reply cannot arrive with nobody listening.
    observeWarList();
    NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
    addLoadAni();
}

// Takes the reply to one request: the observer goes first, so another reply is ignored until
// sendRequest() adds it again. The spinner is removed whatever the reply holds.
void UnionWarPopupWindow::updateInfo(engine::Ref* object)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, union_war::kWarListNotice);
    removeLoadAni();
    const auto* reply = dynamic_cast<const engine::Dictionary*>(object);
    // An object that is not a dictionary, or none at all, ends the wait without redrawing the
    // page.
    if (!reply) {
        return;
    }
    UnionManager* manager = UnionManager::getInstance();
    if (!manager->unionBattles) {
        manager->unionBattles = engine::Array::create();
    }
    // A reply without a list leaves unionBattles as sendRequest() left it, empty, and the page is
    // then drawn without rows.
    if (const auto* list = reply->objectAs<engine::Array>("list")) {
        for (engine::Ref* entry : *list) {
            UnionTeamDataInfo* record = UnionTeamDataInfo::create();
            record->analysisInfo(RVUsualMeths::dynamciCaseDict(entry));
            manager->unionBattles->addObject(record);
        }
    }
    updatePage();
}

void UnionWarPopupWindow::openWarRecordView()
{
    if (UnionWarResultWindow* records = UnionWarResultWindow::create()) {
        PopupWindowManager::getInstance()->addPopupInView(records, true, false, false);
    }
}

// This lookup and the two below let updatePage() and refreshNotify() loop over the tabs. An
// unknown tab gives null, which the callers check for, so a new tab needs a case in each of the
// three.
engine::ControlButton* UnionWarPopupWindow::getTabButton(int tab) const
{
    switch (tab) {
    case union_war::kAttackTab:
        return m_attackBtn;
    case union_war::kDefenceTab:
        return m_defenceBtn;
    case union_war::kGatherTab:
        return m_gatherBtn;
    default:
        return nullptr;
    }
}

engine::Node* UnionWarPopupWindow::getBadge(int tab) const
{
    switch (tab) {
    case union_war::kAttackTab:
        return m_atkNotifyNode;
    case union_war::kDefenceTab:
        return m_defenceNotifyNode;
    case union_war::kGatherTab:
        return m_gatherNotifyNode;
    default:
        return nullptr;
    }
}

RVLabel* UnionWarPopupWindow::getBadgeCount(int tab) const
{
    switch (tab) {
    case union_war::kAttackTab:
        return m_atkNotifyNum;
    case union_war::kDefenceTab:
        return m_defenceNotifyNum;
    case union_war::kGatherTab:
        return m_gatherNotifyNum;
    default:
        return nullptr;
    }
}

// Puts every tab back to its normal look, then marks the chosen one and refills the rows. The
// order matters: jumpToPage() may change m_pageType, so it comes before anything that reads it,
// and m_pageArr has to be filled before the table reloads from it.
void UnionWarPopupWindow::updatePage()
{
    for (int tab = union_war::kAttackTab; tab <= union_war::kGatherTab; ++tab) {
        if (engine::ControlButton* button = getTabButton(tab)) {
            button->setEnabled(true);
            button->setPreferredSize(kTabSize);
        }
        if (engine::Node* badge = getBadge(tab)) {
            badge->setPositionY(kBadgeY);
        }
    }
    setShown(m_greenBg9Spr, false);
    setShown(m_blueBg9Spr, true);
    setShown(m_redBg9Spr, true);
    jumpToPage();
    if (engine::ControlButton* shown = getTabButton(m_pageType)) {
        // Disabling brings in the colour set for the Disabled state and blocks another press; the
        // reset loop above enables the button again once another tab is shown.
        shown->setEnabled(false);
        shown->setPreferredSize(kShownTabSize);
    }
    if (engine::Node* badge = getBadge(m_pageType)) {
        badge->setPositionY(kShownBadgeY);
    }
    reloadDataByPageType();
    refreshNotify();
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

// Chooses the first tab to show: rallies, then attacks, then defences, and the attack tab when
// there is nothing. With counts of 0 attacks, 2 defences and 0 rallies it opens the defence tab.
void UnionWarPopupWindow::jumpToPage()
{
    if (!m_autoPage || !m_autoPage2) {
        return;
    }
    // Indexed by tab, which relies on the three tab values running from 0 to 2. Records without a
    // tab have to be sorted out before the array is touched.
    int counts[3] = {0, 0, 0};
    const engine::Array* battles = UnionManager::getInstance()->unionBattles;
    if (battles) {
        for (engine::Ref* entry : *battles) {
            const auto* record = dynamic_cast<const UnionTeamDataInfo*>(entry);
            const union_war::Tab tab = record ? union_war::tabOf(*record) : union_war::kNoTab;
            if (tab != union_war::kNoTab) {
                ++counts[tab];
            }
        }
    }
    // Cleared even when no battle was found, so a later refresh never takes the player off the tab
    // he has chosen.
    m_autoPage = false;
    m_autoPage2 = false;
    if (counts[union_war::kGatherTab] > 0) {
        m_pageType = union_war::kGatherTab;
    } else if (counts[union_war::kAttackTab] > 0) {
        m_pageType = union_war::kAttackTab;
    } else if (counts[union_war::kDefenceTab] > 0) {
        m_pageType = union_war::kDefenceTab;
    } else {
        m_pageType = union_war::kAttackTab;
    }
}

// Fills m_pageArr with the records of the chosen tab in the order of the full list. The entries
// are the same objects as in unionBattles and not copies.
void UnionWarPopupWindow::reloadDataByPageType()
{
    if (!m_pageArr) {
        m_pageArr = engine::Array::create();
    }
    m_pageArr->removeAllObjects();
    const engine::Array* battles = UnionManager::getInstance()->unionBattles;
    if (!battles) {
        return;
    }
    for (engine::Ref* entry : *battles) {
        auto* record = dynamic_cast<UnionTeamDataInfo*>(entry);
        if (record && union_war::tabOf(*record) == m_pageType) {
            m_pageArr->addObject(record);
        }
    }
}

// Being listed on the shown tab is enough to count as read; the player need not open the battle.
// Unread battles of the other tabs are counted. With the gather tab shown and two unread attacks,
// the attack badge says 2 and the gather badge is hidden.
void UnionWarPopupWindow::refreshNotify()
{
    UnionManager* manager = UnionManager::getInstance();
    int counts[3] = {0, 0, 0};
    if (manager->unionBattles) {
        for (engine::Ref* entry : *manager->unionBattles) {
            const auto* record = dynamic_cast<const UnionTeamDataInfo*>(entry);
            const union_war::Tab tab = record ? union_war::tabOf(*record) : union_war::kNoTab;
            if (tab == union_war::kNoTab) {
                continue;
            }
            const int32_t id = union_war::readMarkId(*record);
            if (tab == m_pageType) {
                // Checked first so that an id already marked is not handed over again at each
                // redraw.
                if (!manager->hasReadByBattleReader(id)) {
                    manager->refreshUnionBattleReadVec(id);
                }
            } else if (!manager->hasReadByBattleReader(id)) {
                ++counts[tab];
            }
        }
    }
    for (int tab = union_war::kAttackTab; tab <= union_war::kGatherTab; ++tab) {
        setText(getBadgeCount(tab), RV_ITOA(counts[tab]));
        // A count of 0 hides the badge. The shown tab always ends here with 0, since its battles
        // are marked and never counted.
        setShown(getBadge(tab), counts[tab] != 0);
    }
}

// The sprite is kept after its removal for the next use, so having one says nothing; only a sprite
// with a parent is on screen.
bool UnionWarPopupWindow::isLoading() const
{
    return m_loadingSpr && m_loadingSpr->getParent() != nullptr;
}

void UnionWarPopupWindow::addLoadAni()
{
    if (!m_infoList) {
        return;
    }
    // Made once, centred on the list, and used again for later requests. When the picture cannot
    // be made the request goes on without a spinner.
    if (!m_loadingSpr) {
        engine::Sprite* spinner = RVReloadRes::create_sprite(kSpinnerFrame);
        if (!spinner) {
            return;
        }
        spinner->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
        const engine::Size area = m_infoList->getContentSize();
        spinner->setPosition(area.width / 2, area.height / 2);
        m_loadingSpr = spinner;
    }
    m_loadingSpr->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateTo::create(kSpinnerSeconds, kSpinnerDegrees))));
    // A second request may start while the spinner is still up, and a node that has a parent must
    // not be added again.
    if (!m_loadingSpr->getParent()) {
        m_infoList->addChild(m_loadingSpr, kSpinnerZOrder);
    }
}

void UnionWarPopupWindow::removeLoadAni()
{
    if (m_loadingSpr) {
        m_loadingSpr->stopAllActions();
        // Takes the sprite off the list but leaves m_loadingSpr holding it, so addLoadAni() can
        // put it back.
        m_loadingSpr->removeFromParentAndCleanup(true);
    }
}

engine::Size UnionWarPopupWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    // The index is checked because sendRequest() empties m_pageArr without a reload. An index past
    // the end gets the size of a rally row.
    const auto* record = m_pageArr && idx < m_pageArr->count() ? m_pageArr->objectAt<UnionTeamDataInfo>(idx) : nullptr;
    // The test has to match the one in tableCellAtIndex(), or a row would be given the height of
    // the other kind.
    return record && union_war::tabOf(*record) == union_war::kAttackTab ? kBattleRowSize : kRallyRowSize;
}

unsigned UnionWarPopupWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_pageArr ? static_cast<unsigned>(m_pageArr->count()) : 0;
}

engine::TableViewCell* UnionWarPopupWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    auto* record = m_pageArr && idx < m_pageArr->count() ? m_pageArr->objectAt<UnionTeamDataInfo>(idx) : nullptr;
    // No record, no row: this covers an index that m_pageArr has lost since the last reload.
    if (!record) {
        return nullptr;
    }
    // Rows are made anew for every index: a row never changes its record.
    if (engine::TableViewCell* offered = table->dequeueCell()) {
        offered->removeFromParentAndCleanup(true);
    }
    engine::TableViewCell* row = nullptr;
    // The attack tab has the plain battle row; defence and gather records both use the rally row,
    // which can draw the player on either side.
    if (union_war::tabOf(*record) == union_war::kAttackTab) {
        row = UnionWarWindowCell::create(record);
    } else {
        row = UnionWarWindowGatherCell::create(record);
    }
    if (row) {
        // Rows higher in the list lie over the ones below them: of five rows, the first gets 5 and
        // the last gets 1.
        row->setZOrder(static_cast<int>(m_pageArr->count() - idx));
    }
    return row;
}
