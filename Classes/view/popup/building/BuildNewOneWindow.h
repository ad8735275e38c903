// The notice of a building put up for the first time: its name and what it is for, three effects in turn, and from
// a second on a tap anywhere closes it and brings the camera onto the new building.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string>

class RVLabel;

namespace engine {
class Array;
}

class BuildNewOneWindow : public engine::Creatable<BuildNewOneWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "BuildingOpen";
    static constexpr int kTouchPriority = 1;

    BuildNewOneWindow();
    ~BuildNewOneWindow() override;

    virtual bool init(int buildingType);
    void onEnter() override;
    void onExit() override;

    int getBuildingType() const { return m_buildingType; }
    std::string getName() const;
    std::string getDes() const;
    /// Plays the effect named by the second object on the node that is the first.
    void addParticle(engine::Array* hostAndName);
    void allowClose() { m_closeAllowed = true; }
    bool isCloseAllowed() const { return m_closeAllowed; }

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

private:
    void bindLayout(LayoutBindings& bind) override;
    void playLater(float delay, engine::Node* host, const char* effect);

    int m_buildingType = 0;
    bool m_closeAllowed = false;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_shineNode;
    SafeObject<engine::Node> m_scatterNode;
    SafeObject<engine::Node> m_starNode;
    SafeObject<RVLabel> m_name;
    SafeObject<RVLabel> m_des;
    SafeObject<RVLabel> m_closeTips;
};
