// One foldable row of the gold store's VIP rebates: a header with the level's title, background and box and a buy
// button titled with the price (or the time left while it waits), and, unfolded, up to eight items of the level's
// daily rebate with their counts and a name tip while touched. It reports a buy and a header tap to its owner.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class RVLabel;

namespace engine {
class Dictionary;
class Scale9Sprite;
} // namespace engine

class VipRebateCell : public engine::Creatable<VipRebateCell, engine::TableViewCell>,
                      public LayoutBinder,
                      public engine::TouchDelegate {
public:
    static constexpr int kSlots = 8;
    static constexpr float kFoldedHeight = 139;
    static constexpr float kUnfoldedHeight = 356;
    static constexpr float kUnfoldLift = 217;
    static constexpr float kTapSlop = 30;
    static constexpr int kTouchPriority = 2;

    VipRebateCell();
    ~VipRebateCell() override;

    /// The owner is the object both call-backs are called on.
    bool init(engine::Ref* owner);
    void onEnter() override;
    void onExit() override;

    /// A "vip" row, the offer's key, its price text and the level the row stands for; called once.
    void setData(const engine::Dictionary* row, const std::string& offerId, const std::string& price, int vipLevel);
    void setStatus(bool enabled, int endTime);
    void onTimer(float dt);
    void setUnfold(bool unfold);
    bool isUnfold() const { return m_unfold; }
    float getHeight() const { return m_unfold ? kUnfoldedHeight : kFoldedHeight; }
    void setGoodsId(const std::string& goodsId) { m_goodsId = goodsId; }

    /// The owner's method that buys, given the goods id as an engine string.
    template <class T>
    void setBuyCallFunc(void (T::*method)(engine::Ref*))
    {
        m_buyCallFunc = bound(method);
    }
    /// The owner's method that folds or unfolds, given the row's index as an engine integer.
    template <class T>
    void setSelectCallFunc(void (T::*method)(engine::Ref*))
    {
        m_selectCallFunc = bound(method);
    }

    void onBuy(engine::Ref* sender, engine::ControlEvent event);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getVipLevel() const { return m_vipLevel; }
    engine::ControlButton* getBuyButton() const { return m_buyBtn; }
    const std::vector<std::string>& getItemNames() const { return m_itemNames; }

private:
    void bindLayout(LayoutBindings& bind) override;
    template <class T>
    std::function<void(engine::Ref*)> bound(void (T::*method)(engine::Ref*))
    {
        return [this, method](engine::Ref* object) {
            if (auto* owner = dynamic_cast<T*>(m_target)) {
                (owner->*method)(object);
            }
        };
    }

    engine::Vec2 m_touchBeginPos;
    int m_endTime = 0;
    int m_vipLevel = 1;
    std::string m_priceText;
    std::string m_goodsId;
    bool m_unfold = false;
    std::vector<std::string> m_itemNames;
    engine::Ref* m_target = nullptr;
    std::function<void(engine::Ref*)> m_buyCallFunc;
    std::function<void(engine::Ref*)> m_selectCallFunc;
    bool m_touchRegistered = false;
    bool m_timerRunning = false;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_bgNode;
    SafeObject<engine::Node> m_boxNode;
    SafeObject<engine::Node> m_dropdownNode;
    std::array<SafeObject<engine::Node>, kSlots> m_item;
    std::array<SafeObject<engine::Node>, kSlots> m_icon;
    std::array<SafeObject<RVLabel>, kSlots> m_itemNum;
    SafeObject<engine::Node> m_tipsNameNode;
    SafeObject<RVLabel> t_propName;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> t_originalPrice;
    SafeObject<engine::Scale9Sprite> m_nameLabelBg;
    SafeObject<engine::ControlButton> m_buyBtn;
};
