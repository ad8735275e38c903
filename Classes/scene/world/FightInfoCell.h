#pragma once
// One row of a war list: a battle of the throne's or a fortress's history (its sentence and time), or a former king
// (portrait, reign number, date and name). The record's show type picks the layout.

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/TableViewCell.h"

class FightInfo;

class FightInfoCell : public engine::Creatable<FightInfoCell, engine::TableViewCell>, public LayoutBinder {
public:
    ~FightInfoCell() override = default;
    void onEnter() override { engine::TableViewCell::onEnter(); }
    void onExit() override { engine::TableViewCell::onExit(); }
    static constexpr const char* kLayout = "WarInfoItem";
    /// The show type of a king's row.
    static constexpr int32_t kKingRow = 2;
    static constexpr float kMinTextHeight = 56;

    virtual bool init();
    /// Fills the cell; the row index is kept only, the tile type picks the texts of a king's row.
    void setData(FightInfo* info, int index, int tileType);

    const FightInfo* shownRecord() const { return record; }
    int shownIndex() const { return rowIndex; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void showKing(const FightInfo& info, int tileType);
    void showEvent(const FightInfo& info);

    SafeObject<engine::Node> m_moveNode;
    SafeObject<engine::Node> m_icon;
    SafeObject<RVLabel> m_timeTxt;
    SafeObject<RVLabel> historyTextLabel;
    SafeObject<engine::Node> m_node1;
    SafeObject<engine::Node> m_node2;
    SafeObject<RVLabel> m_txt1;
    SafeObject<RVLabel> m_txt2;
    SafeObject<RVLabelTTF> m_txt3;
    SafeObject<engine::Node> m_historyNode;
    SafeObject<engine::Node> m_kingNode;
    SafeObject<RVUserHImgNode> portraitLoader;
    FightInfo* record = nullptr;
    int rowIndex = 0;
};
