// The paged list of commander portraits to choose from, and its row.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <array>
#include <string>
#include <string_view>

// Only declared, because the classes below name these types just as SafeObject arguments, pointers
// and parameters; a source that calls into one has to include its header itself.
class RVLabel;

namespace engine {
class ControlButton;
class LayerColor;
class Sprite;
} // namespace engine

/// The portraits a commander may choose, page by page.
inline constexpr std::array<std::string_view, 6> lordIcons = {"portrait044", "portrait024", "portrait026",
                                                              "portrait015", "portrait045", "portrait046"};

/// One page of the portrait list: the bust and a note line.
class GeneralImgCell : public engine::Creatable<GeneralImgCell, engine::TableViewCell>, public LayoutBinder {
public:
    GeneralImgCell();
    ~GeneralImgCell() override;
    // The parameter makes this a separate function from the argument-less init of the node
    // classes, not an override of it.
    virtual bool init(const std::string& name);
    void setData(const std::string& name, const std::string& note);
    // Gives a reference into the cell, so copy the text if it must outlive the cell or the next
    // change of m_name.
    const std::string& getName() const { return m_name; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::string m_name;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> t_notice;
};

/// Changes the commander's portrait to the page shown: free when owned, else for the portrait item or its gold.
class ChangePicWindow : public engine::Creatable<ChangePicWindow, BasePopWindow>,
                        public engine::TableViewDataSource,
                        public DefaultTableViewDelegate {
public:
    ChangePicWindow();
    ~ChangePicWindow() override;

    virtual bool init();
    void onEnter() override;

    // The table pulls its content through these four overrides: the sizes, the number of cells,
    // and the cell for one zero-based index.
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    void refreshWindow();
    void setButtonStatus(int offsetX);
    void tableViewchange(int page);
    void onClickResetPic();
    void confirmCostGold();
    void doChangePic(bool withGold);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getCurrentPage() const { return m_currentPage; }
    // Hands out a plain pointer without passing on ownership; m_table goes on holding the table.
    engine::TableView* getTable() const { return m_table; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void asyDelayLoadHandle(engine::Ref* object);
    void closeWindow();
    // Being static, it cannot read m_currentPage or any other state of a window, so the price must
    // come from shared data.
    static int portraitPrice();

    // These three start at zero in the class itself, so they have defined values before init runs.
    int m_currentPage = 0;
    int m_touchOffsetX = 0;
    int m_loadedSheets = 0;
    SafeObject<engine::TableView> m_table;

    SafeObject<engine::Node> m_scrollContainer;
    SafeObject<engine::ControlButton> m_resetPicBtn;
    SafeObject<RVLabel> m_goldNum;
    SafeObject<engine::Sprite> m_goldIcon;
    SafeObject<engine::Node> m_iconBaseNode;
    SafeObject<engine::Node> m_listPic;
    SafeObject<engine::LayerColor> m_bgColor;
};
