// One card of the arc card scroller: a picture, a name, a condition line and up to two cost rows, lifted onto an arc
// around the scroller's centre and, on the swipeable arc, shrunk and darkened away from it.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

class ArcInfoZpv;
class RVLabel;

namespace engine {
class Sprite;
}

class ArcScrollCellZpv : public engine::Node, public engine::TouchDelegate, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "ArcScrollItem";
    static constexpr engine::Size kCardSize{320, 132};
    /// The card's reference point, in `m_buttonNode`'s space.
    static constexpr engine::Vec2 kReferencePoint{152, 64};
    static constexpr float kRadius = 600;
    /// A card whose reference point lies this close to the centre, either way, is at the centre.
    static constexpr float kCentreReach = 66;
    static constexpr int kTouchPriority = 2;
    static constexpr std::string_view kLockFrame = "build_lock.png";
    static constexpr int kLockSize = 72;
    static constexpr int kPictureZOrder = 1000;
    static constexpr int kLockZOrder = 1001;
    static constexpr int kEffectZOrder = 10000;
    static constexpr engine::Vec2 kEffectPoint{66, 66};
    /// The width of a cost row.
    static constexpr int kCostRowWidth = 106;

    static ArcScrollCellZpv* create(ArcInfoZpv* record, engine::Node* tapArea, const engine::Vec2& origin, int kind,
                                    int buildPosition);
    ~ArcScrollCellZpv() override;

    /// Whether the card stands at the centre.
    bool checkValide() const;
    /// The horizontal distance from the centre, in whole points.
    int getWorldGapX() const;
    void onDetailClick();
    /// Rebuilds the condition line and the cost rows from the configuration.
    void updateCondition();
    void setData(ArcInfoZpv* record, engine::Node* tapArea, const engine::Vec2& origin);
    engine::Vec2 getUpPoint() const;
    engine::Vec2 getBottomPoint() const;
    void playAni(float seconds) {}
    void playFinish() { m_playing = false; }

    ArcInfoZpv* getRecord() const { return m_record; }
    engine::Sprite* getPicture() const { return m_picture; }
    engine::Sprite* getLockIcon() const { return m_lockIcon; }
    RVLabel* getNameLabel() const { return m_buttonTxt; }
    RVLabel* getConditionLabel() const { return m_buildConditionTxt; }
    engine::Node* getCostNode(int which) const { return which == 0 ? m_resNode1.getObject() : m_resNode2.getObject(); }
    const engine::Vec2& getArcPoint() const { return m_arcPoint; }

    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onEnter() override;
    void onExit() override;

    /// Places the text on the arc and sizes and shades the card by its distance from the centre.
    void updateGeometry();

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    ArcScrollCellZpv(ArcInfoZpv* record, engine::Node* tapArea, const engine::Vec2& origin, int kind,
                     int buildPosition);
    bool initCard();
    /// The reference point in world space.
    engine::Vec2 referencePoint() const;
    /// Adds a cost row: the first into the first node, the rest into the second.
    void addCostRow(int rowKind, int resource, int amount);

    ArcInfoZpv* m_record = nullptr;
    SafeObject<engine::Node> m_button;
    bool m_touchMoved = false;
    int m_kind = 0;
    engine::Vec2 m_arcPoint;
    SafeObject<RVLabel> m_buttonTxt;
    SafeObject<engine::Node> m_buttonNode;
    SafeObject<engine::Node> m_txtNode;
    SafeObject<engine::Node> m_underBase;
    engine::Node* m_tapArea = nullptr;
    engine::Vec2 m_origin;
    SafeObject<engine::Sprite> m_picture;
    SafeObject<engine::Sprite> m_lockIcon;
    SafeObject<RVLabel> m_buildConditionTxt;
    SafeObject<engine::Node> m_resNode1;
    SafeObject<engine::Node> m_resNode2;
    int m_buildPosition = 0;
    int m_costRows = 0;
    bool m_playing = false;
};
