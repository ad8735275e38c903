// The forge's equipment page: for one soldier type at a time, the soldier, the six slots with the pieces worn and a
// mark where an owned piece fits or would be better, and the bonuses the worn pieces give. From here the player opens
// a slot, wears the best owned pieces at once, opens the store and reads the help.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <string>
#include <string_view>

namespace engine {
class Layer;
class Sprite;
} // namespace engine
class RVLabel;

class EquipBuildWindow : public engine::Creatable<EquipBuildWindow, BasePopWindow>,
                         public engine::TableViewDataSource,
                         public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "EquipInfoWindow";
    static constexpr int kSoldierTypes = 4;
    static constexpr int kPositions = 6;
    /// Children of each position node: the piece's holder, the fits-here mark and the better-piece mark.
    static constexpr int kHolderTag = 2;
    static constexpr int kFitsTag = 3;
    static constexpr int kBetterTag = 4;

    EquipBuildWindow();
    ~EquipBuildWindow() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void showSoldierView(int soldierType);
    void frushEquipState(int unused);
    void reflushCurSoldierView(engine::Ref* object);
    void showEquipWearEff(engine::Ref* object);
    void delayForShowEquipWearEff(float seconds);
    void removeEffBorder(engine::Node* node);
    void openEquipSelectLite(int soldierType, int position);
    void pushEquipSel(float seconds);
    /// The store's switch: an integer object 1 to 4 acts as that tab.
    void gotoTab(engine::Ref* object);
    /// The tutorial's targets: "TAB" with 1 to 4 a tab, "POS" with 1 to 6 a position's button.
    engine::Node* getGuideNode(const std::string& key, const std::string& value);

    void onBtn1Click() { showTab(1); }
    void onBtn2Click() { showTab(2); }
    void onBtn3Click() { showTab(3); }
    void onBtn4Click() { showTab(4); }
    void oneKeyClick();
    void equipStoreClick();
    void onPos1BtnClick() { openEquipSelectLite(m_soldierType, 1); }
    void onPos2BtnClick() { openEquipSelectLite(m_soldierType, 2); }
    void onPos3BtnClick() { openEquipSelectLite(m_soldierType, 3); }
    void onPos4BtnClick() { openEquipSelectLite(m_soldierType, 4); }
    void onPos5BtnClick() { openEquipSelectLite(m_soldierType, 5); }
    void onPos6BtnClick() { openEquipSelectLite(m_soldierType, 6); }
    void onTipBtnClick();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }

    engine::Size cellSizeForTable(engine::TableView* table) override { return engine::Size(0, 0); }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    int getSoldierType() const { return m_soldierType; }
    engine::Array* getRows() const { return m_rows; }
    float getWearEffectDelay() const { return m_wearEffectDelay; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void showTab(int tab);
    void placeForScreen();
    engine::Node* positionNode(int position) const;
    engine::ControlButton* tabButton(int tab) const;
    /// Sums the worn pieces' bonuses into rows and reloads the list.
    void rebuildRows(class EquipWear* slots);

    int m_soldierType = 0;
    SafeObject<engine::Sprite> m_body;
    SafeObject<engine::Array> m_rows;
    SafeObject<engine::TableView> m_tableView;
    SafeObject<engine::ControlButton> m_selectedTab;
    float m_wearEffectDelay = 0;

    SafeObject<RVLabel> m_soldierName;
    SafeObject<RVLabel> m_noneInfo;
    SafeObject<engine::Layer> m_mainLayer;
    SafeObject<engine::Node> m_listArea;
    SafeObject<engine::Node> m_buttonNode;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::Node> m_solder;
    SafeObject<engine::Node> m_bg;
    SafeObject<engine::Node> m_equipPos[kPositions];
    SafeObject<engine::ControlButton> m_oneKeyButton;
    SafeObject<engine::ControlButton> m_equipStoreButton;
    SafeObject<engine::ControlButton> m_tabs[kSoldierTypes];
    SafeObject<engine::ControlButton> m_posButtons[kPositions];
    SafeObject<engine::ControlButton> m_tipBtn;
};
