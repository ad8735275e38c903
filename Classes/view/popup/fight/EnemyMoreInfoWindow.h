#pragma once
// What is known of one enemy march on its way to the player's city, in one scrolling column: name, position, march
// type, arrival, level, troops with their kinds, power, researches and the commander's talents.

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ScrollView.h"

class EnemyDataInfo;

class EnemyMoreInfoWindow : public engine::Creatable<EnemyMoreInfoWindow, BasePopWindow> {
public:
    static constexpr const char* kLayout = "RivalMoreInfoWindow";
    /// The information items shown: all twelve.
    static constexpr const char* kItems = "1;2;3;4;5;6;7;8;9;10;11;12";

    ~EnemyMoreInfoWindow() override = default;
    virtual bool init(int enemyIndex, int buildingId);
    void updateInfo();

    /// The text of a march type (a bit value); empty for one without a name.
    static std::string marchTypeText(int type);
    engine::ScrollView* scroll() const { return m_scroll; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void fill(const EnemyDataInfo& enemy);

    int m_enemyIndex = 0;
    int m_buildingId = 0;
    SafeObject<engine::ScrollView> m_scroll;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Scale9Sprite> m_buildBG;
};
