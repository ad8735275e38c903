// The result of a levy draw whose reels did not all stop on one symbol: one entry for each different soldier symbol
// among the three, with the count its row gives for the number of reels that show it.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

#include <array>

class RVLabel;

namespace engine {
class ControlButton;
class Dictionary;
enum class ControlEvent : uint32_t;
} // namespace engine

class LevyNormalSoldierWindow : public engine::Creatable<LevyNormalSoldierWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "LevyResult02";
    static constexpr int kSlots = 3;

    LevyNormalSoldierWindow();
    ~LevyNormalSoldierWindow() override;

    virtual bool init(engine::Dictionary* first, engine::Dictionary* second, engine::Dictionary* third);
    void onCloseClick(engine::Ref* sender, engine::ControlEvent event);

    engine::Node* getContainer(int slot) const { return m_containers.at(static_cast<size_t>(slot)); }
    engine::Node* getIconNode(int slot) const { return m_iconNodes.at(static_cast<size_t>(slot)); }
    RVLabel* getItemName(int slot) const { return m_itemNames.at(static_cast<size_t>(slot)); }
    RVLabel* getItemNum(int slot) const { return m_itemNums.at(static_cast<size_t>(slot)); }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::ControlButton> m_closeButton;
    SafeObject<RVLabel> m_titleTxt;
    std::array<SafeObject<RVLabel>, kSlots> m_itemNames;
    std::array<SafeObject<RVLabel>, kSlots> m_itemNums;
    std::array<SafeObject<engine::Node>, kSlots> m_iconNodes;
    std::array<SafeObject<engine::Node>, kSlots> m_containers;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_touchNode;
};
