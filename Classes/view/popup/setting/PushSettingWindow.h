// The push settings page: one row for each kind of device notification, with its title, what it tells and a switch.
// A flip changes the game state's record at once and tells the server; the queue reminders are redone for kind 1.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "engine/scene/Sprite.h"

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "model/ShortageInfo.h"

#include "engine/base/Geometry.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <vector>

/// One kind of notification.
class PushCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    ~PushCell() override;
    static constexpr const char* kLayout = "PushItem";
    static constexpr int kTouchPriority = 2;
    /// The queue reminders' kind.
    static constexpr int kQueueKind = 1;

    static PushCell* create(int kind);
    virtual bool init(int kind);
    /// Shows the first record of the kind.
    void setCellData(int kind);
    void refreshCell();
    void showActivityDetail() {}

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int kind() const { return m_kind; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    int m_kind = 0;
    engine::Vec2 m_touchBegan;
    SafeObject<RVLabel> m_TitleText;
    SafeObject<RVLabel> m_desText;
    SafeObject<PushSetDataInfo> m_record;
    SafeObject<engine::Sprite> m_touchBtnBg;
    SafeObject<engine::Sprite> m_touchBtn;
    bool m_touchRegistered = false;
};

class PushSettingWindow : public engine::Creatable<PushSettingWindow, BasePopWindow>,
                          public engine::TableViewDataSource,
                          public DefaultTableViewDelegate {
public:
    ~PushSettingWindow() override;
    static constexpr const char* kLayout = "LanguageConfigWindow";
    static constexpr int kPopupViewType = 5;
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 240;

    virtual bool init();
    void onEnter() override;

    /// One entry for each kind the game state holds, in its order; kinds 0 and 4 have none.
    void setWindowDataList();

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* /*table*/) override { return {kRowWidth, kRowHeight}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    engine::TableView* table() const { return m_table; }
    const std::vector<std::string>& entries() const { return m_entries; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::TableView> m_table;
    std::vector<std::string> m_entries;
};
