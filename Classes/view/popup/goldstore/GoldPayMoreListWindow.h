// What one offer of the gold store holds: its item, resource and equipment entries in a list, its full and current
// price, its gold, the time until it renews and a buy button that hands it to the platform purchase.
#pragma once

#include "view/popup/BasePopWindow.h"
#include "view/popup/goldstore/GoldStoreParts.h"

#include <memory>

class GoldSwapItem;
class RVLabel;
class RVLabelBMFont;

namespace engine {
class ControlButton;
class Scale9Sprite;
class ScrollView;
class Sprite;
} // namespace engine

/// One entry of the contents: an item (kind 0, id 10 and up), a resource (kind 0, ids below 10) or an equipment
/// entry (kind 1, drawn blank).
class GoldPayMoreListCell : public engine::Creatable<GoldPayMoreListCell, RvAnimNode> {
public:
    GoldPayMoreListCell();
    ~GoldPayMoreListCell() override;
    static constexpr std::string_view kLayout = "MoneyLargeItem";
    static constexpr float kIconSide = 92;

    bool init(int id, int count, int kind);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_numLabel;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_mainNode;
};

/// A centred dialog. It keeps the offer record it opened with, even when a payment push rebuilds the offer map, and
/// renews it a day at a time when its end has passed.
class GoldPayMoreListWindow : public engine::Creatable<GoldPayMoreListWindow, BasePopWindow> {
public:
    GoldPayMoreListWindow();
    ~GoldPayMoreListWindow() override;
    static constexpr int kTouchPriority = -2;
    static constexpr int kControlPriority = -3;

    bool init(int offerId);
    void onEnter() override;
    void onExit() override;

    void onEnterFrame(float elapsed);
    void onClickCostHandle();
    void onClickCloseHandle();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override {}

    GoldSwapItem* getOffer() const { return m_offer.get(); }
    engine::ScrollView* getListView() const { return m_listView; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void addRows(const std::string& contents, int kind, int& y);

    int m_offerId = 0;
    std::shared_ptr<GoldSwapItem> m_offer;
    SafeObject<engine::ScrollView> m_listView;

    SafeObject<engine::Node> m_infoList;
    SafeObject<RVLabelBMFont> m_goldNumText;
    SafeObject<RVLabel> m_goldNumText2;
    SafeObject<RVLabel> m_oldPriceLabel;
    SafeObject<RVLabel> m_newPriceLabel;
    SafeObject<engine::ControlButton> m_costBtn;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Sprite> m_cellHongGang;
    SafeObject<engine::Sprite> m_arrowSpr;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<engine::Node> m_countDownNode;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::ControlButton> m_closeBtn;
};
