// One sale offer as a panel: its title and theme art, the old and new price or a single price, the bonus, the gold,
// the count-down of the sale, a list of the pack's contents and a buy button. The recharge events window builds one
// for each sale offer; `GoldPaySaleCell` is one contents row, which the last-wishes event also shows on its own.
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

class GoldPaySaleCell : public engine::Creatable<GoldPaySaleCell, RvAnimNode> {
public:
    GoldPaySaleCell();
    ~GoldPaySaleCell() override;
    static constexpr std::string_view kLayout = "MoneyExSaleItem";
    static constexpr float kIconSide = 92;
    enum Kind { kItemOrResource = 0, kEquipment = 1 };

    /// The theme is accepted and not used.
    bool init(int id, int count, const std::string& theme, int kind);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_cellMainNode;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_numLabel;
};

class GoldPaySaleView : public engine::Creatable<GoldPaySaleView, GoldStoreNode> {
public:
    GoldPaySaleView();
    ~GoldPaySaleView() override;
    static constexpr int kTouchPriority = 1;
    /// The buy button of a pack without a price cut.
    static constexpr float kSingleButtonWidth = 300;
    static constexpr float kRowX = 20;
    static constexpr float kHeaderRise = 32;
    static constexpr float kHeaderHeight = 50;
    /// Mode 0 lists only the last entries of the items.
    static constexpr int kShortList = 4;
    static constexpr int kShortListThanksgiving = 5;

    bool init(std::shared_ptr<GoldSwapItem> offer, int mode);
    void onEnterFrame(float elapsed);
    void onClickCostHandle();
    void onClickCloseHandle();

    GoldSwapItem* getOffer() const { return m_offer.get(); }
    engine::ScrollView* getListView() const { return m_listView; }
    /// The offer card's area.
    engine::Node* getTouchNode() const { return m_touchNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void addRow(const goldstore::ContentsEntry& entry, int kind, float& y);

    SafeObject<RVLabel> m_titleLabel;
    SafeObject<engine::Sprite> m_titleBg;
    SafeObject<engine::Node> m_headSprNode;
    SafeObject<engine::Node> m_listNode;
    SafeObject<RVLabelBMFont> m_percentLabel;
    SafeObject<RVLabelBMFont> m_getGoldNumText;
    SafeObject<RVLabel> t_getGoldNumText2;
    SafeObject<engine::Node> m_cutNode;
    SafeObject<RVLabel> m_oldPriceLabel;
    SafeObject<RVLabel> m_newPriceLabel;
    SafeObject<engine::Sprite> m_cellHongGang;
    SafeObject<engine::Node> m_priceNode;
    SafeObject<RVLabel> m_normalPrice;
    SafeObject<engine::ControlButton> m_costBtn;
    SafeObject<engine::ControlButton> m_moreBtn;
    SafeObject<engine::Node> m_countDownNode;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_nodeBuy;

    std::shared_ptr<GoldSwapItem> m_offer;
    int m_mode = 0;
    SafeObject<engine::ScrollView> m_listView;
    /// An ended sale closes the windows once, then the tick stops.
    bool m_closedOnEnd = false;
};
