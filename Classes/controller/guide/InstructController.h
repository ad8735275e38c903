#pragma once
// The tutorial: the chain of steps of the "step" table, the step that runs, its timers and target, the skip rules,
// the triggers that advance or start steps, and the saving of progress to the server. A node hung under the root
// scene, so that it lives through scene switches.

#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BasePopWindow;
class GuideWindow;

class InstructController : public engine::Creatable<InstructController, engine::Node> {
public:
    static constexpr const char* kFirstStep = "3070001";
    static constexpr const char* kFinalStep = "3079999";
    static constexpr const char* kFightWindowJumpStep = "3070458";
    static constexpr int kRootLayerLevel = 6;
    static constexpr int kGuideLayerLevel = 8;
    static constexpr int kZOrder = 999;
    static constexpr float kTickSeconds = 0.1F;
    static constexpr float kTargetPollSeconds = 0.05F;
    static constexpr float kDefaultUnlockSeconds = 3.0F;
    static constexpr float kOpenedWindowUnlockSeconds = 1.0F;
    static constexpr float kNeverUnlockSeconds = 9999999.0F;
    static constexpr float kDelayPauseSeconds = 0.5F;
    static constexpr float kShortestDelaySeconds = 0.2F;
    static constexpr float kWaitingAdvanceSeconds = 1.0F;
    static constexpr float kCartoonUnlockSeconds = 10.0F;
    static constexpr float kScienceGuidePauseSeconds = 0.1F;
    static constexpr float kCityMoveSeconds = 1.0F;
    static constexpr float kWorldMoveSeconds = 1.1F;
    /// The key of the pause between a camera move and the placement of the guide window.
    static constexpr const char* kCameraMoveTimer = "cameraMove";
    /// The queue type of a building job, and the guide step request of 1030.
    static constexpr int kSaveStepType = 82;

    /// The hole cut into the dark cover over a target, in the guide window's space.
    struct Hole {
        float x = 0;
        float y = 0;
        float w = 0;
        float h = 0;
    };

    static InstructController* share();

    bool init();
    void onEnter() override;
    void onExit() override;

    // --- state and life cycle
    bool start();
    void setInstruct(const std::string& stepId);
    void next(float = 0);
    void doNextInstruct(int limit, int step);
    void saveCurrStepToRegion();
    void saveInstructStep(const std::string& mark);
    bool isInEmpiral() const { return !currentStep.empty(); }
    std::string getCurrentInstructId() const { return currentStep; }
    bool hasInstruct() const;
    bool isFinishForce() const;
    bool getIsSimRed() const { return simRed; }
    void addLevelUpPanel(BasePopWindow* window);
    void removeLevelUpPanel();
    void purgeInstructData();
    void willInstruct(std::string stepId);
    void onEnterFrame(float);

    virtual engine::Node* getGView() const { return m_guideView; }
    /// The guide overlay of the running step, or null.
    GuideWindow* guideWindow() const;
    virtual void setGView(engine::Node* view) { m_guideView = view; }
    virtual std::string getSerVerGuideId() const { return m_serverGuideId; }
    virtual void setSerVerGuideId(const std::string& step) { m_serverGuideId = step; }
    /// The step as the login snapshot reported it.
    void setReceivedStep(const std::string& step) { loginStep = step; }
    const std::string& getLoginStep() const { return loginStep; }

    // --- running a step
    void doInstruct();
    void createInstructWindow();
    void removeInstructWindow(float = 0);
    void unLockInstruct(float = 0);
    void delayInstructAnimation(const std::string& seconds);
    bool checkWaitingPanel(const std::string& region) const;
    int getNextBuildItemId() const;

    // --- targets and placement
    engine::Node* getUINode(const std::string& region);
    void getInstructPosNode(float = 0);
    void dealMoveCallBack(engine::Node* node);
    void addInstructWindow(bool afterCameraMove);
    /// The hole over the target: its place in the guide window plus the region's corrections.
    Hole holeFor(const std::string& region, float scale, bool tablet) const;
    static void correctHole(const std::string& region, bool tablet, Hole& hole);
    /// The building type and button key that a "BU" key names for the city scene: the second and third parts of a
    /// key of three parts, the third and fourth of four, and 0 with the empty key for any other length.
    static std::pair<int, std::string> buildNameTarget(const std::vector<std::string>& parts);

    // --- triggers
    void checkPlayerAction(engine::Ref* object);
    void dealBuildingRefresh(int buildingKey);
    void checkUpgrading(int buildingKey);
    static void startScienceInstruct();
    void goToMainWindow(engine::Node* node);
    void showSciencePanel();

    // --- skip rules
    bool checkInstructStep(const std::string& stepId);

    // Fields that the scenes read and write.
    /// The world scene's next guide target moves its camera there, once; while it is off the map loads no area.
    bool moveWorldCamera = true;
    int32_t monsterTileIndex = -1;
    int32_t foodTileIndex = -1;
    int32_t holeOffsetY = 0;
    int32_t holeOffsetX = 0;
    /// The skip rules' request that the city's camera first moves onto the step's building.
    bool cameraMovePending = false;
    bool scienceGuidePending = false;
    engine::Node* getTargetNode() const { return targetNode; }
    const std::string& getPendingStep() const { return pendingStep; }
    int32_t getPendingBuildingKey() const { return pendingBuildingKey; }
    BasePopWindow* getDeferredLevelUpPanel() const { return deferredLevelUpPanel; }
    bool isStarted() const { return started; }
    /// The opening city-attack animation, stored by the opening story window; not owned.
    void setSimCity(engine::Node* city) { simCity = city; }
    engine::Node* getSimCity() const { return simCity; }

    /// A step attribute; the empty text without the row or the attribute.
    static std::string stepValue(const std::string& stepId, const std::string& attribute);
    static std::vector<std::string> splitRegion(const std::string& region);

private:
    void dropGuideView();
    void dropTarget();
    /// Ends the timers that the running step started, so that none of them acts on the next step.
    void cancelStepTimers();
    void runOnce(const char* key, float delay, std::function<void()> action);
    void runRegion(const std::string& region, bool& autoUnlock, float& unlockDelay);
    void coverTransparent();
    /// While a camera move runs the scenes take no touches and the guide window swallows every touch.
    void setCityTouches(bool enabled);
    void setWorldTouches(bool enabled);
    void swallowAllTouches(bool swallow);
    /// Gives the scenes their touches back when a step ends before its camera move did.
    void releaseCameraMoveLocks();

    SafeObject<engine::Node> targetNode;
    std::string loginStep;
    bool started = false;
    std::string currentStep;
    std::string pendingStep;
    SafeObject<BasePopWindow> deferredLevelUpPanel;
    int32_t pendingBuildingKey = 0;
    int32_t pushPopupTicks = 0;
    /// The guide overlay window of the running step.
    SafeObject<engine::Node> m_guideView;
    std::string m_serverGuideId;
    /// Held, so that a city scene that goes first leaves no dangling pointer behind.
    SafeObject<engine::Node> simCity;
    bool simRed = false;
    /// The scenes whose touches a camera move holds.
    bool cityTouchesHeld = false;
    bool worldTouchesHeld = false;
};
