// Every piece of equipment the player owns, best quality first, under five soldier-type tabs. In browse mode each row
// can put its piece on; in sale mode the pieces that are not worn and of quality 0 to 3 are picked one by one or by
// quality and sold at once.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scale9Sprite;
}
class RVLabel;
class WaitingPanel;

class EquipStoreWindow : public engine::Creatable<EquipStoreWindow, BasePopWindow>,
                         public engine::TableViewDataSource,
                         public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "EquipStoreWindow";
    static constexpr float kRowWidth = 580;
    static constexpr float kRowHeight = 130;
    static constexpr int kTabs = 5;
    static constexpr int kQualities = 6;
    /// How far the sale panel and the list move with the sale mode.
    static constexpr float kPanelTravel = 210;
    static constexpr float kPanelRise = 20;

    EquipStoreWindow();
    ~EquipStoreWindow() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    /// The page to tell which soldier type was put on; it is called once.
    template <class T>
    void setCallback(T* target, void (T::*handler)(engine::Ref*))
    {
        m_callbackTarget = target;
        m_callback = [target, handler](engine::Ref* object) { (target->*handler)(object); };
    }

    void onTab1Click() { showTab(1); }
    void onTab2Click() { showTab(2); }
    void onTab3Click() { showTab(3); }
    void onTab4Click() { showTab(4); }
    void onTab5Click() { showTab(5); }
    void onSellMode(engine::Ref* sender);
    void onCancelClick();
    void onSellBtnClick(engine::Ref* object);
    void onSellClick();
    void showEquipsByType(int soldierFilter);
    static bool shortEquipByQuality(engine::Ref* a, engine::Ref* b);
    void resetSellQualityAndClearSellDic();
    void frushTotalPrice();
    void cleanSelectQuality();
    std::vector<std::string> getSelectQualitys() const;
    void setQualitySelect(const std::vector<std::string>& qualities);
    void onQualityTabClick(int tag);
    void reflushEquipsByType(engine::Ref* object);
    void onEquipWear(engine::Ref* object);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Size cellSizeForTable(engine::TableView* table) override { return {kRowWidth, kRowHeight}; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override
    {
        return {kRowWidth, kRowHeight};
    }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    bool isSaleMode() const { return m_saleMode; }
    int getTotalPrice() const { return m_totalPrice; }
    engine::Dictionary* getSaleSelection() const { return m_saleSelection; }
    engine::Array* getShownList() const { return m_shownList; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void showTab(int tab);
    engine::ControlButton* qualityBox(int tag) const;
    void dropWaitingPanel();
    void moveSalePanel(bool shown);

    SafeObject<engine::Array> m_shownList;
    SafeObject<engine::TableView> m_tableView;
    SafeObject<engine::Dictionary> m_saleSelection;
    int m_totalPrice = 0;
    SafeObject<WaitingPanel> m_waitingPanel;
    bool m_saleMode = false;
    int m_soldierFilter = -1;
    int m_salePanelBase = 0;
    int m_listBase = 0;
    engine::Size m_listSize;
    /// Held, so that the callback never reaches a page already gone.
    engine::RefPtr<engine::Ref> m_callbackTarget;
    std::function<void(engine::Ref*)> m_callback;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Scale9Sprite> m_shadowNode;
    SafeObject<engine::Node> m_scrollArea;
    SafeObject<engine::Node> m_sellDownNode;
    SafeObject<engine::Node> m_tabNode;
    SafeObject<engine::ControlButton> m_tabs[kTabs];
    SafeObject<engine::ControlButton> m_qualityButtons[kQualities];
    SafeObject<engine::Node> m_qualityTabNode;
    SafeObject<engine::ControlButton> m_cancelButton;
    SafeObject<engine::ControlButton> m_sellButton;
    SafeObject<RVLabel> m_totalPriceLabel;
    SafeObject<RVLabel> m_noEquip;
};
