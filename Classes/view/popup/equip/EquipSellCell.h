// One piece of equipment, or one unit of an experience item, with what it is worth: its sale price in the store's
// sale list, its experience in the upgrade page's materials. The owning window picks and drops it.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <string_view>

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine
class EquipStructure;
class RVLabel;
class ToolDataInfo;

class EquipSellCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "EquipSellItem";
    /// How far a touch may move and still press the row.
    static constexpr float kMoveSlack = 5;

    static EquipSellCell* create(bool unused, unsigned int unusedIndex);
    virtual bool init();
    ~EquipSellCell() override = default;

    void onEnter() override;
    void onExit() override;

    void setEquipData(EquipStructure* piece, bool sale);
    void setItemData(ToolDataInfo* item, bool timeLimited);
    void setEquipOrItemData(engine::Ref* entry, bool sale, unsigned int index);
    void setSelected(bool selected);
    void onSelectClick() {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    unsigned int getListIndex() const { return m_listIndex; }
    engine::Ref* getShown() const { return m_shown; }
    bool isSelected() const { return m_selected; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void dropMarker();

    unsigned int m_listIndex = 0;
    /// What the row shows; the owning window's list keeps it alive.
    engine::Ref* m_shown = nullptr;
    /// Units of one item share their record, so the time-limited badge is part of what is shown.
    bool m_shownTimeLimited = false;
    bool m_selected = false;
    bool m_moved = false;
    bool m_touchRegistered = false;
    SafeObject<engine::Sprite> m_specialMarker;

    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Scale9Sprite> m_cellbg;
    SafeObject<engine::ControlButton> m_selectBg;
    SafeObject<engine::Sprite> m_selectImg;
    SafeObject<RVLabel> m_equipName;
    SafeObject<RVLabel> m_attrName1;
    SafeObject<RVLabel> m_attrNum1;
    SafeObject<RVLabel> m_attrName2;
    SafeObject<RVLabel> m_attrNum2;
    SafeObject<RVLabel> m_expNum;
    SafeObject<engine::Sprite> m_sliverIcon;
    SafeObject<engine::Sprite> m_expIcon;
};
