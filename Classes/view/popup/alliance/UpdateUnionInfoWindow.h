// The alliance's edit page: one expandable panel a setting that the player's rank may change (introduction,
// recruitment, name, tag, language, rank titles), stacked in a scrolling column. Tapping a panel's header opens it
// below the header; the page then lays the column out again with that panel at its full height and every other one
// closed. Each panel sends its change to the server and takes the answer itself.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Color.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/TableViewCell.h"

#include <array>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class ControlButton;
class Scale9Sprite;
class ScrollView;
class Sprite;
class SpriteBatchNode;
} // namespace engine
class RVInputFieldMultiLine;
class RVLabel;
class RVLabelTTF;
class UnionInfo;

/// One panel of the edit page: a header strip with the setting's icon, title and arrow, and below it, while open,
/// the function area of its setting.
class UnionChangeFunCell : public engine::TouchDelegate,
                           public engine::TableViewCell,
                           public LayoutBinder,
                           public engine::EditBoxDelegate,
                           public RVMultiColTableViewDataSource,
                           public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UpdateUnionInfoItem";
    /// The panel indexes: one setting each.
    enum Index : int32_t { kIntro = 0, kRecruit = 1, kName = 2, kTag = 3, kLanguage = 4, kRankTitles = 5 };
    static constexpr int kPanelCount = 6;
    static constexpr int kRanks = 5;
    /// The tags of a mark holder's children.
    static constexpr int kRefusedMark = 0;
    static constexpr int kAcceptedMark = 1;
    /// How far a finger may travel up or down and still tap.
    static constexpr float kTapSlop = 30;
    /// A second touch on the recruitment track within this time is not taken.
    static constexpr int kSwitchDebounceMs = 500;
    /// The switch thumb's rest places; above kSwitchMiddle it is on.
    static constexpr float kSwitchOnX = 320;
    static constexpr float kSwitchOffX = 256;
    static constexpr float kSwitchMiddle = 280;
    /// The tag panel's open height has this much more than its header and area.
    static constexpr float kTagExtraHeight = 100;
    static constexpr float kClosedSpriteHeight = 128;
    static constexpr int kTouchPriority = 1;

    UnionChangeFunCell(std::string title, UnionInfo* record, int32_t panelIndex);
    ~UnionChangeFunCell() override;
    static UnionChangeFunCell* create(const std::string& title, UnionInfo* record, int32_t panelIndex);
    bool init();
    void onEnter() override;
    void onExit() override;

    void openCell();
    void refreshInfo();
    void addEditBoxByIndex();
    void addLastPanelHandle();
    void showTabView(float ignored);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // The grid source and delegate: no grid list asks them.
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}
    engine::Size gridSizeForTable(RVMultiColTableView* table) override;
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override { return 0; }
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override { return nullptr; }
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return 0; }

    // The name and tag boxes.
    void editBoxReturn(engine::EditBox* box) override {}
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override {}
    void editBoxEditingDidBegin(engine::EditBox* box) override {}

    // The recruitment switch.
    void setTouchBtnIsOpen(bool on);
    bool checkTouchBtnIsOpen() const;
    void setTouchBtnPox(int dx);

    // Name and tag.
    void updateModifyBtnStatus(engine::Ref* object);
    void onCheckUnionTag(engine::Ref* object);
    void onClickNameModify();
    void saveNameSuccessBack(engine::Ref* object);
    void onClickModifyAbbr();
    void modifyAbbrSuccessBack(engine::Ref* object);

    // Introduction and recruitment result.
    void onClickEdit();
    void onClickSave();
    void saveSuccessBack(engine::Ref* object);
    void attrSuccessBack(engine::Ref* object);

    // Rank titles.
    void checkRankTitle(float dt);
    void onClickModifyRank();
    void modifyRankTitleCallBack(engine::Ref* object);

    int32_t getIndex() const { return index; }
    bool getIsOpen() const { return isOpen; }
    engine::Node* getBg() const { return m_bg; }
    engine::Node* getHeader() const { return m_bg2; }
    engine::Node* getFunctionArea(int32_t which) const;
    engine::EditBox* getInputBox() const { return inputBox; }
    engine::EditBox* getRankBox(int rank) const { return rankBoxes[static_cast<size_t>(rank - 1)]; }
    RVInputFieldMultiLine* getIntroInput() const { return introInput; }
    engine::SpriteBatchNode* getLastPanelBg() const { return lastPanelBg; }
    engine::Sprite* getSwitchThumb() const { return m_touchBtn1; }
    engine::Sprite* getSwitchTrack() const { return m_touchBtnBg; }
    engine::Scale9Sprite* getBgSprite() const { return m_bgSprite; }
    engine::Sprite* getRankCheck(int rank) const;
    RVLabelTTF* getRankLabel(int rank) const;
    engine::ControlButton* getButton(std::string_view name) const;
    engine::Node* getMarks(int32_t which) const { return which == kTag ? m_abbrOKNode : m_nameOKNode; }
    RVLabel* getHint(int32_t which) const { return which == kTag ? m_abbrTip2 : m_nameTip2; }
    RVLabelTTF* getAnnounceText() const { return m_announceTxt; }
    RVLabel* getAbbrPrice() const { return m_abbrGoldTxt; }
    engine::Sprite* getAbbrGold() const { return m_brifGold; }
    engine::Node* getLangListHost() const { return m_langList; }
    const std::string& getLastCheckedText() const { return lastCheckedText; }
    /// The alliance's own title of the rank, or the rank's default.
    static std::string rankTitle(const UnionInfo& alliance, int rank);

private:
    void bindLayout(LayoutBindings& bind) override;
    void setFixedTexts();
    void fillOnOpening();
    void closeBoxes();
    engine::EditBox* makeBox(engine::Size size, int maxLength, float fontSize);
    void sendRecruit(int value);
    void finishSwitchTouch(engine::Touch* touch);
    /// The typing check of the name or tag box, with its verdict table.
    void checkTyped();
    /// An availability answer, for the oldest check still unanswered.
    void takeAvailability(engine::Ref* object, size_t minimumBytes, std::string_view notice);
    /// Lets go of the checks that went out on a link since lost: their answers never come.
    void forgetLostChecks();
    void stopObserving(std::string_view name);
    void observe(std::string_view name, void (UnionChangeFunCell::*method)(engine::Ref*));

    int32_t index;
    std::string titleText;
    UnionInfo* alliance;
    bool isOpen = false;
    int32_t lastTouchTime = 0;
    bool switchDragged = false;
    engine::Vec2 touchBeganPos;
    int32_t pendingRecruit = 0;
    std::string lastCheckedText;
    /// An availability check not yet answered, with the link it went out on (the connection's count of reconnects).
    struct AskedCheck {
        std::string text;
        int32_t link = 0;
    };
    /// The availability checks not yet answered, oldest first: the server answers them in that order, and its
    /// answers do not name the text.
    std::deque<AskedCheck> m_checksAsked;
    /// The texts whose latest availability answer refused them.
    std::set<std::string> m_refusedTexts;
    /// What the pending changes sent, so that an answer to another change leaves the record alone.
    std::string m_sentName;
    std::string m_sentTag;
    std::string m_sentIntro;
    std::array<std::string, kRanks> m_sentTitles;
    engine::Color3B nameTipColor;
    engine::Color3B inputColor{255, 219, 167};
    bool m_touchRegistered = false;

    SafeObject<RVInputFieldMultiLine> introInput;
    SafeObject<engine::EditBox> inputBox;
    std::array<SafeObject<engine::EditBox>, kRanks> rankBoxes;
    SafeObject<engine::SpriteBatchNode> lastPanelBg;

    SafeObject<engine::Node> m_bg;
    SafeObject<engine::Node> m_bg2;
    SafeObject<engine::Scale9Sprite> m_bgSprite;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<engine::Node> m_itemcon;
    SafeObject<engine::Sprite> m_arrow;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_nameGold;
    SafeObject<engine::Node> m_funNode1;
    SafeObject<engine::Node> m_funNode2;
    SafeObject<engine::Node> m_funNameNode;
    SafeObject<engine::Node> m_funAbbrNode;
    SafeObject<engine::Node> m_allianceLangNode;
    SafeObject<engine::Node> m_funRankNode;
    SafeObject<engine::ControlButton> m_btnSave;
    SafeObject<engine::ControlButton> m_btnEdit;
    SafeObject<RVLabelTTF> m_announceTxt;
    SafeObject<engine::Node> m_announceNode;
    SafeObject<engine::Scale9Sprite> m_announce_text_bg;
    SafeObject<engine::Sprite> m_touchBtn1;
    SafeObject<engine::Sprite> m_touchBtnBg;
    SafeObject<RVLabel> m_tipResuitTxt;
    SafeObject<RVLabel> m_nameTip1;
    SafeObject<RVLabel> m_nameTip2;
    SafeObject<RVLabel> m_modifyNameTxt;
    SafeObject<RVLabel> m_nameGoldTxt;
    SafeObject<engine::Node> m_inputNameNode;
    SafeObject<engine::ControlButton> m_modifyBtn;
    SafeObject<engine::Node> m_nameOKNode;
    SafeObject<RVLabel> m_abbrTip1;
    SafeObject<RVLabel> m_abbrTip2;
    SafeObject<RVLabel> m_modifyAbbrTxt;
    SafeObject<RVLabel> m_abbrGoldTxt;
    SafeObject<engine::Node> m_inputAbbrNode;
    SafeObject<engine::ControlButton> m_modifyAbbrBtn;
    SafeObject<engine::Sprite> m_brifGold;
    SafeObject<engine::Node> m_abbrOKNode;
    SafeObject<engine::Node> m_langList;
    SafeObject<RVLabel> m_allianceLangIntr;
    SafeObject<RVLabel> m_oldTitle;
    SafeObject<RVLabel> m_newTitle;
    SafeObject<RVLabel> m_rankTip;
    std::array<SafeObject<RVLabelTTF>, kRanks> m_rankTxt;
    std::array<SafeObject<engine::Node>, kRanks> m_inputRank;
    SafeObject<engine::ControlButton> m_rankBtn;
    std::array<SafeObject<engine::Sprite>, kRanks> m_check;
};

class UpdateUnionInfoWindow : public engine::Creatable<UpdateUnionInfoWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "UpdateUnionInfoWindow";
    static constexpr const char* kPositionNotice = "msg_alliance_fun_position";
    static constexpr int kUiType = 5;
    /// The rank-title panel's scroll place: this far below the column's top.
    static constexpr float kRankPanelOffset = 520;

    UpdateUnionInfoWindow();
    ~UpdateUnionInfoWindow() override;
    bool init(int openIndex);
    void onEnter() override;
    void onExit() override;

    void updatePosition(engine::Ref* object);
    UnionChangeFunCell* getAllianceCellByIndex(int32_t index) const;

    engine::Array* getPanels() const { return m_panels; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    engine::Node* getFunNode() const { return m_funNode; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_funNode;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Array> m_panels;
};
