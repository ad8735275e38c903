// The shop: a full page with two tabs, the store (the mall page, where goods are bought with gold) and the backpack
// (where held items are used). It creates both pages once and shows one at a time; it also carries a table of item
// rows that nothing fills, and passes the tutorial's questions on to the backpack page.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <string>
#include <vector>

class RVLabel;
class StoreBagWindow;
class StoreMallWindow;

/// The page shown.
enum STORE_TYPE {
    kStorePageMall = 0,
    kStorePageBag = 1,
};

/// The item category; the mall page also takes 5, its hot goods.
enum STORE_RES_TYPE {
    kStoreBattle = 1,
    kStoreSpeedUp = 2,
    kStoreResource = 3,
    kStoreOther = 4,
    kStoreHot = 5,
};

class StoreWindow : public engine::Creatable<StoreWindow, BasePopWindow>,
                    public engine::TableViewDataSource,
                    public DefaultTableViewDelegate {
public:
    static constexpr int kShopAtlas = 501;
    static constexpr float kPageY = -652;
    static constexpr engine::Size kTabSize{151, 50};
    static constexpr engine::Size kOpenTabSize{151, 60};
    static constexpr engine::Size kItemRowSize{600, 197};

    StoreWindow();
    ~StoreWindow() override;

    bool init(int page, int category);
    void onEnter() override;
    void onExit() override;

    void updateInfo();
    void dealClickStore(engine::Ref* sender, engine::ControlEvent event);
    void dealClickBag(engine::Ref* sender, engine::ControlEvent event);
    void dealCloseClick(engine::Ref* sender, engine::ControlEvent event);
    /// A node of the backpack page for the tutorial, or null.
    engine::Node* getUiGuideNode(const std::string& key);
    /// The bag tab's centre in world coordinates, and its size.
    engine::Rect getBagTabRect() const;

    void dealClickBattle(engine::Ref* sender, engine::ControlEvent event);
    void dealClickSpeed(engine::Ref* sender, engine::ControlEvent event);
    void dealClickResource(engine::Ref* sender, engine::ControlEvent event);
    void dealClickOtherGoods(engine::Ref* sender, engine::ControlEvent event);
    /// Usable items first.
    void sortStoreData();
    /// By the items' order.
    void sortStoreDataByOrderCount();
    void refreashStoreData() {}

    engine::Size cellSizeForTable(engine::TableView* table) override { return kItemRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override {}

    int getPage() const { return m_page; }
    int getCategory() const { return m_category; }
    StoreMallWindow* getMallPage() const { return m_mallPage; }
    StoreBagWindow* getBagPage() const { return m_bagPage; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void setTitleByPage();
    void setCategory(int category);

    int m_page = kStorePageMall;
    int m_category = kStoreBattle;
    std::vector<int> m_itemIds;
    SafeObject<StoreMallWindow> m_mallPage;
    SafeObject<StoreBagWindow> m_bagPage;
    SafeObject<engine::TableView> m_tableView;

    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::ControlButton> m_storeBtn;
    SafeObject<engine::ControlButton> m_bagBtn;
    SafeObject<engine::ControlButton> m_warBtn;
    SafeObject<engine::ControlButton> m_spdBtn;
    SafeObject<engine::ControlButton> m_resBtn;
    SafeObject<engine::ControlButton> m_othBtn;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_msgLabel;
    SafeObject<engine::Node> m_BGNode;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_bagNode;
    SafeObject<engine::Node> m_mallNode;
};

/// Usable items first (the higher "use").
bool sortByUse(int a, int b);
/// Ascending by the items' "order".
bool sortByUseOder(int a, int b);
