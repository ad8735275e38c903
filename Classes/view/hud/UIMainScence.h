// The head-up layer over the city and the world map: resources and gold, the player's bars, the buttons that open
// windows, the world-map tools and the frame of full-page windows. One instance lives from the end of the login
// intake to the logout.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class ControlButton;
class LayerColor;
class ParticleBatchNode;
class ParticleSystem;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
class SpriteBatchNode;
class Touch;
class TouchEvent;
} // namespace engine

class RVLabel;
class RVLabelBMFont;
class RVLabelTTF;
class RVUserHImgNode;
class MainUIQueueWindow;
class UIMainScenceGold;
class VBox;
class QuestionInfo;

/// Scene ids and other numbers the HUD keys on.
namespace hud {
/// The tag of the HUD under the root scene's HUD level.
inline constexpr int kHudTag = 2006;
/// The design height of the screen; the HUD grows its side bars and lowers its bottom strip by what a screen has more.
inline constexpr float kDesignHeight = 852;
/// The frame types that a page asks of the HUD (`showPopupViewWithType`).
inline constexpr int kFrameTypeCount = 19;
/// The tag of the highlight on a resource bar.
inline constexpr int kHighlightTag = 99995;
/// The throttle of HUD taps.
inline constexpr int kTapIntervalMs = 500;
/// A tap counts only when the finger lifts within this distance of where it went down.
inline constexpr float kTapSlop = 30;
/// The horizontal swipe on the chat bar that switches the channel.
inline constexpr float kChatSwipe = 20;
} // namespace hud

/// The HUD singleton (`creatInstance`, `getInstance`, `purgeData`). Its members carry the names of their nodes in the
/// layout "MainUI"; other parts of the game read and write a few of them directly.
class UIMainScence : public engine::Layer, public LayoutBinder {
public:
    // --- the singleton ---------------------------------------------------------------------------------------------

    /// Creates and builds the HUD unless one exists, and sets the world state's HUD flag.
    static void creatInstance();
    /// Null before `creatInstance` and after `purgeData`.
    static UIMainScence* getInstance();
    /// Detaches and releases the HUD; always clears the world state's HUD flag.
    static void purgeData();

    UIMainScence();
    ~UIMainScence() override;
    UIMainScence(const UIMainScence&) = delete;
    UIMainScence& operator=(const UIMainScence&) = delete;

    /// Builds the HUD for a window of that size; always answers true.
    virtual bool init(const engine::Size& size);

    // --- in the scene: observers, touches and the tick --------------------------------------------------------------

    void onEnter() override;
    void onExit() override;
    /// The one-second tick: the quest tip and citizen talk, the periodic alliance refresh, the stamina ring.
    void onEnterFrame(float dt);
    void refreshAliNumTime(float dt);
    /// The refresh on a later "InitFinish".
    void updateInit(engine::Ref* object);

    // --- the frame of full-page windows -----------------------------------------------------------------------------

    /// Arranges the HUD for a frame type from 0 to 18; any other value applies only the common reset.
    void showPopupViewWithType(int type);
    void showCommonPopupView();
    void setPopupViewTitle(const std::string& name, const std::string& level);
    void setPopupViewTopRightButtomLabel(const char* title);
    engine::ControlButton* getTopRightBtn() const;
    void dealHideReturnBtn();
    void setReturnPopViewType(int type) { m_returnPopViewType = type; }
    void setReturnPopViewParam(int param1, int param2);
    void setReturnPopViewEnable(bool enable) { m_returnPopViewEnable = enable; }
    /// Hides or shows the activity entry while a window covers the place it stands on.
    void setActivityEntryShown(bool shown)
    {
        if (m_activityEntryNode) {
            m_activityEntryNode->setVisible(shown);
        }
    }
    /// Reopens the dialog that offered the gold store, once the store has closed.
    void dealReturnPopViewBack(engine::Ref* object);
    void dealOpenMailBack();
    void dealPopViewReturnClick(engine::Ref* sender, engine::ControlEvent event);
    void dealCloseClick(engine::Ref* sender, engine::ControlEvent event);
    void dealTopRightClick(engine::Ref* sender, engine::ControlEvent event);
    void dealCloseViewClick(engine::Ref* sender, engine::ControlEvent event);

    // --- city and world modes --------------------------------------------------------------------------------------

    void dealSceneChanged(engine::Ref* object);
    void showMainCastleScene();
    void showGlobleScene();
    void showWorldMapUI(bool animated);
    void hideWorldMapUI(bool animated);
    bool isUIShown() const { return m_isUIShown; }
    void hideSwitchButton();
    /// Slides the panels out when a scene transition starts and back when it ends.
    void dealMoveUi(bool show);
    void showLeftBottomBtns();
    void hideLeftBottomBtns();
    void showRightBottomBtns();
    void hideRightBottomBtns();
    void letTileCoordUp();
    void letTileCoordDown();
    void refreshServerId(int serverId);
    void setFavorIconVisible(bool visible);
    void showPlayerResBar(bool show);
    void checkShowUiGuide();
    void checkHideBuildQueueWindow();
    /// Stores the player's gold and refreshes the bar, which counts the gold label towards it.
    void updatePlayerGold(int64_t gold);
    void refreshUiGold(int64_t gold);
    void resetCrossServiceVisible(bool visible) {}
    void showMailPanelBottom(bool show) {}
    void resetResourcePos() {}
    /// One step of the gold label's count-up.
    void startmainAnimation(float dt);

    // --- touches and buttons ---------------------------------------------------------------------------------------

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    /// Whether the node, placed under a parent, has the touch inside its box; visibility is not looked at.
    static bool isNodeContainTouch(engine::Node* node, engine::Touch* touch);
    void createHighlightSprite(engine::Node* node);
    /// The click effect at a point, for a tap on empty ground of the city.
    void dealClickEffect(const engine::Vec2& point);
    void removeClickEff(int tag);
    void showBuyGoldView();

    void dealGoldBuyClick(engine::Ref* sender, engine::ControlEvent event);
    void dealMailClick(engine::Ref* sender, engine::ControlEvent event);
    void dealClickVip(engine::Ref* sender, engine::ControlEvent event);
    void dealFaceClick(engine::Ref* sender, engine::ControlEvent event);
    void dealStatusClick(engine::Ref* sender, engine::ControlEvent event);
    void dealMovemontClick(engine::Ref* sender, engine::ControlEvent event);
    void dealLoginRewardClick(engine::Ref* sender, engine::ControlEvent event);
    void dealShowCountryView(engine::Ref* sender, engine::ControlEvent event);
    void dealGeneralGambleClick(engine::Ref* sender, engine::ControlEvent event);
    void dealGCMRewardClick(engine::Ref* sender, engine::ControlEvent event);
    void dealWorldFindClick(engine::Ref* sender, engine::ControlEvent event);
    void dealChatClick();
    void dealHomeBackClick();
    void dealWorldClick();
    void dealStoreClick();
    void dealAllianceClick();
    void dealConfigSetClick();
    void showAllianceHelpInfo();
    void dealRechargeClick();
    void dealShowCountryIcon(bool show) {}

    // --- resources, gold, level and stamina ------------------------------------------------------------------------

    void refreshCityRes(engine::Ref* object);
    void dealRefreshResStatus();
    void refreshOldResource();
    void dealShowResBar();
    void setUserData();
    void addTiliProgress();
    void onRefreshStamine(engine::Ref* object);
    void dealAddGoldFly();
    void refreshFoodQuality() {}

    /// The popup stack restarts the quest tip's count when it opens a window.
    void resetTickCount() { m_questRectTicks = 0; }

    // --- HUD extras ------------------------------------------------------------------------------------------------
    // The quest tip, badges and event boxes; the chat ticker; the power and experience bars; the status icons; the
    // march list, guide targets and building-move bar. In the UIMainScenceExtras*.cpp files.

    // The quest tip and daily target.
    void refreshQuestState(engine::Ref* object);
    void dealRemoveQuest(engine::Ref* object);
    void showQuestRect();
    void hideQuestRect();
    void showQuestInfo();
    void startQuestBgHideAnimation();
    void startQuestBgAnimation();
    /// The quest tip's reveal when the panels move back in.
    void startQuestIconAnimation();
    void startQusetTiAnimation();
    void startQusetTiAnimationFinish();
    void checkShowDailyTarget();
    void dealShowDailyTarget();

    // Badges.
    void refreshMailCount(engine::Ref* object);
    void refreshHelpInfo(engine::Ref* object);
    void updateAlianceNotification(engine::Ref* object);
    void reflushActivityRed(engine::Ref* object);
    void generalSkillChangeEvent(engine::Ref* object);
    void updateVipInfo(engine::Ref* object);
    void updateVipInfo(float dt);
    void vipLimitTimeShine(float dt);

    // Event boxes and one-shot messages.
    void resetGoldMovementBox(engine::Ref* object);
    void resetKingFinalWillsBox(engine::Ref* object);
    void dealGoldExchangeBack(engine::Ref* object);
    void resetRepayMovement(engine::Ref* object);
    void refreshMovementEvent(engine::Ref* object) {}
    void setMovementStatus();
    void showRechargeSuccessBack(engine::Ref* object);
    void postFeedBackSuccess(engine::Ref* object);
    void dealSlowShowTip(float dt);
    void dealAddQueue(engine::Ref* object);

    // The chat ticker, the notice bar and the queue window.
    void updatePlayerChatData(int channel);
    void dealChangeChatPannel(int channel);
    void removeChatData(int) {}
    void initCityNoticeBar();
    void initQueueWindow();
    /// Shows the text in the ticker, cut to end in "..." where it would run past the strip.
    void fitTickerMessage(std::string content);

    // The power and experience bars.
    void initPowerValueBar();
    void initGeneralExpBar();
    void addGeneralExp(int gain);
    void startAddPowerAnimation(engine::Ref* object);
    void controllerPowerAnimation();
    void startPowerAnimation(float dt);
    void startPowerAnimationEnd(engine::Ref* object);
    void startPowerAnimationEnd2(engine::Ref* object);
    /// Keeps a pending power gain; the first argument is not used.
    void playFlyCBView(int unused, int gain);
    void addPowerEff();
    void removePowerEff();
    void addPowerParToBatchNode(engine::ParticleSystem* particle, const engine::Vec2& point);
    void addParToBatchNode(engine::ParticleSystem* particle);
    void addPowerParticle(engine::Ref* object);
    void addExpParticle(engine::Ref* object);
    void addParticleEnd(engine::Ref* object);

    // Status icons.
    void updateTime(float dt);
    void dealCityFireShow(engine::Ref* object);
    void refresjCityFire(float dt);
    void refreshWatchTower(float dt);
    void showFireEffect(engine::Ref* object);
    void hideFireEffect(engine::Ref* object);
    void showIconWithType(int type);
    void activityCenterBox();
    void initOnlineRewardIcon();
    void initBriefingIcon();
    void initAdvisePrompt();
    void startShowDirectParticle();
    void upLoadPlayerRoleInfo();
    void refreshSerchCropState();
    void dealChangePicture(engine::Ref* object);
    void loadWarReportRes() {}

    // The march list, guide targets and the building-move bar.
    void createCropViewUI();
    void dealCDExpande(engine::Ref* sender);
    void setQueueFocusByUuid(const std::string& uuid, bool focus);
    void setQueueFocusByQid(int queueId, bool focus);
    void refreshBuildingState(bool entered, int unused);
    void creatBuildQueue2() {}
    /// The HUD node that a tutorial key names, or null.
    engine::Node* getUiNodeByKey(const std::string& key);
    /// The node that harvested resources fly into; its origin is the window's top left corner.
    engine::Node* getFlyNode() const { return m_collectNode; }
    /// The batch that the flying resource icons draw in.
    engine::SpriteBatchNode* getIconBatchNode() const { return m_iconBatchNode; }
    void dealClickTarget();
    void dealShowChangeBuildPos(engine::Ref* object);
    void cancelChangeBuildPos();
    void refreshNewUserHelpPanel();
    void confirmHideNewUserHelpInfo();

    // --- members bound from "MainUI" -------------------------------------------------------------------------------

    // Panel containers moved and shown by mode.
    SafeObject<engine::Node> m_mainControlNode;
    SafeObject<engine::Node> m_upNode;
    SafeObject<engine::Node> m_otherPartNode;
    SafeObject<engine::Node> m_UserNode;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Node> m_uiTitle;
    SafeObject<engine::Node> m_inUiTitle;
    SafeObject<engine::Node> m_worldUINode;
    SafeObject<engine::Node> m_switchWorldMapUI;
    SafeObject<engine::Node> m_worldFloatContainerTop;
    SafeObject<engine::Node> m_worldFloatContainerBottom;
    SafeObject<engine::Node> m_sideFloatIcons;
    SafeObject<engine::Node> m_guidePicNode;
    SafeObject<engine::Node> m_queueNode;
    SafeObject<engine::Node> m_powerAndBgNode;
    SafeObject<engine::Node> m_timeRewardNode;
    SafeObject<engine::Node> m_UserResBg;
    SafeObject<engine::Scale9Sprite> m_leftBar9Spr;
    SafeObject<engine::Scale9Sprite> m_rightBar9Spr;

    // The frame of full-page windows.
    SafeObject<engine::ControlButton> m_popupReturnBtn;
    SafeObject<engine::ControlButton> topRightButton;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::ControlButton> m_closeNodeBtn;
    SafeObject<RVLabel> m_popupTitleName;
    SafeObject<RVLabel> m_popupTitleLevel;
    SafeObject<RVLabel> m_resetPointLabel;
    SafeObject<RVLabel> m_goldWhiteLabel;
    SafeObject<engine::Sprite> m_popupTitleBg1;
    SafeObject<engine::Sprite> m_titleLeftBGSprite;
    SafeObject<engine::Sprite> m_titleRightBGSprite;
    SafeObject<engine::Sprite> m_goldIconSprite;
    SafeObject<engine::Sprite> m_sprWarRecord;
    SafeObject<engine::Scale9Sprite> m_shopBG_line;
    SafeObject<engine::Scale9Sprite> m_numBG9Spr;
    SafeObject<engine::Node> m_talentResetIconNode;
    SafeObject<engine::Node> m_resetCostNode;

    // City and world switch, the side buttons and their titles.
    SafeObject<engine::Sprite> m_world;
    SafeObject<engine::Sprite> m_homeBack;
    SafeObject<engine::Sprite> m_homeBG;
    SafeObject<engine::Sprite> m_alliance;
    SafeObject<engine::Sprite> m_store;
    SafeObject<engine::Sprite> m_general;
    SafeObject<engine::Sprite> m_configSet;
    SafeObject<engine::Sprite> m_MenuMore;
    SafeObject<RVLabel> m_worldBtnTitle;
    SafeObject<RVLabel> m_worldMapBtnLabel;
    SafeObject<RVLabel> m_homeBackBtnTitle;
    SafeObject<RVLabel> m_homeText;
    SafeObject<RVLabel> m_allianceBtnTitle;
    SafeObject<RVLabel> m_storeBtnLabel;
    SafeObject<RVLabel> m_MenuMoreName;
    SafeObject<RVLabel> m_serverIdText;
    SafeObject<engine::Node> m_faveNode;
    SafeObject<engine::Node> m_miniNode;
    SafeObject<engine::LayerColor> m_generalGambleBtnHint;

    // The world map's coordinate bar and tools.
    SafeObject<engine::Node> m_tileCoordinateNode;
    SafeObject<engine::Node> m_coordBG;
    SafeObject<engine::Node> m_quickSearch;
    SafeObject<engine::Node> m_directionNode;
    SafeObject<engine::Node> m_directionBg;
    SafeObject<RVLabel> m_directionLabel;
    SafeObject<RVLabel> m_xCoordLabel;
    SafeObject<RVLabel> m_yCoordLabel;
    SafeObject<RVLabel> m_xCoordText;
    SafeObject<RVLabel> m_yCoordText;
    SafeObject<RVLabel> m_CoordTitleText;
    SafeObject<RVLabel> m_worldColectBtnLabel;
    SafeObject<engine::Sprite> m_faveBG;
    SafeObject<engine::Sprite> m_miniBG;
    SafeObject<engine::Sprite> m_goHomeBtn;
    SafeObject<engine::Sprite> m_worldLight;

    // The march list of the queue view and the building-move bar.
    SafeObject<engine::Node> m_buildNode;
    SafeObject<engine::Node> m_queueCell;
    SafeObject<engine::Node> m_expansionNode;
    SafeObject<engine::Node> m_sprExpansion;
    SafeObject<engine::Node> m_sprPack;
    SafeObject<engine::Node> m_MoveBuildMsgNode;
    SafeObject<RVLabel> m_lbExpansion;
    SafeObject<RVLabel> m_marchCntTTF;
    SafeObject<RVLabel> m_moveBuildLabel;

    // Resources, gold, level, experience and stamina.
    SafeObject<RVLabel> m_wood;
    SafeObject<RVLabel> m_iron;
    SafeObject<RVLabel> m_food;
    SafeObject<RVLabel> m_stone;
    SafeObject<RVLabel> m_gold;
    SafeObject<RVLabel> m_goldName;
    SafeObject<RVLabel> m_level;
    SafeObject<engine::Node> m_woodBarNode;
    SafeObject<engine::Node> m_ironBarNode;
    SafeObject<engine::Node> m_foodBarNode;
    SafeObject<engine::Node> m_stoneBarNode;
    SafeObject<engine::Node> m_collectNode;
    SafeObject<engine::Node> m_nodeGoldIcon;
    SafeObject<engine::Node> m_goldNode;
    SafeObject<engine::Node> m_goldNewNode;
    SafeObject<engine::Node> m_staminePro_Node;
    SafeObject<engine::ControlButton> m_goldBuyBtn;
    SafeObject<engine::Scale9Sprite> m_stamineBar;
    SafeObject<engine::Scale9Sprite> m_staminePro;
    SafeObject<engine::Scale9Sprite> m_expBar;

    // The activity entry, event boxes and the limited-time event.
    SafeObject<engine::Node> m_activityEntryNode;
    SafeObject<engine::Node> movement_spot;
    SafeObject<engine::Node> movement_starlight;
    SafeObject<engine::Node> m_activityVBoxPos;
    SafeObject<engine::Node> m_limitActNode;
    SafeObject<engine::Node> m_limitActBg;
    SafeObject<engine::Node> m_repayNode;
    SafeObject<RVLabel> m_activityText;

    // The quest tip, mission effects, mail, alliance help, VIP and bag badges.
    SafeObject<engine::Node> m_UIQuestNode;
    SafeObject<engine::Node> m_questNameNode;
    SafeObject<engine::Node> m_questTipNode;
    SafeObject<engine::Node> m_questGoldNode;
    SafeObject<engine::Node> m_questRecNode;
    SafeObject<engine::Node> m_questBG;
    SafeObject<engine::Node> m_questBG2;
    SafeObject<engine::Node> m_questIcon;
    SafeObject<engine::Node> m_questAnimNode;
    SafeObject<engine::Node> m_newQuestEffNode;
    SafeObject<engine::Node> m_missionBgEffNode;
    SafeObject<engine::Node> m_missionEffNode1;
    SafeObject<engine::Node> m_missionEffNode2;
    SafeObject<engine::Node> m_missionEffNode3;
    SafeObject<engine::Node> m_helpNode;
    SafeObject<engine::Node> m_helpNumNode;
    SafeObject<engine::Node> m_vipNode;
    SafeObject<engine::Node> m_bagTipNode;
    SafeObject<engine::Node> m_allianceAni;
    SafeObject<RVLabel> m_questName;
    SafeObject<RVLabel> m_questTitle;
    SafeObject<RVLabel> m_questTipNum;
    SafeObject<RVLabel> m_mailBtnTimes;
    SafeObject<RVLabel> m_mailBtnTitle;
    SafeObject<RVLabel> m_helpNum;
    SafeObject<RVLabel> m_helpNumTxt;
    SafeObject<RVLabel> m_bagTipNum;
    SafeObject<engine::Sprite> m_questTipBG;
    SafeObject<engine::Sprite> m_questContextBG;
    SafeObject<engine::Sprite> m_missionAccept;
    SafeObject<engine::Sprite> m_missionComplete;
    SafeObject<engine::Sprite> m_mailBG;
    SafeObject<engine::Sprite> m_mailBGFlag2;
    SafeObject<engine::Sprite> m_vipTimeBG;
    SafeObject<engine::Sprite> m_rotatelight;
    SafeObject<engine::Scale9Sprite> m_questContextBG1;
    SafeObject<RVLabelBMFont> m_vipText;

    // The chat ticker and the notice bar.
    SafeObject<RVLabelTTF> m_messageText;
    SafeObject<RVLabelTTF> m_chatName;
    SafeObject<RVLabelTTF> m_chatTypeText;
    SafeObject<engine::LayerColor> m_chatBG;
    SafeObject<engine::Scale9Sprite> m_noticeNode;

    // The power and experience bars and their particles.
    SafeObject<RVLabelBMFont> m_power;
    SafeObject<engine::Node> m_powerParticleNode;
    SafeObject<engine::Node> m_expParticleNode;
    SafeObject<engine::Node> m_powerEffNode;
    SafeObject<engine::Node> m_newPowerValueBarNode;
    SafeObject<engine::Node> m_newGeneralExpBarNode;
    SafeObject<engine::Node> m_LvBG;
    SafeObject<engine::Sprite> m_powerBgLeft;
    SafeObject<engine::Sprite> m_powerBgRight;

    // The portrait, city fire, watchtower, briefing, advice and server icons.
    SafeObject<engine::Node> m_pic;
    SafeObject<engine::Node> m_frameEffNode;
    SafeObject<engine::Node> m_fireNode;
    SafeObject<engine::Node> m_watchNode;
    SafeObject<engine::Node> icon_cityWarning_fire;
    SafeObject<engine::Node> icon_cityWarning_fireup;
    SafeObject<engine::Node> icon_cityWarning_huoxingup;
    SafeObject<engine::Node> m_troopReward;
    SafeObject<engine::Node> m_onAttack;
    SafeObject<engine::Node> m_jianbaoNode;
    SafeObject<engine::Node> m_adviseBubbleNode;
    SafeObject<engine::Node> m_serverNode;
    SafeObject<engine::Sprite> m_playerBG;
    SafeObject<engine::Sprite> m_advise;
    SafeObject<engine::Sprite> m_woodIcon;
    SafeObject<engine::Sprite> m_ironIcon;
    SafeObject<engine::Sprite> m_foodIcon;
    SafeObject<engine::Sprite> m_stoneIcon;

    // --- members made in code --------------------------------------------------------------------------------------

    SafeObject<engine::Node> m_missionEffect;
    SafeObject<UIMainScenceGold> m_goldCounter;
    /// Harvested resources fly into `m_collectNode` on this batch.
    SafeObject<engine::SpriteBatchNode> m_iconBatchNode;
    /// The parent of the resource-change tips.
    SafeObject<engine::Node> m_flyTipNode;
    /// The parent of the touch click effects.
    SafeObject<engine::Node> m_clickEffNode;
    /// The stamina ring.
    SafeObject<engine::ProgressTimer> m_stamineProgress;
    SafeObject<RVUserHImgNode> m_headImg;
    /// Under `m_activityVBoxPos`; not retained.
    VBox* m_activityVBox = nullptr;
    /// The queue ticker, a child of the HUD; not retained.
    MainUIQueueWindow* m_queueWindow = nullptr;

    // --- state -----------------------------------------------------------------------------------------------------

    bool m_vipShineOn = false;
    /// One-second ticks since the quest tip last showed.
    int m_questRectTicks = 0;
    /// Build windows of other screens clear it while they are open.
    bool m_activityEntryEnabled = true;
    engine::Vec2 m_touchBeginPos;
    engine::Vec2 m_mainControlNodeWorldPos;
    engine::Vec2 m_questNodePos;
    engine::Vec2 m_mainControlNodePos;
    engine::Vec2 m_upNodePos;
    engine::Vec2 m_worldUINodePos;
    engine::Vec2 m_queueNodePos;
    engine::Vec2 m_switchWorldMapUIPos;
    float m_bottomNodeY = 0;
    int m_shownStamine = 0;
    engine::Vec2 m_jianbaoNodePos;
    /// Gold, steel, wood, iron, food and silver as last shown.
    std::array<int64_t, 6> m_oldRes{};
    bool m_entered = false;
    int m_powerStep = 0;
    double m_powerShown = 0;
    double m_powerTarget = 0;
    int m_touchTarget = 0;
    int m_userDataTicks = 0;
    bool m_isUIShown = true;
    bool m_powerAnimating = false;
    /// Held, so that a tap on the tip never reaches a quest the book has dropped.
    SafeObject<QuestionInfo> m_curQuest;
    int m_popupGuideResult = 0;
    int m_powerGain = 0;
    std::vector<SafeObject<engine::ParticleBatchNode>> m_particleBatches;
    int m_topRightMode = 0;
    std::vector<SafeObject<engine::ParticleBatchNode>> m_powerParticleBatches;
    int m_chatChannel = 0;
    int m_returnPopViewType = 0;
    bool m_returnPopViewEnable = false;
    int m_returnPopViewParam1 = 0;
    int m_returnPopViewParam2 = 0;
    float m_aliRefreshElapsed = 0;
    int64_t m_goldTarget = 0;
    int64_t m_goldShown = 0;
    bool m_goldAnimating = false;

protected:
    void bindLayout(LayoutBindings& bind) override;
    /// The world scene drives the world set's coordinate bar, arrow and buttons.
    friend class GlobalPlatScene;

private:
    /// The observers registered while the HUD is in the scene, in their order.
    void addObservers();
    void removeObservers();
    void sendAllianceRefresh();
    /// Lowers the bottom strip and stretches the side bars by what the screen has above the design height.
    void fitToHeight(const engine::Size& size);
    /// The time-limited activity entry from the login's switch value.
    void showActivityEntry();
    /// The city branch of the title frame.
    void applyTitleFrame();
    /// The world set of a scene change, with the first-visit mark.
    void enterWorldSet();
    void applyTalentResetPanel();
    void applyInviteCostPanel();
    void setGoldBuyBtnImage(const std::string& frame, bool disabledOnly);
    /// The action of the target a touch began on.
    void runTouchTarget(int target, engine::Touch* touch);
    /// Which HUD element a touch begins on; 0 when none, -1 when the touch is left to the layers below.
    int findTouchTarget(engine::Touch* touch);
    int findActivityIconTarget(engine::Touch* touch);
    void flyResourceTip(int64_t change, engine::Node* bar, float height, const std::string& text = {});

    static UIMainScence* s_instance;
};

/// The gold counter beside the gold icon: it counts towards a new value in halving steps, the icon pulsing meanwhile.
class UIMainScenceGold : public engine::Creatable<UIMainScenceGold, engine::Layer>, public LayoutBinder {
public:
    ~UIMainScenceGold() override = default;
    virtual bool init(int64_t value);
    /// The value to count to; a value below 1 or equal to the one shown starts no count.
    void setGoldValue(int64_t value);
    /// One step of the count.
    void startShowAnima(float dt);

    int64_t getTargetValue() const { return m_targetValue; }
    int64_t getShownValue() const { return m_shownValue; }
    bool isCounting() const { return m_counting; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<RVLabel> m_goldNum;
    SafeObject<engine::Sprite> m_goldIcon;
    SafeObject<engine::Sprite> m_goldStar;
    SafeObject<engine::Sprite> m_goldStar1;
    int64_t m_targetValue = 0;
    int64_t m_shownValue = 0;
    bool m_counting = false;
};

/// The step by which a shown count moves towards its target: half of a large difference, 5 of a middle one and 1 of a
/// small one, always towards the target.
int64_t goldCountStep(int64_t shown, int64_t target);
