// The game settings page: sound effects and music, task tips, and for a VIP player whether the VIP status shows.
// The three local switches live in the settings store; the VIP switch goes to the server.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "engine/scene/Sprite.h"

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <vector>

/// One row's switch states: 1 on, 0 off.
class InnerSettingInfo : public engine::Ref, public engine::Creatable<InnerSettingInfo> {
public:
    bool init() { return true; }

    int firstState = 0;
    /// The music switch of the sound row.
    int secondState = 0;
    int rowType = 0;
};

/// One row of switches.
class InnerSettingCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    ~InnerSettingCell() override;
    static constexpr const char* kLayout = "InnerSettingItem";
    static constexpr int kTouchPriority = 2;
    /// The rows: sound and music, task tips, VIP display.
    static constexpr int kSoundRow = 0;
    static constexpr int kTaskTipsRow = 1;
    static constexpr int kVipRow = 2;

    static InnerSettingCell* create(int rowType);
    virtual bool init(int rowType);
    /// Reads the row's switches afresh and redraws it.
    void setCellData(int rowType);
    void refreshWindow();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    InnerSettingInfo* info() const { return m_info; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<engine::Sprite> m_soundOnSpr;
    int m_rowType = 0;
    engine::Vec2 m_touchBegan;
    SafeObject<engine::Sprite> m_11touchBtnBg;
    SafeObject<RVLabel> m_TitleText;
    SafeObject<engine::Sprite> m_12touchBtnBg;
    SafeObject<InnerSettingInfo> m_info;
    SafeObject<engine::Node> m_nodeType1;
    SafeObject<RVLabel> m_11desText;
    SafeObject<RVLabel> m_12desText;
    SafeObject<engine::Sprite> m_soundOffSpr;
    SafeObject<engine::Sprite> m_11touchBtn;
    SafeObject<engine::Sprite> m_2touchBtn;
    SafeObject<engine::Node> m_nodeType2;
    /// "11" sound effects, "12" music, "2" task tips, "3" VIP display; "0" before any touch.
    std::string m_touchedSwitch = "0";
    SafeObject<engine::Sprite> m_musicOnSpr;
    SafeObject<engine::Sprite> m_musicOffSpr;
    SafeObject<engine::Sprite> m_12touchBtn;
    SafeObject<RVLabel> m_2desText;
    SafeObject<engine::Sprite> m_2touchBtnBg;
    bool m_touchRegistered = false;
};

class InnerSettingWindow : public engine::Creatable<InnerSettingWindow, BasePopWindow>,
                           public engine::TableViewDataSource,
                           public DefaultTableViewDelegate {
public:
    ~InnerSettingWindow() override;
    static constexpr const char* kLayout = "LanguageConfigWindow";
    static constexpr int kPopupViewType = 5;
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 240;

    virtual bool init();
    void onEnter() override;

    /// Rebuilds the rows: the VIP row only for a player with a VIP level.
    void setDataList();

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* /*table*/) override { return {kRowWidth, 24}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    engine::TableView* table() const { return m_table; }
    const std::vector<std::string>& rows() const { return m_rows; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    /// The row types as decimal texts, top to bottom.
    std::vector<std::string> m_rows;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::TableView> m_table;
};
