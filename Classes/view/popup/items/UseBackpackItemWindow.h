// The small panel a backpack item opens: the item with its name, description, count and price, to use it or to buy
// one and use it. The rename, relocation and portrait items take their own ways.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"

class RVLabel;

class UseBackpackItemWindow : public engine::Creatable<UseBackpackItemWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "UseBackpackItemView";

    UseBackpackItemWindow();
    ~UseBackpackItemWindow() override;
    virtual bool init(int itemId);
    void onEnter() override;

    void dealUseClick();
    void dealUsewithBuyClick();
    void dealBuyToolReslult();
    void dealUseTools();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getItemId() const { return m_itemId; }
    /// The goods that sell the item: the first that sells it one at a time, else the first; 0 when none does.
    static int goodsOfItem(int itemId);

private:
    void bindLayout(LayoutBindings& bind) override;
    void close();

    int m_itemId = 0;
    SafeObject<RVLabel> m_titleText;
    SafeObject<RVLabel> m_desc;
    SafeObject<RVLabel> m_numTxt;
    SafeObject<RVLabel> m_btnMsgLabel;
    SafeObject<RVLabel> m_inBtnGoldNum;
    SafeObject<engine::ControlButton> m_useBtn;
    SafeObject<engine::ControlButton> m_useAnBuyBtn;
    SafeObject<engine::Node> m_goldNode;
    SafeObject<engine::Node> m_itemNode;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_bg;
};
