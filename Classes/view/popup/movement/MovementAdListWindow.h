// The events as an advertisement banner that pages sideways: one page per listed event, a row of page dots and a
// caption. It advances by itself every ten seconds and follows drags and flicks. A plain node that its owner places.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string_view>

class CutNode;
class MovementEventObj;
class RVLabel;

namespace engine {
class Sprite;
}

/// One page of the banner, holding the advertisement cell of its event.
class MovementListAdNewCell : public engine::Creatable<MovementListAdNewCell, engine::TableViewCell> {
public:
    virtual bool init(MovementEventObj* event);
    /// Replaces the page's advertisement cell by one for the event.
    void setData(MovementEventObj* event);
    MovementEventObj* getEvent() const { return m_event; }

private:
    MovementEventObj* m_event = nullptr;
};

/// A page of an event: its picture, name, info and a time line that changes every second; a tap opens the event.
class MovementListAdCell : public engine::Creatable<MovementListAdCell, engine::TableViewCell>,
                           public LayoutBinder,
                           public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "MovementListAdItem";
    static constexpr int kTouchPriority = 2;
    static constexpr float kTapSlop = 10;

    MovementListAdCell();
    ~MovementListAdCell() override;

    bool init(MovementEventObj* event);
    void onEnter() override;
    void onExit() override;
    void setData(MovementEventObj* event);
    void onUpdate(float elapsed);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    RVLabel* getTimeLabel() const { return m_timeLabel1; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Sprite> m_activityAdImg;
    SafeObject<RVLabel> m_timeLabel1;
    SafeObject<RVLabel> m_nameTTF;
    SafeObject<RVLabel> m_infoTTF;
    SafeObject<engine::Node> m_bgNode;
    SafeObject<CutNode> m_cutNode;
    SafeObject<MovementEventObj> m_event;
    engine::Vec2 m_touchStart;
};

/// A page of an event whose views come from its package; without one it draws a default banner.
class MovementAdLuaCell : public engine::Creatable<MovementAdLuaCell, engine::Node>, public engine::TouchDelegate {
public:
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 357;
    static constexpr int kTouchPriority = 2;

    bool init(MovementEventObj* event);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

private:
    SafeObject<MovementEventObj> m_event;
    engine::Vec2 m_touchStart;
};

class MovementAdListWindow : public engine::Creatable<MovementAdListWindow, engine::Node>,
                             public LayoutBinder,
                             public engine::TouchDelegate,
                             public engine::TableViewDataSource,
                             public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "ActivityListAdView";
    static constexpr float kPageWidth = 640;
    static constexpr float kPageHeight = 357;
    static constexpr float kDotSpacing = 30;
    static constexpr int kDeadZone = 10;
    static constexpr int kFlick = 20;
    static constexpr float kAdvanceSeconds = 10;
    static constexpr float kScrollSeconds = 0.5F;
    static constexpr int kTouchPriority = 1;
    static constexpr int kTableTouchPriority = -1;
    /// No drag has taken its start yet: content offsets are never positive.
    static constexpr int kNoDragStart = 1000;

    MovementAdListWindow();
    ~MovementAdListWindow() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void onInitPage(int offsetX);
    void onUpdate(float elapsed);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    engine::TableView* getTable() const { return m_tableView; }
    engine::Node* getPageNode() const { return m_pageNode; }
    /// The nearest whole page to an offset, pushed by a bias, within the banner's range.
    static int pageOffset(float offsetX, float bias, float minimum);

private:
    void bindLayout(LayoutBindings& bind) override;
    size_t eventCount() const { return m_eventList ? m_eventList->count() : 0; }
    void startAdvance();

    SafeObject<engine::Node> m_pageNode;
    SafeObject<engine::Node> m_listNode;
    SafeObject<RVLabel> m_actTxt;
    engine::TableView* m_tableView = nullptr;
    SafeObject<engine::Array> m_eventList;
    int m_dragStartX = kNoDragStart;
};
