// The city's item statuses: one row for each status kind that the player has status items for, with the kind's
// name, description and icon and a shrinking bar of the running status's remaining time, and two rows for effect
// states of the world state while they run. A row opens the item-use window of its kind.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <array>
#include <cstdint>
#include <vector>

class RVLabel;

namespace engine {
class Array;
class Scale9Sprite;
class Sprite;
} // namespace engine

namespace item_status {
inline constexpr int kKinds = 16;
/// The rows of the two effect states.
inline constexpr int kFirstEffectRow = 14;
inline constexpr int kSecondEffectRow = 15;
inline constexpr int32_t kFirstEffectState = 501051;
inline constexpr int32_t kSecondEffectState = 501050;
/// Name, description and item-use description keys by status index; an empty key is an empty text.
extern const std::array<const char*, kKinds> typeName;
extern const std::array<const char*, kKinds> typedesc;
extern const std::array<const char*, kKinds> descriptionStr;
} // namespace item_status

/// The content of one row.
class ItemStatusTypeCell : public engine::Creatable<ItemStatusTypeCell, RvAnimNode>, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "ItemStateItemEx";
    static constexpr float kTickSeconds = 1.0F;
    static constexpr int kMarkerTag = 100;

    ItemStatusTypeCell();
    ~ItemStatusTypeCell() override;

    virtual bool init(int index, engine::Node* listNode);
    void onEnter() override;
    void onExit() override;

    void setType(int index);
    void freshData();
    void updateTime(float dt);
    void resetTime(engine::Ref* object);

    int getStatusIndex() const { return m_statusIndex; }
    int getRemainSeconds() const { return m_remainSeconds; }
    RVLabel* getNameTxt() const { return m_nameTxt; }
    RVLabel* getTimeTxt() const { return m_timeTxt; }
    engine::Node* getBarNode() const { return m_barNode; }
    engine::Node* getIconNode() const { return m_iconNode; }
    engine::Sprite* getArrow() const { return m_sprArrow; }
    engine::Scale9Sprite* getProgress() const { return m_progress; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    int m_statusIndex = 0;
    SafeObject<RVLabel> m_descTxt;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_timeTxt;
    SafeObject<engine::Sprite> m_sprArrow;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_barNode;
    SafeObject<engine::Node> m_clickNode;
    SafeObject<engine::Scale9Sprite> m_progress;
    engine::Node* m_ownerListNode = nullptr;
    int m_remainSeconds = 0;
};

/// A row of the list; it holds its content as a child.
class NewItemStatusTypeCell : public engine::Creatable<NewItemStatusTypeCell, engine::TableViewCell> {
public:
    virtual bool init(int index, engine::Node* listNode);
    void setData(int index, engine::Node* listNode);
    ItemStatusTypeCell* getStatusCell() const { return m_statusCell; }

private:
    ItemStatusTypeCell* m_statusCell = nullptr;
};

class ItemStatusWindow : public engine::Creatable<ItemStatusWindow, BasePopWindow>,
                         public engine::TableViewDataSource,
                         public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "ItemStateWindowEx";
    static constexpr engine::Size kRowSize{640, 160};
    static constexpr int kTableTouchPriority = 3;
    static constexpr int kShowType = 5;
    /// Status items are of this "ShopItem" type.
    static constexpr int kStatusItemType = 4;

    ItemStatusWindow();
    ~ItemStatusWindow() override;

    virtual bool init();
    void onEnter() override;

    /// The "ShopItem" rows usable for a status kind, highest id first.
    static engine::Array* getTypeList(int kind);
    void updateInfo(engine::Ref* object);

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override {}

    const std::vector<int32_t>& getRowTypes() const { return m_rowTypes; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Scale9Sprite> m_viewBg;
    SafeObject<engine::Node> m_infoList;
    std::vector<int32_t> m_rowTypes;
    SafeObject<engine::TableView> m_tableView;
};
