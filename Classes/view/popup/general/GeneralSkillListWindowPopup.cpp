// The dialog that shows one talent and raises its level.
#include "view/popup/general/GeneralSkillListWindow.h"

#include "Ext/RVLangText.h"
#include "controller/city/CommanderControl.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "model/NormalDataInfo.h"
#include "model/NormalSkillDataInfo.h"
#include "model/WorldData.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"

#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kLayout = "PlayerSkillTipItem";
constexpr int kTouchPriority = 1;
/// The full width of the value bars.
constexpr double kBarWidth = 404;
// Added to the layout's x of the value text once the talent has reached its maximum level.
constexpr float kCompleteValueShift = 25;
// Measured inside m_picContainer, because the picture cell is added as that node's child.
const engine::Vec2 kPicturePlace{-79, -124};
constexpr float kPrerequisiteScale = 0.9F;
// Spacing between neighbouring prerequisite cells. The cell at index i stands at x = 150 * i + 10,
// so the third one stands at 310.
constexpr float kPrerequisiteStep = 150;
constexpr float kPrerequisiteX = 10;
constexpr float kPrerequisiteY = 17;
// Subtracted from the layout's y of m_lockNode when the prerequisite row is placed.
constexpr float kLockNodeDrop = 124;
/// Talent types whose effect has no value to show.
constexpr int kFirstValuelessType = 10;
// Both ends count: types 10 and 15 hide the value row of a talent that can still be raised, 9 and
// 16 do not.
constexpr int kLastValuelessType = 15;

// Accepts null, so a node that the layout did not bind is passed over instead of crashing the
// refresh.
void show(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

void setText(RVLabel* label, const std::string& value)
{
    if (label) {
        label->setString(value);
    }
}

// Reads the leading number and ignores what follows, so "100|200" gives 100. Empty or non-numeric
// text gives 0 and does not throw.
double decimal(const std::string& value)
{
    return std::strtod(value.c_str(), nullptr);
}

std::string levelText(int level)
{
    return engine::String::createWithFormat("Lv.%d", level)->getCString();
}

// Returns a borrowed pointer to the first entry of the world state's container, or null when there
// is none. The caller must not free it.
NormalDataInfo* firstCommander()
{
    auto& generals = WorldData::shared()->generals;
    return generals.empty() ? nullptr : &generals.begin()->second;
}

// The step name travels as the notification's object, wrapped in an engine string.
void postGuide(const std::string& step)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("guide_index_change",
                                                                                         engine::String::create(step));
}

} // namespace

GeneralSkillUpdateWindow::GeneralSkillUpdateWindow() = default;
GeneralSkillUpdateWindow::~GeneralSkillUpdateWindow() = default;

// Pairs each layout name with the field or method that serves it. The quoted text has to match the
// layout, so renaming a C++ member must leave it as it is.
void GeneralSkillUpdateWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_updateBtn", m_updateBtn);
    bind.member("m_onekeyupdateBtn", m_onekeyupdateBtn);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_titleText", m_titleText);
    bind.member("m_descriptionText", m_descriptionText);
    bind.member("m_lvText", m_lvText);
    bind.member("m_nextLVText", m_nextLVText);
    bind.member("m_curProTxt", m_curProTxt);
    bind.member("m_addTxt", m_addTxt);
    bind.member("m_hintText", m_hintText);
    bind.member("m_maxlvText", m_maxlvText);
    bind.member("m_unlockText", m_unlockText);
    bind.member("m_clickArea", m_clickArea);
    bind.member("m_picContainer", m_picContainer);
    bind.member("m_proNode", m_proNode);
    bind.member("m_curRomanNode", m_curRomanNode);
    bind.member("m_nextRomanNode", m_nextRomanNode);
    bind.member("m_maxRomanNode", m_maxRomanNode);
    bind.member("m_lockNode", m_lockNode);
    bind.member("m_bgNode1", m_bgNode1);
    bind.member("m_bgNode2", m_bgNode2);
    bind.member("m_lockDetailNode", m_lockDetailNode);
    bind.member("m_progress", m_progress);
    bind.member("m_nextPro", m_nextPro);
    bind.handler("onUpdateClick", this, &GeneralSkillUpdateWindow::onClickUpdate);
    bind.handler("onOnekeyUpdateClick", this, &GeneralSkillUpdateWindow::onOnekeyUpdateClick);
    bind.handler("onClickCloseBtn", this, &GeneralSkillUpdateWindow::onCloseClick);
}

// Fails without a skill, because the other methods read m_skill mostly without a check. A null
// commander is accepted: freePoints then reports 0 and no prerequisite cells are built.
bool GeneralSkillUpdateWindow::init(NormalSkillDataInfo* skill, NormalDataInfo* commander)
{
    if (!BasePopWindow::init() || !skill) {
        return false;
    }
    m_skill = skill;
    m_commander = commander;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setText(m_titleText, RVUsualMeths::getNameByPropId(skill->skillId));

    const std::string description = RVUsualMeths::getPropValueByPropName(skill->skillId, "lang_des");
    const std::string type = RVUsualMeths::getPropValueByPropName(skill->skillId, "type");
    const std::string initiation = RVUsualMeths::getPropValueByPropName(skill->skillId, "initiation");
    RegionalController* texts = RegionalController::shared();
    // These types have one gap in their description, filled with the raw "initiation" text.
    if (type == "12" || type == "13" || type == "15") {
        setText(m_descriptionText, texts->getLangForKey1(description, initiation));
    } else if (type == "14") {
        std::vector<std::string> parts;
        // Type 14 has two gaps, so "initiation" holds two parts around a bar: "5|10" fills them
        // with 5 and 10. With any other number of parts the label keeps the text it already has.
        RVUsualMeths::splitStrByTag(initiation, "|", parts);
        if (parts.size() == 2) {
            setText(m_descriptionText, texts->getLangForKey2(description, parts[0], parts[1]));
        }
    } else {
        setText(m_descriptionText, langText(description));
    }
    RVUsualMeths::setButtonLabelStr(m_updateBtn, langText("130004"));
    RVUsualMeths::setButtonLabelStr(m_onekeyupdateBtn, langText("130007"));

    if (m_picContainer) {
        // Empties the container first, so that the new cell is the one picture in it.
        m_picContainer->removeAllChildrenWithCleanup(true);
        m_picCell = GeneralSkillWindowCell::create(skill, firstCommander(), m_picContainer, false);
        if (m_picCell) {
            m_picCell->setPosition(kPicturePlace);
            m_picCell->hideName();
            m_picCell->hideLevel();
            m_picCell->lightUpCell();
            m_picContainer->addChild(m_picCell);
        }
    }
    // The layout's places must be noted before refreshWindow runs, since setBtnStatus moves both
    // nodes. Read afterwards, they could already contain the shift.
    if (m_curProTxt) {
        m_curProTxtX = m_curProTxt->getPositionX();
    }
    if (m_lockNode) {
        m_lockNodePlace = m_lockNode->getPosition();
    }
    refreshWindow();
    // onExit compares against this level to decide whether anything has to be announced.
    m_levelAtOpening = skill->level;
    m_upgradeAllPending = false;
    return true;
}

// Starts listening for the two save results that saveSuccessBack and saveFailBack handle, then
// reports the guide step made of "TA_" and the skill id, for example "TA_600100" for the id
// 600100.
void GeneralSkillUpdateWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, false);
    observeUntilExit("helpSkillSuccess", &GeneralSkillUpdateWindow::saveSuccessBack);
    observeUntilExit("helpSkillFAIL", &GeneralSkillUpdateWindow::saveFailBack);
    postGuide(engine::String::createWithFormat("TA_%s", m_skill->skillId.c_str())->getCString());
}

// Tells the rest of the program about a level change once, on leaving, rather than after each
// save. Opened at level 3 of 5 and left at 4, it posts commanderSkillUpdate; left at 5, it posts
// commanderUnlockSkillUpdate with the skill id. An unchanged level posts neither.
void GeneralSkillUpdateWindow::onExit()
{
    BasePopWindow::onExit();
    if (m_skill && m_skill->level != m_levelAtOpening) {
        auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
        if (m_skill->level == m_skill->maxLevel) {
            bus->postNotification("commanderUnlockSkillUpdate", engine::String::create(m_skill->skillId));
        } else {
            bus->postNotification("commanderSkillUpdate");
        }
        // The level reported is the new point of comparison, should the dialog come back on screen.
        m_levelAtOpening = m_skill->level;
    }
    // The upgrade-all path may have put up the waiting panel, and the dialog can leave before a
    // reply takes it down.
    MainManagerController::getInstance()->removeWaitingPanel();
}

void GeneralSkillUpdateWindow::refreshWindow()
{
    setBtnStatus();
}

// Asks the controller anew on each call, so the loop in onOnekeyUpdateClick sees the current
// points. Without a commander there are no points to spend.
int GeneralSkillUpdateWindow::freePoints() const
{
    return m_commander ? CommanderControl::getInstance()->getAllFreeSkillPoint(*m_commander) : 0;
}

void GeneralSkillUpdateWindow::enableButtons(bool enabled)
{
    // The casts give the braced list a single element type, which the range loop needs in order to
    // deduce it.
    for (engine::ControlButton* button :
         {static_cast<engine::ControlButton*>(m_updateBtn), static_cast<engine::ControlButton*>(m_onekeyupdateBtn)}) {
        if (button) {
            button->setEnabled(enabled);
        }
    }
}

// With numType 0 the stored value is in hundredths of a percent: 250 is formatted as 2.5 and gets
// a percent sign. Other types are printed without decimals, so 12.6 becomes 13.
std::string GeneralSkillUpdateWindow::valueText(double value) const
{
    if (m_skill->numType == 0) {
        return std::string(RV_ITOA_V1(value / 100)) + "%";
    }
    return engine::String::createWithFormat("%.f", value)->getCString();
}

// Same scale as valueText with a leading plus, but plain numbers also go through RV_ITOA_V1 here
// instead of being rounded to a whole number.
std::string GeneralSkillUpdateWindow::incrementText(double increment) const
{
    if (m_skill->numType == 0) {
        return "+" + std::string(RV_ITOA_V1(increment / 100)) + "%";
    }
    return "+" + std::string(RV_ITOA_V1(increment));
}

// Turns a share of the top value into a width and leaves the height alone. A current value of 30
// against a top of 120 is a share of 0.25 and gives 404 * 0.25 = 101. Shares below 0 or above 1
// are held to the ends of the bar.
void GeneralSkillUpdateWindow::setBarWidth(engine::Scale9Sprite* bar, double share)
{
    if (!bar) {
        return;
    }
    // A top value of zero, or one that gives no number, shows a full bar rather than nothing sensible.
    const double bounded = std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 1.0;
    bar->setPreferredSize({static_cast<float>(kBarWidth * bounded), bar->getPreferredSize().height});
}

// Rebuilds the dialog for one of three states, tested in this order: maximum level reached,
// isUnLocked() true, or open to upgrades. The first two return early, so code placed after them
// runs for the last state alone.
void GeneralSkillUpdateWindow::setBtnStatus()
{
    setText(m_hintText, "");
    if (m_lockNode) {
        // Removes the prerequisite cells of the previous refresh, which would otherwise pile up
        // under the new ones.
        m_lockNode->removeAllChildrenWithCleanup(true);
    }
    // Hides whatever belongs to a single state, so that each branch below has to switch on just
    // its own nodes. A node added to one branch must be listed here too, or it stays visible after
    // the state changes.
    for (engine::Node* node : {static_cast<engine::Node*>(m_maxRomanNode), static_cast<engine::Node*>(m_proNode),
                               static_cast<engine::Node*>(m_nextRomanNode), static_cast<engine::Node*>(m_curRomanNode),
                               static_cast<engine::Node*>(m_lockDetailNode), static_cast<engine::Node*>(m_updateBtn),
                               static_cast<engine::Node*>(m_onekeyupdateBtn), static_cast<engine::Node*>(m_bgNode1),
                               static_cast<engine::Node*>(m_bgNode2)}) {
        show(node, false);
    }
    const double base = decimal(RVUsualMeths::getPropValueByPropName(m_skill->skillId, "initiation"));
    const double step = decimal(RVUsualMeths::getPropValueByPropName(m_skill->skillId, "value"));
    // Level 1 has the base value and each further level adds one step. With base 100 and step 50,
    // level 3 gives 100 + 2 * 50 = 200.
    const auto valueAt = [base, step](int level) { return base + static_cast<double>(level - 1) * step; };
    const int level = m_skill->level;
    const int maximum = m_skill->maxLevel;
    const double current = valueAt(level);
    const double next = valueAt(level + 1);
    const double top = valueAt(maximum);

    // The completed state's shift is taken from the layout's place: shifted from where the text stands, it would
    // walk a further 25 points right on every refresh.
    if (m_curProTxt) {
        m_curProTxt->setPositionX(m_curProTxtX);
    }
    // Tested before the other states, so the code below can rely on level + 1 not passing the
    // maximum.
    if (level >= maximum) {
        show(m_bgNode1, true);
        show(m_maxRomanNode, true);
        show(m_proNode, true);
        setText(m_maxlvText, levelText(level));
        setText(m_curProTxt, valueText(current));
        if (m_curProTxt) {
            m_curProTxt->setPositionX(m_curProTxtX + kCompleteValueShift);
        }
        setText(m_addTxt, "");
        show(m_progress, level != 0);
        setBarWidth(m_progress, 1);
        show(m_nextPro, false);
        return;
    }
    // Lists the talents named in "strategy_limit" in place of the values and buttons. Entries are
    // divided by bars, and each holds a skill id and a text after a semicolon: "600100;3|600200;5"
    // gives two cells, labelled 3 and 5.
    if (m_skill->isUnLocked()) {
        show(m_bgNode2, true);
        show(m_lockDetailNode, true);
        setText(m_unlockText, langText("130005"));
        const std::string limits = RVUsualMeths::getPropValueByPropName(m_skill->skillId, "strategy_limit");
        if (limits.empty() || !m_lockNode) {
            return;
        }
        std::vector<std::string> entries;
        RVUsualMeths::splitStrByTag(limits, "|", entries);
        for (size_t i = 0; i < entries.size(); ++i) {
            std::vector<std::string> parts;
            RVUsualMeths::splitStrByTag(entries[i], ";", parts);
            if (parts.empty() || !m_commander) {
                continue;
            }
            // Prerequisites are looked up in the same group as this talent. One that the commander
            // does not have is skipped.
            NormalSkillDataInfo* prerequisite = m_commander->getSkill(m_skill->groupId, parts[0]);
            if (!prerequisite) {
                continue;
            }
            GeneralSkillWindowCell* cell =
                GeneralSkillWindowCell::create(prerequisite, firstCommander(), m_lockNode, true);
            if (!cell) {
                continue;
            }
            cell->setScale(kPrerequisiteScale);
            // The place follows the entry's index, not the number of cells built, so a skipped
            // entry leaves a gap and the others keep their places.
            cell->setPosition(kPrerequisiteStep * static_cast<float>(i) + kPrerequisiteX, kPrerequisiteY);
            cell->hideName();
            cell->setBottomLvLabel(parts.size() > 1 ? parts[1] : "");
            m_lockNode->addChild(cell);
        }
        // The row is centred from the layout's place, so a later refresh does not move it again.
        const int halfRow = static_cast<int>(entries.size()) * static_cast<int>(kPrerequisiteStep) / 2;
        m_lockNode->setPosition(m_lockNodePlace.x - static_cast<float>(halfRow), m_lockNodePlace.y - kLockNodeDrop);
        return;
    }
    show(m_bgNode1, true);
    show(m_nextRomanNode, true);
    show(m_curRomanNode, true);
    show(m_proNode, true);
    show(m_updateBtn, true);
    show(m_onekeyupdateBtn, true);
    setText(m_lvText, levelText(level));
    if (m_picCell) {
        m_picCell->updateLevel();
    }
    setText(m_nextLVText, levelText(level + 1));
    setText(m_curProTxt, valueText(current));
    setText(m_addTxt, incrementText(next - current));
    // At level 0 both bars are hidden, because the formula for the value starts at level 1.
    show(m_progress, level != 0);
    setBarWidth(m_progress, current / top);
    show(m_nextPro, level != 0);
    setBarWidth(m_nextPro, next / top);
    // Having exactly the points that are needed is enough.
    enableButtons(freePoints() >= m_skill->getLevelUpSkillSpotNeed());
    // Must come after m_proNode was shown above, since it takes that back for the types without a
    // value.
    if (m_skill->type >= kFirstValuelessType && m_skill->type <= kLastValuelessType) {
        show(m_proNode, false);
    }
}

void GeneralSkillUpdateWindow::setTTFText()
{
    const double step = decimal(RVUsualMeths::getPropValueByPropName(m_skill->skillId, "value"));
    const int level = m_skill->level;
    const int maximum = m_skill->maxLevel;
    const double current = step * level;
    const double next = step * (level + 1);
    const double top = step * maximum;
    setText(m_curProTxt, valueText(current));
    if (level >= maximum) {
        setText(m_addTxt, "");
    } else if (m_skill->numType == 0) {
        setText(m_addTxt, "+" + std::string(RV_ITOA_V1(step / 100)) + "%");
    } else {
        setText(m_addTxt, "+" + RVUsualMeths::getPropValueByPropName(m_skill->skillId, "value"));
    }
    show(m_progress, level != 0);
    setBarWidth(m_progress, current / top);
    show(m_nextPro, level != 0);
    setBarWidth(m_nextPro, next / top);
    show(m_proNode, !(m_skill->type >= kFirstValuelessType && m_skill->type <= kLastValuelessType));
}

// Checks maximum and points again at the moment of the tap, because the button's state dates from
// the last refresh. The level is raised locally before the save is sent, and the display follows
// when the reply calls refreshWindow.
void GeneralSkillUpdateWindow::onClickUpdate()
{
    if (m_skill->level >= m_skill->maxLevel) {
        return;
    }
    if (freePoints() < m_skill->getLevelUpSkillSpotNeed()) {
        enableButtons(false);
        return;
    }
    m_skill->level += 1;
    if (m_updateBtn) {
        // Blocks a second tap until a reply comes; setBtnStatus and cdTick can enable the button
        // again.
        m_updateBtn->setEnabled(false);
    }
    CommanderControl::getInstance()->saveCommanderSkill(m_skill->groupId, m_skill->skillId);
    m_upgradeAllPending = false;
    if (engine::AnimationManager* animations = getAnimManager()) {
        animations->runAnimationsForSequenceNamed("Upgrade");
    }
}

// Raises one level per pass and sends one save for each, so going from level 2 to 5 sends three.
// The loop ends at the maximum or as soon as the free points no longer cover the next level, whose
// cost is asked for again in each pass.
void GeneralSkillUpdateWindow::onOnekeyUpdateClick()
{
    CommanderControl* control = CommanderControl::getInstance();
    while (m_skill->level < m_skill->maxLevel && freePoints() >= m_skill->getLevelUpSkillSpotNeed()) {
        m_skill->level += 1;
        control->saveCommanderSkill(m_skill->groupId, m_skill->skillId);
    }
    enableButtons(false);
    // Lets saveSuccessBack tell this path from a single upgrade and show its tip.
    m_upgradeAllPending = true;
    MainManagerController::getInstance()->showWaitingPanel();
}

void GeneralSkillUpdateWindow::saveSuccessBack(engine::Ref* /*object*/)
{
    MainManagerController::getInstance()->removeWaitingPanel();
    refreshWindow();
    if (m_upgradeAllPending) {
        RVUsualMeths::flyTip("", "", langText("130008"), 7.0F, 0.0F, false, 2147483647);
        // Cleared with the first success, so the further replies of a multi-level upgrade do not
        // repeat the tip.
        m_upgradeAllPending = false;
    }
    // Called directly to settle the buttons, or to close the dialog if the maximum is now reached.
    cdTick(0);
    postGuide("TA_study");
}

void GeneralSkillUpdateWindow::saveFailBack(engine::Ref* /*object*/)
{
    MainManagerController::getInstance()->removeWaitingPanel();
    refreshWindow();
    cdTick(0);
    postGuide("TA_study");
}

// Closes the dialog at the maximum level; onExit then announces the change. Below it, the points
// decide the buttons: too few disable both, enough enable m_updateBtn.
void GeneralSkillUpdateWindow::cdTick(float /*dt*/)
{
    if (m_skill->level >= m_skill->maxLevel) {
        closeSelf();
        return;
    }
    if (freePoints() < m_skill->getLevelUpSkillSpotNeed()) {
        enableButtons(false);
    } else if (m_updateBtn) {
        m_updateBtn->setEnabled(true);
    }
}

// Gives the guide nothing to point at while the upgrade button is hidden, as it is in the maximum
// and prerequisite states.
engine::Node* GeneralSkillUpdateWindow::getGuidNode() const
{
    return m_updateBtn && m_updateBtn->isVisible() ? static_cast<engine::ControlButton*>(m_updateBtn) : nullptr;
}

void GeneralSkillUpdateWindow::closeSelf()
{
    dealRemoveSelf();
}

void GeneralSkillUpdateWindow::onCloseClick()
{
    closeSelf();
}

// Takes the touch wherever it lands, so that onTouchEnded can tell inside from outside.
bool GeneralSkillUpdateWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    return true;
}

void GeneralSkillUpdateWindow::onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {}

// A touch that ends outside m_clickArea closes the dialog. If the layout bound no such area,
// touches do not close it.
void GeneralSkillUpdateWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_clickArea && !isNodeContainTouch(m_clickArea, touch)) {
        closeSelf();
    }
}
