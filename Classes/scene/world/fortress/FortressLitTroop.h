#pragma once
// The troops stationed in the player's alliance fortress: one row per march with its commander and its soldier
// kinds two to a row, under the alliance's flag and name, the garrison's power and soldiers, and a button that sends
// a march there.

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"
#include "view/guiExt/BoxBase.h"
#include "view/popup/BasePopWindow.h"

#include "DseWorldPoint.pb.h"

#include "engine/base/Array.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <array>

namespace engine {
class Dictionary;
}

/// One march of the garrison.
class FortressCampCell : public engine::Creatable<FortressCampCell, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr const char* kLayout = "FortCampItem";

    bool init();
    /// Shows this march only: a reused row drops what the previous march put into it.
    void setData(engine::Dictionary* march);
    void onSendBackClick(engine::Ref* sender, engine::ControlEvent event) {}
    // A row reacts to nothing: entering and leaving the screen are not passed on to its children.
    void onEnter() override {}
    void onExit() override {}

    std::string leaderId;
    engine::Node* mainNode() const { return m_mainNode; }
    BlockBox* soldierGrid() const { return m_grid; }
    engine::Node* leaderFlag() const { return m_genenalFlag; }

private:
    void bindLayout(LayoutBindings& bind) override;

    engine::Dictionary* m_march = nullptr;
    SafeObject<BlockBox> m_grid;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Sprite> m_genenalFlag;
    SafeObject<RVLabel> m_levelTTF;
    SafeObject<RVLabel> m_nameTTF;
    SafeObject<RVLabel> m_numTTF;
    SafeObject<engine::ControlButton> m_sendBack;
    float m_mainNodeY = 0;
};

class FortressLitTroop : public engine::Creatable<FortressLitTroop, BasePopWindow>,
                         public engine::TableViewDataSource,
                         public DefaultTableViewDelegate {
public:
    static constexpr const char* kLayout = "FortCampWindow";
    static constexpr const char* kPointNotice = "dseWorldPointBack";
    static constexpr const char* kMarchNotice = "WORLD_GET_MARCH";
    static constexpr int kSheet = 205;
    /// The alliance pages' sheet, which holds the alliance flags.
    static constexpr int kFlagSheet = 505;
    static constexpr int kTabs = 4;

    ~FortressLitTroop() override;
    virtual bool init(const std::string& allianceId);
    void onEnter() override;
    void onExit() override;

    void onWorldPointBack(engine::Ref* object);
    void onMarchBack(engine::Ref* object);
    void onHelpClick(engine::Ref* sender, engine::ControlEvent event);
    void onTab1Click();
    void onTab2Click();
    void onTab3Click();
    void onTab4Click();

    engine::Size cellSizeForTable(engine::TableView* table) override { return {0, 0}; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// The height of a row of a march with that many soldier kinds.
    static float rowHeight(size_t soldierKinds);
    const std::string& garrisonLeader() const { return m_leaderId; }
    engine::Array* marches() const { return m_marches; }
    int64_t totalPower() const { return m_power; }
    int64_t totalSoldiers() const { return m_soldiers; }
    engine::TableView* table() const { return m_table; }

private:
    void bindLayout(LayoutBindings& bind) override;
    int32_t fortressIndex() const;

    std::string m_allianceId = "0";
    std::string m_leaderId;
    DseWorldPoint m_point;
    int64_t m_power = 0;
    int64_t m_soldiers = 0;
    SafeObject<engine::Array> m_marches;
    SafeObject<engine::TableView> m_table;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::Node> m_scrollArea;
    std::array<SafeObject<engine::Sprite>, kTabs> m_select;
    SafeObject<engine::Sprite> m_allianFlag;
    SafeObject<RVLabel> m_stateTxt;
    SafeObject<RVLabel> m_trainTxt;
    SafeObject<RVLabel> m_moveTxt;
    SafeObject<RVLabel> m_prisonerTxt;
    SafeObject<RVLabel> m_targetTitle;
    SafeObject<RVLabel> m_teamPower;
    SafeObject<RVLabel> m_teamNum;
    SafeObject<RVLabel> m_gatherLabel;
    SafeObject<RVLabel> m_gatherNum;
    SafeObject<engine::ControlButton> m_HelpBtn;
    SafeObject<engine::Scale9Sprite> m_sideBar9Spr;
};
