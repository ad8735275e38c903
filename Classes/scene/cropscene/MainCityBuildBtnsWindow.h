#pragma once
// The ring of up to five action buttons that opens over a slot building of the city. The city scene keeps one for
// every slot building, places it at the tapped building and opens it with the building's key; its buttons open the
// building's windows or send the building's requests. Opening, placement, flash and touches are in
// MainCityBuildBtnsWindow.cpp, the button handlers in MainCityBuildBtnsWindowActions.cpp, the state-dependent buttons
// and the one-second refresh in MainCityBuildBtnsWindowState.cpp.

#include "scene/cropscene/MainCityBuildRing.h"

#include <array>
#include <string>

namespace engine {
class Sprite;
enum class ControlEvent : uint32_t;
} // namespace engine

class BuildDataInfoFun;
class RVLabel;

class MainCityBuildBtnsWindow : public engine::Creatable<MainCityBuildBtnsWindow, MainCityBuildRing> {
public:
    /// The queue id that names no queue.
    static constexpr int kNoQueue = 32767;
    /// The flash index while no button is to flash.
    static constexpr int kNoFlash = -1;
    static constexpr const char* kFlashNotice = "msg_btnwindow_show_flash";

    bool init();
    void onEnter() override;
    void onExit() override;

    // --- opening, closing and the tutorial ---------------------------------------------------------------------

    /// Opens the ring on a building; the caller has placed the ring already.
    void doShowHandle(int buildKey);
    /// Closes the ring with its fade-out.
    void doHideHandle();
    int getBuildKey() const { return m_buildKey; }
    /// The button a tutorial step points at, or null while the ring is not fully open.
    engine::ControlButton* getGuideNode(const std::string& key);
    /// Hides the buttons and the ring at once, keeping the scene's selection.
    int hideWindowBtn();
    /// Hides the ring at once and stops the building's highlight; with `forget` the scene drops its selection.
    int hideEffectShadow(bool forget);

    // --- the flash highlight -----------------------------------------------------------------------------------

    void setShowNode(engine::Node* container, int number);
    void showFlashEvent(engine::Ref* object);
    void showFlashAni();

    // --- placement of the button containers, first argument first -----------------------------------------------

    void rearrange2Buttons(engine::Node* a, engine::Node* b);
    void rearrange3Buttons(engine::Node* a, engine::Node* b, engine::Node* c);
    void rearrange4Buttons(engine::Node* a, engine::Node* b, engine::Node* c, engine::Node* d);
    void rearrange5Buttons(engine::Node* a, engine::Node* b, engine::Node* c, engine::Node* d, engine::Node* e);

    // --- the button handlers -----------------------------------------------------------------------------------

    void onBtn1Click(engine::Ref* sender, engine::ControlEvent event);
    void onBtn2Click(engine::Ref* sender, engine::ControlEvent event);
    void onBtn3Click(engine::Ref* sender, engine::ControlEvent event);
    void onBtn4Click(engine::Ref* sender, engine::ControlEvent event);
    void onBtn5Click(engine::Ref* sender, engine::ControlEvent event);
    /// Yes of the speed-up confirmation.
    void callCostGoldBack();
    /// Yes of the production-boost offer.
    void sureUseIncreated();
    /// Runs the handler that the guide key names.
    int doGuidClickHandle();

    // --- state buttons and the refresh ---------------------------------------------------------------------------

    /// The state set-up at the end of every opening: button 1's form, button 5's item and the arrangement.
    int showBuildInfo();
    /// Offers the item of a call kind (0: the building's speed-up; a resource building's type: its boost) on button
    /// 5; true when the item is in stock and shown.
    bool updateToolBtn(int callKind);
    /// The speed-up kind of the building's state.
    int getSPDTypeByBuildState() const;
    /// The one-second refresh; also run once by the state set-up.
    void refreshTime(float elapsed);

    // --- what the ring shows, for its callers and its tests ----------------------------------------------------

    bool isOpened() const { return m_opened; }
    int getShownCount() const { return m_shownCount; }
    int getQueueId() const { return m_queueId; }
    int getGoldPrice() const { return m_goldPrice; }
    int getLeftTime() const { return m_leftTime; }
    int getItemId() const { return m_itemId; }
    const std::string& getGuideKey() const { return m_guideKey; }
    int getFlashIndex() const { return m_flashIndex; }
    engine::Node* getFlashTarget() const { return m_flashTarget; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void onAnimationCompleted();

    /// The record of the shown building; a blank one of the ring's own when the controller has none.
    BuildDataInfoFun& record() const;
    int buildState() const;
    /// Seconds of production boost left on the shown building; 0 or less when none runs.
    int boostLeft() const;
    /// The icon holder emptied, then one sprite of the icon.
    void setIcon(int number, const std::string& iconName);
    void showContainer(int number, bool shown);
    void showButton(int number, bool shown, bool enabled);
    /// Places the shown buttons by their numbers, first number first.
    void arrange(std::initializer_list<int> numbers);
    /// The hiding and closing steps the handlers share.
    void closeTools();
    /// The resource-building boost display of the lumber yard, iron mine and farm.
    void showBoostDisplay();
    /// Collects the building type's icons and captions; answers the icon list.
    std::vector<std::string> typeButtons();
    void offerBoost();
    void useShownItem();
    void speedUpBuilding();
    void speedUpQueue();

    int m_itemId = 0;
    int m_buildKey = 0;
    int m_goldPrice = 0;
    int m_buildType = 0;
    int m_queueId = kNoQueue;
    int m_leftTime = 0;
    std::string m_guideKey;
    SafeObject<engine::Node> m_flash1;
    SafeObject<engine::Node> m_flash2;
    SafeObject<engine::Node> m_flash3;
    SafeObject<engine::Node> m_IncreasedNode;
    SafeObject<engine::Sprite> m_IncreasedGold;
    SafeObject<RVLabel> m_IncreasedGlodTxt;
    SafeObject<RVLabel> m_IncreasedTime;
    bool m_opened = false;
    int m_shownCount = 2;
    int m_flashIndex = kNoFlash;
    SafeObject<engine::Node> m_flashTarget;
};
