// What one store offer holds, under its gold figure, with a single button that collects and closes.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string_view>

class RVLabel;
class RVLabelBMFont;

namespace engine {
class ControlButton;
class ScrollView;
} // namespace engine

/// One entry of an offer's contents: an item or a resource with its name, or a piece of equipment, and the count.
class RechargeLargeCell : public engine::Creatable<RechargeLargeCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "MoneyLargeItem";
    /// Entries of the offer's "item" text and of its "equipment" text.
    enum Kind { kItemEntry = 0, kEquipmentEntry = 1 };
    static constexpr int kIconSize = 60;
    /// Ids below this are resource types.
    static constexpr int kFirstItemId = 10;

    RechargeLargeCell();
    ~RechargeLargeCell() override;
    virtual bool init(int id, int count, int kind);

    RVLabel* getNameLabel() const { return m_nameLabel; }
    RVLabel* getNumLabel() const { return m_numLabel; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_numLabel;
    SafeObject<engine::Node> m_iconNode;
};

class FreeListWindow : public engine::Creatable<FreeListWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "FreeListView";
    /// The rows stand this far apart; a row taller than that keeps its own height.
    static constexpr float kRowPitch = 80;

    FreeListWindow();
    ~FreeListWindow() override;
    virtual bool init(int offerId);
    void onClickCollectBtn();
    void updateInfo() {}

    engine::ScrollView* getList() const { return m_list; }
    int getRowCount() const { return m_rows; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_offerId = 0;
    int m_rows = 0;
    SafeObject<engine::ScrollView> m_list;
    SafeObject<engine::ControlButton> m_okBtn;
    SafeObject<engine::Node> m_infoList;
    SafeObject<RVLabelBMFont> m_goldNumText;
    SafeObject<RVLabelBMFont> m_goldTitleText;
};
