/*
 * Builds the medals of one stage line and keeps them in step with the player's progress.
 * ChallengeMapChapter loads the layout named by the line, collects its nodes through
 * onAssignMember and puts one ChallengeMedal on each numbered slot. A touch on a medal runs the
 * callback the chapter gave it, which opens the attack window for that stage. update later moves
 * the passed and open marks, and gotoPage slides the main node sideways.
 */
#include "view/popup/challenge/ChallengeMapChapter.h"

#include "view/popup/challenge/ChallengeAttackWindowV2.h"
#include "view/popup/challenge/ChallengeShared.h"

#include "controller/scene/PopupWindowManager.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInterval.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

namespace {

constexpr const char* kSheet = "challengeV2";
constexpr int kTouchPriority = 1;

} // namespace

// --- the decorations -----------------------------------------------------------------------------------------------

bool ChallengeMedalOpen::init()
{
    return RvAnimNode::init() && loadLayoutFile(kLayout, this, this) != nullptr;
}

bool ChallengeMedalOpening::init()
{
    // The base is initialised first; a failure there skips the layout load and fails the whole
    // init.
    return RvAnimNode::init() && loadLayoutFile(kLayout, this, this) != nullptr;
}

// --- a medal -------------------------------------------------------------------------------------------------------

ChallengeMedal::ChallengeMedal() = default;
ChallengeMedal::~ChallengeMedal() = default;

void ChallengeMedal::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_typeNode", m_typeNode);
    bind.member("m_goldSpr", m_goldSpr);
    bind.member("m_bossSpr", m_bossSpr);
    bind.member("m_number", m_number);
}

bool ChallengeMedal::init()
{
    if (!RvAnimNode::init() || !loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    // Starts without a kind, so a stage with no row of its own, or with an unknown showType, stays
    // plain.
    setType(Plain);
    if (m_number && m_number->getParent()) {
        // Raises the number above its siblings of order 0 in the same parent.
        m_number->getParent()->reorderChild(m_number, 1);
    }
    return true;
}

void ChallengeMedal::onEnter()
{
    RvAnimNode::onEnter();
    // Registered on entering and removed in onExit, so the dispatcher knows the medal only while
    // it is on stage. The two calls must stay paired.
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void ChallengeMedal::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    RvAnimNode::onExit();
}

void ChallengeMedal::setType(Type type)
{
    m_type = type;
    // Plain hides the whole type node. Gold and Boss show that node and then exactly one of its
    // two sprites.
    if (type == Plain) {
        if (m_typeNode) {
            m_typeNode->setVisible(false);
        }
        return;
    }
    if (type != Gold && type != Boss) {
        return;
    }
    if (m_typeNode) {
        m_typeNode->setVisible(true);
    }
    if (m_goldSpr) {
        m_goldSpr->setVisible(type == Gold);
    }
    if (m_bossSpr) {
        m_bossSpr->setVisible(type == Boss);
    }
}

void ChallengeMedal::setTypeByN(int value)
{
    // The number comes from a stage row, so it is checked before the cast; setType would store an
    // unknown kind without changing the picture.
    if (value == Plain || value == Gold || value == Boss) {
        setType(static_cast<Type>(value));
    }
}

// Clearing both members matters as much as removing the nodes: setState(Open) makes a decoration
// only where the member is null.
void ChallengeMedal::removeDecorations()
{
    if (m_mainNode) {
        if (m_open) {
            m_mainNode->removeChild(m_open, true);
        }
        if (m_opening) {
            m_mainNode->removeChild(m_opening, true);
        }
    }
    m_open = nullptr;
    m_opening = nullptr;
}

void ChallengeMedal::setState(State state)
{
    // Stored before anything is drawn, so getState and getCurrentMedal are right even when the
    // animations or the main node are absent.
    m_state = state;
    engine::AnimationManager* animations = getAnimManager();
    switch (state) {
    case Open:
        if (animations) {
            animations->runAnimationsForSequenceNamed("Open");
        }
        if (!m_mainNode) {
            return;
        }
        // Each decoration is made only when absent, so setting Open twice does not stack a second
        // pair. Both sit behind the medal's picture at order -1.
        if (!m_open) {
            m_open = ChallengeMedalOpen::create();
            if (m_open) {
                m_open->setPosition(kDecorationAt, kDecorationAt);
                m_mainNode->addChild(m_open, -1);
            }
        }
        if (!m_opening) {
            m_opening = ChallengeMedalOpening::create();
            if (m_opening) {
                m_opening->setPosition(kDecorationAt, kDecorationAt);
                m_mainNode->addChild(m_opening, -1);
            }
        }
        break;
    case Pass:
        if (animations) {
            animations->runAnimationsForSequenceNamed("Pass");
        }
        removeDecorations();
        break;
    case Close:
        if (animations) {
            animations->runAnimationsForSequenceNamed("Close");
        }
        removeDecorations();
        break;
    default:
        break;
    }
}

void ChallengeMedal::setNumber(const std::string& text)
{
    if (m_number) {
        m_number->setString(text);
    }
}

bool ChallengeMedal::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The window opens when the finger goes down, since the moved and ended handlers are empty.
    // The state is not looked at, so closed and passed medals answer too.
    if (!isNodeContainTouch(m_mainNode, touch)) {
        return false;
    }
    if (m_touchFunc) {
        // m_index holds the stage id set by the chapter, not the number printed on the medal.
        m_touchFunc(m_index);
    }
    return true;
}

// --- the chapter ---------------------------------------------------------------------------------------------------

ChallengeMapChapter::ChallengeMapChapter()
{
    // Runs before init, so the sheet has been requested by the time the layout and the medals are
    // made.
    RVReloadRes::do_resource_by_zpv_common_name(kSheet, true);
}

ChallengeMapChapter::~ChallengeMapChapter()
{
    RVReloadRes::do_resource_by_zpv_common_name(kSheet, false);
}

// Every named node except m_mainNode goes into m_slots, and the first node of a name wins. init
// later looks the slots up as m_1, m_2 and so on.
bool ChallengeMapChapter::onAssignMember(engine::Ref* /*target*/, std::string_view memberName, engine::Node* node)
{
    if (memberName == "m_mainNode") {
        m_mainNode = node;
    } else if (!m_slots.contains(memberName)) {
        m_slots.emplace(std::string(memberName), node);
    }
    return true;
}

bool ChallengeMapChapter::init(int bigStage, int smallStage)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_bigStage = bigStage;
    m_smallStage = smallStage;
    // Emptied before the load, because onAssignMember keeps an existing entry and would ignore the
    // new node.
    m_slots.clear();
    const engine::Dictionary* line = ChallengeControl::getStagelineDict(bigStage);
    if (!line) {
        return false;
    }
    const int32_t count = challenge::stageCount(line);
    const int32_t first = dict_read::integer(line, "startStage");
    if (!loadLayoutFile(dict_read::text(line, "position"), this, this)) {
        return false;
    }
    if (m_mainNode) {
        // The resting place is noted before any slide; gotoPage measures each page from it.
        m_origin = m_mainNode->getPosition();
    }
    for (int32_t i = 1; i <= count; ++i) {
        const auto slot = m_slots.find(fmt::format("m_{}", i));
        // A layout with fewer slots than the line has stages fails the whole chapter, so
        // "position" and the stage range must agree.
        if (slot == m_slots.end() || !slot->second) {
            return false;
        }
        const int32_t stageId = saturatingAdd(first, i - 1);
        ChallengeMedal* medal = ChallengeMedal::create();
        if (!medal) {
            return false;
        }
        medal->setIndex(stageId);
        medal->setNumber(fmt::format("{}", i));
        // With startStage 101 and smallStage 103, medals 1 and 2 become Pass, medal 3 has id 103
        // and becomes Open, and the rest are Close.
        medal->setState(stageId < smallStage    ? ChallengeMedal::Pass
                        : stageId == smallStage ? ChallengeMedal::Open
                                                : ChallengeMedal::Close);
        if (const engine::Dictionary* stage = ChallengeControl::getStageDict(stageId)) {
            medal->setTypeByN(dict_read::integer(stage, "showType"));
        }
        // The callback holds a plain pointer to the chapter, so a medal must not be touched after
        // its chapter is gone.
        medal->setTouchFunc([this](int id) { onMedalTouched(id); });
        slot->second->addChild(medal);
        m_medals.emplace_back(medal);
    }
    // A small stage of 0 matches no medal of a line with positive ids, so the first stage is
    // opened by hand.
    if (smallStage == 0 && !m_medals.empty()) {
        m_medals.front()->setState(ChallengeMedal::Open);
    }
    if (count > challenge::kStagesPerPage) {
        m_lastPage = count / challenge::kStagesPerPage;
        m_currentPage = 0;
    }
    return true;
}

void ChallengeMapChapter::onMedalTouched(int stageId)
{
    // The window goes up before the tutorial hears of the step.
    PopupWindowManager::getInstance()->addPopupView(ChallengeAttackWindowV2::create(stageId), false, true, nullptr);
    challenge::postGuide("challengeMap_medal");
}

void ChallengeMapChapter::update()
{
    const DseExperiment data = challenge::state();
    const engine::Dictionary* line = ChallengeControl::getStagelineDict(data.bigstage());
    if (!line) {
        return;
    }
    // k is the index of the current stage's medal. With startStage 101 and small stage 104, k is
    // 3: index 2 becomes Pass and index 3 Open. The other medals keep their state.
    const int64_t k = static_cast<int64_t>(data.smallstage()) - dict_read::integer(line, "startStage");
    const auto size = static_cast<int64_t>(m_medals.size());
    // When k equals the number of medals, the last one still becomes Pass and none is opened. A
    // negative k, as with small stage 0, changes nothing.
    if (k > 0 && k - 1 < size) {
        m_medals[static_cast<size_t>(k - 1)]->setState(ChallengeMedal::Pass);
    }
    if (k >= 0 && k < size) {
        m_medals[static_cast<size_t>(k)]->setState(ChallengeMedal::Open);
    }
}

void ChallengeMapChapter::gotoPage(int page)
{
    // m_lastPage stays -1 for a line of one page, so such a chapter never slides.
    if (page < 0 || page > m_lastPage || !m_mainNode) {
        return;
    }
    // Page p lies 640 × p points to the right in the chapter's layout, so it shows with the container that far left.
    m_currentPage = page;
    // A slide still running is dropped. The target is counted from m_origin and not from the
    // present position, so quick page changes still end in the right place: page 2 rests 1280
    // points left of the origin.
    m_mainNode->stopAllActions();
    m_mainNode->runAction(engine::MoveTo::create(
        kPageSlideSeconds, engine::Vec2(m_origin.x - challenge::kPageWidth * static_cast<float>(page), m_origin.y)));
}

ChallengeMedal* ChallengeMapChapter::getCurrentMedal() const
{
    // Returns the first open medal in stage order, or null when none is open, as after the last
    // stage is passed.
    for (const auto& medal : m_medals) {
        if (medal->getState() == ChallengeMedal::Open) {
            return medal;
        }
    }
    return nullptr;
}
