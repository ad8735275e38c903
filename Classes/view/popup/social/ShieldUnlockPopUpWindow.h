// The chat block list: one row for each player the player has blocked, with the player's portrait, alliance tag,
// name and power and a button that lifts the block. The list is the world state's; the page only reads it and asks
// the server for unblocks, and reloads when an unblock has gone through.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "model/ChatThereuponInfo.h"

#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

/// One blocked player.
class ShieldUnlockCellsWindow : public engine::TableViewCell, public LayoutBinder {
public:
    static constexpr const char* kLayout = "CoverUnlockItem";
    static constexpr const char* kDefaultPortrait = "portrait044";
    static constexpr float kPortraitScale = 0.8F;

    static ShieldUnlockCellsWindow* create(thereuponInfo* record);
    bool init(thereuponInfo* record);
    /// Shows the record; the row keeps it alive until it shows another.
    void setShieldCellData(thereuponInfo* record);
    /// Asks the server to lift the block; the row stays until the answer has removed the player.
    void dealUnBlock(engine::Ref* sender, engine::ControlEvent event);

    thereuponInfo* record() const { return m_record; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<thereuponInfo> m_record;
    SafeObject<engine::Node> m_picContainer;
    SafeObject<RVLabel> m_nameText;
    SafeObject<RVLabel> m_powerText;
    SafeObject<engine::ControlButton> m_unBlockBtn;
};

class ShieldUnlockPopUpWindow : public engine::Creatable<ShieldUnlockPopUpWindow, BasePopWindow>,
                                public RVMultiColTableViewDataSource,
                                public RVMultiColTableViewDelegate {
public:
    static constexpr const char* kLayout = "CoverUnLockWindow";
    static constexpr const char* kRefreshNotice = "refreshShieldPanel";
    static constexpr int kPopupViewType = 5;
    static constexpr float kRowWidth = 630;
    static constexpr float kRowHeight = 160;

    bool init();
    void onEnter() override;
    void onExit() override;

    /// Reloads the rows; the object is not used.
    void refreshPopView(engine::Ref* object);
    void loadShieldData();
    /// The list comes with the login; there is nothing to ask for.
    void getShieldData() {}
    void dealClickClose(engine::Ref* sender, engine::ControlEvent event);

    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    engine::Size gridSizeForTable(RVMultiColTableView* table) override;
    void gridTouched(RVMultiColTableView* /*table*/, engine::TableViewCell* /*grid*/) override {}
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override;
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;

    RVMultiColTableView* table() const { return m_table; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<engine::Node> m_container;
    SafeObject<RVMultiColTableView> m_table;
    /// The rows show once the list is known: at once when the login has filled it, else at the first notice.
    bool m_showsList = false;
};
