// The members window's rank groups: the title records and their remembered open states, the rows built from the
// lists, the table's rows and heights, the refresh that keeps the scroll position, the leader header, and the row
// cell itself.
#include "view/popup/alliance/UnionInfoMembersWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/SoundNewManager.h"
#include "model/WorldData.h"
#include "view/popup/alliance/MemberWindowParts.h"
#include "view/popup/alliance/UnionInfoMemberCell.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Used when nothing is stored: only the first slot is open, which buildTitleRecords gives to rank
// 4.
constexpr const char* kDefaultStates = "1,0,0,0,0,0";
constexpr int kApplicationsRank = 0;
constexpr int kOfficerRank = 4;
constexpr int kLeaderRank = 5;
constexpr float kOpenArrow = 0;
constexpr float kClosedArrow = 270;

/// The custom title of a rank in the player's alliance record, else the text of the key.
std::string titleOf(int32_t rank, const char* key)
{
    // Ranks count from 1 and the array from 0, so rank 1 reads element 0. Rank 0 must not be
    // passed; the applications title takes its text directly instead.
    const auto& titles = WorldData::shared()->playerInfo.alliance.rankTitles;
    const std::string& custom = titles[static_cast<size_t>(rank - 1)];
    return custom.empty() ? langText(key) : custom;
}

/// The decimal number at the start of a text; 0 without leading digits.
int32_t leadingNumber(const std::string& text)
{
    // Stops at the first character that is not a digit, so "1x" gives 1, while "" and "-1" give 0.
    size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    return end == 0 ? 0 : static_cast<int32_t>(std::strtol(text.substr(0, end).c_str(), nullptr, 10));
}

UnionInfoMember* recordAt(const engine::Array* row, size_t index)
{
    return row ? row->objectAt<UnionInfoMember>(index) : nullptr;
}

} // namespace

// One static array shared by all windows, so open states outlast a single window. A slot belongs
// to a position in titleList, not to a rank: slot 0 is rank 4 and slot 3 is rank 1. All slots
// start open until readGroupStates replaces them.
std::array<int32_t, UnionInfoMembersWindow::kGroupStateCount>& UnionInfoMembersWindow::groupStates()
{
    static std::array<int32_t, kGroupStateCount> states = {1, 1, 1, 1, 1, 1};
    return states;
}

// Splits the stored text at commas into the shared slots, then builds the titles, which copy their
// open flags from those slots and so must come after the parsing.
void UnionInfoMembersWindow::readGroupStates()
{
    std::string stored = engine::UserDefault::getInstance().getStringForKey(kGroupStatesKey, "");
    if (stored.empty()) {
        stored = kDefaultStates;
    }
    auto& states = groupStates();
    size_t part = 0;
    size_t from = 0;
    while (part < states.size()) {
        const size_t comma = stored.find(',', from);
        // An empty part reads as 0, so that group is closed. For "1,0,1" the parts start at 0, 2
        // and 4.
        states[part] =
            leadingNumber(stored.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        ++part;
        // A short text ends the loop early and the remaining slots keep their values: "1,0" sets
        // slots 0 and 1 only. Parts beyond the last slot are ignored by the loop condition.
        if (comma == std::string::npos) {
            break;
        }
        from = comma + 1;
    }
    buildTitleRecords();
}

// Writes every slot, including those without a title at the moment, in the comma form that
// readGroupStates parses. Slots 1, 0, 0, 0, 1, 0 become "1,0,0,0,1,0".
void UnionInfoMembersWindow::saveGroupStates() const
{
    std::string text;
    for (const int32_t state : groupStates()) {
        text += (text.empty() ? "" : ",") + std::to_string(state);
    }
    engine::UserDefault::getInstance().setStringForKey(kGroupStatesKey, text);
    engine::UserDefault::getInstance().flush();
}

void UnionInfoMembersWindow::buildTitleRecords()
{
    struct Group {
        int32_t rank;
        const char* key;
    };
    // The order here fixes both the order of the groups on screen and the slot each one uses in
    // the saved text. Reordering the entries would apply stored states to the wrong ranks. The
    // leader's rank has no entry because the header shows that member.
    constexpr Group kGroups[] = {{4, "230307"}, {3, "230306"}, {2, "230305"}, {1, "230304"}};
    titleList.clear();
    const auto& states = groupStates();
    for (const Group& group : kGroups) {
        auto* title = new UnionInfoMember();
        title->autorelease();
        title->setIsTitle(true);
        title->setRank(group.rank);
        title->setAllianceTitle(titleOf(group.rank, group.key));
        // The size before the append is the index this title is about to get, and therefore its
        // state slot. Reading it after emplace_back would take the next group's state.
        title->setOpen(states[titleList.size()] != 0);
        titleList.emplace_back(title);
    }
    // Applications get a title only when the player looks at their own alliance in mode 0 with
    // rank 4 or higher. It is appended last and so uses slot 4, leaving the slots of the rank
    // groups the same for every viewer.
    if (!otherAlliance && showsOwnAlliance() && WorldData::shared()->playerInfo.alliance.rank >= kOfficerRank &&
        openMode == 0) {
        auto* title = new UnionInfoMember();
        title->autorelease();
        title->setIsTitle(true);
        title->setRank(kApplicationsRank);
        title->setAllianceTitle(langText("230302"));
        title->setOpen(states[titleList.size()] != 0);
        titleList.emplace_back(title);
    }
}

int32_t UnionInfoMembersWindow::getMemberNumByRankBack(int32_t rank) const
{
    return static_cast<int32_t>(
        std::count_if(memberList.begin(), memberList.end(),
                      [rank](const SafeObject<UnionInfoMember>& m) { return m->getRank() == rank; }));
}

int32_t UnionInfoMembersWindow::getAppNumByRankBack(int32_t rank) const
{
    return static_cast<int32_t>(
        std::count_if(applicantList.begin(), applicantList.end(),
                      [rank](const SafeObject<UnionInfoMember>& m) { return m->getRank() == rank; }));
}

// Appends the members of one rank to rowList, two to a row, in list order. The caller adds the
// group's title row first; that row makes the first member start a new row, so two groups never
// share one.
void UnionInfoMembersWindow::placeInRows(const std::vector<SafeObject<UnionInfoMember>>& list, int32_t rank,
                                         bool onlineFirst)
{
    for (const SafeObject<UnionInfoMember>& member : list) {
        if (member->getRank() != rank) {
            continue;
        }
        auto* last = dynamic_cast<engine::Array*>(rowList->lastObject());
        UnionInfoMember* first = recordAt(last, 0);
        // A new row is needed when there is no last row, when it already has two members, or when
        // it is a title. Otherwise the member joins the half-filled row.
        if (last == nullptr || last->count() >= 2 || first == nullptr || first->getIsTitle()) {
            rowList->addObject(engine::Array::create({member.getObject()}));
            continue;
        }
        // An online member moves ahead of an offline one only within their own row. With A
        // offline, B online and C online, the rows become [B, A] and [C]; C does not move up past
        // A.
        if (onlineFirst && member->getOnline() && !first->getOnline()) {
            // Holds the first record while the row is emptied, so it can be added back as the
            // second.
            SafeObject<UnionInfoMember> kept = first;
            last->removeAllObjects();
            last->addObject(member.getObject());
            last->addObject(kept.getObject());
        } else {
            last->addObject(member.getObject());
        }
    }
}

// Rebuilds rowList from titleList, memberList and applicantList. Each rank group gets its title
// row even when it is closed or has no members, and its members follow only if it is open.
void UnionInfoMembersWindow::generalDataHandle()
{
    rowList->removeAllObjects();
    SafeObject<UnionInfoMember> applications;
    for (const SafeObject<UnionInfoMember>& title : titleList) {
        const int32_t rank = title->getRank();
        if (rank < 1 || rank > kOfficerRank) {
            if (rank == kApplicationsRank) {
                // Set aside rather than placed at once, so the applications come after all rank
                // groups wherever their title stands in titleList.
                applications = title;
            }
            continue;
        }
        title->setAppNum(getMemberNumByRankBack(rank));
        rowList->addObject(engine::Array::create({title.getObject()}));
        if (title->getOpen()) {
            placeInRows(memberList, rank, true);
        }
    }
    if (!applications) {
        return;
    }
    const int32_t count = getAppNumByRankBack(kApplicationsRank);
    // Unlike the rank groups, the applications title is left out altogether when nobody has
    // applied.
    if (count == 0) {
        return;
    }
    applications->setAppNum(count);
    rowList->addObject(engine::Array::create({applications.getObject()}));
    if (applications->getOpen()) {
        placeInRows(applicantList, kApplicationsRank, false);
    }
}

// Serves both as a plain refresh and as the answer to a title click. A dictionary toggles the
// group whose rank it names; null or an object of another type only rebuilds the rows from the
// current lists.
void UnionInfoMembersWindow::refreshShowData(engine::Ref* object)
{
    rowList->removeAllObjects();
    if (auto* click = dynamic_cast<engine::Dictionary*>(object)) {
        const int32_t rank = click->valueForKey("rank").intValue();
        for (size_t i = 0; i < titleList.size(); ++i) {
            UnionInfoMember* title = titleList[i];
            if (title->getRank() == rank) {
                title->setOpen(!title->getOpen());
                // The record and the shared slot change together, because buildTitleRecords makes
                // new records from the slots and would otherwise undo the click. Nothing is
                // written to storage here; saveGroupStates does that.
                groupStates()[i] = title->getOpen() ? 1 : 0;
                break;
            }
        }
    }
    // The rows must be complete before refreshPosition, whose reload asks for their number and
    // sizes.
    generalDataHandle();
    refreshPosition();
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

void UnionInfoMembersWindow::refreshPosition()
{
    updateLeader();
    if (!m_tableView) {
        return;
    }
    if (m_listContainer) {
        m_tableView->setViewSize(m_listContainer->getContentSize());
    }
    // Read after the view size is set and before the reload, so that the difference between the
    // two minimums comes from the changed content alone.
    const engine::Vec2 offset = m_tableView->getContentOffset();
    const engine::Vec2 minimum = m_tableView->minContainerOffset();
    m_tableView->reloadData();
    if (!firstRefresh) {
        const engine::Vec2 newMinimum = m_tableView->minContainerOffset();
        // Shifts the offset by the change in the minimum, which keeps the distance from that end
        // of the list. If the minimum goes from -400 to -700 as a group opens, an offset of -100
        // becomes -400, and the distance stays 300. The first refresh skips this, having no
        // earlier position worth keeping.
        m_tableView->setContentOffset(engine::Vec2(offset.x, offset.y + (newMinimum.y - minimum.y)), false);
    }
    firstRefresh = false;
}

void UnionInfoMembersWindow::updateLeader()
{
    if (m_picNode) {
        // Cleared here because initLeaderByData only adds a portrait; without this, portraits
        // would pile up with each refresh. If no member has the leader's rank, the node stays
        // empty.
        m_picNode->removeAllChildrenWithCleanup(true);
    }
    for (const SafeObject<UnionInfoMember>& member : memberList) {
        if (member->getRank() == kLeaderRank) {
            *leaderRecord = *member;
            initLeaderByData(leaderRecord);
        }
    }
}

void UnionInfoMembersWindow::initLeaderByData(UnionInfoMember* record)
{
    if (record == nullptr) {
        return;
    }
    if (m_nameLabel) {
        m_nameLabel->setString(record->getName());
    }
    if (m_powerLabel) {
        m_powerLabel->setString(RV_CMD_ITOA_L(record->getPower()));
    }
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // As on the cards, presence is shown only when the record belongs to the player's own
    // alliance; otherwise both labels are hidden.
    if (player.isInUnion() && record->getAllianceId() == player.alliance.allianceId) {
        if (record->getOnline()) {
            if (m_onlineLabel) {
                m_onlineLabel->setVisible(true);
                m_onlineLabel->setString(langText("230303"));
            }
            if (m_offlineLabel) {
                m_offlineLabel->setVisible(false);
            }
        } else {
            if (m_onlineLabel) {
                m_onlineLabel->setVisible(false);
            }
            if (m_offlineLabel) {
                m_offlineLabel->setVisible(true);
                m_offlineLabel->setString(member_parts::lastSeenText(record->getOffLineTime()));
            }
            RVUsualMeths::makeSpriteGray(m_onLineSpr, true, false);
        }
    } else {
        if (m_onlineLabel) {
            m_onlineLabel->setVisible(false);
        }
        if (m_offlineLabel) {
            m_offlineLabel->setVisible(false);
        }
    }
    const std::string picture = record->getPic().empty() ? "portrait044.png" : record->getPic();
    engine::Sprite* portrait = RVReloadRes::create_sprite(picture);
    if (portrait && m_picNode) {
        const float width = portrait->getContentSize().width;
        // Shrinks a wide portrait to kLeaderPortraitWidth but never enlarges a narrow one: twice
        // that width gives 0.5, half of it stays at 1. A zero width skips the division.
        portrait->setScale(width > 0 ? std::min(1.0F, kLeaderPortraitWidth / width) : 1.0F);
        m_picNode->addChild(portrait);
    }
}

// --- the table -----------------------------------------------------------------------------------------------------

engine::Size UnionInfoMembersWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return MEMBER_TITLE_SIZE;
}

engine::Size UnionInfoMembersWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    // Rows differ in size, so the table gets a size for each index, worked out from the contents
    // of rowList.
    return memberListRowSize<UnionInfoMember>(rowList, idx, MEMBER_LIST_SIZES);
}

unsigned UnionInfoMembersWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    // Counts rows, not members: an open group of five takes four, its title and three rows of
    // cards.
    return static_cast<unsigned>(rowList->count());
}

engine::TableViewCell* UnionInfoMembersWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= rowList->count()) {
        return nullptr;
    }
    // A reused cell still shows its former row, so bind has to reset whatever it may have set
    // before.
    auto* cell = dynamic_cast<UnionInfoMembersCell*>(table->dequeueCell(""));
    if (cell == nullptr) {
        cell = UnionInfoMembersCell::create(openMode);
    }
    if (cell == nullptr) {
        return nullptr;
    }
    auto* row = rowList->objectAt<engine::Array>(idx);
    // The second record is null for a title row and for the last row of a group with an odd number
    // of members.
    cell->bind(recordAt(row, 0), row && row->count() > 1 ? recordAt(row, 1) : nullptr, false);
    return cell;
}

// --- the row -------------------------------------------------------------------------------------------------------

UnionInfoMembersCell::UnionInfoMembersCell() = default;
UnionInfoMembersCell::~UnionInfoMembersCell() = default;

// The mode is only passed on to the member cards that bind creates, so it has to be set before the
// first bind.
UnionInfoMembersCell* UnionInfoMembersCell::create(int32_t openMode)
{
    auto* cell = new UnionInfoMembersCell();
    cell->openMode = openMode;
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool UnionInfoMembersCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    if (root) {
        setContentSize(root->getContentSize());
    }
    RVUsualMeths::setButtonLabelStr(m_btn1, langText("230230"));
    RVUsualMeths::setButtonLabelStr(m_btn2, langText("230350"));
    return true;
}

void UnionInfoMembersCell::bindLayout(LayoutBindings& bind)
{
    // These strings are the names looked up for the layout's nodes, so renaming a field must not
    // change them unless the layout changes too.
    bind.member("m_infoNode", m_infoNode);
    bind.member("m_rankNode", m_rankNode);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_bg", m_bg);
    bind.member("m_arrow", m_arrow);
    bind.member("m_rankIcon", m_rankIcon);
    bind.member("m_btnNode", m_btnNode);
    bind.member("m_rankSpr", m_rankSpr);
    bind.member("m_btn1", m_btn1);
    bind.member("m_btn2", m_btn2);
    bind.member("m_btn4", m_btn4);
    bind.member("m_numTxt", m_numTxt);
}

void UnionInfoMembersCell::onEnter()
{
    engine::TableViewCell::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, false);
        // Set only when a dispatcher took the registration, so onExit removes exactly what was
        // added here.
        m_touchRegistered = true;
    }
}

void UnionInfoMembersCell::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    engine::TableViewCell::onExit();
}

// Shows either a title or up to two member cards. Everything is hidden first and the old cards are
// removed, because the cell may have held the other kind of row; two null records leave it blank.
void UnionInfoMembersCell::bind(UnionInfoMember* first, UnionInfoMember* second, bool /*unused*/)
{
    m_first = first;
    m_second = second;
    if (m_infoNode) {
        m_infoNode->removeAllChildrenWithCleanup(true);
        m_infoNode->setVisible(false);
    }
    if (m_rankNode) {
        m_rankNode->setVisible(false);
    }
    if (m_btnNode) {
        m_btnNode->setVisible(false);
    }
    if (first == nullptr && second == nullptr) {
        return;
    }
    if (first != nullptr && first->getIsTitle()) {
        if (m_rankNode) {
            m_rankNode->setVisible(true);
        }
        if (m_arrow) {
            m_arrow->setRotation(first->getOpen() ? kOpenArrow : kClosedArrow);
        }
        if (m_titleTxt) {
            m_titleTxt->setString(first->getAllianceTitle());
        }
        if (m_numTxt) {
            // The number is the one generalDataHandle stored: members for ranks 1 to 4, applicants
            // for rank 0.
            m_numTxt->setString(RV_ITOA(first->getAppNum()));
        }
        if (m_rankIcon) {
            m_rankIcon->removeAllChildrenWithCleanup(true);
            const int32_t rank = first->getRank();
            // Rank 0, the applications, has its own picture; the others put the rank in the name,
            // so rank 3 gives "icon_durodedo_r3.png".
            const std::string icon =
                rank == 0 ? std::string("icon_durodedo_new.png") : "icon_durodedo_r" + std::to_string(rank) + ".png";
            if (engine::Sprite* sprite = RVReloadRes::create_sprite(icon)) {
                sprite->setScale(1);
                m_rankIcon->addChild(sprite);
            }
        }
        return;
    }
    if (!m_infoNode) {
        return;
    }
    m_infoNode->setVisible(true);
    // Cards are created anew on each bind. A null record adds nothing, which leaves the right half
    // empty in a row with one member.
    const auto addCard = [this](UnionInfoMember* record, float x) {
        if (record == nullptr) {
            return;
        }
        UnionInfoMemberCell* card = UnionInfoMemberCell::create(openMode);
        if (card == nullptr) {
            return;
        }
        card->updateData(record);
        // With the anchor at the lower left corner, x is the card's left edge.
        card->setAnchorPoint(engine::Vec2(0, 0));
        card->setPosition(engine::Vec2(x, 0));
        m_infoNode->addChild(card);
    };
    addCard(first, kLeftCardX);
    addCard(second, kRightCardX);
}

bool UnionInfoMembersCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!member_parts::ownerOnTop(this)) {
        return false;
    }
    m_touchStart = touch->getLocation();
    return member_parts::contains(m_bg, m_touchStart) && member_parts::shownAt(this, m_touchStart);
}

void UnionInfoMembersCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    if (!member_parts::contains(m_bg, end)) {
        return;
    }
    m_bg->stopAllActions();
    // Only a title row reacts here, and only when the finger moved less than kTapTravel
    // vertically; taps on members are handled by the cards themselves.
    if (!m_first || std::abs(end.y - m_touchStart.y) >= kTapTravel || !m_first->getIsTitle()) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    engine::Dictionary* click = engine::Dictionary::create();
    click->setObject(engine::String::createWithFormat("%ld", static_cast<long>(end.x)), "posX");
    click->setObject(engine::String::createWithFormat("%ld", static_cast<long>(end.y)), "posY");
    // The rank identifies the group, so the click does not depend on row indexes, which shift as
    // groups open and close. It travels as text: rank 4 is sent as "4" and refreshShowData turns
    // it back with intValue.
    click->setObject(engine::String::create(std::to_string(m_first->getRank())), "rank");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("alliance_rank_title_click",
                                                                                         click);
}
