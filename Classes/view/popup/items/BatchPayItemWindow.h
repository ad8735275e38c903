// Buying, with gold, the item that a building or a trap needs: one row per pack on sale, the count owned against
// the count needed, and the way back to the building window that sent the player here.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>
#include <vector>

class RVLabel;
class WaitingPanel;

namespace engine {
class ControlButton;
class Scale9Sprite;
} // namespace engine

/// One pack on sale: the item's icon, name with the pack size, description and the price on the buy button.
class BatchItemCell : public engine::Creatable<BatchItemCell, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "UseToolWindowItem";
    static constexpr int kIconSize = 88;

    BatchItemCell();
    ~BatchItemCell() override;
    bool init(int shopId, int packSize, float price);
    void setData(int shopId, int packSize, float price);
    void onClickBuyBtn();
    /// The purchase's completion.
    void onRetBuyTool();

    int getShopId() const { return m_shopId; }
    RVLabel* getNameLabel() const { return m_nameLabel; }
    RVLabel* getPriceLabel() const { return m_inBtnGoldNum; }
    engine::ControlButton* getBuyButton() const { return m_buyBtn; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_nameLabel;
    SafeObject<engine::ControlButton> m_useBtn;
    SafeObject<RVLabel> m_desLabel;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_numLabel;
    SafeObject<RVLabel> m_inBtnGoldNum;
    SafeObject<engine::ControlButton> m_buyBtn;
    SafeObject<RVLabel> m_btnMsgLabel;
    SafeObject<engine::Node> m_buyNode;
    float m_price = 0;
    SafeObject<WaitingPanel> m_waitingPanel;
    int m_shopId = 0;
    int m_packSize = 0;
};

class BatchPayItemWindow : public engine::Creatable<BatchPayItemWindow, BasePopWindow>,
                           public RVMultiColTableViewDataSource,
                           public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "BatchBuyItemWindow";
    static constexpr float kRowWidth = 600;
    static constexpr float kRowHeight = 140;
    /// The turret's shells: the line names them and shows the plain count.
    static constexpr int kShellItem = 200041;
    /// An item whose line is not shown.
    static constexpr int kNoLineItem = 209174;
    static constexpr const char* kUpgradeView = "ResBuildUpgradeView";
    static constexpr const char* kCreateView = "ResBuildCreateView";

    BatchPayItemWindow(std::string returnKey, std::string returnView);
    ~BatchPayItemWindow() override;
    static BatchPayItemWindow* create(int itemId, int needed, const std::string& returnKey,
                                      const std::string& returnView);
    bool init(int itemId, int needed);
    void onEnter() override;
    void onExit() override;

    void updateInfo();
    void refreashData(engine::Ref* object = nullptr);

    engine::Size gridSizeForTable(RVMultiColTableView* table) override;
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return 1; }
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    const std::vector<int>& getShopIds() const { return m_shopIds; }
    RVLabel* getLine() const { return m_nameLabel; }
    RVMultiColTableView* getTable() const { return m_table; }
    engine::Scale9Sprite* getBackground() const { return m_buildBG; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void tileBackground(float height);

    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<engine::Node> m_infoList;
    SafeObject<RVMultiColTableView> m_table;
    int m_itemId = 0;
    std::vector<int> m_packSizes;
    std::string m_returnKey;
    int m_needed = 0;
    std::string m_returnView;
    std::vector<int> m_shopIds;
    std::vector<float> m_prices;
};
