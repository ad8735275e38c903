// The advisor: the recommended quest with its go or claim button over three rows of advice (battle, development,
// march) whose percentages count up; a tapped row opens its detail page under it, a second tap returns.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/input/TouchDelegate.h"

#include <string_view>

// Forward declarations are enough here because the header only names these types as pointers or as
// SafeObject arguments; a source file that calls their methods needs the full headers.
class AdviseDetailBase;
class RVLabel;
class RVLabelBMFont;

namespace engine {
class ControlButton;
class ProgressTimer;
class Scale9Sprite;
class ScrollView;
class Sprite;
} // namespace engine

/// The kinds of advice, and the summary of the three rows.
enum AdviseType { kAdviseBattle = 1, kAdviseDevelop = 2, kAdviseMarch = 3, kAdviseSummary = 4 };

/// One row: the kind's icon and name, and its percentage counting up one percent a frame.
class AdviseWindowCell : public engine::Creatable<AdviseWindowCell, engine::Node>,
                         public LayoutBinder,
                         public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "AdviseWindowItem";
    static constexpr const char* kDetailNotice = "SHOW_ADVISE_DETAIL";
    static constexpr int kTouchPriority = 3;

    // The constructor and destructor are only declared here, so the SafeObject members can be
    // built and released in a source file where the forward-declared node types are complete.
    AdviseWindowCell();
    ~AdviseWindowCell() override;
    bool init();
    void onEnter() override;
    void onExit() override;
    void setData(AdviseType kind, int percentage);
    void setProgress(int percentage);
    void continueProgress();
    void setWithDetail(bool expanded);
    void onEvent(engine::Ref* object) {}
    void update(float elapsed) override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    AdviseType getKind() const { return m_kind; }
    int getShown() const { return m_shown; }
    int getTarget() const { return m_target; }
    bool isExpanded() const { return m_expanded; }
    RVLabelBMFont* getProgressText() const { return m_progressText; }
    // Returns m_baobiao: the getter and the field have different names for the same sprite.
    engine::Sprite* getOverMark() const { return m_baobiao; }
    engine::Node* getTouchNode() const { return m_touchNode; }
    engine::ProgressTimer* getBar() const { return m_bar; }

private:
    void bindLayout(LayoutBindings& bind) override;

    // Holds a valid kind from the start, so getKind() returns an enum value even before setData()
    // runs.
    AdviseType m_kind = kAdviseBattle;
    bool m_armed = false;
    bool m_expanded = false;
    // The percentage to reach, kept apart from m_shown, the percentage displayed so far. Both
    // start at 0, so a new row has nothing to count up; with a target of 40 and 15 shown, 25 more
    // frames remain.
    int m_target = 0;
    int m_shown = 0;
    SafeObject<RVLabelBMFont> m_progressText;
    SafeObject<engine::Sprite> m_icon;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<engine::Sprite> m_baobiao;
    SafeObject<engine::Scale9Sprite> m_progressSp;
    SafeObject<engine::Node> m_proNode;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Sprite> m_arrow;
    SafeObject<engine::ProgressTimer> m_bar;
    bool m_updating = false;
};

// Works in one of two states held in m_showType: kAdviseSummary for the three rows, or a single
// kind for its detail page. The two init methods match these states, initAsDetail() taking the
// kind it is to show.
class AdviseWindow : public engine::Creatable<AdviseWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "AdviseWindow";
    static constexpr const char* kDataNotice = "ADVISE_DATA_BACK";
    static constexpr const char* kQuestNotice = "refresh.quest.state";
    static constexpr float kRowHeight = 130;
    // Three rows of kRowHeight: 3 * 130 = 390. A change to the row height or the number of rows
    // needs a change here too, as the value is not computed from them.
    static constexpr float kSummaryHeight = 390;
    static constexpr int kRowTag = 10000;
    // One below kRowTag, so a tag counted upwards from 10000 cannot equal it.
    static constexpr int kDetailTag = 9999;
    static constexpr int kTouchPriority = 3;

    AdviseWindow();
    ~AdviseWindow() override;
    bool init();
    void onEnter() override;

    void requestData();
    void setShowType(AdviseType type);
    void initAsSummary();
    void initAsDetail(AdviseType type);
    static AdviseDetailBase* createAdviseDetail(AdviseType type);
    void refreshQuestInfo();
    // Has the signature of a notice callback and drops the object, so the quest is refreshed the
    // same way whatever the notice carries.
    void refreshQuestInfo(engine::Ref* object) { refreshQuestInfo(); }
    void onChangeShowType(engine::Ref* object);
    void onDataBack(engine::Ref* object);
    void onGotoBtnClick();
    void refresh() {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    AdviseType getShowType() const { return m_showType; }
    engine::ScrollView* getList() const { return m_list; }
    /// The row of a kind, in the list or pinned over a detail page; null when there is none.
    AdviseWindowCell* getRow(AdviseType kind) const;
    AdviseDetailBase* getDetail() const;
    RVLabel* getQuestProgress() const { return m_progressTxt; }
    engine::ControlButton* getGotoButton() const { return m_btnGoto; }

private:
    void bindLayout(LayoutBindings& bind) override;
    float listHeight() const;

    SafeObject<engine::ScrollView> m_list;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<RVLabel> m_descTxt;
    SafeObject<RVLabel> m_descTxtLong;
    SafeObject<RVLabel> m_progressTxt;
    SafeObject<RVLabel> m_TxtMiddle;
    SafeObject<engine::Scale9Sprite> m_progress;
    SafeObject<engine::ControlButton> m_btnGoto;
    SafeObject<engine::Scale9Sprite> m_viewBg;
    SafeObject<engine::Sprite> m_guidePic;
    AdviseType m_showType = kAdviseSummary;
};
