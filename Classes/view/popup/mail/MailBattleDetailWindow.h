// The detail table of a battle report: the column header, the attacker's section (its title, the attacking player's
// block of troop lines and one block per player who helped), the defender's section (its title, the defending
// player's block with towers, fortifications and troops, and its helpers' blocks) and the notice that the
// defender's protection was activated. A tap outside the table closes it.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

class MailDataInfo;
class NormalDataInfo;
class RVLabel;

namespace engine {
class Scale9Sprite;
}

/// One line of a player's block: a troop kind, a fortification, a tower or the general kills.
class DetailBattleCell : public engine::Creatable<DetailBattleCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "DetailArmyCell";
    static constexpr int kHeadSize = 90;

    ~DetailBattleCell() override = default;
    virtual bool init(const std::string& name, const std::string& count, const std::string& lost,
                      const std::string& kill, const std::string& hurt, const std::string& head,
                      const std::string& level);

    RVLabel* getNameText() const { return m_nameTxt; }
    RVLabel* getCountText() const { return m_numTxt; }
    RVLabel* getLostText() const { return m_lostTxt; }
    RVLabel* getKillText() const { return m_killTxt; }
    RVLabel* getHurtText() const { return m_hurtTxt; }
    engine::Node* getHeadNode() const { return m_picHead; }
    engine::Node* getLevelNode() const { return m_levelSprNode; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_numTxt;
    SafeObject<RVLabel> m_lostTxt;
    SafeObject<RVLabel> m_killTxt;
    SafeObject<RVLabel> m_hurtTxt;
    SafeObject<engine::Node> m_picHead;
    SafeObject<engine::Node> m_levelSprNode;
};

/// A general's bust with the name and the kill count; the bust shows once the general's sheet has loaded.
class GeneralItemCell : public engine::Creatable<GeneralItemCell, engine::Node> {
public:
    static constexpr int kBustSize = 200;

    virtual bool init(NormalDataInfo* general, int kills);
    void asyResHandler(engine::Ref* object);

    RVLabel* getNameLabel() const { return m_nameLabel; }
    RVLabel* getKillLabel() const { return m_killLabel; }

private:
    SafeObject<NormalDataInfo> m_general;
    int m_kills = 0;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_killLabel;
};

/// One row of the table, drawn from a row dictionary of the window.
class MailPlayerCell : public engine::Creatable<MailPlayerCell, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "MailBattleResultView";
    static constexpr int kLineHeight = 120;
    static constexpr int kBlockHeight = 200;

    MailPlayerCell();
    ~MailPlayerCell() override;

    virtual bool init(engine::Dictionary* row, bool first, bool second);
    /// Redraws the row; safe on a reused row.
    void setCellData(engine::Dictionary* row, bool first, bool second);
    int getdh() const { return m_dh; }

    engine::Node* getListNode() const { return m_listNode; }
    engine::Node* getTitleNode() const { return m_titleNode; }
    engine::Node* getTipNode() const { return m_tipNode; }
    engine::Node* getCellTitleNode() const { return m_cellTitleNode; }
    engine::Node* getCellNode() const { return m_cellNode; }
    engine::Node* getEndNode() const { return m_endNode; }
    engine::Scale9Sprite* getFrame() const { return m_kuangBG; }
    engine::Scale9Sprite* getBackground() const { return m_bg; }
    engine::Scale9Sprite* getAttackerMark() const { return m_atkFlag; }
    engine::Scale9Sprite* getDefenderMark() const { return m_dftFlag; }
    RVLabel* getTitleText() const { return m_titleText; }
    RVLabel* getPlayerName() const { return m_playerNameTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void drawBlock(engine::Dictionary* row);
    void setBlockHeight(int height);

    engine::Dictionary* m_row = nullptr;
    bool m_first = true;
    bool m_second = false;
    int m_dh = 0;

    SafeObject<engine::Node> m_tipNode;
    SafeObject<RVLabel> m_tipTitleText;
    SafeObject<RVLabel> m_numTxt;
    SafeObject<RVLabel> m_lostTxt;
    SafeObject<RVLabel> m_killTxt;
    SafeObject<RVLabel> m_hurtTxt;
    SafeObject<engine::Node> m_cellTitleNode;
    SafeObject<RVLabel> m_titleText;
    SafeObject<engine::Node> m_cellNode;
    SafeObject<engine::Scale9Sprite> m_atkFlag;
    SafeObject<engine::Scale9Sprite> m_dftFlag;
    SafeObject<RVLabel> m_playerNameTxt;
    SafeObject<engine::Node> m_listNode;
    SafeObject<engine::Node> m_titleNode;
    SafeObject<engine::Scale9Sprite> m_kuangBG;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Node> m_endNode;
    SafeObject<RVLabel> m_endTxt;
    SafeObject<RVLabel> m_nameTxt;
};

class MailBattleDetailWindow : public engine::Creatable<MailBattleDetailWindow, BasePopWindow>,
                               public engine::TableViewDataSource {
public:
    static constexpr std::string_view kLayout = "MailBattleDetailView";
    static constexpr float kRowWidth = 610;
    static constexpr int kCommonAtlas = 205;

    MailBattleDetailWindow();
    ~MailBattleDetailWindow() override;

    virtual bool init(MailDataInfo* mail);
    /// Builds the row dictionaries again from the record.
    void getGenerateData();
    void btnCloseHandler();

    /// The height of a row by its dictionary.
    static int rowHeight(engine::Dictionary* row);

    engine::Size cellSizeForTable(engine::TableView* table) override { return {kRowWidth, 500}; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    engine::Array* getRows() const { return m_rows; }
    engine::TableView* getTableView() const { return m_tableView; }
    engine::Node* getInfoContainer() const { return m_infoContainer; }

private:
    void bindLayout(LayoutBindings& bind) override;

    // Held: the record may leave the mail list (deleted, or the list read again) while the report is open, and a
    // plain pointer would then point at a freed record.
    SafeObject<MailDataInfo> m_mail;
    SafeObject<engine::Array> m_rows;
    SafeObject<engine::TableView> m_tableView;

    SafeObject<engine::Node> m_infoContainer;
    SafeObject<RVLabel> m_upTitle;
    SafeObject<engine::ControlButton> m_btnClose;
};
