// One row of the gold store's list of gold packs: the gold icon, the gold and its extra, and a buy button that
// carries the price. Offers of type "2" show the sale design.
#pragma once

#include "view/popup/goldstore/GoldStoreParts.h"

#include <memory>

class GoldSwapItem;
class RVLabel;
class RVLabelBMFont;

namespace engine {
class ControlButton;
class Sprite;
} // namespace engine

class GoldPayItemWindow : public engine::Creatable<GoldPayItemWindow, GoldStoreNode> {
public:
    GoldPayItemWindow();
    ~GoldPayItemWindow() override;
    static constexpr std::string_view kLayout = "MoneyItemWindow";
    static constexpr int kTouchPriority = 2;
    /// How far the gold of a pack without extra gold sits lower.
    static constexpr float kNoExtraDrop = 15;

    bool init(std::shared_ptr<GoldSwapItem> offer);
    /// Fills the row from its offer; also what a returning purchase flow runs.
    void updateData(engine::Ref* object = nullptr);
    void onAllClick();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    GoldSwapItem* getOffer() const { return m_goldSwapItem.get(); }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_dollerNum1;
    SafeObject<RVLabelBMFont> m_goldNum1;
    SafeObject<engine::Node> m_cellNode1;
    SafeObject<engine::Node> m_iconNode1;
    SafeObject<RVLabelBMFont> m_goldNum2;
    SafeObject<RVLabel> m_goldAddNum3;
    SafeObject<RVLabel> m_dollerNum2;
    SafeObject<engine::Node> m_cellNode2;
    SafeObject<engine::Node> m_iconNode2;
    SafeObject<RVLabel> m_goldAddNum2;
    SafeObject<RVLabel> m_desText2;
    SafeObject<RVLabel> m_saleText2;
    SafeObject<engine::Sprite> m_goldIconSpr1;
    SafeObject<engine::Sprite> m_cellBg;
    SafeObject<engine::ControlButton> m_buyButton;
    SafeObject<engine::Sprite> m_goldIconSpr2;
    SafeObject<engine::Node> m_touchNode;

    engine::Vec2 m_touchBeganPos;
    /// Where the layout put the gold of layout 1, so that refills lower it from there and never further.
    float m_goldNum1LayoutY = 0;
    std::shared_ptr<GoldSwapItem> m_goldSwapItem;
};
