// One city affair: who brings it, what it is about, the rewards it pays, and either its choices or the state of its
// reward. Its buttons only close popups; the window sends nothing of its own.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

#include <string>
#include <string_view>

class RVLabel;
class eventInfo;

namespace engine {
class ControlButton;
class Scale9Sprite;
class ScrollView;
enum class ControlEvent : uint32_t;
} // namespace engine

/// One choice of an affair: a button with its hint, and for the special choice its gold cost.
class RewardChooseCell : public engine::Creatable<RewardChooseCell, engine::Node> {
public:
    static constexpr int kFirstOption = 1;
    static constexpr int kSecondOption = 2;
    static constexpr int kSpecialOption = 3;

    ~RewardChooseCell() override;
    virtual bool init(int kind, const std::string& uid, int cost, const std::string& text, int type);
    void onClick(engine::Ref* sender, engine::ControlEvent event);
    void sendCommand();

    int getChooseType() const { return m_chooseType; }
    engine::ControlButton* getButton() const { return m_button; }

private:
    int m_chooseType = 0;
    std::string m_uid;
    int m_cost = 0;
    int m_mattersType = 0;
    SafeObject<engine::ControlButton> m_button;
};

/// One reward of an affair: its icon and amount.
class NormalRewardCell : public engine::Creatable<NormalRewardCell, engine::Node> {
public:
    ~NormalRewardCell() override;
    virtual bool init(int type, int amount);
};

class MatterDealWindow : public engine::Creatable<MatterDealWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "MatterDealWindow";
    static constexpr float kChoiceStep = 130;
    static constexpr float kRewardRow = 80;

    MatterDealWindow();
    ~MatterDealWindow() override;

    virtual bool init(eventInfo* affair);
    float addChooseCell();
    float addRewardCell(float y);
    void pickupReward(engine::Ref* sender, engine::ControlEvent event);

    engine::ScrollView* getScrollView() const { return m_scrollView; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// A language text of the affair's table row, or nothing.
    std::string rowText(const std::string& property) const;

    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Node> m_generalBustContainer;
    SafeObject<RVLabel> m_descriptionText;
    SafeObject<RVLabel> m_rewardTitle;
    SafeObject<engine::Node> m_nodeContainer;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<RVLabel> m_nameText;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<eventInfo> m_eventInfo;
};
