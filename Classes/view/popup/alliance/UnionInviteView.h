// The player picker: players as cards two to a row, for an alliance invitation (pick mode 0: the players the server
// suggests, page by page, or found by name) or for the recipient of a store package (pick mode 4: the members of the
// player's alliance, then suggested players). It also carries the alliance's invitation broadcast on the kingdom
// channel. The cards are `UnionUserCell`.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "model/UnionInfoMember.h"
#include "view/popup/BasePopWindow.h"
#include "view/popup/alliance/MemberCardNodes.h"

#include "engine/base/Array.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Dictionary;
class EditBox;
class LabelTTF;
class Scale9Sprite;
class Sprite;
} // namespace engine
class RVLabel;

/// One card of the picker: a player's portrait, name and power. A tap invites the player (mode 0) or offers the
/// package to the player (mode 4).
class UnionUserCell : public engine::TableViewCell,
                      public LayoutBinder,
                      public engine::TouchDelegate,
                      private MemberCardNodes {
public:
    static constexpr std::string_view kLayout = "UnionInfoMemberItem";
    // Passed to `joinTouches`; the window claims its own touches with priority 1.
    static constexpr int kTouchPriority = 3;
    // Vertical travel at which a touch stops being a tap. If it were raised above the window's
    // `kPullTravel`, one touch could both pull for a page and tap a card.
    static constexpr float kTapTravel = 40;
    static constexpr float kPortraitScale = 0.8F;

    UnionUserCell();
    ~UnionUserCell() override;
    // Gives an empty, autoreleased card, or null if `init` fails. It shows a player only after
    // `setData`.
    static UnionUserCell* create();
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    // Must be called each time the table hands the card out, for new and reused cards alike.
    // `listNode` is the area in which a tap has to end.
    void setData(UnionInfoMember* record, engine::Node* listNode, int32_t number, int32_t pickMode,
                 const std::string& packageId, const std::string& text);
    /// Hides both side decorations, for either column.
    void setLOrRMember(bool left);
    void inviteCallBackHandle();
    // The reply handler of `inviteCallBackHandle`; the reply itself is not read.
    void inviteSuccessHandle(engine::Ref* unused);
    void playInviteAniHandle(engine::Ref* userId);
    void postionMSGHandle();
    void DoDonateHandle();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    UnionInfoMember* getMember() const { return member; }
    const std::string& getInvitedUid() const { return invitedUid; }
    engine::Node* getClickNode() const { return m_clickNode1; }
    engine::LabelTTF* getNameText() const { return m_nameTxt; }
    RVLabel* getPowerValue() const { return m_powerValue; }
    RVLabel* getPowerText() const { return m_powerTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;

    /// The record shown; the picker's list holds it too.
    SafeObject<UnionInfoMember> member;
    // Not retained: it is the window's list area, so the card must not be touched after the window
    // has gone.
    engine::Node* listNode = nullptr;
    int32_t pickMode = 0;
    // The key of the offer in `storeOffers`; read only when a package is being given.
    std::string packageId;
    engine::Vec2 touchBeganAt;
    // The uid of the last invitation sent from this card, empty before the first. It can differ
    // from the uid of `member` once the card has been reused.
    std::string invitedUid;
};

// The window is data source and delegate of its own table. Replies never write to the cards: they
// change `playerList`, and `updateInfo` lets the table ask for its cards again.
class UnionInviteView : public engine::Creatable<UnionInviteView, BasePopWindow>,
                        public RVMultiColTableViewDataSource,
                        public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UnionInviteWindow";
    static constexpr int kPopupViewType = 5;
    static constexpr int kTouchPriority = 1;
    static constexpr int kTableTouchPriority = 1;
    static constexpr int kPickInvite = 0;
    static constexpr int kPickPackage = 4;
    static constexpr float kGridWidth = 290;
    static constexpr float kGridHeight = 140;
    /// A pull past the end longer than this asks for the next page.
    static constexpr float kPullTravel = 40;
    // Has to agree with the number of players the server puts on a page, since the next page is
    // worked out from the players held; a wrong size would skip or repeat pages.
    static constexpr int kPageSize = 8;

    UnionInviteView();
    ~UnionInviteView() override;

    // `pickMode` must be final here, as the first request depends on it. `packageId` matters only
    // for `kPickPackage`.
    static UnionInviteView* create(int32_t number, int32_t pickMode, const std::string& packageId,
                                   const std::string& text);
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    virtual int32_t getBackTo() const { return BackTo; }
    // Read in `onExit`, so it has to be set before the window leaves the scene; values of 0 and
    // below do nothing.
    virtual void setBackTo(int32_t backTo) { BackTo = backTo; }

    void onSearchClickHandle();
    void onInviteClickHandle();
    void inviteCallBackHandle();
    void inviteFunHandle();
    void refreshData(engine::Ref* object);
    void getUnionMemberData(engine::Ref* object);
    // Used for the first page as well as for each pull past the end.
    void callMoreBack();
    void updateInfo(engine::Ref* unused);
    void removeOneDataHandle(engine::Ref* userId);

    // --- the grid --------------------------------------------------------------------------------------------------
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    virtual engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx);
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    engine::Size gridSizeForTable(RVMultiColTableView* table) override;
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override;
    // Also resizes the ground behind the cards, so it is more than a query.
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Array* getPlayerList() const { return playerList; }
    const std::string& getSearchLangCode() const { return searchLangCode; }
    const std::string& getListedUids() const { return listedUids; }
    int32_t getTotalCount() const { return totalCount; }
    RVMultiColTableView* getTable() const { return m_table; }
    engine::EditBox* getSearchBox() const { return searchBox; }
    RVLabel* getTipText() const { return m_tipTxt; }
    RVLabel* getMoreText() const { return m_moreTxt; }
    RVLabel* getTitleText() const { return m_titleTxt; }
    engine::Node* getInfoList() const { return m_infoList; }
    engine::Scale9Sprite* getQuestBg() const { return m_mainQuestBg; }
    int32_t getPickMode() const { return pickMode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// Sends a list (no search text) or search request for a page.
    void requestPage(int32_t page);
    // Reads the entry without testing it, so the caller has to skip null entries first.
    UnionInfoMember* recordFrom(const engine::Dictionary* entry, bool memberList) const;
    void showWaiting();

    SafeObject<engine::Node> m_viewBg;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::ControlButton> m_onInviteBtn;
    SafeObject<engine::ControlButton> m_searchBtn;
    SafeObject<engine::Node> m_searchNode;
    SafeObject<engine::Node> m_inviteNode;
    SafeObject<RVLabel> m_goldTxt;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<RVLabel> m_moreTxt;
    SafeObject<RVLabel> m_tipTxt;
    SafeObject<engine::Node> m_waitNode;
    SafeObject<engine::Scale9Sprite> m_mainQuestBg;

    // Only handed on to the cards, as is `m_text`.
    int32_t m_number = 0;
    int32_t pickMode = 0;
    std::string packageId;
    std::string m_text;
    int32_t BackTo = 0;
    // The records shown, in order: the index in this list is the index of the card in the grid.
    // The array is made in `init` and then emptied and refilled, not replaced.
    SafeObject<engine::Array> playerList;
    // The text of the last search, not what the box shows now. Empty means suggestions.
    std::string searchText;
    std::string searchLangCode = "en";
    std::string ownAllianceId;
    // The uids of the suggestions taken so far, each with a comma before it, such as ",12,345".
    // Used to skip players that a later page repeats.
    std::string listedUids;
    // The number of suggestions the server reported last; 0 while unknown, and then a pull always
    // sends a request.
    int32_t totalCount = 0;
    // True until the first `updateInfo`, which therefore leaves the list where the reload put it
    // and restores no offset.
    bool firstUpdate = true;
    engine::Vec2 touchStart;
    // The lowest offset of the table at the last pull, and below it the offset at that moment.
    // They are not cleared after use, so later refreshes also return to the place of that pull.
    float pullMinOffsetY = 0;
    float pullOffsetY = 0;
    SafeObject<engine::EditBox> searchBox;
    SafeObject<RVMultiColTableView> m_table;
};
