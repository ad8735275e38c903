// The settings hub: the server's clock over a grid of entries, four to a row. Every player sees the common eight;
// a game master sees the extended list. Each entry opens a window, a web page or the logout question itself.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "engine/scene/Sprite.h"

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"

#include "engine/base/Geometry.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <vector>

/// One entry of the settings grid; it handles its own tap.
class SettingsCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    ~SettingsCell() override;
    static constexpr const char* kLayout = "ConfigItem";
    /// How far a finger may travel, on either axis, and still tap.
    static constexpr float kTapSlack = 30;
    static constexpr int kTouchPriority = 2;

    static SettingsCell* create(unsigned int entry);
    virtual bool init(unsigned int entry);
    /// Shows another entry in a reused cell.
    void setCellData(unsigned int entry);
    /// Runs the entry's action.
    void dealTouchEvent();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    unsigned int entry() const { return m_entry; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    void showLanguageIcon();
    void openLeaderboards();
    void openCustomerService();

    SafeObject<engine::Node> m_iconNode;
    SafeObject<RVLabel> m_itemName;
    SafeObject<engine::Node> m_HintNode;
    SafeObject<engine::Sprite> m_iconBG;
    unsigned int m_entry = 0;
    engine::Vec2 m_touchBegan;
    bool m_touchRegistered = false;
};

class SettingPopUpWindow : public engine::Creatable<SettingPopUpWindow, BasePopWindow>,
                           public RVMultiColTableViewDataSource,
                           public RVMultiColTableViewDelegate {
public:
    static constexpr const char* kLayout = "ConfigWindow";
    static constexpr int kPopupViewType = 5;
    static constexpr int kSheet = 509;
    static constexpr unsigned kColumns = 4;
    static constexpr float kGridWidth = 150;
    static constexpr float kGridHeight = 180;

    ~SettingPopUpWindow() override;
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    /// The yes action of the logout question.
    static void dealLogout();
    /// The entries shown to the player, in display order.
    void generateSettingInfo();
    const std::vector<int>& entries() const { return m_entries; }
    /// Writes the clock line.
    void onStartTimer(float delta = 0);

    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}
    engine::Size gridSizeForTable(RVMultiColTableView* table) override;
    void gridTouched(RVMultiColTableView* /*table*/, engine::TableViewCell* /*grid*/) override {}
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override;
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;

    RVMultiColTableView* table() const { return m_table; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    void addTiledBackground();

    SafeObject<RVLabel> m_Tips;
    SafeObject<RVLabel> m_timeText;
    SafeObject<engine::Node> m_bg;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<RVMultiColTableView> m_table;
    std::vector<int> m_entries;
};
