// The base of every popup window: the modal shade behind it, the show and close animations, its place on the popup
// stack, and the ceremony every window shares, each one line in the window: its layout's members and handlers
// (`bindLayout`), notifications observed until it leaves the screen (`observeUntilExit`), its own touches
// (`claimTouches`) and the sprite sheets it needs while it lives (`holdSheet`).
#pragma once

#include "Ext/GUI/RVModelLayer.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableView.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class Sprite;
}

/// A window class derives from `engine::Creatable<ItsOwnClass, BasePopWindow>`, and its
/// `init(...)` starts with `BasePopWindow::init()`, then loads its layout with `loadLayoutFile(name, this, this)`.
class BasePopWindow : public engine::Creatable<BasePopWindow, RvAnimNode>, public engine::TouchDelegate {
public:
    /// The opacity of the shade once a window has shown.
    static constexpr int kDefaultShadeOpacity = 175;
    /// The design height of the screen; taller screens have the difference to spare.
    static constexpr float kDesignHeight = 852;
    /// The height of the HUD frame above a page.
    static constexpr float kPageFrameHeight = 75;
    /// The touch priority of a page's shade.
    static constexpr int kPageShadeTouchPriority = 3;

    BasePopWindow();
    /// Posts "msg_popup_close_event" with the view id, and gives back the held sheets.
    ~BasePopWindow() override;

    /// Makes the shade; every window's initialiser calls it first.
    bool init();
    void onEnter() override;
    /// Ends the observers and the touch registration of the window.
    void onExit() override;
    /// Gives the held sheets back when the window is cleaned up (or else when it is destroyed).
    void cleanup() override;

    // --- hooks of the popup stack --------------------------------------------------------------------------------

    /// Shows the window: scaled in from the point, slid in from the right, or at once.
    virtual void addSelfToParLayer(int x, int y);
    virtual void doWhenRemoving() {}
    /// The page comes back from the go-back stack.
    virtual void updateWhenReturning() {}
    virtual bool getInFlag() const { return m_inFlag; }
    virtual void setInFlag(bool inFlag) { m_inFlag = inFlag; }
    virtual int getShowUItype() const { return m_showUItype; }
    virtual void setShowUItype(int type) { m_showUItype = type; }
    /// Detaches the window and its shade; the flag has no effect.
    virtual void dealRemoveAnimShowBack(bool flag);
    virtual int getViewID() const { return m_viewID; }
    virtual void setViewID(int viewId) { m_viewID = viewId; }
    virtual int getCloseId() const { return m_closeId; }
    virtual void setCloseId(int closeId) { m_closeId = closeId; }
    virtual const engine::Size& getContent_Size() const { return m_content_Size; }
    virtual void setContent_Size(const engine::Size& size) { m_content_Size = size; }
    /// Queued on the popup stack, a window that answers true is shown before the others (the level-up window).
    virtual bool isPushPopPreferred() const { return false; }

    /// Shrinks into the point it grew from when it scaled in, else detaches at once.
    void removeSelfFromParLayer(bool flag);
    void moveIntoParWindow(bool fromRight);
    void setReShowPlayAnim();
    void setBackRemoveAnim();
    void dealPlayRemovingAnim();
    bool isAnimEnded() const { return m_animEnded; }
    void setShowSelfAnimation(bool show) { m_showSelfAnimation = show; }
    bool getShowSelfAnimation() const { return m_showSelfAnimation; }
    void setUsingSelfAnimation(bool use) { m_usingSelfAnimation = use; }
    bool getUsingSelfAnimation() const { return m_usingSelfAnimation; }
    /// Keeps a page's shade at the window's origin instead of the screen's bottom edge.
    void setShadeAtOrigin(bool atOrigin) { m_shadeAtOrigin = atOrigin; }
    bool getShadeAtOrigin() const { return m_shadeAtOrigin; }

    /// Closes the window through the popup stack, unless it is being destroyed.
    void dealRemoveSelf();
    /// While set, `dealRemoveSelf` does nothing.
    void setCloseLocked(bool locked) { m_closeLocked = locked; }
    bool isCloseLocked() const { return m_closeLocked; }
    /// For a window that finds itself done before the popup stack has shown it (its initialiser ran a count-down out
    /// or found its record gone): the stack then never shows it. True when the window had not been shown.
    bool closeBeforeShown();
    bool isClosedBeforeShown() const { return m_closedBeforeShown; }

    // --- the shade -------------------------------------------------------------------------------------------------

    RVModelLayerColor* getColorShowLayer() const { return m_colorShowLayer; }
    /// Kept for the end of the show animation; the layer takes the low 8 bits.
    void setColorShowLayerOpacity(int opacity);
    int getColorShowLayerOpacity() const { return m_colorShowLayerOpacity; }
    void setColorShowLayerTouchPriority(int priority);
    void setColorShowLayerDisplay(bool display);
    void setColorShowLayerRGB(const engine::Color3B& color);
    void setColorShowLayerPosition(const engine::Vec2& position);
    void setColorShowLayerContentSize(const engine::Size& size);
    /// Called with the touch of every tap on the shade.
    void setColorShowLayerTouchCallback(RVModelLayerColor::TouchFunction callback);
    void removeColorShowLayer();

    // --- small helpers ---------------------------------------------------------------------------------------------

    /// Titles the HUD frame of a page.
    void setWindowTitleName(const std::string& title, const std::string& subtitle);
    /// The screen height below the HUD frame.
    static float getWindowBgH();
    /// How much taller than the design height the screen is.
    static float getWindowExtHeight();
    static void changeShowBgHeight(engine::Node* node);
    static void changeShowBgMaxH(engine::Node* node);
    /// A spinner over the window, until `removeLoadAni`.
    void addLoadAni();
    void removeLoadAni();

    // --- end-of-animation callbacks --------------------------------------------------------------------------------

    void setAnimsTag();
    void playShowSelfEnded() {}
    void playBackEnded();
    void dealRemovedAnimCallBack();
    void whenPlayingEndedAnim();

protected:
    /// Observes the notification until the window leaves the screen. The handler takes nothing or the posted object.
    template <class T, class Handler>
    void observeUntilExit(std::string_view name, Handler T::*handler)
    {
        auto* self = static_cast<T*>(this);
        if constexpr (std::is_invocable_v<Handler T::*, T*>) {
            observe(name, [self, handler](engine::Ref*) { (self->*handler)(); });
        } else {
            observe(name, [self, handler](engine::Ref* object) { (self->*handler)(object); });
        }
    }
    /// Where the window's claim stands against the controls inside it when it enters the scene. At equal priority the
    /// dispatcher serves the delegate registered last first: a claim registered after the children have entered goes
    /// before their buttons, one registered before them goes after.
    enum class TouchOrder { AfterChildren, BeforeChildren };
    /// Takes the window's own touches (the `onTouchBegan` family) from the touch dispatcher while it is on the screen.
    void claimTouches(int priority, bool swallows = true, TouchOrder order = TouchOrder::AfterChildren);
    /// Hands the claimed touches back ahead of the rest of leaving; leaving the scene does it otherwise.
    void releaseTouches();
    /// Gives up the observers and touches taken until exit before the window leaves, for a window that has more to do
    /// in between; leaving does it otherwise.
    void releaseUntilExit();
    /// Loads a sprite sheet ("Zpv_Common/Zpv_Common_%d.plist" with 3) and gives it back when the window is cleaned up.
    void holdSheet(const char* pattern, int value);

private:
    void observe(std::string_view name, std::function<void(engine::Ref*)> handler);
    void registerTouches();
    void releaseHeldSheets();
    void moveBackFromSide(float distance);

    bool m_inFlag = false;
    int m_showUItype = 0;
    bool m_shadeAtOrigin = false;
    bool m_usingSelfAnimation = false;
    bool m_showSelfAnimation = false;
    SafeObject<RVModelLayerColor> m_colorShowLayer;
    SafeObject<engine::Sprite> m_loadAniSprite;
    int m_viewID = 0;
    int m_closeId = 0;
    engine::Size m_content_Size;
    bool m_animEnded = true;
    engine::Vec2 m_showOrigin;
    int m_colorShowLayerOpacity = kDefaultShadeOpacity;
    bool m_isDestroying = false;
    bool m_closeLocked = false;
    bool m_closedBeforeShown = false;

    std::vector<std::string> m_observed;
    struct TouchClaim {
        int priority = 0;
        bool swallows = true;
        TouchOrder order = TouchOrder::AfterChildren;
    };
    std::optional<TouchClaim> m_touchClaim;
    struct HeldSheet {
        const char* pattern = nullptr;
        int value = 0;
    };
    std::vector<HeldSheet> m_heldSheets;
};

/// A table-view delegate that reacts to nothing, for windows whose table needs no reaction.
class DefaultTableViewDelegate : public engine::TableViewDelegate {
public:
    ~DefaultTableViewDelegate() override = default;
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {}
};
