// One row of the backpack: up to four entries, each its icon, count and "new" mark, with the selection frame over
// the selected one. A tap selects an entry and tells the page ("store.bag.show.des"). The row also holds its own copy
// of the item-use flow, for a use control inside the row.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/WaitingPanel.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <array>
#include <string>

class RVLabel;
class ToolDataInfo;

namespace engine {
class Sprite;
}

class StoreBagCell : public engine::Creatable<StoreBagCell, engine::TableViewCell>,
                     public LayoutBinder,
                     public engine::TouchDelegate {
public:
    static constexpr int kSlots = 4;
    static constexpr int kNoSlot = -99;
    static constexpr engine::Size kSize{606, 160};
    static constexpr float kIconSize = 110;
    static constexpr float kTapSlop = 10;
    static constexpr int kTouchPriority = 3;

    StoreBagCell();
    ~StoreBagCell() override;

    bool init(const std::string& row, engine::Node* listNode);
    void onEnter() override;
    void onExit() override;

    void setCellData(const std::string& row);
    void setDescribeWithInfo(ToolDataInfo* record);
    void dealShowDescribeByIndex(int slot);
    engine::Node* getCurrentPicNode() const;
    /// Gives the world position of the selected entry's picture and hides it; leaves the point without one.
    void startShowUseEffect(engine::Vec2& point);
    void flashSomeSecForGuide(const std::string& key, int slot);
    void refreashBagCellData(engine::Ref* object);
    void onSendGuideComplete(float dt) {}

    // The row's own item use.
    void dealClickUse(engine::Ref* sender, engine::ControlEvent event);
    void reComfirmUseTool();
    void dealUseTools(bool several);
    void onPopUpBuild();
    void dealClickUseAll(engine::Ref* sender, engine::ControlEvent event);
    void dealConfirm(engine::Ref* sender, engine::ControlEvent event);
    void dealUseToolEvent();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// The slot that shows an entry, or -1.
    int slotOf(int entry) const;
    engine::Sprite* getSlotBackground(int slot) const;
    int getSelectedSlot() const { return m_selectedSlot; }
    int getCurItemId() const { return m_curItemId; }
    const std::string& getGuideKey() const { return m_guideKey; }
    bool isNewMarkShown(int slot) const;
    bool isSelectionShown() const;

private:
    void bindLayout(LayoutBindings& bind) override;
    void clearWaitingPanel();

    int m_curItemId = 0;
    std::array<int, kSlots> m_itemIds{-1, -1, -1, -1};
    std::array<SafeObject<engine::Sprite>, kSlots> m_picBG;
    SafeObject<engine::ControlButton> m_useBtnHolder;
    std::string m_guideKey;
    std::array<SafeObject<engine::Node>, kSlots> m_picNode;
    std::array<SafeObject<RVLabel>, kSlots> m_numLabel;
    SafeObject<engine::Sprite> m_selectSpr;
    std::array<SafeObject<engine::Node>, kSlots> m_itemNode;
    std::array<SafeObject<engine::Node>, kSlots> m_newNode;
    SafeObject<engine::Node> m_itemsNode;
    engine::Node* m_listNode = nullptr;
    std::string m_rowText;
    int m_buildingKey = 0;
    bool m_tapValid = false;
    int m_selectedSlot = kNoSlot;
    engine::Vec2 m_touchBeginPos;
    SafeObject<WaitingPanel> m_waitingPanel;
    bool m_touchRegistered = false;
};

/// The backpack's effect node, made from its layout; nothing in the game shows it.
class StoreBagEffs : public engine::Creatable<StoreBagEffs, engine::Node>, public LayoutBinder {
public:
    ~StoreBagEffs() override;
    virtual bool init();
};
