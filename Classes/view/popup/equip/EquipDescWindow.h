// The details of one piece of equipment: name and level, icon, bonuses and whether it is worn. A worn piece can be
// changed or levelled up from here; the piece offered by the equipment draw can be bought.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"

#include <string_view>

namespace engine {
class Sprite;
}
class EquipStructure;
class RVLabel;

enum EQUIPDESC_SHOWTYPE {
    EQUIPDESC_SHOWTYPE_WORN = 0,
    EQUIPDESC_SHOWTYPE_BUY = 1,
};

class EquipDescWindow : public engine::Creatable<EquipDescWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "EquipDescWindow";

    EquipDescWindow();
    ~EquipDescWindow() override;

    static EquipDescWindow* create(EquipStructure* piece, EQUIPDESC_SHOWTYPE showType);
    virtual bool init(EQUIPDESC_SHOWTYPE showType);

    void setData(EquipStructure* piece);
    /// The price on the buy button.
    void setBuyData(int price);

    void unWearClick();
    void levelUpClick();
    void onCloseClick();
    void onMoreClick() {}
    void buyClick();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    EquipStructure* getPiece() const { return m_piece; }
    engine::Sprite* getSpecialMarker() const { return m_specialMarker; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<EquipStructure> m_piece;
    SafeObject<engine::Sprite> m_specialMarker;

    SafeObject<engine::Node> m_specialNode;
    SafeObject<engine::Node> m_touchArea;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_isWeared;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<RVLabel> m_wearedTxt;
    SafeObject<RVLabel> m_equipName;
    SafeObject<RVLabel> m_attrName1;
    SafeObject<RVLabel> m_attrNum1;
    SafeObject<RVLabel> m_attrName2;
    SafeObject<RVLabel> m_attrNum2;
    SafeObject<engine::ControlButton> m_levelUpButton;
    SafeObject<engine::ControlButton> m_unWearButton;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::ControlButton> m_buyBtn;
    SafeObject<engine::Node> m_buyEquipNode;
};
