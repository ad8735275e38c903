// The shrine's prayer: a batch of one resource for gold, or for nothing while free prayers remain, with the
// amount gained, the multiplier's stamp and the effects of each prayer; and the cells of its list, one per resource.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>
#include <vector>

class RVLabel;
class RVLabelBMFont;
class WaitingPanel;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

class SacrificePopUpWindow : public engine::Creatable<SacrificePopUpWindow, BasePopWindow>,
                             public engine::TableViewDataSource {
public:
    static constexpr std::string_view kLayout = "MakeWishWindow";
    /// The page frame the window keeps (the titled frame with the return button and the gold strip), and the one it
    /// asks the HUD for when it comes on the screen for a building, which leaves that frame standing.
    static constexpr int kPageViewType = 5;
    static constexpr int kPopupViewType = 11;
    static constexpr float kRowWidth = 620;
    static constexpr float kRowHeight = 124;

    SacrificePopUpWindow();
    ~SacrificePopUpWindow() override;

    virtual bool init(int buildingKey);
    void onEnter() override;
    void onExit() override;

    void getSacrifyData();
    void reNewDeal(engine::Ref* object);
    void updateResShowing();
    void refreashSacrifyData(engine::Ref* object);
    void addPoolAnimition();
    void addDropGoodsAnim();
    void GetGoodsAnimEnd();
    void EndHintingAnim1();
    void EndHintingAnimition();
    void addShakeAnimination();
    void addScienceResultAnimition() {}
    void addLvUpAnimition();
    void addComAnimition();
    void onTipsBtnClick();
    engine::Node* getUiGuideNode(const std::string& key);

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    engine::TableView* getTable() const { return m_table; }
    RVLabel* getDescription() const { return m_desText; }
    RVLabelBMFont* getHintLabel() const { return m_hintLabel; }
    RVLabelBMFont* getAmountLabel() const { return m_getNumText; }
    engine::Node* getHintNode() const { return m_hintNode; }
    engine::Node* getDropNode() const { return m_dropNode; }
    engine::Node* getPoolNode() const { return m_middleRewardNode; }
    bool isIronOpen() const { return m_node4 && m_node4->isVisible(); }

private:
    void bindLayout(LayoutBindings& bind) override;
    void setTitle();

    SafeObject<engine::Scale9Sprite> m_picture;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Scale9Sprite> m_posiNode;
    SafeObject<engine::Node> m_hintNode;
    SafeObject<engine::Node> m_getNumNode;
    SafeObject<engine::Node> m_dropNode;
    SafeObject<engine::Node> m_middleRewardNode;
    SafeObject<RVLabel> m_desText;
    SafeObject<RVLabelBMFont> m_getNumText;
    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Node> m_doSacriceficeNode;
    SafeObject<engine::Node> m_leftNode;
    SafeObject<engine::Node> m_middleNode;
    SafeObject<engine::Node> m_rightNode;
    SafeObject<engine::Node> m_topNode;
    SafeObject<engine::Node> m_woodNode;
    SafeObject<engine::Node> m_foodNode;
    SafeObject<engine::Node> m_ironNode;
    SafeObject<engine::Node> m_node3;
    SafeObject<engine::Node> m_node4;
    SafeObject<RVLabel> m_useWoodTxt;
    SafeObject<RVLabel> m_useFoodTxt;
    SafeObject<RVLabel> m_useIronTxt;
    SafeObject<RVLabel> m_useSliverTxt;
    SafeObject<RVLabel> m_useWoodTxt1;
    SafeObject<RVLabel> m_useFoodTxt1;
    SafeObject<RVLabel> m_useSliverTxt1;
    SafeObject<engine::Sprite> m_ironSpr;
    SafeObject<RVLabelBMFont> m_hintLabel;
    /// The row types the table shows.
    std::vector<int> m_rows;
    SafeObject<engine::TableView> m_table;
    int m_multiplier = 0;
    int m_amountGained = 0;
    int m_resourceKind = -1;
    int m_buildingKey = 0;
};

/// A row of the prayer list: two cells (wood and food, or iron and silver), or all four.
class SacrificeCells : public engine::TableViewCell, public LayoutBinder {
public:
    static constexpr float kWidth = 280;
    static constexpr float kHeight = 105;

    SacrificeCells();
    ~SacrificeCells() override;
    static SacrificeCells* create(int rowType);
    virtual bool init();
    void setCellData(int rowType);

    engine::Node* getContainer() const { return m_container; }
    int getRowType() const { return m_rowType; }

private:
    SafeObject<engine::Node> m_container;
    int m_rowType = 0;
};

/// One resource of the prayer: what a prayer gives and its price, locked until the main building opens it.
class SacrificeOneShowCell : public engine::TableViewCell, public engine::TouchDelegate, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "MakeWishItem";
    static constexpr int kAmountTag = 1010;
    static constexpr float kDragLimit = 10;

    SacrificeOneShowCell();
    ~SacrificeOneShowCell() override;
    static SacrificeOneShowCell* create(int kind);
    virtual bool init();
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void setData(int kind);
    void buyPrayCount();
    void playScaleChangeAction() {}

    int getKind() const { return m_kind; }
    bool isLocked() const;
    WaitingPanel* getWaitingPanel() const { return m_waitingPanel; }
    RVLabel* getCostLabel() const { return m_costNumText; }
    RVLabel* getLockLabel() const { return m_closeDesText; }
    engine::Node* getOpenNode() const { return m_openNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void removeWaitingPanel();

    SafeObject<engine::Sprite> m_cellBgSprite;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Node> m_openNode;
    SafeObject<RVLabel> m_closeDesText;
    SafeObject<RVLabel> m_costNumText;
    SafeObject<engine::Sprite> m_goldSpr;
    SafeObject<engine::Sprite> m_cellSuoLian;
    engine::Vec2 m_touchStart;
    int m_kind = 0;
    SafeObject<WaitingPanel> m_waitingPanel;
};
