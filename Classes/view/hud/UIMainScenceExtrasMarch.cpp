// The HUD's march list with its expand row and focus marks, the nodes the tutorial asks for by key, the quest-tip
// tap, the building-move bar and the new-player help prompt.
#include "view/hud/UIMainScence.h"
#include "view/hud/UIMainScenceHelpers.h"
#include "view/popup/queue/MainUIQueueWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/QuestionInfo.h"
#include "model/WorldData.h"
#include "view/guiExt/BoxBase.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/movement/MovementFinalWishBox.h"
#include "view/popup/queue/BuildQueueWindow.h"

#include "Ext/RVLangText.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/String.h"
#include "engine/io/UserDefault.h"
#include "engine/widgets/ControlButton.h"

#include <array>
#include <map>

namespace {

/// The queue types of marches.
constexpr std::array<int32_t, 7> kMarchQueueTypes{8, 11, 12, 13, 14, 15, 16};
constexpr int kRowsWhenCollapsed = 3;
constexpr float kRowHeight = 59;
// Distance from the top of the list to the expand row while collapsed; when expanded, the height
// of the additional rows is added to it.
constexpr float kExpansionBelow = 79;
constexpr int kQuestCompleted = 2;
constexpr int kLastWishesTag = 1000;
// The player's game_uid is appended, so each account on the device has its own setting.
constexpr const char* kNewUserHelpKey = "isNewUserHelpOn_";

bool isMarch(int32_t type)
{
    for (const int32_t march : kMarchQueueTypes) {
        if (march == type) {
            return true;
        }
    }
    return false;
}

void postGuideKey(const char* key)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("guide_index_change",
                                                                                         engine::String::create(key));
}

} // namespace

// Rebuilds the whole list from WorldData. The label counts every running march, including those
// that the collapsed list leaves out.
void UIMainScence::createCropViewUI()
{
    if (m_queueCell) {
        m_queueCell->removeAllChildren();
    }
    const double now = WorldNewManager::getTime();
    std::vector<const stackInfo*> marches;
    for (const auto& [qid, queue] : WorldData::shared()->queues) {
        // A march with less than a second left is dropped: at time 100, one ending at 100.5 is
        // neither listed nor counted, while one ending at 101 is. The collected pointers refer
        // into the queues map and are used only within this call.
        if (queue.updateTime >= now + 1 && isMarch(queue.type)) {
            marches.push_back(&queue);
        }
    }
    const int count = static_cast<int>(marches.size());
    hud::setLabel(m_marchCntTTF, langText("200037") + ":" + std::to_string(count) + "/" +
                                     std::to_string(WorldNewManager::getInstance()->getMaxParadeCount()));

    // There is no separate flag: the visibility of m_sprExpansion is the collapsed state, and
    // dealCDExpande changes it.
    const bool collapsed = hud::isShown(m_sprExpansion);
    float y = 0;
    int index = 0;
    for (const stackInfo* march : marches) {
        ++index;
        if (!collapsed || index <= kRowsWhenCollapsed) {
            if (BuildQueueWindow* row = BuildQueueWindow::create(march->key, march->qid, march->type, false);
                row && m_queueCell) {
                // The tag is what setQueueFocusByQid uses to find the row again.
                row->setTag(march->qid);
                row->setPosition(0, y);
                m_queueCell->addChild(row);
            }
            y -= kRowHeight;
        }
    }

    // Three marches or fewer fit in either state, so the expand row is not needed.
    if (count <= kRowsWhenCollapsed) {
        hud::setShown(m_expansionNode, false);
        return;
    }
    hud::setShown(m_expansionNode, true);
    // With 5 marches, 2 are beyond the limit. Collapsed, the label starts with 2 and the row lies
    // at -79; expanded, it lies at 2 * -59 - 79 = -197, moved down by the two extra rows.
    const int hidden = count - kRowsWhenCollapsed;
    if (collapsed) {
        hud::setLabel(m_lbExpansion, std::to_string(hidden) + " " + langText("220148"));
        if (m_expansionNode) {
            m_expansionNode->setPosition(0, -kExpansionBelow);
        }
    } else {
        hud::setLabel(m_lbExpansion, langText("200310"));
        if (m_expansionNode) {
            m_expansionNode->setPosition(0, static_cast<float>(hidden) * -kRowHeight - kExpansionBelow);
        }
    }
}

// A building move in progress is called off first. The two sprites must be swapped before the
// rebuild, because createCropViewUI reads the new state from them.
void UIMainScence::dealCDExpande(engine::Ref*)
{
    cancelChangeBuildPos();
    if (hud::isShown(m_sprExpansion)) {
        hud::setShown(m_sprExpansion, false);
        hud::setShown(m_sprPack, true);
    } else {
        hud::setShown(m_sprPack, false);
        hud::setShown(m_sprExpansion, true);
    }
    createCropViewUI();
}

void UIMainScence::setQueueFocusByUuid(const std::string& uuid, bool focus)
{
    setQueueFocusByQid(QueueNewManager::getInstance()->getQueListQidByUuid(uuid), focus);
}

// Only rows now in the list can be found; a march left out by the collapsed list is silently
// ignored, and a rebuild creates new rows that have not been given the focus.
void UIMainScence::setQueueFocusByQid(int queueId, bool focus)
{
    if (!m_queueCell || !m_queueCell->getChildByTag(queueId)) {
        return;
    }
    if (auto* row = dynamic_cast<BuildQueueWindow*>(m_queueCell->getChildByTag(queueId))) {
        row->setFocus(focus);
    }
}

void UIMainScence::refreshBuildingState(bool entered, int)
{
    if (m_queueWindow) {
        m_queueWindow->refreshQueueData();
    }
}

// The table is built anew on each call, so it holds the current member pointers. The result may be
// null, for an unknown key as well as for a known key whose node does not exist, and callers must
// check it.
engine::Node* UIMainScence::getUiNodeByKey(const std::string& key)
{
    const std::map<std::string_view, engine::Node*> direct{
        {"UI_world_go", m_homeBG}, {"UI_world_back", m_homeBG}, {"UI_achievement", m_questBG2}, {"UI_goods", m_store},
        {"UI_mail", m_mailBG},     {"UI_target", m_questBG},    {"UI_target2", m_questBG2},     {"SC2_out", m_closeBtn},
        {"UI_leader", m_playerBG}, {"UI_alliance", m_alliance}, {"UI_watchTower", m_watchNode},
    };
    if (const auto found = direct.find(key); found != direct.end()) {
        return found->second;
    }
    if (key == "WB_speedup") {
        if (!m_queueCell || m_queueCell->getChildrenCount() == 0) {
            return nullptr;
        }
        // The first child of the list stands for all rows; the row itself then looks up the node
        // for the key.
        auto* first = dynamic_cast<BuildQueueWindow*>(m_queueCell->getChildren().front());
        return first ? first->getGuideNode(key) : nullptr;
    }
    if (key == "UI_3day" && m_activityVBox) {
        // A missing child and a child of another type both give null through the cast.
        return dynamic_cast<MovementFinalWishBox*>(m_activityVBox->getChildByTag(kLastWishesTag));
    }
    return nullptr;
}

// The guide is told of the tap and the quest tip is hidden whether or not there is a current
// quest. In between, a completed quest has its reward claimed and an unfinished one leads to its
// target.
void UIMainScence::dealClickTarget()
{
    postGuideKey("UI_target");
    if (m_curQuest) {
        QuestNewManager* quests = QuestNewManager::getInstance();
        if (m_curQuest->state == kQuestCompleted) {
            quests->getMissionReward(m_curQuest->id, false);
        } else {
            quests->goToMissionTarget(m_curQuest);
        }
    }
    hideQuestRect();
}

void UIMainScence::dealShowChangeBuildPos(engine::Ref*)
{
    hud::setShown(m_MoveBuildMsgNode, true);
    // An empty moveSelection means that no building has been picked yet, and this decides which of
    // the two prompts is shown.
    const bool choosingBuilding = FunctionBuildingController::getInstance()->moveSelection.empty();
    hud::setLabel(m_moveBuildLabel, langText(choosingBuilding ? "220224" : "220225"));
}

// The visible bar marks a move in progress. Without it nothing happens, so callers such as
// dealCDExpande can call this unconditionally.
void UIMainScence::cancelChangeBuildPos()
{
    if (!hud::isShown(m_MoveBuildMsgNode)) {
        return;
    }
    FunctionBuildingController::getInstance()->cancelMoveBuilding();
    m_MoveBuildMsgNode->setVisible(false);
}

void UIMainScence::refreshNewUserHelpPanel()
{
    // The callback keeps a plain pointer to the HUD, so it must run only while the HUD exists.
    YesNoPanel::showPanel(langText("101202"), engine::CallFunc::create([this] { confirmHideNewUserHelpInfo(); }), 0);
}

void UIMainScence::confirmHideNewUserHelpInfo()
{
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    // For a game_uid of 42 the key is isNewUserHelpOn_42. The flush writes the answer out at once
    // instead of leaving it to a later save.
    settings.setBoolForKey(kNewUserHelpKey + settings.getStringForKey("game_uid"), true);
    settings.flush();
}
