// The information window of one city building: its name, level and description, the figures of its type, and
// either the running queue with its count-down and a cancel, or the destroy (for the main building: move) action.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include <cstdint>
#include <string>

class BuildDataInfoFun;
class RVLabel;

namespace engine {
class ControlButton;
class Scale9Sprite;
class ScrollView;
enum class ControlEvent : uint32_t;
} // namespace engine

/// One figure row of the information area: a name, a value and an extra text.
class BuildResCell : public engine::Node, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "ResItemEx";
    /// The name is squeezed beyond this width, or beyond the wide limit when the row shows a value text.
    static constexpr float kNameWidth = 250;
    static constexpr float kWideNameWidth = 560;

    /// The resource kind and the icon are accepted and not shown.
    static BuildResCell* create(int resourceType, const std::string& name, int value, const std::string& icon,
                                const std::string& valueText, int tag, const std::string& suffix);
    ~BuildResCell() override;
    void setOtherInfo(const std::string& text);
    void offSetMsgX(int dx);

    RVLabel* getNameLabel() const { return m_nameLabel; }
    RVLabel* getValueLabel() const { return m_valueLabel; }
    RVLabel* getAddLabel() const { return m_addLabel; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    BuildResCell();
    bool initCell(const std::string& name, int value, const std::string& valueText, int tag, const std::string& suffix);

    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<RVLabel> m_valueLabel;
    SafeObject<RVLabel> m_nameLabel;
    int m_tag = 0;
    SafeObject<RVLabel> m_addLabel;
};

class FunBuildWindow : public engine::Creatable<FunBuildWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "ResBuildWindow";
    static constexpr int kSheet = 507;
    static constexpr int kTouchPriority = 1;
    static constexpr int kNoQueue = 32767;
    /// The progress bar's full width and its narrowest.
    static constexpr float kBarWidth = 287;
    static constexpr float kBarMinWidth = 15;
    /// Row geometry of the information area.
    static constexpr int kRowStep = 50;
    static constexpr int kLastRowTrim = 13;
    /// The item that moves the main building.
    static constexpr int kMoveItem = 200032;

    FunBuildWindow();
    ~FunBuildWindow() override;

    virtual bool init(int buildingKey);
    void onEnter() override;
    void onExit() override;

    void updateInfo();
    void updateDetailList();
    void onEffectData(engine::Ref* object);
    void onEnterFrame(float dt);
    void updateHasQuest();
    void updateHasnotQuest();
    void updateDetailShow(bool flag);

    void onMoreBtnClick();
    void onDestroyBtnClick();
    void onCloseBtnClick();
    void onCancelBtnClick();
    void onYesDestroy();
    void onFirstCancelQueueHandle();
    void onLastCancelQueueHandle();
    void onResetDesBtnClick();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getBuildingKey() const { return m_buildingKey; }
    int getQueueId() const { return m_queueId; }
    int getTotalTime() const { return m_totalTime; }
    int getLeftTime() const { return m_leftTime; }
    bool isEffectActive() const { return m_effectActive; }
    int getContentHeight() const { return m_contentHeight; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    engine::ControlButton* getDestroyBtn() const { return m_destroyBtn; }
    engine::Node* getDestroyNode() const { return m_destroyNode; }
    engine::Node* getProgressNode() const { return m_progessNode; }
    engine::Scale9Sprite* getProgress() const { return m_progress; }
    RVLabel* getBtnMsgLabel() const { return m_btnMsgLabel; }
    RVLabel* getDestroyLabel() const { return m_destroyLabel; }
    RVLabel* getLvLabel() const { return m_lvLabel; }
    engine::ControlButton* getDetailBtn() const { return m_detailBtn; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// A fresh copy of the building record; an empty record when the city lacks the key.
    BuildDataInfoFun currentRecord() const;
    /// The text of a key chosen by the queue kind and the building state, from a cancel or display table.
    static const char* queueMessageKey(int queueType, int buildState, bool cancel);
    void addRow(int resourceType, const std::string& name, int value, const std::string& icon,
                const std::string& valueText, int tag, const std::string& suffix, const std::string& extra);
    void addText(const std::string& text, bool wide);
    void pickQueue(int queueType);

    SafeObject<engine::ControlButton> m_destroyBtn;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_destroyNode;
    SafeObject<RVLabel> m_btnMsgLabel;
    SafeObject<RVLabel> m_lvLabel;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_nextMsgLabel;
    SafeObject<engine::Node> m_progessNode;
    SafeObject<RVLabel> m_progressTxt;
    SafeObject<engine::Scale9Sprite> m_progress;
    SafeObject<engine::ControlButton> m_msgBtn;
    SafeObject<RVLabel> m_detailTitle;
    SafeObject<RVLabel> m_destroyLabel;
    SafeObject<engine::Node> m_detailNode;
    SafeObject<engine::Node> m_sprBG;
    SafeObject<engine::ControlButton> m_detailBtn;

    int32_t m_buildingKey = 0;
    int32_t m_queueId = kNoQueue;
    int32_t m_totalTime = 1;
    int32_t m_leftTime = 0;
    bool m_effectActive = false;
    int32_t m_contentHeight = 0;
    SafeObject<engine::ScrollView> m_scrollView;
};
