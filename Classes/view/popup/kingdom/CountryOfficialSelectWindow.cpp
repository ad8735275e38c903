// The king's player picker: creation and layout, the member and applicant requests and their replies, the rank
// groups and their rows, the pick with its confirmation and the world operation of the mode, the results, and the
// search box. The row and card cells are in CountryInfoMembersCell.cpp.
#include "view/popup/kingdom/CountryOfficialSelectWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/QuickPositioningController.h"
#include "model/OfficeDataInfo.h"
#include "model/PlayerDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/ListRowSizes.h"
#include "view/popup/ListSpinner.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/MemberWindowParts.h"
#include "view/popup/kingdom/UserSearchView.h"
#include "view/popup/kingdom/bossCountryWindow.h"
#include "view/popup/player/RoleInfoWindow.h"
#include "view/popup/player/RoleKingdomInfoWindow.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/widgets/EditBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The same list is walked twice: init loads these sheets and the cleanup function set there
// releases them, so loads and releases stay paired when an entry is added or removed.
constexpr int kCommonSheets[] = {505, 520};
constexpr float kBackgroundStart = -500;
const engine::Size kSearchBoxSize(520, 44);
constexpr int kSearchMaxLength = 20;
constexpr float kSearchFontSize = 24;
// One flag per group position, R5 first, used when nothing has been stored yet. It must agree with
// the initial s_groupOpenFlags: the R5 group starts open, the rest closed.
constexpr const char* kDefaultStates = "1,0,0,0,0,0";
// Rank 0 marks both the applicants' group title and the applicant records themselves, so the same
// match by rank that fills the member groups fills this one too.
constexpr int kApplicantsRank = 0;
// The tests against this are strict, so a rank of 4 or 5 passes and 3 does not.
constexpr int kOfficerRank = 3;
constexpr int kTopZ = std::numeric_limits<int>::max();

struct Group {
    int32_t rank;
    const char* key;
};
// The order here is the order on the page and also the index into the open flags: R5 is position 0
// and R1 position 4. Reordering the entries would attach stored flags to the wrong groups.
constexpr Group kGroups[] = {{5, "230308"}, {4, "230307"}, {3, "230306"}, {2, "230305"}, {1, "230304"}};

const PlayerDataInfo& player()
{
    return WorldData::shared()->playerInfo;
}

void hint(const std::string& text)
{
    RVUsualMeths::flyTip("", "", text, 7, 0, false, kTopZ);
}

/// The title keys of the page by mode, and of the search page it opens.
const char* titleKey(int32_t mode)
{
    // A mode outside these three yields an empty key, and the switches that act on a pick or a
    // search return early for it.
    switch (mode) {
    case CountryOfficialSelectWindow::kGiftMode:
        return "180020";
    case CountryOfficialSelectWindow::kAppointMode:
        return "180117";
    case CountryOfficialSelectWindow::kAbdicateMode:
        return "180019";
    default:
        return "";
    }
}

/// A number the dictionary holds as an engine integer or as decimal text; 0 without one.
int64_t numberOf(const engine::Dictionary* dict, const char* key)
{
    // Looks for an integer object first and falls back to parsing the text. A null dictionary is
    // caught here, and a missing key fails the cast and takes the text path.
    engine::Ref* value = dict ? dict->objectForKey(key) : nullptr;
    if (const auto* number = dynamic_cast<const engine::Integer*>(value)) {
        return number->getValue();
    }
    return dict ? dict->valueForKey(key).longValue() : 0;
}

// Narrows to 32 bits, so it suits ids and ranks but not values that may exceed that range.
int32_t intOf(const engine::Dictionary* dict, const char* key)
{
    return static_cast<int32_t>(numberOf(dict, key));
}

std::string textOf(const engine::Dictionary* dict, const char* key)
{
    return dict ? dict->valueForKey(key).getString() : std::string();
}

} // namespace

CountryOfficialSelectWindow::CountryOfficialSelectWindow() = default;

CountryOfficialSelectWindow::~CountryOfficialSelectWindow()
{
    // The member reply observer is registered by hand with a lambda that captures this, so it has
    // to be gone before the object is. onExit removes it as well; this covers a window destroyed
    // by another route.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, "GET_ALLIANCE_MEMBERS");
}

CountryOfficialSelectWindow* CountryOfficialSelectWindow::create(const std::string& allianceId,
                                                                 engine::Dictionary* data, bool anyAlliance,
                                                                 int32_t mode)
{
    auto* window = new CountryOfficialSelectWindow();
    // The four fields are filled in before init because init reads the alliance, the mode and
    // m_anyAlliance to decide whether the page gets an applicants group.
    window->m_dataDict = data;
    window->setAllianceId(allianceId);
    window->m_anyAlliance = anyAlliance;
    window->m_mode = mode;
    if (!window->init()) {
        // autorelease has not been called yet at this point, so a window whose init failed is
        // deleted directly.
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

namespace {
/// The open state of each group position (R5 first, the applicants last), shared by every picker.
std::array<int32_t, CountryOfficialSelectWindow::kGroupCount> s_groupOpenFlags = {1, 0, 0, 0, 0, 0};
} // namespace

// Returned by reference on purpose: init and refreshShowData write through it, and newGroup,
// refreshTitleStatus and saveGroupStates read from it.
std::array<int32_t, CountryOfficialSelectWindow::kGroupCount>& CountryOfficialSelectWindow::groupOpenFlags()
{
    return s_groupOpenFlags;
}

bool CountryOfficialSelectWindow::listsOwnAlliance() const
{
    // Both sides are compared as text, so m_allianceId has to be in the same form as the player's
    // own id. This result gates the applicants, their request and the saving of the group states.
    return player().isInUnion() && player().getAllianceId() == m_allianceId;
}

// Builds a title as a UnionInfoMember so that it can sit in the same row list as real members; the
// title flag is what placeInRows uses to tell them apart. The position indexes the open flags
// without a bounds check and must stay below kGroupCount.
UnionInfoMember* CountryOfficialSelectWindow::newGroup(int32_t rank, const std::string& title, int position)
{
    auto* group = new UnionInfoMember();
    // The caller has to take its own reference soon; the callers here do so by putting the result
    // into m_groupList.
    group->autorelease();
    group->setRank(rank);
    group->setAllianceTitle(title);
    group->setIsTitle(true);
    group->setOpen(groupOpenFlags()[static_cast<size_t>(position)] != 0);
    return group;
}

bool CountryOfficialSelectWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    for (const int sheet : kCommonSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    // The lambda captures nothing, so the release does not depend on the window still being intact
    // when the cleanup runs.
    setCleanupFunction([] {
        for (const int sheet : kCommonSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
    });
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    // A missing picture or texture just leaves the page without the tiled background. The texture
    // test is needed because the batch node is created from it.
    if (engine::SpriteFrame* frame = RVReloadRes::load_resource("technology_09.png"); frame && frame->getTexture()) {
        engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(frame->getTexture());
        for (float y = kBackgroundStart; y < screen.height;) {
            engine::Sprite* tile = engine::Sprite::createWithSpriteFrame(frame);
            // A tile without height would leave y where it is and the loop would not end, so it
            // stops here.
            if (tile == nullptr || tile->getContentSize().height <= 0) {
                break;
            }
            tile->setAnchorPoint(engine::Vec2(0, 1));
            tile->setPosition(engine::Vec2(0, y));
            batch->addChild(tile);
            y = std::trunc(y + tile->getContentSize().height);
        }
        addChild(batch);
    }
    // Connects the members named in bindLayout. The code below tests the ones it uses for null,
    // because a layout may lack some of them.
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    m_loadingSprite = nullptr;
    setContentSize(root ? root->getContentSize() : screen);

    // The list grows by what the screen has beyond the layout's height; the layout hangs it from its top edge.
    const float extra = screen.height - (root ? root->getContentSize().height : screen.height);
    if (m_listBg9Spr) {
        // For a layout 852 high on a screen 1136 high, extra is 284 and the background grows by
        // that much. On a screen shorter than the layout extra is negative and the list shrinks;
        // without a root it is 0.
        const engine::Size size = m_listBg9Spr->getContentSize();
        m_listBg9Spr->setContentSize({size.width, size.height + extra});
        if (m_infoList) {
            // The container keeps its own width but takes the height and position of the
            // background. This has to precede the creation of the table below, which takes its
            // view size from the container.
            m_infoList->setContentSize({m_infoList->getContentSize().width, m_listBg9Spr->getContentSize().height});
            m_infoList->setPosition(m_listBg9Spr->getPosition());
        }
    }

    // The table's data source methods read m_rowList without a null test, so it must exist before
    // the table is created.
    m_rowList = engine::Array::create();
    if (m_infoList) {
        m_tableView = engine::TableView::create(this, m_infoList->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setTouchPriority(kTableTouchPriority);
        m_tableView->setDelegate(this);
        m_infoList->addChild(m_tableView);
    }

    // The stored text overwrites the shared flags, and this has to happen before the groups are
    // built because newGroup copies its open state from them. For example "1,0,1,0,0,0" opens R5
    // and R3.
    std::string stored = engine::UserDefault::getInstance().getStringForKey(std::string(kGroupStatesKey), "");
    if (stored.empty()) {
        stored = kDefaultStates;
    }
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(stored, ",", parts);
    // Surplus parts are ignored, and a text that is too short leaves the remaining flags as an
    // earlier picker left them. A part that is not a number reads as 0, closed.
    for (size_t i = 0; i < parts.size() && i < groupOpenFlags().size(); ++i) {
        groupOpenFlags()[i] = static_cast<int32_t>(std::strtol(parts[i].c_str(), nullptr, 10));
    }

    // These are the titles of the player's own alliance, indexed by rank - 1, so R5 is at index 4.
    // An empty title falls back to the standard text, and a member reply that carries rank names
    // replaces them later.
    const auto& titles = player().alliance.rankTitles;
    int position = 0;
    for (const Group& group : kGroups) {
        const std::string& custom = titles[static_cast<size_t>(group.rank - 1)];
        m_groupList.emplace_back(newGroup(group.rank, custom.empty() ? langText(group.key) : custom, position++));
    }
    // Five groups have been added by now, so position is 5 and the applicants land at index 5,
    // where generalDataHandle looks for them. They are offered in gift mode alone, to a player of
    // rank 4 or 5 viewing his own alliance.
    if (!m_anyAlliance && listsOwnAlliance() && player().alliance.rank > kOfficerRank && m_mode == kGiftMode) {
        m_groupList.emplace_back(newGroup(kApplicantsRank, langText("230302"), position));
    }

    m_searchEditBox =
        engine::EditBox::create(kSearchBoxSize, RVReloadRes::create_scale_9sprite("duihua_shurukuang.png"));
    if (m_searchEditBox) {
        m_searchEditBox->setMaxLength(kSearchMaxLength);
        m_searchEditBox->setFontSize(kSearchFontSize);
        m_searchEditBox->setFontColor(engine::Color3B(0, 0, 0));
        m_searchEditBox->setReturnType(engine::KeyboardReturnType::Done);
        m_searchEditBox->setInputFlag(engine::EditBoxInputFlag::InitialCapsSentence);
        m_searchEditBox->setText("");
        m_searchEditBox->setPlaceHolder("");
        if (m_searchNode) {
            m_searchNode->addChild(m_searchEditBox);
        }
    }
    if (m_tipsText2) {
        m_tipsText2->setString(langText("180040"));
    }
    // Tells refreshPosition that there is no earlier scroll position worth keeping on the first
    // fill.
    m_firstRefresh = true;
    return true;
}

void CountryOfficialSelectWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listBg9Spr", m_listBg9Spr);
    // Either name binds the list container; a layout has one of them.
    bind.member("m_listContainerNode", m_infoList);
    bind.member("m_infoList", m_infoList);
    bind.member("m_searchNode", m_searchNode);
    bind.member("m_tipsText2", m_tipsText2);
    bind.member("m_tipsText1", m_tipsText1);
    bind.member("m_viewBg", m_viewBg);
    bind.handler("onSearchClick", this, &CountryOfficialSelectWindow::onSearchClickHandle);
}

void CountryOfficialSelectWindow::onEnter()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageUiType);
    }
    BasePopWindow::onEnter();
    setWindowTitleName(langText(titleKey(m_mode)), "");
    // Sends the first request. The observer for the member reply is registered inside this call,
    // not in the list below.
    dealUpDatePlayerUnionInfo();
    observeUntilExit("msg_alliance_member_data", &CountryOfficialSelectWindow::refreshMemberList);
    observeUntilExit("alliance_rank_title_click", &CountryOfficialSelectWindow::refreshShowData);
    // The cast selects the overload of update that takes an object, because the bare name could
    // also mean the per-frame update of a node.
    observeUntilExit("msg_alliance_data_change", static_cast<void (CountryOfficialSelectWindow::*)(engine::Ref*)>(
                                                     &CountryOfficialSelectWindow::update));
    observeUntilExit("msg_alliance_Leader_change", &CountryOfficialSelectWindow::changeUnionLeader);
    observeUntilExit("msg_alliance_accept_one_player", &CountryOfficialSelectWindow::acceptOnePlayerHandle);
    observeUntilExit("NeedSendGetAllianceInfo", &CountryOfficialSelectWindow::dealUpDatePlayerUnionInfo);
    observeUntilExit("msg.teleport.invite.suc", &CountryOfficialSelectWindow::onTeleportInvited);
    observeUntilExit("msg_union_open_player_info", &CountryOfficialSelectWindow::getPlayerInfoCallBack);
    observeUntilExit("FINISH_PICKING_PLAYER", &CountryOfficialSelectWindow::onSelectOneUser);
    observeUntilExit("USER_SELECTED_BY_SEARCH", &CountryOfficialSelectWindow::getUserSelectedBySearch);
    observeUntilExit("KINGDOM_SEND_GIFT_BACK", &CountryOfficialSelectWindow::sendCountryGiftBack);
    observeUntilExit("KINGDOM_OFFICER_APPOINT_BACK", &CountryOfficialSelectWindow::officerAppointBack);
    observeUntilExit("KINGDOM_KING_ABDICATE_BACK", &CountryOfficialSelectWindow::kingAbdicateBack);
    claimTouches(kTouchPriority, false);
}

void CountryOfficialSelectWindow::onExit()
{
    // The flags are shared by the pickers in memory, but they are written to disk just for the
    // player's own alliance. Toggles made while viewing another alliance do not reach the stored
    // setting from here.
    if (listsOwnAlliance()) {
        saveGroupStates();
    }
    // This observer was not registered through observeUntilExit, so it has to be taken off by
    // hand. The spinner goes too, since the reply that would have removed it will no longer be
    // heard.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, "GET_ALLIANCE_MEMBERS");
    removeLoadAni();
    BasePopWindow::onExit();
}

void CountryOfficialSelectWindow::saveGroupStates() const
{
    std::string text;
    for (const int32_t flag : groupOpenFlags()) {
        // Joins the flags with commas in position order, the form that init splits again: with R5
        // and R2 open the text is "1,0,0,1,0,0".
        text += (text.empty() ? "" : ",") + std::to_string(flag);
    }
    engine::UserDefault::getInstance().setStringForKey(std::string(kGroupStatesKey), text);
    engine::UserDefault::getInstance().flush();
}

// --- requests and replies ------------------------------------------------------------------------------------------

void CountryOfficialSelectWindow::dealUpDatePlayerUnionInfo()
{
    // The rows on show hold their own references to the members, so they stay drawable until the reply rebuilds them.
    m_memberList.clear();
    // With m_anyAlliance set the members are requested even for a player who has no alliance;
    // otherwise he must belong to one.
    if (m_anyAlliance || player().isInUnion()) {
        auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
        // This method runs again after an applicant is accepted and on demand. Without the
        // removal, repeated calls could leave several observers, and one reply would be handled
        // more than once.
        bus->removeObserver(this, "GET_ALLIANCE_MEMBERS");
        bus->addObserver(
            this, [this](engine::Ref* object) { getUnionMembers(object); }, "GET_ALLIANCE_MEMBERS");
        DceAllianceOpt request;
        request.set_type(AllianceOp::Members);
        // The request carries the id as a number; text that does not start with digits becomes 0.
        request.set_allianceid(static_cast<int32_t>(std::strtol(m_allianceId.c_str(), nullptr, 10)));
        member_parts::send(request);
        addLoadAni();
    }
    // Applicants come back through a callback on the NetManager, not through the observer used for
    // members, so the two replies are handled independently of each other.
    if (!m_anyAlliance && listsOwnAlliance() && player().alliance.rank > kOfficerRank) {
        NetManager::getInstance()->setCallbackFunc(
            engine::CallFuncO::create(this, &CountryOfficialSelectWindow::GetAppUnionMembers, nullptr));
        DceAllianceOpt request;
        request.set_type(AllianceOp::Applicants);
        request.set_page(1);
        member_parts::send(request);
    }
}

// Rebuilds the member list from the reply, sorts it, then has generalDataHandle lay out the rows
// and refreshPosition show them. The lists are emptied before the error check, so a failed reply
// leaves an empty table and not outdated members.
void CountryOfficialSelectWindow::getUnionMembers(engine::Ref* object)
{
    removeLoadAni();
    m_rowList->removeAllObjects();
    m_memberList.clear();
    m_applicantList.clear();
    engine::Dictionary* reply = RVUsualMeths::dynamciCaseDict(object);
    if (reply->objectForKey("errorcode") != nullptr) {
        // The rows went with the lists: the table must not go on showing them.
        if (m_tableView) {
            m_tableView->reloadData();
        }
        return;
    }
    if (auto* names = reply->objectAs<engine::Dictionary>("rankName"); names && !names->empty()) {
        m_rankNames.clear();
        // Only groups with a rank of at least 1 take a name from the reply, so the applicants'
        // title keeps its own text. A rank that the reply leaves out keeps the title it had.
        for (const SafeObject<UnionInfoMember>& group : m_groupList) {
            const std::string key = std::to_string(group->getRank());
            if (group->getRank() >= 1 && names->objectForKey(key) != nullptr) {
                group->setAllianceTitle(names->valueForKey(key).getString());
            }
        }
        // Stored from R5 down to R1, matching the order of the groups and not the rank - 1 order
        // of the player's rankTitles.
        for (const char* key : {"5", "4", "3", "2", "1"}) {
            m_rankNames.push_back(names->valueForKey(key).getString());
        }
    }
    auto* list = reply->objectAs<engine::Array>("list");
    int32_t rank3 = 0;
    int32_t rank4 = 0;
    // A reply without a list passes through with no members; the group titles are still shown,
    // each with a count of 0.
    for (size_t i = 0; list && i < list->count(); ++i) {
        const engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(list->objectAtIndex(i));
        auto* member = new UnionInfoMember();
        member->autorelease();
        member->setRank(entry->valueForKey("rank").intValue());
        member->setName(entry->valueForKey("name").getString());
        member->setUid(entry->valueForKey("uid").getString());
        const double power = entry->valueForKey("power").doubleValue();
        // Power arrives as a double and may exceed 32 bits, and converting an out-of-range double
        // to an integer is undefined in C++. So 3000000000 becomes 2147483647, and a negative
        // value becomes 0.
        const auto clamped = static_cast<int32_t>(std::clamp(power, 0.0, double{std::numeric_limits<int32_t>::max()}));
        member->setPower(clamped);
        member->setPoints(clamped);
        member->setKills(entry->valueForKey("kills").intValue());
        member->setPointId(entry->valueForKey("pointId").intValue());
        member->setMainCityLv(entry->valueForKey("mainCityLv").intValue());
        member->setOffLineTime(entry->valueForKey("offLineTime").intValue());
        // With m_anyAlliance set everyone counts as online, so the sort below comes down to power
        // alone.
        member->setOnline(m_anyAlliance || entry->valueForKey("online").boolValue());
        const std::string head = entry->valueForKey("pic").getString();
        member->setHead(head);
        member->setPicIndex(RVUsualMeths::getPortraitIndexByPic(head, false));
        member->setPic(member_parts::portraitPicture(head));
        member->setAllianceId(m_allianceId);
        member->setIsManager(false);
        member->setIsTitle(false);
        m_memberList.emplace_back(member);
        rank3 += member->getRank() == 3 ? 1 : 0;
        rank4 += member->getRank() == 4 ? 1 : 0;
    }
    // The counts of ranks 3 and 4 are kept and passed to UnionManager for the player's own
    // alliance only; numbers from another alliance would otherwise replace his. A reply without a
    // list leaves the old counts alone.
    if (list && player().getAllianceId() == m_allianceId) {
        m_rank3Count = rank3;
        m_rank4Count = rank4;
        UnionManager::getInstance()->setUnionRankNum(3, rank3);
        UnionManager::getInstance()->setUnionRankNum(4, rank4);
    }
    // Online members come first, and within each half the stronger ones. An online member with
    // power 100 is placed before an offline one with 900. The stable sort keeps the order of the
    // reply for equal entries.
    std::stable_sort(m_memberList.begin(), m_memberList.end(),
                     [](const SafeObject<UnionInfoMember>& a, const SafeObject<UnionInfoMember>& b) {
                         if (a->getOnline() != b->getOnline()) {
                             return a->getOnline();
                         }
                         return a->getPower() > b->getPower();
                     });
    // The order matters: the rows must be complete before refreshPosition reloads the table, since
    // the table reads them directly.
    generalDataHandle();
    refreshPosition();
}

// The argument is not used; the applicants are taken from UnionManager, which has to hold them by
// the time this callback runs. They are not sorted here and follow the order of that container.
void CountryOfficialSelectWindow::GetAppUnionMembers(engine::Ref* /*object*/)
{
    removeLoadAni();
    m_rowList->removeAllObjects();
    m_applicantList.clear();
    for (const auto& [uid, applicant] : UnionManager::getInstance()->applicants) {
        if (!applicant) {
            continue;
        }
        auto* member = new UnionInfoMember();
        member->autorelease();
        // The rank that places the record under the applicants' title. The manager flag set below
        // is true for applicants and false for members.
        member->setRank(kApplicantsRank);
        member->setName(applicant->name);
        member->setPoints(0);
        member->setKills(0);
        member->setPointId(applicant->pointId);
        member->setMainCityLv(applicant->mainCityLv);
        member->setPicIndex(RVUsualMeths::getPortraitIndexByPic(applicant->pic, false));
        member->setPic(member_parts::portraitPicture(applicant->pic));
        member->setHead(applicant->pic);
        member->setUid(applicant->uid);
        // Clamped for the same reason as a member's power: the source is a double and the field
        // has 32 bits.
        member->setPower(
            static_cast<int32_t>(std::clamp(applicant->power, 0.0, double{std::numeric_limits<int32_t>::max()})));
        member->setIsManager(true);
        member->setIsTitle(false);
        member->setOnline(false);
        m_applicantList.emplace_back(member);
    }
    generalDataHandle();
    refreshPosition();
}

// Redraws the rows from the member objects already in them, without regrouping. A change of rank
// or open state has to go through generalDataHandle instead.
void CountryOfficialSelectWindow::refreshMemberList()
{
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

void CountryOfficialSelectWindow::acceptOnePlayerHandle()
{
    // Asks the server again instead of moving the record locally, because an accepted applicant
    // leaves one list and joins the other.
    dealUpDatePlayerUnionInfo();
}

void CountryOfficialSelectWindow::onTeleportInvited()
{
    if (m_mode == kAppointMode || m_mode == kAbdicateMode) {
        PopupWindowManager::getInstance()->goBackPopupView(nullptr);
    }
}

// Accepts two kinds of message. A string is the uid of a record to reset, looked up in both lists;
// a dictionary carries a playerId and a new rank. Anything else just rebuilds the rows.
void CountryOfficialSelectWindow::update(engine::Ref* object)
{
    m_rowList->removeAllObjects();
    if (auto* uid = dynamic_cast<engine::String*>(object)) {
        for (auto* list : {&m_memberList, &m_applicantList}) {
            const auto found = std::find_if(list->begin(), list->end(), [&](const SafeObject<UnionInfoMember>& m) {
                return m->getUid() == uid->getString();
            });
            if (found != list->end()) {
                (*found)->reset();
            }
        }
    } else if (auto* change = dynamic_cast<engine::Dictionary*>(object)) {
        const std::string playerId = textOf(change, "playerId");
        const int32_t rank = intOf(change, "rank");
        const auto found = std::find_if(m_memberList.begin(), m_memberList.end(),
                                        [&](const SafeObject<UnionInfoMember>& m) { return m->getUid() == playerId; });
        if (found != m_memberList.end()) {
            // The old rank is read before it is overwritten so that the counts move with the
            // member. A promotion from 3 to 4 lowers m_rank3Count and raises m_rank4Count by one;
            // an unchanged rank takes off one and puts it back.
            const int32_t old = (*found)->getRank();
            m_rank3Count -= old == 3 ? 1 : 0;
            m_rank4Count -= old == 4 ? 1 : 0;
            m_rank3Count += rank == 3 ? 1 : 0;
            m_rank4Count += rank == 4 ? 1 : 0;
            (*found)->setRank(rank);
            UnionManager::getInstance()->setUnionRankNum(3, m_rank3Count);
            UnionManager::getInstance()->setUnionRankNum(4, m_rank4Count);
        }
    }
    generalDataHandle();
    refreshPosition();
}

// The member named by playerId takes the rank in the message, and the player's own record, when it
// is a different one, becomes rank 5. Rows are grouped by rank, so they are rebuilt afterwards.
void CountryOfficialSelectWindow::changeUnionLeader(engine::Ref* object)
{
    m_rowList->removeAllObjects();
    if (auto* change = dynamic_cast<engine::Dictionary*>(object)) {
        const std::string playerId = textOf(change, "playerId");
        const int32_t rank = intOf(change, "rank");
        for (const SafeObject<UnionInfoMember>& member : m_memberList) {
            if (member->getUid() == playerId) {
                member->setRank(rank);
            } else if (member->getUid() == player().uid) {
                member->setRank(5);
            }
        }
    }
    generalDataHandle();
    refreshPosition();
}

void CountryOfficialSelectWindow::getPlayerInfoCallBack(engine::Ref* object)
{
    auto* dict = dynamic_cast<engine::Dictionary*>(object);
    if (dict == nullptr || dict->objectForKey("errorCode") != nullptr) {
        return;
    }
    // A separate record is filled from the reply, so showing somebody else's details does not
    // touch the player's own data in WorldData.
    auto* record = new PlayerDataInfo();
    record->autorelease();
    record->updateDataInfo(dict);
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    if (record->uid == player().uid) {
        popups->addPopupInView(RoleKingdomInfoWindow::create(record, 0), true, false, false);
    } else {
        popups->addPopupInView(RoleInfoWindow::create(record, 0), true, false, false);
    }
}

// Remembers the pick and asks for confirmation in the words of the mode. Nothing is sent until the
// player agrees, when sendUid uses the two stored fields; an unknown mode asks nothing.
void CountryOfficialSelectWindow::onSelectOneUser(engine::Ref* object)
{
    const engine::Dictionary* pick = RVUsualMeths::dynamciCaseDict(object);
    m_pickedUid = textOf(pick, "userid");
    m_pickedName = textOf(pick, "username");
    RegionalController* texts = RegionalController::shared();
    std::string question;
    switch (m_mode) {
    case kGiftMode:
        question = texts->getLangForKey2("180111", textOf(m_dataDict, "giftname"), m_pickedName);
        break;
    case kAppointMode: {
        std::string held;
        bool holds = false;
        // Looks for a post the picked player already holds, so that the question can name it next
        // to the new one. The empty uid test keeps a post without a holder from matching a pick
        // without an id. There is no break, so the last match would supply the name.
        for (engine::Ref* item : *KingOfficerControl::getInstance()->getOfficers()) {
            auto* office = dynamic_cast<OfficeDataInfo*>(item);
            if (office && !m_pickedUid.empty() && office->holderUid == m_pickedUid) {
                held = office->name;
                holds = true;
            }
        }
        question = holds ? texts->getLangForKey3("180124", m_pickedName, held, textOf(m_dataDict, "officename"))
                         : texts->getLangForKey2("180118", m_pickedName, textOf(m_dataDict, "officename"));
        break;
    }
    case kAbdicateMode:
        question = texts->getLangForKey1("180076", m_pickedName);
        break;
    default:
        return;
    }
    YesNoPanel::showPanel(question, engine::CallFunc::create(this, &CountryOfficialSelectWindow::sendUid), 0, false,
                          nullptr, nullptr, "", "");
}

// Runs when the question is confirmed and builds the request from m_pickedUid and the data given
// to create. An unknown mode returns before anything is sent. The outcome arrives later as one of
// the three result messages observed in onEnter.
void CountryOfficialSelectWindow::sendUid()
{
    DceWorldOpt request;
    switch (m_mode) {
    case kGiftMode:
        request.set_type(WorldOp::GiveKingGift);
        // Without the data dictionary or the key this sends 0.
        request.set_giftid(intOf(m_dataDict, "giftid"));
        break;
    case kAppointMode:
        request.set_type(WorldOp::AppointOfficer);
        request.set_officeid(intOf(m_dataDict, "officeid"));
        break;
    case kAbdicateMode:
        request.set_type(WorldOp::HandOverThrone);
        break;
    default:
        return;
    }
    request.set_taruserid(m_pickedUid);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

namespace {
// A reply counts as a success only if it carries an integer object equal to 0; a missing object or
// another type is treated as a failure.
bool succeeded(engine::Ref* object)
{
    const auto* code = dynamic_cast<engine::Integer*>(object);
    return code != nullptr && code->getValue() == 0;
}
} // namespace

// The page stays open after a gift, so another player can be picked straight away; an appointment
// closes it.
void CountryOfficialSelectWindow::sendCountryGiftBack(engine::Ref* object)
{
    if (succeeded(object)) {
        hint(langText("180112"));
    }
}

void CountryOfficialSelectWindow::officerAppointBack(engine::Ref* object)
{
    if (succeeded(object)) {
        hint(langText("180119"));
        PopupWindowManager::getInstance()->goBackPopupView(nullptr);
    }
}

void CountryOfficialSelectWindow::kingAbdicateBack(engine::Ref* object)
{
    if (!succeeded(object)) {
        return;
    }
    // Set before the new page is created below, so that the page is built from the changed local
    // state.
    WorldData::shared()->playerInfo.officer = "0";
    // The management page below decided the king's buttons once, when it was built: stepping back to it would still
    // show the king's bar and the king's view of the posts to a player who is no longer king. A fresh one shows the
    // government as he now sees it.
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    // This window is among the popups removed, so the code after this line relies on the local
    // pointer and touches no member.
    popups->removeAllPopupView();
    popups->addPopupInView(bossCountryWindow::create(), true, false, false);
}

void CountryOfficialSelectWindow::onSearchClickHandle()
{
    m_searchKey = m_searchEditBox ? m_searchEditBox->getText() : "";
    const char* key = titleKey(m_mode);
    engine::Dictionary* args = engine::Dictionary::create();
    args->setObject(engine::String::create(m_searchKey), "searchKey");
    // Gift mode passes the bare key as the title, while the other two modes pass the text looked
    // up for it.
    args->setObject(engine::String::create(m_mode == kGiftMode ? std::string(key) : langText(key)), "viewTitle");
    // Copies one entry of the picker's data into the arguments and reports whether it was there.
    // The gift and appoint modes need both of their entries, and if either is missing the method
    // returns without opening the search page.
    const auto copy = [&](const char* name) {
        engine::Ref* value = m_dataDict ? m_dataDict->objectForKey(name) : nullptr;
        if (value != nullptr) {
            args->setObject(value, name);
        }
        return value != nullptr;
    };
    std::string mode;
    switch (m_mode) {
    case kGiftMode:
        if (!copy("giftid") || !copy("giftname")) {
            return;
        }
        mode = UserSearchView::kGiftMode;
        break;
    case kAppointMode:
        if (!copy("officeid") || !copy("officename")) {
            return;
        }
        mode = UserSearchView::kAppointMode;
        break;
    case kAbdicateMode:
        mode = UserSearchView::kAbdicateMode;
        break;
    default:
        return;
    }
    PopupWindowManager::getInstance()->addPopupInView(UserSearchView::create(args, mode), true, false, false);
    // Emptied only once the search page has been opened, so an early return above leaves the typed
    // text in place.
    if (m_searchEditBox) {
        m_searchEditBox->setText("");
    }
}

// --- rows ------------------------------------------------------------------------------------------------------------

int32_t CountryOfficialSelectWindow::getMemberNumByRankBack(int32_t rank) const
{
    return static_cast<int32_t>(std::count_if(m_memberList.begin(), m_memberList.end(),
                                              [rank](const auto& m) { return m->getRank() == rank; }));
}

int32_t CountryOfficialSelectWindow::getAppNumByRankBack(int32_t rank) const
{
    return static_cast<int32_t>(std::count_if(m_applicantList.begin(), m_applicantList.end(),
                                              [rank](const auto& m) { return m->getRank() == rank; }));
}

// Lays the records of one rank out in rows of two, continuing the last row of m_rowList. Three
// members A, B and C after a title give the rows [title], [A, B] and [C].
void CountryOfficialSelectWindow::placeInRows(const std::vector<SafeObject<UnionInfoMember>>& list, int32_t rank,
                                              bool onlineFirst)
{
    for (const SafeObject<UnionInfoMember>& member : list) {
        if (member->getRank() != rank) {
            continue;
        }
        auto* last = dynamic_cast<engine::Array*>(m_rowList->lastObject());
        auto* first = last ? last->objectAt<UnionInfoMember>(0) : nullptr;
        // A new row is started when there is none yet, when the last one is full, or when it holds
        // a group title, which has its row to itself.
        if (last == nullptr || last->count() >= 2 || first == nullptr || first->getIsTitle()) {
            m_rowList->addObject(engine::Array::create({member.getObject()}));
            continue;
        }
        // An online member joining a row begun by an offline one takes the first place. Right
        // after a reply the list is sorted online first and this does not arise; it matters if
        // states change later.
        if (onlineFirst && member->getOnline() && !first->getOnline()) {
            // Emptying the row drops its reference to the first member, so this one keeps it alive
            // until it is added again.
            SafeObject<UnionInfoMember> kept(first);
            last->removeAllObjects();
            last->addObject(member.getObject());
            last->addObject(kept.getObject());
        } else {
            last->addObject(member.getObject());
        }
    }
}

// Rebuilds m_rowList from the groups, the two lists and the open states, without touching the
// table. Callers follow it with refreshPosition, which makes the change visible.
void CountryOfficialSelectWindow::generalDataHandle()
{
    m_rowList->removeAllObjects();
    // The first five entries are treated as rank groups and the one at index 5 as the applicants,
    // so m_groupList has to keep that layout.
    for (size_t i = 0; i < m_groupList.size() && i < 5; ++i) {
        UnionInfoMember* group = m_groupList[i];
        // The count covers the whole rank and is set for closed groups too, whose title row is
        // still shown.
        group->setAppNum(getMemberNumByRankBack(group->getRank()));
        m_rowList->addObject(engine::Array::create({group}));
        if (group->getOpen()) {
            placeInRows(m_memberList, group->getRank(), true);
        }
    }
    if (m_groupList.size() > 5) {
        const int32_t count = getAppNumByRankBack(kApplicantsRank);
        // Unlike the rank groups, the applicants' title is left out altogether when there is
        // nobody to list.
        if (count > 0) {
            UnionInfoMember* group = m_groupList[5];
            group->setAppNum(count);
            m_rowList->addObject(engine::Array::create({group}));
            if (group->getOpen()) {
                placeInRows(m_applicantList, kApplicantsRank, false);
            }
        }
    }
}

// Toggles the group whose title was clicked. The shared flag is updated along with the group,
// because the flag is what onExit saves and what the next picker starts from.
void CountryOfficialSelectWindow::refreshShowData(engine::Ref* object)
{
    m_rowList->removeAllObjects();
    const engine::Dictionary* click = RVUsualMeths::dynamciCaseDict(object);
    // A click without a rank reads as 0, which is the rank of the applicants' group.
    const int32_t rank = intOf(click, "rank");
    for (size_t i = 0; i < m_groupList.size(); ++i) {
        if (m_groupList[i]->getRank() == rank) {
            m_groupList[i]->setOpen(!m_groupList[i]->getOpen());
            // The index in m_groupList serves as the flag position, which holds as long as the
            // groups are in the order init built them.
            groupOpenFlags()[i] = m_groupList[i]->getOpen() ? 1 : 0;
            break;
        }
    }
    generalDataHandle();
    refreshPosition();
}

// Reloads the table while keeping the scroll position relative to the minimum offset. If the
// minimum goes from -400 to -700 because a group was opened, an offset of -250 becomes -550 and is
// still 150 above the minimum.
void CountryOfficialSelectWindow::refreshPosition()
{
    updateLeader();
    if (!m_tableView) {
        return;
    }
    if (m_infoList) {
        m_tableView->setViewSize(m_infoList->getContentSize());
    }
    // Both values have to be read before reloadData, which changes the content size and with it
    // the minimum.
    const engine::Vec2 offset = m_tableView->getContentOffset();
    const engine::Vec2 minimum = m_tableView->minContainerOffset();
    m_tableView->reloadData();
    // On the first fill there is no position to restore, so the one set by the reload stands.
    if (!m_firstRefresh) {
        const engine::Vec2 newMinimum = m_tableView->minContainerOffset();
        m_tableView->setContentOffset(engine::Vec2(offset.x, offset.y + (newMinimum.y - minimum.y)), false);
    }
    m_firstRefresh = false;
}

void CountryOfficialSelectWindow::addLoadAni()
{
    // The helper gets the m_loadingSprite member itself, so removeLoadAni can find the same
    // spinner again. It is taken down by a member reply, an applicant reply or onExit, whichever
    // comes first.
    showListSpinner(m_loadingSprite, m_infoList);
}

void CountryOfficialSelectWindow::removeLoadAni()
{
    hideListSpinner(m_loadingSprite);
}

void CountryOfficialSelectWindow::refreshTitleStatus()
{
    // Copies the shared flags back into the groups, the reverse of what refreshShowData does on a
    // click. The rows do not change until generalDataHandle runs.
    for (size_t i = 0; i < m_groupList.size() && i < groupOpenFlags().size(); ++i) {
        m_groupList[i]->setOpen(groupOpenFlags()[i] != 0);
    }
}

void CountryOfficialSelectWindow::updateTitleData()
{
    m_groupList.clear();
    const auto& titles = player().alliance.rankTitles;
    // Starts at 1, so this builds titles for R4 to R1 and none for R5. The position stays the one
    // in kGroups, so R4 still reads flag 1.
    for (int position = 1; position <= 4; ++position) {
        const Group& group = kGroups[position];
        const std::string& custom = titles[static_cast<size_t>(group.rank - 1)];
        m_groupList.emplace_back(newGroup(group.rank, custom.empty() ? langText(group.key) : custom, position));
    }
    if (!m_anyAlliance && listsOwnAlliance() && player().alliance.rank > kOfficerRank && m_mode == kGiftMode &&
        !m_applicantList.empty()) {
        m_groupList.emplace_back(newGroup(kApplicantsRank, langText("230302"), 5));
    }
}

bool CountryOfficialSelectWindow::compareMember(UnionInfoMember* a, UnionInfoMember* b)
{
    // Strictly greater, so equal ranks compare false in both directions, as the standard sorting
    // functions require of an ordering.
    return a->getRank() > b->getRank();
}

void CountryOfficialSelectWindow::addParticleAniToBatch(engine::ParticleSystem* particle)
{
    if (particle == nullptr) {
        return;
    }
    const engine::BlendFunc& blend = particle->getBlendFunc();
    // A batch draws its particles with one blend function, so the particle has to join a batch
    // whose source and destination factors both match. The most recently added batch is tried
    // first; if none matches, the particle is not attached.
    for (auto it = m_particleBatches.rbegin(); it != m_particleBatches.rend(); ++it) {
        const engine::BlendFunc& own = (*it)->getBlendFunc();
        if (own.src == blend.src && own.dst == blend.dst) {
            (*it)->addChild(particle);
            return;
        }
    }
}

// --- the table -----------------------------------------------------------------------------------------------------

engine::Size CountryOfficialSelectWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return OFFICIAL_TITLE_SIZE;
}

engine::Size CountryOfficialSelectWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    // Sized row by row from m_rowList, since title rows and member rows can differ in height.
    return memberListRowSize<UnionInfoMember>(m_rowList, idx, OFFICIAL_LIST_SIZES);
}

unsigned CountryOfficialSelectWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_rowList->count());
}

engine::TableViewCell* CountryOfficialSelectWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_rowList->count()) {
        return nullptr;
    }
    // A cell that cannot be reused, either because there is none or because it is of another
    // class, leads to a new one created for the current mode.
    auto* cell = dynamic_cast<CountryInfoMembersCell*>(table->dequeueCell(""));
    if (cell == nullptr) {
        cell = CountryInfoMembersCell::create(m_mode, 0);
    }
    if (cell == nullptr) {
        return nullptr;
    }
    auto* row = m_rowList->objectAt<engine::Array>(idx);
    // Bound on each request because a reused cell still shows its previous row. The second slot is
    // null for a title row and for the last row of a group with an odd number of members, which
    // also clears what the cell held there.
    cell->bind(row ? row->objectAt<UnionInfoMember>(0) : nullptr,
               row && row->count() > 1 ? row->objectAt<UnionInfoMember>(1) : nullptr, false);
    return cell;
}
