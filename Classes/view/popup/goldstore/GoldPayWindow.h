// The gold store: a page of three tabs, the gold packs under the monthly card, the special offers of the city's level
// and the daily VIP packs. Every buy goes to the platform purchase; the server's payment push rebuilds the offers and
// the tab shown with them.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ScrollView.h"

#include <vector>

namespace engine {
class ControlButton;
} // namespace engine

class GoldPayWindow : public engine::Creatable<GoldPayWindow, BasePopWindow>, public engine::ScrollViewDelegate {
public:
    GoldPayWindow();
    static constexpr std::string_view kLayout = "MoneyWindow";
    enum Tab { kOffersTab = 1, kItemsTab = 2, kVipTab = 3 };
    /// The HUD's frame for the store.
    static constexpr int kFrameType = 5;
    static constexpr int kTouchPriority = -2;
    /// The main-city building type whose level picks the special offers.
    static constexpr int kMainCityType = 400000;
    /// Where the gold-pack rows stand from the list's left edge.
    static constexpr float kItemRowX = 10;
    /// The VIP rows: the space below the first, between two, and how far a row grows when it opens.
    static constexpr float kVipFirstRowY = 30;
    static constexpr float kVipRowGap = 5;
    static constexpr float kVipUnfoldGrowth = 217;
    static constexpr float kVipLevelStep = 144;

    ~GoldPayWindow() override;
    /// 1 the offers, 2 the items, any other value the VIP packs.
    bool init(int tab);
    void onEnter() override;
    void onExit() override;

    void onClickTab1();
    void onClickTab2();
    void onClickTab3();
    /// Rebuilds the tab shown; also what the store's refresh notices run.
    void updateShowData(engine::Ref* object = nullptr);
    void initTableListF();
    void initTableListS();
    void initTableListV();
    void onVipBuy(engine::Ref* object);
    void onVipItemSelect(engine::Ref* object);
    void onVipData(engine::Ref* object);
    void onClickClose();
    /// These answer nothing: the layout keeps their places.
    void onClickEmpty() {}
    void onJapan1BtnClick() {}
    void onJapan2BtnClick() {}

    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }

    /// The tab shown: the one whose button is disabled.
    Tab shownTab() const;
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    engine::Node* getContainer() const { return m_container; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void selectTab(Tab tab);
    /// Empties the fixed content and makes the tab's scroll view of that size.
    engine::ScrollView* startTab(const engine::Size& size);

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_container;
    SafeObject<engine::Node> m_rechargeNode;
    SafeObject<engine::Node> m_monthCardNode;
    SafeObject<engine::ControlButton> m_tab1;
    SafeObject<engine::ControlButton> m_tab2;
    SafeObject<engine::ControlButton> m_tab3;
    SafeObject<engine::ControlButton> m_emptyBtn;
    SafeObject<engine::Node> m_japanNode;
    SafeObject<engine::ControlButton> m_japan01Btn;
    SafeObject<engine::ControlButton> m_japan02Btn;

    SafeObject<engine::ScrollView> m_scrollView;
    /// The VIP rows in index order, children of the scroll view.
    std::vector<SafeObject<engine::Node>> m_vipRows;
    float m_containerHeight = 0;
};

/// The script bridge's way into the gold store.
class LuaInterface : public engine::Ref {
public:
    static LuaInterface* getInstance();
    /// Opens the gold store on its offers tab.
    void luaGoldBuyWindow();
};
