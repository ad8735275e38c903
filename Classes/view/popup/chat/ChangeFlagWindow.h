// The country banner choice: a grid of banners, four to a row, one of which the player picks, and a change button
// that asks for confirmation once a banner is picked.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>
#include <vector>

class RVLabel;

namespace engine {
class Node;
class Sprite;
} // namespace engine

/// One banner of the grid; it marks itself when it is the one picked.
class CountryFlagCell : public engine::Creatable<CountryFlagCell, engine::TableViewCell>,
                        public LayoutBinder,
                        public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "CountryFlagCell";
    // Carries the picked code as an engine::String. Cells and window both cast to that type, so
    // with any other payload the cells clear their marks while the window keeps its former choice.
    static constexpr const char* kPickNotice = "select_banner_cell";
    // The size limit given to setSpriteMaxSize for the banner's picture.
    static constexpr int kMaxSide = 135;

    CountryFlagCell();
    ~CountryFlagCell() override;

    /// `clip` is the grid's container: a touch outside it is not the cell's.
    virtual bool init(const std::string& code, engine::Node* clip);
    void onEnter() override;
    void onExit() override;

    void setData(const std::string& code);
    void headClick(engine::Ref* object);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const std::string& getFlagCode() const { return m_flagCode; }
    // Reads the visibility of m_selectNode, which is the only record of the mark; a cell without
    // that node is never marked.
    bool isMarked() const;
    engine::Sprite* getFlagSprite() const { return m_flagSprite; }

private:
    void bindLayout(LayoutBindings& bind) override;

    // Held without the ".png" ending, which setData adds for the picture name and for the
    // comparison with the player's icon.
    std::string m_flagCode;
    SafeObject<engine::Sprite> m_flagSprite;
    // Borrowed and not kept alive by the cell, so the container has to exist for as long as the
    // cell can receive touches.
    engine::Node* m_clipNode = nullptr;
    // True exactly while the pick observer is registered, which keeps adding and removing paired
    // across onEnter, onExit and the destructor.
    bool m_listening = false;

    SafeObject<engine::Node> m_head;
    SafeObject<engine::Node> m_selectNode;
    SafeObject<engine::Node> m_clickNode;
    SafeObject<RVLabel> m_nameTxt;
};

class ChangeFlagWindow : public engine::Creatable<ChangeFlagWindow, BasePopWindow>,
                         public RVMultiColTableViewDataSource,
                         public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "CountryChooseFlagView";
    // Also the divisor in numberOfCellsInTableView, so the row count follows when this changes.
    static constexpr int kGridsPerRow = 4;
    static constexpr float kGridWidth = 150;
    static constexpr float kGridHeight = 125;
    static constexpr int kTablePriority = 3;
    /// Every banner offered, in the grid's order.
    static const std::vector<std::string>& bannerCodes();

    ChangeFlagWindow();
    ~ChangeFlagWindow() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void onPicClick(engine::Ref* object);
    void onChangeClick();
    void confirmFun();
    void refreshView() {}

    // Claims every touch offered to the window, wherever it lands.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }

    engine::Size gridSizeForTable(RVMultiColTableView* table) override { return {kGridWidth, kGridHeight}; }
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return kGridsPerRow; }
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    // Left empty because a cell handles its own touches and reports the pick by notice.
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    const std::vector<std::string>& getFlagList() const { return m_flagList; }
    const std::string& getSelectedFlag() const { return m_selectedFlag; }
    engine::ControlButton* getChangeButton() const { return m_changeBtn; }
    RVMultiColTableView* getTable() const { return m_flagTable; }

private:
    void bindLayout(LayoutBindings& bind) override;

    // The offered banners less any withheld one, filled once in init; a grid index is a position
    // in this list.
    std::vector<std::string> m_flagList;
    SafeObject<RVMultiColTableView> m_flagTable;
    // Holds a reference to each cell gridAtIndex creates, for as long as the window lives. Reused
    // cells are not added again.
    std::vector<engine::RefPtr<CountryFlagCell>> m_flagCells;
    // A code without a file ending, empty until the first pick; the change button is enabled only
    // while this is not empty.
    std::string m_selectedFlag;

    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Node> m_viewBg;
    SafeObject<engine::ControlButton> m_changeBtn;
};
