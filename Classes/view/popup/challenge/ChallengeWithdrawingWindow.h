// The troops on their way back from a challenge, each with its icon, name and count, and the time until they are
// home. Nothing opens it but the main window's handler for it, which no button calls.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// A row of one thing with an icon, a name and an amount; a reward adds its number badge and quality frame.
class ChallengeWithdrawingCell : public engine::Creatable<ChallengeWithdrawingCell, engine::TableViewCell>,
                                 public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "ChallengeBackItem";
    static constexpr int kIconSize = 52;
    static constexpr float kBadgeBox = 60;

    virtual bool init();
    void setData(const std::string& name, const std::string& icon, int amount);
    void setItemLabel(int itemId);
    void setItemQuality(const std::string& background);

    engine::Node* getIconNode() const { return iconNode; }
    RVLabel* getNumTxt() const { return m_numTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> iconNode;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_numTxt;
};

class ChallengeWithdrawingWindow : public engine::Creatable<ChallengeWithdrawingWindow, BasePopWindow>,
                                   public engine::TableViewDataSource {
public:
    static constexpr std::string_view kLayout = "ChallengeBack";
    static constexpr engine::Size kRowSize{426, 90};
    static constexpr int kSheet = 205;

    struct UnitData {
        std::string name;
        std::string icon;
        int32_t count = 0;
    };

    ChallengeWithdrawingWindow();
    ~ChallengeWithdrawingWindow() override;

    virtual bool init();
    void onClose();
    void onYes();
    void onTimer(float elapsed);

    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override { return kRowSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    const std::vector<std::unique_ptr<UnitData>>& getTroops() const { return m_troops; }
    engine::TableView* getTable() const { return m_table; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::vector<std::unique_ptr<UnitData>> m_troops;
    SafeObject<engine::TableView> m_table;
    DefaultTableViewDelegate m_tableDelegate;
    int32_t m_recoveryTime = 0;

    SafeObject<RVLabel> m_titleTxt;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::Node> m_scrollArea;
    SafeObject<engine::ControlButton> m_trainBtn;
    SafeObject<engine::Sprite> m_costTimeIcon;
    SafeObject<RVLabel> m_timeTxt;
    SafeObject<RVLabel> m_aloneTxt;
};
