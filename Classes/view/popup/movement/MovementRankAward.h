// One row of an event's rank rewards: the band's ranks, a red flag for the first three bands and a blue one for the
// others, and up to five rewards with their icons and amounts. A finger resting on a reward shows its name.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/base/Array.h"
#include "engine/input/TouchDelegate.h"

#include <array>
#include <string>
#include <string_view>

class RVLabel;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

class MovementRankAward : public engine::Creatable<MovementRankAward, engine::Node>,
                          public LayoutBinder,
                          public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "MovementKingIntegralAwardData";
    static constexpr int kSlots = 5;
    static constexpr int kTouchPriority = -2;
    static constexpr int kItemType = 7;
    static constexpr int kIconSize = 126;
    /// The name tip's ground is this much wider than the name.
    static constexpr float kTipPadding = 16;

    MovementRankAward();
    ~MovementRankAward() override;

    /// A missing reward list shows a row of empty slots.
    virtual bool init(engine::Array* rewards, bool topThree, const std::string& rankText);
    void onEnter() override;
    void onExit() override;

    void setData(engine::Array* rewards, bool topThree, const std::string& rankText);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    RVLabel* getRankLabel() const { return m_rank; }
    engine::Node* getSlot(int slot) const { return m_item[static_cast<size_t>(slot - 1)]; }
    engine::Node* getSlotPicture(int slot) const { return m_picNode_item[static_cast<size_t>(slot - 1)]; }
    RVLabel* getSlotAmount(int slot) const { return m_numLabel_item[static_cast<size_t>(slot - 1)]; }
    engine::Node* getNameTip() const { return m_tipsNameNode; }
    RVLabel* getNameLabel() const { return m_nameLabel; }
    engine::Scale9Sprite* getNameGround() const { return m_nameLabelBg; }
    bool showsRedFlag() const;
    const std::string& getItemName(int slot) const { return itemNames[static_cast<size_t>(slot - 1)]; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Array> rewards;
    bool topThree = false;
    std::string rankText;
    std::array<std::string, kSlots> itemNames;
    bool m_touchRegistered = false;

    SafeObject<engine::Scale9Sprite> m_flag_red;
    SafeObject<engine::Scale9Sprite> m_flag_blue;
    SafeObject<engine::Scale9Sprite> m_nameLabelBg;
    SafeObject<RVLabel> m_rank;
    SafeObject<engine::Node> m_tipsNameNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<engine::Sprite> m_selected;
    std::array<SafeObject<engine::Node>, kSlots> m_item;
    std::array<SafeObject<engine::Node>, kSlots> m_picNode_item;
    std::array<SafeObject<RVLabel>, kSlots> m_numLabel_item;
};
