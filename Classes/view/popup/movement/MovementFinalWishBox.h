// The last-wishes event's box on the HUD: the time left and the goals waiting to be claimed.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"

namespace engine {
class Sprite;
}
class RVLabel;

/// Refreshes every frame. The HUD tests touches against `m_touchNode`; the box itself takes none. Its parent, the
/// HUD's column of event boxes, is shown only while the event runs.
class MovementFinalWishBox : public engine::Creatable<MovementFinalWishBox, RvAnimNode>, public engine::TouchDelegate {
public:
    MovementFinalWishBox();
    ~MovementFinalWishBox() override;
    /// The common sheet the layout draws from.
    static constexpr int kSheetIndex = 518;
    static constexpr float kBoxSide = 150;
    static constexpr int kTouchPriority = 1;

    virtual bool init();
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    void onEnterFrame(float elapsed);
    engine::Node* getTouchNode() const { return m_touchNode; }
    RVLabel* getTimeLabel() const { return m_timeLabel; }
    engine::Node* getNewNode() const { return m_newNode; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_timeLabel;
    SafeObject<engine::Node> m_newNode;
    SafeObject<RVLabel> m_newQuesNum;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Sprite> m_giftPicSpr;
    SafeObject<engine::Node> m_touchNode;
};
