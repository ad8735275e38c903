// The HUD's foldable queue panel at the left edge of the city: three tabs (build, research, training) slide the
// list in and fill it with a row for each queue of the tab; badges on the tabs count the queues that stand idle.
#pragma once

#include "controller/city/QueueType.h"

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

class RVLabel;

namespace engine {
class ControlButton;
class Scale9Sprite;
class ScrollView;
class Sprite;
} // namespace engine

/// The tab whose rows are listed; none while folded.
enum ShowQueueType : int {
    kShowBuild = 0,
    kShowResearch = 1,
    kShowTrain = 2,
    kShowNone = 3,
};

namespace queue_panel {
inline constexpr std::string_view kFold = "FOLD_QUEUE_WINDOW";
inline constexpr std::string_view kRefresh = "REFRESH_QUEUE_DATA";
inline constexpr std::string_view kEffectData = "msgEffectData";
inline constexpr int kTouchPriority = 3;
} // namespace queue_panel

/// One queue of the panel: locked, idle, or running with its progress and count-down.
class MainUIQueueWindowCell : public engine::Creatable<MainUIQueueWindowCell, RvAnimNode>,
                              public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "MainUIQueueItem";
    static constexpr int kIconTag = 666;

    MainUIQueueWindowCell();
    ~MainUIQueueWindowCell() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }

    void setData(QueueType type, int rowIndex);
    int getCorrespondingBuilding() const;
    void setIcon();
    void setStateLocked();
    void setStateIdle();
    void setProgressBar();
    void onEnterFrame(float elapsed);
    void onButton1();
    void onButton2();
    void finishImmediatelyWithGold();
    void unlockBuildQueueWithVip();
    void unlockBuildQueueWithTech();

    QueueType getQueueType() const { return m_queueType; }
    int getQueueId() const { return m_queueId; }
    int getRowIndex() const { return m_rowIndex; }
    bool isRunning() const { return m_running; }
    bool isLocked() const { return m_locked; }
    int getGoldPrice() const { return m_goldPrice; }
    /// The gold that finishes the running job now.
    int priceNow() const;
    engine::Scale9Sprite* getProgressBar() const { return m_progressBar; }
    RVLabel* getTimeLabel() const { return m_timeTxt; }
    engine::ControlButton* getButton1() const { return m_btn1; }
    engine::ControlButton* getButton2() const { return m_btn2; }

private:
    void bindLayout(LayoutBindings& bind) override;
    bool isBuildRow() const { return m_queueType == kQueueBuilding; }
    /// The running share of the job, a full bar for a job of no length.
    float ratioAt(int now) const;

    QueueType m_queueType = kQueueBuilding;
    int m_queueId = queue_id::kNone;
    int m_rowIndex = 0;
    bool m_running = false;
    bool m_locked = true;
    int m_goldPrice = 0;
    SafeObject<engine::Scale9Sprite> m_progressBar;
    SafeObject<RVLabel> m_timeTxt;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Sprite> m_icon;
    SafeObject<engine::ControlButton> m_btn1;
    SafeObject<engine::ControlButton> m_btn2;
    SafeObject<engine::Node> m_tipNode;
    SafeObject<RVLabel> m_TipsNum;
    SafeObject<engine::Sprite> m_vipBG;
};

class MainUIQueueWindow : public engine::Creatable<MainUIQueueWindow, RvAnimNode>, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "MainUIQueueWindow";
    static constexpr float kRowHeight = 64;
    static constexpr float kSlideSeconds = 0.1F;

    MainUIQueueWindow();
    ~MainUIQueueWindow() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    void setShowType(ShowQueueType type);
    void refreshQueueData();
    void refreshQueueData(engine::Ref* object) { refreshQueueData(); }
    void expand();
    void fold();
    void fold(engine::Ref* object) { fold(); }
    void hide();
    void updateIdleCount();
    void onQueueBuildClick();
    void onQueueResearchClick();
    void onQueueTrainClick();

    /// The rows of a tab: queue type and, for build rows, the row index.
    static std::vector<std::pair<QueueType, int>> rowsOf(ShowQueueType type);

    ShowQueueType getShowType() const { return m_showType; }
    bool isExpanded() const { return m_expanded; }
    float getFoldedX() const { return m_foldedX; }
    const std::array<int, 3>& getIdleCounts() const { return m_idleCounts; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    std::vector<MainUIQueueWindowCell*> rows() const;

private:
    void bindLayout(LayoutBindings& bind) override;
    void slideTo(float x);
    void selectTab(engine::ControlButton* selected);

    ShowQueueType m_showType = kShowNone;
    bool m_expanded = false;
    float m_expandedX = 0;
    float m_foldedX = 0;
    engine::ScrollView* m_scrollView = nullptr;
    std::array<int, 3> m_idleCounts{};
    SafeObject<engine::ControlButton> m_jianzaoBtn;
    SafeObject<engine::ControlButton> m_yanjiuBtn;
    SafeObject<engine::ControlButton> m_qiangbingBtn;
    SafeObject<engine::Scale9Sprite> m_buttonArea;
    SafeObject<engine::Scale9Sprite> m_viewArea;
    SafeObject<engine::Node> m_listNode;
    std::array<SafeObject<engine::Node>, 3> m_tipNodes;
    std::array<SafeObject<RVLabel>, 3> m_tipsNums;
};
