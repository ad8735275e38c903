// One offer as a panel inside a scrolling list of offers: its title, price, bonus and gold, up to three item and
// three equipment rows, the count-down to its daily renewal, a sold-out mark, a buy button with a light sweep, and
// an area that opens the offer's package contents.
#pragma once

#include "view/popup/goldstore/GoldStoreParts.h"

#include <memory>

class GoldSwapItem;
class RVLabel;
class RVLabelBMFont;

namespace engine {
class ControlButton;
class ScrollView;
class Sprite;
} // namespace engine

/// One contents row of the panel: an item, a resource or a blank equipment entry.
class RechargeCell : public engine::Creatable<RechargeCell, RvAnimNode> {
public:
    RechargeCell();
    ~RechargeCell() override;
    static constexpr std::string_view kLayout = "RechargeSaleCell";
    static constexpr float kFrameSide = 55;
    static constexpr float kIconSide = 52;

    virtual bool init(int id, int count, int kind);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_numLabel;
    SafeObject<engine::Node> m_iconNode;
};

class GoldPayMoveWindow : public engine::Creatable<GoldPayMoveWindow, GoldStoreNode> {
public:
    GoldPayMoveWindow();
    ~GoldPayMoveWindow() override;
    static constexpr std::string_view kLayout = "GoldRechargeCommActView";
    static constexpr int kTouchPriority = 1;
    static constexpr float kRowStep = 60;
    /// Rows of each contents list that the panel shows: the last ones.
    static constexpr std::size_t kRowsShown = 3;
    /// How far a finger may move on each axis and still open the contents.
    static constexpr float kMoreSlop = 20;
    static constexpr float kLightPause = 2.0F;

    /// The integer changes nothing the panel shows.
    virtual bool init(std::shared_ptr<GoldSwapItem> offer, int unused);
    void setScrollViewfromParent(engine::ScrollView* view) { m_parentScroll = view; }
    void onEnterFrame(float elapsed);
    void onClickCostHandle();
    void onClickMoreHandle();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    GoldSwapItem* getOffer() const { return m_offer.get(); }

private:
    void bindLayout(LayoutBindings& bind) override;
    void addRows(const std::string& contents, int kind, float& y);

    SafeObject<RVLabelBMFont> m_titleLabel;
    SafeObject<RVLabelBMFont> m_percentLabel;
    SafeObject<RVLabel> m_getGoldNumText;
    SafeObject<RVLabel> m_getLabel;
    SafeObject<RVLabel> m_moreLabel;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<RVLabel> m_oldPriceLabel;
    SafeObject<RVLabel> m_newPriceLabel;
    SafeObject<engine::Node> m_listNode;
    SafeObject<engine::ControlButton> m_costBtn;
    SafeObject<engine::Sprite> m_soleOutSpr;
    SafeObject<engine::Node> m_touchMoreNode;

    std::shared_ptr<GoldSwapItem> m_offer;
    int m_unused = 0;
    engine::ScrollView* m_parentScroll = nullptr;
    engine::Vec2 m_touchBeganPos;
    SafeObject<engine::ScrollView> m_listView;
    SafeObject<engine::Node> m_lightNode;
};
