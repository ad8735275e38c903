// The commander's talent trees: the page with its two tabs and reset, one node of a tree, and the dialog that raises
// one talent.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

#include <string>

// Declares a talent tree page, the nodes it is made of, and the dialog opened from a node. A tap
// on a GeneralSkillWindowCell creates a GeneralSkillUpdateWindow for that cell's talent and
// commander, so the two classes share the same NormalSkillDataInfo and NormalDataInfo objects
// instead of passing values. Level changes come back to a cell by notification, carrying the
// talent's id, and the cell then rereads its shared record. Both windows build on BasePopWindow,
// while the cell is an animated node that registers for touches itself. Layout nodes arrive
// through bindLayout and are kept in SafeObject members.
class LinePathNode;
class NormalDataInfo;
class NormalSkillDataInfo;
class RVLabel;

namespace engine {
class ControlButton;
class ScrollView;
class Scale9Sprite;
class Sprite;
} // namespace engine

/// Lays one talent's path lines into the tree's scroll view, a sprite per segment, tagged by generation.
void drawTalentPathLines(const engine::Point& source, LinePathNode* path, engine::ScrollView* view, int talent);

/// One talent of a tree: icon, name, level of maximum and an outline for locked, learnable or complete.
class GeneralSkillWindowCell : public engine::Creatable<GeneralSkillWindowCell, RvAnimNode>,
                               public engine::TouchDelegate {
public:
    // Constructor and destructor are defaulted in the .cpp, which includes the headers of the
    // label and sprite types only forward-declared here, so the SafeObject members are built and
    // destroyed where those types are complete.
    GeneralSkillWindowCell();
    ~GeneralSkillWindowCell() override;

    // Fails on a null skill; a null commander is accepted, but taps then do nothing. With
    // prerequisite set, the cell is drawn grey and locked with its level hidden, whatever the
    // record says. The host is the node that playBallAni later adds its flying balls to.
    virtual bool init(NormalSkillDataInfo* skill, NormalDataInfo* commander, engine::Node* host, bool prerequisite);
    void onEnter() override;
    void onExit() override;

    // Call this before setOutLineState: the locked and complete states hide both backgrounds, and
    // calling it afterwards would bring one back.
    void setCellKind(bool battleTree);
    void updateLevel();
    void setSkillName(const std::string& name);
    // Takes 0 for locked, 1 for complete and 2 for available. The named values are local to the
    // .cpp, so callers elsewhere pass the bare numbers.
    void setOutLineState(int state);
    void setLevelMax(bool complete);
    void hideLevel();
    void hideName();
    // Turns a locked cell into an available one on screen only; the talent record is not touched.
    void lightUpCell();
    void setBottomLvLabel(const std::string& level);
    // Expects an engine::String holding a talent id. A null object, another type or another
    // talent's id leaves the cell as it is.
    void refresh(engine::Ref* object);
    // Gives the available outline while it is visible and null otherwise, so callers must be ready
    // for null on locked and complete cells.
    engine::Node* getGuideNode() const;
    void showUnLockEffect(float delay);
    // Opens the dialog without the checks made in onTouchEnded. Code that calls it directly skips
    // the test that the commander is among the player's generals.
    void onCellClick();
    // The argument is ignored; the number of balls comes from the talent's level, and level 0
    // plays nothing.
    void playBallAni(engine::Ref* object);
    void animationFuncHandle();

    // Not null once init has succeeded, because init refuses a null skill.
    NormalSkillDataInfo* getSkill() const { return m_skill; }
    /// What the level label shows ("2/5").
    std::string getLevelText() const;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// The world second of the last tap that opened a popup, shared by every cell.
    static inline int lastClickTime = 0;

private:
    void bindLayout(LayoutBindings& bind) override;
    void addBoombHandle(float dt);
    void doplayAni(float dt);

    SafeObject<NormalSkillDataInfo> m_skill;
    // Its uuid is looked up in WorldData's generals on each tap, which decides whether the dialog
    // may open.
    SafeObject<NormalDataInfo> m_commander;
    bool m_prerequisite = false;
    // A plain pointer, unlike the SafeObject members around it. The delayed ball animation only
    // tests it for null, so the host has to stay alive as long as the cell can still play that
    // animation.
    engine::Node* m_host = nullptr;
    SafeObject<engine::Sprite> m_icon;
    // Carries the level from playBallAni to doplayAni, since the scheduled callback receives
    // nothing but the elapsed time.
    int m_ballCount = 0;

    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Node> m_particleNode;
    SafeObject<engine::Node> m_touchLayer;
    SafeObject<engine::Node> m_lvNode;
    SafeObject<engine::Node> m_nameNode;
    SafeObject<engine::Node> m_lvLabelNode;
    SafeObject<RVLabel> m_lvLabel;
    SafeObject<RVLabel> m_nameLabel;
    // Stands in for m_nameLabel on a complete talent. Both hold the same text and setLevelMax
    // shows one of them, so a new name must be written to both.
    SafeObject<RVLabel> m_nameLabelMax;
    SafeObject<RVLabel> m_levelBottomLabel;
    SafeObject<engine::Sprite> m_skillItemBg;
    SafeObject<engine::Sprite> m_outLineNormalSpr;
    SafeObject<engine::Sprite> m_outLineUnableSpr;
    SafeObject<engine::Sprite> m_outLineMaxSpr;
    SafeObject<engine::Sprite> m_bgDevSpr;
    SafeObject<engine::Sprite> m_bgWarSpr;
    SafeObject<engine::Sprite> m_maxLvSpr;
    SafeObject<engine::Scale9Sprite> m_lvBgSpr;
};

/// The full page of a commander's talent tree.
class GeneralSkillListWindow : public engine::Creatable<GeneralSkillListWindow, BasePopWindow> {
public:
    GeneralSkillListWindow();
    ~GeneralSkillListWindow() override;

    // Takes the same three arguments as init and hides any create inherited from Creatable.
    static GeneralSkillListWindow* create(NormalDataInfo* commander, const std::string& treeKey,
                                          const std::string& focusTag);
    virtual bool init(NormalDataInfo* commander, const std::string& treeKey, const std::string& focusTag);
    void onEnter() override;
    void onExit() override;

    void onClickTab1(engine::Ref* sender, engine::ControlEvent event);
    void onClickTab2(engine::Ref* sender, engine::ControlEvent event);
    void onClickTab3(engine::Ref* sender, engine::ControlEvent event);
    void onSkillResetHandle(engine::Ref* sender, engine::ControlEvent event);
    void onClickAbilityReset(engine::Ref* sender, engine::ControlEvent event);

    void generalSkillChangeEvent(engine::Ref* object);
    void unLockSkillHandle(engine::Ref* object);
    void updatePoint(engine::Ref* object);
    void resetSuccessBack(engine::Ref* object);
    void onClickReset(engine::Ref* object);

    void resetTalentByTool();
    void sureResetSkill();
    void sureResetAbility();
    void saveDataHandle();
    void refreshWindow(bool animate);
    void addCellHandle(NormalSkillDataInfo* skill);
    void addLineAction();
    // Static, so a grid place can be turned into a position without a page at hand.
    static engine::Vec2 getPointByIndex(int column, int row);
    void setSkillByPoint(int points);
    int getResetItemNum() const;
    float playAddLineAni(int talent);
    engine::Node* getGuideNode(const std::string& key) const;

    // Returns a reference into the page, so copy the string if it is needed after the page is
    // gone.
    const std::string& getTreeKey() const { return m_treeKey; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    int getTreeDepth() const { return m_treeDepth; }
    GeneralSkillWindowCell* cellOf(const std::string& talentId) const;
    /// What the free-points line shows.
    std::string getFreePointsText() const;

private:
    void bindLayout(LayoutBindings& bind) override;
    void selectTab(int tab);
    /// Whether the shown commander is one of the player's own, whose tree a reset may be paid for.
    bool isOwnCommander() const;
    // This and the next two methods have the callback shape that the cell hands to scheduleOnce:
    // one float, with any other input kept in members.
    void playUnLockBack(float dt);
    void doDelayPlayAni(float dt);
    void playCountPoint(float dt);
    int freePoints() const;

    std::string m_treeKey;
    SafeObject<NormalDataInfo> m_commander;
    std::string m_focusTag;
    SafeObject<engine::ScrollView> m_scrollView;
    int m_treeDepth = 0;
    int m_backgroundGrowth = 0;
    bool m_dirty = false;
    int m_displayedPoints = 0;
    int m_countSteps = 0;
    /// The talent records built from the table for a commander that holds no tree of this key.
    std::vector<SafeObject<NormalSkillDataInfo>> m_tableSkills;

    SafeObject<engine::Node> m_bNode;
    SafeObject<RVLabel> m_expTxt;
    SafeObject<engine::Node> m_container;
    SafeObject<engine::Scale9Sprite> m_viewBg;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<engine::ControlButton> m_tab1;
    SafeObject<engine::ControlButton> m_tab2;
    SafeObject<RVLabel> m_tabTxt1;
    SafeObject<RVLabel> m_tabTxt2;
    SafeObject<RVLabel> m_tabValue1;
    SafeObject<RVLabel> m_tabValue2;
    SafeObject<engine::Node> m_parNode;
    SafeObject<engine::Node> m_aniContainer;
    SafeObject<RVLabel> m_generalSkillPoint;
};

/// Shows one talent and raises it a level, or all the levels the free points pay for.
class GeneralSkillUpdateWindow : public engine::Creatable<GeneralSkillUpdateWindow, BasePopWindow> {
public:
    GeneralSkillUpdateWindow();
    ~GeneralSkillUpdateWindow() override;

    // Reached through the create inherited from Creatable, with the cell's own skill and
    // commander. The cell tests the result for null and adds no popup in that case.
    bool init(NormalSkillDataInfo* skill, NormalDataInfo* commander);
    void onEnter() override;
    void onExit() override;

    void refreshWindow();
    engine::Node* getGuidNode() const;
    void onClickUpdate();
    void onOnekeyUpdateClick();
    void onCloseClick();
    void saveSuccessBack(engine::Ref* object);
    void saveFailBack(engine::Ref* object);
    void cdTick(float dt);
    void setTTFText();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    NormalSkillDataInfo* getSkill() const { return m_skill; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void setBtnStatus();
    void closeSelf();
    int freePoints() const;
    void enableButtons(bool enabled);
    /// A value of the talent as shown: in percent for number kind 0.
    std::string valueText(double value) const;
    std::string incrementText(double increment) const;
    // Static and given its bar as an argument, so one routine can serve more than one bar.
    static void setBarWidth(engine::Scale9Sprite* bar, double share);

    SafeObject<NormalSkillDataInfo> m_skill;
    SafeObject<NormalDataInfo> m_commander;
    // A full cell, not just a picture: once on stage it registers its own touch delegate and
    // observers like a cell in the tree.
    SafeObject<GeneralSkillWindowCell> m_picCell;
    int m_levelAtOpening = 0;
    bool m_upgradeAllPending = false;
    float m_curProTxtX = 0;
    engine::Vec2 m_lockNodePlace;

    SafeObject<engine::ControlButton> m_updateBtn;
    SafeObject<engine::ControlButton> m_onekeyupdateBtn;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<RVLabel> m_titleText;
    SafeObject<RVLabel> m_descriptionText;
    SafeObject<RVLabel> m_lvText;
    SafeObject<RVLabel> m_nextLVText;
    SafeObject<RVLabel> m_curProTxt;
    SafeObject<RVLabel> m_addTxt;
    SafeObject<RVLabel> m_hintText;
    SafeObject<RVLabel> m_maxlvText;
    SafeObject<RVLabel> m_unlockText;
    SafeObject<engine::Node> m_clickArea;
    SafeObject<engine::Node> m_picContainer;
    SafeObject<engine::Node> m_proNode;
    SafeObject<engine::Node> m_curRomanNode;
    SafeObject<engine::Node> m_nextRomanNode;
    SafeObject<engine::Node> m_maxRomanNode;
    SafeObject<engine::Node> m_lockNode;
    SafeObject<engine::Node> m_bgNode1;
    SafeObject<engine::Node> m_bgNode2;
    SafeObject<engine::Node> m_lockDetailNode;
    SafeObject<engine::Scale9Sprite> m_progress;
    SafeObject<engine::Scale9Sprite> m_nextPro;
};
