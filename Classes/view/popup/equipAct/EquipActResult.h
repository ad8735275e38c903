// What a draw from an equipment box gave: the single-draw window with the piece and its bonuses, and the ten-draw
// window whose slots light up one after another. Both offer to draw again and tell the draw window when they go.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Dictionary.h"
#include "engine/widgets/ControlButton.h"

#include <functional>
#include <string_view>

namespace engine {
class Sprite;
}
class DseEquipGain;
class RVLabel;

/// The draw window to tell, once, when a result window is destroyed. The target is held until then.
class EquipActCallback {
public:
    template <class T>
    void setCallback(T* target, void (T::*handler)())
    {
        m_target = target;
        m_handler = [target, handler] { (target->*handler)(); };
    }

protected:
    void runCallback();

private:
    engine::RefPtr<engine::Ref> m_target;
    std::function<void()> m_handler;
};

class EquipActSingleGet : public engine::Creatable<EquipActSingleGet, BasePopWindow>, public EquipActCallback {
public:
    static constexpr std::string_view kLayout = "EquipActSingleGet";
    /// The name shown for a drawn item that no table knows.
    static constexpr std::string_view kUnknownItem = "获得未知物品";

    EquipActSingleGet();
    ~EquipActSingleGet() override;

    virtual bool init(DseEquipGain* reply, engine::Dictionary* row);
    void showPartical1(float elapsed);
    void showPartical2(float elapsed);
    void onSureClick();
    void onBuyOneClick() { drawAgain(1); }
    void onBuyTenClick() { drawAgain(10); }

private:
    void bindLayout(LayoutBindings& bind) override;
    void drawAgain(int count);

    SafeObject<engine::Sprite> m_marker;
    SafeObject<engine::Dictionary> m_row;
    DseEquipGain* m_reply = nullptr;

    SafeObject<engine::ControlButton> m_sureButton;
    SafeObject<engine::ControlButton> m_buyOne;
    SafeObject<engine::ControlButton> m_buyTen;
    SafeObject<engine::Node> m_resIcon1;
    SafeObject<engine::Node> m_resIcon2;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_effNode;
    SafeObject<engine::Node> m_specialNode;
    SafeObject<RVLabel> m_price1;
    SafeObject<RVLabel> m_price2;
    SafeObject<RVLabel> m_equipName;
    SafeObject<RVLabel> m_attrName1;
    SafeObject<RVLabel> m_attrNum1;
    SafeObject<RVLabel> m_attrName2;
    SafeObject<RVLabel> m_attrNum2;
};

class EquipActMultiGet : public engine::Creatable<EquipActMultiGet, BasePopWindow>, public EquipActCallback {
public:
    static constexpr std::string_view kLayout = "EquipActMultiGet";
    static constexpr int kSlots = 10;

    EquipActMultiGet();
    ~EquipActMultiGet() override;

    virtual bool init(DseEquipGain* reply, engine::Dictionary* row);
    void runAnimation(engine::Node* node, engine::Node* effect);
    void onSureClick();
    void onBuyTenClick();

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Dictionary> m_row;
    DseEquipGain* m_reply = nullptr;

    SafeObject<engine::Node> m_exEffNode;
    SafeObject<engine::Node> m_resIcon;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_iconNodes[kSlots];
    SafeObject<engine::Sprite> m_borders[kSlots];
    SafeObject<engine::ControlButton> m_sureButton;
    SafeObject<engine::ControlButton> m_buyTen;
    SafeObject<RVLabel> m_price;
};
