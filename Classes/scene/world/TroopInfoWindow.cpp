/*
 * Shows one march in a panel that follows the march table while it is open. Init refuses an
 * unknown or finished march, picks the layout and buttons from the march's kind and state, and
 * starts a repeating refresh. Only the march's id is kept, so the refresh and the recall handler
 * look the march up afresh. The refresh rewrites the text line and closes the panel once the march
 * is gone or its time is up. The button handlers pass the id on to other windows or to the scene
 * and then close the panel.
 */
#include "scene/world/TroopInfoWindow.h"

#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/WorldConstants.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/TroopInformationWindow.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/items/UseCDToolWindow.h"
#include "view/popup/items/UseToolWindow.h"

#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <fmt/format.h>

#include <cmath>

namespace {

// An action without an entry gives an empty text, which the refresh then treats as having no
// prefix.
std::string marchText(std::string_view action)
{
    const auto found = MARCH_ACTION_TEXT_IDS.find(action);
    return found == MARCH_ACTION_TEXT_IDS.end() ? std::string() : langText(std::string(found->second));
}

// Packs the march id under the key "marchId", the form in which both recall routes in
// onClickCallBack receive it.
engine::Dictionary* recallOf(const std::string& uuid)
{
    engine::Dictionary* dict = engine::Dictionary::create();
    dict->setObject(engine::String::create(uuid), "marchId");
    return dict;
}

} // namespace

// The pointer leads into the march table itself, so use it within the current call and don't store
// it.
const MarchInfo* TroopInfoWindow::march() const
{
    const auto& marches = WorldNewManager::getInstance()->marches;
    const auto found = marches.find(m_uuid);
    return found == marches.end() ? nullptr : &found->second;
}

bool TroopInfoWindow::init(const std::string& marchUuid)
{
    m_uuid = marchUuid;
    const MarchInfo* found = march();
    // Exactly zero seconds left is refused too, matching the test by which the refresh closes the
    // panel.
    if (!found || static_cast<int>(found->endTime - WorldNewManager::getTime()) <= 0) {
        return false;
    }
    // The rest of init reads a copy, so it doesn't depend on the table entry staying in place
    // during the calls below.
    const MarchInfo info = *found;
    // These four cases use at most button slots 4 and 5. The remaining marches can also get a
    // recall button in slot 1, and they take the large layout. Keep this test in step with the
    // slots chosen below.
    const bool small = info.state == march_state::kReturning || info.marchType == MarchType::Trade ||
                       info.marchType == MarchType::Scout || info.marchType == MarchType::Rally;
    setTile(WorldNewManager::getInstance()->tileAt(0), false);
    setLargeLayout(!small);
    if (!NewBaseTileInfo::init()) {
        return false;
    }
    setColorShowLayerTouchPriority(kShadePriority);
    SoundNewManager::sharedSound()->playEffects("w_march");

    if (m_nameAndAlliance) {
        m_nameAndAlliance->setString(info.allianceShortName.empty()
                                         ? info.ownerName
                                         : fmt::format("({}){}", info.allianceShortName, info.ownerName));
        m_nameAndAlliance->setPositionX(0);
    }
    // This move and those below are relative to where the layout put the nodes, so they must run
    // only once per panel.
    if (m_tilePoint) {
        m_tilePoint->setPosition({-5, m_tilePoint->getPositionY() - 14});
    }
    if (m_infoBG) {
        m_infoBG->setScaleY(0.9F);
        m_infoBG->setPositionY(m_infoBG->getPositionY() - 10);
    }
    if (m_resourceNode) {
        m_resourceNode->setPositionY(m_resourceNode->getPositionY() + 100);
    }
    if (m_addNode) {
        m_addNode->setVisible(false);
    }

    bool offered = info.ownerType == MarchInfo::kOwnMarch;
    if (info.marchType == MarchType::Rally && info.ownerType != MarchInfo::kOwnMarch) {
        for (const auto& [id, member] : WorldNewManager::getInstance()->marches) {
            if (member.team == info.uuid && member.uuid != info.uuid) {
                offered = member.ownerType == MarchInfo::kOwnMarch;
                break;
            }
        }
    }
    setButtonCount(0, false);
    if (offered) {
        // Gives a slot its text, state and handler together. The touch priority is set only if the
        // slot really has a button.
        auto put = [this](unsigned slot, const char* key, int state, auto handler) {
            setButtonName(slot, langText(key));
            setButtonState(slot, state);
            setButtonCallback(slot, handler);
            if (engine::ControlButton* button = getButton(slot)) {
                button->setTouchPriority(1);
            }
        };
        put(4, "200038", TILE_BTN_STATE::kSpeedUp, &TroopInfoWindow::onClickSpeedUp);
        // A returning march is already on its way back, so slot 5 shows its troops and no recall
        // is offered. An outbound scout has recall in slot 5 and no troop details. An ordinary
        // attack has details in slot 5 and recall in slot 1.
        if (info.state == march_state::kReturning) {
            put(5, "200037", TILE_BTN_STATE::kTroops, &TroopInfoWindow::onClickMarchInfo);
        } else if (info.marchType == MarchType::Trade || info.marchType == MarchType::Scout) {
            put(5, "200036", TILE_BTN_STATE::kRecallMarch, &TroopInfoWindow::onClickCallBack);
        } else {
            put(5, "200037", TILE_BTN_STATE::kTroops, &TroopInfoWindow::onClickMarchInfo);
            if (info.marchType != MarchType::Rally) {
                put(1, "200036", TILE_BTN_STATE::kRecallMarch, &TroopInfoWindow::onClickCallBack);
            }
        }
        if (UIMainScence* hud = UIMainScence::getInstance()) {
            hud->setQueueFocusByUuid(info.uuid, true);
        }
    }
    // Called once by hand so that the line is filled at once and not only after the first 0.2
    // seconds.
    doTimeCountHandle(0);
    schedule(&TroopInfoWindow::doTimeCountHandle, kRefreshSeconds);
    return true;
}

void TroopInfoWindow::doTimeCountHandle(float /*dt*/)
{
    const MarchInfo* info = march();
    // A march missing from the table counts as having no time left, so both endings take the same
    // way out.
    const int left = info ? static_cast<int>(info->endTime - WorldNewManager::getTime()) : 0;
    if (!info || left <= 0) {
        unschedule(&TroopInfoWindow::doTimeCountHandle);
        closeThis();
        return;
    }
    // Stays empty for a march that is neither outbound nor returning, and then no line break is
    // added either.
    std::string prefix;
    if (info->state == march_state::kOutbound) {
        if (info->marchType == MarchType::Trade) {
            prefix = langText("220179");
        } else if (info->marchType == MarchType::Scout) {
            prefix = langText("200025");
        } else {
            prefix = marchText("depart");
        }
    } else if (info->state == march_state::kReturning) {
        prefix = marchText("return");
    }
    if (!prefix.empty()) {
        prefix += "\n";
    }
    std::string line;
    // The player's own march shows its target, anyone else's the time left. An own outbound scout
    // reads as the scouting text, a line break, then for example "To X:12, Y:34".
    if (info->ownerType == MarchInfo::kOwnMarch) {
        const engine::Vec2 at = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(info->targetIndex));
        // The coordinates are floats and are rounded to whole numbers for display.
        line = fmt::format("{}To X:{}, Y:{}", prefix, std::lround(at.x), std::lround(at.y));
    } else {
        line = prefix + RVUsualMeths::timeLeftToCountDown(left, ":");
    }
    if (m_tilePoint) {
        m_tilePoint->setString(line);
    }
}

void TroopInfoWindow::closeThis()
{
    NewBaseTileInfo::closeThis();
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->cancelMarchFollow(true);
    }
    // Takes back the queue focus that init set for a march with buttons.
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setQueueFocusByUuid(m_uuid, false);
    }
}

// Returning false leaves a touch on a visible button to that button. Any other touch, even one on
// the panel itself, is claimed and closes the panel in onTouchEnded. The list holds the slots init
// can fill, so a new slot must be added here too.
bool TroopInfoWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    for (unsigned slot : {1U, 4U, 5U}) {
        engine::ControlButton* button = getButton(slot);
        if (button && button->isVisible() && isNodeContainTouch(button, touch)) {
            return false;
        }
    }
    return true;
}

void TroopInfoWindow::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    closeThis();
}

void TroopInfoWindow::onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {}

void TroopInfoWindow::onClickSpeedUp(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    PopupWindowManager::getInstance()->addPopupInView(UseCDToolWindow::create(m_uuid, cd_tool::kMarchMode), true, false,
                                                      false);
    closeThis();
}

void TroopInfoWindow::onClickMarchInfo(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        SoundNewManager::sharedSound()->playEffects("ui_button02");
        scene->addWindowPanel(TroopInformationWindow::create(m_uuid, false, 0));
    }
    closeThis();
}

// Looks at the state at the time of the click, since the march may have arrived after the panel
// opened.
void TroopInfoWindow::onClickCallBack(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    const MarchInfo* info = march();
    // Nothing is closed here: the next refresh finds the march missing and closes the panel.
    if (!info) {
        return;
    }
    // A march standing at its target is recalled directly. One still on the move goes through the
    // tool window, which gets the recall data along with the purpose.
    if (info->state == march_state::kAtTarget) {
        GlobalPlatScene::doAfterMarchCancel(recallOf(m_uuid));
    } else {
        const char* purpose = info->marchType == MarchType::Rally ? "march.cancel.rally" : "march.cancel";
        PopupWindowManager::getInstance()->addPopupInView(UseToolWindow::create(purpose, recallOf(m_uuid), ""), true,
                                                          false, false);
    }
    closeThis();
}
