// The recharge event's box on the HUD: the picture of the offer that is marked to pop up, with its time left or,
// for a month card, its name.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"

#include <memory>

namespace engine {
class Sprite;
}
class GoldSwapItem;
class RVLabel;

/// The HUD tests touches against `m_touchNode`; the box itself takes none. For a time-limited offer its parent, the
/// HUD's column of event boxes, is shown only while the offer runs.
class MovementBox : public engine::Creatable<MovementBox, RvAnimNode>, public engine::TouchDelegate {
public:
    MovementBox();
    ~MovementBox() override;
    static constexpr const char* kMonthCardType = "4";
    static constexpr int kDaysTag = 100;
    static constexpr int kDayCountTag = 101;
    static constexpr float kMonthNameFontSize = 16;
    static constexpr float kMonthNameWidth = 140;
    static constexpr float kMonthNameRise = 10;
    static constexpr int kSecondsPerHour = 3600;
    static constexpr int kTouchPriority = 1;

    /// Null when no offer is marked to pop up.
    bool init(int mode);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    void onEnterFrame(float elapsed);
    /// Built for festive offers; nothing calls them.
    void initChunjieParticle();
    void initParticle();

    engine::Node* getTouchNode() const { return m_touchNode; }
    RVLabel* getTimeLabel() const { return m_timeLabel; }
    GoldSwapItem* getOffer() const { return m_offer.get(); }
    int getMode() const { return m_mode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    bool initMovementBox();
    void setBoxData();
    void initMonthInfo();

    SafeObject<RVLabel> m_timeLabel;
    SafeObject<engine::Node> m_contentNode;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Sprite> m_giftPicSpr;
    SafeObject<engine::Node> m_touchNode;
    int32_t m_mode = 0;
    /// Belongs to the world state's offers.
    /// Shared with the offer map, so that a payment push that rebuilds the map leaves it valid.
    std::shared_ptr<GoldSwapItem> m_offer;
};
