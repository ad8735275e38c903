// The frame that the HUD gives a full-page window: which groups show for each frame type, the title bar, the return,
// close and top-right buttons, and the record that reopens a dialog after the gold store.
#include "view/hud/UIMainScence.h"
#include "view/popup/queue/MainUIQueueWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ShopItemNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/mail/PostController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "scene/world/MoveCityPopupNewView.h"
#include "view/hud/UIMainScenceHelpers.h"
#include "view/popup/BasePopWindow.h"
#include "view/popup/alliance/UnionCheckWindow.h"
#include "view/popup/building/BuildLevelUpWindow.h"
#include "view/popup/building/BuildListWindow.h"
#include "view/popup/general/GeneralSkillListWindow.h"
#include "view/popup/general/GeneralsWindows.h"
#include "view/popup/land/TileOpenWindow.h"
#include "view/popup/mail/MailsPopUpWindow.h"
#include "view/popup/player/ChangeNameWindow.h"
#include "view/popup/research/ScienceListWindow.h"
#include "view/popup/troops/MakingSoldierWindow.h"

#include "Ext/RVLangText.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>

namespace {

using hud::setShown;

/// The return views of the building upgrade window, the relocation popup and the building choice window.
constexpr int kReturnToUpgrade = 1;
// This value and the rename value come from the windows' own constants, so the others here have to
// stay different from them: dealReturnPopViewBack takes the first match in its chain.
constexpr int kReturnToFlagChooser = UnionCheckWindow::kReturnType;
constexpr int kReturnToRelocation = 2;
constexpr int kReturnToRename = ChangeNameWindow::kReturnType;
constexpr int kReturnToBuildList = 5;
constexpr int kReturnToResearch = 6;
constexpr int kReturnToTileOpen = 7;
constexpr int kTalentResetItem = 200040;
// Upper size bound handed to setSpriteMaxSize for the icon beside a cost.
constexpr int kIconFit = 32;
// Added to the scaled width of the cost label to get the width of the whole icon-and-number row.
// The two pairs of shifts below then place icon and label within that row.
constexpr float kCostGap = 42;
constexpr float kTalentIconShift = 30;
constexpr float kTalentLabelShift = 12;
constexpr float kInviteIconShift = 16;
constexpr float kInviteLabelShift = 26;
constexpr float kTitleLevelGap = 6;
constexpr float kMailBottomLift = 62;

// What the gold buy button does in a page frame.
constexpr int kTopRightTalentReset = 13;
// These modes carry the same numbers as the frame types that set them in showPopupViewWithType;
// the other types leave the mode at 0.
constexpr int kTopRightWarRecord = 15;
constexpr int kTopRightInvite = 16;

void post(const char* name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

void postGuide(const char* key)
{
    post("guide_index_change", engine::String::create(key));
}

// A null icon passes through as null, so callers test the result once, just before adding it to a
// parent.
engine::Sprite* fittedIcon(engine::Sprite* icon)
{
    return icon ? RVUsualMeths::setSpriteMaxSize(icon, kIconFit, false) : nullptr;
}

// The states that share the button's ordinary picture. Disabled is left out because
// setGoldBuyBtnImage writes it separately.
constexpr engine::ControlState kShownStates[] = {engine::ControlState::Normal, engine::ControlState::Highlighted,
                                                 engine::ControlState::Selected};

} // namespace

// One call writes either the disabled picture or the three other states, not both, so a full reset
// takes two calls. If the picture can't be loaded, the button keeps the one it has.
void UIMainScence::setGoldBuyBtnImage(const std::string& frame, bool disabledOnly)
{
    if (!m_goldBuyBtn) {
        return;
    }
    engine::SpriteFrame* picture = RVReloadRes::load_resource(frame);
    if (!picture) {
        return;
    }
    if (disabledOnly) {
        m_goldBuyBtn->setBackgroundSpriteFrameForState(picture, engine::ControlState::Disabled);
        return;
    }
    for (const engine::ControlState state : kShownStates) {
        m_goldBuyBtn->setBackgroundSpriteFrameForState(picture, state);
    }
}

// Shows the title bar with the return button and takes away the home HUD around it. It works on
// visibility alone and moves nothing, so it can run again on a frame that is already up.
void UIMainScence::applyTitleFrame()
{
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_uiTitle), static_cast<engine::Node*>(m_popupReturnBtn),
          static_cast<engine::Node*>(m_popupTitleName), static_cast<engine::Node*>(m_popupTitleLevel),
          static_cast<engine::Node*>(m_powerAndBgNode), static_cast<engine::Node*>(m_inUiTitle)}) {
        setShown(node, true);
    }
    for (engine::Node* node : {m_UIQuestNode.getObject(), m_timeRewardNode.getObject(), m_fireNode.getObject(),
                               m_mainControlNode.getObject(), m_sideFloatIcons.getObject(),
                               m_worldFloatContainerBottom.getObject(), m_worldFloatContainerTop.getObject()}) {
        setShown(node, false);
    }
    if (m_queueWindow) {
        m_queueWindow->hide();
    }
    // In the city the world button goes away under the title bar. In other scenes the home button
    // and the world controls go, and the world button is turned on instead.
    if (SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kCity) {
        setShown(m_world, false);
    } else {
        setShown(m_homeBack, false);
        setShown(m_world, true);
        setShown(m_worldUINode, false);
    }
}

// The title frame plus the gold display, which is added in the city alone. Types 9, 15 and 16
// start from this and then add their own groups.
void UIMainScence::showCommonPopupView()
{
    applyTitleFrame();
    if (SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kCity) {
        setShown(m_goldNode, true);
    }
    setShown(m_guidePicNode, false);
}

// Gives the HUD the groups of one frame type. A common reset first undoes whatever an earlier type
// left behind, then the switch turns on what the new type needs. A type without a case therefore
// still gets the reset. A new type that changes a node outside the reset must have it restored
// there, or the change leaks into the next window.
void UIMainScence::showPopupViewWithType(int type)
{
    constexpr int kKeepsWorldPanels = 17;
    // Panels that were slid away on the world map are put back without animation before a window
    // takes over. Type 17 keeps them as they are, because it shows the world set itself.
    if (type != kKeepsWorldPanels) {
        showWorldMapUI(false);
    }

    // The common reset.
    setShown(topRightButton, false);
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_leftBar9Spr), static_cast<engine::Node*>(m_rightBar9Spr),
          static_cast<engine::Node*>(m_titleLeftBGSprite), static_cast<engine::Node*>(m_titleRightBGSprite),
          static_cast<engine::Node*>(m_powerAndBgNode)}) {
        setShown(node, true);
    }
    // Turned off for all types here; type 17 turns it on again through showGlobleScene.
    resetCrossServiceVisible(false);
    for (engine::Node* node :
         {m_goldNewNode.getObject(), m_queueNode.getObject(), m_UserNode.getObject(), m_goldNode.getObject(),
          m_buildNode.getObject(), m_faveNode.getObject(), m_miniNode.getObject(), m_otherPartNode.getObject(),
          m_bottomNode.getObject(), m_guidePicNode.getObject()}) {
        setShown(node, false);
    }
    // Undoes the lift of type 3. Without it the strip would stay 62 points too high in the next
    // window.
    if (m_bottomNode) {
        m_bottomNode->setPositionY(m_bottomNodeY);
    }
    // From here to the mode reset, the changes made by the talent, war record and invite frames
    // are undone: their labels go, and the plain gold icon and amount return.
    setShown(m_resetPointLabel, false);
    setShown(m_goldIconSprite, true);
    setShown(m_goldWhiteLabel, false);
    setShown(m_gold, true);
    // The cost panels add a fresh icon to this node on each call and don't clear it themselves.
    // Emptying it here keeps icons from piling up on one another.
    if (m_talentResetIconNode) {
        m_talentResetIconNode->setVisible(false);
        m_talentResetIconNode->removeAllChildrenWithCleanup(true);
    }
    setShown(m_sprWarRecord, false);
    setShown(m_numBG9Spr, true);
    // The talent panel may have disabled the button, so it is enabled again before any type is
    // applied.
    if (m_goldBuyBtn) {
        m_goldBuyBtn->setEnabled(true);
    }
    // Two calls, since one writes the disabled picture and the other the remaining states.
    setGoldBuyBtnImage("button_gold_03.png", true);
    setGoldBuyBtnImage("button_gold_01.png", false);
    m_topRightMode = 0;

    // The gold display together with the bottom strip and its line, as types 5, 6, 9, 13 and 16
    // use it.
    const auto goldStrip = [this] {
        setShown(m_goldNode, true);
        setShown(m_bottomNode, true);
        setShown(m_shopBG_line, true);
    };

    switch (type) {
    case 0:
        applyTitleFrame();
        break;
    // The bare title bar: background and return button without a name or level. The scene buttons
    // are left as they were, unlike in type 2.
    case 1:
        setShown(m_popupReturnBtn, true);
        setShown(m_uiTitle, true);
        for (engine::Node* node :
             {static_cast<engine::Node*>(m_popupTitleName), static_cast<engine::Node*>(m_popupTitleLevel),
              m_UIQuestNode.getObject(), m_timeRewardNode.getObject()}) {
            setShown(node, false);
        }
        if (m_queueWindow) {
            m_queueWindow->hide();
        }
        for (engine::Node* node : {m_inUiTitle.getObject(), m_mainControlNode.getObject(), m_sideFloatIcons.getObject(),
                                   m_worldFloatContainerBottom.getObject(), m_worldFloatContainerTop.getObject()}) {
            setShown(node, false);
        }
        break;
    // No title bar and no scene buttons: the window gets the page without the HUD's own controls.
    case 2:
        for (engine::Node* node :
             {m_uiTitle.getObject(), static_cast<engine::Node*>(m_popupReturnBtn),
              static_cast<engine::Node*>(m_popupTitleName), static_cast<engine::Node*>(m_popupTitleLevel),
              m_UIQuestNode.getObject(), m_timeRewardNode.getObject()}) {
            setShown(node, false);
        }
        if (m_queueWindow) {
            m_queueWindow->hide();
        }
        for (engine::Node* node :
             {m_inUiTitle.getObject(), m_mainControlNode.getObject(), m_sideFloatIcons.getObject(),
              m_worldFloatContainerBottom.getObject(), m_worldFloatContainerTop.getObject(),
              static_cast<engine::Node*>(m_homeBack), static_cast<engine::Node*>(m_world), m_worldUINode.getObject()}) {
            setShown(node, false);
        }
        break;
    case 3:
        setShown(m_bottomNode, true);
        // The lift is counted from the stored base height, not from the current one, so opening
        // this type twice in a row gives the same place.
        if (m_bottomNode) {
            m_bottomNode->setPositionY(m_bottomNodeY + kMailBottomLift);
        }
        setShown(m_shopBG_line, false);
        // Batch mode belongs to the controller and would outlast the window, so each opening of
        // this frame starts with it off.
        PostController::getInstance()->setBatchMode(false);
        // As type 4, but the side bars stay.
        setShown(m_goldNode, true);
        applyTitleFrame();
        break;
    case 4:
        setShown(m_leftBar9Spr, false);
        setShown(m_rightBar9Spr, false);
        setShown(m_goldNode, true);
        applyTitleFrame();
        break;
    case 5:
        applyTitleFrame();
        if (SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kCity) {
            setShown(m_goldNode, true);
        }
        goldStrip();
        break;
    case 6:
        goldStrip();
        break;
    case 7:
        showMainCastleScene();
        break;
    case 8:
        setShown(m_bottomNode, true);
        setShown(m_shopBG_line, true);
        setShown(m_goldNode, false);
        showMailPanelBottom(true);
        break;
    case 9:
        showCommonPopupView();
        goldStrip();
        showMailPanelBottom(true);
        break;
    case 10:
    case 11:
        setShown(m_goldNode, true);
        setShown(m_bottomNode, true);
        break;
    // The city set, but without the quest, reward and queue parts. They are hidden after
    // showMainCastleScene, which does not touch them.
    case 12:
        showMainCastleScene();
        setShown(m_UIQuestNode, false);
        setShown(m_timeRewardNode, false);
        if (m_queueWindow) {
            m_queueWindow->hide();
        }
        setShown(m_buildNode, true);
        break;
    // The panel has to come after the reset and the strip: it swaps the plain gold amount for the
    // cost row and may disable the button that the reset has just enabled.
    case 13:
        applyTitleFrame();
        if (SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kCity) {
            setShown(m_goldNode, true);
        }
        goldStrip();
        applyTalentResetPanel();
        m_topRightMode = kTopRightTalentReset;
        break;
    case 14:
        setShown(m_goldNode, true);
        setShown(m_bottomNode, true);
        showMailPanelBottom(false);
        setShown(m_shopBG_line, true);
        break;
    case 15:
        showCommonPopupView();
        // Needed although showCommonPopupView came first, because that shows the gold node in the
        // city alone. The amount, icon and background inside are then hidden, which leaves the
        // button with its own picture.
        setShown(m_goldNode, true);
        setShown(m_bottomNode, true);
        showMailPanelBottom(false);
        for (engine::Node* node :
             {static_cast<engine::Node*>(m_gold), static_cast<engine::Node*>(m_goldIconSprite),
              static_cast<engine::Node*>(m_numBG9Spr), static_cast<engine::Node*>(m_sprWarRecord)}) {
            setShown(node, false);
        }
        setGoldBuyBtnImage("icon_jilv.png", false);
        m_topRightMode = kTopRightWarRecord;
        break;
    case 16:
        showCommonPopupView();
        goldStrip();
        applyInviteCostPanel();
        m_topRightMode = kTopRightInvite;
        break;
    case kKeepsWorldPanels:
        // The order counts: showMainCastleScene hides the world controls and shows the world
        // button, and showGlobleScene then reverses just those parts. Swapped, the city set would
        // win.
        showMainCastleScene();
        showGlobleScene();
        [[fallthrough]];
    case 18:
        setShown(topRightButton, true);
        // Type 17 arrives here with the gold node turned on by showMainCastleScene, so it is
        // hidden explicitly and not left to the reset.
        setShown(m_goldNode, false);
        setShown(m_bottomNode, true);
        setShown(m_shopBG_line, true);
        break;
    default:
        break;
    }
    // No case returns early, so this runs for all types, after the visibility is settled.
    setMovementStatus();
}

// Fills the cost row of the talent reset. With at least one item owned, the row shows the item and
// "1"; otherwise it shows the gold icon and the item's shop price. The button is live only if
// there are points to take back. It expects an emptied icon node, which showPopupViewWithType
// provides.
void UIMainScence::applyTalentResetPanel()
{
    setShown(m_resetPointLabel, true);
    setShown(m_gold, false);
    setShown(m_goldIconSprite, false);
    setShown(m_goldWhiteLabel, true);
    setShown(m_talentResetIconNode, true);

    ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(kTalentResetItem);
    // A missing item record counts as none owned, which leads to the gold price.
    const int owned = item ? item->getCNT() : 0;
    engine::Sprite* icon = nullptr;
    if (owned >= 1) {
        // An item's picture may lie outside the loaded sheets: the goods pack is tried before the no-icon picture.
        icon = fittedIcon(RVReloadRes::create_sprite(RVUsualMeths::getIconPath(std::to_string(kTalentResetItem)), true,
                                                     kLoadSpriteGoods));
        hud::setLabel(m_goldWhiteLabel, "1");
    } else {
        icon = fittedIcon(RVReloadRes::create_sprite("icon_gold.png"));
        // The shop list is searched by item id, not by its key, and the first match gives the
        // price. If the list has no such item, the row shows 0.
        int price = 0;
        for (const auto& [goodsId, goods] : ShopItemNewManager::getInstance()->shopGoods) {
            if (goods.shopItemId == kTalentResetItem) {
                price = goods.price;
                break;
            }
        }
        hud::setLabel(m_goldWhiteLabel, std::to_string(price));
    }
    if (icon && m_talentResetIconNode) {
        m_talentResetIconNode->addChild(icon);
    }
    // Runs after the label has its text, because the row is centred from the label's real width.
    // With a label 18 wide at scale 1, the row is 18 + 42 = 60, the icon goes to -30 + 30 = 0 and
    // the label to 12.
    if (m_goldWhiteLabel && m_talentResetIconNode) {
        const float width = m_goldWhiteLabel->getContentSize().width * m_goldWhiteLabel->getScaleX() + kCostGap;
        m_talentResetIconNode->setPositionX(width / -2 + kTalentIconShift);
        m_goldWhiteLabel->setPositionX(m_talentResetIconNode->getPositionX() + kTalentLabelShift);
    }
    hud::setLabel(m_resetPointLabel, langText("130001"));

    // Adds two spent-point figures of the first general in the container. With no general the sum
    // stays 0 and the button is disabled.
    int spent = 0;
    const auto& generals = WorldData::shared()->generals;
    if (!generals.empty()) {
        const NormalDataInfo& general = generals.begin()->second;
        spent = general.getUserSpot("50000") + general.getUserSpot("50001");
    }
    if (m_goldBuyBtn) {
        m_goldBuyBtn->setEnabled(spent > 0);
    }
    // Only the picture for the state the button is in now gets replaced; the other keeps the
    // reset's picture.
    if (spent > 0) {
        setGoldBuyBtnImage("lingzhu_icn_02.png", false);
    } else {
        setGoldBuyBtnImage("lingzhu_icn_02_nul.png", true);
    }
}

// The same row as in the talent panel, with the cost taken from WorldData and gold as the only
// means of payment. The button stays enabled, as the reset left it. This too adds an icon without
// clearing the node first.
void UIMainScence::applyInviteCostPanel()
{
    setShown(m_resetPointLabel, true);
    setShown(m_goldWhiteLabel, true);
    setShown(m_talentResetIconNode, true);
    setShown(m_gold, false);
    setShown(m_goldIconSprite, false);
    if (engine::Sprite* icon = fittedIcon(RVReloadRes::create_sprite("icon_gold.png")); icon && m_talentResetIconNode) {
        m_talentResetIconNode->addChild(icon);
    }
    hud::setLabel(m_goldWhiteLabel, std::to_string(WorldData::shared()->inviteCost));
    // As in the talent panel but with other shifts: a label 18 wide gives a row of 60, the icon at
    // -30 + 16 = -14 and the label at -14 + 26 = 12.
    if (m_goldWhiteLabel && m_talentResetIconNode) {
        const float width = m_goldWhiteLabel->getContentSize().width * m_goldWhiteLabel->getScaleX() + kCostGap;
        m_talentResetIconNode->setPositionX(width / -2 + kInviteIconShift);
        m_goldWhiteLabel->setPositionX(m_talentResetIconNode->getPositionX() + kInviteLabelShift);
    }
    hud::setLabel(m_resetPointLabel, langText("230251"));
}

// --- the title and the buttons -------------------------------------------------------------------------------------

void UIMainScence::setPopupViewTitle(const std::string& name, const std::string& level)
{
    // Both texts are set before the level is placed, since its place depends on the width of the
    // new name.
    hud::setLabel(m_popupTitleName, name);
    hud::setLabel(m_popupTitleLevel, level);
    if (m_popupTitleName && m_popupTitleLevel) {
        // Half the name's width is added to its position, which suits a name anchored at its
        // centre. The bounding box includes the label's scale. A name at 320 that is 100 wide puts
        // the level at 320 + 50 + 6 = 376.
        m_popupTitleLevel->setPositionX(m_popupTitleName->getPositionX() +
                                        m_popupTitleName->boundingBox().size.width / 2 + kTitleLevelGap);
    }
}

void UIMainScence::setPopupViewTopRightButtomLabel(const char* title)
{
    // A null title clears the text instead of being passed on.
    if (topRightButton) {
        RVUsualMeths::setButtonLabelStr(topRightButton, title ? title : "");
    }
}

engine::ControlButton* UIMainScence::getTopRightBtn() const
{
    // Can be null when the layout has no such button, so callers have to test it.
    return topRightButton;
}

void UIMainScence::dealHideReturnBtn()
{
    // Lasts until the next frame that shows the button again, such as type 1 or any that goes
    // through applyTitleFrame.
    setShown(m_popupReturnBtn, false);
}

void UIMainScence::setReturnPopViewParam(int param1, int param2)
{
    // What the two numbers mean depends on the return type stored beside them;
    // dealReturnPopViewBack hands them to the matching window. Some windows take the first one
    // alone, and the flag chooser takes neither.
    m_returnPopViewParam1 = param1;
    m_returnPopViewParam2 = param2;
}

// Goes one page back, with exceptions for windows that leave in their own way. Those are tested
// first and return early. With no current window all the casts give null and the plain step back
// runs.
void UIMainScence::dealPopViewReturnClick(engine::Ref* sender, engine::ControlEvent event)
{
    postGuide("SC2_out");
    setShown(m_faveBG, true);
    setShown(m_worldColectBtnLabel, true);
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    BasePopWindow* current = popups->getCurrentPopupView();
    // The commander page fades out and goes back by itself.
    if (auto* profile = dynamic_cast<GeneralsWindows*>(current)) {
        profile->fadeOut();
        return;
    }
    // The mailbox and the training timer are left for the city, not for the page below them.
    if (dynamic_cast<MailsPopUpWindow*>(current)) {
        popups->removeAllPopupView();
        return;
    }
    if (dynamic_cast<MakingSoldierWindow*>(current)) {
        postGuide("SO_back");
        popups->removeAllPopupView();
        return;
    }
    // The research list closes itself on a later pass of the main loop, which brings back the page before it.
    if (auto* research = dynamic_cast<ScienceListWindow*>(current)) {
        research->playViewClose(0, true);
        postGuide("SC2_out");
        return;
    }
    // Decided before going back, because afterwards the current window may be gone and the pointer
    // must not be used. The guide message itself is posted once the page has changed.
    const bool fromTalents = dynamic_cast<GeneralSkillListWindow*>(current) != nullptr;
    popups->goBackPopupView(nullptr);
    if (fromTalents) {
        postGuide("TA_back");
    }
}

// Unlike the return button, this drops the whole stack of windows, with no exception for any kind
// of window.
void UIMainScence::dealCloseClick(engine::Ref* sender, engine::ControlEvent event)
{
    postGuide("SC2_out");
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    PopupWindowManager::getInstance()->removeAllPopupView();
}

void UIMainScence::dealTopRightClick(engine::Ref* sender, engine::ControlEvent event)
{
    // The HUD does not know what the button means in the open window; it just announces the click,
    // and whoever observes this name acts on it.
    post("uiMainTopRightClicked");
}

void UIMainScence::dealCloseViewClick(engine::Ref* sender, engine::ControlEvent event)
{
    cancelChangeBuildPos();
}

// Reopens the window described by the stored type and parameters, provided the record is enabled.
// The record is good for one use, and a type that matches nothing is used up as well, without
// opening a window.
void UIMainScence::dealReturnPopViewBack(engine::Ref* object)
{
    if (!m_returnPopViewEnable) {
        return;
    }
    if (m_returnPopViewType == kReturnToUpgrade) {
        PopupWindowManager::getInstance()->addPopupView(BuildLevelUpWindow::create(m_returnPopViewParam1, 0), false,
                                                        true, nullptr);
    } else if (m_returnPopViewType == kReturnToRelocation) {
        PopupWindowManager::getInstance()->addPopupView(MoveCityPopupNewView::create(m_returnPopViewParam1, false),
                                                        false, true, nullptr);
    } else if (m_returnPopViewType == kReturnToBuildList) {
        PopupWindowManager::getInstance()->addPopupView(
            BuildListWindow::create(m_returnPopViewParam1, m_returnPopViewParam2), false, true, nullptr);
    } else if (m_returnPopViewType == kReturnToResearch) {
        PopupWindowManager::getInstance()->addPopupView(
            SciencePopupNewWindow::create(m_returnPopViewParam1, m_returnPopViewParam2), false, true, nullptr);
    } else if (m_returnPopViewType == kReturnToFlagChooser) {
        PopupWindowManager::getInstance()->addPopupView(UnionCheckWindow::create(), true, true, nullptr);
    } else if (m_returnPopViewType == kReturnToTileOpen) {
        PopupWindowManager::getInstance()->addPopupView(TileOpenWindow::create(m_returnPopViewParam1), false, true,
                                                        nullptr);
    } else if (m_returnPopViewType == kReturnToRename) {
        // The stored parameter is a number, while the rename window is created from text, hence
        // the conversion.
        PopupWindowManager::getInstance()->addPopupView(ChangeNameWindow::create(std::to_string(m_returnPopViewParam1)),
                                                        false, true, nullptr);
    }
    // Without this a later call would open the same window again. The two parameters stay behind,
    // but nothing here reads them while the record is off.
    m_returnPopViewEnable = false;
    m_returnPopViewType = 0;
}

void UIMainScence::dealOpenMailBack()
{
    // The tab is chosen before the mailbox is handed to the window manager. If no mailbox could be
    // created, this step is skipped and the record is still switched off below.
    if (MailsPopUpWindow* mailbox = MailsPopUpWindow::create(1)) {
        mailbox->onTabClickByType(2);
        PopupWindowManager::getInstance()->addPopupInView(mailbox, true, false, false);
    }
    setReturnPopViewEnable(false);
}
