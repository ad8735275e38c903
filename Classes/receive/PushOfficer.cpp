// Kingdom offices given and taken away, and the server's stop.
#include "receive/PushWorldPoint.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"

#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "receive/WorldReplyParts.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"

namespace {

using dict_read::has;
using dict_read::integer;
using dict_read::text;

/// The office of the king, announced by no notice.
constexpr const char* kKingOffice = "1800";
/// Offices above the first bound are announced with the second text, those up to it above the lower with the first.
constexpr int kLowerOffice = 216000;
constexpr int kUpperOffice = 216008;
/// The notice is shown a minute after the appointment.
constexpr double kNoticeDelay = 59;
constexpr int kSystemNotice = 1;
constexpr int kServerStops = 1;

engine::Dictionary* paramsOf(engine::Dictionary* dict)
{
    return RVUsualMeths::dynamciCaseDict(dict->objectForKey("params"));
}

/// Every march of the named owner shows the owner's office.
void markMarches(const std::string& owner, const std::string& office)
{
    for (auto& [id, march] : WorldNewManager::getInstance()->marches) {
        if (march.ownerName == owner) {
            march.officer = office;
            march.needsRedraw = true;
        }
    }
}

void reloadMap()
{
    if (world_reply::worldSceneShown()) {
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->getTileMap()->updateDynamicMap({-1, -1});
        }
    }
}

std::string appointmentText(int office, const std::string& owner, const std::string& officeName)
{
    RegionalController* texts = RegionalController::shared();
    if (office > kUpperOffice) {
        return texts->getLangForKey2("110080", owner, officeName);
    }
    if (office > kLowerOffice) {
        return texts->getLangForKey2("110079", owner, officeName);
    }
    return "";
}

} // namespace

void PushAddOfficer::handleResponse(engine::Dictionary* dict)
{
    if (!dict) {
        return;
    }
    const engine::Dictionary* params = paramsOf(dict);
    const int office = integer(params, "officer");
    const std::string officeText = text(params, "officer");
    const std::string owner = text(params, "o");
    const double announceAt = WorldNewManager::getTime() + kNoticeDelay;
    const std::string officeName = RVUsualMeths::getNameByPropId(officeText);
    reloadMap();
    markMarches(owner, officeText);
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    if (owner == player.name) {
        player.officer = officeText;
        if (has(params, "relinquishEndTime")) {
            player.relinquishFlag = integer(params, "relinquishFlag") != 0;
            player.relinquishEndTime = dict_read::number(params, "relinquishEndTime");
        }
    }
    if (!officeText.empty() && officeText != kKingOffice) {
        RVUsualMeths::flySystemUpdateTip(announceAt, true, appointmentText(office, owner, officeName), kSystemNotice,
                                         "");
    }
}

void PushClearOfficer::handleResponse(engine::Dictionary* dict)
{
    if (!dict) {
        return;
    }
    const engine::Dictionary* params = paramsOf(dict);
    reloadMap();
    markMarches(text(params, "o"), "");
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // The user id decides, not the nickname, which another player may have taken since.
    if (text(params, "uid") == player.uid) {
        player.officer.clear();
    }
}

void PushServerStop::handleResponse(engine::Dictionary* dict)
{
    if (!dict || integer(paramsOf(dict), "t") != kServerStops) {
        return;
    }
    RegionalController* texts = RegionalController::shared();
    engine::CallFunc* quit = engine::CallFunc::create([] { MainManagerController::getInstance()->quitGame(nullptr); });
    YesNoPanel::showPanelVariableTitle(texts->getLangForKey("E100007"), quit, texts->getLangForKey("E100015"), true, 0);
}
