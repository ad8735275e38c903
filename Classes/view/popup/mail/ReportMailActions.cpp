/*
 * Carries out what the buttons of a report window ask for, on the mail and through the shared
 * controllers. The save flag of the mail ties the actions together: it picks the visible button,
 * blocks a delete and is flipped by saveToggle. A delete takes two steps, deleteClick with its
 * question and then confirmedDelete, which the window passes in as the callback.
 */
#include "view/popup/mail/ReportMailActions.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/PostController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MailDataInfo.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ControlButton.h"

#include <climits>

namespace report_actions {
namespace {

constexpr int kWorldScene = 11;
constexpr int kReportTab = 2;

} // namespace

void tip(const std::string& key, bool withIcon)
{
    RVUsualMeths::flyTip(withIcon ? "quest_icon_1.png" : "", "", langText(key), 7.0F, 0.0F, false, INT_MAX);
}

void showSaveButtons(const MailDataInfo* mail, engine::ControlButton* addSaveBtn, engine::ControlButton* unSaveBtn)
{
    // A null mail counts as not kept. Exactly one of the two buttons is visible: addSaveBtn for a
    // kept mail, unSaveBtn for any other.
    const bool kept = mail && mail->save != 0;
    if (addSaveBtn) {
        addSaveBtn->setVisible(kept);
    }
    if (unSaveBtn) {
        unSaveBtn->setVisible(!kept);
    }
}

void deleteClick(const MailDataInfo* mail, engine::Node* window, std::function<void()> confirmed, bool lastFlag)
{
    if (!mail) {
        return;
    }
    // A kept mail has to be unkept before it can be deleted, so no question is shown.
    if (mail->save != 0) {
        tip("160015", false);
        return;
    }
    // The panel runs its yes before it leaves the popup stack: the delete waits for the next frame.
    const engine::RefPtr<engine::Node> owner(window);
    // The lambda holds the window, so it outlives the wait for an answer. Without a window
    // `confirmed` is not run at all.
    auto later = [owner, confirmed = std::move(confirmed)] {
        if (owner) {
            owner->runAction(engine::CallFunc::create(confirmed));
        }
    };
    YesNoPanel::showYesPanel(langText("160014"), false, engine::CallFunc::create(std::move(later)), lastFlag);
}

void confirmedDelete(const MailDataInfo* mail)
{
    if (!mail) {
        return;
    }
    PostController::getInstance()->removeMails(mail->uid, std::to_string(mail->type), -1);
    PopupWindowManager::getInstance()->goBackPopupView(nullptr);
}

void saveToggle(MailDataInfo* mail, engine::ControlButton* addSaveBtn, engine::ControlButton* unSaveBtn, bool checkFull)
{
    if (!mail) {
        return;
    }
    PostController* posts = PostController::getInstance();
    // Unkeeping is tested first, so a full mailbox does not stand in its way.
    if (mail->save == 1) {
        posts->sendSavePostRequest(false, mail->uid);
        mail->save = 0;
        tip("160016", true);
    } else if (checkFull && posts->checkPostFull(kReportTab)) {
        RVUsualMeths::flyTips("full", {255, 0, 0}, 0.5F);
        // Leaves before the buttons are redrawn: the flag and the buttons stay as they were, and
        // nothing is sent.
        return;
    } else {
        posts->sendSavePostRequest(true, mail->uid);
        mail->save = 1;
        tip("160015", true);
    }
    showSaveButtons(mail, addSaveBtn, unSaveBtn);
}

void jumpToPosition(int index)
{
    WorldNewManager* world = WorldNewManager::getInstance();
    world->pendingMoveIndex = index;
    const engine::Vec2 position = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(index));
    GlobalPlatScene* map = GlobalPlatScene::instance();
    // Moving the map directly needs both the world scene and a live map; if either is missing, the
    // scene change below takes the tile along as an index.
    if (SceneNewManager::getInstance()->getCurrentSceneId() == kWorldScene && map) {
        map->gotoTilePtInPlat(position, false, 1.0F, false);
    } else {
        SceneNewManager::getInstance()->gotoSceneById(
            kWorldScene, false, true, static_cast<int>(WorldNewManager::getCityIndexByCityPos(position)));
    }
    // Comes last on both paths, so the windows close whether the map moved or the scene changed.
    PopupWindowManager::getInstance()->removeAllPopupView();
}

} // namespace report_actions
