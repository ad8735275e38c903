// The page that offers the one item an action needs (recalling a march or a rally, changing the portrait, and the
// other modes below), used at once when owned, or bought with gold and then used.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <vector>

class RVLabel;
class WaitingPanel;

namespace engine {
class Dictionary;
class Scale9Sprite;
} // namespace engine

/// One goods of the page.
class OneToolCells : public engine::Creatable<OneToolCells, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "UseToolWindowItemEx";

    OneToolCells();
    ~OneToolCells() override;

    bool init(int goodsId, const std::string& mode, engine::Dictionary* context, engine::Node* listNode);
    void setCellData(int goodsId, const std::string& mode, engine::Dictionary* context);
    void onEnter() override;
    void onExit() override;

    void updateData(engine::Ref* object);
    void dealClickUse();
    void dealClickBuy();
    /// Buys the unit that the row showed when the player tapped buy, for a row refilled meanwhile may show another.
    void dealConfirm(int itemId, int goodsId);
    /// Uses a unit of the item: the row's own, or the one just bought, which a row refilled meanwhile no longer shows.
    void dealUseTools(int itemId);

    int getGoodsId() const { return m_goodsId; }
    bool isWaiting() const { return static_cast<bool>(m_waitingPanel); }

private:
    void bindLayout(LayoutBindings& bind) override;
    void showWaiting();
    void removeWaiting();
    bool isMarchMode() const;
    bool isVipMode() const;

    engine::Node* m_listNode = nullptr;
    SafeObject<WaitingPanel> m_waitingPanel;
    SafeObject<engine::Dictionary> m_context;
    std::string m_mode;
    int m_goodsId = 0;
    int m_itemId = 0;
    int m_price = 0;

    SafeObject<engine::ControlButton> m_useBtn;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_desLabel;
    SafeObject<RVLabel> m_numLabel;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Node> m_useNode;
    SafeObject<engine::Node> m_buyNode;
    SafeObject<engine::ControlButton> m_buyBtn;
    SafeObject<RVLabel> m_btnMsgLabel;
    SafeObject<RVLabel> m_inBtnGoldNum;
};

class UseToolWindow : public engine::Creatable<UseToolWindow, BasePopWindow>,
                      public RVMultiColTableViewDataSource,
                      public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UseToolWindow";
    static constexpr engine::Size kGridSize{600, 145};

    UseToolWindow();
    ~UseToolWindow() override;

    /// An empty title key shows the mode's own title.
    bool init(const std::string& mode, engine::Dictionary* context, const std::string& titleKey);
    void onEnter() override;
    void onExit() override;

    void refreshInfo();
    void updateData(engine::Ref* object);
    void onStartTimer(float dt);
    /// The VIP panel shows what its layout shows.
    void refreshVipShowInfo() {}

    engine::Size gridSizeForTable(RVMultiColTableView* table) override { return kGridSize; }
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return 1; }
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    const std::vector<int>& getShownGoods() const { return m_shownGoods; }
    RVMultiColTableView* getTable() const { return m_table; }

    /// The goods a mode lists, in the page's order.
    static std::vector<int> goodsOfMode(const std::string& mode);

private:
    void bindLayout(LayoutBindings& bind) override;

    std::string m_mode;
    SafeObject<engine::Dictionary> m_context;
    std::vector<int> m_shownGoods;
    SafeObject<RVMultiColTableView> m_table;

    SafeObject<engine::Node> m_infoList;
    SafeObject<RVLabel> m_numTTF;
    SafeObject<engine::Node> m_vipInfoNode;
    SafeObject<RVLabel> m_vipShowPoint;
    SafeObject<RVLabel> m_vipShowLv1;
    SafeObject<RVLabel> m_vipShowLv2;
    SafeObject<RVLabel> m_progressT0;
    SafeObject<RVLabel> m_progressT1;
    SafeObject<engine::Scale9Sprite> m_progress;
};
