// The rows of the repay event's reward table: one per reward level, its title over the level's rewards, six to a
// line; a touch on a reward asks the window for its name and description in a bubble.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

class RVLabel;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

/// One reward: its icon on a quality ground and its count.
class RepayItemCell : public engine::Creatable<RepayItemCell, engine::Node>,
                      public LayoutBinder,
                      public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "RepayItemCell";
    static constexpr const char* kShowNotice = "msg.repay.view.show.des";
    static constexpr int kTouchPriority = 2;
    static constexpr float kIconSize = 75;
    static constexpr int kResourceIconSize = 60;

    RepayItemCell();
    ~RepayItemCell() override;

    bool init(const std::string& id, int type, int num);
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    const std::string& getItemName() const { return itemName; }
    const std::string& getItemDesc() const { return itemDesc; }
    RVLabel* getCountLabel() const { return m_lblNum; }
    engine::Node* getIconNode() const { return m_nodeIcon; }
    engine::Sprite* getTouchArea() const { return m_sprBG; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::string itemName;
    std::string itemDesc;
    bool m_touchRegistered = false;
    SafeObject<engine::Node> m_nodeIcon;
    SafeObject<RVLabel> m_lblNum;
    SafeObject<engine::Sprite> m_sprBG;
};

/// One reward level: the title with its number and threshold, and its rewards.
class RepayCell : public engine::Creatable<RepayCell, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "RepayCell";
    static constexpr int kPerLine = 6;
    static constexpr float kLineHeight = 100;
    static constexpr float kTitleHeight = 50;

    RepayCell();
    ~RepayCell() override;

    bool init(int levelIndex, engine::Node* rewardsArea);
    /// Shows a level; also refills a reused row.
    void setCellData(int levelIndex);

    int getLevelIndex() const { return levelIndex; }
    RVLabel* getTitle() const { return m_lblTitle; }
    engine::Node* getRewardNode() const { return m_nodeReward; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int levelIndex = -1;
    engine::Node* rewardsArea = nullptr;
    engine::Size rewardNodeSize;
    SafeObject<engine::Scale9Sprite> m_sprBG;
    SafeObject<RVLabel> m_lblTitle;
    SafeObject<engine::Node> m_nodeReward;
};
