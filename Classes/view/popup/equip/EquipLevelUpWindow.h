// Levels up one piece of equipment by feeding it other pieces that are not worn and units of experience items: the
// piece with its bonuses and experience bar, the materials to pick, the preview of what they add, and the request.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <string_view>

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine
class EquipStructure;
class RVLabel;
class RVLabelTTF;
class WaitingPanel;

class EquipLevelUpWindow : public engine::Creatable<EquipLevelUpWindow, BasePopWindow>,
                           public engine::TableViewDataSource,
                           public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "EquipLevelupWindow";
    static constexpr float kRowWidth = 580;
    static constexpr float kRowHeight = 130;
    /// The experience items, in the order they are listed.
    static constexpr int kExperienceItems[] = {201001, 201002, 201003};

    EquipLevelUpWindow();
    ~EquipLevelUpWindow() override;

    static EquipLevelUpWindow* create(EquipStructure* piece);
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void showEquips(bool unused);
    engine::Array* getShowItemList();
    static bool shortEquipOrItem(engine::Ref* a, engine::Ref* b);
    void onLevelupClick();
    void reflushEquipsByDse(engine::Ref* object);
    void onAnimi1Complete();
    void onAnimi2Complete();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }

    engine::Size cellSizeForTable(engine::TableView* table) override { return {kRowWidth, kRowHeight}; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override
    {
        return {kRowWidth, kRowHeight};
    }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    EquipStructure* getPiece() const { return m_piece; }
    engine::Array* getShownList() const { return m_shownList; }
    engine::Dictionary* getSelected() const { return m_selected; }
    int getRunningExperience() const { return m_runningExp; }
    engine::TableView* getTableView() const { return m_tableView; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// The experience the piece needs at its level.
    int need() const;
    void showPreview();
    /// Takes the piece of the kept id again from the equipment records; false when it is gone.
    bool refetchPiece();
    void dropWaitingPanel();

    SafeObject<EquipStructure> m_piece;
    int m_pieceId = -1;
    int m_levelBefore = 0;
    int m_runningExp = 0;
    SafeObject<engine::Array> m_itemUnits;
    SafeObject<engine::Array> m_shownList;
    SafeObject<engine::Dictionary> m_selected;
    SafeObject<WaitingPanel> m_waitingPanel;
    SafeObject<engine::Sprite> m_specialMarker;
    SafeObject<engine::TableView> m_tableView;

    SafeObject<engine::ControlButton> m_levelupButton;
    SafeObject<engine::Scale9Sprite> m_shadowNode;
    SafeObject<engine::Node> m_scrollArea;
    SafeObject<engine::Node> m_topNode;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::Node> m_effNode1;
    SafeObject<engine::Node> m_effNode2;
    SafeObject<engine::Node> m_specialNode;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<RVLabel> m_equipName;
    SafeObject<RVLabel> m_attrName1;
    SafeObject<RVLabel> m_attrNum1;
    SafeObject<RVLabel> m_attrName2;
    SafeObject<RVLabel> m_attrNum2;
    SafeObject<RVLabelTTF> m_topTip;
    SafeObject<RVLabel> m_expTxt;
    SafeObject<engine::Scale9Sprite> m_expBar;
    SafeObject<engine::Scale9Sprite> m_expBarAdd;
    SafeObject<engine::Sprite> m_upArrow2;
};
