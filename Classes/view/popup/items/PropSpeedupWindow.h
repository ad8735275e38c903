// The small dialog over the city that applies one owned speed-up item to a building's queue: the queue's bar and
// time with a preview of what the chosen item would take off, and a strip of the fitting items to choose from.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <vector>

class RVLabel;
class WaitingPanel;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

/// One slot of the strip: an item's permanent units (the id) or its time-limited ones (the negated id).
class PropSpeedupCell : public engine::Creatable<PropSpeedupCell, RvAnimNode> {
public:
    static constexpr std::string_view kLayout = "PropFastenItem";

    PropSpeedupCell();
    ~PropSpeedupCell() override;
    bool init(int entry);
    void showSelected(bool selected);
    virtual int getItemID() const { return m_entry; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_entry = 0;
    SafeObject<RVLabel> m_lblName;
    SafeObject<RVLabel> m_lblCount;
    SafeObject<engine::Node> m_nodeIcon;
    SafeObject<engine::Sprite> m_selected;
};

class PropSpeedupWindow : public engine::Creatable<PropSpeedupWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "PropSpeedupWindow";
    static constexpr float kSlotWidth = 120;
    static constexpr float kSlotCentreY = 72;
    static constexpr float kDragDistance = 50;
    static constexpr int kWindowTag = 5001;
    static constexpr int kOtherWindowTag = 5000;

    /// Builds the window and shows it as a centred dialog.
    static PropSpeedupWindow* show(int propType, int buildingKey, int queueKey);

    PropSpeedupWindow();
    ~PropSpeedupWindow() override;

    bool init(int propType, int buildingKey, int queueKey);
    void onEnter() override;
    void onExit() override;

    virtual int getPropType() const { return m_propType; }
    virtual int getQID() const { return m_queueKey; }
    virtual int getBuildingID() const { return m_buildingKey; }

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void keypressedBtnLastHandler();
    void keypressedBtnNextHandler();
    void onCloseWindowHandler();
    void onConfirmHandler();

    const std::vector<int>& getEntries() const { return m_entries; }
    int getSelected() const { return m_selected; }
    engine::ScrollView* getStrip() const { return m_strip; }
    bool isWaiting() const { return static_cast<bool>(m_waitingPanel); }

    /// Time-limited stacks first, then by the items' "order".
    static bool sortByOrder(int a, int b);

private:
    void bindLayout(LayoutBindings& bind) override;
    engine::ScrollView* makeStrip();
    void initWindowDataList();
    void selectByIndex(int index);
    void updateProgressBar(float dt);
    void autoBoundsScroll();
    void scrollEnd(float dt);
    void setArrowButtonStatus();
    void refreshWindow();
    void closeDialogHandler();
    void checkClose(engine::Ref* object);
    void stopWaiting();
    void addSlot(int entry, int index);

    int m_propType = 0;
    int m_queueKey = 0;
    int m_buildingKey = 0;
    std::vector<int> m_entries;
    int m_selected = -1;
    engine::Vec2 m_touchStart;
    engine::Vec2 m_startOffset;
    bool m_scrolling = false;
    bool m_closed = false;
    SafeObject<engine::ScrollView> m_strip;
    SafeObject<WaitingPanel> m_waitingPanel;

    SafeObject<engine::Node> m_sprBG;
    SafeObject<engine::Node> m_nodeTime;
    SafeObject<engine::Scale9Sprite> m_progressTime;
    SafeObject<engine::Scale9Sprite> m_progressTimeAdd;
    SafeObject<RVLabel> m_progressTxt;
    SafeObject<engine::Node> m_nodeProp;
    SafeObject<RVLabel> m_lblInfo;
    SafeObject<RVLabel> m_lblTitle;
    SafeObject<RVLabel> m_confirmLabel;
    SafeObject<RVLabel> m_lvTitle;
    SafeObject<engine::ControlButton> m_confirmBtn;
    SafeObject<engine::ControlButton> m_arrowLeft;
    SafeObject<engine::ControlButton> m_arrowRight;
};
