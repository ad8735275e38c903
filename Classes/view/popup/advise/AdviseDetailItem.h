// The advisor's detail pages: two six-axis radar charts of the battle advice, a bar with a go button per
// development advice, and an item with a buy button per march advice, each on tiles of 130 points.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <array>
#include <string_view>
#include <vector>

class RVLabel;

namespace engine {
class ControlButton;
class DrawNode;
class Scale9Sprite;
class Sprite;
} // namespace engine

/// A page: its background of tiles, as high as its content.
class AdviseDetailBase : public engine::Creatable<AdviseDetailBase, engine::Node> {
public:
    static constexpr float kWidth = 640;

    bool init();
    virtual float getHeight() const;
    void addBG();

protected:
    /// Sets the background's size and puts its lower left corner at the page's origin.
    void sizeBackground(float height);

    engine::Scale9Sprite* m_background = nullptr;
    engine::Node* m_tiles = nullptr;
};

/// The battle advice on two radar charts of six axes each.
class AdviseDetailBattle : public engine::Creatable<AdviseDetailBattle, AdviseDetailBase> {
public:
    static constexpr float kBand = 460;
    bool init();
};

/// A bar with a go button for each development advice.
class AdviseDetailDevelop : public engine::Creatable<AdviseDetailDevelop, AdviseDetailBase> {
public:
    static constexpr float kPitch = 95;
    bool init();
};

/// An item with a buy button for each march advice.
class AdviseDetailMarch : public engine::Creatable<AdviseDetailMarch, AdviseDetailBase> {
public:
    static constexpr float kPitch = 90;
    bool init();
};

/// One background tile of a page.
class AdviseDetailBaseBG : public engine::Creatable<AdviseDetailBaseBG, engine::Node>, public LayoutBinder {
public:
    static constexpr float kHeight = 130;
    bool init();
    float getHeight() const { return kHeight; }
};

/// Six percentages on six axes, growing one percent a frame to their targets.
class RadarChart : public engine::Creatable<RadarChart, engine::Node>, public LayoutBinder {
public:
    static constexpr int kAxes = 6;
    static constexpr float kAxisLength = 167;
    static constexpr float kInnerFraction = 0.2F;

    RadarChart();
    ~RadarChart() override;
    bool init();
    void onExit() override;
    /// Six advice ids and a colour letter ('G' or 'R'); any other count of ids is ignored.
    void setData(std::vector<int> ids, char letter);
    engine::Vec2 getValuePoint(int axis, float fraction) const;
    void drawPolygons();
    void update(float elapsed) override;

    const std::vector<engine::Vec2>& getVertices() const { return m_vertices; }
    const std::vector<int>& getCurrents() const { return m_currents; }
    bool isUpdating() const { return m_updating; }
    RVLabel* getAxisLabel(int axis) const { return axis >= 0 && axis < kAxes ? m_text[axis].getObject() : nullptr; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::array<SafeObject<RVLabel>, kAxes> m_text;
    SafeObject<engine::Node> m_radarParent;
    std::vector<int> m_targets;
    std::vector<int> m_currents;
    std::vector<engine::Vec2> m_axisEnds;
    std::vector<engine::Vec2> m_vertices;
    engine::Vec2 m_centre;
    engine::DrawNode* m_drawNode = nullptr;
    bool m_updating = false;
    std::array<float, 4> m_fill{};
    std::array<float, 4> m_border{};
};

/// A development advice: its caption, percentage, bar and the button to the place that raises it.
class ProgressBarAndButton : public engine::Creatable<ProgressBarAndButton, engine::Node>, public LayoutBinder {
public:
    ProgressBarAndButton();
    ~ProgressBarAndButton() override;
    bool init();
    void setData(int id);
    void onGotoBtnClick();

    int getGotoType() const { return m_gotoType; }
    RVLabel* getProgressText() const { return m_progressTxt; }
    engine::Scale9Sprite* getBar() const { return m_progress; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_gotoType = 0;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<RVLabel> m_progressTxt;
    SafeObject<engine::Scale9Sprite> m_progress;
    SafeObject<engine::ControlButton> m_btnGoto;
};

/// A march advice: its caption and item, ticked once reached, else with a button to the store.
class IconAndButton : public engine::Creatable<IconAndButton, engine::Node>, public LayoutBinder {
public:
    IconAndButton();
    ~IconAndButton() override;
    bool init();
    void setData(int id);
    void onBuyBtnClick();

    int getGotoType() const { return m_gotoType; }
    engine::Sprite* getTick() const { return m_tickSprite; }
    engine::ControlButton* getBuyButton() const { return m_btnBuy; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_gotoType = 0;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<engine::Sprite> m_icon;
    SafeObject<engine::Sprite> m_tickSprite;
    SafeObject<engine::ControlButton> m_btnBuy;
};
