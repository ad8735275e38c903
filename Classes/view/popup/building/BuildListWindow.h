// The choice of a building for an empty site: the types that may stand there as cards on an arc, the selected one
// previewed on the site, with its build time, the gold of an instant build and the two build buttons.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

#include <string>
#include <vector>

class ArcScrollViewZpv;
class BuildDataInfoFun;
class RVLabel;

namespace engine {
class ControlButton;
class Sprite;
} // namespace engine

class BuildListWindow : public engine::Creatable<BuildListWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "BuildingOperationWindow";
    static constexpr int kTouchPriority = 1;

    BuildListWindow();
    ~BuildListWindow() override;

    virtual bool init(int position, int index);
    void onEnter() override;
    void onExit() override;

    engine::Node* getGuideNode(const std::string& key);
    void refeash(int index);
    void arcButtonClick();
    void onInitEnd(float delay);
    void updateBuildCondition();
    void updateInfo();

    void onCreateOrUpClick();
    void onInstantClick();
    void onOkUp();
    void onLastUp();
    void showWarningInstantUp();
    void onOkInstantUp();
    void close(bool goBack);
    void onClose(engine::Ref* object = nullptr);
    void onCloseView() { close(true); }
    void AnimationCallback();
    void AnimationCallbackEnd() {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // --- read by tests and the gallery -------------------------------------------------------------------------------
    int getEntryCount() const { return static_cast<int>(m_types.size()); }
    const std::vector<int>& getEntryTypes() const { return m_types; }
    int getSelectedIndex() const { return m_selectedIndex; }
    int getSelectedType() const { return m_selectedType; }
    int getInstantGold() const { return m_instantGold; }
    int getResourceGold() const { return m_resourceGold; }
    bool isOpeningEnded() const { return m_openingEnded; }
    ArcScrollViewZpv* getScroller() const { return m_scroller; }
    engine::ControlButton* getUpButton() const { return m_upBtn; }
    engine::ControlButton* getInstantButton() const { return m_instantBtn; }
    RVLabel* getGoldLabel() const { return m_inBtnGoldNum; }

private:
    void bindLayout(LayoutBindings& bind) override;
    bool isUpgradeMode() const { return m_position <= 0; }
    /// The record of the selected building in upgrade mode; none for a type that stands nowhere.
    BuildDataInfoFun* selectedRecord() const;
    bool asksShieldQuestion() const;
    void recordReturnView();
    void restoreActivityEntry();

    int m_position = 0;
    int m_selectedIndex = 0;
    int m_startIndex = 0;
    std::vector<int> m_types;
    std::vector<std::string> m_names;
    std::vector<std::string> m_pictures;
    int m_selectedType = 0;
    int m_guideTargetType = 0;
    bool m_openingEnded = false;
    int m_buildSeconds = 0;
    int m_instantGold = 0;
    int m_resourceGold = 0;
    int m_missingFood = 0;
    int m_missingWood = 0;
    int m_missingIron = 0;
    int m_missingStone = 0;
    SafeObject<ArcScrollViewZpv> m_scroller;

    SafeObject<engine::Node> m_arcNode;
    SafeObject<engine::Node> m_guidNode;
    SafeObject<engine::ControlButton> m_upBtn;
    SafeObject<RVLabel> m_upBtnMsgLabel;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<engine::ControlButton> m_instantBtn;
    SafeObject<engine::Sprite> m_inBtnGoldIcon;
    SafeObject<RVLabel> m_inBtnGoldNum;
    SafeObject<RVLabel> m_btnMsgLabel;
    SafeObject<engine::Node> m_touchArea;
};
