// The player's own windows: the rename in item and in gold mode, with a refused name; the kingdom information on
// its fight and city tabs; a statistic's description box, a section card and the description popup; the portrait
// chooser with the current portrait marked; the own profile and another lord's; the kingdom information and the
// profile of a lord fresh from the tutorial.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/city/CommanderControl.h"
#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/PlayerDataInfo.h"
#include "model/PlayerRankDataInfo.h"
#include "model/ToolDataInfo.h"
#include "model/UnionInfo.h"
#include "model/WorldData.h"
#include "view/popup/player/ChangeNameWindow.h"
#include "view/popup/player/PictureChangeWindow.h"
#include "view/popup/player/RoleInfoCells.h"
#include "view/popup/player/RoleInfoWindow.h"
#include "view/popup/player/RoleKingdomInfoWindow.h"
#include "view/popup/player/SearchResultWindows.h"
#include "view/popup/player/SearchWindow.h"

#include "Ext/GUI/RVInputFieldMultiLine.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace host {
namespace {

/// A bare card shows above the root scene's layers.
constexpr int kOverWindows = 1000;
// The card belongs to no popup list, so the close step finds it by this tag.
constexpr int kCardTag = 5201;

/// What the sample lords differ in.
struct LordSample {
    // The samples below are filled by position. A member added or moved here shifts the values
    // after it, often without a compile error, so both samples have to be changed with it.
    const char* name;
    int level;
    const char* pic;
    int gold;
    int serverId;
    // The first is the sum of the other five: 12000 + 96000 + 54000 + 17250 + 5000 = 184250 for
    // the veteran, and 50 + 260 = 310 for the new lord. Keep it so when a part changes.
    double totalPower, playerPower, armyPower, buildingPower, sciencePower, trapPower;
    int battleWin, battleLose, attackWin, attackLose, defenseWin;
    int armyKill, armyDead;
    int detectCnt;
    const char* allianceId;
    const char* allianceAbbr;
};

/// A level-14 lord of the alliance "RVN" with a record of battles.
constexpr LordSample kVeteranLord{"Aldric", 14,    "portrait026", 5000, 3,  184250, 12000,
                                  96000,    54000, 17250,         5000, 42, 9,      30,
                                  6,        12,    12840,         3100, 17, "77",   "RVN"};
/// A lord fresh from the tutorial: level 1, in no alliance, with no battle fought yet.
constexpr LordSample kNewLord{
    "Lord 1000001", 1, "portrait044", 200, 1, 310, 50, 0, 260, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", ""};

/// The player record of the own lord, made the sample's.
PlayerDataInfo& putLord(const LordSample& sample)
{
    // The shared record is changed in place and returned by reference, so its address stays good
    // for windows that are given a pointer to it. Fields not set below keep what they held before.
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.name = sample.name;
    player.uid = "1001";
    player.level = sample.level;
    player.pic = sample.pic;
    player.gold = sample.gold;
    player.serverId = sample.serverId;
    // The lord views his own server, so both ids come from the same sample value.
    player.viewServerId = sample.serverId;
    player.totalPower = sample.totalPower;
    player.playerPower = sample.playerPower;
    player.armyPower = sample.armyPower;
    player.buildingPower = sample.buildingPower;
    player.sciencePower = sample.sciencePower;
    player.trapPower = sample.trapPower;
    player.battleWin = sample.battleWin;
    player.battleLose = sample.battleLose;
    player.attackWin = sample.attackWin;
    player.attackLose = sample.attackLose;
    player.defenseWin = sample.defenseWin;
    player.armyKill = sample.armyKill;
    player.armyDead = sample.armyDead;
    player.detectCnt = sample.detectCnt;
    player.setAllianceId(sample.allianceId);
    player.alliance.abbr = sample.allianceAbbr;
    // Matches the uid above, which makes this record the signed-in player's own.
    WorldData::shared()->gameUid = "1001";
    // Runs after the fields are filled, so whatever it reads from the record is already the
    // sample's.
    CommanderControl::getInstance()->buildAttributeTables();
    return player;
}

// Callers use this both for the returned record and just for its effect on the shared one.
PlayerDataInfo& standInLord()
{
    return putLord(kVeteranLord);
}

PlayerDataInfo& newLord()
{
    return putLord(kNewLord);
}

// Sets the number of rename items held, which decides between the two rename entries: 1 for the
// item mode, 0 for the gold mode. It must be called before the window is created.
void holdRenameItems(int count)
{
    ToolNewManager::getInstance()->getToolInfoByIdHandle(ChangeNameWindow::kRenameItem)->setCNT(count);
}

// Puts a window up as a dialog. It goes with opensOnRoot and leaveRootScene.
void asDialog(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
}

// Puts a window up as a page. It goes with opensInPageFrame and leavePageFrame.
void asPage(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
}

RV_GALLERY_ENTRY({
    .name = "player/ChangeNameWindow",
    .className = "ChangeNameWindow",
    .show = opensOnRoot(
        [] {
            standInLord();
            holdRenameItems(1);
            asDialog(ChangeNameWindow::create(ChangeNameWindow::kRenameItemText));
        },
        "ChangeNameWindow/m_okBtn"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "player/ChangeNameWindowGold",
    .className = "ChangeNameWindow",
    .show = opensOnRoot(
        [] {
            standInLord();
            // Set outright rather than left alone, because an entry shown earlier may have left an
            // item in the shared tool record.
            holdRenameItems(0);
            ChangeNameWindow* window = ChangeNameWindow::create(ChangeNameWindow::kRenameItemText);
            asDialog(window);
            // The text goes in first, then the name check is called directly, so the window shows
            // its answer to this name without any typing.
            window->getInput()->set_text("Zo");
            window->chechNameFun(0);
        },
        "ChangeNameWindow/m_goldNum"),
    .close = leaveRootScene,
});

// The window gets the address of the shared record, not of a temporary, since standInLord returns
// a reference.
RV_GALLERY_ENTRY({
    .name = "player/RoleKingdomInfoWindow",
    .className = "RoleKingdomInfoWindow",
    .show = opensInPageFrame([] { asPage(RoleKingdomInfoWindow::create(&standInLord(), 0)); }, "RoleCell"),
    .close = leavePageFrame,
});

// The same window on the other sample, with its zero battle counts and no alliance.
RV_GALLERY_ENTRY({
    .name = "player/RoleKingdomInfoWindowNewLord",
    .className = "RoleKingdomInfoWindow",
    .show = opensInPageFrame([] { asPage(RoleKingdomInfoWindow::create(&newLord(), 0)); }, "RoleCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "player/RoleKingdomInfoWindowCity",
    .className = "RoleKingdomInfoWindow",
    .show = opensInPageFrame(
        [] {
            RoleKingdomInfoWindow* window = RoleKingdomInfoWindow::create(&standInLord(), 0);
            asPage(window);
            // Changes the tab through the click handler, once the window is in the view.
            window->onCityClickHandler();
        },
        "RoleCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "player/RoleCell",
    .className = "RoleCell",
    .show = opensInPageFrame(
        [] {
            RoleKingdomInfoWindow* window = RoleKingdomInfoWindow::create(&standInLord(), 0);
            asPage(window);
            // The rows are the children of the scroll's container. Others among them fail the cast
            // and are passed over, as are rows with another attribute id.
            for (engine::Node* child : window->getScroll()->getContainer()->getChildren()) {
                // A press on the row of the victory rate, as a finger gives it.
                if (auto* row = dynamic_cast<RoleCell*>(child); row && row->getAttributeId() == 710106) {
                    // The point is given in the row's own coordinates and converted to world ones,
                    // so the press lands on the row wherever the list has placed it. The touch
                    // lives on the stack and is good only for the call below.
                    engine::Touch press(0, row->convertToWorldSpace({160, 0}));
                    // The press comes before the tip, as it does under a finger.
                    row->onTouchBegan(&press, nullptr);
                    row->showTip();
                }
            }
        },
        "RoleCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "player/AttSiteCell",
    .className = "AttSiteCell",
    .show = opensOnRoot(
        [] {
            AttSiteCell* card = AttSiteCell::create(3, &standInLord());
            card->setPosition(0, 400);
            if (engine::Node* scene = engine::Director::getInstance().getRunningScene()) {
                // The card goes on the scene itself, with a high order that lifts it above the
                // layers, and gets the tag it is later removed by.
                scene->addChild(card, kOverWindows, kCardTag);
            }
        },
        "AttributeCell"),
    .close =
        [](Driver& driver) {
            if (engine::Node* scene = engine::Director::getInstance().getRunningScene()) {
                // Taken off by hand before the root scene is left, because it hangs on the scene
                // and not on one of the layers.
                scene->removeChildByTag(kCardTag);
            }
            leaveRootScene(driver);
        },
});

RV_GALLERY_ENTRY({
    .name = "player/AttInfoView",
    .className = "AttInfoView",
    .show = opensOnRoot(
        [] {
            // Called only for its effect: the view receives just the attribute id, so the lord's
            // values have to be in the shared record already.
            standInLord();
            asDialog(AttInfoView::create(710106));
        },
        "AttInfoView/m_infoLabel"),
    .close = leaveRootScene,
});

/// Another lord's profile as the server answers it.
PlayerDataInfo* otherLord()
{
    // The own lord is set up as well, so that the profile is seen by a known player. His uid is
    // 1001 and the other's is 2002, which keeps the two apart.
    standInLord();
    auto* other = new PlayerDataInfo();
    // Hands the reference from new to the release pool. The caller doesn't own the record and must
    // not delete it; whoever needs it longer has to retain it.
    other->autorelease();
    other->uid = "2002";
    other->name = "Brannoc";
    other->level = 21;
    other->pic = "portrait015";
    other->serverId = 3;
    other->totalPower = 402100;
    // The same figure is set in both power fields, so a reader of either sees 402100.
    other->power = 402100;
    other->battleWin = 130;
    other->battleLose = 41;
    other->attackWin = 96;
    other->armyKill = 88400;
    return other;
}

/// The profile page with its statistics drawn, as the profile reply leaves it.
void openProfile(PlayerDataInfo* player)
{
    RoleInfoWindow* window = RoleInfoWindow::create(player, 0);
    asPage(window);
    // Called after the window is in the view, in the place of the reply that would otherwise set
    // it off.
    window->initPlayerStats();
}

RV_GALLERY_ENTRY({
    .name = "player/RoleInfoWindow",
    .className = "RoleInfoWindow",
    .show = opensInPageFrame([] { openProfile(&standInLord()); }, "RoleCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "player/RoleInfoWindowNewLord",
    .className = "RoleInfoWindow",
    .show = opensInPageFrame([] { openProfile(&newLord()); }, "RoleCell"),
    .close = leavePageFrame,
});

// Passes a separate record instead of the shared one, which is what makes this another lord's
// profile.
RV_GALLERY_ENTRY({
    .name = "player/RoleInfoWindowOther",
    .className = "RoleInfoWindow",
    .show = opensInPageFrame([] { openProfile(otherLord()); }, "RoleCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "player/PictureChangeWindow",
    .className = "PictureChangeWindow",
    .show = opensOnRoot(
        [] {
            standInLord();
            asDialog(PictureChangeWindow::create());
        },
        "ChangePicCell"),
    .close = leaveRootScene,
});

// Builds a dictionary from key and value pairs, with each value stored as a string object. A key
// that is not listed is simply absent from the record.
engine::Dictionary* entry(std::initializer_list<std::pair<const char*, std::string>> values)
{
    auto* dict = engine::Dictionary::create();
    for (const auto& [key, value] : values) {
        dict->setObject(engine::String::create(value), key);
    }
    return dict;
}

/// A first page of search results as the window receives it.
engine::Dictionary* firstPage(const char* key, int total, engine::Array* list)
{
    // The total is independent of the list's length, so a reply can announce more results than it
    // carries: the lords' search says 12 and brings three.
    auto* reply = engine::Dictionary::create();
    reply->setObject(engine::String::create("1"), "page");
    reply->setObject(engine::String::create(key), "key");
    reply->setObject(engine::String::create(std::to_string(total)), "total");
    reply->setObject(engine::String::create("50"), "max");
    reply->setObject(list, "list");
    return reply;
}

engine::Array* foundLords()
{
    auto* list = engine::Array::create();
    // The order matters: the SearchPlayerDataBtnWindow entry takes the lord at index 0. He is the
    // only one with an alliance tag; the other two leave the key out.
    list->addObject(
        entry({{"uid", "2002"}, {"name", "Brannoc"}, {"pic", "portrait015"}, {"serverId", "3"}, {"abbr", "RVN"}}));
    list->addObject(entry({{"uid", "2003"}, {"name", "Brenna"}, {"pic", "portrait024"}, {"serverId", "3"}}));
    list->addObject(entry({{"uid", "2004"}, {"name", "Bram the Bold"}, {"pic", "0"}, {"serverId", "4"}}));
    return list;
}

engine::Array* foundAlliances()
{
    auto* list = engine::Array::create();
    list->addObject(entry({{"uid", "77"},
                           {"alliancename", "Ravens of the Moor"},
                           {"abbr", "RVN"},
                           {"curMember", "18"},
                           {"maxMember", "30"},
                           {"fightpower", "2450000"},
                           {"language", "en"},
                           {"learderName", "Aldric"},
                           {"recruit", "1"}}));
    // SearchAllianceDataWindow takes this one by its index 1. Unlike the first alliance, it has no
    // recruit key.
    list->addObject(entry({{"uid", "78"},
                           {"alliancename", "Iron Wardens"},
                           {"abbr", "IRW"},
                           {"curMember", "25"},
                           {"maxMember", "30"},
                           {"fightpower", "1980000"},
                           {"language", "de"},
                           {"learderName", "Gunhild"}}));
    return list;
}

RV_GALLERY_ENTRY({
    .name = "player/SearchWindow",
    .className = "SearchWindow",
    .show = opensInPageFrame(
        [] {
            standInLord();
            SearchWindow* window = SearchWindow::create();
            asPage(window);
            // The reply is handed straight to the window's handler, so no search is sent. The page
            // is put up first.
            window->getSearchPlayerData(firstPage("Bra", 12, foundLords()));
        },
        "SearchInfoCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "player/SearchWindowAlliances",
    .className = "SearchWindow",
    .show = opensInPageFrame(
        [] {
            standInLord();
            SearchWindow* window = SearchWindow::create();
            asPage(window);
            // The window is switched to alliances before their results arrive, so that the list is
            // shown on the matching side.
            window->onClickAllianceIcon();
            window->getSearchAllianceData(firstPage("R", 2, foundAlliances()));
        },
        "SearchInfoCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "player/SearchWindowEmpty",
    .className = "SearchWindow",
    .show = opensInPageFrame(
        [] {
            standInLord();
            SearchWindow* window = SearchWindow::create();
            asPage(window);
            // No results means an empty list with a total of 0, not a missing list.
            window->getSearchPlayerData(firstPage("Zzyzx", 0, engine::Array::create()));
        },
        "SearchInfoCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "player/SearchPlayerDataBtnWindow",
    .className = "SearchPlayerDataBtnWindow",
    .show = opensOnRoot(
        [] {
            standInLord();
            // foundLords builds a new list on each call, and the entry belongs to that list. It is
            // read into a PlayerSeekInfo at once, within this same step.
            const auto* first = dynamic_cast<engine::Dictionary*>(foundLords()->objectAtIndex(0));
            asDialog(SearchPlayerDataBtnWindow::create(PlayerSeekInfo(first)));
        },
        "SearchPlayerDataBtnWindow/m_viewBtn"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "player/SearchAllianceDataWindow",
    .className = "SearchAllianceDataWindow",
    .show = opensInPageFrame(
        [] {
            PlayerDataInfo& own = standInLord();
            // standInLord has just put the player into alliance 77, so both the id and the
            // alliance record are cleared after it. The window then shows another alliance to a
            // lord who has none.
            own.setAllianceId("");
            own.alliance = UnionInfo();
            auto* alliance = new UnionInfo();
            // As with the other lord's record, the release pool takes over the reference from new.
            alliance->autorelease();
            alliance->updateUnionInfo(dynamic_cast<engine::Dictionary*>(foundAlliances()->objectAtIndex(1)));
            // The sample entry carries neither a server id nor an introduction. Both are set after
            // the update, so that it can't overwrite them.
            alliance->serverId = own.serverId;
            alliance->intro = "We hold the eastern passes. Active daily; rallies at dusk, server time.";
            asPage(SearchAllianceDataWindow::create(alliance));
        },
        "SearchAllianceDataWindow/m_applyBtn"),
    .close = leavePageFrame,
});

} // namespace
} // namespace host
