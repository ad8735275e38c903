// The dialog that greets the lord's new level: the level, the portrait, the talent points and stamina limit gained,
// and the level's rewards. Every way out collects the reward: a tap outside the panel, the collect button (which
// then opens the talent tree) or a finished share to the social feed.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"

#include "engine/base/Array.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"

#include <array>
#include <string>
#include <vector>

class WaitingPanel;

namespace engine {
class ParticleSystem;
}

class UserUpgradeWindow : public engine::Creatable<UserUpgradeWindow, BasePopWindow>,
                          public RVMultiColTableViewDataSource,
                          public RVMultiColTableViewDelegate {
public:
    static constexpr const char* kLayout = "PlayerLevelUpWindow";
    static constexpr int kAtlas = 501;
    /// Level rows: the row of level L has the id 100100 + L.
    static constexpr int kLevelRowBase = 100100;
    static constexpr int kGridsPerRow = 4;
    /// The panel grows by a row of three rewards, although the grid shows four to a row.
    static constexpr int kGrowthPerRow = 3;
    static constexpr float kGrowthStep = 150;
    static constexpr float kGridWidth = 80;
    static constexpr float kGridHeight = 90;
    /// The level from which the share area shows, and the level that marks the player as away while it shows.
    static constexpr int kShareLevel = 3;
    static constexpr int kAwayLevel = 6;
    static constexpr int kFireworks = 6;
    static constexpr float kFireworkInterval = 0.2F;
    static constexpr float kFireworkEnd = 0.35F;
    static constexpr int kFireworkTag = 1000;
    static constexpr int kSlotTag = 1000;
    static constexpr int kIconTag = 999;
    static constexpr float kCloseAfterShare = 0.12F;
    static constexpr const char* kShareId = "level_up";
    static constexpr const char* kTitle = "Level Up";

    UserUpgradeWindow();
    ~UserUpgradeWindow() override;

    bool init();
    void onEnter() override;
    void onExit() override;
    /// Queued behind other windows, the level-up dialog goes first.
    bool isPushPopPreferred() const override { return true; }

    /// Sends the level reward of the world state's level-reward level and closes the window.
    void dealRewardCollect();
    /// Flies the rewards (when there are any), then collects.
    void dealRewardClick(engine::Ref* sender, engine::ControlEvent event);
    /// Collects, then opens the talent tree of the first commander.
    void dealCollectClick(engine::Ref* sender, engine::ControlEvent event);
    void dealShareClick(engine::Ref* sender, engine::ControlEvent event);
    /// Whatever the feed dialog reports, the window closes a moment later.
    void shareResultSuccess(engine::Ref* object);
    void dealSlowClose(float dt);
    void dealConfirmClick(engine::Ref* sender, engine::ControlEvent event);
    void dealSkillClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/) {}

    // The effects.
    void startLvAnimation();
    void startLvUpParticle();
    void starthatParticle();
    void startGiftAnim(float dt);
    void startGiftEndAnim();
    void addEffect();
    void playParticle(engine::ParticleSystem* particle);
    void startGetRewardAnim();

    // The grid.
    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}
    engine::Size gridSizeForTable(RVMultiColTableView* table) override;
    void gridTouched(RVMultiColTableView* /*table*/, engine::TableViewCell* /*grid*/) override {}
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override;
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// The share content that the feed dialog would be handed.
    struct ShareContent {
        std::string name;
        std::string caption;
        std::string description;
        std::string link;
        std::string picture;
        std::string ref;
        std::string linkDescription;
    };

    // What the window shows, for its tests.
    const std::vector<std::string>& rewardIds() const { return m_rewardIds; }
    const std::vector<std::string>& rewardAmounts() const { return m_rewardAmounts; }
    const ShareContent& shareContent() const { return m_share; }
    RVMultiColTableView* grid() const { return m_grid; }
    size_t gridCellCount() const { return m_gridCells ? m_gridCells->count() : 0; }
    engine::TableViewCell* gridCell(size_t index) const;
    int fireworksStarted() const { return m_fireworksStarted; }
    int fireworksFinished() const { return m_fireworksFinished; }
    /// The growth of the panel for the rewards.
    float growth() const { return m_growth; }
    WaitingPanel* waitingPanel() const { return m_waitingPanel; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    void fillShareContent();
    void fitValueBackground(engine::Scale9Sprite* background, engine::Node* label);
    static bool shareEnabled();

    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_lvLabel;
    SafeObject<RVLabel> m_powLabel;
    SafeObject<engine::LabelBMFont> m_powNumLabel;
    SafeObject<RVLabel> m_skillLabel;
    SafeObject<engine::LabelBMFont> m_skillNumLabel;
    SafeObject<RVLabel> m_rewardTitleLabel;
    SafeObject<engine::Node> m_rewardlist;
    SafeObject<engine::Node> m_hatAnimNode;
    SafeObject<engine::Node> m_LvAnimNode;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Scale9Sprite> m_kuangBG;
    SafeObject<engine::Node> m_likeNode;
    SafeObject<engine::Node> m_effectContainer;
    SafeObject<RVLabelTTF> m_fbTxt;
    SafeObject<engine::ControlButton> m_fbShareBtn;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::ControlButton> m_collectBtn;
    SafeObject<engine::Node> m_talentNode;
    SafeObject<engine::Node> m_centerNode;
    SafeObject<engine::Node> m_stamineNode;
    SafeObject<engine::Node> m_headPicNode;
    SafeObject<engine::Scale9Sprite> m_talentValueBg9Spr;
    SafeObject<engine::Scale9Sprite> m_stamineValueBg9Spr;
    std::array<SafeObject<engine::Node>, 4> m_lihua;

    SafeObject<RVMultiColTableView> m_grid;
    /// The grids `gridAtIndex` built, in the order built.
    SafeObject<engine::Array> m_gridCells;
    SafeObject<WaitingPanel> m_waitingPanel;
    std::vector<std::string> m_rewardIds;
    std::vector<std::string> m_rewardAmounts;
    ShareContent m_share;
    float m_growth = 0;
    int m_level = 0;
    int m_fireworksStarted = 0;
    int m_fireworksFinished = 0;
};
