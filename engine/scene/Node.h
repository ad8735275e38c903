// The scene-graph node: position, transform, children, actions, schedules and the draw pass.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scheduler.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Scheduler;

/// Flags handed down the visit.
namespace visit_flags {
inline constexpr uint32_t kTransformDirty = 1u << 0;
inline constexpr uint32_t kColorDirty = 1u << 1;
} // namespace visit_flags

class Node : public Ref, public Creatable<Node> {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    ~Node() override;

    /// Not virtual: two-phase creation calls the initialiser of the class it creates.
    bool init();

    // --- the tree
    // -----------------------------------------------------------------------------------------------------

    /// Children of equal z keep their order of arrival. Adding a child that has a parent is refused with a log line.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    /// In draw order once sorted; the node keeps a reference to each.
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    virtual void reorderChild(Node* child, int zOrder);
    void sortAllChildren();
    /// Overridable; the engine itself reads `getEngineParent`.
    virtual Node* getParent() const { return m_parent; }
    Node* getEngineParent() const { return m_parent; }
    bool isAncestorOf(const Node* node) const;

    void setZOrder(int zOrder);
    int getZOrder() const { return m_zOrder; }
    /// The order in which the node was added to its parent; ties of z are broken by it.
    uint64_t getOrderOfArrival() const { return m_orderOfArrival; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getName() const { return m_name; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    /// Retained.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_userObject.get(); }

    // --- geometry
    // -----------------------------------------------------------------------------------------------------

    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    virtual const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, getPosition().y)); }
    void setPositionY(float y) { setPosition(Vec2(getPosition().x, y)); }
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return m_contentSize; }
    /// In fractions of the content size.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    /// When set, the position places the lower left corner (as for layers and scenes).
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    /// The x scale; both should be equal when asked this way. Virtual, as the setters are, so that the scale
    /// actions read a node's scale in the same terms as they write it.
    virtual float getScale() const { return m_scaleX; }
    virtual float getScaleX() const { return m_scaleX; }
    virtual float getScaleY() const { return m_scaleY; }
    /// Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotationX; }
    void setRotationX(float degrees);
    void setRotationY(float degrees);
    float getRotationX() const { return m_rotationX; }
    float getRotationY() const { return m_rotationY; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    /// Applied after the node's own transform (a camera tilt, for instance).
    void setAdditionalTransform(const Mat4* transform);

    /// The box of the content in the parent's space.
    virtual Rect boundingBox() const;
    /// The parent-space transform.
    virtual Mat4 nodeToParentTransform() const;
    Mat4 nodeToWorldTransform() const;
    Mat4 worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// Relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The point of a touch location (points of the design resolution) in this node's space.
    Vec2 convertTouchToNodeSpace(const Vec2& location) const { return convertToNodeSpace(location); }

    // --- colour
    // -------------------------------------------------------------------------------------------------------

    virtual void setOpacity(uint8_t opacity);
    virtual uint8_t getOpacity() const { return m_opacity; }
    /// The opacity after the cascade from the parents.
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return m_color; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    /// Called by a parent that cascades.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    /// Whether colour is multiplied into the texels (premultiplied alpha). Plain nodes ignore it.
    virtual void setOpacityModifyRGB(bool modify) { m_opacityModifyRGB = modify; }
    virtual bool isOpacityModifyRGB() const { return m_opacityModifyRGB; }

    // --- life
    // ---------------------------------------------------------------------------------------------------------

    /// The node entered a running scene; resumes its actions and schedules.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    /// The node left the running scene; pauses its actions and schedules.
    virtual void onExit();
    /// Stops actions and schedules, runs the clean-up function, and cleans the children.
    virtual void cleanup();
    bool isRunning() const { return m_running; }
    /// Run exactly once: at clean-up, or else at destruction.
    void setCleanupFunction(std::function<void()> function) { m_cleanupFunction = std::move(function); }

    // --- actions
    // ------------------------------------------------------------------------------------------------------

    /// Starts at once on a running node; on a node that is not running it waits for the node to enter.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;
    void setActionManager(ActionManager* manager);
    ActionManager* getActionManager() const { return m_actionManager; }

    // --- schedules
    // ----------------------------------------------------------------------------------------------------

    /// Calls `update` every frame, lower priorities first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    void schedule(SEL_SCHEDULE selector, float interval = 0, unsigned repeat = Scheduler::kRepeatForever,
                  float delay = 0);
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0, unsigned repeat = Scheduler::kRepeatForever,
                  float delay = 0)
    {
        schedule(static_cast<SEL_SCHEDULE>(selector), interval, repeat, delay);
    }
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay)
    {
        scheduleOnce(static_cast<SEL_SCHEDULE>(selector), delay);
    }
    /// A callable known by its key.
    void schedule(std::function<void(float)> callback, std::string_view key, float interval = 0,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, std::string_view key, float delay);
    void unschedule(SEL_SCHEDULE selector);
    template <class T>
    void unschedule(void (T::*selector)(float))
    {
        unschedule(static_cast<SEL_SCHEDULE>(selector));
    }
    void unschedule(std::string_view key);
    bool isScheduled(SEL_SCHEDULE selector) const;
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const
    {
        return isScheduled(static_cast<SEL_SCHEDULE>(selector));
    }
    bool isScheduled(std::string_view key) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    void setScheduler(Scheduler* scheduler);
    Scheduler* getScheduler() const { return m_scheduler; }

    // --- drawing
    // ------------------------------------------------------------------------------------------------------

    /// Sorts the children, draws those below z 0, itself, then the rest. Skips invisible nodes.
    virtual void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags);
    /// The node's own drawing; nothing by default.
    virtual void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {}
    /// The local rectangle that `draw` covers, for culling; nothing means the node is never culled.
    virtual std::optional<Rect> getDrawBounds() const { return std::nullopt; }
    /// Visits the tree with the director's renderer and projection (for render targets).
    void visit();
    /// The transform of the last visit.
    const Mat4& getWorldTransform() const { return m_worldTransform; }

protected:
    /// Called when the transform changes; nodes with cached geometry override it.
    virtual void transformChanged() {}
    /// Detaches a child without the overridable removal; for containers that manage children themselves.
    void detachChild(Node* child, bool cleanup);
    void insertChild(Node* child, int zOrder, int tag);
    void markTransformDirty();

private:
    void runCleanupFunctionOnce();
    void childrenOnExit();

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    bool m_childrenSorted = true;
    int m_zOrder = 0;
    uint64_t m_orderOfArrival = 0;
    int m_tag = kInvalidTag;
    std::string m_name;
    void* m_userData = nullptr;
    RefPtr<Ref> m_userObject;

    Vec2 m_position;
    Size m_contentSize;
    Vec2 m_anchorPoint;
    bool m_ignoreAnchorPointForPosition = false;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotationX = 0;
    float m_rotationY = 0;
    float m_skewX = 0;
    float m_skewY = 0;
    bool m_visible = true;
    bool m_hasAdditionalTransform = false;
    Mat4 m_additionalTransform{1.0f};
    mutable Mat4 m_transform{1.0f};
    mutable bool m_transformDirty = true;
    Mat4 m_worldTransform{1.0f};

    uint8_t m_opacity = 255;
    uint8_t m_displayedOpacity = 255;
    Color3B m_color;
    Color3B m_displayedColor;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    bool m_opacityModifyRGB = false;

    bool m_running = false;
    bool m_cleanupDone = false;
    std::function<void()> m_cleanupFunction;

    ActionManager* m_actionManager = nullptr;
    Scheduler* m_scheduler = nullptr;
};

} // namespace engine
