// The portrait chooser: a grid of the built-in portraits, four to a row; a tap picks one and the change button
// applies it with the portrait item, or hands the choice to the usable-items page when no item is held.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <vector>

class RVLabel;

namespace engine {
class ControlButton;
class Sprite;
} // namespace engine

/// One portrait of the grid; it marks itself when it is the one picked.
class ChangePicCell : public engine::Creatable<ChangePicCell, engine::TableViewCell>,
                      public LayoutBinder,
                      public engine::TouchDelegate {
public:
    static constexpr const char* kLayout = "ChangePicCell";
    // Posted with an engine::String holding the bare portrait name; both receivers ignore an
    // object of another type.
    static constexpr const char* kPickNotice = "on_pic_click";
    static constexpr float kPortraitScale = 0.7F;

    ChangePicCell();
    ~ChangePicCell() override;

    virtual bool init(const std::string& name);
    void onEnter() override;
    void onExit() override;

    // May be called repeatedly on one cell, as the table recycles cells for other portraits.
    void setData(const std::string& name);
    void clickHead(engine::Ref* object);
    /// Nothing calls these two.
    void changeSuccess();
    void changePic() {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const std::string& getPortrait() const { return m_name; }
    // False also when the layout gave no mark node.
    bool isMarked() const;
    engine::Sprite* getPortraitSprite() const { return m_portrait; }

private:
    void bindLayout(LayoutBindings& bind) override;

    // The portrait's name without a file extension, the form used in notices and in the player's
    // pic.
    std::string m_name;
    // The sprite now under m_head, replaced by setData; a touch must end on it to count as a pick.
    SafeObject<engine::Sprite> m_portrait;
    // True between registering for the pick notice and removing that registration; onExit and the
    // destructor both rely on it.
    bool m_listening = false;

    SafeObject<engine::Node> m_head;
    SafeObject<engine::Node> m_selectNode;
    // The area in which a touch must begin.
    SafeObject<engine::Node> m_clickNode;
};

class PictureChangeWindow : public engine::Creatable<PictureChangeWindow, BasePopWindow>,
                            public RVMultiColTableViewDataSource,
                            public RVMultiColTableViewDelegate {
public:
    static constexpr const char* kLayout = "ChangePicView";
    // Must be held at least once for the change to be made directly from this window.
    static constexpr int kPortraitItem = 200026;
    // Used for both the columns of a row and the row count, so the two cannot disagree.
    static constexpr int kGridsPerRow = 4;
    static constexpr float kGridWidth = 150;
    static constexpr float kGridHeight = 180;
    static constexpr int kTablePriority = 3;
    /// The portraits offered, in the grid's order.
    static const std::vector<std::string>& portraitNames();

    PictureChangeWindow();
    ~PictureChangeWindow() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void onPicClick(engine::Ref* object);
    void onChangeClick();
    void refreshView() {}

    // Claims every touch offered to it, so that onTouchEnded gets the release and can decide
    // whether it was outside the background.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // Four columns of 150 make a row 600 wide, and three rows of 180 make the full grid 540 high.
    engine::Size gridSizeForTable(RVMultiColTableView* table) override { return {kGridWidth, kGridHeight}; }
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return kGridsPerRow; }
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    // Empty because picks arrive through the cells' own touch handling and the pick notice, not
    // through the table.
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    const std::string& getSelected() const { return m_selected; }
    RVMultiColTableView* getTable() const { return m_table; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::vector<std::string> m_names;
    SafeObject<RVMultiColTableView> m_table;
    // Keeps a reference to the cells made by gridAtIndex, so they live as long as the window even
    // while the table has them off screen.
    std::vector<engine::RefPtr<ChangePicCell>> m_cells;
    // The last tapped name; empty until the first tap, even though the current portrait is already
    // marked.
    std::string m_selected;

    SafeObject<engine::Node> m_listContainer;
    SafeObject<RVLabel> m_titleText;
    SafeObject<engine::ControlButton> m_changeBtn;
    SafeObject<engine::Node> m_viewBg;
};
