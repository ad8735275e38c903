// The players the alliance has banned from its comment board, one row each with an unblock button. The ban data are
// the alliance controller's, as the last ban-data reply left them.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class DseAllianceOpt;
class ExLiteUser;
class RVLabel;

class UnionUnlockCell : public engine::TableViewCell, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "UnionUnlockItem";
    static constexpr float kPortraitScale = 0.8F;

    UnionUnlockCell();
    ~UnionUnlockCell() override;
    static UnionUnlockCell* create();
    virtual bool init();
    void setCellData(const ExLiteUser& player);
    /// A row of the second tab: no player, and nothing to unblock.
    void setEmpty();
    void onClickUnBlock();

    const std::string& getUserId() const { return m_userId; }
    RVLabel* getNameText() const { return m_nameText; }
    engine::Node* getPicContainer() const { return m_picContainer; }
    engine::ControlButton* getUnBlockButton() const { return m_unBlockBtn; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::string m_userId;
    SafeObject<RVLabel> m_nameText;
    SafeObject<engine::Node> m_picContainer;
    SafeObject<engine::ControlButton> m_unBlockBtn;
};

class UnionUnlockWindow : public engine::Creatable<UnionUnlockWindow, BasePopWindow>,
                          public engine::TableViewDataSource,
                          public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UnionUnlockWindow";
    static constexpr int kShowType = 5;
    static constexpr float kRowWidth = 594;
    static constexpr float kRowHeight = 143;

    UnionUnlockWindow();
    ~UnionUnlockWindow() override;
    virtual bool init();
    void onEnter() override;
    /// Back from under another page: the rows of the data held now, which a reply may have replaced meanwhile.
    void updateWhenReturning() override;

    void onClickClose();
    void onClickTab1();
    void onClickTab2();
    void refreshWindow(engine::Ref* object);
    void getShowData();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;

    int32_t getTab() const { return m_tab; }
    RVLabel* getTip() const { return m_tip; }
    engine::TableView* getTable() const { return m_table; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_tip;
    SafeObject<engine::Node> m_container;
    SafeObject<engine::Node> m_BgNode;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::TableView> m_table;
    /// The controller's record as the last refresh found it, looked up afresh on every refresh. Shared with the
    /// controller: a reply that comes while the page stands under another replaces the controller's, and a scroll
    /// on the way back still reads the rows it counted.
    std::shared_ptr<const DseAllianceOpt> m_banData;
    int32_t m_tab = 1;
};
