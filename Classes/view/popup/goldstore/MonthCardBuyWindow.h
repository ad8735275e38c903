// A cell that offers the monthly card: how many daily rewards it gives, its first two rewards, two captions and an
// info button. A tap on the cell buys the card; the info button explains it. When the platform reports this card
// bought, the gold store is asked to refresh.
#pragma once

#include "view/popup/goldstore/GoldStoreParts.h"

#include <memory>

class GoldSwapItem;
class RVLabel;
class RVLabelBMFont;

namespace engine {
class ControlButton;
} // namespace engine

class MonthCardBuyWindow : public engine::Creatable<MonthCardBuyWindow, GoldStoreNode> {
public:
    MonthCardBuyWindow();
    ~MonthCardBuyWindow() override;

    static constexpr std::string_view kLayout = "MonthCardBuyCell";
    static constexpr int kTouchPriority = 1;
    static constexpr int kInfoPriority = 3;
    static constexpr float kPressedScale = 0.96F;
    /// A touch that ends further up or down than this buys nothing.
    static constexpr float kVerticalSlop = 50;
    static constexpr float kItemSide = 45;
    static constexpr float kPictureSide = 40;

    /// The flag is not read; touches that begin outside the clip node are left alone.
    bool init(std::shared_ptr<GoldSwapItem> offer, bool flag, engine::Node* clipNode);
    void updateData(engine::Ref* object = nullptr);
    void buySuccessBack(engine::Ref* object);
    void onClickTip();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_lblItem1;
    SafeObject<RVLabel> m_lblItem2;
    SafeObject<RVLabelBMFont> m_desLabel;
    SafeObject<RVLabel> m_desText1;
    SafeObject<RVLabel> m_moreLabel;
    SafeObject<engine::Node> m_nodeItem1;
    SafeObject<engine::Node> m_nodeItem2;
    SafeObject<RVLabelBMFont> m_percentLabel;
    engine::Node* m_clipNode = nullptr;
    SafeObject<engine::ControlButton> m_btnInfo;
    SafeObject<engine::Node> m_touchNode;
    engine::Vec2 m_touchBeganPos;
    std::shared_ptr<GoldSwapItem> m_goldSwapItem;
};
