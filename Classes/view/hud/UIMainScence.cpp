// The HUD singleton, the binding of "MainUI", what the initialiser builds, and what the HUD does while it is in the
// scene: its observers, its touch registration and its one-second tick.
#include "view/hud/UIMainScence.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/alliance/UnionManager.h"
#include "controller/city/VipControl.h"
#include "controller/guide/PopupGuideControl.h"
#include "controller/main/SoundNewManager.h"
#include "controller/online/BindManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/QuestionInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/RVNumberFormat.h"
#include "scene/cropscene/MissionEffectLayout.h"
#include "view/guiExt/BoxBase.h"
#include "view/hud/UIMainScenceHelpers.h"

#include "DceAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <utility>

// Holds the reference that comes from new in creatInstance; purgeData gives it back. Null before
// the first and after the second.
UIMainScence* UIMainScence::s_instance = nullptr;

namespace {

/// The loading step that an entered HUD reports.
constexpr int kLoadingStepHudShown = 6;

constexpr int kTouchPriority = 1;
// Both timers of the HUD run at this pace: updateTime, started when it is built, and onEnterFrame,
// started when it enters the scene.
constexpr float kTickSeconds = 1.0F;
// Counted in ticks of kTickSeconds, so the quest tip comes about every 7 seconds.
constexpr int kQuestTipEveryTicks = 7;
/// The elapsed time of the alliance refresh starts again past this, so that it never overflows.
constexpr float kAliRefreshReset = 10000;
constexpr float kFlyTipDrop = 40;
constexpr int kActivityBoxSpacing = 5;
constexpr int kActivityBoxWidth = 150;
constexpr int kActivityBoxHeight = 120;
constexpr int kCloseTitleSize = 24;
constexpr engine::Color3B kCloseTitleColor{250, 224, 183};
/// The activity switch: 0 hides the entry, 1 shows it, any other value is the world time from which it shows.
constexpr int kActivityOff = 0;
constexpr int kActivityOn = 1;
constexpr int kPopupGuideKind = 3;

} // namespace

// --- the singleton -------------------------------------------------------------------------------------------------

void UIMainScence::creatInstance()
{
    // A second call keeps the existing HUD with all its state; purgeData has to come first for a
    // fresh one.
    if (s_instance) {
        return;
    }
    s_instance = new UIMainScence();
    // The pointer is already set here, so code that init reaches can ask getInstance for the HUD,
    // though its members may still be unfilled.
    s_instance->init(engine::Director::getInstance().getWinSize());
    // Set only after init has finished, so a HUD still being built does not count as created.
    WorldData::shared()->isMainUiCreated = true;
}

UIMainScence* UIMainScence::getInstance()
{
    // Never builds the HUD: a caller before creatInstance or after purgeData gets null.
    return s_instance;
}

void UIMainScence::purgeData()
{
    if (s_instance) {
        // The pointer is cleared first, so anything that asks for the HUD while it is being taken
        // down gets null, and the destructor finds nothing to clear.
        UIMainScence* hud = std::exchange(s_instance, nullptr);
        hud->removeFromParentAndCleanup(true);
        // Gives back the reference from new and comes last, because hud may be destroyed here.
        hud->release();
    }
    WorldData::shared()->isMainUiCreated = false;
}

UIMainScence::UIMainScence() = default;

UIMainScence::~UIMainScence()
{
    if (s_instance == this) {
        s_instance = nullptr;
    }
    // This observer is added in init, before the HUD enters the scene, so a HUD destroyed without
    // ever leaving a scene still has it registered; removeObservers handles the others.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, "InitFinish");
    WorldData::shared()->isMainUiCreated = false;
}

// --- binding -------------------------------------------------------------------------------------------------------

void UIMainScence::bindLayout(LayoutBindings& bind)
{
    // Panel containers.
    bind.member("m_mainControlNode", m_mainControlNode);
    // Each string names an object in the layout, so renaming a member here leaves its string as it
    // is.
    bind.member("m_upNode", m_upNode);
    bind.member("m_otherPartNode", m_otherPartNode);
    bind.member("m_UserNode", m_UserNode);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_uiTitle", m_uiTitle);
    bind.member("m_inUiTitle", m_inUiTitle);
    bind.member("m_worldUINode", m_worldUINode);
    bind.member("m_switchWorldMapUI", m_switchWorldMapUI);
    bind.member("m_worldFloatContainerTop", m_worldFloatContainerTop);
    bind.member("m_worldFloatContainerBottom", m_worldFloatContainerBottom);
    bind.member("m_sideFloatIcons", m_sideFloatIcons);
    bind.member("m_guidePicNode", m_guidePicNode);
    bind.member("m_queueNode", m_queueNode);
    bind.member("m_powerAndBgNode", m_powerAndBgNode);
    bind.member("m_timeRewardNode", m_timeRewardNode);
    bind.member("m_UserResBg", m_UserResBg);
    bind.member("m_leftBar9Spr", m_leftBar9Spr);
    bind.member("m_rightBar9Spr", m_rightBar9Spr);

    // The page frame.
    bind.member("m_popupReturnBtn", m_popupReturnBtn);
    bind.member("topRightButton", topRightButton);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_closeNodeBtn", m_closeNodeBtn);
    bind.member("m_popupTitleName", m_popupTitleName);
    bind.member("m_popupTitleLevel", m_popupTitleLevel);
    bind.member("m_resetPointLabel", m_resetPointLabel);
    bind.member("m_goldWhiteLabel", m_goldWhiteLabel);
    bind.member("m_popupTitleBg1", m_popupTitleBg1);
    bind.member("m_titleLeftBGSprite", m_titleLeftBGSprite);
    bind.member("m_titleRightBGSprite", m_titleRightBGSprite);
    bind.member("m_goldIconSprite", m_goldIconSprite);
    bind.member("m_sprWarRecord", m_sprWarRecord);
    bind.member("m_shopBG_line", m_shopBG_line);
    bind.member("m_numBG9Spr", m_numBG9Spr);
    bind.member("m_talentResetIconNode", m_talentResetIconNode);
    bind.member("m_resetCostNode", m_resetCostNode);

    // Switch and side buttons.
    bind.member("m_world", m_world);
    bind.member("m_homeBack", m_homeBack);
    bind.member("m_homeBG", m_homeBG);
    bind.member("m_alliance", m_alliance);
    bind.member("m_store", m_store);
    bind.member("m_general", m_general);
    bind.member("m_configSet", m_configSet);
    bind.member("m_MenuMore", m_MenuMore);
    bind.member("m_worldBtnTitle", m_worldBtnTitle);
    bind.member("m_worldMapBtnLabel", m_worldMapBtnLabel);
    bind.member("m_homeBackBtnTitle", m_homeBackBtnTitle);
    bind.member("m_homeText", m_homeText);
    bind.member("m_allianceBtnTitle", m_allianceBtnTitle);
    bind.member("m_storeBtnLabel", m_storeBtnLabel);
    bind.member("m_MenuMoreName", m_MenuMoreName);
    bind.member("m_serverIdText", m_serverIdText);
    bind.member("m_faveNode", m_faveNode);
    bind.member("m_miniNode", m_miniNode);
    bind.member("m_generalGambleBtnHint", m_generalGambleBtnHint);

    // World tools.
    bind.member("m_tileCoordinateNode", m_tileCoordinateNode);
    bind.member("m_coordBG", m_coordBG);
    bind.member("m_quickSearch", m_quickSearch);
    bind.member("m_directionNode", m_directionNode);
    bind.member("m_directionBg", m_directionBg);
    bind.member("m_directionLabel", m_directionLabel);
    bind.member("m_xCoordLabel", m_xCoordLabel);
    bind.member("m_yCoordLabel", m_yCoordLabel);
    bind.member("m_xCoordText", m_xCoordText);
    bind.member("m_yCoordText", m_yCoordText);
    bind.member("m_CoordTitleText", m_CoordTitleText);
    bind.member("m_worldColectBtnLabel", m_worldColectBtnLabel);
    bind.member("m_faveBG", m_faveBG);
    bind.member("m_miniBG", m_miniBG);
    bind.member("m_goHomeBtn", m_goHomeBtn);
    bind.member("m_worldLight", m_worldLight);

    // March list and building-move bar.
    bind.member("m_buildNode", m_buildNode);
    bind.member("m_queueCell", m_queueCell);
    bind.member("m_expansionNode", m_expansionNode);
    bind.member("m_sprExpansion", m_sprExpansion);
    bind.member("m_sprPack", m_sprPack);
    bind.member("m_MoveBuildMsgNode", m_MoveBuildMsgNode);
    bind.member("m_lbExpansion", m_lbExpansion);
    bind.member("m_marchCntTTF", m_marchCntTTF);
    bind.member("m_moveBuildLabel", m_moveBuildLabel);

    // Resources, gold, level and stamina.
    bind.member("m_wood", m_wood);
    bind.member("m_iron", m_iron);
    bind.member("m_food", m_food);
    bind.member("m_stone", m_stone);
    bind.member("m_gold", m_gold);
    bind.member("m_goldName", m_goldName);
    bind.member("m_level", m_level);
    bind.member("m_woodBarNode", m_woodBarNode);
    bind.member("m_ironBarNode", m_ironBarNode);
    bind.member("m_foodBarNode", m_foodBarNode);
    bind.member("m_stoneBarNode", m_stoneBarNode);
    bind.member("m_collectNode", m_collectNode);
    bind.member("m_nodeGoldIcon", m_nodeGoldIcon);
    bind.member("m_goldNode", m_goldNode);
    bind.member("m_goldNewNode", m_goldNewNode);
    bind.member("m_staminePro_Node", m_staminePro_Node);
    bind.member("m_goldBuyBtn", m_goldBuyBtn);
    bind.member("m_stamineBar", m_stamineBar);
    bind.member("m_staminePro", m_staminePro);
    bind.member("m_expBar", m_expBar);

    // Activity entry and event boxes.
    bind.member("m_activityEntryNode", m_activityEntryNode);
    bind.member("movement_spot", movement_spot);
    bind.member("movement_starlight", movement_starlight);
    bind.member("m_activityVBoxPos", m_activityVBoxPos);
    bind.member("m_limitActNode", m_limitActNode);
    bind.member("m_limitActBg", m_limitActBg);
    bind.member("m_repayNode", m_repayNode);
    bind.member("m_activityText", m_activityText);

    // Quest tip and badges.
    bind.member("m_UIQuestNode", m_UIQuestNode);
    bind.member("m_questNameNode", m_questNameNode);
    bind.member("m_questTipNode", m_questTipNode);
    bind.member("m_questGoldNode", m_questGoldNode);
    bind.member("m_questRecNode", m_questRecNode);
    bind.member("m_questBG", m_questBG);
    bind.member("m_questBG2", m_questBG2);
    bind.member("m_questIcon", m_questIcon);
    bind.member("m_questAnimNode", m_questAnimNode);
    bind.member("m_newQuestEffNode", m_newQuestEffNode);
    bind.member("m_missionBgEffNode", m_missionBgEffNode);
    bind.member("m_missionEffNode1", m_missionEffNode1);
    bind.member("m_missionEffNode2", m_missionEffNode2);
    bind.member("m_missionEffNode3", m_missionEffNode3);
    bind.member("m_helpNode", m_helpNode);
    bind.member("m_helpNumNode", m_helpNumNode);
    bind.member("m_vipNode", m_vipNode);
    bind.member("m_bagTipNode", m_bagTipNode);
    bind.member("m_allianceAni", m_allianceAni);
    bind.member("m_questName", m_questName);
    bind.member("m_questTitle", m_questTitle);
    bind.member("m_questTipNum", m_questTipNum);
    bind.member("m_mailBtnTimes", m_mailBtnTimes);
    bind.member("m_mailBtnTitle", m_mailBtnTitle);
    bind.member("m_helpNum", m_helpNum);
    bind.member("m_helpNumTxt", m_helpNumTxt);
    bind.member("m_bagTipNum", m_bagTipNum);
    bind.member("m_questTipBG", m_questTipBG);
    bind.member("m_questContextBG", m_questContextBG);
    bind.member("m_missionAccept", m_missionAccept);
    bind.member("m_missionComplete", m_missionComplete);
    bind.member("m_mailBG", m_mailBG);
    bind.member("m_mailBGFlag2", m_mailBGFlag2);
    bind.member("m_vipTimeBG", m_vipTimeBG);
    bind.member("m_rotatelight", m_rotatelight);
    bind.member("m_questContextBG1", m_questContextBG1);
    bind.member("m_vipText", m_vipText);

    // Chat ticker and notice bar.
    bind.member("m_messageText", m_messageText);
    bind.member("m_chatName", m_chatName);
    bind.member("m_chatTypeText", m_chatTypeText);
    bind.member("m_chatBG", m_chatBG);
    bind.member("m_noticeNode", m_noticeNode);

    // Power and experience bars.
    bind.member("m_power", m_power);
    bind.member("m_powerParticleNode", m_powerParticleNode);
    bind.member("m_expParticleNode", m_expParticleNode);
    bind.member("m_powerEffNode", m_powerEffNode);
    bind.member("m_newPowerValueBarNode", m_newPowerValueBarNode);
    bind.member("m_newGeneralExpBarNode", m_newGeneralExpBarNode);
    bind.member("m_LvBG", m_LvBG);
    bind.member("m_powerBgLeft", m_powerBgLeft);
    bind.member("m_powerBgRight", m_powerBgRight);

    // Portrait and status icons.
    bind.member("m_pic", m_pic);
    bind.member("m_frameEffNode", m_frameEffNode);
    bind.member("m_fireNode", m_fireNode);
    bind.member("m_watchNode", m_watchNode);
    bind.member("icon_cityWarning_fire", icon_cityWarning_fire);
    bind.member("icon_cityWarning_fireup", icon_cityWarning_fireup);
    bind.member("icon_cityWarning_huoxingup", icon_cityWarning_huoxingup);
    bind.member("m_troopReward", m_troopReward);
    bind.member("m_onAttack", m_onAttack);
    bind.member("m_jianbaoNode", m_jianbaoNode);
    bind.member("m_adviseBubbleNode", m_adviseBubbleNode);
    bind.member("m_serverNode", m_serverNode);
    bind.member("m_playerBG", m_playerBG);
    bind.member("m_advise", m_advise);
    bind.member("m_woodIcon", m_woodIcon);
    bind.member("m_ironIcon", m_ironIcon);
    bind.member("m_foodIcon", m_foodIcon);
    bind.member("m_stoneIcon", m_stoneIcon);

    // Button selectors.
    bind.handler("onLoginRewardBtnClick", this, &UIMainScence::dealLoginRewardClick);
    bind.handler("onShowCountryView", this, &UIMainScence::dealShowCountryView);
    bind.handler("onGeneralGambleClick", this, &UIMainScence::dealGeneralGambleClick);
    bind.handler("onGCMRewardClick", this, &UIMainScence::dealGCMRewardClick);
    bind.handler("onGoldBuyBtnClick", this, &UIMainScence::dealGoldBuyClick);
    // Both gold selectors lead to the same handler, so a change to dealGoldBuyClick affects the
    // two alike.
    bind.handler("onGoldBtnClick", this, &UIMainScence::dealGoldBuyClick);
    bind.handler("onWorldFindClick", this, &UIMainScence::dealWorldFindClick);
    bind.handler("onPopupReturnClick", [this](engine::Ref* sender, engine::ControlEvent event) {
        // The return button's own click sound.
        SoundNewManager::sharedSound()->playEffects("ui_page");
        dealPopViewReturnClick(sender, event);
    });
    bind.handler("onCloseBtnClick", this, &UIMainScence::dealCloseClick);
    bind.handler("dealTopRightClick", this, &UIMainScence::dealTopRightClick);
    // dealCDExpande takes only the sender, so a lambda drops the control event to fit the
    // selector's signature.
    bind.handler("onCDExpansion", [this](engine::Ref* sender, engine::ControlEvent) { dealCDExpande(sender); });
    bind.handler("onMailClick", this, &UIMainScence::dealMailClick);
    bind.handler("onActivityClick", this, &UIMainScence::dealMovemontClick);
    bind.handler("onVipBtnClick", this, &UIMainScence::dealClickVip);
    bind.handler("onFaceClick", this, &UIMainScence::dealFaceClick);
    bind.handler("onStatusClick", this, &UIMainScence::dealStatusClick);
    bind.handler("onCloseNodeClick", this, &UIMainScence::dealCloseViewClick);
}

// --- building the HUD ----------------------------------------------------------------------------------------------

bool UIMainScence::init(const engine::Size& size)
{
    engine::Layer::init();
    m_userDataTicks = 0;
    m_activityEntryEnabled = true;

    // Runs bindLayout and so fills the bound members; all the code below that touches a label or a
    // node needs it to have run first.
    loadLayoutFile("MainUI", this, this);
    m_topRightMode = 0;
    setContentSize(size);

    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    if (m_power) {
        m_power->setFntFile("Font/RV_B_Border.fnt");
    }
    setFavorIconVisible(false);

    hud::setLabel(m_gold, RV_CMD_ITOA(player.gold));
    // The target and the shown amount start equal, so there is no difference to count through at
    // first.
    m_goldTarget = player.gold;
    m_goldShown = player.gold;
    m_goldAnimating = false;

    if (MissionEffectLayout* effects = MissionEffectLayout::create()) {
        effects->addBgEffect(m_missionBgEffNode);
        effects->addBgEffect1(m_missionEffNode1);
        effects->addHeadBgEffect(m_missionEffNode2);
        effects->addHeadEffect(m_missionEffNode3);
        // The four effects sit on their own nodes; the object that made them joins the HUD's
        // children, which keeps it alive as long as the HUD holds it.
        addChild(effects);
    }

    m_goldCounter = UIMainScenceGold::create(player.gold);
    if (m_goldCounter && m_nodeGoldIcon) {
        m_nodeGoldIcon->addChild(m_goldCounter);
    }

    const ShortageInfo& resources = WorldData::shared()->resources;
    hud::setLabel(m_wood, RV_ITOA_K(resources.wood));
    hud::setLabel(m_iron, RV_ITOA_K(resources.iron));
    hud::setLabel(m_food, RV_ITOA_K(resources.food));
    // The label called m_stone shows the silver count of the resources.
    hud::setLabel(m_stone, RV_ITOA_K(resources.silver));

    hud::setLabel(m_homeText, langText("200223"));
    refreshFoodQuality();
    hud::setLabel(m_worldMapBtnLabel, langText("200187"));
    hud::setLabel(m_worldColectBtnLabel, langText("200007"));

    // Sprites in a batch node must share its texture, so the batch is made from the texture that
    // holds the food icon. Without that frame there is no batch node.
    if (engine::SpriteFrame* frame = RVReloadRes::load_resource("main_icon_food.png")) {
        m_iconBatchNode = engine::SpriteBatchNode::create(frame->getTexture());
        if (m_iconBatchNode && m_collectNode) {
            m_collectNode->addChild(m_iconBatchNode);
        }
    }
    dealShowResBar();

    refreshOldResource();
    hud::setLabel(m_messageText, langText("100106"));

    hud::setLabel(m_xCoordLabel, "X:");
    hud::setLabel(m_yCoordLabel, "Y:");
    hud::setLabel(m_CoordTitleText, "");

    if (m_closeNodeBtn) {
        RVUsualMeths::setButtonLabelStr(m_closeNodeBtn, langText("E100016"));
        // Colour and size are stored per state, so the title is set for all three; otherwise it
        // would change its look while pressed or disabled.
        for (const engine::ControlState state :
             {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled}) {
            m_closeNodeBtn->setTitleColorForState(kCloseTitleColor, state);
            m_closeNodeBtn->setTitleTTFSizeForState(kCloseTitleSize, state);
        }
    }

    hud::setLabel(m_storeBtnLabel, langText("220146"));
    hud::setLabel(m_allianceBtnTitle, langText("220147"));
    hud::setLabel(m_activityText, langText("260102"));
    hud::setLabel(m_goldName, "");
    hud::setLabel(m_mailBtnTitle, langText("160000"));
    hud::setLabel(m_questName, langText("150000"));
    hud::setLabel(m_questTitle, "");
    hud::setLabel(m_homeBackBtnTitle, langText("200024"));
    hud::setLabel(m_worldBtnTitle, langText("200187"));
    hud::setLabel(m_MenuMoreName, langText("220111"));

    hud::setShown(m_queueNode, false);
    if (m_vipText) {
        m_vipText->setFntFile("Font/viplevel.fnt");
        m_vipText->setString(RV_ITOA(VipControl::getInstance()->getVipLevel()));
    }

    // m_mainControlNodePos further down is read from the same node, so the two values differ only
    // if a call in between moves it.
    m_mainControlNodeWorldPos = hud::positionOf(m_mainControlNode);
    m_worldUINodePos = hud::positionOf(m_worldUINode);
    m_queueNodePos = hud::positionOf(m_queueNode);
    m_switchWorldMapUIPos = hud::positionOf(m_switchWorldMapUI);

    if (m_activityVBoxPos) {
        m_activityVBox = VBox::create(kActivityBoxSpacing);
        m_activityVBox->setDimension(kActivityBoxWidth, kActivityBoxHeight);
        m_activityVBoxPos->addChild(m_activityVBox);
    }

    hud::setShown(m_expansionNode, false);
    hud::setShown(m_homeBack, false);

    m_flyTipNode = engine::Node::create();
    // With a height of 960 the node stands at y 920, 40 points below the top edge.
    m_flyTipNode->setPosition(0, size.height - kFlyTipDrop);
    addChild(m_flyTipNode);
    m_clickEffNode = engine::Node::create();
    addChild(m_clickEffNode);

    dealRefreshResStatus();
    setUserData();
    m_powerAnimating = false;
    // These handlers also serve as observers, which is why they take an object. Calling them with
    // null fills the HUD from the current data without waiting for a notification.
    refreshQuestState(nullptr);
    refreshMailCount(nullptr);
    hud::setShown(m_fireNode, false);

    m_upNodePos = hud::positionOf(m_upNode);
    m_mainControlNodePos = hud::positionOf(m_mainControlNode);
    m_questNodePos = hud::positionOf(m_UIQuestNode);

    refreshHelpInfo(nullptr);
    generalSkillChangeEvent(nullptr);
    onRefreshStamine(nullptr);

    PopupGuideControl::getInstance()->check(kPopupGuideKind, nullptr);
    m_popupGuideResult = 0;

    // Runs once by hand, since the timer first fires only after a second.
    updateTime(0);
    // Started here and not stopped in onExit, unlike onEnterFrame, which onEnter starts again each
    // time.
    schedule(&UIMainScence::updateTime, kTickSeconds);
    // Registered here and not in onEnter, so that the notice is heard even when it comes before
    // the HUD is in the scene.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(this, &UIMainScence::updateInit,
                                                                                    "InitFinish");

    fitToHeight(size);
    showActivityEntry();

    WorldNewManager::getInstance()->sendClientPostReqire(CLIENT_WORLD_PUSH_ENEMY_REPORTS);

    m_returnPopViewParam1 = 0;
    m_returnPopViewEnable = false;
    m_returnPopViewType = 0;
    m_aliRefreshElapsed = 0;

    startShowDirectParticle();
    addTiliProgress();

    if (m_worldLight) {
        // One and one adds the light to the picture behind it instead of covering it: 0.5 over
        // 0.25 gives 0.75, and sums above 1 stop at full brightness.
        m_worldLight->setBlendFunc({engine::blend::kOne, engine::blend::kOne});
        m_worldLight->setVisible(false);
    }

    initOnlineRewardIcon();
    initBriefingIcon();
    initAdvisePrompt();
    initPowerValueBar();
    initGeneralExpBar();
    hideSwitchButton();
    checkHideBuildQueueWindow();
    return true;
}

// Adapts the layout to the real height by the difference from the design height. With 100 points
// more, the bottom node moves down by 100 and the side bars grow by 100; on a shorter screen the
// difference is negative and both go the other way. The changes add to the present values, so a
// second call on the same layout would apply them twice.
void UIMainScence::fitToHeight(const engine::Size& size)
{
    const float extra = size.height - hud::kDesignHeight;
    if (m_bottomNode) {
        m_bottomNode->setPositionY(m_bottomNode->getPositionY() - extra);
        // Keeps the fitted position, so it has to be read after the shift.
        m_bottomNodeY = m_bottomNode->getPositionY();
    }
    if (m_leftBar9Spr) {
        const engine::Size loaded = m_leftBar9Spr->getContentSize();
        const engine::Size grown(loaded.width, loaded.height + extra);
        m_leftBar9Spr->setContentSize(grown);
        // The right bar takes the left bar's new size and not one of its own, so without a left
        // bar neither is changed.
        if (m_rightBar9Spr) {
            m_rightBar9Spr->setContentSize(grown);
        }
    }
}

// Decides if the activity entry shows and, if so, puts its two particle effects on it. Each call
// adds new particles and removes none, so repeated calls would pile them up.
void UIMainScence::showActivityEntry()
{
    if (!m_activityEntryNode) {
        return;
    }
    const int value = WorldData::shared()->funcSwitch;
    // With a switch value of 5000 the entry is hidden at world time 4999 and shown from 5000 on.
    // The test against kActivityOff is needed because 0 would otherwise count as a time long past.
    const bool shown = value == kActivityOn || (value != kActivityOff && value <= WorldData::shared()->getWorldTime());
    m_activityEntryNode->setVisible(shown);
    if (!shown) {
        return;
    }
    // The pairs hold the address of each member, so the table makes no copy of a SafeObject.
    const std::pair<SafeObject<engine::Node>*, const char*> effects[] = {
        {&movement_spot, "activity_boxspot"},
        {&movement_starlight, "activity_boxstar"},
    };
    for (const auto& [holder, name] : effects) {
        if (!*holder) {
            continue;
        }
        if (engine::ParticleSystem* particle = ParticleManager::createParticle(name, {0, 0}, 0, nullptr)) {
            (*holder)->addChild(particle, 0);
        }
    }
}

// --- in the scene --------------------------------------------------------------------------------------------------

void UIMainScence::onEnter()
{
    // Set before the base call, so the flag is already true while the child nodes enter.
    m_entered = true;
    engine::Layer::onEnter();
    BindManager::getInstance()->callWebForLoadingLog(kLoadingStepHudShown);
    // The observers go in before the refreshes below, so notifications that those calls lead to
    // reach the HUD.
    addObservers();
    if (WorldData::shared()->playerInfo.isInUnion()) {
        updatePlayerChatData(0);
        // The request goes out now, so the wait for the next one starts again from 0. Otherwise
        // the first tick could send another right after it.
        m_aliRefreshElapsed = 0;
        sendAllianceRefresh();
    } else {
        updatePlayerChatData(0);
    }
    dealChangePicture(nullptr);
    showFireEffect(nullptr);
    // Paired with the unschedule in onExit, so the ticks stop while the HUD is out of the scene.
    schedule(&UIMainScence::onEnterFrame, kTickSeconds);

    dealAddGoldFly();
    resetRepayMovement(nullptr);
    resetKingFinalWillsBox(nullptr);
    initCityNoticeBar();
    initQueueWindow();
    dealRefreshResStatus();

    hud::setShown(m_vipTimeBG, false);
    // onExit has stopped the shine if it was running, so the flag starts as false to match the
    // timers and the hidden background.
    m_vipShineOn = false;

    // The power and VIP state that arrived after the HUD was built found no observer yet: show them now.
    if (m_power && !m_powerAnimating) {
        // While m_powerAnimating is set the label is left alone. The cast brings the double into
        // int64_t and holds a value beyond its range at the limit, where a plain cast would be
        // undefined.
        m_power->setString(RV_CMD_ITOA(saturatingCast<int64_t>(WorldData::shared()->playerInfo.getAllPower())));
    }
    // The literal has to be a float: updateVipInfo also has an overload that takes a Ref pointer,
    // and a plain 0 would fit both equally.
    updateVipInfo(0.0F);
}

void UIMainScence::onExit()
{
    hideFireEffect(nullptr);
    removeObservers();
    // The touch registration is made inside addObservers but is taken back here, as
    // removeObservers deals only with notifications.
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    unschedule(&UIMainScence::onEnterFrame);
    // vipLimitTimeShine is scheduled apart from onEnter, so only the flag tells if there is a
    // timer to stop.
    if (m_vipShineOn) {
        unschedule(&UIMainScence::vipLimitTimeShine);
    }
    engine::Layer::onExit();
}

namespace {

/// A notification the HUD observes while it is in the scene, with its handler.
struct HudObserver {
    const char* name;
    // One signature for all handlers lets them stand in one table; each takes the posted object
    // even if it has no use for it.
    void (UIMainScence::*handler)(engine::Ref*);
};

// Both addObservers and removeObservers walk this table, so an entry added here is registered and
// removed without further code. Handlers may repeat, as with the four mail notices, but each name
// stands once, since removal goes by name. The cast at vipDataUpdate picks the overload of
// updateVipInfo that takes an object.
constexpr HudObserver kObservers[] = {
    {"city_resources_update", &UIMainScence::refreshCityRes},
    {"scene_changed", &UIMainScence::dealSceneChanged},
    {"msg_queue_add", &UIMainScence::dealAddQueue},
    {"msg_queue_remove", &UIMainScence::dealAddQueue},
    {"msg_currentStamine", &UIMainScence::onRefreshStamine},
    {"change.quest.cnt", &UIMainScence::dealRemoveQuest},
    {"refresh.quest.state", &UIMainScence::refreshQuestState},
    {"mailListChange", &UIMainScence::refreshMailCount},
    {"mailsaveListChange", &UIMainScence::refreshMailCount},
    {"mailListDelete", &UIMainScence::refreshMailCount},
    {"mailContentRead", &UIMainScence::refreshMailCount},
    {"msg_show_city_fire", &UIMainScence::dealCityFireShow},
    {"troops_info_change", &UIMainScence::showFireEffect},
    {"msg_alliance_help_num_change", &UIMainScence::refreshHelpInfo},
    {"msg_change_alliance_military_num", &UIMainScence::refreshHelpInfo},
    {"msg_change_player_pic", &UIMainScence::dealChangePicture},
    {"msg_collect_soldier_add_power", &UIMainScence::startAddPowerAnimation},
    {"vipDataUpdate", static_cast<void (UIMainScence::*)(engine::Ref*)>(&UIMainScence::updateVipInfo)},
    {"msg_update_activity_event", &UIMainScence::refreshMovementEvent},
    {"GoldExchange.Change", &UIMainScence::resetGoldMovementBox},
    {"repay.info.init", &UIMainScence::resetRepayMovement},
    {"msg_move_build", &UIMainScence::dealShowChangeBuildPos},
    {"MFBFeedDialogResult", &UIMainScence::postFeedBackSuccess},
    {"msg.show.exp.particle", &UIMainScence::addExpParticle},
    {"msg.show.power.particle", &UIMainScence::addPowerParticle},
    {"msg_change_pop_layer_open_ori", &UIMainScence::dealReturnPopViewBack},
    {"recharge_open_mail", &UIMainScence::showRechargeSuccessBack},
    {"msg_open_activity_last_wishes", &UIMainScence::resetKingFinalWillsBox},
    {"msg_activity_lastwishes_get_reward", &UIMainScence::resetKingFinalWillsBox},
    {"GoldExchangeView_refresh", &UIMainScence::dealGoldExchangeBack},
    {"alliance_get_notify_count", &UIMainScence::updateAlianceNotification},
    {"commanderSkillUpdate", &UIMainScence::generalSkillChangeEvent},
    {"PlayerLevelup", &UIMainScence::generalSkillChangeEvent},
    {"msgActivityBack", &UIMainScence::reflushActivityRed},
};

/// The observer after which the HUD takes its touches.
constexpr std::string_view kTouchesAfter = "MFBFeedDialogResult";

} // namespace

// Registers each table entry in order, and with one of them the touch delegate. If the entry named
// by kTouchesAfter were renamed or dropped from the table, the HUD would get no touches.
void UIMainScence::addObservers()
{
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    for (const HudObserver& observer : kObservers) {
        bus->addObserver(this, observer.handler, observer.name);
        // Compares the text, not the pointers, because one side is a string_view.
        if (observer.name == kTouchesAfter) {
            // The last argument makes the HUD swallow a touch that it claims, so delegates behind
            // it do not get it.
            engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
        }
    }
}

void UIMainScence::removeObservers()
{
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    for (const HudObserver& observer : kObservers) {
        bus->removeObserver(this, observer.name);
    }
    // Stands outside the table because init adds it, so the loop above does not reach it.
    bus->removeObserver(this, "InitFinish");
}

// Sends the request only; the callers reset m_aliRefreshElapsed themselves and check that the
// player is in an alliance.
void UIMainScence::sendAllianceRefresh()
{
    DceAllianceOpt request;
    request.set_type(AllianceOp::Overview);
    NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
}

void UIMainScence::onEnterFrame(float dt)
{
    // The count is raised before the test, so calls 1 to 6 pass and call 7 sets it back to 0 and
    // shows the tip.
    if (++m_questRectTicks >= kQuestTipEveryTicks) {
        m_questRectTicks = 0;
        showQuestRect();
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg.talk.open");
    }
    if (WorldData::shared()->playerInfo.isInUnion()) {
        refreshAliNumTime(dt);
    }
    const WorldNewManager* world = WorldNewManager::getInstance();
    // The stamina is polled here; the ring is touched only when the value differs from the one
    // last shown, and that value is stored even without a ring.
    if (world->stamina != m_shownStamine) {
        m_shownStamine = world->stamina;
        if (m_stamineProgress) {
            m_stamineProgress->setPercentage(hud::staminaRingPercent(m_shownStamine, world->getStamyMaxValue()));
        }
    }
}

// Adds up the time and asks for new alliance data once the gap has passed and no popup is open.
// With a gap of 60 and ticks of 1 second, the request goes out at 61, because the test is strict.
// While a popup is open the time keeps growing, so the request follows on the first tick after the
// last one closes.
void UIMainScence::refreshAliNumTime(float dt)
{
    m_aliRefreshElapsed += dt;
    if (m_aliRefreshElapsed > static_cast<float>(UnionManager::getInstance()->getUnionRefreshGap()) &&
        PopupWindowManager::getInstance()->getCurrViewCount() == 0) {
        // onEnterFrame has tested this already; a caller from elsewhere is covered here, and then
        // the time is left as it is.
        if (WorldData::shared()->playerInfo.isInUnion()) {
            m_aliRefreshElapsed = 0;
            sendAllianceRefresh();
        }
        return;
    }
    // Reached while a popup is open or the gap has not passed. After the reset the full gap has to
    // pass again before the next request.
    if (m_aliRefreshElapsed > kAliRefreshReset) {
        m_aliRefreshElapsed = 0;
    }
}

// Shows again what init filled from the player's data, now that InitFinish has come. The posted
// object is not used, and the handlers get null just as they do in init.
void UIMainScence::updateInit(engine::Ref* object)
{
    dealShowResBar();
    dealRefreshResStatus();
    setUserData();
    refreshQuestState(nullptr);
    refreshMailCount(nullptr);
    refreshHelpInfo(nullptr);
}
