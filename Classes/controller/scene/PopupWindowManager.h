// The popup stack: every window on the screen, dialogs on the dialog level over whatever is there and pages on the
// page level, framed by the HUD; a page opened over another parks that one on a go-back stack until it returns.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

#include <map>
#include <vector>

class BasePopWindow;

/// Records where the player last lifted a finger: the point an animated dialog grows from. It sees every touch
/// first and passes it on.
class TouchSprite : public engine::Creatable<TouchSprite, engine::Node>, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = -1;

    bool init();
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const engine::Vec2& getLastTouch() const { return m_lastTouch; }
    void setLastTouch(const engine::Vec2& point) { m_lastTouch = point; }

private:
    engine::Vec2 m_lastTouch;
};

class PopupWindowManager : public engine::Ref {
public:
    /// No window is open.
    static constexpr int kNoView = -1;

    /// Created on first use, after the root scene: the touch recorder goes to its top level.
    static PopupWindowManager* getInstance();
    /// Drops the stack and every window it holds; the next `getInstance` starts afresh (a new root scene does this).
    static void purgeInstance();

    ~PopupWindowManager() override;

    /// Shows a dialog on the dialog level; the view id, or -1 for no window. Without animation but with a point,
    /// the window hangs from the point, pushed left to stay on the screen (the point is changed too).
    int addPopupView(BasePopWindow* window, bool useAnim, bool centre, engine::Vec2* point);
    /// Shows a page on the page level, parking the page below it; the last two flags have no effect.
    int addPopupInView(BasePopWindow* window, bool fit, bool anim = false, bool keep = false);
    /// Shows a page that slides in from the right while the page below slides away.
    int addPopupInViewWithAnim(BasePopWindow* window, bool fit);
    /// Replaces the current page by one that slides in from the named side.
    int addPopupInViewWithDirection(BasePopWindow* window, bool fromRight);
    /// Closes a window. Refused while a page slides.
    void removePopupView(BasePopWindow* window, bool notifyScene, bool goHome);
    void removeLastPopupView();
    /// Closes every window and forgets every parked page; also ends a slide cut short.
    void removeAllPopupView();
    /// Closes the current page and brings back the previous one; -1 when none came back.
    int goBackPopupView(BasePopWindow* window = nullptr);

    BasePopWindow* getPopupView(int viewId) const;
    BasePopWindow* getCurrentPopupView() const { return getPopupView(lastViewId); }
    int getCurrViewCount() const { return static_cast<int>(openViews.size()); }
    int getGoBackViewCount() const { return static_cast<int>(goBackViews.size()); }
    bool hasPopView() const { return lastViewId > kNoView; }
    /// The window is still listed as open: while a page leaves the screen to wait under the next one, it is;
    /// while it is being closed, it is not.
    bool isOpenView(const BasePopWindow* window) const;
    /// Set while windows may ask for confirmation; the tutorial clears it while its pointer is on the screen.
    bool promptFlag = true;
    bool getPlayingInAnim() const { return playingInAnim; }

    /// Queues a window until nothing is open; true when the caller may show it now instead.
    bool pushPop(BasePopWindow* window, bool force);
    /// Shows the next queued window, the level-up window first.
    void showPushPop();
    void setPushPopEnabled(bool enabled) { pushPopEnabled = enabled; }
    bool getPushPopEnabled() const { return pushPopEnabled; }

    void setTouchPos(const engine::Vec2& point);
    engine::Vec2 getTouchPoint() const;

    /// The observer of "msg_popup_close_event": forgets a parked page of that view id.
    void popupCloseEvent(engine::Ref* object);

private:
    PopupWindowManager();

    /// Ids start at 1 and are never reused.
    int registerView(BasePopWindow* window);
    int highestOpenView() const;
    /// Takes the current page (or the topmost page under the dialogs) off the screen onto the go-back stack.
    void stackCurrentPage();
    void stackPage(BasePopWindow* page);
    /// The HUD mode, placement, shade priority and page flag that every page opening shares.
    void preparePage(BasePopWindow* window, bool fit);
    void attachTouchRecorder();
    /// The end of the slide of the page under a new one: it waits on the go-back stack.
    void parkSlidPage(BasePopWindow* page);
    /// Puts a page that slides in on top, its own animation left to the caller.
    void showSlidingIn(BasePopWindow* window, int viewId);
    void endSlide();
    void animatedGoBack(BasePopWindow* current, BasePopWindow* previous);

    static int goBackKey(int viewId);

    bool pushPopEnabled = true;
    int lastViewId = kNoView;
    int m_viewCounter = 0;
    std::map<int, SafeObject<BasePopWindow>> openViews;
    /// Keyed by `goBackKey`, so that the first entry is the page parked last.
    std::map<int, SafeObject<BasePopWindow>> goBackViews;
    SafeObject<BasePopWindow> animatingPage;
    std::vector<SafeObject<BasePopWindow>> pushPopQueue;
    bool playingInAnim = false;
    SafeObject<TouchSprite> touchRecorder;
};
