#pragma once
// The confirmation of scouting a tile: whose it is, where it lies, what the scouts cost and how long they travel.
// The cost and the time come from the server when the window opens; the scouts leave only once they are known.

#include "scene/world/TileBasePanel.h"

class ScoutPanel : public engine::Creatable<ScoutPanel, TileBasePanel> {
public:
    ~ScoutPanel() override = default;
    static constexpr const char* kLayout = "ScoutInfoNew";

    virtual bool init(const WorldCityInfo& tile);
    void getDetailback(engine::Ref* object);
    void onScoutClick(engine::Ref* sender, engine::ControlEvent event);
    void onClickClose(engine::Ref* sender, engine::ControlEvent event);

    /// Set by the server's reply; until then the scouts cannot leave.
    bool costKnown() const { return m_costKnown; }
    int scoutCost() const { return m_scoutCost; }

private:
    void bindLayout(LayoutBindings& bind) override;
    uint32_t targetIndex() const;

    int m_scoutCost = 0;
    int m_scoutSeconds = 0;
    bool m_costKnown = false;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<RVLabel> m_owner;
    SafeObject<RVLabel> m_time;
    SafeObject<RVLabel> m_tilePoint;
    SafeObject<RVLabel> m_cost;
    SafeObject<RVLabel> m_buttonName;
    SafeObject<engine::Node> m_hideNode;
    SafeObject<RVLabel> m_scoutTime;
    SafeObject<RVLabel> m_name;
    SafeObject<engine::Node> m_picContainer;
    SafeObject<RVLabel> m_titleNew;
    SafeObject<engine::ControlButton> m_btnScout;
    int m_tileType = 0;
};
