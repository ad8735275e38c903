// The academy's research page: the research under way with its count-down and speed-up, the category tabs and the
// tree of one category, its cells linked by lines; and the three popups a cell opens: the research of the next
// level, the research under way, and a research at its maximum level.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/input/TouchDelegate.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class LinePathNode;
class RVLabel;
struct ScienceCellInfo;

namespace engine {
class ControlButton;
class Layer;
class ParticleBatchNode;
class ParticleSystem;
class Scale9Sprite;
class ScrollView;
class Sprite;
} // namespace engine

/// The category badge behind a research icon.
const char* scienceBadgeFrame(int category);
/// An effect value of a research as the popups show it: the first "|" part of `para2` divided by 100, with one
/// decimal and "%" for percentages (`numType` 1), else rounded to a whole number.
std::string scienceEffectText(const std::string& para2, int numType);

/// The research page of the academy, a page under the HUD frame.
class ScienceListWindow : public engine::Creatable<ScienceListWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "ScienceListWindow";
    static constexpr int kPopupViewType = 5;
    static constexpr int kAcademyType = 403000;
    /// The lines and cells of the tree sit on a grid of these steps.
    static constexpr int kColumnStep = 80;
    static constexpr int kRowStep = 240;

    ScienceListWindow();
    ~ScienceListWindow() override;

    bool init(int buildingKey);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    void updateNowScienceInfo();
    /// Rebuilds the tree of the current category.
    void updateNowScienceInfo(engine::Ref* object);
    void updateScienceShowType(int page, const std::string& name, const std::string& icon);
    void showBtnSelectedByIndex(int page);
    /// Switches to a page; page 0 with the force flag closes the window on a later pass of the main loop.
    void playViewClose(int page, bool force);
    void closescienceView(engine::Ref* object);
    void showScienceUpTiming(bool show, bool rebuild);
    void setUpgradeCellIcon(int category, int rowId, int level);
    void onBtn1Click() { playViewClose(1, false); }
    void onBtn2Click() { playViewClose(2, false); }
    void onBtn3Click() { playViewClose(3, false); }
    void onBtn4Click() { playViewClose(4, false); }
    void onBtn5Click() {}
    void onDealCDClick();
    void onListFinishCostCD();
    void onScienceCellLocating();
    /// Scrolls the tree to the research's cell. Asked before the tree is built, the key waits for the first build.
    void setAttentionToCell(int researchKey);
    engine::Node* getUiGuideNode(const std::string& key, const std::string& value);
    void playViewBtnSmoking(float unused);
    void addPartToBatchNode(engine::ParticleSystem* system);
    void tick(float unused);

    // --- the tree ----------------------------------------------------------------------------------------------

    void addScienceListCell(int researchKey, const ScienceCellInfo& record);
    static engine::Vec2 getCellpByIndex(int column, int row);
    void newAddListLine(const std::vector<int>& keys, int unused);
    void drawListLinePath(engine::Vec2 source, LinePathNode* route, engine::ScrollView* view, int lowerTargets);

    int getCurrentCategory() const { return m_currentCategory; }
    int getTreeHeight() const { return m_treeHeight; }
    bool isBarShown() const { return m_barShown; }
    int getSpeedUpGold() const { return m_speedUpGold; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    const std::map<int, int>& getPageMap() const { return m_pageMap; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// The research under way: the first in key order whose end time is still to come.
    const ScienceCellInfo* runningResearch() const;
    int runningQueueId() const;
    void closeQueued(engine::Ref* object);
    void applyPendingAttention();

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_infoList;
    SafeObject<RVLabel> m_speedUpCostText;
    SafeObject<RVLabel> m_nameText;
    SafeObject<RVLabel> m_timeText;
    SafeObject<engine::Scale9Sprite> m_progrossBar;
    SafeObject<engine::Layer> m_particleLayer;
    std::vector<SafeObject<engine::ParticleBatchNode>> m_particleBatches;
    SafeObject<engine::ControlButton> m_scienceTab1;
    SafeObject<engine::ControlButton> m_scienceTab2;
    SafeObject<engine::ControlButton> m_scienceTab3;
    SafeObject<engine::ControlButton> m_scienceSpeedUpBtn;
    SafeObject<RVLabel> m_scienceProgressDesc2;
    SafeObject<engine::Node> m_scienceTimeNode;
    SafeObject<engine::Sprite> m_selecetPicBg;
    SafeObject<engine::Node> m_selecetPicNode;
    SafeObject<engine::Scale9Sprite> m_infoBg;
    SafeObject<engine::Node> m_infoBgNode;
    SafeObject<engine::Sprite> m_infoNewBg;
    SafeObject<engine::ScrollView> m_scrollView;
    int m_buildingKey = 0;
    int m_categoryCount = 0;
    std::string m_title;
    std::string m_subtitle;
    std::map<int, int> m_pageMap;
    int m_selectedPage = -1;
    bool m_entered = false;
    int m_currentCategory = -1;
    int m_treeHeight = 0;
    int m_barHiddenY = 0;
    bool m_barShown = false;
    int m_runningCategory = -1;
    int m_runningRowId = -1;
    int m_runningKey = -1;
    int m_remaining = 0;
    int m_speedUpGold = 0;
    bool m_badgePending = false;
    int m_listFullHeight = 0;
    /// A research key to scroll to once the tree has been built.
    int m_pendingAttention = 0;
};

/// One research of the tree: its icon in a category frame, its name and level, a bobbing mark while it can be
/// researched, and an effect while it runs. A tap opens the popup of its state.
class ScienceNewCells : public engine::Creatable<ScienceNewCells, RvAnimNode>, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "ScienceItemWindow";
    static constexpr int kIconTag = 121;
    static constexpr int kTouchPriority = 3;
    static constexpr float kDragLimit = 20;

    ScienceNewCells();
    ~ScienceNewCells() override;

    bool init(int researchKey, int x, int y, int category);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void setCellTouchNode(engine::Node* node) { m_touchArea = node; }
    void refreashCell(engine::Ref* object);
    void refreashCellState(engine::Ref* object) {}
    void onEnterFrame(float unused);
    void setCellAttention();

    int getResearchKey() const { return m_researchKey; }
    int getState() const { return m_state; }
    bool isEffectOn() const { return m_effectOn; }
    RVLabel* getLevelLabel() const { return m_lvLabel; }
    engine::Sprite* getLevelUpFlag() const { return m_levelUpFlg; }
    engine::Node* getParticleNode() const { return m_particleNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    const ScienceCellInfo* record() const;

    int m_researchKey = 0;
    int m_category = 0;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_lvLabel;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Sprite> m_bg;
    SafeObject<engine::Sprite> m_nameBg;
    SafeObject<engine::Sprite> m_levelBg;
    SafeObject<engine::Node> m_particleNode;
    SafeObject<engine::Sprite> m_picbg;
    SafeObject<engine::Sprite> m_levelUpFlg;
    SafeObject<engine::Node> m_root;
    engine::Node* m_touchArea = nullptr;
    float m_touchBeginY = 0;
    bool m_shownAvailable = false;
    bool m_iconBuilt = false;
    int m_state = 0;
    bool m_effectOn = false;
    int m_academyLevel = 0;
    std::vector<std::string> m_resourceNeeds;
    std::vector<std::string> m_buildingNeeds;
};

/// What the three research popups share: the research they show, the shade above the page, the tiled frame, and the
/// touches that end outside the frame, which close the popup.
class SciencePopupBase : public BasePopWindow {
public:
    int getResearchKey() const { return m_researchKey; }
    /// Takes every touch that the popup's buttons and rows leave; one that ends outside the frame closes the popup.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

protected:
    /// The popup base, the research and its row, the sheet and the layout; false when the popup base fails.
    bool initPopup(int researchKey, int category, std::string_view layout);
    /// Tiles the background over the frame, which a touch must end outside of to close the popup, and hides the
    /// details button.
    void showFrame(engine::Node* frame, engine::ControlButton* detailButton);
    /// Removes the popup through the popup stack.
    void closePopup();

    int m_researchKey = 0;
    int m_rowId = 0;
    int m_category = 0;

private:
    SafeObject<engine::Node> m_frame;
};

/// The research of a research's next level: its effects, requirements and time, with research and instant research.
class SciencePopupNewWindow : public engine::Creatable<SciencePopupNewWindow, SciencePopupBase> {
public:
    static constexpr std::string_view kLayout = "TechDevWindow";

    SciencePopupNewWindow();
    ~SciencePopupNewWindow() override;

    bool init(int researchKey, int category);
    void onEnter() override;

    void updateSciencePopInfo(engine::Ref* object);
    void onUpdatePopRes(int mode);
    void onChangePopBG(int unused);
    void onResearchClick();
    void lastScienceResearch();
    void onInstantFinishClick();
    void onFinishInstResearch();
    void onClickClose();
    void closeSciencePopView(engine::Ref* object);
    engine::ControlButton* getUiGuideNode(int key);

    int getInstantGold() const { return m_instantGold; }
    int getMissingGold() const { return m_missingGold; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    engine::ControlButton* getUpButton() const { return m_upBtn; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void addRequirement(int kind, int id, int amount, bool resourceRow, float& y, bool& met);

    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::ControlButton> m_instantBtn;
    SafeObject<engine::ControlButton> m_upBtn;
    SafeObject<engine::ControlButton> m_detailBtn;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Scale9Sprite> m_timeBar;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_desLabel;
    SafeObject<RVLabel> m_barLabel;
    SafeObject<RVLabel> m_curNumLabel;
    SafeObject<RVLabel> m_nextNumLabel;
    SafeObject<engine::Sprite> m_lockSpr;
    SafeObject<engine::Sprite> m_picbg;
    SafeObject<engine::Sprite> m_levelBarBg;
    SafeObject<engine::Sprite> m_bg;
    SafeObject<RVLabel> m_btnMsgLabel;
    SafeObject<RVLabel> m_inBtnGoldNum;
    SafeObject<RVLabel> m_timeStartLabel;
    SafeObject<engine::Node> m_infoNode;
    SafeObject<engine::Node> m_infoTimeNode;
    SafeObject<engine::Node> m_infoList;
    SafeObject<RVLabel> m_upDesc;
    SafeObject<RVLabel> m_upDetail;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_nextNode;
    SafeObject<engine::Node> m_bigNode;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Node> m_descNode;
    SafeObject<RVLabel> m_descTxt;
    int m_instantGold = 0;
    int m_missingGold = 0;
    int m_missingFood = 0;
    int m_missingWood = 0;
    int m_missingIron = 0;
    int m_missingSilver = 0;
};

/// A research under way: its count-down and the gold to finish it at once.
class SciencePopupTimeNewWindow : public engine::Creatable<SciencePopupTimeNewWindow, SciencePopupBase> {
public:
    static constexpr std::string_view kLayout = "ScienceUpTimeWindow";

    SciencePopupTimeNewWindow();
    ~SciencePopupTimeNewWindow() override;

    bool init(int researchKey, int category);
    void onEnter() override;
    void onExit() override;

    void updatePopTimeInfo(engine::Ref* object);
    void onUpdateTimePopRes(int mode);
    void onEnterFrame(float unused);
    void onInstTimePopClick();
    void onTimeFinishCostCD();
    void onClickTimePopClose();
    void closeTimePopView(engine::Ref* object);

    int getRemaining() const { return m_remaining; }
    int getFinishGold() const { return m_finishGold; }
    bool isRunning() const { return m_running; }

private:
    void bindLayout(LayoutBindings& bind) override;
    int queueId() const;

    SafeObject<engine::Node> m_smallNode;
    SafeObject<engine::Sprite> m_bg;
    SafeObject<engine::Sprite> m_picbg;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Sprite> m_levelBarBg;
    SafeObject<RVLabel> m_barLabel;
    SafeObject<RVLabel> m_upDesc;
    SafeObject<RVLabel> m_desLabel;
    SafeObject<RVLabel> m_curNumLabel;
    SafeObject<engine::Node> m_nextNode;
    SafeObject<RVLabel> m_nextNumLabel;
    SafeObject<RVLabel> m_upDetail;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::ControlButton> m_detailBtn;
    SafeObject<engine::ControlButton> m_instantBtn;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<engine::Scale9Sprite> m_timeBar;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_btnNode;
    SafeObject<RVLabel> m_inBtnGoldNum;
    bool m_running = false;
    int m_finishGold = 0;
    int m_remaining = -1;
    int m_total = 0;
};

/// A research at its maximum level: what it gives, and nothing more to do.
class SciencePopupMaxNewWindow : public engine::Creatable<SciencePopupMaxNewWindow, SciencePopupBase> {
public:
    static constexpr std::string_view kLayout = "ScienceUpMaxWindow";
    static constexpr float kMaxDrop = 200;

    SciencePopupMaxNewWindow();
    ~SciencePopupMaxNewWindow() override;

    bool init(int researchKey, int category);
    void onEnter() override;

    void updateMaxPopInfo(engine::Ref* object);
    void onClickMaxPopClose();
    void closeMaxPopView(engine::Ref* object);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_smallNode;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::ControlButton> m_detailBtn;
    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_upDesc;
    SafeObject<RVLabel> m_desLabel;
    SafeObject<RVLabel> m_curNumLabel;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_maxMsgLabel;
};
