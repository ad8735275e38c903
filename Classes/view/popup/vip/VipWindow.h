// The VIP page: the VIP level and points with the points still needed for the next level, the count-down of a timed
// VIP, and a page for each level 1 to 12 with its privileges, its pack with the claim button and the way to the
// daily packs of the gold store. It keeps no VIP state of its own: it asks for it and redraws on every reply.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <array>
#include <string>
#include <vector>

class RVLabel;
class RVLabelBMFont;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

class VipWindow : public engine::Creatable<VipWindow, BasePopWindow>,
                  public engine::TableViewDataSource,
                  public DefaultTableViewDelegate {
public:
    static constexpr int kTopLevel = 12;
    static constexpr int kPackSlots = 5;
    static constexpr engine::Size kRowSize{540, 28};
    static constexpr int kShowType = 5;
    static constexpr float kLowestTop = 770;

    VipWindow();
    ~VipWindow() override;

    bool init();
    void onEnter() override;
    void onExit() override;

    void updateVipByServer(engine::Ref* object);
    void updateVipBylevel(int level);
    void onTimedVipTick(float dt);

    void pageLeftClick(engine::Ref* sender, engine::ControlEvent event);
    void pageRightClick(engine::Ref* sender, engine::ControlEvent event);
    void onBuyEveryDay(engine::Ref* sender, engine::ControlEvent event);
    void onBuyPack(engine::Ref* sender, engine::ControlEvent event);
    void onRecharge(engine::Ref* sender, engine::ControlEvent event);

    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override { return kRowSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override {}

    int getShowLevel() const { return m_showLevel; }
    const std::vector<std::string>& getBuffList() const { return m_buffList; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void setTimedText(int seconds);

    int m_showLevel = -1;
    std::vector<std::string> m_buffList;
    SafeObject<engine::TableView> m_tableView;
    bool m_timerRunning = false;

    SafeObject<RVLabel> m_everyDayTxt;
    SafeObject<RVLabel> m_priceTxt1;
    SafeObject<RVLabel> m_expTxt;
    SafeObject<RVLabel> m_payTxt1;
    SafeObject<RVLabel> m_payTxt2;
    SafeObject<RVLabel> m_payTxt3;
    SafeObject<RVLabel> m_payTxt4;
    SafeObject<RVLabel> m_cannot;
    SafeObject<RVLabel> m_curShowlevel;
    SafeObject<RVLabelBMFont> m_vipBmFnt;
    std::array<SafeObject<RVLabelBMFont>, kPackSlots> m_vipPackNum;
    SafeObject<engine::Scale9Sprite> m_expBar;
    SafeObject<engine::Sprite> m_vipPackGet;
    std::array<SafeObject<engine::Node>, kPackSlots> m_vipPack;
    SafeObject<engine::Node> m_middle;
    SafeObject<engine::Node> m_top;
    SafeObject<engine::Node> m_vipPackIcon;
    SafeObject<engine::Node> m_scrollArea;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_libaoNode;
    SafeObject<engine::ControlButton> m_pageLeft;
    SafeObject<engine::ControlButton> m_pageRight;
    SafeObject<engine::ControlButton> m_buyEveryDay;
    SafeObject<engine::ControlButton> m_buyPack;
    SafeObject<engine::ControlButton> m_recharge;
    SafeObject<engine::Node> p_shine;
    SafeObject<engine::Node> p_lizi;
    SafeObject<engine::Node> m_timeNode;
    SafeObject<RVLabel> m_timeText;
};

/// One privilege of a level: its name and its value.
class VipWindowCell : public engine::Creatable<VipWindowCell, engine::TableViewCell>, public LayoutBinder {
public:
    bool init();
    /// A "buff" entry: "effect;value;name key;value text key". An entry without all four shows nothing.
    void setData(const std::string& entry);
    RVLabel* getNameLabel() const { return t_propName; }
    RVLabel* getValueLabel() const { return t_propNum; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> t_propName;
    SafeObject<RVLabel> t_propNum;
};
