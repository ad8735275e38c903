/*
 * Shows a finished quest's name in a popup and, once that closes, hands the quest's tutorial step
 * to the guide. `init` keeps only the quest's id and the close looks the quest up again, so an id
 * without a definition still gives a window, with no name set and no step to start. Loading the
 * layout ties the two buttons to their handlers, and both handlers end in `onCloseHandleType2`.
 */
#include "view/popup/mission/MissionEndWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/guide/InstructController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/QuestionInfo.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/mission/MissionShared.h"

#include "engine/base/ContentGaps.h"
#include "engine/base/Log.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/printf.h>

#include <source_location>

namespace {

/// The quest of that id in the book of every quest, or null.
QuestionInfo* definitionOf(const std::string& id)
{
    const QuestNewManager::QuestMap& all = QuestNewManager::getInstance()->getDefinitions();
    const auto found = all.find(id);
    return found == all.end() ? nullptr : found->second.getObject();
}

/// A node of that name at or below the root.
const engine::Node* namedBelow(const engine::Node* root, std::string_view name)
{
    // Depth first, the root included; the first match wins. A null root comes back as null.
    if (!root || root->getName() == name) {
        return root;
    }
    for (const engine::Node* child : root->getChildren()) {
        if (const engine::Node* found = namedBelow(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

MissionEndWindow::MissionEndWindow() = default;
MissionEndWindow::~MissionEndWindow() = default;

bool MissionEndWindow::init(const std::string& questId)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_questId = questId;
    // Loading binds the members, so the texts below can only be set after it.
    m_root = loadLayoutFile(kLayout, this, this);
    if (m_root) {
        setContentSize(m_root->getContentSize());
    }
    reportMissingMembers();
    RVUsualMeths::setButtonLabelStr(m_btnOk, langText(mission::kClaimKey));
    if (m_titleText) {
        m_titleText->setString(langText("240034"));
    }
    if (m_descTxt) {
        m_descTxt->setString(langText("107504"));
    }
    if (QuestionInfo* quest = definitionOf(questId)) {
        if (m_nameTxt) {
            m_nameTxt->setString(RegionalController::shared()->getLangForKey1("107503", quest->name));
        }
        // This marks the shared definition itself, not a copy.
        quest->flag = true;
    }
    return true;
}

// A member of the wrong type was logged while binding; one that the layout lacks is logged here, in the same form.
void MissionEndWindow::reportMissingMembers() const
{
    const std::pair<std::string_view, bool> members[] = {
        {"m_btnOk", m_btnOk != nullptr},         {"m_btnCancel", m_btnCancel != nullptr},
        {"m_titleText", m_titleText != nullptr}, {"m_nameTxt", m_nameTxt != nullptr},
        {"m_descTxt", m_descTxt != nullptr},
    };
    // Taken once, outside the loop, so every entry carries this same place and only the recorded
    // name tells the members apart.
    const std::source_location where = std::source_location::current();
    for (const auto& [name, bound] : members) {
        // A null member whose name is in the layout had the wrong type and is already logged.
        // Without a root nothing is found, so every unbound member is reported.
        if (bound || namedBelow(m_root, name)) {
            continue;
        }
        engine::logError("{}", fmt::sprintf("%s function:%s line:%d", where.file_name(), where.function_name(),
                                            static_cast<int>(where.line())));
        engine::ContentGaps::record("member", name, fmt::format("{}:{}", where.file_name(), where.line()));
    }
}

void MissionEndWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_btnOk", m_btnOk);
    bind.member("m_btnCancel", m_btnCancel);
    bind.member("m_titleText", m_titleText);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_descTxt", m_descTxt);
    bind.handler("keypressedBtnOk", this, &MissionEndWindow::keypressedBtnOk);
    bind.handler("keyPressedBtnCancel", this, &MissionEndWindow::keypressedBtnCancel);
}

void MissionEndWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kHudPopupType);
        hud->dealHideReturnBtn();
    }
}

void MissionEndWindow::keypressedBtnOk(engine::Ref*, engine::ControlEvent)
{
    // The claim goes out before the close, while the window and its `m_questId` are sure to exist.
    QuestNewManager::getInstance()->getMissionReward(m_questId, false);
    onCloseHandleType2();
}

void MissionEndWindow::keypressedBtnCancel(engine::Ref*, engine::ControlEvent)
{
    onCloseHandleType2();
}

void MissionEndWindow::onCloseHandleType2()
{
    const QuestionInfo* quest = definitionOf(m_questId);
    // The step is copied before `dealRemoveSelf`, because the removal may release the window and
    // its members. After that call only locals are used, and the tutorial starts with the window
    // already gone. An unknown quest gives an empty step, which starts nothing.
    const std::string step = quest ? quest->step : std::string();
    dealRemoveSelf();
    if (!step.empty()) {
        if (InstructController* guide = InstructController::share()) {
            guide->setInstruct(step);
        }
    }
}
