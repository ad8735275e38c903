// The minimap's content layers: city and fortress markers, the member request and its reply, the resource-level
// labels, the legend and the settings panel with its three toggles.
#include "scene/world/MinimapView.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/guide/InstructController.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DceWorldPoint.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kLegendTag = 10000;
// The settings panel's children are found by tag. showSettingNode fades those from 2 to 12 along
// with the panel and treats tag 1, the background, on its own, so a new button or mark needs a tag
// inside that range to appear and vanish with the rest.
constexpr int kSettingBgTag = 1;
constexpr int kResourceButtonTag = 2;
constexpr int kResourceOffTag = 4;
constexpr int kAllianceButtonTag = 6;
constexpr int kAllianceOffTag = 8;
constexpr int kFortressButtonTag = 10;
constexpr int kFortressOffTag = 12;
constexpr int kLastFadedTag = 12;
constexpr int kLastStoppedTag = 8;

// Other city markers use their tile index as z order. These fixed values rank the special ones
// among themselves: the own city lies over the territory marker, which lies over the leader's.
constexpr int kOwnCityZ = 2253754;
constexpr int kLeaderZ = 2253752;
constexpr int kTerritoryZ = 2253753;

constexpr engine::Vec2 kMapCentre{640, 720};

constexpr float kSettingFadeSeconds = 0.2F;
constexpr float kSettingOpenFade = 0.1F;
constexpr float kSettingOpenDelay = 0.08F;
constexpr float kSettingOpenSeconds = 0.3F;
constexpr float kSettingOpenScaleY = 0.7F;
constexpr float kSettingBgHeight = 418;
// The background keeps one preferred height and is squeezed by scale to fit its rows. In an
// alliance 418 × 0.8 gives about 334, above the top button at y 290; alone 418 × 0.5 gives 209,
// above the top button at 200.
constexpr float kSettingBgWidthShare = 0.8F;
constexpr float kSettingBgScaleInAlliance = 0.8F;
constexpr float kSettingBgScaleAlone = 0.5F;
constexpr float kSettingAllianceY = 110;
constexpr float kSettingFirstYInAlliance = 200;
constexpr float kSettingFirstYAlone = 110;
constexpr float kSettingRowStep = 90;
constexpr float kHitAreaHeight = 80;
// The off mark is anchored at its lower right corner, so this offset puts that corner 18 points
// right of the button's middle and 20 points below it.
constexpr engine::Vec2 kOffMarkOffset{18, -20};
constexpr float kSettingRise = 5;

constexpr float kFortressFadeSeconds = 0.2F;

struct ResourceRow {
    int row;
    const char* key;
};
/// The six resource levels, outermost first.
constexpr std::array<ResourceRow, 6> kResourceRows{{
    {6, "200276"},
    {5, "200275"},
    {4, "200274"},
    {3, "200273"},
    {2, "200272"},
    {1, "200271"},
}};
constexpr engine::Vec2 kResourceFirstOffset{170, 150};
constexpr engine::Vec2 kResourceStep{20, 95};
constexpr engine::Vec2 kResourceViewShift{200, 200};
constexpr engine::Color3B kResourceColour{255, 255, 255};
constexpr float kResourceFontSize = 20;
constexpr float kResourceMaxWidth = 300;
constexpr engine::Size kResourceBgSize{280, 60};
// The delay is multiplied by row - 1, so row 1 starts fading at once and row 6 after 1.0 s. With
// the 0.3 s fade the last label is done at 1.3 s, before the first-opening guide is due at 1.8 s.
constexpr float kResourceRowDelay = 0.2F;
constexpr float kResourceFadeSeconds = 0.3F;
constexpr uint8_t kResourceOpacity = 178;
constexpr float kFirstGuideDelay = 1.8F;

constexpr engine::Color3B kLegendColour{221, 221, 221};
constexpr int kLegendIconSide = 40;
constexpr float kMemberIconShare = 0.8F;
constexpr engine::Size kLegendRowBg{285, 31};
// Must equal the fade in, the hold and the fade out together: 0.5 + 5 + 0.5 = 6. The timer on the
// legend then ends the show just as its children have faded out.
constexpr float kLegendShowSeconds = 6;
constexpr float kLegendFadeSeconds = 0.5F;
constexpr float kLegendHoldSeconds = 5;
constexpr float kLegendHideSeconds = 0.2F;

engine::Size winSize()
{
    return engine::Director::getInstance().getWinSize();
}

PlayerDataInfo& player()
{
    return WorldData::shared()->playerInfo;
}

// Index 0 stands for no position. integerOf also gives 0 for an absent or unreadable entry, so
// this one test drops bad entries of the reply as well as those out of range.
bool validIndex(int index)
{
    return index > 0 && index < static_cast<int>(WorldNewManager::kIndexLimit);
}

// The cast yields null both for a null object and for one that is not a String, so either case
// reads as 0 rather than failing.
int integerOf(const engine::Ref* object)
{
    const auto* text = dynamic_cast<const engine::String*>(object);
    return text ? text->intValue() : 0;
}

// The kinds are chosen in showAllianceMember: 0 is the own city, 1 the leader's, 4 alliance
// territory, and what remains is an ordinary member.
const char* cityMarkerPicture(int kind)
{
    switch (kind) {
    case 0:
        return "word_ico_wode.png";
    case 1:
        return "word_ico_mengzhu.png";
    case 4:
        return "position_territory.png";
    default:
        return "word_ico_chengyuan.png";
    }
}

// The kinds are chosen in addFortressLit: 5 for a fortress without an owner, 6 for one held by the
// player's alliance, 7 for one held by another alliance.
const char* fortressMarkerPicture(int kind)
{
    switch (kind) {
    case 5:
        return "word_ico_yaosai_null.png";
    case 6:
        return "word_ico_yaosai_ziji.png";
    case 7:
        return "word_ico_yaosai_diren.png";
    default:
        return "word_ico_wode.png";
    }
}

/// The node's children whose tags lie in the range.
std::vector<engine::Node*> childrenTagged(const engine::Node* node, int first, int last)
{
    std::vector<engine::Node*> found;
    for (engine::Node* child : node->getChildren()) {
        if (child->getTag() >= first && child->getTag() <= last) {
            found.push_back(child);
        }
    }
    return found;
}

} // namespace

// --- markers ---------------------------------------------------------------------------------------------------

engine::Sprite* MinimapView::placeMarker(engine::SpriteBatchNode* batch, const char* picture, int index, int zOrder)
{
    engine::Sprite* marker = RVReloadRes::create_sprite(picture);
    // The tile index doubles as the marker's tag. setAllianceMemeberVisible reads it back to
    // decide which markers stay when the members are hidden, so the tag must remain the index.
    batch->addChild(marker, zOrder, index);
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(index));
    // Raised by half its height, so that the foot of a picture anchored at its middle, not its
    // centre, touches the tile's point.
    marker->setPosition(getMiniMapPosByWorldNewPos(tile) + engine::Vec2(0, marker->getContentSize().height / 2));
    marker->setScale(1.0F);
    marker->setVisible(index != 0);
    return marker;
}

void MinimapView::addCity(int index, int kind)
{
    int zOrder = index;
    switch (kind) {
    case 0:
        zOrder = kOwnCityZ;
        break;
    case 1:
        zOrder = kLeaderZ;
        break;
    case 4:
        zOrder = kTerritoryZ;
        break;
    default:
        break;
    }
    placeMarker(m_cityMarkerBatch, cityMarkerPicture(kind), index, zOrder);
}

void MinimapView::addOneFortressLit(int index, int kind)
{
    // Fortress markers start fully transparent, which matches m_showFortress being false after a
    // reply. setFortressLitVisible later fades them in.
    placeMarker(m_fortressMarkerBatch, fortressMarkerPicture(kind), index, index)->setOpacity(0);
}

// Asks for the member positions, but just while the player is in the own kingdom; elsewhere no
// request goes out and no markers come from here. The reply is taken up by onMemberDataBack.
void MinimapView::getData()
{
    if (!player().isMySelfServer()) {
        return;
    }
    DceWorldPoint request;
    request.set_type(WorldPointOp::MemberPositions);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldPoint>, request, true);
}

// Stores the reply in m_info first and draws from there: leader, then members, then their markers,
// then fortress owners and their markers. An object that is not a dictionary is ignored and leaves
// the page as it was.
void MinimapView::onMemberDataBack(engine::Ref* object)
{
    const auto* reply = dynamic_cast<const engine::Dictionary*>(object);
    if (!reply) {
        return;
    }
    const UnionInfo& alliance = player().alliance;
    // If the player leads the alliance, the own city is the leader's city. The check for an empty
    // uid keeps a player whose uid is not yet known from matching an equally empty leader uid.
    if (!player().uid.empty() && alliance.leaderUid == player().uid) {
        m_info->m_leaderPointIndex = m_info->m_selfCityIndex;
    }
    if (const engine::Ref* leader = reply->objectForKey("pointId")) {
        m_info->m_leaderPointIndex = integerOf(leader);
        // The leader's city is recorded as a member point so that it gets a marker. When it is
        // also the own city nothing is added here, since that index belongs to the player.
        if (m_info->m_leaderPointIndex != 0 && m_info->m_leaderPointIndex != m_info->m_selfCityIndex) {
            m_info->m_memberPoints[m_info->m_leaderPointIndex] = MinimapInfo::kMemberFlag;
        }
        // Turns "no position" into -1, which cannot equal the tag or index of a real city, so
        // later comparisons with the leader's index find no match.
        if (m_info->m_leaderPointIndex == 0) {
            m_info->m_leaderPointIndex = -1;
        }
    }
    if (const auto* members = reply->objectAs<engine::Array>("memberPointId")) {
        for (const auto& member : *members) {
            const int index = integerOf(member.get());
            if (validIndex(index)) {
                // The points are keyed by index, so a member listed twice, or the leader listed
                // again among the members, still gives one entry and one marker. A territory flag
                // on the same index is replaced by the member flag.
                m_info->m_memberPoints[index] = MinimapInfo::kMemberFlag;
            }
        }
    }
    showAllianceMember();
    if (const auto* fortresses = reply->objectAs<engine::Array>("fortressLitPoints")) {
        for (const auto& entry : *fortresses) {
            const auto* fortress = dynamic_cast<const engine::Dictionary*>(entry.get());
            if (!fortress) {
                continue;
            }
            const int index = integerOf(fortress->objectForKey("index"));
            if (validIndex(index)) {
                // A missing or unreadable owner reads as 0, which addFortressLit shows as a
                // fortress without an owner.
                m_info->m_fortressOwners[index] = integerOf(fortress->objectForKey("owner"));
            }
        }
    }
    addFortressLit();
    m_showFortress = false;
}

void MinimapView::showAllianceMember()
{
    for (const auto& [index, flag] : m_info->m_memberPoints) {
        int kind = 2;
        // The own city is tested before the leader's, so a leading player sees the own-city
        // marker: with both indices at 5000, entry 5000 gets kind 0, not 1. Both tests also need
        // the member flag, so a territory entry on that index falls through to kind 4.
        if (index == m_info->m_selfCityIndex && flag == MinimapInfo::kMemberFlag) {
            kind = 0;
        } else if (index == m_info->m_leaderPointIndex && flag == MinimapInfo::kMemberFlag) {
            kind = 1;
        } else if (flag == MinimapInfo::kTerritoryFlag) {
            kind = 4;
        }
        addCity(index, kind);
    }
}

void MinimapView::addFortressLit()
{
    const int ownAlliance = std::atoi(player().alliance.allianceId.c_str());
    for (const auto& [index, owner] : m_info->m_fortressOwners) {
        int kind = 0;
        // Owner 0 must be tested before the comparison with the own alliance. For a player without
        // a numeric alliance id atoi gives 0, and unowned fortresses would otherwise be drawn as
        // the player's own.
        if (owner == 0) {
            kind = 5;
        } else if (owner == ownAlliance) {
            kind = 6;
        } else if (owner > 0) {
            kind = 7;
        }
        addOneFortressLit(index, kind);
    }
}

// --- the member toggle -----------------------------------------------------------------------------------------

void MinimapView::doClickShowMember()
{
    // The flag is flipped before the call because the off mark and showLegendEffect read
    // m_showMembers itself, not the argument.
    m_showMembers = !m_showMembers;
    setAllianceMemeberVisible(m_showMembers);
}

// Showing makes the whole batch visible, while hiding spares the own city, the leader's city and
// the marker on one fixed tile. With no markers in the batch it returns before the off mark or the
// legend is touched.
void MinimapView::setAllianceMemeberVisible(bool show)
{
    if (m_cityMarkerBatch->getChildren().empty()) {
        return;
    }
    const int centre = static_cast<int>(WorldNewManager::getCityIndexByCityPos({751, 1500}));
    for (engine::Node* marker : m_cityMarkerBatch->getChildren()) {
        const int tag = marker->getTag();
        if (show) {
            marker->setVisible(true);
        } else if (tag != m_info->m_selfCityIndex && tag != m_info->m_leaderPointIndex && tag != centre) {
            marker->setVisible(false);
        }
    }
    // The mark exists only for a player in an alliance, because buildSettingNode leaves out the
    // alliance row otherwise.
    if (m_allianceOffMark) {
        m_allianceOffMark->setVisible(!m_showMembers);
    }
    showLegendEffect();
}

// --- the fortress toggle ---------------------------------------------------------------------------------------

void MinimapView::doClickShowFortressLit()
{
    m_showFortress = !m_showFortress;
    setFortressLitVisible(m_showFortress);
}

void MinimapView::setFortressLitVisible(bool show)
{
    // The fades below change opacity alone, so a batch that is switched off has to be made visible
    // first or they would run unseen.
    if (!m_fortressMarkerBatch->isVisible()) {
        m_fortressMarkerBatch->setVisible(true);
    }
    if (m_fortressOffMark) {
        m_fortressOffMark->setVisible(!show);
    }
    // The fade reaches every marker of the batch; the layout's own fortress and throne pictures do the reverse.
    const auto fade = [show](engine::Node* node, bool reverse) {
        // The two flags differ exactly when the node should appear. With show true, a marker
        // (reverse false) fades in and a layout picture (reverse true) fades out; with show false
        // the two swap.
        const bool in = show != reverse;
        node->runAction(in ? static_cast<engine::Action*>(engine::FadeIn::create(kFortressFadeSeconds))
                           : engine::FadeOut::create(kFortressFadeSeconds));
    };
    fade(m_fortressMarkerBatch, false);
    for (engine::Node* marker : m_fortressMarkerBatch->getChildren()) {
        fade(marker, false);
    }
    for (engine::Sprite* picture : {m_fastness1.getObject(), m_fastness2.getObject(), m_fastness3.getObject(),
                                    m_fastness4.getObject(), m_fastness5.getObject(), m_fastness6.getObject(),
                                    m_fastness7.getObject(), m_fastness8.getObject(), m_throne.getObject()}) {
        if (picture) {
            fade(picture, true);
        }
    }
}

// --- the resource-level labels ---------------------------------------------------------------------------------

void MinimapView::clickResourceBtn(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // The background node serves as the on/off state: it has children while the labels are shown.
    // hideResource therefore empties it together with the label node, and no separate flag has to
    // be kept in step.
    if (!m_resourceBgNode->getChildren().empty()) {
        hideResource();
    } else {
        openResourceWithAnimation();
    }
}

void MinimapView::hideResource()
{
    if (m_resourceOffMark) {
        m_resourceOffMark->setVisible(true);
    }
    m_resourceBgNode->removeAllChildren();
    m_resourceLabelNode->removeAllChildren();
}

void MinimapView::openResourceWithAnimation()
{
    // The labels are not built here but in the callback handed to the dock along with the target
    // point, and that path asks for the animated form.
    m_sightDock->scrollToPoint(cameraPointForResources(),
                               engine::CallFunc::create([this] { openResourceAnimationBack(); }), true);
}

engine::Vec2 MinimapView::cameraPointForResources() const
{
    // Short of the map's middle, so that the column of resource labels above and right of it comes into view.
    return -kMapCentre + engine::Vec2(winSize().width / 2, winSize().height / 2) - kResourceViewShift;
}

void MinimapView::openResourceAnimationBack()
{
    showResource(true);
}

void MinimapView::showResourceCallBack()
{
    showResource(false);
}

void MinimapView::showResource(bool animate)
{
    // Clears the previous labels so that repeated calls do not stack them. It also shows the off
    // mark, so the mark has to be hidden after this call and not before.
    hideResource();
    if (m_resourceOffMark) {
        m_resourceOffMark->setVisible(false);
    }
    engine::UserDefault& defaults = engine::UserDefault::getInstance();
    // The stored value must be read before it is overwritten on the next line, or the first
    // opening could not be told from later ones. A first opening is animated even when the caller
    // asked for no animation, and it schedules the guide.
    const bool opened = defaults.getBoolForKey(kOpenedKey, false);
    defaults.setBoolForKey(kOpenedKey, true);
    const bool animated = animate || !opened;
    // The column starts at (640 + 170, 720 + 150) = (810, 870) with row 6 and climbs by (20, 95) a
    // row, ending with row 1 at (910, 1345), still inside the picture's height of 1440.
    engine::Vec2 point = kMapCentre + kResourceFirstOffset;
    for (const ResourceRow& row : kResourceRows) {
        addResourceItem(langText(row.key), point, row.row, animated);
        point += kResourceStep;
    }
    if (!opened) {
        scheduleOnce(&MinimapView::showFirstOpenGuide, kFirstGuideDelay);
    }
}

// The label and its background go into two different parent nodes at the same point, so both nodes
// must share one coordinate space and be cleared together, as hideResource does.
void MinimapView::addResourceItem(const std::string& text, const engine::Vec2& point, int row, bool animate)
{
    RVLabel* label = RVLabel::create(text, kResourceFontSize);
    label->setColor(kResourceColour);
    label->setMaxScaleXByWidth(kResourceMaxWidth);
    label->setPosition(point);
    m_resourceLabelNode->addChild(label);

    engine::Scale9Sprite* background = RVReloadRes::create_scale_9sprite("word_img_04.png");
    background->setPreferredSize(kResourceBgSize);
    background->setPosition(point);
    m_resourceBgNode->addChild(background);

    if (!animate) {
        return;
    }
    for (engine::Node* node : {static_cast<engine::Node*>(label), static_cast<engine::Node*>(background)}) {
        node->setOpacity(0);
        // Row 1, the topmost, waits 0 s and row 6 waits 0.2 × 5 = 1 s, so the labels appear from
        // the top down. They stop at opacity 178, about 70 percent, which lets the map show
        // through.
        node->runAction(engine::Sequence::create(engine::DelayTime::create(kResourceRowDelay * (row - 1)),
                                                 engine::FadeTo::create(kResourceFadeSeconds, kResourceOpacity)));
    }
}

void MinimapView::showFirstOpenGuide(float /*elapsed*/)
{
    InstructController::share()->setInstruct("");
}

// --- the legend ------------------------------------------------------------------------------------------------

void MinimapView::addLegend()
{
    // The tag marks a legend already built, so a second call changes nothing.
    if (getChildByTag(kLegendTag)) {
        return;
    }
    engine::Node* legend = engine::Node::create();
    legend->setTag(kLegendTag);
    addChild(legend);
    // addLegendItem takes both values by reference, w growing to the widest row and h to the top
    // of the stack. Rows pile upwards, so the first one added is the lowest. If no text is taller
    // than its icon, h runs 10, 48, 94, 140, and the margin below makes it 150.
    int w = 0;
    int h = 10;
    if (player().isInUnion()) {
        addLegendItem(langText("230025"), "word_ico_chengyuan.png", w, h, legend);
        addLegendItem(langText("200277"), "word_ico_mengzhu.png", w, h, legend);
    }
    addLegendItem(langText("200119"), "word_ico_wode.png", w, h, legend);
    w += 15;
    h += 10;
    legend->setContentSize(engine::Size(static_cast<float>(w), static_cast<float>(h)));
    legend->setPosition(
        {(winSize().width - static_cast<float>(w)) * 0.5F, engine::Director::getInstance().getVisibleOrigin().y + 20});
    if (m_showMembers) {
        showLegendEffect();
        if (player().isInUnion() && m_allianceOffMark) {
            m_allianceOffMark->setVisible(false);
        }
    }
}

void MinimapView::addLegendItem(const std::string& label, const std::string& icon, int& w, int& h, engine::Node* legend)
{
    RVLabel* text = RVLabel::create(label);
    text->setColor(kLegendColour);
    text->setAnchorPoint({0, 0.5F});
    text->setHorizontalAlignment(engine::TextHAlignment::Left);
    text->setVerticalAlignment(engine::TextVAlignment::Center);

    // The member icon is drawn smaller than the others, 40 × 0.8 = 32 points, and its row becomes
    // lower to match.
    const int side =
        icon == "word_ico_chengyuan.png" ? static_cast<int>(kLegendIconSide * kMemberIconShare) : kLegendIconSide;
    engine::Sprite* picture = RVReloadRes::create_sprite(icon);
    RVUsualMeths::setSpriteMaxSize(picture, side, false);
    legend->addChild(picture, 2);
    legend->addChild(text, 2);

    const int lw = static_cast<int>(text->getContentSize().width * text->getScaleX());
    const int lh = static_cast<int>(text->getContentSize().height * text->getScaleY());
    // The sizes above include the label's own scale, so w follows the text as drawn. The caller
    // centres the legend by this width once the last row is in.
    w = std::max(w, lw + side + 15);
    const int rowHeight = std::max(lh, side) + 6;
    picture->setPosition({25, static_cast<float>(h + rowHeight / 2)});
    text->setPosition({50, static_cast<float>(h + rowHeight / 2)});
    h += rowHeight;

    engine::Sprite* background = RVReloadRes::create_sprite("march_count_bg.png");
    const engine::Size size = background->getContentSize();
    // An empty picture would make the scale a division by zero; it is then left unscaled.
    if (size.width > 0 && size.height > 0) {
        background->setScaleX(kLegendRowBg.width / size.width);
        background->setScaleY(kLegendRowBg.height / size.height);
    }
    background->setPosition({size.width / 2, text->getPositionY()});
    legend->addChild(background, 1);
}

// Plays the legend according to m_showMembers: a timed show when members are on, a quick fade when
// they are off. The children carry the fades, while the legend node carries the timer that
// finishes them.
void MinimapView::showLegendEffect()
{
    engine::Node* legend = getChildByTag(kLegendTag);
    if (!legend) {
        return;
    }
    // Cancels the timer of an earlier show. Without this, toggling members off and on within six
    // seconds would let the old timer hide the new legend too early.
    legend->stopAllActions();
    if (m_showMembers) {
        legend->setVisible(true);
        for (engine::Node* child : legend->getChildren()) {
            child->stopAllActions();
            child->runAction(engine::Sequence::create(engine::FadeIn::create(kLegendFadeSeconds),
                                                      engine::DelayTime::create(kLegendHoldSeconds),
                                                      engine::FadeOut::create(kLegendFadeSeconds)));
        }
        legend->runAction(engine::Sequence::create(engine::DelayTime::create(kLegendShowSeconds),
                                                   engine::CallFunc::create([this] { endShowLegendEffect(); })));
        return;
    }
    // A legend that has already run its time is hidden, so there is nothing left to fade.
    if (!legend->isVisible()) {
        return;
    }
    for (engine::Node* child : legend->getChildren()) {
        if (child->getOpacity() > 0) {
            child->runAction(engine::FadeOut::create(kLegendHideSeconds));
        }
    }
    legend->runAction(engine::Sequence::create(engine::DelayTime::create(kLegendHideSeconds), engine::Hide::create()));
}

void MinimapView::endShowLegendEffect()
{
    engine::Node* legend = getChildByTag(kLegendTag);
    if (!legend) {
        return;
    }
    legend->stopAllActions();
    // From here on the visible flag, not opacity, keeps the legend off the screen. The children
    // can therefore be made opaque again, and showLegendEffect can tell by the flag that the show
    // is over.
    legend->setVisible(false);
    for (engine::Node* child : legend->getChildren()) {
        child->stopAllActions();
        child->setOpacity(255);
    }
}

// --- the settings panel ----------------------------------------------------------------------------------------

void MinimapView::buildSettingNode()
{
    const engine::Size win = winSize();
    const float originX = engine::Director::getInstance().getVisibleOrigin().x;
    engine::Sprite* openSample = RVReloadRes::create_sprite("word_button_open.png");
    const float openW = openSample->getContentSize().width;
    const bool inAlliance = player().isInUnion();
    // The alliance row takes the lowest place when there is one and pushes the others up: alliance
    // 110, resources 200, fortresses 290. Without it the resources sit at 110 and the fortresses
    // at 200.
    const float y0 = inAlliance ? kSettingFirstYInAlliance : kSettingFirstYAlone;

    m_settingNode = engine::Node::create();
    // The panel is one open button wide and flush with the right edge. On a screen 640 wide with
    // origin 0 and a button 100 wide, the node stands at x 540 and the button's middle at 590.
    m_settingNode->setPosition({win.width - originX - openW, m_backButton->getPositionY() + kSettingRise});
    addChild(m_settingNode);
    m_settingButton = openSample;
    m_settingButton->setPosition(
        {m_settingNode->getPositionX() + openW * 0.5F, m_backButton->getPositionY() + kSettingRise});
    addChild(m_settingButton);

    engine::Scale9Sprite* background = RVReloadRes::create_scale_9sprite("word_img_03.png");
    // Anchored at the bottom middle, so the vertical scale below shortens the background from the
    // top and its foot stays level with the panel's origin.
    background->setAnchorPoint({0.5F, 0});
    background->setPreferredSize(engine::Size(openW * kSettingBgWidthShare, kSettingBgHeight));
    background->setScaleY(inAlliance ? kSettingBgScaleInAlliance : kSettingBgScaleAlone);
    background->setPosition({openW * 0.5F, 0});
    // Opacity 0 is what marks the panel as closed: showSettingNode and resetSettingNode both judge
    // its state by this background.
    background->setOpacity(0);
    m_settingNode->addChild(background, 0, kSettingBgTag);
    const float x = background->getPositionX();

    const auto hitArea = [&](engine::Node* button) {
        engine::LayerColor* area = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), openW, kHitAreaHeight);
        // A colour layer is placed by its lower left corner, so half its size is taken off to
        // centre it on the button. Its alpha is 0, which leaves it invisible, and it gets no tag
        // of its own because it needs no fade.
        area->setPosition(button->getPosition() - engine::Vec2(openW / 2, kHitAreaHeight / 2));
        m_settingNode->addChild(area);
        return area;
    };
    const auto offMark = [&](engine::Node* button, int tag) {
        engine::Sprite* mark = RVReloadRes::create_sprite("word_ico_null.png");
        mark->setAnchorPoint({1, 0});
        mark->setPosition(button->getPosition() + kOffMarkOffset);
        mark->setOpacity(0);
        m_settingNode->addChild(mark, 0, tag);
        return mark;
    };
    const auto button = [&](const char* picture, float y, int tag) {
        engine::Sprite* sprite = RVReloadRes::create_sprite(picture);
        sprite->setPosition({x, y});
        sprite->setOpacity(0);
        m_settingNode->addChild(sprite, 0, tag);
        return sprite;
    };

    if (inAlliance) {
        m_allianceButton = button("word_button_durodedo.png", kSettingAllianceY, kAllianceButtonTag);
        m_allianceHitArea = hitArea(m_allianceButton);
        m_allianceOffMark = offMark(m_allianceButton, kAllianceOffTag);
    }
    m_resourceButton = button("word_button_ziyuan.png", y0, kResourceButtonTag);
    m_resourceHitArea = hitArea(m_resourceButton);
    m_resourceOffMark = offMark(m_resourceButton, kResourceOffTag);
    // On a mark the visible flag says that the layer is off, while opacity follows the opening and
    // closing of the panel. The mark is therefore flagged visible now but not seen until the panel
    // fades in.
    m_resourceOffMark->setVisible(true);
    m_fortressButton = button("word_button_yaosai.png", y0 + kSettingRowStep, kFortressButtonTag);
    m_fortressOffMark = offMark(m_fortressButton, kFortressOffTag);
    m_fortressOffMark->setVisible(true);
}

void MinimapView::showSettingNode()
{
    // Taps are ignored while the panel is moving. resetSettingNode, the last step of both
    // animations, clears the flag again.
    if (m_settingBusy) {
        return;
    }
    m_settingBusy = true;
    engine::Node* background = m_settingNode->getChildByTag(kSettingBgTag);
    if (!background) {
        return;
    }
    const bool open = background->getOpacity() > 0;
    const char* frameName = open ? "word_button_no.png" : "word_button_open.png";
    if (open) {
        m_settingNode->runAction(engine::ScaleTo::create(kSettingFadeSeconds, 1.0F, 0.0F));
        for (engine::Node* child : childrenTagged(m_settingNode, 2, kLastFadedTag)) {
            child->runAction(engine::FadeOut::create(kSettingFadeSeconds));
        }
        // The background carries the closing callback after its own fade. Its opacity is then 0,
        // so resetSettingNode finds the panel closed and hides it.
        background->runAction(
            engine::Sequence::create(engine::FadeOut::create(kSettingFadeSeconds),
                                     engine::CallFunc::create([this] { resetSettingNode(nullptr); })));
    } else {
        m_settingNode->setScaleY(kSettingOpenScaleY);
        // resetSettingNode hid the node after the last closing, so it must be visible again before
        // the fades and the scaling can be seen.
        m_settingNode->setVisible(true);
        background->runAction(engine::FadeIn::create(kSettingOpenFade));
        for (engine::Node* child : childrenTagged(m_settingNode, 2, kLastFadedTag)) {
            child->runAction(engine::FadeIn::create(kSettingOpenFade));
        }
        // The fades take 0.1 s, while the panel waits 0.08 s and then springs from 0.7 to full
        // height in 0.3 s. The callback thus comes at about 0.38 s, with the background already
        // opaque, and the panel stays visible.
        m_settingNode->runAction(engine::Sequence::create(
            engine::DelayTime::create(kSettingOpenDelay),
            engine::EaseBackOut::create(engine::ScaleTo::create(kSettingOpenSeconds, 1.0F, 1.0F)),
            engine::CallFunc::create([this] { resetSettingNode(nullptr); })));
    }
    // If the frame is not in the cache, the button keeps its present picture.
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().findSpriteFrame(frameName)) {
        m_settingButton->setSpriteFrame(frame);
    }
}

void MinimapView::resetSettingNode(engine::Ref* /*object*/)
{
    m_settingBusy = false;
    m_settingNode->stopAllActions();
    for (engine::Node* child : childrenTagged(m_settingNode, 1, kLastStoppedTag)) {
        child->stopAllActions();
    }
    engine::Node* background = m_settingNode->getChildByTag(kSettingBgTag);
    // The same line ends both animations: an opaque background keeps the panel on screen, a faded
    // or absent one hides it.
    m_settingNode->setVisible(background && background->getOpacity() > 0);
}
