#pragma once
// The tutorial's introduction to the monsters of the world map: two pages of story. The first tap turns the page,
// the second closes it and opens the monster's own window for the same tile.

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"
#include "model/WorldCityInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

class MonsterIntroduce : public engine::Creatable<MonsterIntroduce, BasePopWindow> {
public:
    ~MonsterIntroduce() override = default;
    static constexpr const char* kLayout = "PlotMonsterWindow";
    static constexpr int kTouchPriority = 1;

    virtual bool init(const WorldCityInfo& tile);
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int phase() const { return m_phase; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void turnPage();

    /// A copy, handed on to the monster's window.
    WorldCityInfo m_tile;
    int m_phase = 1;
    SafeObject<RVLabel> m_title;
    SafeObject<RVLabel> m_plottxt;
    SafeObject<RVLabel> m_contentText;
    SafeObject<RVLabel> m_clickClose;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_background;
    SafeObject<engine::Node> m_content1;
    SafeObject<engine::Node> m_content2;
    SafeObject<engine::Sprite> m_monster;
    SafeObject<engine::Scale9Sprite> m_content1bg;
    SafeObject<engine::Sprite> m_top;
    SafeObject<engine::Sprite> m_titlebg1;
    SafeObject<engine::Sprite> m_titlebg2;
    SafeObject<engine::Scale9Sprite> m_content2bg1;
    SafeObject<engine::Scale9Sprite> m_content2bg2;
};
