// The points window of a ranked event: the stage strip, the count-down of the running stage, and one scroll area
// with two pages, the player's points with the score tiers and the ways to earn points, and the rankings of the
// running and the previous stage; buttons open the event's rank history and the stage's rank rewards.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class CutNode;
class MovementEventObj;
class RVLabel;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

/// One row of a ranking: medal or rank, the player's name with the alliance tag, the score.
class MovementScoreCell : public engine::Creatable<MovementScoreCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "MovementKingIntegralRankCell";
    /// Ranks above this show as "1000+".
    static constexpr int kShownRanks = 1000;
    static constexpr float kHalfWidth = 298;

    MovementScoreCell();
    ~MovementScoreCell() override;

    virtual bool init(engine::Dictionary* rankRow, int ownRank);

    RVLabel* getNameText() const { return m_nameTxt; }
    RVLabel* getNumText() const { return m_numText; }
    RVLabel* getScoreText() const { return m_scoreTxt; }
    engine::Sprite* getMedal() const { return m_numSpr; }
    engine::Scale9Sprite* getLeftHalf() const { return m_rankScroebgleft; }

private:
    void bindLayout(LayoutBindings& bind) override;

    engine::Dictionary* m_rankRow = nullptr;
    int m_ownRank = 0;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_numText;
    SafeObject<RVLabel> m_scoreTxt;
    SafeObject<engine::Sprite> m_numSpr;
    SafeObject<engine::Scale9Sprite> m_rankScroebgleft;
    SafeObject<engine::Scale9Sprite> m_rankScroebgright;
};

/// One way of earning points in the running stage: its name, its rule and the points it gives.
class MovementPointEarnCell : public engine::Creatable<MovementPointEarnCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "MovementKingIntegraldata";
    static constexpr float kNameWidth = 500;

    MovementPointEarnCell();
    ~MovementPointEarnCell() override;

    virtual bool init(const std::string& pointSourceId);

    RVLabel* getCondition() const { return m_condition; }
    RVLabel* getConditionType() const { return m_condition_type; }
    RVLabel* getPointText() const { return m_pointTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::string pointSourceId;
    SafeObject<RVLabel> m_condition;
    SafeObject<RVLabel> m_condition_type;
    SafeObject<RVLabel> m_pointTxt;
};

/// The ranking rows are laid out whole, as one long page, but only the rows near the part on show exist as nodes: a
/// ranking of a thousand players opens and scrolls within a frame.
class MovementStartWindow : public engine::Creatable<MovementStartWindow, BasePopWindow>,
                            public engine::ScrollViewDelegate {
public:
    static constexpr std::string_view kLayout = "MovementKingMenu";
    static constexpr std::string_view kPointsLayout = "MovementKingIntegral";
    static constexpr std::string_view kRankLayout = "MovementKingIntegralRank";
    static constexpr std::string_view kLastRankLayout = "MovementKingIntegralRankLast";
    static constexpr int kStageIcons = 5;
    static constexpr int kGlowTag = -10;
    static constexpr int kPageShowType = 5;
    static constexpr int kHudArrangement = 11;
    /// A touch that moved farther than this vertically scrolled the page.
    static constexpr float kTapSlop = 30;
    static constexpr int kTiers = 3;

    MovementStartWindow();
    ~MovementStartWindow() override;

    /// Fails when the event has no running stage.
    virtual bool init(MovementEventObj* event);
    void onEnter() override;
    void onExit() override;

    void onShowMovementState();
    void showScoreNow();
    void showMovementStateRank();
    void updateTime(float elapsed);

    void onClickMovementHistory(engine::Ref* sender, engine::ControlEvent event);
    void onRewardRankClick(engine::Ref* sender, engine::ControlEvent event);
    void onClickMovementClose();
    void onClickMovementCountry();
    void onClickMovementUnion();
    void onRewardBtnClick() {}
    void onRecordBtnClick();
    void clickInfomationBtn1();
    void clickInfomationBtn2();
    void clickInfomationBtn3();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    /// The ranking rows of the rank page, in page order from the top, and the one made for each, if any.
    size_t getRankRowCount() const { return m_rankSlots.size(); }
    MovementScoreCell* getRankRowCell(size_t index) const;
    /// Makes the rows that lie in or near the part of the rank page on show, and drops the others.
    void updateShownRankRows();

    /// The fill of the tier bar for a score and the three tier scores; a band of no width counts as passed.
    static float tierFill(int score, int tier1, int tier2, int tier3);

    MovementEventObj* getEvent() const { return m_movementEvent; }
    MovementEventObj* getCurrentStage() const { return m_currentStage; }
    engine::Node* getScorePage() const { return m_scorePage; }
    engine::Node* getRankPage() const { return m_rankPage; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    CutNode* getProgressCut() const { return m_progressCut; }
    engine::Sprite* getStageIcon(int stage) const;
    RVLabel* getTimeLabel() const { return m_time; }
    RVLabel* getScoreLine() const { return m_dangqian_jifen; }
    RVLabel* getMyPosition() const { return m_My_position; }
    RVLabel* getTierScore(int tier) const { return m_numLabel_item[static_cast<size_t>(tier - 1)]; }
    RVLabel* getTierCount(int tier) const { return m_itemNumLabel[static_cast<size_t>(tier - 1)]; }
    RVLabel* getTierName(int tier) const { return m_nameLabel_item[static_cast<size_t>(tier - 1)]; }
    engine::Node* getTierPicture(int tier) const { return m_picNode_item[static_cast<size_t>(tier - 1)]; }
    engine::Scale9Sprite* getTierBar() const { return m_progrossBarChild; }
    engine::ControlButton* getLeftButton() const { return m_leftBtn; }
    engine::ControlButton* getRightButton() const { return m_rightBtn; }
    engine::ControlButton* getHistoryButton() const { return m_besttBtn; }
    engine::ControlButton* getRankRewardButton() const { return m_rankRewardBtn; }
    const std::vector<std::string>& getPointSourceIds() const { return pointSourceIds; }
    engine::Array* getStageRankRewards() const { return stageRankRewards; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void scrollToTop();
    /// Draws one tier's score, reward name, count and picture from its dictionary.
    void showTier(int tier, engine::Dictionary* entry);
    /// Adds the rows of a ranking from the last to the first at growing heights; the height they take.
    int addRankRows(engine::Array* rows, int ownRank, int y);

    /// A ranking row of the rank page: where it lies and the cell made for it while it is near the view.
    struct RankSlot {
        engine::RefPtr<engine::Dictionary> row;
        int ownRank = 0;
        float y = 0;
        engine::RefPtr<MovementScoreCell> cell;
    };
    std::vector<RankSlot> m_rankSlots;
    float m_rankRowHeight = 0;

    SafeObject<CutNode> m_progressCut;
    SafeObject<engine::Node> m_scorePage;
    SafeObject<engine::Node> m_rankPage;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Array> stageRankRewards;
    engine::Vec2 touchBeginPos;
    std::vector<std::string> pointSourceIds;
    /// Held, so that a list reply that rebuilds the controller's events cannot free them under the window.
    SafeObject<MovementEventObj> m_movementEvent;
    SafeObject<MovementEventObj> m_currentStage;

    SafeObject<engine::Node> m_infoList;
    SafeObject<RVLabel> m_time;
    SafeObject<RVLabel> m_bestLabel;
    SafeObject<engine::ControlButton> m_leftBtn;
    SafeObject<engine::ControlButton> m_rightBtn;
    SafeObject<engine::ControlButton> m_besttBtn;
    SafeObject<engine::Scale9Sprite> m_progrossBar;
    std::array<SafeObject<engine::Sprite>, kStageIcons> m_act_icon;
    SafeObject<engine::Sprite> m_act_icon6;

    // The points page.
    SafeObject<engine::Scale9Sprite> m_progrossBarChild;
    std::array<SafeObject<RVLabel>, kTiers> m_numLabel_item;
    std::array<SafeObject<engine::Node>, kTiers> m_picNode_item;
    std::array<SafeObject<RVLabel>, kTiers> m_nameLabel_item;
    std::array<SafeObject<RVLabel>, kTiers> m_itemNumLabel;
    SafeObject<RVLabel> m_dangqian_jifen;
    SafeObject<RVLabel> m_jifen_tujing;
    SafeObject<engine::Scale9Sprite> m_jifenBg;

    // The rank page.
    SafeObject<RVLabel> m_My_position;
    SafeObject<engine::ControlButton> m_rankRewardBtn;
    SafeObject<RVLabel> m_rewardBtLabel;
    SafeObject<RVLabel> m_mingciTXT;
    SafeObject<RVLabel> m_wanjiaTXT;
    SafeObject<RVLabel> m_fenshuTXT;
    SafeObject<engine::Scale9Sprite> m_mingciBg;
    SafeObject<RVLabel> m_LastMovementTitle;
    SafeObject<RVLabel> m_LastMovementName;
    SafeObject<RVLabel> m_LastMingciTXT;
    SafeObject<RVLabel> m_LastWanjiaTXT;
    SafeObject<RVLabel> m_LastFenshuTXT;
    SafeObject<engine::Scale9Sprite> m_LastMingciBg;
};
