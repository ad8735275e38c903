/*
 * Shows a player's profile page, together with a small stamina tip and a dialog for choosing a
 * portrait source. The page has two forms. For the signed-in player it reads the world state
 * directly and opens at once; for anyone else a request goes out first, and the reply is turned
 * into a record before the window is initialised and opened. All later code reaches the player
 * through record(), which depends on m_isSelf, so that flag has to be set before any layout work.
 * Taps are sorted by position in onTouchEnded, and the skill page opens after a fade-out
 * animation.
 */
#include "view/popup/general/GeneralsWindows.h"

#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/general/GeneralSkillListWindow.h"
#include "view/popup/player/ChangeNameWindow.h"
#include "view/popup/player/PictureChangeWindow.h"
#include "view/popup/player/RoleInfoWindow.h"
#include "view/popup/player/RoleKingdomInfoWindow.h"

#include "Ext/RVLangText.h"
#include "controller/chat/TalkingController.h"
#include "controller/city/CommanderControl.h"
#include "controller/mail/PostController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/quest/MissionController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/PlayerDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/alliance/CheckUnionInfoWindow.h"
#include "view/popup/alliance/UnionInfoPopupWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "view/popup/kingdom/bossCountryWindow.h"

#include "DceAllianceOpt.pb.h"
#include "DceGetUserInfo.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kLayout = "PlayerDetailWindow";
constexpr const char* kCustomPicLayout = "GeneralCustomPicView";
// init holds the portrait sheets numbered from 1 up to and including this one.
constexpr int kGeneralSheets = 7;
constexpr int kCommonSheets[] = {501, 502};
/// The HUD frame of the profile page.
constexpr int kFrameType = 11;
constexpr int kTipZ = 100;
const engine::Vec2 kTipPlace{325, 170};
/// A touch that moves this far sideways is a drag, not a tap.
constexpr int kDragDistance = 20;
// Seconds that a new bust takes to fade in.
constexpr float kBustFade = 0.5F;
constexpr int kBustTag = 0;
/// The alliance rank from which a member may invite a player.
constexpr int kInviteRank = 4;
/// The king's office.
constexpr const char* kKingOffice = "1800";
constexpr int kTouchPriority = 1;
const engine::Color3B kGrey{166, 166, 166};
/// A picture version in this range is a portrait the player uploaded.
constexpr int kFirstUploadedPicVer = 2000001;
constexpr int kLastUploadedPicVer = 3000000;
/// Lower on tall screens by this share of the extra height.
constexpr float kBottomShift = -0.9F;
constexpr float kOtherLevelDrop = 50;

// Horizontal places of the entry nodes. The own profile and another player's use different sets,
// because they show different entries and the visible ones are spread differently.
struct EntryPlaces {
    float buff, reset, mail, alliance, otherInfo;
};
constexpr EntryPlaces kOwnPlaces{230, 415, 415, 230, 170};
constexpr EntryPlaces kOtherPlaces{235, 480, 480, 325, 170};

void setText(RVLabel* label, const std::string& value)
{
    if (label) {
        label->setString(value);
    }
}

void show(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

// Changes x alone, so the height given by the layout stays.
void placeX(engine::Node* node, float x)
{
    if (node) {
        node->setPositionX(x);
    }
}

void post(std::string_view name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

// Wraps the step name in an engine string, since a notification carries an object and not plain
// text.
void postGuide(const std::string& step)
{
    post("guide_index_change", engine::String::create(step));
}

PlayerDataInfo& ownPlayer()
{
    return WorldData::shared()->playerInfo;
}

// A node missing from the layout counts as not touched, so the tap tests need no null checks of
// their own.
bool contains(const engine::Node* node, const engine::Touch* touch)
{
    return node && isNodeContainTouch(node, touch);
}

// Ignores null, so the result of a create call can be passed in unchecked.
void openPage(BasePopWindow* window)
{
    if (window) {
        PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
    }
}

/// The commander sheet that holds a portrait's bust.
int sheetOfPortrait(int index)
{
    // The first five portraits have a sheet of the same number.
    if (index >= 1 && index <= 5) {
        return index;
    }
    // From 12 on the sheet number lags by five: portrait 12 is on sheet 7.
    if (index >= 12) {
        return index - 5;
    }
    // Everything else, that is 6 to 11 and anything below 1, falls back to the first sheet.
    return 1;
}

} // namespace

// --- the stamina tip ---------------------------------------------------------------------------------------------

ClickTipWindow::ClickTipWindow() = default;
ClickTipWindow::~ClickTipWindow() = default;

bool ClickTipWindow::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    m_background = RVReloadRes::create_scale_9sprite("bg3.png");
    // The anchor is the middle of the bottom edge, so the panel grows upwards from the tip's
    // position when the text gets longer.
    m_background->setAnchorPoint({0.5F, 0});
    addChild(m_background);
    m_text = RVLabel::create("", 18);
    m_text->setColor({225, 191, 137});
    // Fixes the width at 300 and leaves the height open, so the label wraps and update can read
    // the resulting height.
    m_text->setDimensions({300, 0});
    m_text->setAnchorPoint({0.5F, 0.5F});
    addChild(m_text);
    // Fills in the text and fits the panel straight away, so the tip has its proper size before it
    // is first shown.
    update(0);
    return true;
}

void ClickTipWindow::onEnter()
{
    engine::Node::onEnter();
    scheduleUpdate();
}

// Ends the update scheduled in onEnter before the node leaves the scene.
void ClickTipWindow::onExit()
{
    unscheduleAllSelectors();
    engine::Node::onExit();
}

// Below the stamina maximum the tip shows a countdown above the fixed text; at the maximum, or
// once the countdown has run out, it shows the fixed text alone. The panel is then refitted,
// because the number of lines may have changed.
void ClickTipWindow::update(float /*dt*/)
{
    WorldNewManager* world = WorldNewManager::getInstance();
    const std::string full = langText("120011");
    if (world->stamina < world->getStamyMaxValue()) {
        // Start time plus interval minus now: a start of 1000, an interval of 300 and a present
        // time of 1100 leave 200 seconds.
        const double remaining = static_cast<double>(world->staminaTime) +
                                 static_cast<double>(world->getStatmineIntervalTimeHandle()) -
                                 WorldNewManager::getTime();
        if (remaining < 0) {
            m_text->setString(full);
        } else {
            const std::string seconds = engine::String::createWithFormat("%.f", remaining)->getCString();
            m_text->setString(RegionalController::shared()->getLangForKey1("120010", seconds) + "\n" + full);
        }
    } else {
        m_text->setString(full);
    }
    // Leaves 15 units above and below. A text 40 high gives a panel of 70 with the text centred at
    // 35, and the width of 330 leaves the same margin beside the 300 of the label.
    const float height = m_text->getContentSize().height + 30;
    m_background->setPreferredSize({330, height});
    m_text->setPosition(0, height / 2);
}

// --- the profile page --------------------------------------------------------------------------------------------

GeneralsWindows::GeneralsWindows() = default;
GeneralsWindows::~GeneralsWindows() = default;

// Opens the profile for a user id. The own id needs no request; any other waits for
// getPlayerInfoCallback, so nothing is on screen when this returns.
void GeneralsWindows::create(const std::string& userId)
{
    if (userId == ownPlayer().uid) {
        // The cast names the overload that takes a record, where null stands for the own profile.
        openPage(create(static_cast<PlayerDataInfo*>(nullptr)));
        return;
    }
    // The window waits, uninitialised and held by this reference, until the server answers.
    auto* window = new GeneralsWindows();
    DceGetUserInfo request;
    request.set_userid(userId);
    NetManager* net = NetManager::getInstance();
    net->setCallbackFunc(engine::CallFuncO::create(window, &GeneralsWindows::getPlayerInfoCallback, nullptr));
    net->SendMessage(kMessageId<DceGetUserInfo>, request, true);
}

GeneralsWindows* GeneralsWindows::create(PlayerDataInfo* player)
{
    return engine::detail::createObject<GeneralsWindows>(player);
}

// Finishes what create(userId) began and must give up that call's reference exactly once on every
// path. On failure this frees the window without it having been shown.
void GeneralsWindows::getPlayerInfoCallback(engine::Ref* reply)
{
    const auto* profile = dynamic_cast<engine::Dictionary*>(reply);
    // The cast also gives null for a missing reply or one of another kind, so these end the same
    // way as a reported error.
    if (!profile || dict_read::has(profile, "errorCode")) {
        release();
        return;
    }
    auto* player = new PlayerDataInfo();
    player->updateDataInfo(profile);
    // The alliance part is optional. Without it the record keeps the alliance state it has from
    // updateDataInfo.
    if (const auto* alliance = profile->objectAs<engine::Dictionary>("alliance")) {
        player->setAllianceId(dict_read::text(alliance, "uid"));
        player->alliance.updateUnionInfo(alliance);
        // The server number is taken from the player, not from the alliance part of the reply.
        player->alliance.serverId = player->serverId;
    }
    MissionController::getInstance()->getOtherAwardData(profile->objectAs<engine::Array>("medalList"));
    if (init(player)) {
        openPage(this);
    }
    // Both references are dropped last: the record must outlive init, which stores it in m_player,
    // and the window must have been handed to the popup manager before its own reference goes.
    player->release();
    release();
}

// Pairs layout names with fields and methods. The quoted names belong to the layout file and have
// to stay the same when a C++ member is renamed.
void GeneralsWindows::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bustPic", m_bustPic);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_bNode", m_bNode);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_level", m_level);
    bind.member("Spr_nameBg", Spr_nameBg);
    bind.member("m_levelnode2", m_levelnode2);
    bind.member("m_expBar", m_expBar);
    bind.member("m_expTxt", m_expTxt);
    bind.member("m_staminePro", m_staminePro);
    bind.member("m_stamineText", m_stamineText);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_pointText", m_pointText);
    bind.member("m_skillNumNode", m_skillNumNode);
    bind.member("m_proBaseNode", m_proBaseNode);
    bind.member("m_resetNode", m_resetNode);
    bind.member("m_resetPicBtn", m_resetPicBtn);
    bind.member("m_goldNum", m_goldNum);
    bind.member("m_goldIcon", m_goldIcon);
    bind.member("m_btnText", m_btnText);
    bind.member("m_BuffBaseNode", m_BuffBaseNode);
    bind.member("m_buffNodeTitle", m_buffNodeTitle);
    bind.member("m_clickNode5", m_clickNode5);
    bind.member("m_AllianceBaseNode", m_AllianceBaseNode);
    bind.member("m_allianceNodeTitle", m_allianceNodeTitle);
    bind.member("m_allianceBase9Spr", m_allianceBase9Spr);
    bind.member("m_allianceIconSpr", m_allianceIconSpr);
    bind.member("m_allianceIconCheckSpr", m_allianceIconCheckSpr);
    bind.member("m_clickNode8", m_clickNode8);
    bind.member("m_MailBaseNode", m_MailBaseNode);
    bind.member("m_mailNodeTitle", m_mailNodeTitle);
    bind.member("m_otherInfoNode", m_otherInfoNode);
    bind.member("m_otherInfoNodeTitle", m_otherInfoNodeTitle);
    bind.member("m_otherInfoIconSpr", m_otherInfoIconSpr);
    bind.member("m_clickNode9", m_clickNode9);
    bind.member("m_infoNodeTitle", m_infoNodeTitle);
    bind.member("m_kingNode", m_kingNode);
    bind.member("m_kingTTF", m_kingTTF);
    bind.member("m_clickNode7", m_clickNode7);
    bind.member("m_nameTouch", m_nameTouch);
    bind.member("m_clickNode2", m_clickNode2);
    bind.member("m_clickNode3", m_clickNode3);
    bind.handler("onSkillBtnClick", this, &GeneralsWindows::onSkillBtnClick);
}

// A null player builds the own profile, any other record a foreign one. The layout is loaded
// first, then arranged for its kind, and the alliance entry is corrected last, because the
// arranging step sets the same icons.
bool GeneralsWindows::init(PlayerDataInfo* player)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    for (int sheet = 1; sheet <= kGeneralSheets; ++sheet) {
        holdSheet(RVReloadRes::kGeneralPattern.data(), sheet);
    }
    for (int sheet : kCommonSheets) {
        holdSheet(RVReloadRes::kCommonPattern.data(), sheet);
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    if (root) {
        setContentSize(root->getContentSize());
    }
    changeShowBgHeight(m_buildBG);
    if (m_bottomNode) {
        const float extra = engine::Director::getInstance().getWinSize().height - kDesignHeight;
        // On a screen 100 units taller than the design height the node moves down by 90.
        m_bottomNode->setPositionY(m_bottomNode->getPositionY() + extra * kBottomShift);
    }
    setWindowTitleName(langText("200032"), "");
    if (player) {
        // Record and flag must be set before setOtherLayout, which reads the name through record()
        // and would otherwise get the wrong player.
        m_player = player;
        m_isSelf = false;
        setOtherLayout();
        show(m_bNode, true);
    } else {
        m_isSelf = true;
        setSelfLayout();
        show(m_bNode, false);
    }
    // The tip is built hidden and becomes visible when onTouchBegan finds a press on the stamina
    // area.
    m_tip = ClickTipWindow::create();
    m_tip->setVisible(false);
    if (m_bottomNode) {
        m_bottomNode->addChild(m_tip, kTipZ);
    }
    // Stays hidden until asyDelayLoadHandle shows it, which happens on the own profile alone.
    show(m_resetNode, false);

    // Without an alliance the entry turns into an invitation if the viewer may send one; otherwise
    // it is hidden and greyed. On the own profile it is always the latter, because mayInvite
    // requires the viewer to be in an alliance.
    if (!record()->isInUnion()) {
        if (mayInvite()) {
            show(m_allianceIconCheckSpr, false);
            show(m_allianceIconSpr, true);
        } else {
            show(m_AllianceBaseNode, false);
            if (m_allianceBase9Spr) {
                m_allianceBase9Spr->setColor(kGrey);
            }
            RVUsualMeths::makeSpriteGray(m_allianceIconSpr, true, false);
            RVUsualMeths::makeSpriteGray(m_allianceIconCheckSpr, true, false);
            show(m_allianceIconCheckSpr, true);
            show(m_allianceIconSpr, false);
        }
    }
    setText(m_infoNodeTitle, langText("120014"));
    setText(m_buffNodeTitle, langText("120013"));
    setText(m_allianceNodeTitle, langText(record()->isInUnion() ? "110002" : "230251"));
    setText(m_mailNodeTitle, langText("100105"));
    setText(m_otherInfoNodeTitle, langText("120014"));
    setText(m_kingTTF, langText("180097"));
    show(m_kingTTF, m_isSelf);
    show(m_kingNode, record()->officer == kKingOffice);
    return true;
}

// The single point of access to the player shown. Code that reads m_player directly would fail on
// the own profile, where it is not set.
PlayerDataInfo* GeneralsWindows::record() const
{
    // The own profile reads the world state's own record as it stands; another player's is the window's own.
    return m_isSelf ? &ownPlayer() : static_cast<PlayerDataInfo*>(m_player);
}

// Looks at the viewer alone: in an alliance, on their own server, and of rank 4 or above. Whether
// the player shown is free to be invited has to be checked by the caller, as init and onTouchEnded
// do.
bool GeneralsWindows::mayInvite() const
{
    const PlayerDataInfo& own = ownPlayer();
    return own.isInUnion() && own.isMySelfServer() && own.getAllianceRank() >= kInviteRank;
}

void GeneralsWindows::setSelfLayout()
{
    refreshPlayerName();
    show(m_otherInfoNode, false);
    placeX(m_BuffBaseNode, kOwnPlaces.buff);
    placeX(m_resetNode, kOwnPlaces.reset);
    placeX(m_MailBaseNode, kOwnPlaces.mail);
    placeX(m_AllianceBaseNode, kOwnPlaces.alliance);
    placeX(m_otherInfoNode, kOwnPlaces.otherInfo);
    // The bar is scaled rather than resized: 250 of 1000 experience gives a scale of 0.25.
    if (m_expBar) {
        const float ratio =
            record()->maxExp != 0 ? static_cast<float>(record()->exp) / static_cast<float>(record()->maxExp) : 0.0F;
        // A ratio that is not a number (no maximum) shows an empty bar.
        m_expBar->setScaleX(std::isfinite(ratio) ? std::clamp(ratio, 0.0F, 1.0F) : 0.0F);
    }
    setText(m_expTxt, std::to_string(record()->exp) + "/" + std::to_string(record()->maxExp));
    show(m_allianceIconSpr, true);
    show(m_allianceIconCheckSpr, false);
}

// Must run once per window. The entry places are absolute, but the level nodes are lowered
// relative to where they stand, so a second call would drop them by another 50.
void GeneralsWindows::setOtherLayout()
{
    refreshPlayerName();
    show(m_proBaseNode, false);
    show(m_resetNode, false);
    show(m_BuffBaseNode, false);
    show(Spr_nameBg, false);
    show(m_AllianceBaseNode, true);
    show(m_MailBaseNode, true);
    show(m_otherInfoNode, true);
    show(m_levelnode2, true);
    placeX(m_BuffBaseNode, kOtherPlaces.buff);
    placeX(m_resetNode, kOtherPlaces.reset);
    placeX(m_MailBaseNode, kOtherPlaces.mail);
    placeX(m_AllianceBaseNode, kOtherPlaces.alliance);
    placeX(m_otherInfoNode, kOtherPlaces.otherInfo);
    for (engine::Node* node : {static_cast<engine::Node*>(m_levelnode2), static_cast<engine::Node*>(m_level)}) {
        if (node) {
            node->setPositionY(node->getPositionY() - kOtherLevelDrop);
        }
    }
    show(m_allianceIconSpr, false);
    show(m_allianceIconCheckSpr, true);
}

// Starts loading the portrait's sheet and goes on without waiting; asyDelayLoadHandle draws the
// bust when it is ready. Name, points and animation do not depend on that sheet and are set here.
void GeneralsWindows::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("200032"), "");
    // Written back into the record, which on the own profile is the world state's own.
    record()->picType = RVUsualMeths::getPortraitIndexByPic(record()->pic, false);
    m_portraitSheet = sheetOfPortrait(record()->picType);
    RVReloadRes::do_load_resource_async(RVReloadRes::kGeneralPattern.data(),
                                        engine::CallFuncO::create(this, &GeneralsWindows::asyDelayLoadHandle, nullptr),
                                        m_portraitSheet);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kFrameType);
    }
    // Done on each entry and not in init, so that points spent while the page was off screen are
    // reflected when it comes back.
    if (m_isSelf) {
        const auto& generals = WorldData::shared()->generals;
        const int points =
            generals.empty() ? 0 : CommanderControl::getInstance()->getAllFreeSkillPoint(generals.begin()->second);
        setText(m_pointText, std::to_string(points));
        // The badge disappears when there is nothing left to spend.
        show(m_skillNumNode, points > 0);
        refreshPlayerName();
    }
    if (engine::AnimationManager* animations = getAnimManager()) {
        animations->runAnimationsForSequenceNamed("FadeIn");
    }
    claimTouches(kTouchPriority, false);
    // The portrait and the name can change while the page is open, so each change redraws its own
    // part.
    observeUntilExit("msg_change_player_pic", &GeneralsWindows::refreshWindow);
    observeUntilExit("msg_change_player_NAME", &GeneralsWindows::refreshPlayerName);
    scheduleUpdate();
    postGuide("UI_leader");
}

void GeneralsWindows::onExit()
{
    unscheduleUpdate();
    RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods);
    BasePopWindow::onExit();
}

// Runs once the portrait's sheet has loaded. Drawing the bust earlier would ask for an image from
// a sheet that may not be there yet.
void GeneralsWindows::asyDelayLoadHandle(engine::Ref* /*object*/)
{
    if (m_isSelf) {
        show(m_resetNode, true);
    }
    refreshWindow();
}

// Serves both the end of loading and a changed portrait, so it can run repeatedly.
void GeneralsWindows::refreshWindow()
{
    if (m_isSelf) {
        update(0);
    }
    if (!m_bustPic) {
        return;
    }
    // The old bust is removed first, or the new one would fade in on top of it.
    m_bustPic->removeAllChildren();
    // The file name is built from the record's pic text: a pic of "3" asks for
    // lingzhu_lord_middle_3.png.
    engine::Sprite* bust = RVReloadRes::create_sprite(
        engine::String::createWithFormat("lingzhu_lord_middle_%s.png", record()->pic.c_str())->getCString());
    bust->setTag(kBustTag);
    // Starts fully transparent, since the fade-in below brings it up from there.
    bust->setOpacity(0);
    m_bustPic->addChild(bust);
    bust->runAction(engine::FadeIn::create(kBustFade));
}

// Called by both layouts, by onEnter on the own profile and on a name change. It reads the record
// afresh, so it needs no arguments.
void GeneralsWindows::refreshPlayerName()
{
    setText(m_nameTxt, record()->name);
    setText(m_level, " Lv." + std::to_string(record()->level));
    show(m_kingNode, record()->officer == kKingOffice);
}

// Runs while the page is on screen and once more from refreshWindow. The stamina figures come from
// the world manager and belong to the signed-in player, whichever profile is shown.
void GeneralsWindows::update(float dt)
{
    WorldNewManager* world = WorldNewManager::getInstance();
    const int current = world->stamina;
    const int maximum = world->getStamyMaxValue();
    setText(m_stamineText, std::to_string(current) + "/" + std::to_string(maximum));
    if (m_staminePro) {
        // The bar stops at full while the text may go beyond it: 120 of 100 reads "120/100" with a
        // scale of 1. A maximum of 0 gives an empty bar and avoids the division.
        m_staminePro->setScaleX(maximum > 0 ? static_cast<float>(std::min(current, maximum)) / maximum : 0.0F);
    }
    if (m_tip) {
        m_tip->update(dt);
    }
}

// The key "LE_back" gives the HUD's return button. Any other key gives m_clickNode7, or null while
// that is hidden.
engine::Node* GeneralsWindows::getGuideNode(const std::string& key) const
{
    if (key == "LE_back") {
        UIMainScence* hud = UIMainScence::getInstance();
        return hud ? static_cast<engine::ControlButton*>(hud->m_popupReturnBtn) : nullptr;
    }
    return m_clickNode7 && m_clickNode7->isVisible() ? static_cast<engine::Node*>(m_clickNode7) : nullptr;
}

// Remembers where the touch began for the drag test in onTouchEnded, and on the own profile shows
// the tip while the stamina area is held.
bool GeneralsWindows::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchBeganX = static_cast<int>(touch->getLocation().x);
    if (m_isSelf && contains(m_touchNode, touch) && m_tip) {
        m_tip->setPosition(kTipPlace);
        m_tip->setVisible(true);
    }
    return true;
}

// Finds the entry under the finger. The tests run from top to bottom and each match returns, so
// where areas overlap the earlier one wins and the order matters.
void GeneralsWindows::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Releasing a press that showed the tip just hides it, so it does not also count as a tap on
    // something below.
    if (m_tip && m_tip->isVisible()) {
        m_tip->setVisible(false);
        return;
    }
    // Sideways movement alone is measured: from x 100 to 119 is still a tap, to 120 is a drag.
    if (std::abs(static_cast<int>(touch->getLocation().x) - m_touchBeganX) >= kDragDistance) {
        return;
    }
    if (contains(m_clickNode7, touch)) {
        if (m_isSelf) {
            onSkillBtnClick();
        } else {
            PostController::getInstance()->openPostDialogWindowFirst(record()->name, record()->uid, "", 10);
        }
        return;
    }
    if (contains(m_nameTouch, touch)) {
        if (m_isSelf) {
            PopupWindowManager::getInstance()->addPopupView(ChangeNameWindow::create("200021"), false, true, nullptr);
        }
        return;
    }
    if (contains(m_clickNode2, touch)) {
        PopupWindowManager::getInstance()->addPopupView(PictureChangeWindow::create(), false, true, nullptr);
        return;
    }
    // A tap here does nothing, but returning keeps it from reaching the areas tested below.
    if (contains(m_clickNode3, touch)) {
        return;
    }
    // Visibility is tested as well as position, because a hidden entry still occupies its area.
    if (m_BuffBaseNode && m_BuffBaseNode->isVisible() && contains(m_clickNode5, touch)) {
        if (m_isSelf) {
            openKingdomInfo();
        }
        return;
    }
    if (m_AllianceBaseNode && m_AllianceBaseNode->isVisible() &&
        (contains(m_clickNode8, touch) || contains(m_allianceIconCheckSpr, touch))) {
        SoundNewManager::sharedSound()->playEffects("ui_button02");
        if (m_isSelf) {
            openKingdomInfo();
        } else if (record()->isInUnion()) {
            // Either page shows the alliance as this commander's record holds it, and keeps its own copy: the
            // profile it came from may go first.
            auto* alliance = new UnionInfo(record()->alliance);
            // Leaves the creation reference to the release pool, so no branch below has to release
            // the copy.
            alliance->autorelease();
            // The viewer's own alliance gets its full page, a foreign one the page for looking at
            // other alliances.
            if (record()->alliance.allianceId == ownPlayer().alliance.allianceId) {
                PopupWindowManager::getInstance()->addPopupInView(UnionInfoPopupWindow::create(alliance), true, false,
                                                                  false);
            } else {
                PopupWindowManager::getInstance()->addPopupInView(CheckUnionInfoWindow::create(alliance), true, false,
                                                                  false);
            }
        } else if (mayInvite()) {
            // Reached when the player shown has no alliance, the same case in which init turned
            // the entry into an invitation.
            inviteToAlliance();
        }
        return;
    }
    if (contains(m_clickNode9, touch) || contains(m_otherInfoIconSpr, touch)) {
        if (!m_isSelf) {
            SoundNewManager::sharedSound()->playEffects("ui_button02");
            PopupWindowManager::getInstance()->addPopupInView(RoleInfoWindow::create(record(), 0), true, false, false);
        }
        return;
    }
    // Tested last and needs the office node to be visible, which depends on the record's officer
    // value.
    if (m_isSelf && m_kingNode && m_kingNode->isVisible() && contains(m_kingNode, touch)) {
        PopupWindowManager::getInstance()->addPopupInView(bossCountryWindow::create(), true, false, false);
    }
}

// Passes the signed-in player's record, so it must be reached from the own profile; both callers
// check m_isSelf.
void GeneralsWindows::openKingdomInfo()
{
    PopupWindowManager::getInstance()->addPopupInView(RoleKingdomInfoWindow::create(&ownPlayer(), 0), true, false,
                                                      false);
}

// Sends the invitation for the player shown. The chat line and the tip wait for the reply, which
// arrives in inviteAction.
void GeneralsWindows::inviteToAlliance()
{
    DceAllianceOpt request;
    request.set_type(AllianceOp::Invite);
    request.set_taruserid(record()->uid);
    NetManager* net = NetManager::getInstance();
    net->setCallbackFunc(engine::CallFuncO::create(this, &GeneralsWindows::inviteAction, nullptr));
    net->SendMessage(kMessageId<DceAllianceOpt>, request, true);
}

void GeneralsWindows::inviteAction(engine::Ref* /*reply*/)
{
    RegionalController* texts = RegionalController::shared();
    // Joins two texts: the first with the player's name filled in, the second in brackets after
    // two spaces.
    const std::string line = texts->getLangForKey1("230631", record()->name) + "  (" + langText("230630") + ")";
    TalkingController::getInstance()->sendCountryTalking(line, 2, 2, "");
    RVUsualMeths::flyTip("", "", langText("230254"), 7.0F, 0.0F, false, 2147483647);
}

// Fades the page out before the skill page opens. The callback is set before the animation starts,
// so its end cannot be missed; without an animation manager the page opens at once.
void GeneralsWindows::onSkillBtnClick()
{
    engine::AnimationManager* animations = getAnimManager();
    if (!animations) {
        doAnimationAct();
        return;
    }
    animations->setAnimationCompletedCallback(this, &GeneralsWindows::doAnimationAct);
    animations->runAnimationsForSequenceNamed("FadeOut");
}

void GeneralsWindows::doAnimationAct()
{
    // Cleared first, because the same manager plays FadeIn when the page comes back. A callback
    // left in place would open the skill page again at the end of that.
    if (engine::AnimationManager* animations = getAnimManager()) {
        animations->clearAnimationCompletedCallback();
    }
    auto& generals = WorldData::shared()->generals;
    // begin() may not be dereferenced on an empty container, so no skill page opens without a
    // commander.
    if (generals.empty()) {
        return;
    }
    openPage(GeneralSkillListWindow::create(&generals.begin()->second, "50000", ""));
}

// Same pattern as onSkillBtnClick, but the end of the animation leads back to the previous page.
void GeneralsWindows::fadeOut()
{
    engine::AnimationManager* animations = getAnimManager();
    if (!animations) {
        doAnimationAct1();
        return;
    }
    animations->setAnimationCompletedCallback(this, &GeneralsWindows::doAnimationAct1);
    animations->runAnimationsForSequenceNamed("FadeOut");
}

void GeneralsWindows::doAnimationAct1()
{
    if (engine::AnimationManager* animations = getAnimManager()) {
        animations->clearAnimationCompletedCallback();
    }
    // The guide step is reported before going back, while this page is still the current one.
    postGuide("LE_back");
    PopupWindowManager::getInstance()->goBackPopupView(nullptr);
}

// --- the custom portrait dialog ----------------------------------------------------------------------------------

GeneralCustomImgWindow::GeneralCustomImgWindow() = default;
GeneralCustomImgWindow::~GeneralCustomImgWindow() = default;

bool GeneralCustomImgWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    loadLayoutFile(kCustomPicLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    // Rounded down to whole units, as is the half used below.
    const float extra = std::floor(getWindowExtHeight());
    if (m_bgColor) {
        const engine::Size size = m_bgColor->getContentSize();
        // The background grows by the extra height and moves down by half of it: an extra of 101
        // makes it 101 taller and 50 lower.
        m_bgColor->setContentSize({size.width, size.height + extra});
        m_bgColor->setPositionY(m_bgColor->getPositionY() - std::floor(extra / 2));
    }
    RVUsualMeths::setButtonLabelStr(m_pictureBtn, langText("4100002"));
    RVUsualMeths::setButtonLabelStr(m_cemaraBtn, langText("4100001"));
    setText(m_alertTTF, langText("105748"));
    m_chosenSource = 0;
    return true;
}

void GeneralCustomImgWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_pictureBtn", m_pictureBtn);
    bind.member("m_resetNode", m_resetNode);
    bind.member("m_cemaraBtn", m_cemaraBtn);
    bind.member("m_bgColor", m_bgColor);
    bind.member("m_alertTTF", m_alertTTF);
    bind.handler("onGetCustomPicClick", this, &GeneralCustomImgWindow::onClickGetCustomPic);
}

void GeneralCustomImgWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, false);
    observeUntilExit("MSG_GetHeadImgUrl", &GeneralCustomImgWindow::getPicBack);
}

bool GeneralCustomImgWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    return true;
}

// A touch that ends outside m_touchNode closes the dialog. If the layout bound no such node, a
// touch anywhere does.
void GeneralCustomImgWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!contains(m_touchNode, touch)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}

void GeneralCustomImgWindow::onClickGetCustomPic(engine::Ref* sender, engine::ControlEvent /*event*/)
{
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        // The buttons share this handler and are told apart by the tag set on them.
        m_chosenSource = node->getTag();
    }
    const int version = ownPlayer().picVer;
    // Both ends are included: versions 2000001 and 3000000 ask for confirmation first, while
    // 2000000 and 3000001 go straight on. The confirmation's callback leads to the same
    // doGetPicAction.
    if (version >= kFirstUploadedPicVer && version <= kLastUploadedPicVer) {
        YesNoPanel::showYesPanel(langText("105749"), false,
                                 engine::CallFunc::create(this, &GeneralCustomImgWindow::doGetPicAction), false);
        return;
    }
    doGetPicAction();
}

void GeneralCustomImgWindow::doGetPicAction()
{
    for (engine::ControlButton* button :
         {static_cast<engine::ControlButton*>(m_cemaraBtn), static_cast<engine::ControlButton*>(m_pictureBtn)}) {
        if (button) {
            button->setEnabled(false);
        }
    }
}

// Closes the dialog when MSG_GetHeadImgUrl arrives; what the notification carries is not used.
void GeneralCustomImgWindow::getPicBack(engine::Ref* /*object*/)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}
