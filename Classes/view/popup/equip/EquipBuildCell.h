// The bonus list under the forge's six slots: one bonus record, and the row that shows either the header with the
// soldier type's three main bonuses or one other bonus.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

class RVLabel;

/// One bonus: an effect id (-1 for the row that says there is none), its value in percent, the language key of its
/// description (for the no-bonus row the text itself) and the special-grade marker of a piece that gives it.
class EffStructure : public engine::Ref {
public:
    static EffStructure* create(int id, float value, engine::String* text);

    int id = 0;
    float value = 0;
    SafeObject<engine::String> text;
    std::string special;
};

/// Row 0 shows the header dictionary (keys 1 to 3, the main bonuses); every other row one `EffStructure`.
class EquipBuildCell : public engine::TableViewCell, public LayoutBinder {
public:
    static constexpr std::string_view kHeaderLayout = "EquipBuildCell_1";
    static constexpr std::string_view kBonusLayout = "EquipBuildCell_2";

    static EquipBuildCell* create(int index, engine::Ref* row);
    ~EquipBuildCell() override = default;
    void setData(int index, engine::Ref* row);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_attrName;
    SafeObject<RVLabel> m_attrNum;
    SafeObject<RVLabel> m_attrNum1;
    SafeObject<RVLabel> m_attrNum2;
    SafeObject<RVLabel> m_attrNum3;
};
