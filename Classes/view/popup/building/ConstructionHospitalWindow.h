// The hospital: the page that lists the wounded soldiers by kind and heals the chosen ones with resources (buying
// what is short with gold) or at once with gold, its soldier row, and the page that stands in for it while a heal
// runs.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "model/BuildDataInfoFun.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/TableViewCell.h"

#include <cstdint>
#include <string>
#include <vector>

class RVLabel;
class SliderBar;
class cureInfo;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

/// What the chosen wounded soldiers cost to heal, as the hospital shows and sends it.
struct HealingCost {
    int64_t food = 0;
    int64_t wood = 0;
    int64_t iron = 0;
    int64_t stone = 0;
    int seconds = 0;
    /// The gold of an instant heal: the missing resources and the whole heal time.
    int instantGold = 0;
    /// The gold of the missing resources alone: what a heal with resources carries.
    int resourceGold = 0;

    static HealingCost ofSelection();
};

class ConstructionHospitalWindow : public engine::Creatable<ConstructionHospitalWindow, BasePopWindow>,
                                   public RVMultiColTableViewDataSource,
                                   public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "StructureHospitalWindow";

    ConstructionHospitalWindow();
    ~ConstructionHospitalWindow() override;

    virtual bool init(const BuildDataInfoFun& record);
    void onEnter() override;
    void onExit() override;

    void refreshView();
    void refreshTreatNum();
    void resetTreatNum();
    void healthCallBack();
    void selectAllHandler();
    /// Mode 0 heals with resources, mode 1 at once with gold.
    void treat(int mode);
    void confirmCallBack();
    bool checkEmptyQuene() const;
    void sendCommand(int mode);
    void instantCallBack();
    void generateArr();
    void setNumText();
    void showPorgress() {}
    std::string getPicPath() const;

    engine::Size gridSizeForTable(RVMultiColTableView* table) override;
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return 1; }
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    const std::vector<std::string>& getRowKeys() const { return m_rowKeys; }
    int getHealTime() const { return m_healTime; }
    RVMultiColTableView* getTable() const { return m_table; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void setTitles();
    void openResourceItems(int kind);
    /// The hospital's building id: the key under which the building controller keeps it.
    int hospitalKey() const;

    BuildDataInfoFun m_record;
    std::vector<std::string> m_rowKeys;
    int m_healTime = 0;
    SafeObject<RVMultiColTableView> m_table;

    SafeObject<engine::ControlButton> m_allBtn;
    SafeObject<engine::ControlButton> m_instantBtn;
    SafeObject<engine::ControlButton> m_healthBtn;
    SafeObject<engine::ControlButton> m_selectBtn;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<RVLabel> m_woodText;
    SafeObject<RVLabel> m_stoneText;
    SafeObject<RVLabel> m_ironText;
    SafeObject<RVLabel> m_foodText;
    SafeObject<RVLabel> m_totalText;
    SafeObject<RVLabel> m_troopTextTitle;
    SafeObject<RVLabel> m_troopText;
    SafeObject<RVLabel> m_troopFullText;
    SafeObject<RVLabel> m_healInstantBtnText;
    SafeObject<RVLabel> m_goldText;
    SafeObject<engine::Node> m_woodNode;
    SafeObject<engine::Node> m_stoneNode;
    SafeObject<engine::Node> m_ironNode;
    SafeObject<engine::Node> m_foodNode;
    SafeObject<RVLabel> m_woodLabel;
    SafeObject<RVLabel> m_stoneLabel;
    SafeObject<RVLabel> m_ironLabel;
    SafeObject<RVLabel> m_foodLabel;
    SafeObject<RVLabel> m_selText;
    SafeObject<RVLabel> m_selectLabel;
    SafeObject<engine::ControlButton> m_woodIcon;
    SafeObject<engine::ControlButton> m_foodIcon;
    SafeObject<engine::ControlButton> m_ironIcon;
    SafeObject<engine::ControlButton> m_stoneIcon;
    SafeObject<engine::Sprite> m_yesSprite;
    SafeObject<RVLabel> m_healthLabel;
    SafeObject<RVLabel> m_timeText;
    SafeObject<RVLabel> m_noJnjureTxt;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Node> m_sideBottomNode;
    SafeObject<engine::Scale9Sprite> m_sideLeft;
    SafeObject<engine::Scale9Sprite> m_sideRight;
    SafeObject<engine::Node> m_noHurtNode;
    SafeObject<engine::Node> m_noHurtBgNode;
    SafeObject<engine::Node> m_hurtBgNode;
};

/// One soldier kind of the hospital list: how many of its wounded to heal, on a slider, with one more and one fewer
/// and a number box. The count is kept as a whole number in the kind's hospital record.
class ConstructionHospitalCell : public engine::Creatable<ConstructionHospitalCell, engine::TableViewCell>,
                                 public LayoutBinder,
                                 public engine::EditBoxDelegate {
public:
    static constexpr std::string_view kLayout = "HospitalWindow";
    static constexpr int kMaxDigits = 12;

    ConstructionHospitalCell();
    ~ConstructionHospitalCell() override;

    /// The record lives in the world state's hospital map; the row must not outlive it.
    virtual bool init(cureInfo* record, int buildingId);
    void setData(cureInfo* record);
    void refreshView();
    void sliderCallBack(engine::Ref* sender, engine::ControlEvent event);
    void refreshNum();
    void onAddClick();
    void onSubClick();
    void onInfoClick();
    void onFireClick();
    void editBoxReturn(engine::EditBox* box) override;
    void treatAll(float value);

    /// The hospital record of the row's kind, as the world state holds it now; null without one.
    cureInfo* getRecord() const;
    SliderBar* getSlider() const { return m_slider; }
    engine::EditBox* getEditBox() const { return m_editBox; }
    engine::ControlButton* getSubButton() const { return m_subBtn; }
    engine::ControlButton* getAddButton() const { return m_addBtn; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// Chooses exactly `count` of the wounded and moves the slider to it.
    void chooseCount(int count);

    /// The row shows the record of this kind, looked up afresh, so that it never holds a record the world state has
    /// dropped; empty for no record.
    std::string m_kindId;
    bool m_hasRecord = false;
    int m_buildingId = 0;
    /// The whole count that a slider move made by the row stands for, so that no float rounding changes it.
    int m_pendingCount = -1;
    SafeObject<SliderBar> m_slider;
    engine::EditBox* m_editBox = nullptr;

    SafeObject<engine::Node> m_editBoxNode;
    SafeObject<engine::Node> m_armyIconContainer;
    SafeObject<engine::Node> m_sliderContainer;
    SafeObject<engine::Node> m_bg;
    SafeObject<RVLabel> m_nameText;
    SafeObject<RVLabel> m_numText;
    SafeObject<RVLabel> m_numMaxText;
    SafeObject<engine::ControlButton> m_subBtn;
    SafeObject<engine::ControlButton> m_addBtn;
    SafeObject<engine::Scale9Sprite> m_sliderBg;
    SafeObject<engine::Node> m_bgNode;
};

/// Stands in for the hospital while a heal runs: the time left, a bar, and the gold of finishing it now.
class HealthingView : public engine::Creatable<HealthingView, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "HealthingView";

    HealthingView();
    ~HealthingView() override;

    virtual bool init(int buildingId);
    void onEnter() override;
    void onExit() override;

    void updateInfo();
    void onEnterFrame(float elapsed);
    void onInstantClick();

    int getGoldCost() const { return m_goldCost; }
    int getRemaining() const { return m_remaining; }
    int getTotal() const { return m_total; }
    int getHealQueueId() const { return m_healQueueId; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_goldCost = 0;
    int m_buildingId = 0;
    int m_healQueueId = 0;
    int m_total = 0;
    int m_remaining = 0;

    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Node> m_btnNode;
    SafeObject<RVLabel> m_msgLabel;
    SafeObject<engine::Scale9Sprite> m_timeBar;
    SafeObject<engine::ControlButton> m_instantBtn;
    SafeObject<RVLabel> m_btnMsgLabel;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<RVLabel> m_inBtnGoldNum;
    SafeObject<engine::Node> m_mainNode;
};
