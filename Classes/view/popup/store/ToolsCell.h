// A row of the shop window's item table: one item with its icon, name, description, held count and price, and the
// buttons to use it, buy it, or buy one and use it at once; a chest offered in the store lists its contents below.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/WaitingPanel.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

class RVLabel;

namespace engine {
class Scale9Sprite;
}

class ToolsCell : public engine::Creatable<ToolsCell, engine::TableViewCell>,
                  public LayoutBinder,
                  public engine::TouchDelegate {
public:
    /// 0 a store row, 1 a bag row, 2 a bag row of an item that ran out and can be bought and used at once.
    static constexpr int kStoreMode = 0;
    static constexpr int kBagMode = 1;
    static constexpr int kBuyAndUseMode = 2;
    static constexpr float kIconSize = 92;
    static constexpr engine::Size kBgSize{604, 180};
    static constexpr float kRewardRowHeight = 70;

    ToolsCell();
    ~ToolsCell() override;

    bool init(int itemId, int mode, engine::Node* listNode);
    void onEnter() override;
    void onExit() override;

    void setToolCellData(int itemId, int mode);
    void refreashCellData(engine::Ref* object);
    void dealClickUseTool(engine::Ref* sender, engine::ControlEvent event);
    void dealClickStoreUse(engine::Ref* sender, engine::ControlEvent event);
    void dealClickBuy(engine::Ref* sender, engine::ControlEvent event);
    void dealBuyTools();
    void dealConfirm();
    void dealBuyToolResult();
    void dealUseTool();
    void dealPopupBuild();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    int getMode() const { return m_mode; }
    engine::Node* getMainNode() const { return m_mainNode; }
    engine::Node* getRewardNode() const { return m_rewardNode; }
    engine::Scale9Sprite* getItemBg() const { return m_itemBg; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void clearWaitingPanel();
    void showCount();
    void dealBoughtToUse();

    engine::Node* m_listNode = nullptr;
    bool m_touchInside = false;
    int m_itemId = 0;
    int m_mode = kStoreMode;
    int m_buildingId = 0;
    SafeObject<WaitingPanel> m_waitingPanel;
    bool m_touchRegistered = false;
    SafeObject<engine::ControlButton> m_useBtn;
    SafeObject<engine::ControlButton> m_buyBtn;
    SafeObject<engine::ControlButton> m_storeUseBtn;
    SafeObject<engine::ControlButton> m_unUseBtn;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_numLabel;
    SafeObject<RVLabel> m_desLabel;
    SafeObject<RVLabel> m_priceLabel;
    SafeObject<RVLabel> m_inBtnLabel;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Node> m_priceNode;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_rewardNode;
    SafeObject<engine::Scale9Sprite> m_itemBg;
};

/// One gift entry of a chest's row: its icon, name and count.
class ToolsRedCell : public engine::Creatable<ToolsRedCell, engine::Node>, public LayoutBinder {
public:
    static constexpr float kIconSize = 60;

    ToolsRedCell();
    ~ToolsRedCell() override;

    bool init(int type, int id, int count);

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_type = 0;
    int m_id = 0;
    int m_count = 0;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_numLabel;
    SafeObject<engine::Node> m_picNode;
};
