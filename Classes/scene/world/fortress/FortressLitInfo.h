#pragma once
// The information of a small fortress: its name and place, the bonus its holder gets, who holds it or how long its
// protection lasts with a live count-down, and its guard troops; a second tab lists its battles, newest first.

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"
#include "model/WorldCityInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

class FortressLitInfo : public engine::Creatable<FortressLitInfo, BasePopWindow>,
                        public engine::TableViewDataSource,
                        public DefaultTableViewDelegate {
public:
    static constexpr const char* kLayout = "FortWindow";
    static constexpr int kSheet = 205;
    static constexpr int kGuardSlots = 4;
    static constexpr float kRowWidth = 640;
    static constexpr float kMinTextHeight = 56;
    static constexpr float kRowExtra = 48;

    ~FortressLitInfo() override;
    virtual bool init(const WorldCityInfo& tile);
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    void fillDownNode();
    void onTab1Click(engine::Ref* sender, engine::ControlEvent event);
    void onTab2Click(engine::Ref* sender, engine::ControlEvent event);
    void callHistoryDataBack(engine::Ref* object);
    void onHelpClick(engine::Ref* sender, engine::ControlEvent event);
    void onCloseClick(engine::Ref* sender, engine::ControlEvent event);

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override { return {0, 0}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    /// The sentence of a battle of this kind between the two display names; empty for an unknown kind.
    static std::string eventSentence(int type, const std::string& attacker, const std::string& defender);
    engine::Array* records() const { return m_records; }
    engine::TableView* table() const { return m_table; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void showState();
    void sendAreaRefresh();
    bool heldByAlliance() const;

    SafeObject<engine::ControlButton> m_Tab1;
    SafeObject<engine::ControlButton> m_Tab2;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_recordNode;
    SafeObject<engine::Node> m_infoNode;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::Node> m_scrollArea;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_flagNode;
    std::array<SafeObject<engine::Node>, kGuardSlots> m_armyIcon;
    std::array<SafeObject<engine::Node>, kGuardSlots> m_army;
    SafeObject<RVLabel> m_collectionNum;
    SafeObject<RVLabel> m_collectionText;
    SafeObject<RVLabel> m_titleText;
    SafeObject<RVLabel> m_enemyText1;
    SafeObject<RVLabel> m_enemyText2;
    SafeObject<RVLabel> m_noRecordText;
    std::array<SafeObject<RVLabel>, kGuardSlots> m_numTxt;
    SafeObject<RVLabel> m_enemytipsText1;
    SafeObject<RVLabel> m_enemytipsText2;
    SafeObject<RVLabel> m_measureLabel;
    SafeObject<engine::ControlButton> m_tipBtn;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::Sprite> m_tridentIcon;
    SafeObject<engine::Sprite> m_protectIcon;
    SafeObject<engine::Sprite> m_tridentcornerIcon;
    SafeObject<engine::TableView> m_table;
    SafeObject<engine::Array> m_records;
    /// A copy: the tile cache may drop its record while the window is open.
    WorldCityInfo m_tile;
};
