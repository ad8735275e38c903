// What the troop levy can award, before the player draws: the entries of a "slots" row's "rewardShow", each with
// its icon and name.
#pragma once

#include "view/popup/BasePopWindow.h"
#include "view/popup/levy/Levy3CrownWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

class RVLabel;

namespace engine {
class Array;
class ControlButton;
class Dictionary;
enum class ControlEvent : uint32_t;
} // namespace engine

class LevyRewardWindow : public engine::Creatable<LevyRewardWindow, BasePopWindow>, public levy_rows::RowList {
public:
    static constexpr std::string_view kLayout = "LevyReward";
    static constexpr engine::Size kRowSize{400, 75};

    LevyRewardWindow();
    ~LevyRewardWindow() override;

    /// The "slots" row whose "rewardShow" to list; a missing row or key lists nothing.
    bool init(engine::Dictionary* row);
    void onCloseClick(engine::Ref* sender, engine::ControlEvent event);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::ControlButton> m_closeButton;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<RVLabel> m_tipsTxt;
    SafeObject<engine::Node> m_scrollArea;
    SafeObject<engine::Node> m_mainNode;
};

/// A compact reward row: the icon and the count, no name.
class LevyRewardCell : public engine::Creatable<LevyRewardCell, engine::TableViewCell>, public LayoutBinder {
public:
    LevyRewardCell();
    ~LevyRewardCell() override;
    static constexpr std::string_view kLayout = "LevyRewardItem";

    bool init();
    void setData(engine::Dictionary* row);
    void onEnter() override {}
    void onExit() override {}

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<RVLabel> t_itemNum;
    SafeObject<engine::Node> t_iconNode;
};
