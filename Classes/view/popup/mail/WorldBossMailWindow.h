// A world boss battle report: the boss with its remaining life, the place and date of the battle, the reader's own
// share of the damage with losses and wounded and the leader of the attack, and up to three rewards with a collect
// button; with keep and delete. Also the row of one participant of the battle.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Dictionary.h"
#include "engine/widgets/ControlButton.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Forward declarations are enough here because members and getters handle these types only through
// pointers and SafeObject. A source file that calls a method on a returned pointer must include
// that class's own header.
class MailDataInfo;
class RVLabel;
class RVLabelTTF;
class RVUserHImgNode;

namespace engine {
class LayerColor;
class Scale9Sprite;
class Sprite;
} // namespace engine

/// "%.1f%%" of the fraction times 100.
std::string RV_ITOA_PERCENT(double fraction);

// The mail reaches the window through init, not through the constructor, so an object that was
// only constructed has no report to show yet.
class WorldBossMailWindow : public engine::Creatable<WorldBossMailWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "WorldBossMailWindow";
    // Sizes the five per-slot arrays below. Raising it takes more than this number: the dealRwd
    // handlers are written out one by one for slots 1 to 3, while the array indexes run from 0 to
    // 2.
    static constexpr int kShownRewards = 3;

    WorldBossMailWindow();
    // Has no body here, where types such as RVLabel are only declared; the cleanup of the
    // SafeObject members is compiled where the destructor is defined.
    ~WorldBossMailWindow() override;

    bool init(MailDataInfo* mail);
    void onEnter() override;

    void refreshWindow();
    void refreshRewardWindow();
    void dealGetRewardPressed();
    void dealAddSaveClick();
    void dealDeleteClick();
    void dealConfirmDeleteMail();
    // This handler and the four below it have empty bodies: a tap on share, the portrait or a
    // reward slot changes nothing in the window.
    void dealShareClick() {}
    void dealPlayerHeadClick() {}
    void dealRwd1PressedClick() {}
    void dealRwd2PressedClick() {}
    void dealRwd3PressedClick() {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    // The empty overrides for move and end keep these touches from the BasePopWindow versions, so
    // behaviour added there for the two events does not reach this window.
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    // The getters from here on hand out raw pointers to what the members refer to. No ownership
    // passes to the caller, so a pointer should not be kept beyond the life of the window.
    MailDataInfo* getMail() const { return m_mail; }
    RVLabel* getLifeText() const { return m_monsterLifeText; }
    engine::Scale9Sprite* getBar() const { return m_bar; }
    // The member names differ from the getter names here: the place text is m_mailTitle and the
    // leader text below is m_upNodeText. Keep the pairs together when renaming a member.
    RVLabel* getPlaceText() const { return m_mailTitle; }
    RVLabel* getLeaderText() const { return m_upNodeText; }
    RVLabel* getKillCountText() const { return m_killCountTxt; }
    // The index must be 0 to 2, here and in the two getters below. std::array does not check it
    // with square brackets, and the cast turns -1 into a huge index.
    RVLabel* getRewardCount(int i) const { return m_rwdNum[static_cast<size_t>(i)]; }
    engine::LayerColor* getRewardCover(int i) const { return m_rwdCover[static_cast<size_t>(i)]; }
    engine::Node* getRewardIcon(int i) const { return m_rwdPicNode[static_cast<size_t>(i)]; }
    engine::ControlButton* getRewardButton() const { return m_getRewardBtn; }
    engine::ControlButton* getShareButton() const { return m_shareBtn; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<MailDataInfo> m_mail;
    /// Set once the collect button asked for the rewards: a refused claim leaves the button disabled.
    bool m_rewardAsked = false;
    std::vector<std::string> m_rewardEntries;
    SafeObject<RVUserHImgNode> m_headImage;

    SafeObject<engine::Node> m_battlePicNode;
    SafeObject<engine::Node> m_monsterPicNode;
    SafeObject<RVLabel> m_monsterNameText;
    SafeObject<RVLabel> m_monsterLifeText;
    SafeObject<engine::Scale9Sprite> m_bar;
    SafeObject<RVLabel> m_mailTitle;
    SafeObject<RVLabel> m_attackText;
    SafeObject<RVLabel> m_timeText;
    SafeObject<RVLabel> m_upTitle;
    SafeObject<RVLabel> m_upNodeText;
    SafeObject<RVLabelTTF> m_nameTxt;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_killTxt;
    SafeObject<RVLabel> m_killCountTxt;
    SafeObject<RVLabel> m_deadTxt;
    SafeObject<RVLabel> m_deadCountTxt;
    SafeObject<RVLabel> m_woundTxt;
    SafeObject<RVLabel> m_woundCountTxt;
    SafeObject<RVLabel> m_rewardTxt;
    // The five arrays run in parallel: index i means the same reward slot in each, so index 0 is
    // the slot that dealRwd1PressedClick is named for.
    std::array<SafeObject<engine::Node>, kShownRewards> m_rwdPicNode;
    std::array<SafeObject<RVLabel>, kShownRewards> m_rwdNum;
    std::array<SafeObject<engine::LayerColor>, kShownRewards> m_rwdCover;
    std::array<SafeObject<engine::Node>, kShownRewards> m_rwdNode;
    std::array<SafeObject<engine::ControlButton>, kShownRewards> m_rwdBtn;
    SafeObject<engine::ControlButton> m_getRewardBtn;
    SafeObject<engine::ControlButton> m_addSaveBtn;
    SafeObject<engine::ControlButton> m_unSaveBtn;
    SafeObject<engine::ControlButton> m_deleteBtn;
    SafeObject<engine::ControlButton> m_shareBtn;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Scale9Sprite> m_hintBG;
    SafeObject<RVLabel> m_hintText;
    SafeObject<engine::Sprite> m_hintLine;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::Node> m_failNode;
    SafeObject<engine::Node> m_firstNode;
    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Node> m_upNode;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::ControlButton> m_iconBtn;
};

/// One participant of a world boss battle, as a row; shows sample texts and the reader's own portrait.
class WorldBossMailPlayerCellWindow : public engine::Creatable<WorldBossMailPlayerCellWindow, engine::Node>,
                                      public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "WorldBossMailPlayerCell";

    ~WorldBossMailPlayerCellWindow() override;
    bool init();
    void setCellData(int index, bool showUpper);
    // As in the window above, the portrait and reward taps of a row have empty bodies and change
    // nothing.
    void onplayerHeadClick() {}
    void onRwd1BtnPressedClick() {}
    void onRwd2BtnPressedClick() {}
    void onRwd3BtnPressedClick() {}

    engine::Node* getUpNode() const { return m_upNode; }
    RVLabel* getKillCountText() const { return m_killCountTxt; }

private:
    // The row is a plain node and not a popup, so this hook comes from LayoutBinder directly
    // instead of through BasePopWindow.
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_picNode;
    // The size 3 is written out in this class and not tied to kShownRewards. The node, picture and
    // button arrays must change together.
    std::array<SafeObject<engine::Node>, 3> m_rwdNode;
    std::array<SafeObject<engine::Node>, 3> m_rwdPicNode;
    SafeObject<engine::Node> m_upNode;
    SafeObject<engine::ControlButton> m_iconBtn;
    std::array<SafeObject<engine::ControlButton>, 3> m_rwdBtn;
    SafeObject<RVLabel> m_deadCountTxt;
    SafeObject<RVLabel> m_deadTxt;
    SafeObject<RVLabel> m_killCountTxt;
    SafeObject<RVLabel> m_killTxt;
    SafeObject<RVLabel> m_rewardTxt;
    SafeObject<RVLabel> m_upNodeText;
    SafeObject<RVLabel> m_woundCountTxt;
    SafeObject<RVLabel> m_woundTxt;
    SafeObject<RVLabelTTF> m_nameTxt;
};
