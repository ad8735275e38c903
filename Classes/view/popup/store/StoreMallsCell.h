// One row of the store page: two goods side by side (the right one when the row has one), each with its picture,
// name, price and buy button. Holding a picture shows the goods' description, or the contents of a chest; a buy
// button opens the purchase confirmation and buys the chosen count.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableViewCell.h"

class RVLabel;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

// Members ending in 1 and 2 come in pairs, one for each of the row's two goods, so a change to one
// side usually needs the same change to its twin.
class StoreMallsCell : public engine::Creatable<StoreMallsCell, engine::TableViewCell>,
                       public LayoutBinder,
                       public engine::TouchDelegate {
public:
    static constexpr engine::Size kSize{600, 160};
    static constexpr float kIconSize = 110;
    static constexpr float kHoldSeconds = 0.2F;
    static constexpr float kTapSlop = 10;
    static constexpr float kPressedScale = 1.2F;
    static constexpr int kTipLevel = 5;

    StoreMallsCell();
    ~StoreMallsCell() override;

    // The ids follow the "left:right" shape that store_rules::mallRows writes, so the right one
    // may be -1 while the left one names real goods.
    bool init(int left, int right, engine::Node* listNode);
    // The shop takes its mall page out of the window and puts it back as the tabs change, so
    // onEnter and onExit can run many times for one row. What the first sets up, the second has to
    // undo.
    void onEnter() override;
    void onExit() override;

    void setCellData(int left, int right);
    void setLeftHotGoods(bool shown, int count);
    void setRightHotGoods(bool shown, int count);
    /// Side 0 is the left goods, 1 the right.
    void setGoodsDescribe(int goodsId, int side);
    void setLeftReduce(float dt);
    void setRightAdd(float dt);

    // The two buy handlers take the sender and the control event that a button passes.
    // dealGetTools1 and dealGetGoods2 take a single object instead, which is the signature that
    // startPurchase accepts for its confirm callback.
    void dealClickBuyGoods1(engine::Ref* sender, engine::ControlEvent event);
    void dealClickBuyGoods2(engine::Ref* sender, engine::ControlEvent event);
    void dealGetTools1(engine::Ref* object);
    void dealGetGoods2(engine::Ref* object);
    void dealBuyGoodsResult();
    void dealCloseReconfirm();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getLeftGoods() const { return m_leftGoods; }
    int getRightGoods() const { return m_rightGoods; }
    bool isBuyPending() const { return m_buyPending; }
    engine::Node* getDescriptionNode() const { return m_desNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    // The confirm step is passed as a member pointer, so both sides can share one way of opening a
    // purchase and still return to a handler of their own.
    void startPurchase(int goodsId, void (StoreMallsCell::*confirm)(engine::Ref*));
    // The goods id is an argument, so the shared code need not work out which side was pressed.
    void buyConfirmed(int goodsId, engine::Ref* object);
    /// A purchase that ended without the result call (a refused one) frees the row again.
    void onToolChanged(engine::Ref* object);
    // Takes its target nodes as parameters rather than using the numbered members, so one body can
    // fill either side.
    void fillSide(int goodsId, engine::Node* picNode, RVLabel* nameLabel, RVLabel* priceLabel, RVLabel* hotPriceLabel);
    void layoutHot(engine::Node* hotNode, RVLabel* hotPrice, RVLabel* hotNum, RVLabel* hotDes, engine::Sprite* line,
                   engine::Sprite* gold, RVLabel* price, int count);

    // A plain pointer, unlike the SafeObject members below: it does not keep the node alive, so
    // the node must outlive its use by this row.
    engine::Node* m_listNode = nullptr;
    int m_leftGoods = 0;
    // -1 is store_rules::kNoGoods, which marks a row without right goods. For goods 101, 102 and
    // 103, mallRows gives "101:102" and "103:-1", so the second row has a left side alone.
    int m_rightGoods = -1;
    bool m_tapValid = false;
    bool m_buyPending = false;
    engine::Vec2 m_touchStart;
    bool m_touchRegistered = false;

    // These start out empty and are filled when the layout is bound, so code that runs before the
    // layout is loaded finds no nodes here.
    SafeObject<RVLabel> m_nameLabel1;
    SafeObject<RVLabel> m_nameLabel2;
    SafeObject<RVLabel> m_priceLabel1;
    SafeObject<RVLabel> m_priceLabel2;
    SafeObject<RVLabel> m_desName;
    SafeObject<RVLabel> m_desLabel;
    SafeObject<RVLabel> m_hotdesText1;
    SafeObject<RVLabel> m_hotdesText2;
    SafeObject<RVLabel> m_hotNum1Text;
    SafeObject<RVLabel> m_hotNum2Text;
    SafeObject<RVLabel> m_hotpriceLabel1;
    SafeObject<RVLabel> m_hotpriceLabel2;
    SafeObject<engine::Node> m_picNode1;
    SafeObject<engine::Node> m_picNode2;
    SafeObject<engine::Node> m_itemNode1;
    SafeObject<engine::Node> m_itemNode2;
    SafeObject<engine::Node> m_desNode;
    SafeObject<engine::Node> m_itemHotNode1;
    SafeObject<engine::Node> m_itemHotNode2;
    SafeObject<engine::Sprite> m_picBG1;
    SafeObject<engine::Sprite> m_picBG2;
    SafeObject<engine::Sprite> m_goldSpr1;
    SafeObject<engine::Sprite> m_goldSpr2;
    SafeObject<engine::Sprite> m_hotSpr1;
    SafeObject<engine::Sprite> m_hotSpr2;
    SafeObject<engine::Sprite> m_hotgraySpr1;
    SafeObject<engine::Sprite> m_hotgraySpr2;
    SafeObject<engine::Sprite> m_hotNumSpr1;
    SafeObject<engine::Sprite> m_hotNumSpr2;
    SafeObject<engine::Sprite> m_hotNumgraySpr1;
    SafeObject<engine::Sprite> m_hotNumgraySpr2;
    SafeObject<engine::Sprite> m_hotLineSpr1;
    SafeObject<engine::Sprite> m_hotLineSpr2;
    SafeObject<engine::Sprite> m_hotGoldSpr1;
    SafeObject<engine::Sprite> m_hotGoldSpr2;
    SafeObject<engine::Scale9Sprite> m_buyBtnSpr1;
    SafeObject<engine::Scale9Sprite> m_buyBtnSpr2;
    SafeObject<engine::Scale9Sprite> m_buyBtngraySpr1;
    SafeObject<engine::Scale9Sprite> m_buyBtngraySpr2;
    SafeObject<engine::Scale9Sprite> m_saleoutSpr1;
    SafeObject<engine::Scale9Sprite> m_saleoutSpr2;
};
