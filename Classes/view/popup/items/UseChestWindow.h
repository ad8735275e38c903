// What an opened chest gave: one row per distinct reward, equal rewards added up.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>

class RVLabel;

namespace engine {
class Array;
class Dictionary;
class Scale9Sprite;
} // namespace engine

/// One thing a chest gave: its icon, its name and the amount received.
class ChestUseCell : public engine::Creatable<ChestUseCell, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "BoxUseItem";
    static constexpr int kIconSize = 50;

    ChestUseCell();
    ~ChestUseCell() override;
    virtual bool init();
    void setData(int id, const std::string& text, int amount, int kind);

private:
    void bindLayout(LayoutBindings& bind) override;
    void addFitted(engine::Sprite* sprite);

    SafeObject<engine::Node> m_nodeChest;
    SafeObject<engine::Scale9Sprite> m_spr9Bg;
    SafeObject<RVLabel> m_labDes;
    SafeObject<RVLabel> m_labCount;
};

class UseChestWindow : public engine::Creatable<UseChestWindow, BasePopWindow>,
                       public engine::TableViewDataSource,
                       public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "Getgift";
    static constexpr engine::Size kRowSize{500, 70};

    UseChestWindow();
    ~UseChestWindow() override;

    /// The use reply's dictionary: "itemEffectObj" with its "reward" list.
    virtual bool init(engine::Dictionary* reply);
    void onEnter() override;
    void onExit() override;

    /// The tutorial's step: nothing to point at; the window closes itself a second later.
    engine::Node* getGuideNode();
    void onEnterFrame(float dt);
    void onGetCallback();
    void onCloseClick();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override { return kRowSize; }
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override {}

    engine::Array* getRows() const { return m_rows; }

    /// Equal rewards as one entry (items and soldiers per id), in the order of their first appearance; the amounts
    /// add up in 64 bits and stop at the largest int.
    static engine::Array* mergeRewards(engine::Array* rewards);
    /// The amount of a reward entry: its value's "rewardNum" for items and soldiers, else its value.
    static long long amountOf(engine::Dictionary* entry);

private:
    void bindLayout(LayoutBindings& bind) override;
    void close();

    SafeObject<engine::Dictionary> m_reply;
    SafeObject<engine::Array> m_rows;
    engine::TableView* m_table = nullptr;

    SafeObject<engine::Node> m_sprBG;
    SafeObject<engine::Node> m_subNode;
    SafeObject<engine::Node> m_listNode;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_tableNode;
    SafeObject<RVLabel> m_titleTTF;
    SafeObject<RVLabel> m_buttonname;
    SafeObject<engine::ControlButton> m_getBtn;
    SafeObject<engine::ControlButton> m_closeBtn;
};
