// The windows on other players and on the player's own standing: the action panel on a ranking member (which the
// game itself never builds, so the gallery puts its layout together here), the level-up dialog, the share dialog,
// the chat block list, the member chooser, the leaderboards and the community links.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/GUI/LayoutLoader.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/PlayerRankDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/player/PlayerInfoBtnWindow.h"
#include "view/popup/player/UserUpgradeWindow.h"
#include "view/popup/social/ShareWindow.h"
#include "view/popup/social/ShieldUnlockPopUpWindow.h"
#include "view/popup/social/SocialPopUpWindow.h"
#include "view/popup/social/UnionRankListWindow.h"
#include "view/popup/social/UserChooseWindow.h"

#include "Ext/RVNotificationObserverManager.h"
#include "engine/base/Array.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"

namespace host {
namespace {

void closeAll(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    leaveRootScene(driver);
}

/// The ranking member the action panel is about; it outlives every panel the gallery shows.
unionDondateInfo* rankingMember()
{
    static unionDondateInfo* const member = [] {
        unionDondateInfo* made = unionDondateInfo::create();
        made->retain();
        made->name = "Aldric Vane";
        made->uid = "700000042";
        made->rank = 2;
        return made;
    }();
    return member;
}

/// The panel as an officer of rank 5 sees it: message, view, block and expel.
BasePopWindow* actionPanel()
{
    WorldData::shared()->playerInfo.setAllianceRank(5);
    auto* panel = new PlayerInfoBtnWindow();
    if (!panel->BasePopWindow::init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    loadLayoutFile("PlayerInfoBtnView", panel, panel);
    panel->setContentSize(engine::Director::getInstance().getWinSize());
    panel->InitWindowBtns(rankingMember());
    return panel;
}

/// The lord's level and reward level before a level-up page, put back when it closes.
int32_t g_savedLevel = 0;
int32_t g_savedRewardLevel = 0;

/// The dialog of a lord who has just reached the level, with the share to the feed offered or not.
BasePopWindow* levelUp(int level, bool share)
{
    WorldData* world = WorldData::shared();
    g_savedLevel = world->playerInfo.level;
    g_savedRewardLevel = world->lordInfo.levelUpRewardLevel;
    world->playerInfo.level = level;
    world->lordInfo.levelUpRewardLevel = level - 1;
    if (share) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create("1"), "ON");
        entry->setObject(engine::String::create("level_up"), "id");
        world->shareRows["level_up"] = entry;
    } else {
        world->shareRows.erase("level_up");
    }
    return UserUpgradeWindow::create();
}

void closeLevelUp(Driver& driver)
{
    WorldData* world = WorldData::shared();
    world->shareRows.erase("level_up");
    world->playerInfo.level = g_savedLevel;
    world->lordInfo.levelUpRewardLevel = g_savedRewardLevel;
    closeAll(driver);
}

/// Three blocked players: one with an alliance tag, one without, one without a portrait of its own.
void blockThree()
{
    ChatThereuponInfo& list = WorldData::shared()->chatBlockList;
    list.entries.clear();
    const struct {
        const char* uid;
        const char* name;
        const char* abbr;
        const char* pic;
        int power;
    } players[] = {{"700000101", "Bertrand Hale", "IRN", "portrait015", 1284730},
                   {"700000102", "Maude of Ashby", "", "portrait024", 85410},
                   {"700000103", "Osric", "WLF", "", 912}};
    for (const auto& player : players) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(player.uid), "uid");
        entry->setObject(engine::String::create(player.name), "name");
        entry->setObject(engine::String::create(player.abbr), "abbr");
        entry->setObject(engine::String::create(player.pic), "pic");
        entry->setObject(engine::String::create(std::to_string(player.power)), "power");
        list.plusToList(entry);
    }
    list.loaded = true;
}

void closeBlockList(Driver& driver)
{
    WorldData::shared()->chatBlockList.entries.clear();
    closeAll(driver);
}

/// The alliance id the player had before the chooser's page, put back when it closes.
std::string g_savedAlliance;

/// The chooser with its member answer in: a leader's group, an officer's and the plain members, one chosen.
BasePopWindow* memberChooser()
{
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    g_savedAlliance = player.getAllianceId();
    if (!player.isInUnion()) {
        player.setAllianceId("41");
    }
    UserChooseWindow* window = UserChooseWindow::create(USER_SOURCE_ALLIANCE, 3, "230025", "700000202");
    if (!window) {
        return nullptr;
    }
    engine::Dictionary* answer = engine::Dictionary::create();
    engine::Dictionary* titles = engine::Dictionary::create();
    titles->setObject(engine::String::create("Warlord"), "5");
    titles->setObject(engine::String::create("Captain"), "4");
    answer->setObject(titles, "rankName");
    engine::Array* list = engine::Array::create();
    const struct {
        const char* uid;
        const char* name;
        int rank;
        const char* pic;
        const char* online;
        int power;
    } members[] = {{"700000201", "Aldric Vane", 5, "portrait044", "1", 2450000},
                   {"700000202", "Bertrand Hale", 4, "portrait015", "0", 1830000},
                   {"700000203", "Maude of Ashby", 4, "portrait024", "1", 960000},
                   {"700000204", "Osric", 1, "portrait026", "1", 120000},
                   {"700000205", "Wynna Reed", 1, "portrait041", "0", 88000}};
    for (const auto& member : members) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(member.uid), "uid");
        entry->setObject(engine::String::create(member.name), "name");
        entry->setObject(engine::String::create(std::to_string(member.rank)), "rank");
        entry->setObject(engine::String::create(member.pic), "pic");
        entry->setObject(engine::String::create(member.online), "online");
        entry->setObject(engine::String::create(std::to_string(member.power)), "power");
        list->addObject(entry);
    }
    answer->setObject(list, "list");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("GET_ALLIANCE_MEMBERS",
                                                                                         answer);
    return window;
}

void closeChooser(Driver& driver)
{
    WorldData::shared()->playerInfo.setAllianceId(g_savedAlliance);
    closeAll(driver);
}

} // namespace

RV_GALLERY_ENTRY({
    .name = "social/UserChooseWindow",
    .className = "UserChooseWindow",
    // The built-in server does not know the alliance and refuses the chooser's own request for its members.
    .show = thenRefusalsTakenAway(popsUpOnRoot(memberChooser, "ChooseUserCell", true)),
    .close = closeChooser,
});

RV_GALLERY_ENTRY({
    .name = "social/ShieldUnlockPopUpWindow",
    .className = "ShieldUnlockPopUpWindow",
    .show = popsUpOnRoot(
        [] {
            blockThree();
            return ShieldUnlockPopUpWindow::create();
        },
        "ShieldUnlockCellsWindow/m_unBlockBtn", true),
    .close = closeBlockList,
});

RV_GALLERY_ENTRY({
    .name = "social/ShareWindow",
    .className = "ShareWindow",
    .show = popsUpOnRoot([] { return ShareWindow::create(); }, "ShareWindow/m_rewardBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "social/UnionRankListWindow",
    .className = "UnionRankListWindow",
    .show = popsUpOnRoot([] { return UnionRankListWindow::create(); }, "AllRankListSmallCell/m_cellBG", true),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "social/SocialPopUpWindow",
    .className = "SocialPopUpWindow",
    .show = popsUpOnRoot([] { return SocialPopUpWindow::create(); }, "SocialBtnsCell/m_goBtn", true),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "social/UserUpgradeWindow",
    .className = "UserUpgradeWindow",
    .show = popsUpOnRoot([] { return levelUp(10, false); }, "UserUpgradeWindow/m_lvLabel"),
    .close = closeLevelUp,
});

RV_GALLERY_ENTRY({
    .name = "social/UserUpgradeWindowFourRewardsAndShare",
    .className = "UserUpgradeWindow",
    .show = popsUpOnRoot([] { return levelUp(16, true); }, "UserUpgradeWindow/m_fbShareBtn"),
    .close = closeLevelUp,
});

RV_GALLERY_ENTRY({
    .name = "social/PlayerInfoBtnWindow",
    .className = "PlayerInfoBtnWindow",
    .show = popsUpOnRoot(actionPanel, "PlayerInfoBtnWindow/m_nameLabel"),
    .close = closeAll,
});

} // namespace host
