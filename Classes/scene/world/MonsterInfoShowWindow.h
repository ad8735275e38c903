#pragma once
// The dialog of a monster on the world map: its picture, name, level and place, the lives it has left, what it
// pays, a line it speaks, and what one attack costs in stamina. Every attack on a monster starts here.

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"
#include "model/WorldCityInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <array>

namespace engine {
class Scale9Sprite;
}

class MonsterInfoShowWindow : public engine::Creatable<MonsterInfoShowWindow, BasePopWindow> {
public:
    static constexpr const char* kLayout = "WorldMonster";
    /// The life bar's width at full life.
    static constexpr float kLifeBarWidth = 270;
    static constexpr int kRewardSlots = 3;

    ~MonsterInfoShowWindow() override;
    virtual bool init(const WorldCityInfo& tile);
    void onEnter() override;
    void onExit() override;

    void updateStamine();
    void updateRewardByIndex();
    void updateLifeNode();
    void onClickAttack(engine::Ref* sender, engine::ControlEvent event);
    void onClickClose(engine::Ref* sender, engine::ControlEvent event);
    void onAddClick(engine::Ref* sender, engine::ControlEvent event);
    engine::ControlButton* getGuideNode(const std::string& key) const { return m_attackBtn; }

private:
    void bindLayout(LayoutBindings& bind) override;

    /// A copy: the tile cache may drop its record while the window is open.
    WorldCityInfo m_tile;
    SafeObject<engine::ControlButton> m_attackBtn;
    SafeObject<engine::Scale9Sprite> m_lifePro;
    SafeObject<RVLabel> m_proLabel;
    SafeObject<RVLabel> m_infoLabel1;
    SafeObject<RVLabel> m_infoLabel2;
    SafeObject<RVLabel> m_infoLabel4;
    SafeObject<RVLabel> m_attackLabel;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_levelLabel;
    SafeObject<RVLabel> m_tipsLabel2;
    SafeObject<RVLabel> m_tipsLabel1;
    SafeObject<RVLabel> m_posLabel;
    std::array<SafeObject<engine::Node>, kRewardSlots> m_rewardNode;
    std::array<SafeObject<engine::Node>, kRewardSlots> m_rewardBGNode;
    SafeObject<engine::Node> m_monsterNode;
    SafeObject<RVLabel> m_monsterSay;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<RVLabel> m_rewardLabel;
    bool m_sheetsHeld = false;
};
