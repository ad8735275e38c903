// Two thin windows that host the views an event's downloadable package supplies: its reward view and its main view.
// Each adopts the package's view as its only content; without one it does not open.
#pragma once

#include "view/popup/BasePopWindow.h"

#include <string>

class MovementEventObj;

class ActivityRwdView : public engine::Creatable<ActivityRwdView, BasePopWindow> {
public:
    /// The window of the listed event of that id; none when no listed event has it.
    static ActivityRwdView* createByActId(const std::string& id);

    virtual bool init(MovementEventObj* event);

private:
    MovementEventObj* m_event = nullptr;
};

class MovementDetailWindow : public engine::Creatable<MovementDetailWindow, BasePopWindow> {
public:
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 852;

    virtual bool init(MovementEventObj* event);

private:
    MovementEventObj* m_event = nullptr;
};
