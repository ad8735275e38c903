// The building upgrade and construction dialog with its lines: the requirement rows (a busy build queue,
// prerequisite buildings, resources, items), the compact cost rows of the building choice cards, the next-level
// parameter lines and the after-upgrade rows. The window sends nothing itself: the building controller does.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

#include <array>
#include <string>
#include <vector>

class BuildDataInfoFun;
class RVLabel;

namespace engine {
class ControlButton;
class Scale9Sprite;
class ScrollView;
class Sprite;
} // namespace engine

/// One requirement line of a window that asks the player to pay or prepare something first.
class UpgradeCell : public engine::Node, public engine::TouchDelegate, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "ResUpItem02";
    enum Kind { kResource = 0, kItem = 1, kBuilding = 2, kTime = 3, kReward = 4, kResearch = 5 };
    /// The windows that make rows, by what the row does for them.
    enum WindowKind { kNoWindow = 0, kResearchPopup = 1, kUpgradeWindow = 2, kTileOpenWindow = 3 };
    static constexpr int kTouchPriority = 1;
    static constexpr float kUpgradeWidth = 459;

    static UpgradeCell* create(int kind, int id, int amount, bool haveAndNeed);
    ~UpgradeCell() override;

    void setTouchNode(engine::Node* touchArea, int contextId, int windowKind);
    /// The look of the upgrade window's list.
    void setCellForUpgrade();
    void showGreyBGForUpgrade(bool show);
    void setContentWidthForUpgrade(float width);
    void setCreateBuildInfo(int first, int second);
    void refresh();
    void onEnterFrame(float elapsed);
    /// The not-enough background while it shows: the tutorial's resource target.
    engine::Node* getGuideNode() const;
    void rectCallBack(engine::Ref* object);
    void spdCallBack();

    bool isMet() const { return m_met; }
    int getKind() const { return m_kind; }
    int getId() const { return m_id; }
    int getTargetBuilding() const { return m_targetBuilding; }
    RVLabel* getNameLabel() const { return m_nameLabel; }
    RVLabel* getValueLabel() const { return m_valueLabel; }
    engine::Sprite* getButtonImage() const { return m_btn; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    UpgradeCell() = default;
    bool initCell(int kind, int id, int amount, bool haveAndNeed);
    void onButtonAction();
    void openResourceItems();
    void moveToTargetBuilding();

    int m_kind = 0;
    int m_id = 0;
    int m_amount = 0;
    bool m_haveAndNeed = false;
    bool m_met = true;
    engine::Node* m_touchArea = nullptr;
    int m_contextId = 0;
    int m_windowKind = kNoWindow;
    int m_targetBuilding = 0;
    std::string m_createBuildText;
    int m_enterCount = 0;
    int m_remainingSeconds = 0;
    std::string m_timeCaption;

    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Node> m_node;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_valueLabel;
    SafeObject<RVLabel> m_value2Label;
    SafeObject<engine::Sprite> m_btn;
    SafeObject<engine::Node> m_touchBtn;
    SafeObject<engine::Scale9Sprite> m_notEnoughBG;
    SafeObject<engine::Scale9Sprite> m_rectPic;
    SafeObject<engine::Scale9Sprite> m_greyBG9Spr;
};

/// The compact cost row of a building choice card: an icon, one amount and an add button.
class UpgradeCell01 : public engine::Node, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "ResUpItem";

    static UpgradeCell01* create(int kind, int id, int amount, const std::string& context, bool haveAndNeed,
                                 float maxButtonX);
    ~UpgradeCell01() override;

    void refresh();
    void onEnterFrame(float elapsed);
    void onAddResClick();

    bool isMet() const { return m_met; }
    RVLabel* getValueLabel() const { return m_valueLabel; }
    engine::ControlButton* getButton() const { return m_btn; }

    void onEnter() override;
    void onExit() override;

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    UpgradeCell01() = default;
    bool initCell(int kind, int id, int amount, const std::string& context, bool haveAndNeed, float maxButtonX);

    int m_kind = 0;
    int m_id = 0;
    int m_amount = 0;
    std::string m_context;
    bool m_haveAndNeed = false;
    float m_maxButtonX = 1024;
    bool m_met = true;
    int m_enterCount = 0;

    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_valueLabel;
    SafeObject<engine::ControlButton> m_btn;
};

/// A caption line of a requirement list.
class UpgradeTitleCell : public engine::Node, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "ResourceTitleItemEx";

    static UpgradeTitleCell* create(const std::string& caption);
    RVLabel* getTitleLabel() const { return m_titleLabel; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    UpgradeTitleCell() = default;
    bool initCell(const std::string& caption);

    SafeObject<RVLabel> m_titleLabel;
};

/// One parameter that the next level changes: an icon or a name, the current value, an arrow and the next value.
class UpgradeResUpItem : public engine::Node, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "UpgradeResUpItem";

    static UpgradeResUpItem* create(int code, const std::string& current, const std::string& next, bool iconForm);
    void setLabelPos(float offset);

    RVLabel* getBeforeLabel() const { return m_beforeLabel; }
    RVLabel* getAfterLabel() const { return m_afterLabel; }
    RVLabel* getDesLabel() const { return m_desLabel; }
    engine::Node* getPicNode() const { return m_picNode; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    UpgradeResUpItem() = default;
    bool initItem(int code, const std::string& current, const std::string& next, bool iconForm);

    SafeObject<RVLabel> m_afterLabel;
    SafeObject<RVLabel> m_beforeLabel;
    SafeObject<engine::Sprite> m_arrowSprite;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_desLabel;
};

/// Raises one building by a level, normally or instantly for gold; with a position of 1 or more it builds a type
/// on that position instead.
class BuildLevelUpWindow : public engine::Creatable<BuildLevelUpWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "StructureLevelUpWindow";
    static constexpr int kRequirementHolders = 5;
    static constexpr int kParaLines = 5;
    static constexpr int kTouchPriority = 1;

    BuildLevelUpWindow();
    ~BuildLevelUpWindow() override;

    virtual bool init(int buildingId, int position);
    void onEnter() override;
    void onExit() override;

    void updateInfo(engine::Ref* object = nullptr);
    engine::Node* getGuideNode(int key, const std::string& name);

    void onCreateOrUpClick();
    void onInstantClick();
    void onClickCloseBtn();
    void createOrUpClick();
    void onOkUp();
    void onLastUp();
    void instantClick();
    void showWarningInstantUp();
    void onOkInstantUp();
    void closeView(engine::Ref* object = nullptr);
    void onGotoSpdView();
    void onYesRent();

    void updateParasInfo();
    void setAfterUpgradeInfo(BuildDataInfoFun record);
    void clrAfterUpgradeInfo();
    static std::string getLabelByNextParaType(int code);
    /// "+" (with the flag) and the difference of the leading integers of the two texts, then "%" (with the flag).
    static std::string riseText(const std::string& current, const std::string& next, bool percent, bool plus);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override {}

    // --- read by tests and the gallery -------------------------------------------------------------------------------
    bool isConstruction() const { return m_position >= 1; }
    int getTotalGold() const { return m_totalGold; }
    int getExtraGold() const { return m_extraGold; }
    int getBuildSeconds() const { return m_buildSeconds; }
    int getQueueId() const { return m_queueId; }
    int getMissing(int resource) const;
    int getMissingItem() const { return m_missingItem; }
    /// Every requirement row made by the last refresh, the ones without a holder included.
    const std::vector<SafeObject<UpgradeCell>>& getRows() const { return m_rows; }
    engine::Node* getRequireHolder(int index) const;
    engine::ControlButton* getUpButton() const { return m_upBtn; }
    engine::ControlButton* getInstantButton() const { return m_instantBtn; }
    RVLabel* getGoldLabel() const { return m_inBtnGoldNum; }
    engine::Sprite* getGoldIcon() const { return m_inBtnGoldIcon; }
    RVLabel* getParaName(int line) const;
    RVLabel* getParaNext(int line) const;
    engine::Node* getParaNode(int line) const;
    RVLabel* getAfterDescribLabel() const { return m_afterDescribLabel; }
    RVLabel* getNextMsgLabel() const { return m_nextMsgLabel; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void addRequirementRow(int kind, int first, int second);
    void showParaLine(int line, const std::string& name, const std::string& current, const std::string& next,
                      bool percent = false, bool plus = true);
    /// Whether the main building's level asks the protection question first.
    bool asksShieldQuestion() const;
    void recordReturnView();
    /// The building's record, or for a type to be built a record made from the type's row.
    BuildDataInfoFun currentRecord() const;

    int m_buildingId = 0;
    int m_position = 0;
    int m_totalGold = 0;
    int m_extraGold = 0;
    int m_buildSeconds = 0;
    int m_enterCount = 0;
    int m_queueId = 0x7FFF;
    int m_rentSeconds = 0;
    int m_missingIron = 0;
    int m_missingFood = 0;
    int m_missingWood = 0;
    int m_missingStone = 0;
    int m_missingItem = 0;
    int m_highestLevel = 0;
    bool m_prerequisitesPresent = true;
    size_t m_nextHolder = 0;
    std::vector<SafeObject<UpgradeCell>> m_rows;
    SafeObject<engine::ScrollView> m_scrollView;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::ControlButton> m_upBtn;
    SafeObject<engine::ControlButton> m_instantBtn;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_inBtnNode;
    SafeObject<engine::Node> m_btnNode;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<RVLabel> m_btnMsgLabel;
    SafeObject<RVLabel> m_inBtnGoldNum;
    SafeObject<engine::Sprite> m_inBtnGoldIcon;
    SafeObject<RVLabel> m_lvLabel;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_nextLabel;
    SafeObject<RVLabel> m_nextLvLabel;
    SafeObject<RVLabel> m_nextMsgLabel;
    SafeObject<RVLabel> m_upBtnMsgLabel;
    SafeObject<RVLabel> m_demandLabel;
    std::array<SafeObject<engine::Node>, kParaLines> m_paraNode;
    std::array<SafeObject<RVLabel>, kParaLines> m_paraName;
    std::array<SafeObject<RVLabel>, kParaLines> m_paraNum;
    std::array<SafeObject<RVLabel>, kParaLines> m_nextNum;
    SafeObject<RVLabel> m_afterDescribLabel;
    SafeObject<RVLabel> m_afterUpgradeLabel;
    SafeObject<RVLabel> m_upgradeRequireLabel;
    SafeObject<engine::Node> m_1from3Node;
    SafeObject<engine::Node> m_2from3Node;
    SafeObject<engine::Node> m_3from3Node;
    SafeObject<engine::Node> m_1from2Node;
    SafeObject<engine::Node> m_2from2Node;
    SafeObject<engine::Node> m_1from1Node;
    std::array<engine::Node*, kRequirementHolders> m_requireNodes{};
    SafeObject<engine::Node> m_buildNode;
    SafeObject<engine::Node> m_touchNode;
};
