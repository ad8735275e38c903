// One troop kind in training (or a defence unit the wall builds) under a spotlight: its picture and description, the
// remaining time with its bar, and a button that finishes the job at once for gold.
#pragma once

#include "view/popup/ArcBaseWindow.h"

#include "Ext/SafeObject.h"

#include <string>
#include <string_view>

class RVLabel;
class stackInfo;

namespace engine {
class ControlButton;
class Scale9Sprite;
} // namespace engine

class MakingSoldierWindow : public engine::Creatable<MakingSoldierWindow, ArcBaseWindow> {
public:
    static constexpr std::string_view kLayout = "MakingSoldierView";
    static constexpr int kSpotlight = 5;
    static constexpr float kBarWidth = 436;
    static constexpr float kBarHeight = 14;

    MakingSoldierWindow();
    ~MakingSoldierWindow() override;

    /// Fails for a kind the world state does not hold or does not train, and for a job that has ended.
    virtual bool init(const std::string& troopId, const stackInfo& queue, int buildingId);

    void updateTime(float elapsed);
    static int getGoldByTime(int seconds);
    void killCDClickHandler();
    void closeHandle();

    int getQueueId() const { return m_queueId; }
    int getTotal() const { return m_total; }
    engine::Scale9Sprite* getProgress() const { return m_timeProgress; }
    RVLabel* getGoldLabel() const { return m_inBtnGoldNum; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// The seconds left of the job; a queue that has gone reads as ended.
    int remaining() const;

    SafeObject<engine::ControlButton> m_killCDBtn;
    SafeObject<RVLabel> m_desLabel;
    SafeObject<RVLabel> m_timeTxt;
    SafeObject<RVLabel> m_btnLabel;
    SafeObject<RVLabel> m_inBtnGoldNum;
    SafeObject<engine::Node> m_soldierNode;
    SafeObject<engine::Scale9Sprite> m_timeProgress;
    SafeObject<engine::Scale9Sprite> m_soldierBg;
    /// The queue is looked up by id at each use: the world state may replace or drop its record meanwhile.
    int m_queueId = 0;
    std::string m_troopId;
    int m_total = 0;
    int m_buildingId = 0;
    bool m_closing = false;
};
