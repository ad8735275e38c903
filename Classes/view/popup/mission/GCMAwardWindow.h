// The awards that events handed the player while away, one page each: the title, the text and a row of reward
// icons, with buttons to page through them, to collect the award shown and to close.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string>
#include <string_view>

class RVLabel;

namespace engine {
class ControlButton;
}

/// One reward of a row: its picture scaled to 96 points wide over its name and number.
class GCMAwardCell : public engine::Creatable<GCMAwardCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "RewardCell";
    static constexpr float kPictureWidth = 96;

    GCMAwardCell();
    ~GCMAwardCell() override;

    bool init(std::string name, std::string picture, std::string number);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_numLabel;
};

class GCMAwardWindow : public engine::Creatable<GCMAwardWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "GCMRewardView";
    static constexpr float kCellStep = 120;
    static constexpr int kFieldsPerItem = 3;

    GCMAwardWindow();
    ~GCMAwardWindow() override;

    bool init();
    void onEnter() override;

    /// Shows the pending award at that page (the first one for a page outside the list).
    void refreshInfo(int page);
    void onClickAward(engine::Ref* sender, engine::ControlEvent event);
    void onClickLeftBtn(engine::Ref* sender, engine::ControlEvent event);
    void onClickRightBtn(engine::Ref* sender, engine::ControlEvent event);
    void onCloseViewHandle(engine::Ref* sender, engine::ControlEvent event);
    void playFlyAwardAni();

    int getPage() const { return m_page; }
    const std::string& getActId() const { return m_actId; }
    const std::string& getSummary() const { return m_summary; }
    engine::Node* getRewardNode() const { return m_rewardNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void close();

    std::string m_actId;
    int m_page = 0;
    std::string m_summary;
    SafeObject<engine::ControlButton> m_rewardBtn;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::ControlButton> m_leftBtn;
    SafeObject<engine::ControlButton> m_rightBtn;
    SafeObject<RVLabel> m_rewardTitle;
    SafeObject<RVLabel> m_rewardContent;
    SafeObject<engine::Node> m_rewardNode;
};
