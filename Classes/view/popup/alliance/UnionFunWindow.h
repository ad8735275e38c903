// The own alliance's functions: its flag over a grid of buttons, three to a row, that edit the alliance, choose its
// flag, list the alliances, show its profile, lift comment bans, and leave or, for a leader alone, disband it.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableViewCell.h"

#include <array>
#include <string_view>
#include <vector>

class RVLabel;

namespace engine {
class Scale9Sprite;
}

namespace union_functions {
inline constexpr int kEdit = 0;
inline constexpr int kFlag = 1;
inline constexpr int kList = 2;
inline constexpr int kProfile = 3;
inline constexpr int kBans = 6;
inline constexpr int kLeave = 7;
inline constexpr size_t kCount = 8;
/// Text key and icon of each function number; 4 and 5 have no icon and never show.
extern const std::array<const char*, kCount> textKeys;
extern const std::array<const char*, kCount> icons;
/// The functions the player's rank offers, in grid order.
std::vector<int> forRank(int rank);
/// The last button's text key: disbanding for a leader alone, else leaving.
const char* leaveKey(int rank, int members);
} // namespace union_functions

/// One button of the grid.
class UnionFunBtnCell : public engine::Creatable<UnionFunBtnCell, engine::TableViewCell>,
                        public engine::TouchDelegate,
                        public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "UnionFunBtnItem";
    static constexpr int kTouchPriority = 2;
    static constexpr float kTapSlop = 30;
    static constexpr float kPressedScale = 1.05F;
    static constexpr float kTextWidth = 245;
    static constexpr float kLeaveDelay = 0.3F;

    UnionFunBtnCell();
    ~UnionFunBtnCell() override;

    virtual bool init(int function, engine::Node* listNode);
    void onEnter() override;
    void onExit() override;
    void updateData(int function);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// What a tap does for the cell's function.
    void act();
    void sendChatFirstHandle();
    void exitAllianceHandle(float elapsed);
    void jieXianAllianceHandle();
    void leavelSuccessBack(engine::Ref* object);
    /// Unbound by any layout.
    void clickHeadHandle() {}
    void changePicHandle() {}
    void changeSuccessBack(engine::Ref*) {}

    int getFunction() const { return m_function; }
    RVLabel* getNameText() const { return m_nameText1; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void leaveOrDisband();
    void sendLeave(int type);

    int m_function = 0;
    engine::Node* m_listNode = nullptr;
    engine::Vec2 m_touchStart;
    SafeObject<engine::Node> m_nodeClick1;
    SafeObject<engine::Node> m_node1;
    SafeObject<engine::Node> m_btnNode1;
    SafeObject<RVLabel> m_nameText1;
};

class UnionFunWindow : public engine::Creatable<UnionFunWindow, BasePopWindow>,
                       public RVMultiColTableViewDataSource,
                       public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UnionfunWindow";
    static constexpr unsigned kGridsPerRow = 3;
    static constexpr engine::Size kGridSize{190, 150};
    static constexpr int kTouchPriority = 2;
    static constexpr int kGridTouchPriority = 3;
    /// The list grows with the screen up to this much; the side bar and the foot take the rest.
    static constexpr int kListGrowth = 130;

    UnionFunWindow();
    ~UnionFunWindow() override;

    virtual bool init();
    void onEnter() override;
    void updateFlag(engine::Ref* object = nullptr);
    void onClickCancelHandle() {}
    void onClickConfirmHandle() {}

    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    engine::Size gridSizeForTable(RVMultiColTableView* table) override { return kGridSize; }
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return kGridsPerRow; }
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }

    const std::vector<int>& getFunctions() const { return m_functions; }
    RVMultiColTableView* getGrid() const { return m_grid; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::vector<int> m_functions;
    int m_count = 0;
    SafeObject<engine::Node> m_icon;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Node> m_funList;
    SafeObject<engine::Scale9Sprite> m_listBg;
    SafeObject<engine::Scale9Sprite> m_sideBar9Spr;
    SafeObject<RVMultiColTableView> m_grid;
};
