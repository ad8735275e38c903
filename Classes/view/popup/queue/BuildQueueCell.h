// One builder of the city: locked until rented, idle, at work with the time left and a bar, or offering to finish
// for free. A touch on an idle builder points to the recommended quest, on a working one it brings the camera to the
// building (and takes the free finish), and on a locked one it offers the rent, or the VIP and research windows.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"

class RVLabel;

namespace engine {
class ProgressTimer;
class Scale9Sprite;
class Sprite;
} // namespace engine

class BuildQueueCell : public engine::Creatable<BuildQueueCell, RvAnimNode>, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "QueueItem";
    static constexpr int kTouchPriority = 1;
    static constexpr int kNoQueue = 32767;
    static constexpr int kVipQueue = 21002;
    enum State { kNotShown = -1, kIdle = 0, kWorking = 1, kLocked = 2 };

    BuildQueueCell();
    ~BuildQueueCell() override;

    bool init(int queueId) { return initBuildQueueCell(queueId); }
    bool initBuildQueueCell(int queueId);
    void onEnter() override;
    void onExit() override;

    void onEnterFrame(float elapsed);
    void setQid(int queueId);
    void flyHint();
    void resetHintFlag(float elapsed);
    void removeIntroTip();
    void addIntroTip() { removeIntroTip(); }
    void onAddParticle();
    void onYesOpen();
    void onGetVip();
    void onGetTech();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getDisplayState() const { return m_state; }
    int getTimeLeft() const { return m_timeLeft; }
    bool isFreeFinishOffered() const { return m_freeFinish; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void runSequence(const char* name);
    void setEffect(const char* layout);

    int m_queueId = 0;
    int m_state = kLocked;
    int m_timeLeft = 0;
    bool m_freeFinish = false;
    bool m_hintShown = false;
    SafeObject<engine::Node> m_effectNode;
    SafeObject<engine::ProgressTimer> m_progress;
    SafeObject<engine::Node> m_introTip;

    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_proNode;
    SafeObject<engine::Node> m_infoNode;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_hammerNode;
    SafeObject<engine::Node> m_freeNode;
    SafeObject<RVLabel> m_freeLabel;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<RVLabel> m_blankLabel;
    SafeObject<RVLabel> m_workerLabel;
    SafeObject<RVLabel> m_handLabel;
    SafeObject<engine::Scale9Sprite> m_handBG1;
    SafeObject<engine::Sprite> m_handBG3;
    SafeObject<engine::Node> m_info2Node;
    SafeObject<RVLabel> m_hand2Label;
    SafeObject<RVLabel> m_hand3Label;
    SafeObject<engine::Scale9Sprite> m_hand2BG1;
    SafeObject<engine::Sprite> m_hand2BG3;
    SafeObject<engine::Sprite> m_buildQueueBg;
    SafeObject<engine::Sprite> m_golden;
};
