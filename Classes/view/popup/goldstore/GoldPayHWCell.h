// One recharge offer as a card: its title and picture, its gold (or, for a monthly card, the card's item), the bonus,
// the old price crossed out beside the price, the purchase limit, the time left, and the contents, gift and buy
// buttons.
#pragma once

#include "view/popup/goldstore/GoldStoreParts.h"

#include <memory>

class GoldSwapItem;
class RVLabel;
class RVLabelBMFont;

namespace engine {
class ControlButton;
class Scale9Sprite;
class Sprite;
} // namespace engine

class GoldPayHWCell : public engine::Creatable<GoldPayHWCell, GoldStoreNode> {
public:
    GoldPayHWCell();
    ~GoldPayHWCell() override;
    static constexpr int kTouchPriority = 2;
    static constexpr int kItemIconSide = 105;

    bool init(std::shared_ptr<GoldSwapItem> offer);
    void updateData();
    void onEnterFrame(float elapsed);
    engine::Rect getCostBtnRect() const;

    void onClickCostHandle();
    void onClickGivePackageHandle();
    void onClickDetailBtn();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    GoldSwapItem* getOffer() const { return m_goldSwapItem.get(); }

private:
    void bindLayout(LayoutBindings& bind) override;
    bool insideTapAreas(engine::Touch* touch) const;

    SafeObject<RVLabel> m_timeLabel;
    SafeObject<RVLabel> m_getGoldNumText2;
    SafeObject<RVLabel> m_percentLabel;
    SafeObject<RVLabel> m_getLabel;
    SafeObject<RVLabel> m_moreLabel;
    SafeObject<RVLabel> m_saleText;
    SafeObject<RVLabel> m_TitleLabel;
    SafeObject<RVLabel> m_newPriceLabel;
    SafeObject<RVLabel> m_priceLabel;
    SafeObject<RVLabel> m_monthDayLabel;
    SafeObject<RVLabel> m_monthCardGive;
    SafeObject<RVLabel> m_monthItemNameLabel;
    SafeObject<RVLabelBMFont> m_getGoldNumText;
    SafeObject<engine::Sprite> m_contentBg;
    SafeObject<engine::Sprite> m_detailBg;
    SafeObject<engine::Sprite> m_iconDIscountSpr;
    SafeObject<engine::Scale9Sprite> m_cellHongGang;
    SafeObject<engine::Node> m_touchMoreNode1;
    SafeObject<engine::Node> m_touchMoreNode2;
    SafeObject<engine::Node> m_cellNode;
    SafeObject<engine::Node> m_countDownNode;
    SafeObject<engine::Node> m_monthCardBgNode;
    SafeObject<engine::Node> m_monthCardNode;
    SafeObject<engine::Node> m_priceNode;
    SafeObject<engine::Node> m_exchangeGoldBGNode;
    SafeObject<engine::Node> m_leftTopNode;
    SafeObject<engine::Node> m_priceCutNode;
    SafeObject<engine::Node> m_itemPicNode;
    SafeObject<engine::ControlButton> m_costBtn;
    SafeObject<engine::ControlButton> m_btnGivePackage;
    SafeObject<engine::ControlButton> m_detailBtn;

    /// Shared with the offer map, so that a payment push's rebuild leaves it valid.
    std::shared_ptr<GoldSwapItem> m_goldSwapItem;
    engine::Vec2 m_touchBeganPos;
};
