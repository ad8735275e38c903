// The king's player search: players of the kingdom listed page by page or found by name, two cards to a row. A
// picked player receives the king's gift or the office after a confirmation; in the abdication mode a pick is only
// answered with a hint. The page keeps the alliance's recruitment broadcast of the invitation list it shares its
// layout with.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "model/UnionInfoMember.h"
#include "view/popup/BasePopWindow.h"
#include "view/popup/alliance/MemberCardNodes.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/EditBox.h"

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
#include "view/popup/WaitingPanel.h"

/// One found player: portrait, name and power, coloured by the online state. A tap reports the player.
class UserSearchViewCell : public engine::TableViewCell,
                           public LayoutBinder,
                           public engine::TouchDelegate,
                           private MemberCardNodes {
public:
    static constexpr std::string_view kLayout = "UnionInfoMemberItem";
    // The page registers at its own kTouchPriority of 1, so card and page stand at fixed,
    // different places in the touch order. Bringing the two numbers together would leave that
    // order undefined.
    static constexpr int kTouchPriority = 3;
    /// A drag of this many points or more is no tap.
    static constexpr float kTapTravel = 40;
    static constexpr float kPortraitScale = 0.8F;

    UserSearchViewCell();
    ~UserSearchViewCell() override;
    static UserSearchViewCell* create();
    bool init();
    void onEnter() override;
    void onExit() override;

    // The record goes into m_member, which holds it, while listNode has only the bare pointer
    // m_listNode to go to. Whoever fills a card must therefore keep the list node alive for as
    // long as the card may use it.
    void setData(UnionInfoMember* member, engine::Node* listNode, int32_t flag, const std::string& text1,
                 const std::string& text2);
    void setLOrRMember(bool left);

    // Operations that nothing calls, kept with the class.
    void DoDonateHandle() {}
    void inviteCallBackHandle();
    void sendGiftSuccessHandle(engine::Ref* object) {}
    void appointedSuccessHandle(engine::Ref* object);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    // Movement is not followed on the way. Whether a touch was a tap can only be judged at its
    // end, from the distance to where it began.
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // Borrowed pointer: the card keeps the hold on the record, so a caller that needs it after the
    // card is refilled has to take its own reference.
    UnionInfoMember* getMember() const { return m_member; }
    // The label comes from MemberCardNodes. That base is inherited privately, so outside code can
    // reach the name, the power labels and the click node only through these getters.
    engine::LabelTTF* getNameText() const { return m_nameTxt; }
    RVLabel* getPowerValue() const { return m_powerValue; }
    RVLabel* getPowerText() const { return m_powerTxt; }
    engine::Node* getClickNode() const { return m_clickNode1; }

private:
    // Private here, yet still reachable through the LayoutBinder base, because the call is
    // virtual.
    void bindLayout(LayoutBindings& bind) override;

    // Not held, unlike m_member: the pointer does not keep the node alive.
    engine::Node* m_listNode = nullptr;
    /// The player shown, held so that a tap never reaches a record the page has let go.
    SafeObject<UnionInfoMember> m_member;
    int32_t m_flag = 0;
    std::string m_text1;
    std::string m_text2;
    engine::Vec2 m_touchStart;
};

// The page serves its grid both as data source and as delegate, so the table calls back into it
// for cards, sizes and counts while the page itself holds the table in m_table. The page must stay
// alive as long as that table can still ask.
class UserSearchView : public engine::Creatable<UserSearchView, BasePopWindow>,
                       public RVMultiColTableViewDataSource,
                       public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UnionInviteWindow";
    // The mode is handed to create as text and kept in m_mode. As m_mode is a std::string,
    // comparing it with one of these three constants compares the characters and not the pointers.
    static constexpr const char* kGiftMode = "SEND_KING_GIFT";
    static constexpr const char* kAppointMode = "OFFICER_APPOINT";
    static constexpr const char* kAbdicateMode = "KING_ABDICATE";
    static constexpr int kPageUiType = 5;
    static constexpr int kTouchPriority = 1;
    // Two cards side by side take 2 x 290 = 580 points of width, so a wider card also needs a
    // wider list area.
    static constexpr float kGridWidth = 290;
    static constexpr float kGridHeight = 140;
    /// A pull past the end longer than this asks for the next page.
    static constexpr float kPullTravel = 40;
    // At two cards to a row a full page fills four rows, 4 x 140 = 560 points high. Nine players
    // already need a second page.
    static constexpr int kPageSize = 8;

    UserSearchView(engine::Dictionary* args, const std::string& mode);
    ~UserSearchView() override;
    // Declaring create here hides any create inherited through Creatable, so callers have to name
    // the arguments and the mode.
    static UserSearchView* create(engine::Dictionary* args, const std::string& mode);
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    virtual int32_t getBackTo() const { return m_backTo; }
    virtual void setBackTo(int32_t backTo) { m_backTo = backTo; }

    void onSearchClickHandle();
    void onInviteClickHandle();
    void inviteCallBackHandle();
    void inviteFunHandle();
    void callMoreBack();
    void refreshData(engine::Ref* object);
    void updateInfo();
    void handleSearchResult(engine::Ref* object);
    void handleSendResult();
    void handleSendResultBack(engine::Ref* object);
    void onChangeClickHandle();
    void getUnionMemberData(engine::Ref* object);

    // --- the grid --------------------------------------------------------------------------------------------------
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}
    // Left empty because the cards are touch delegates of their own and report their taps
    // themselves.
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    virtual engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx);
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    engine::Size gridSizeForTable(RVMultiColTableView* table) override;
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override;
    // Counts rows, not players. With two cards to a row an odd number has to round up: seven
    // players need four rows, the last one half filled.
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // The pointer getters from here on lend out objects the page holds. They add no reference, so
    // a caller that outlives the page must retain what it took.
    engine::Array* getMembers() const { return m_members; }
    // The string getters return references into the page: the text changes when the page changes
    // it, and the reference ends with the page. Copy it to keep it.
    const std::string& getLangCode() const { return m_langCode; }
    const std::string& getSearchKey() const { return m_searchKey; }
    const std::string& getShownUids() const { return m_shownUids; }
    int32_t getTotal() const { return m_total; }
    engine::Dictionary* getArgs() const { return m_args; }
    RVMultiColTableView* getTable() const { return m_table; }
    engine::EditBox* getSearchBox() const { return m_searchEdit; }
    RVLabel* getTipText() const { return m_tipTxt; }
    engine::Node* getInfoList() const { return m_infoList; }
    engine::Node* getListGround() const { return m_mainQuestBg; }
    WaitingPanel* getWaitPanel() const { return m_waitPanel; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void sendList(int32_t page);
    void replaceWaitPanel();
    void removeWaitPanel();
    UnionInfoMember* recordFrom(const engine::Dictionary* entry) const;

    SafeObject<engine::Node> m_viewBg;
    SafeObject<engine::Node> m_infoList;
    // A held button and not a handler, although its name begins like onInviteClickHandle.
    SafeObject<engine::ControlButton> onInviteBtn;
    SafeObject<engine::ControlButton> m_searchBtn;
    SafeObject<engine::Node> m_searchNode;
    SafeObject<engine::Node> m_inviteNode;
    SafeObject<engine::EditBox> m_searchEdit;
    SafeObject<RVLabel> m_goldTxt;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<RVLabel> m_moreTxt;
    SafeObject<RVLabel> m_tipTxt;
    SafeObject<engine::Node> m_waitNode;
    SafeObject<engine::Scale9Sprite> m_mainQuestBg;
    SafeObject<WaitingPanel> m_waitPanel;
    SafeObject<RVMultiColTableView> m_table;
    SafeObject<engine::Array> m_members;
    std::string m_langCode = "en";
    std::string m_searchKey;
    std::string m_shownUids;
    bool m_firstLoad = true;
    int32_t m_total = 0;
    engine::Vec2 m_touchStart;
    float m_pullMinOffsetY = 0;
    float m_pullOffsetY = 0;
    float m_minOffsetY = 0;
    std::string m_mode;
    // Held, so a dictionary that the caller created only for the call to create stays alive as
    // long as the page.
    SafeObject<engine::Dictionary> m_args;
    std::string m_titleKey;
    int32_t m_backTo = 0;
};
