// The rows and member cards of the king's player picker: a rank group's header that opens and closes its group, the
// leader's card with its glow, pairs of member cards, and the pick that a card reports.
#include "view/popup/kingdom/CountryOfficialSelectWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVDevice.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/chat/TalkingController.h"
#include "controller/mail/PostController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/MemberWindowParts.h"

#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr float kOpenArrow = 0;
// Degrees of rotation of the header's arrow while its group is folded.
constexpr float kClosedArrow = 270;
// The alliance leader's rank. It selects the large card with the glow, and also decides what the
// leave button offers the player.
constexpr int kLeaderRank = 5;
const engine::Vec2 kLeaderCardAt(35, -5);
const engine::Vec2 kGlowAt(390, 100);
const engine::Color3B kOnlinePower(255, 235, 191);
const engine::Color3B kOfflinePower(172, 172, 172);

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

// Sets the flag only when a dispatcher really took the delegate, so that unregisterTouches knows
// whether there is anything to undo.
void registerTouches(engine::TouchDelegate* delegate, int priority, bool& registered)
{
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(delegate, priority, false);
        registered = true;
    }
}

// Can be called twice or without a registration: the flag ends it early. The flag is cleared even
// when the dispatcher is already gone.
void unregisterTouches(engine::TouchDelegate* delegate, bool& registered)
{
    if (!registered) {
        return;
    }
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(delegate);
    }
    registered = false;
}

} // namespace

// --- the member card -------------------------------------------------------------------------------------------------

CountryInfoMemberCell::CountryInfoMemberCell() = default;
CountryInfoMemberCell::~CountryInfoMemberCell() = default;

// The leader flag must be set before init, because init chooses the layout by it. The card is
// returned autoreleased, so the caller has to add it to a parent to keep it; null means that init
// failed.
CountryInfoMemberCell* CountryInfoMemberCell::create(bool leader, int32_t mode)
{
    auto* card = new CountryInfoMemberCell();
    card->m_isLeader = leader;
    card->m_mode = mode;
    if (!card->init()) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool CountryInfoMemberCell::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    // A layout that does not load is no failure here: the card stays empty, and the bound members
    // remain null, hence the tests before each use.
    if (engine::Node* root = loadLayoutFile(m_isLeader ? kLeaderLayout : kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Has to follow the loading, which is what binds m_powerTxt.
    if (RVDevice::getDeviceLanguage() == "en" && m_powerTxt) {
        m_powerTxt->setFntFile("Font/RV_PVE_Fnt.fnt");
    }
    return true;
}

void CountryInfoMemberCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_headIcon", m_headIcon);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_powerTxt", m_powerTxt);
    bind.member("m_powerValue", m_powerValue);
    bind.member("m_onlineLabel", m_onlineLabel);
    bind.member("m_offlineLabel", m_offlineLabel);
    bind.member("m_clickNode1", m_clickNode1);
    bind.member("m_clickNode2", m_clickNode2);
    bind.member("m_titleFlag", m_titleFlag);
    bind.member("m_flagBg", m_flagBg);
    bind.member("m_officerHeadBg", m_officerHeadBg);
    bind.member("m_normalHeadBg", m_normalHeadBg);
    bind.member("m_leftNode", m_leftNode);
    bind.member("m_rightNode", m_rightNode);
}

void CountryInfoMemberCell::onEnter()
{
    engine::Node::onEnter();
    registerTouches(this, kTouchPriority, m_touchRegistered);
}

// Unregisters before the base call, so no touch is delivered to a card that has left the scene.
void CountryInfoMemberCell::onExit()
{
    unregisterTouches(this, m_touchRegistered);
    engine::Node::onExit();
}

// Fills the card from a member and keeps that member for pickPlayer. Null is ignored, and the card
// then goes on showing and picking whoever it had.
void CountryInfoMemberCell::updateData(UnionInfoMember* member)
{
    if (member == nullptr) {
        return;
    }
    m_member = member;
    if (m_headIcon) {
        // Emptied even when the new picture cannot be made, so a refilled card never shows the
        // previous member's face.
        m_headIcon->removeAllChildrenWithCleanup(true);
        if (engine::Sprite* portrait = RVReloadRes::create_sprite(member->getPic())) {
            portrait->setScale(kPortraitScale);
            m_headIcon->addChild(portrait);
        }
    }
    if (m_nameTxt) {
        m_nameTxt->setString(member->getName());
    }
    if (m_powerTxt) {
        m_powerTxt->setString(RV_CMD_ITOA_L(member->getPower()));
    }
    if (m_powerValue) {
        m_powerValue->setColor(member->getOnline() ? kOnlinePower : kOfflinePower);
    }
    // Clears an older last-seen text before the branches below, for only the offline one writes it
    // again.
    if (m_offlineLabel) {
        m_offlineLabel->setString("");
    }
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Presence is shown only for members of the player's own alliance. A player without an
    // alliance, or a member of another one, leads to both labels being hidden.
    if (!player.isInUnion() || member->getAllianceId() != player.getAllianceId()) {
        setShown(m_onlineLabel, false);
        setShown(m_offlineLabel, false);
        return;
    }
    // From here exactly one of the two labels is visible.
    setShown(m_onlineLabel, member->getOnline());
    setShown(m_offlineLabel, !member->getOnline());
    if (member->getOnline()) {
        if (m_onlineLabel) {
            m_onlineLabel->setString(langText("230303"));
        }
    } else if (m_offlineLabel) {
        m_offlineLabel->setString(member_parts::lastSeenText(member->getOffLineTime()));
    }
}

// Shows one side's node and hides the other's, so the two are never visible together once both are
// bound.
void CountryInfoMemberCell::setLOrRMemberHandle(bool left)
{
    setShown(m_leftNode, left);
    setShown(m_rightNode, !left);
}

// Claims a touch that starts on either click node, provided that the owning page is on top and the
// spot passes shownAt. The start point is kept so that the release can tell a tap from a scroll.
bool CountryInfoMemberCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!member_parts::ownerOnTop(this)) {
        return false;
    }
    m_touchStart = touch->getLocation();
    return (member_parts::contains(m_clickNode1, m_touchStart) || member_parts::contains(m_clickNode2, m_touchStart)) &&
           member_parts::shownAt(this, m_touchStart);
}

// A tap must end on one of the click nodes, though not necessarily the one where it began.
void CountryInfoMemberCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    if (!member_parts::contains(m_clickNode1, end) && !member_parts::contains(m_clickNode2, end)) {
        return;
    }
    // Only vertical travel counts against the tap, as that is how the list is dragged; a sideways
    // move is limited just by the click nodes' edges.
    if (std::abs(end.y - m_touchStart.y) >= kTapTravel) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    pickPlayer();
}

// Reports the chosen member by notification; the card itself sends no request and closes no
// window. Whoever observes FINISH_PICKING_PLAYER gets the id under "userid" and the name under
// "username", both as text.
void CountryInfoMemberCell::pickPlayer()
{
    if (!m_member) {
        return;
    }
    const std::string uid = m_member->getUid();
    // The player cannot pick themselves. A tip says so, worded by mode, and nothing is posted.
    if (uid == WorldData::shared()->playerInfo.uid) {
        RVUsualMeths::flyTip("", "", langText(m_mode == CountryOfficialSelectWindow::kGiftMode ? "180110" : "180123"),
                             7, 0, false, std::numeric_limits<int>::max());
        return;
    }
    engine::Dictionary* pick = engine::Dictionary::create();
    pick->setObject(engine::String::create(uid), "userid");
    pick->setObject(engine::String::create(m_member->getName()), "username");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("FINISH_PICKING_PLAYER", pick);
}

// --- the row ---------------------------------------------------------------------------------------------------------

CountryInfoMembersCell::CountryInfoMembersCell() = default;
CountryInfoMembersCell::~CountryInfoMembersCell() = default;

// Keeps the mode for the cards that bind makes later. Like the card's create, it returns an
// autoreleased row, or null when init fails.
CountryInfoMembersCell* CountryInfoMembersCell::create(int32_t mode, int32_t /*unused*/)
{
    auto* cell = new CountryInfoMembersCell();
    cell->m_mode = mode;
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool CountryInfoMembersCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // The buttons are bound by the layout loading above, so their texts can only be set after it.
    RVUsualMeths::setButtonLabelStr(m_btn1, langText("230230"));
    RVUsualMeths::setButtonLabelStr(m_btn2, langText("230350"));
    return true;
}

void CountryInfoMembersCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bg", m_bg);
    bind.member("m_rankNode", m_rankNode);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_numTxt", m_numTxt);
    bind.member("m_arrow", m_arrow);
    bind.member("m_rankIcon", m_rankIcon);
    bind.member("m_infoNode", m_infoNode);
    bind.member("m_btnNode", m_btnNode);
    bind.member("m_rankSpr", m_rankSpr);
    bind.member("m_btn1", m_btn1);
    bind.member("m_btn2", m_btn2);
    bind.member("m_btn4", m_btn4);
    bind.handler("onBtnClick1", this, &CountryInfoMembersCell::onBtnClick1Handle);
    bind.handler("onBtnClick2", this, &CountryInfoMembersCell::onBtnClick2Handle);
    bind.handler("onBtnClick4", this, &CountryInfoMembersCell::onBtnClick4Handle);
    // The shared row layout names the same three buttons shorter.
    bind.handler("onBtn1", this, &CountryInfoMembersCell::onBtnClick1Handle);
    bind.handler("onBtn2", this, &CountryInfoMembersCell::onBtnClick2Handle);
    bind.handler("onBtn4", this, &CountryInfoMembersCell::onBtnClick4Handle);
}

void CountryInfoMembersCell::onEnter()
{
    engine::TableViewCell::onEnter();
    registerTouches(this, kTouchPriority, m_touchRegistered);
}

void CountryInfoMembersCell::onExit()
{
    unregisterTouches(this, m_touchRegistered);
    engine::TableViewCell::onExit();
}

// Refills a row, which the table may reuse for other data, so the old cards are removed and the
// three parts hidden first. What follows depends on the left member: a group title makes a header,
// rank 5 the leader's card, and anything else a pair of cards. For a header or the leader the
// right member is stored but not drawn.
void CountryInfoMembersCell::bind(UnionInfoMember* left, UnionInfoMember* right, bool /*unused*/)
{
    // Stored before any early return, so an emptied row holds null and onTouchEnded ignores taps
    // on it.
    m_leftMember = left;
    m_rightMember = right;
    if (m_infoNode) {
        m_infoNode->removeAllChildrenWithCleanup(true);
    }
    setShown(m_rankNode, false);
    setShown(m_infoNode, false);
    // Nothing below shows the button bar again, so it stays hidden however the row is filled.
    setShown(m_btnNode, false);
    if (left == nullptr && right == nullptr) {
        return;
    }
    // Tested before the rank, because a title entry also carries its group's rank: the header of
    // group 5 must not be drawn as the leader's card.
    if (left != nullptr && left->getIsTitle()) {
        setShown(m_rankNode, true);
        if (m_arrow) {
            m_arrow->setRotation(left->getOpen() ? kOpenArrow : kClosedArrow);
        }
        if (m_titleTxt) {
            m_titleTxt->setString(left->getAllianceTitle());
        }
        if (m_numTxt) {
            m_numTxt->setString(RV_ITOA(left->getAppNum()));
        }
        if (m_rankIcon) {
            m_rankIcon->removeAllChildrenWithCleanup(true);
            const int32_t rank = left->getRank();
            char name[40];
            // Rank 3 gives "icon_durodedo_r3.png"; a rank outside 1 to 5, such as 0, gets the
            // "new" badge.
            if (rank >= 1 && rank <= 5) {
                std::snprintf(name, sizeof(name), "icon_durodedo_r%d.png", static_cast<int>(rank));
            } else {
                std::snprintf(name, sizeof(name), "icon_durodedo_new.png");
            }
            if (engine::Sprite* badge = RVReloadRes::create_sprite(name)) {
                m_rankIcon->addChild(badge);
            }
        }
        return;
    }
    if (!m_infoNode) {
        return;
    }
    setShown(m_infoNode, true);
    if (left != nullptr && left->getRank() == kLeaderRank) {
        if (CountryInfoMemberCell* card = CountryInfoMemberCell::create(true, m_mode)) {
            card->setPosition(kLeaderCardAt);
            card->updateData(left);
            m_infoNode->addChild(card);
        }
        // Without the particle sheets there is no batch, and the leader shows without the glow.
        if (engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(nullptr)) {
            batch->setPosition(kGlowAt);
            // Two glows, "ScienceGlow_2" and "ScienceGlow_3", are laid over each other at the same
            // point; one that cannot be made is left out.
            for (const int n : {2, 3}) {
                char name[32];
                std::snprintf(name, sizeof(name), "%s%d", "ScienceGlow_", n);
                if (SelfParticle* glow = ParticleManager::createParticle(name, engine::Vec2(0, 0), 0, nullptr)) {
                    batch->addChild(glow, 0);
                }
            }
            m_infoNode->addChild(batch);
        }
        // The leader has the row alone, so no pair of cards is added.
        return;
    }
    // A null member leaves its half of the row empty, as when a group has an odd number of
    // members. Its anchor at the lower left makes x the card's left edge.
    const auto addCard = [this](UnionInfoMember* member, float x) {
        if (member == nullptr) {
            return;
        }
        if (CountryInfoMemberCell* card = CountryInfoMemberCell::create(false, m_mode)) {
            card->setAnchorPoint(engine::Vec2(0, 0));
            card->setPosition(engine::Vec2(x, 0));
            card->updateData(member);
            m_infoNode->addChild(card);
        }
    };
    addCard(left, kLeftCardX);
    addCard(right, kRightCardX);
}

// Claims touches on any filled row, not just headers; whether the row is a header is settled on
// release.
bool CountryInfoMembersCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!member_parts::ownerOnTop(this)) {
        return false;
    }
    m_touchStart = touch->getLocation();
    return member_parts::contains(m_bg, m_touchStart) && member_parts::shownAt(this, m_touchStart);
}

void CountryInfoMembersCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    if (!member_parts::contains(m_bg, end)) {
        return;
    }
    m_bg->stopAllActions();
    // Only a header reacts, and only to a tap: an empty row, a member row, or a vertical drag of
    // kTapTravel or more ends here.
    if (!m_leftMember || std::abs(end.y - m_touchStart.y) >= kTapTravel || !m_leftMember->getIsTitle()) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    // The row does not change the group's open state itself. It posts the rank as text, for
    // example "4", and the arrow turns only when the row is bound again with the changed title
    // entry.
    engine::Dictionary* click = engine::Dictionary::create();
    click->setObject(engine::String::create(std::to_string(m_leftMember->getRank())), "rank");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("alliance_rank_title_click",
                                                                                         click);
}

// --- the hidden button bar -------------------------------------------------------------------------------------------

void CountryInfoMembersCell::onBtnClick1Handle()
{
    PostController::getInstance()->openPostDialogWindowFirst(langText("160500"), WorldData::shared()->playerInfo.uid,
                                                             "", 1);
}

// Has three outcomes. A leader with other members left gets only a tip; a leader who is the last
// member (curMember not above 1) is asked to confirm dissolving the alliance; anyone else is asked
// to confirm leaving it.
void CountryInfoMembersCell::onBtnClick4Handle()
{
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    if (player.alliance.rank == kLeaderRank && player.alliance.curMember > 1) {
        RVUsualMeths::flyTip("", "", langText("230602"), 7, 0, false, std::numeric_limits<int>::max());
        return;
    }
    if (player.alliance.rank == kLeaderRank) {
        YesNoPanel::showPanelVariableTitle(
            langText("230409"), engine::CallFunc::create(this, &CountryInfoMembersCell::jieXianAllianceHandle),
            langText("E100015"), false, 0);
        return;
    }
    YesNoPanel::showPanelVariableTitle(langText("230411"),
                                       engine::CallFunc::create(this, &CountryInfoMembersCell::sendChatFirstHandle),
                                       langText("E100015"), false, 0);
}

// Runs once leaving is confirmed. The button is disabled first, so it cannot be pressed again
// during the 0.3 seconds before exitAllianceHandle sends the request.
void CountryInfoMembersCell::sendChatFirstHandle()
{
    if (m_btn4) {
        m_btn4->setEnabled(false);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(0.3F),
                                       engine::CallFunc::create(this, &CountryInfoMembersCell::exitAllianceHandle)));
}

void CountryInfoMembersCell::exitAllianceHandle()
{
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    DceAllianceOpt request;
    request.set_type(AllianceOp::Leave);
    // The id is kept as text but sent as a number; text that does not start with a number becomes
    // 0.
    request.set_allianceid(static_cast<int32_t>(std::strtol(player.getAllianceId().c_str(), nullptr, 10)));
    request.set_taruserid(player.uid);
    // Set before the request goes out, so that the answer finds its handler. Dissolving uses the
    // same handler.
    NetManager::getInstance()->setCallbackFunc(
        engine::CallFuncO::create(this, &CountryInfoMembersCell::leavelSuccessBack, nullptr));
    member_parts::send(request);
}

// Runs once the last member, the leader, confirms. It differs from leaving in the request type and
// in sending at once, without the delay.
void CountryInfoMembersCell::jieXianAllianceHandle()
{
    if (m_btn4) {
        m_btn4->setEnabled(false);
    }
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    DceAllianceOpt request;
    request.set_type(AllianceOp::Dissolve);
    request.set_allianceid(static_cast<int32_t>(std::strtol(player.getAllianceId().c_str(), nullptr, 10)));
    request.set_taruserid(player.uid);
    NetManager::getInstance()->setCallbackFunc(
        engine::CallFuncO::create(this, &CountryInfoMembersCell::leavelSuccessBack, nullptr));
    member_parts::send(request);
}

// Clears what belonged to the old alliance after leaving or dissolving; the reply's content is not
// looked at.
void CountryInfoMembersCell::leavelSuccessBack(engine::Ref* /*object*/)
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->dealChangeChatPannel(0);
    }
    // Closing the popups takes down the page that holds this row and may free the row too, so the
    // lines after this use only shared objects and a static key, no member.
    PopupWindowManager::getInstance()->removeAllPopupView();
    TalkingController::getInstance()->clearAllianceHistory();
    // The stored open and closed groups are overwritten, so those of the old alliance are not
    // applied to another one.
    engine::UserDefault::getInstance().setStringForKey(std::string(CountryOfficialSelectWindow::kGroupStatesKey), "");
}
