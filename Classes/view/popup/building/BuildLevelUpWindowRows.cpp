// The requirement rows: the full row of the upgrade window's list, the compact cost row of the building choice
// cards and the caption row.
#include "view/popup/building/BuildLevelUpWindow.h"

#include "view/popup/YesNoPanel.h"
#include "view/popup/building/BuildWindowParts.h"

#include "Ext/RVLangText.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/DictRead.h"
#include "model/ScienceCellInfo.h"
#include "model/StackInfo.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityScene.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "view/popup/items/BatchPayItemWindow.h"
#include "view/popup/items/UseResToolWindow.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cstdlib>

using build_window::kMetColor;
using build_window::kUnmetColor;
using build_window::setLabelString;
using build_window::setVisibleIf;

namespace {

// A time row takes one second off its count per tick, so this interval has to stay at one second
// for the countdown to keep pace with the clock.
constexpr float kTickSeconds = 1.0F;
constexpr int kIconSize = 40;
// Used for building rows that were made with the have-and-need flag; other rows use kIconSize.
constexpr int kLargeIconSize = 60;
constexpr float kTimeFontSize = 16;
constexpr float kWrapWidth = 210;
constexpr float kPressedScale = 1.1F;
constexpr float kUpgradePicX = 40;
constexpr engine::Vec2 kUpgradeNodePosition{10, -65};
constexpr float kUpgradeNameX = 80;
constexpr float kAmountGap = 40;
constexpr float kUpgradePicScale = 1.3F;
constexpr float kBlinkSeconds = 0.4F;
// The queue types are compared with a queue record's type and also passed to QueueNewManager when
// looking for the queue with the least time left.
constexpr int kBuildQueueType = 0;
constexpr int kResearchQueueType = 9;
constexpr int kStateUpgrading = 4;
constexpr int kStateBuilding = 3;
constexpr int kPowerReward = 9;
constexpr int kExperienceReward = 6;
// These select the pricing in getEnoughGoldCntByTime and are separate from the queue types above:
// the build queue is type 0 but gold kind 1, the research queue type 9 but gold kind 3.
constexpr int kBuildGoldKind = 1;
constexpr int kResearchGoldKind = 3;
/// The compact row's button sits this far past the amount text.
constexpr float kCompactButtonGap = 49 + 20 + 20;

void post(std::string_view name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

stackInfo queueRecord(int queueId)
{
    // Returns a copy, and a default record for an unknown id. Using find keeps a mere lookup from
    // adding an entry to the shared queue map.
    const auto& queues = WorldData::shared()->queues;
    const auto found = queues.find(queueId);
    return found != queues.end() ? found->second : stackInfo();
}

void placeAfter(RVLabel* anchor, engine::Node* follower)
{
    if (anchor && follower) {
        // The follower starts where the anchor's text ends: an anchor at x 80, 50 wide with an
        // origin scale of 0.5, puts it at 105. Call it after the anchor's text is set, because the
        // width comes from that text.
        follower->setPositionX(anchor->getPositionX() + anchor->getContentSize().width * anchor->getOriginScaleX());
    }
}

} // namespace

// --- the requirement row
// -----------------------------------------------------------------------------------------------

UpgradeCell* UpgradeCell::create(int kind, int id, int amount, bool haveAndNeed)
{
    auto* row = new UpgradeCell();
    if (!row->initCell(kind, id, amount, haveAndNeed)) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

UpgradeCell::~UpgradeCell() = default;

void UpgradeCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_node", m_node);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_valueLabel", m_valueLabel);
    bind.member("m_value2Label", m_value2Label);
    bind.member("m_btn", m_btn);
    bind.member("m_touchBtn", m_touchBtn);
    bind.member("m_notEnoughBG", m_notEnoughBG);
    bind.member("m_rectPic", m_rectPic);
    bind.member("m_greyBG9Spr", m_greyBG9Spr);
}

// Loads the layout, stores the arguments and fills the row. The meaning of id and amount depends
// on the kind: a building row packs type and level into the id, a time row carries its queue id in
// the amount, and a research row carries the needed level there.
bool UpgradeCell::initCell(int kind, int id, int amount, bool haveAndNeed)
{
    if (!init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    m_kind = kind;
    m_id = id;
    m_amount = amount;
    m_haveAndNeed = haveAndNeed;
    m_enterCount = 0;
    // Must follow the assignments above, since refresh reads its kind, id and amount from the
    // members.
    refresh();
    return true;
}

// Touches are refused until this has been called with an area, because onTouchBegan requires one.
// The area is kept as a plain pointer without ownership, so it must stay alive as long as the row
// can be touched. The context id and window kind decide which windows the button closes and opens.
void UpgradeCell::setTouchNode(engine::Node* touchArea, int contextId, int windowKind)
{
    m_touchArea = touchArea;
    m_contextId = contextId;
    m_windowKind = windowKind;
}

void UpgradeCell::setCellForUpgrade()
{
    showGreyBGForUpgrade(true);
    setContentWidthForUpgrade(kUpgradeWidth);
}

void UpgradeCell::showGreyBGForUpgrade(bool show)
{
    setVisibleIf(m_greyBG9Spr, show);
}

void UpgradeCell::setCreateBuildInfo(int first, int second)
{
    // The pair 412000 and 3 becomes "412000|3". openResourceItems passes this text on when the
    // context id is 0.
    m_createBuildText = std::string(RV_ITOA(first)) + "|" + RV_ITOA(second);
}

// Works in three steps: the first switch finds the name, icon, amounts and whether the requirement
// is met; the second writes the labels for the kind; the end sets the background, the button and
// the unmet colour. It can run repeatedly on the same row, so each step also undoes what an
// earlier run may have left.
void UpgradeCell::refresh()
{
    // Starts as unmet, so a kind without a branch counts as an open requirement.
    m_met = false;
    setLabelString(m_value2Label, "");
    std::string name;
    std::string icon;
    int need = 0;
    int have = 0;
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    switch (m_kind) {
    case kResource:
        icon = RVUsualMeths::getResIconByType1(m_id);
        need = m_amount;
        m_met = RVUsualMeths::getResIsEnoughByType(m_id, m_amount);
        have = RVUsualMeths::getCurResCntByType(m_id);
        break;
    case kItem: {
        // An item without a record reads as none held, under the item table's own name and icon.
        ToolDataInfo* tool = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_id);
        const std::string id = RV_ITOA(m_id);
        name = tool ? tool->getName() : RVUsualMeths::getNameByPropId(id);
        icon = (tool ? tool->icon : RVUsualMeths::getPropValueByPropName(id, "icon")) + ".png";
        need = m_amount;
        have = tool ? tool->getCNT() : 0;
        m_met = have >= need;
        break;
    }
    case kBuilding: {
        // The id is the type plus the level, and the level must stay below kKeyFactor to be
        // separable. With a factor of 1000, id 412005 splits into level 5 and type 412000.
        const int level = m_id % FunctionBuildingController::kKeyFactor;
        const int type = m_id - level;
        name = langTextOrEmpty(
            dict_read::text(RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(type)), "name"));
        need = level;
        m_met = buildings->checkExistBuildByTypeLv(type, level);
        icon = m_haveAndNeed ? "build_icon.png" : "icon_build.png";
        if (!m_met) {
            // The player's highest building of the type becomes the place the button leads to. A
            // value of 0 stands for no building, and then the button stays hidden.
            m_targetBuilding = buildings->getMaxLvBuildingByType(type);
        }
        break;
    }
    case kTime: {
        icon = "upgrade_icon_time.png";
        const stackInfo queue = queueRecord(m_amount);
        // Time left is the queue's end time minus the world time: 1000 minus 940 leaves 60
        // seconds. It can be negative for a queue already past its end, so the label clamps it to
        // 0 when writing it.
        m_remainingSeconds = queue.updateTime - WorldData::shared()->getWorldTime();
        if (queue.type == kBuildQueueType) {
            // For a build queue the key is the building's id as text. When the building is not
            // found, the caption stays empty and the row shows just the time.
            if (BuildDataInfoFun* building = buildings->getFuncBuildingById(std::atoi(queue.key.c_str()))) {
                const std::string buildingName = langTextOrEmpty(building->name);
                if (building->state == kStateUpgrading) {
                    name = RegionalController::shared()->getLangForKey1("220178", buildingName);
                } else if (building->state == kStateBuilding) {
                    name = RegionalController::shared()->getLangForKey1("220326", buildingName);
                }
                m_targetBuilding = buildings->getCurrentOccupyBuildingByType(building->type);
            }
        } else if (queue.type == kResearchQueueType) {
            const int research = QueueNewManager::getListItemId(queue.key);
            name = RegionalController::shared()->getLangForKey1("220178",
                                                                RVUsualMeths::getNameByPropId(RV_ITOA(research)));
        }
        need = m_amount;
        // A time row stands for a busy queue, so it is unmet as long as it exists. It ends by
        // removing itself in onEnterFrame, not by becoming met.
        m_met = false;
        break;
    }
    case kReward:
        // Other reward ids give an empty icon name, which the picture step below turns into no
        // sprite at all.
        icon = m_id == kPowerReward ? "icon_combat.png" : m_id == kExperienceReward ? "expIcon.png" : "";
        need = m_amount;
        m_met = false;
        break;
    case kResearch: {
        icon = "icon_yanjiu.png";
        need = m_amount;
        name = RegionalController::shared()->getLangForKey2("170196", RVUsualMeths::getNameByPropId(RV_ITOA(m_id)),
                                                            RV_ITOA(m_amount));
        const auto& lines = WorldData::shared()->scienceInfo.lines;
        const auto found = lines.find(m_id);
        // A research line that is absent counts as not reached, whatever level is asked for.
        m_met = found != lines.end() && found->second.level >= m_amount;
        break;
    }
    default:
        break;
    }

    if (m_picNode) {
        // The previous icon is removed first, because refresh runs again on re-entry and would
        // otherwise stack sprites.
        m_picNode->removeAllChildren();
        if (engine::Sprite* sprite = icon.empty() ? nullptr : RVReloadRes::create_sprite(icon)) {
            RVUsualMeths::setSpriteMaxSize(sprite, m_kind == kBuilding && m_haveAndNeed ? kLargeIconSize : kIconSize,
                                           true);
            m_picNode->addChild(sprite);
        }
    }
    // Both labels go back to the met colour before anything is marked, so a requirement that has
    // become met does not keep the unmet colour from an earlier run.
    for (RVLabel* label : {m_nameLabel.getObject(), m_valueLabel.getObject()}) {
        if (label) {
            label->setColor(kMetColor);
        }
    }
    setLabelString(m_nameLabel, name);
    switch (m_kind) {
    case kBuilding:
        setLabelString(m_valueLabel, "");
        setLabelString(m_nameLabel, name + " " + RegionalController::shared()->getLangForKey1("220177", RV_ITOA(need)));
        break;
    case kTime:
        // The caption is kept so that the tick can rewrite the label with a new time without
        // looking up the queue and building again.
        m_timeCaption = name;
        if (m_nameLabel) {
            m_nameLabel->setFontSize(kTimeFontSize);
            m_nameLabel->setDimensions(engine::Size(kWrapWidth, 0));
        }
        setLabelString(m_nameLabel, m_timeCaption + " " + RV_SECTOA(std::max(0, m_remainingSeconds)));
        setLabelString(m_valueLabel, "");
        break;
    case kResource:
        // With the flag, the name label shows the amount held and the value label "/" plus the
        // amount needed, and a shortage colours just the held part. Without it, the needed amount
        // stands alone in the value label, moved to the name label's place so that the row starts
        // at the same x.
        if (m_haveAndNeed) {
            setLabelString(m_nameLabel, RV_CMD_ITOA(have));
            setLabelString(m_valueLabel, "/" + RV_CMD_ITOA(need));
            if (!m_met && m_nameLabel) {
                m_nameLabel->setColor(kUnmetColor);
            }
            placeAfter(m_nameLabel, m_valueLabel);
        } else {
            setLabelString(m_nameLabel, "");
            setLabelString(m_valueLabel, RV_CMD_ITOA(need));
            if (!m_met && m_valueLabel) {
                m_valueLabel->setColor(kUnmetColor);
            }
            if (m_valueLabel && m_nameLabel) {
                m_valueLabel->setPositionX(m_nameLabel->getPositionX());
            }
        }
        break;
    case kReward:
        setLabelString(m_valueLabel, "");
        setLabelString(m_nameLabel, "+" + RV_CMD_ITOA(m_amount));
        break;
    case kResearch:
        if (m_nameLabel) {
            m_nameLabel->setFontSize(kTimeFontSize);
            m_nameLabel->setDimensions(engine::Size(kWrapWidth, 0));
        }
        setLabelString(m_valueLabel, "");
        break;
    case kItem:
        setLabelString(m_valueLabel, RV_CMD_ITOA(have));
        setLabelString(m_value2Label, "/" + RV_CMD_ITOA(need));
        // An item uses three labels: its name, the count held, and "/" plus the count needed,
        // which is set right behind the held count.
        placeAfter(m_valueLabel, m_value2Label);
        break;
    default:
        break;
    }

    setVisibleIf(m_btn, false);
    if (m_met) {
        setVisibleIf(m_notEnoughBG, false);
    } else {
        setVisibleIf(m_notEnoughBG, true);
        // The button appears for unmet rows that can lead somewhere: resources, items, a busy
        // queue, or an existing building to upgrade when the have-and-need flag is off. Research
        // and reward rows get none.
        const bool offersHelp = m_kind == kResource || m_kind == kItem || m_kind == kTime ||
                                (m_kind == kBuilding && m_targetBuilding != 0 && !m_haveAndNeed);
        setVisibleIf(m_btn, offersHelp);
        // Resource rows are left out because the switch above has already coloured the one label
        // that should show the shortage; including them would colour the "/" part as well.
        if (m_kind == kItem || m_kind == kBuilding || m_kind == kTime || m_kind == kResearch) {
            for (RVLabel* label : {m_nameLabel.getObject(), m_valueLabel.getObject()}) {
                if (label) {
                    label->setColor(kUnmetColor);
                }
            }
        }
    }
    // A reward is marked unmet above although nothing is lacking, so the not-enough background has
    // to be hidden again here.
    if (m_kind == kReward) {
        setVisibleIf(m_notEnoughBG, false);
    }
}

// Stretches the row to the given width and lays out its parts for the upgrade list. It should run
// after the texts are set, since the amounts are placed by the width of the name.
void UpgradeCell::setContentWidthForUpgrade(float width)
{
    // The early return for an equal width also protects the steps below that add to present
    // values: the button's move and the background sizes would change again on a repeated call.
    if (!m_notEnoughBG || m_notEnoughBG->getContentSize().width == width) {
        return;
    }
    // The button moves by the growth in width and so keeps its distance to the right edge: going
    // from 400 to 459 moves it 59 to the right.
    const float d = width - m_notEnoughBG->getContentSize().width;
    if (m_picNode) {
        m_picNode->setPositionX(kUpgradePicX);
    }
    if (m_node) {
        m_node->setPosition(kUpgradeNodePosition);
    }
    if (m_nameLabel) {
        m_nameLabel->setPositionX(kUpgradeNameX);
    }
    // The amounts are placed by kind. For an item whose name starts at 80 and is 100 wide, the
    // held count goes to 220 (180 plus the gap of 40), and a count 30 wide puts the needed one at
    // 250.
    if (m_nameLabel && m_valueLabel && m_value2Label) {
        const float nameEnd = m_nameLabel->getPositionX() + m_nameLabel->getContentSize().width;
        if (m_kind == kResource && m_haveAndNeed) {
            m_valueLabel->setPositionX(nameEnd);
            m_value2Label->setPositionX(nameEnd);
        } else if (m_kind == kResource) {
            m_valueLabel->setPositionX(m_nameLabel->getPositionX());
            m_value2Label->setPositionX(m_nameLabel->getPositionX());
        } else if (m_kind == kItem) {
            m_valueLabel->setPositionX(nameEnd + kAmountGap);
            m_value2Label->setPositionX(m_valueLabel->getPositionX() + m_valueLabel->getContentSize().width);
        } else {
            m_valueLabel->setPositionX(nameEnd + kAmountGap);
            m_value2Label->setPositionX(nameEnd + kAmountGap);
        }
    }
    if (m_greyBG9Spr) {
        const engine::Size size = m_greyBG9Spr->getPreferredSize();
        m_greyBG9Spr->setPreferredSize(engine::Size(width - 3, size.height - 2));
    }
    const engine::Size notEnough = m_notEnoughBG->getPreferredSize();
    m_notEnoughBG->setPreferredSize(engine::Size(width, notEnough.height + 3));
    if (m_rectPic) {
        m_rectPic->setPreferredSize(engine::Size(width, m_rectPic->getPreferredSize().height));
    }
    if (m_btn) {
        m_btn->setPositionX(m_btn->getPositionX() + d);
    }
    if (m_touchBtn) {
        // The touch node is widened to the full background, so a press anywhere along the row
        // counts as a press on its button.
        m_touchBtn->setPositionX(0);
        m_touchBtn->setContentSize(
            engine::Size(m_notEnoughBG->getContentSize().width, m_touchBtn->getContentSize().height));
    }
    if (m_picNode) {
        m_picNode->setScale(kUpgradePicScale);
    }
    // Runs one tick by hand, so that a resource row updates its colour and amount positions at
    // once and not a second later. Everything a tick can do may happen here too, including the
    // notice or the row's removal.
    onEnterFrame(0);
}

void UpgradeCell::onEnterFrame(float /*elapsed*/)
{
    // The window may drop this row inside its own tick: a resource row's notice rebuilds the list, a time row
    // leaves its holder.
    SafeObject<UpgradeCell> hold(this);
    if (m_kind == kResource) {
        // The stock of a resource can change while the window is open, so it is checked on each
        // tick. Item, building and research rows are not; they are evaluated again in refresh.
        const bool met = RVUsualMeths::getResIsEnoughByType(m_id, m_amount);
        RVLabel* shown = m_haveAndNeed ? m_nameLabel.getObject() : m_valueLabel.getObject();
        if (shown) {
            shown->setColor(met ? kMetColor : kUnmetColor);
        }
        if (m_haveAndNeed) {
            setLabelString(m_nameLabel, RV_CMD_ITOA(RVUsualMeths::getCurResCntByType(m_id)));
            placeAfter(m_nameLabel, m_valueLabel);
        }
        const bool changed = met != m_met;
        // The new state is stored before the notice goes out, so that an observer asking isMet()
        // gets the current answer and a tick run during the notice does not announce the same
        // change again.
        m_met = met;
        // Posted when the state flips, in either direction. Posting on every tick would have the
        // list rebuilt each second.
        if (changed) {
            post("msg_refreash_build_upgrade");
        }
        return;
    }
    if (m_kind == kTime) {
        // Counts down locally without reading the queue again; refresh reads the true end time
        // when the row re-enters the scene. With 2 seconds left, the next tick shows 1 and the one
        // after it reaches 0 and removes the row.
        --m_remainingSeconds;
        setLabelString(m_nameLabel, m_timeCaption + " " + RV_SECTOA(std::max(0, m_remainingSeconds)));
        if (m_remainingSeconds < 1) {
            removeFromParent();
        }
    }
}

engine::Node* UpgradeCell::getGuideNode() const
{
    return m_notEnoughBG && m_notEnoughBG->isVisible() ? m_notEnoughBG.getObject() : nullptr;
}

// Answers "msg_build_cell" by fading the frame in and out twice, 1.6 seconds in total, to point at
// the busy queue. Rows of other kinds receive the notice too and ignore it.
void UpgradeCell::rectCallBack(engine::Ref* /*object*/)
{
    if (m_kind != kTime || !m_rectPic) {
        return;
    }
    auto* blink =
        engine::Sequence::create(engine::FadeIn::create(kBlinkSeconds), engine::FadeOut::create(kBlinkSeconds));
    m_rectPic->runAction(engine::Repeat::create(blink, 2));
}

void UpgradeCell::onEnter()
{
    engine::Node::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    schedule(&UpgradeCell::onEnterFrame, kTickSeconds);
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(this, &UpgradeCell::rectCallBack,
                                                                                    "msg_build_cell");
    // The first entry skips the refresh because initCell has just done it. On later entries the
    // stock, levels and times may have changed while the row was off the scene and its tick was
    // stopped.
    if (m_enterCount > 0) {
        refresh();
    }
    ++m_enterCount;
}

// Takes back the three registrations made in onEnter. A row left registered would go on receiving
// touches, ticks or notices after leaving the scene.
void UpgradeCell::onExit()
{
    unschedule(&UpgradeCell::onEnterFrame);
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, "msg_build_cell");
    engine::Node::onExit();
}

bool UpgradeCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const bool actionable = m_kind == kResource || m_kind == kItem || m_kind == kBuilding || m_kind == kTime;
    // The touch must lie both in the area given to setTouchNode and on the row's own touch node.
    // The first test keeps a row that has scrolled out of that area from reacting. Returning false
    // leaves the touch to other delegates.
    if (!m_btn || !m_btn->isVisible() || !actionable || !m_touchArea || !isNodeContainTouch(m_touchArea, touch) ||
        !m_touchBtn || !isNodeContainTouch(m_touchBtn, touch)) {
        return false;
    }
    // The enlarged button is the pressed state; both onTouchEnded and onTouchCancelled set it back
    // to 1.
    m_btn->setScale(kPressedScale);
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    return true;
}

void UpgradeCell::onTouchCancelled(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (m_btn) {
        m_btn->setScale(1.0F);
    }
}

void UpgradeCell::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (m_btn) {
        m_btn->setScale(1.0F);
    }
    // The action may close the window that holds this row.
    SafeObject<UpgradeCell> hold(this);
    onButtonAction();
}

// Opens what helps with the missing requirement: item purchase, the building to upgrade, a
// speed-up question or resource items. Closing notices sent here may drop the row from its window,
// and the code goes on reading members after them, so the caller has to hold a reference as
// onTouchEnded does.
void UpgradeCell::onButtonAction()
{
    switch (m_kind) {
    case kItem:
        // From the upgrade window with a known building, that window is closed and the building's
        // id goes along as context. In other cases the current window stays open and the purchase
        // gets an empty context.
        if (m_windowKind == kUpgradeWindow && m_contextId > 0) {
            post("msg_buildupgrade_close");
            PopupWindowManager::getInstance()->addPopupInView(
                BatchPayItemWindow::create(m_id, m_amount, RV_ITOA(m_contextId), BatchPayItemWindow::kUpgradeView),
                true, false, false);
        } else {
            PopupWindowManager::getInstance()->addPopupInView(BatchPayItemWindow::create(m_id, m_amount, "", ""), true,
                                                              false, false);
        }
        break;
    case kBuilding:
        if (m_targetBuilding != 0) {
            moveToTargetBuilding();
        }
        break;
    case kTime: {
        const bool research = m_windowKind == kResearchPopup;
        if (m_windowKind == kNoWindow || research) {
            // The question is about the queue of that type with the least time left, looked up
            // anew at the press, so it can be another queue than the one this row shows.
            const int queueId = QueueNewManager::getInstance()->getMinTimeListQidByType(
                research ? kResearchQueueType : kBuildQueueType, "");
            const int seconds = queueRecord(queueId).updateTime - WorldData::shared()->getWorldTime();
            YesNoPanel::showPanelTime(langTextOrEmpty("220119"),
                                      engine::CallFunc::create(this, &UpgradeCell::spdCallBack), seconds,
                                      langTextOrEmpty(research ? "170194" : "220283"), !research, 0, 0, queueId);
        }
        if (m_targetBuilding != 0) {
            moveToTargetBuilding();
        }
        break;
    }
    case kResource:
        openResourceItems();
        break;
    default:
        break;
    }
}

// Chooses the view name and the window to close from the window kind. A context id of 0 means
// there is no building or research to return to, and the text from setCreateBuildInfo is passed in
// its place.
void UpgradeCell::openResourceItems()
{
    if (m_contextId == 0) {
        PopupWindowManager::getInstance()->addPopupInView(
            UseResToolWindow::create(m_id, m_createBuildText, std::string("ResBuildCreateView")), true, false, false);
        return;
    }
    const std::string context = RV_ITOA(m_contextId);
    switch (m_windowKind) {
    case kNoWindow:
        PopupWindowManager::getInstance()->addPopupInView(
            UseResToolWindow::create(m_id, context, std::string("ResBuildUpView")), true, false, false);
        break;
    case kResearchPopup:
        post("_science_close");
        PopupWindowManager::getInstance()->addPopupInView(
            UseResToolWindow::create(m_id, context, std::string("ResScienceUpView")), true, false, false);
        break;
    case kUpgradeWindow:
        // The closing notice goes out before the new window is added, followed by the tutorial
        // step, which is posted for this window kind alone.
        post("msg_buildupgrade_close");
        post("guide_index_change", engine::String::create("UF_resource"));
        PopupWindowManager::getInstance()->addPopupInView(
            UseResToolWindow::create(m_id, context, std::string("ResBuildUpgradeView")), true, false, false);
        break;
    case kTileOpenWindow:
        post("msg_tileopen_close");
        PopupWindowManager::getInstance()->addPopupInView(
            UseResToolWindow::create(m_id, context, std::string("ResTileOpenView")), true, false, false);
        break;
    default:
        break;
    }
}

void UpgradeCell::moveToTargetBuilding()
{
    auto* scene = dynamic_cast<MainCityScene*>(SceneNewManager::getInstance()->getCurrentLayerByLevel(0));
    // When the bottom layer is not the main city there is no building to move to, and the popups
    // are left as they are.
    if (!scene) {
        return;
    }
    scene->moveToBuildAndPlayHandle(m_targetBuilding, true, 0, "");
    // Comes last because it also takes away the window holding this row; the target id has been
    // read by then.
    PopupWindowManager::getInstance()->removeAllPopupView();
}

// Runs when the player confirms the speed-up question. The queue, the time left and the price are
// worked out again, because time has passed while the question was open. Rows made for the upgrade
// or tile windows do nothing here.
void UpgradeCell::spdCallBack()
{
    SafeObject<UpgradeCell> hold(this);
    WorldData* world = WorldData::shared();
    QueueNewManager* queues = QueueNewManager::getInstance();
    if (m_windowKind == kNoWindow) {
        const stackInfo queue = queueRecord(queues->getMinTimeListQidByType(kBuildQueueType, ""));
        const int seconds = queue.updateTime - world->getWorldTime();
        // A build queue costs nothing once its time left fits into the free speed-up time: with
        // 300 free seconds, 240 left cost 0, while 301 left are priced in full and not just for
        // the one second over.
        const int gold =
            world->getFreeSpeedTime() >= seconds ? 0 : RVUsualMeths::getEnoughGoldCntByTime(seconds, kBuildGoldKind);
        // The row goes away just when the controller accepts the request; on a refusal it stays
        // and keeps counting.
        if (FunctionBuildingController::getInstance()->dealConsumCD(std::atoi(queue.key.c_str()), "", gold)) {
            removeFromParent();
        }
        return;
    }
    if (m_windowKind == kResearchPopup) {
        const int queueId = queues->getMinTimeListQidByType(kResearchQueueType, "");
        const int seconds = queueRecord(queueId).updateTime - world->getWorldTime();
        const int gold = RVUsualMeths::getEnoughGoldCntByTime(seconds, kResearchGoldKind);
        // Unlike the build branch, research has no free time and the gold is checked here, before
        // the request. With too little gold the row stays and the player is led to the payment
        // hint.
        if (RVUsualMeths::isGoldIsNotEnough(gold)) {
            YesNoPanel::gotoPanelPayTips();
            return;
        }
        queues->startCCDQueList(queueId, "", false, gold, "", 1, true);
        removeFromParent();
    }
}

// --- the compact cost row
// ----------------------------------------------------------------------------------------------

UpgradeCell01* UpgradeCell01::create(int kind, int id, int amount, const std::string& context, bool haveAndNeed,
                                     float maxButtonX)
{
    auto* row = new UpgradeCell01();
    if (!row->initCell(kind, id, amount, context, haveAndNeed, maxButtonX)) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

UpgradeCell01::~UpgradeCell01() = default;

void UpgradeCell01::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_valueLabel", m_valueLabel);
    bind.member("m_btn", m_btn);
    bind.handler("onAddResClick", this, &UpgradeCell01::onAddResClick);
}

// The context is stored as given and handed on by onAddResClick; the largest x for the button lets
// the card keep it within its own width. refresh comes last because it depends on these members.
bool UpgradeCell01::initCell(int kind, int id, int amount, const std::string& context, bool haveAndNeed,
                             float maxButtonX)
{
    if (!init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    m_kind = kind;
    m_id = id;
    m_amount = amount;
    m_context = context;
    m_haveAndNeed = haveAndNeed;
    m_maxButtonX = maxButtonX;
    m_met = true;
    m_enterCount = 0;
    refresh();
    return true;
}

// Knows two cases: a resource, and anything else, which is treated as an item. An item without a
// record counts as none held and takes its icon from the item table.
void UpgradeCell01::refresh()
{
    m_met = false;
    std::string icon;
    const int need = m_amount;
    if (m_kind == UpgradeCell::kResource) {
        icon = RVUsualMeths::getResIconByType1(m_id);
        m_met = RVUsualMeths::getResIsEnoughByType(m_id, m_amount);
    } else {
        ToolDataInfo* tool = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_id);
        icon = (tool ? tool->icon : RVUsualMeths::getPropValueByPropName(RV_ITOA(m_id), "icon")) + ".png";
        m_met = (tool ? tool->getCNT() : 0) >= need;
    }
    if (m_picNode) {
        m_picNode->removeAllChildren();
        if (engine::Sprite* sprite = icon.empty() ? nullptr : RVReloadRes::create_sprite(icon)) {
            RVUsualMeths::setSpriteMaxSize(sprite, kIconSize, true);
            m_picNode->addChild(sprite);
        }
    }
    if (m_valueLabel) {
        m_valueLabel->setColor(kMetColor);
        if (m_kind == UpgradeCell::kResource) {
            // A need of 500 reads "/500" with the flag and "500" without it. The unmet colour is
            // used just for the plain form here, and the tick follows the same rule.
            m_valueLabel->setString(m_haveAndNeed ? "/" + std::to_string(need) : std::to_string(need));
            if (!m_haveAndNeed && !m_met) {
                m_valueLabel->setColor(kUnmetColor);
            }
        } else {
            // An item needed three times reads "X 3". The count held is not shown; a shortage
            // appears through the colour and the button.
            m_valueLabel->setString("X " + std::to_string(need));
        }
    }
    if (m_met) {
        setVisibleIf(m_btn, false);
        return;
    }
    setVisibleIf(m_btn, true);
    if (m_kind == UpgradeCell::kItem && m_valueLabel) {
        m_valueLabel->setColor(kUnmetColor);
    }
    if (m_btn && m_valueLabel) {
        // The button follows the text at a gap of 89, up to the card's limit. A text 60 wide puts
        // it at 149; with a limit of 120 it stays at 120.
        m_btn->setPositionX(std::min(m_valueLabel->getContentSize().width + kCompactButtonGap, m_maxButtonX));
    }
}

void UpgradeCell01::onEnterFrame(float /*elapsed*/)
{
    // Item rows are not polled; their state changes when refresh runs on re-entry.
    if (m_kind != UpgradeCell::kResource) {
        return;
    }
    // The notice below may lead to this row being dropped, so a reference is held until the tick
    // has finished.
    SafeObject<UpgradeCell01> hold(this);
    const bool met = RVUsualMeths::getResIsEnoughByType(m_id, m_amount);
    if (!m_haveAndNeed && m_valueLabel) {
        m_valueLabel->setColor(met ? kMetColor : kUnmetColor);
    }
    const bool changed = met != m_met;
    m_met = met;
    // The button is not switched here. The tick updates the colour and the stored state, and the
    // change of the button comes with a refresh or a newly made row.
    if (changed) {
        post("msg_refreash_build_upgrade");
    }
}

// Closes the building list, then opens the window for the missing resource or item. The stored
// context goes along unchanged, together with a view name that marks the request as coming from
// the creation of a building.
void UpgradeCell01::onAddResClick()
{
    post("msg_buildlist_close");
    if (m_kind == UpgradeCell::kResource) {
        PopupWindowManager::getInstance()->addPopupInView(
            UseResToolWindow::create(m_id, m_context, std::string("ResBuildCreateView")), true, false, false);
    } else {
        PopupWindowManager::getInstance()->addPopupInView(
            BatchPayItemWindow::create(m_id, m_amount, m_context, BatchPayItemWindow::kCreateView), true, false, false);
    }
}

// Registers the tick but no touch delegate, because the add button is a control whose press
// reaches onAddResClick through the layout's handler. As in the full row, the first entry skips
// the refresh already done by initCell.
void UpgradeCell01::onEnter()
{
    engine::Node::onEnter();
    schedule(&UpgradeCell01::onEnterFrame, kTickSeconds);
    if (m_enterCount > 0) {
        refresh();
    }
    ++m_enterCount;
}

void UpgradeCell01::onExit()
{
    // Stops the tick while the row is off the scene; onEnter starts it again.
    unschedule(&UpgradeCell01::onEnterFrame);
    engine::Node::onExit();
}

// --- the caption row
// ---------------------------------------------------------------------------------------------------

UpgradeTitleCell* UpgradeTitleCell::create(const std::string& caption)
{
    auto* row = new UpgradeTitleCell();
    if (!row->initCell(caption)) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

void UpgradeTitleCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleLabel", m_titleLabel);
}

// The caption can be set just after the layout is loaded, since loading is what ties m_titleLabel
// to its label.
bool UpgradeTitleCell::initCell(const std::string& caption)
{
    if (!init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setLabelString(m_titleLabel, caption);
    return true;
}
