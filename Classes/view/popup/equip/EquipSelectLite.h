// The owned pieces that fit one slot of one soldier type, best quality first, each with a button that puts it on;
// its row also serves the equipment store's browse list.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

namespace engine {
class Sprite;
}
class EquipStructure;
class RVLabel;
class ToolDataInfo;

class EquipSelectLite : public engine::Creatable<EquipSelectLite, BasePopWindow>,
                        public engine::TableViewDataSource,
                        public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "EquipSelectLiteWindow";
    static constexpr float kRowWidth = 512;
    static constexpr float kRowHeight = 124;

    EquipSelectLite();
    ~EquipSelectLite() override;

    virtual bool init(int soldierType, int position);
    void onExit() override;

    /// The first row's equip button in the table's order, or the close button without a row.
    engine::Node* getGuideNode(const std::string& key);
    /// True when `a`'s quality is below `b`'s, which puts `a` after `b`.
    static bool shortEquipByQuality(engine::Ref* a, engine::Ref* b);

    void onCloseClick() { dealRemoveSelf(); }
    void onMoreClick() {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }

    engine::Size cellSizeForTable(engine::TableView* table) override { return {kRowWidth, kRowHeight}; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override
    {
        return {kRowWidth, kRowHeight};
    }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    engine::Array* getChoices() const { return m_choices; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_soldierType = 0;
    int m_position = 0;
    SafeObject<engine::Array> m_choices;
    SafeObject<engine::TableView> m_tableView;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_touchBG;
    SafeObject<engine::Node> m_scrollArea;
    SafeObject<engine::Node> m_noEquipNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_noEquip;
    SafeObject<engine::ControlButton> m_detailBtn;
    SafeObject<engine::ControlButton> m_closeBtn;
};

/// One piece with its equip button; the row takes its own touches, and its button acts only through them.
class EquipSelectLiteCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "EquipSelectLiteItem";
    static constexpr std::string_view kStoreLayout = "EquipStoreItem";

    static EquipSelectLiteCell* create(EquipStructure* piece, bool storeVariant);
    ~EquipSelectLiteCell() override = default;
    bool init(bool storeVariant);

    void onEnter() override;
    void onExit() override;

    void setData(EquipStructure* piece);
    void setEquipOrItemData(engine::Ref* record);
    void setItemData(ToolDataInfo* item);
    void onEquipClick();
    engine::Node* getGuildNode() const;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Ref* getShown() const { return m_shown; }
    bool isStoreVariant() const { return m_storeVariant; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void dropMarker();

    SafeObject<engine::Sprite> m_specialMarker;
    /// What the row shows; the list that owns the record keeps it alive.
    engine::Ref* m_shown = nullptr;
    bool m_storeVariant = false;
    bool m_touchRegistered = false;

    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_isWeared;
    SafeObject<RVLabel> m_wearTxt;
    SafeObject<RVLabel> m_equipName;
    SafeObject<RVLabel> m_attrName1;
    SafeObject<RVLabel> m_attrNum1;
    SafeObject<RVLabel> m_attrName2;
    SafeObject<RVLabel> m_attrNum2;
    SafeObject<engine::ControlButton> m_equipButton;
};
