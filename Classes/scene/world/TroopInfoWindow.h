#pragma once
// The small panel of a tapped march: whose it is and what it does; for the player's own marches and for a rally he
// has joined, speed-up, details and recall. Five times a second it refreshes its line and closes when the march ends.

#include "scene/world/NewBaseTileInfo.h"

class MarchInfo;

class TroopInfoWindow : public engine::Creatable<TroopInfoWindow, NewBaseTileInfo> {
public:
    ~TroopInfoWindow() override = default;
    static constexpr float kRefreshSeconds = 0.2F;
    static constexpr int kShadePriority = 3;

    using NewBaseTileInfo::init;
    /// Fails for a march that is not known or has no time left.
    virtual bool init(const std::string& marchUuid);
    /// A quoted id is an id, not the base's flag.
    bool init(const char* marchUuid) { return init(std::string(marchUuid)); }
    void closeThis() override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;

    void onClickSpeedUp(engine::Ref* sender, engine::ControlEvent event);
    void onClickMarchInfo(engine::Ref* sender, engine::ControlEvent event);
    void onClickCallBack(engine::Ref* sender, engine::ControlEvent event);
    void doTimeCountHandle(float dt);

    const std::string& marchUuid() const { return m_uuid; }

private:
    /// The march, looked up again each time: the march table may drop it at any moment.
    const MarchInfo* march() const;
    std::string m_uuid;
};
