#pragma once
// A monster of the world map in its compact form: name, level and place, its lives as a row of segments, one row of
// rewards, the stamina an attack costs and the player's own, and the attack and stamina buttons.

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"
#include "model/WorldCityInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"

class FieldMonsterWindow : public engine::Creatable<FieldMonsterWindow, BasePopWindow> {
public:
    ~FieldMonsterWindow() override = default;
    static constexpr const char* kLayout = "MonsterAttackLayoutNew";
    /// The width of the life bar, shared by its segments.
    static constexpr float kLifeWidth = 460;
    static constexpr float kRewardStep = 90;
    static constexpr size_t kRewardsPerColumn = 3;

    virtual bool init(const WorldCityInfo& tile);
    void onEnter() override;
    void onExit() override;

    void updateStamine(engine::Ref* object);
    void updateRewardByIndex();
    void updateLifeNode();
    void onClickAttack(engine::Ref* sender, engine::ControlEvent event);
    void onClickClose(engine::Ref* sender, engine::ControlEvent event);
    void onAddClick(engine::Ref* sender, engine::ControlEvent event);
    /// The attack button while it shows, for the tutorial.
    engine::ControlButton* getGuideNode() const;

    engine::Node* lifeNode() const { return m_lifeNode; }
    engine::Node* rewardNode() const { return m_rewardNode; }

private:
    void bindLayout(LayoutBindings& bind) override;

    /// A copy: the tile cache may drop its record while the window is open.
    WorldCityInfo m_tile;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_lifeNode;
    SafeObject<engine::Node> m_rewardNode;
    SafeObject<engine::ControlButton> m_attackBtn;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<RVLabel> m_hurtInfoLabel;
    SafeObject<RVLabel> m_infoLabel1;
    SafeObject<RVLabel> m_infoLabel2;
    SafeObject<RVLabel> m_infoLabel4;
    SafeObject<RVLabel> m_lvLabel;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_warnLabel;
    SafeObject<RVLabel> m_btnMsgLabel;
    SafeObject<RVLabel> m_monsterLvLabel;
};
