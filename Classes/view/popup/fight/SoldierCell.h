// One row of the march dispatch window: a soldier kind's name, head and tier, a slider from none to all of its free
// soldiers, a number box and buttons for one more and one fewer.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/TableViewCell.h"

#include <cstdint>
#include <string>

class RVLabel;
class SliderBar;

/// Every change goes straight into the troop setup; a change past the march capacity is pulled back on this row.
class SoldierCell : public engine::Creatable<SoldierCell, engine::TableViewCell>,
                    public LayoutBinder,
                    public engine::EditBoxDelegate {
public:
    static constexpr std::string_view kLayout = "MarchingWindow";
    static constexpr int kMaxDigits = 12;

    SoldierCell();
    ~SoldierCell() override;

    virtual bool init(const std::string& soldierId, int32_t count, int32_t marchType, int32_t troopLimit);
    void setData(const std::string& soldierId, int32_t count, int32_t marchType, int32_t troopLimit);
    /// Refills the row from the kind's chosen count.
    void refresh();

    void valueChange(engine::Ref* sender, engine::ControlEvent event);
    void onSubClick();
    void onAddClick();
    void editBoxReturn(engine::EditBox* box) override;

    /// Moves the slider as the player would; its change event selects the count.
    void setSliderValue(float value);

    const std::string& getSoldierId() const { return m_soldierId; }
    int32_t getMaxCount() const { return m_maxCount; }
    int32_t getCount() const { return m_count; }
    SliderBar* getSlider() const { return m_slider; }
    engine::EditBox* getEditBox() const { return m_editBox; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// Selects `wanted` of the kind, shows it, and pulls the row back by any excess over the capacity.
    void selectCount(int64_t wanted);
    /// Puts the slider at `count` of the full range without raising its change event.
    void placeSlider(int32_t count);

    std::string m_soldierId;
    SafeObject<SliderBar> m_slider;
    SafeObject<engine::ControlButton> m_addBtn;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<engine::ControlButton> m_subBtn;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Node> m_sliderNode;
    SafeObject<engine::Node> m_levelNode;
    SafeObject<engine::Node> m_editNode;
    int32_t m_count = 0;
    SafeObject<engine::EditBox> m_editBox;
    int32_t m_troopLimit = 0;
    int32_t m_maxCount = 0;
    int32_t m_marchType = 0;
    bool m_isSetting = false;
};
