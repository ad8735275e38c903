/*
 * Builds the rows of the forge's bonus table and the records they display. A row's index picks its
 * layout: the first takes a dictionary of main bonuses, the others one record each. Loading the
 * layout binds the labels, so it comes before any text is set.
 */
#include "view/popup/equip/EquipBuildCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "view/popup/equip/EquipShow.h"

#include "engine/base/Dictionary.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kMarkerLift = 3;
constexpr int kHeaderKeys = 3;

} // namespace

// The record is autoreleased, so a caller that keeps it has to store it in something that retains
// it.
EffStructure* EffStructure::create(int id, float value, engine::String* text)
{
    auto* record = new EffStructure();
    record->id = id;
    record->value = value;
    record->text = text;
    record->autorelease();
    return record;
}

EquipBuildCell* EquipBuildCell::create(int index, engine::Ref* row)
{
    auto* cell = new EquipBuildCell();
    if (!cell->engine::TableViewCell::init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    cell->setData(index, row);
    return cell;
}

void EquipBuildCell::bindLayout(LayoutBindings& bind)
{
    bind.member("attrName", m_attrName);
    bind.member("attrNum", m_attrNum);
    bind.member("attrNum_1", m_attrNum1);
    bind.member("attrNum_2", m_attrNum2);
    bind.member("attrNum_3", m_attrNum3);
}

// Each call loads a layout into the cell, so it is meant to run once per cell, as `create` does.
void EquipBuildCell::setData(int index, engine::Ref* row)
{
    if (index == 0) {
        loadLayoutFile(kHeaderLayout, this, this);
        auto* header = dynamic_cast<engine::Dictionary*>(row);
        RVLabel* values[kHeaderKeys] = {m_attrNum1, m_attrNum2, m_attrNum3};
        for (int key = 1; key <= kHeaderKeys; ++key) {
            // A missing key or a row that is no dictionary shows as 0 percent.
            auto* main = header ? dynamic_cast<EffStructure*>(header->objectForKey(key)) : nullptr;
            if (values[key - 1]) {
                values[key - 1]->setString(equip_show::percentText(main ? main->value : 0));
            }
        }
        return;
    }
    loadLayoutFile(kBonusLayout, this, this);
    auto* bonus = dynamic_cast<EffStructure*>(row);
    if (!bonus) {
        return;
    }
    // The no-bonus row has id -1: its name is blanked and its value is not written.
    if (bonus->id < 1) {
        if (m_attrName) {
            m_attrName->setString("");
        }
    } else {
        if (m_attrNum) {
            m_attrNum->setString(equip_show::percentText(bonus->value));
        }
        if (m_attrName) {
            m_attrName->setString(langText(bonus->text ? bonus->text->getCString() : ""));
        }
    }
    if (!bonus->special.empty()) {
        if (engine::Sprite* marker = RVReloadRes::create_sprite(bonus->special)) {
            const engine::Size size = marker->getContentSize();
            const float nameX = m_attrName ? m_attrName->getPositionX() : 0;
            const float nameWidth = m_attrName ? m_attrName->getTFSize().width : 0;
            // For a name at x = 200 that is 80 wide and a marker 30 wide, x is 200 - 15 - 80 =
            // 105.
            marker->setPosition(engine::Vec2(nameX - 0.5F * size.width - nameWidth, size.height * 0.5F - kMarkerLift));
            addChild(marker);
        }
    }
}
