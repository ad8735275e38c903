// The pages of the offers strip: `GoldPayAdCell` picks a design for its offer (the monthly card, a festival card or
// the common page) and keeps where that design's buy button stands, for the strip's button light.
#pragma once

#include "view/popup/goldstore/GoldStoreParts.h"

#include "engine/widgets/TableViewCell.h"

#include <memory>

class GoldSwapItem;
class moonCardData;
class RVLabel;
class RVLabelBMFont;

namespace engine {
class ControlButton;
class Sprite;
} // namespace engine

/// The common page: gold, bonus, price, the time left (of the current period for a repeating offer), the gift and
/// buy buttons, and two areas that open the contents of an offer that lists items.
class GoldPayAdComCell : public engine::Creatable<GoldPayAdComCell, GoldStoreNode> {
public:
    GoldPayAdComCell();
    ~GoldPayAdComCell() override;
    static constexpr std::string_view kLayout = "GoldAdvertisingCommonCell";
    static constexpr int kTouchPriority = 1;
    static constexpr float kNoContentsY = -20;

    bool init(std::shared_ptr<GoldSwapItem> offer);
    void updateData();
    void onEnterFrame(float elapsed);
    engine::Rect getCostBtnRect() const;
    void onClickCostHandle();
    void onClickGivePackageHandle();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

private:
    void bindLayout(LayoutBindings& bind) override;
    bool insideTapAreas(engine::Touch* touch) const;

    SafeObject<RVLabel> m_timeLabel;
    SafeObject<RVLabelBMFont> m_getGoldNumText;
    SafeObject<RVLabel> m_percentLabel;
    SafeObject<RVLabel> m_moreLabel;
    SafeObject<engine::Node> m_touchMoreNode1;
    SafeObject<RVLabel> m_getLabel;
    SafeObject<RVLabel> m_newPriceLabel;
    SafeObject<engine::Node> m_touchMoreNode2;
    SafeObject<engine::Node> m_showMoreNode;
    SafeObject<engine::Node> m_showMoneyNode;
    engine::Vec2 m_touchBeganPos;
    SafeObject<engine::ControlButton> m_costBtn;
    SafeObject<engine::ControlButton> m_btnGivePackage;
    std::shared_ptr<GoldSwapItem> m_goldSwapItem;
    /// An ended offer closes the windows once, then the tick stops.
    bool m_closedOnEnd = false;
};

/// The monthly card: how many daily rewards it gives, its first two rewards, a caption, a tip and the buy button.
/// The strip's design takes taps through its own touches; the stand-alone view closes on a tap outside its panel.
class MonthCardAdCell : public engine::Creatable<MonthCardAdCell, GoldStoreNode> {
public:
    MonthCardAdCell();
    ~MonthCardAdCell() override;
    static constexpr std::string_view kAdLayout = "MonthCardAdvertisingCell";
    static constexpr std::string_view kViewLayout = "MonthCardSaleActView";
    static constexpr int kTouchPriority = 2;
    static constexpr float kAdIconSide = 52;
    static constexpr float kViewIconSide = 65;
    static constexpr float kIconInset = 10;

    bool init(std::shared_ptr<GoldSwapItem> offer, bool adLayout);
    void updateData();
    /// The card's second tick: the card shows no count-down, so it has nothing to redraw.
    void onEnterFrame(float /*elapsed*/) {}
    engine::Rect getCostBtnRect() const;
    void onClickCostHandle();
    void onClickCloseHandle();
    void onClickTip();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabelBMFont> m_percentLabel;
    SafeObject<engine::Node> m_nodeItem1;
    SafeObject<engine::Node> m_nodeItem2;
    SafeObject<RVLabel> m_lblItem1;
    SafeObject<RVLabel> m_lblItem2;
    SafeObject<RVLabel> m_moreLabel;
    SafeObject<engine::ControlButton> m_btnTip;
    SafeObject<engine::ControlButton> m_costBtn;
    SafeObject<engine::Sprite> m_touchSprite;
    std::shared_ptr<GoldSwapItem> m_goldSwapItem;
    SafeObject<RVLabel> m_lblTitle;
    bool m_adLayout = true;
    SafeObject<engine::Node> m_touchNode;
    engine::Vec2 m_touchBeganPos;
};

/// The tips text of the monthly card, shared by its cells.
std::string monthCardTipText();

/// Fills the first two reward holders of a monthly card from its reward list (a card without one shows none): each
/// holder is emptied, takes a frame of `frameSide` when it is not 0, then the item drawn at `itemSide` or the reward
/// type's picture fitted to `pictureSide`; the label shows "x " and the amount.
void showMonthCardRewards(const moonCardData& card, engine::Node* holder1, RVLabel* label1, engine::Node* holder2,
                          RVLabel* label2, float frameSide, float itemSide, float pictureSide);

class GoldPayAdCell : public engine::Creatable<GoldPayAdCell, engine::TableViewCell> {
public:
    GoldPayAdCell();
    ~GoldPayAdCell() override;
    static constexpr float kPageWidth = 540;
    static constexpr float kPageHeight = 300;
    /// Where a design stands in its page.
    static constexpr float kDesignY = -66;

    bool init(std::shared_ptr<GoldSwapItem> offer);
    /// Drops the design shown and builds the offer's.
    void setData(std::shared_ptr<GoldSwapItem> offer);
    engine::Rect getCostBtnRect() const { return m_costBtnRect; }
    void setCostBtnRect(const engine::Rect& rect) { m_costBtnRect = rect; }
    void refreshWindow() {}

    GoldSwapItem* getOffer() const { return m_goldSwapItem.get(); }

private:
    std::shared_ptr<GoldSwapItem> m_goldSwapItem;
    engine::Rect m_costBtnRect;
};
