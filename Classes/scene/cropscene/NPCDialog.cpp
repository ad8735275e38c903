/*
 * Runs the bubbles over city figures and the window that shows a gift's reward. A dialog takes its
 * kind from the event row: talk steps through its lines on a timer, while a gift or official badge
 * waits for dealClick to report the event to NPCDialogController. The answer comes back as a
 * notice to onNpcDataBack, which opens NpcRewardWindow on success and removes the NPC from the
 * city. The window is filled from the same row and the config tables, and its exit shows a closing
 * tip.
 */
#include "scene/cropscene/NPCDialog.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/unit/BaseUnit.h"
#include "controller/guide/NPCDialogController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "scene/cropscene/MainCityScene.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"

#include <array>
#include <cstdlib>

namespace {

constexpr std::string_view kNpcAnswer = "npcDialogReceiveEvent";
constexpr std::string_view kGiftTimeline = "Default Timeline";
constexpr float kLabelInset = 10;
constexpr float kLabelX = 5;
constexpr float kLabelRise = 10;
constexpr int kCommonSheets[] = {201, 202, 203, 204};
constexpr int kFirstGeneralSheet = 1;
constexpr int kLastGeneralSheet = 7;
constexpr float kTipSeconds = 7.0F;
constexpr int kTipNumber = 2147483647;

engine::Dictionary* configTable(std::string_view name)
{
    return RegionalController::shared()->DBXMLManager()->getGroupDictByKey(name);
}

// Gives null when the table is missing. setData also uses it to test whether an item id is known.
engine::Dictionary* configRow(std::string_view table, const std::string& id)
{
    engine::Dictionary* rows = configTable(table);
    return rows ? rows->objectAs<engine::Dictionary>(id) : nullptr;
}

// Text that doesn't start with a number gives 0 as well, and "12x" gives 12.
int textInt(const std::string& text)
{
    return text.empty() ? 0 : std::atoi(text.c_str());
}

/// The pieces between the "|" of a reward list, empty ones kept so that each stays in its place; none for an
/// empty text.
std::vector<std::string> splitText(const std::string& text)
{
    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    size_t from = 0;
    for (size_t at = text.find('|'); at != std::string::npos; at = text.find('|', from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    // The piece after the last bar, or the whole text when there is none: "7||9" gives "7", "" and
    // "9", and "7|" gives "7" and "".
    parts.push_back(text.substr(from));
    return parts;
}

} // namespace

// --- the dialog ----------------------------------------------------------------------------------------------------

NPCDialog::~NPCDialog() = default;

int NPCDialog::rowInt(std::string_view key) const
{
    return m_eventRow ? textInt(m_eventRow->valueForKey(key).getString()) : 0;
}

// Builds the look for the event type and attaches the dialog itself to the anchor's parent, so the
// caller need not add it. Without an anchor it is built but not placed.
bool NPCDialog::init(engine::Node* anchor, engine::Dictionary* row)
{
    if (!RvAnimNode::init()) {
        return false;
    }
    m_anchorNode = anchor;
    m_eventRow = row;
    m_eventType = rowInt("eventType");
    m_eventId = rowInt("id");
    // A walking figure carries its head higher above its anchor.
    const float height = dynamic_cast<MoveableUnit*>(anchor) ? kWalkerHeight : kHeight;

    switch (m_eventType) {
    case kTalk: {
        m_bubble = RVReloadRes::create_sprite(kTalkBubble);
        m_bubble->setPosition(0, height);
        addChild(m_bubble);
        m_lines = RVUsualMeths::split(row->valueForKey("eventContent").getString(), "|");
        const float width = m_bubble->getContentSize().width - kLabelInset;
        m_label = engine::LabelTTF::create(std::string_view(), RVUsualMeths::getDefFontNameByLanguage(""), kFontSize);
        // A height of 0 fixes only the width, so long lines wrap and the label grows as needed.
        m_label->setDimensions({width, 0});
        m_label->setHorizontalAlignment(engine::TextHAlignment::Center);
        m_label->setPosition(kLabelX, height + kLabelRise);
        addChild(m_label);
        setContent();
        break;
    }
    case kGift:
        loadLayoutFile(kGiftLayout, this, this);
        if (m_mainNode) {
            m_mainNode->setPosition(0, height);
        }
        // The gift's timeline is started again at this interval by update.
        schedule(&NPCDialog::update, kGiftAnimSeconds);
        break;
    case kOfficial:
        m_bubble = RVReloadRes::create_sprite(kOfficialBadge);
        m_bubble->setPosition(0, height);
        addChild(m_bubble);
        break;
    default:
        break;
    }

    // The dialog becomes a sibling of the anchor, so the anchor's position can be used unchanged.
    // The tag is built from the event id, so that different events get different tags on the same
    // base.
    if (anchor) {
        setPosition(anchor->getPosition());
        if (engine::Node* parent = anchor->getParent()) {
            parent->addChild(this, 1, m_tagBase + m_eventId);
        }
    }
    return true;
}

void NPCDialog::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
}

void NPCDialog::onEnter()
{
    RvAnimNode::onEnter();
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(this, &NPCDialog::onNpcDataBack,
                                                                                    kNpcAnswer);
}

void NPCDialog::onExit()
{
    if (m_eventType == kGift) {
        unschedule(&NPCDialog::update);
    }
    m_lines = nullptr;
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kNpcAnswer);
    RvAnimNode::onExit();
}

void NPCDialog::update(float /*dt*/)
{
    engine::AnimationManager* manager = getAnimManager();
    if (manager && manager->getSequenceId(kGiftTimeline) >= 0) {
        manager->runAnimationsForSequenceNamed(kGiftTimeline);
    }
}

// Keeps at most one wait pending. A tap that moves the talk on restarts the wait, so the earlier
// one can't cut the new line short.
void NPCDialog::waitThenContinue(float seconds)
{
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create(this, &NPCDialog::dealClickByDelay)));
}

// Shows the line at m_lineIndex and then advances it, so the index names the next line and equals
// the count once the last is up, which dealClick reads as the end of the talk.
void NPCDialog::setContent()
{
    if (!m_label || !m_lines || m_lineIndex >= static_cast<int>(m_lines->count())) {
        return;
    }
    auto* line = m_lines->objectAt<engine::String>(static_cast<size_t>(m_lineIndex));
    const std::string key = line ? line->getString() : std::string();
    // A fade still under way holds the earlier line's key and would put that text back later.
    m_label->stopAllActions();
    if (m_bubble) {
        m_bubble->setVisible(true);
    }
    if (!m_label->getString().empty()) {
        m_label->runAction(engine::Sequence::create(engine::FadeTo::create(kLineFade, 0),
                                                    engine::CallFunc::create([this, key] { setTTFLabel(key); }),
                                                    engine::FadeTo::create(kLineFade, 255)));
    } else {
        setTTFLabel(key);
        m_label->runAction(engine::FadeTo::create(kFirstLineFade, 255));
    }
    // The wait starts together with the fades, so playtime includes them.
    if (m_eventType == kTalk) {
        waitThenContinue(static_cast<float>(rowInt("playtime")));
    }
    ++m_lineIndex;
}

void NPCDialog::setTTFLabel(const std::string& line)
{
    if (m_label) {
        m_label->setString(langText(line));
    }
}

// True means that a talk has run out of lines, or that the type is none of the three; false means
// the dialog carries on. Gifts and badges return false because they stay up until the answer
// arrives.
bool NPCDialog::dealClick()
{
    switch (m_eventType) {
    case kTalk:
        if (m_lines && m_lineIndex < static_cast<int>(m_lines->count())) {
            setContent();
            return false;
        }
        NPCDialogController::getInstance()->receive(m_eventId);
        return true;
    case kGift:
    case kOfficial:
        NPCDialogController::getInstance()->receive(m_eventId);
        return false;
    default:
        return true;
    }
}

// Drives the talk cycle. With two lines, a playtime of 3 and an interval of 10, the lines show at
// 0 and 3 seconds, the bubble hides at 6 and the first line returns at 16.
void NPCDialog::dealClickByDelay()
{
    if (!dealClick()) {
        return;
    }
    // The cycle of talk is over: silence, then the first line again.
    if (m_label) {
        m_label->setOpacity(0);
    }
    if (m_bubble) {
        m_bubble->setVisible(false);
    }
    // Must be reset before the wait ends, since dealClick then shows the line at this index.
    m_lineIndex = 0;
    waitThenContinue(static_cast<float>(rowInt("interval")));
}

void NPCDialog::onNpcDataBack(engine::Ref* /*object*/)
{
    if (m_eventType != kGift && m_eventType != kOfficial) {
        return;
    }
    const DseNpcOpt& answer = NPCDialogController::getInstance()->npcEventResult;
    // Dialogs on stage share this notice, so each must pick out its own event.
    if (answer.rewardednpcevtid() != m_eventId) {
        return;
    }
    // Removing the NPC below may release this dialog in the middle of its own method.
    const SafeObject<NPCDialog> self(this);
    if (answer.ret() == 0) {
        if (NpcRewardWindow* window = NpcRewardWindow::create(m_eventRow)) {
            PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
        }
    }
    // Done whatever ret is; a non-zero one only skips the window.
    if (MainCityScene* city = MainCityScene::current()) {
        city->removeNPCByID(m_eventId);
    }
}

// A bubble hidden between two rounds of talk takes no taps, though the anchor still does. A gift
// makes no m_bubble, so only its anchor counts.
bool NPCDialog::isHit(engine::Touch* touch) const
{
    if (m_anchorNode && isNodeContainTouch(m_anchorNode, touch)) {
        return true;
    }
    return m_bubble && m_bubble->isVisible() && isNodeContainTouch(m_bubble, touch);
}

// --- the reward window ---------------------------------------------------------------------------------------------

NpcRewardWindow* NpcRewardWindow::create(engine::Dictionary* row)
{
    // A row without an item opens no window, but the player still learns that the gift is over.
    if (itemIdsOf(row).empty()) {
        showClosedTip();
        return nullptr;
    }
    auto* window = new NpcRewardWindow();
    if (!window->init()) {
        delete window;
        return nullptr;
    }
    // The data goes in after init, because it fills nodes that the layout binds there.
    window->setData(row);
    window->autorelease();
    return window;
}

NpcRewardWindow::~NpcRewardWindow() = default;

std::vector<std::string> NpcRewardWindow::itemIdsOf(engine::Dictionary* row)
{
    return row ? splitText(row->valueForKey("item").getString()) : std::vector<std::string>();
}

// Called by create when there is no item and by onExit once a window has been up, so the player
// sees the tip on both paths.
void NpcRewardWindow::showClosedTip()
{
    RVUsualMeths::flyTip("", "", langText(std::string(kClosedTip)), kTipSeconds, 0.0F, false, kTipNumber);
}

bool NpcRewardWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // The sheets are taken before the layout loads, so that the layout and the icons can find
    // their frames.
    for (const int sheet : kCommonSheets) {
        holdSheet(RVReloadRes::kCommonPattern.data(), sheet);
    }
    for (int sheet = kFirstGeneralSheet; sheet <= kLastGeneralSheet; ++sheet) {
        holdSheet(RVReloadRes::kGeneralPattern.data(), sheet);
    }
    if (!loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    if (m_getBtn) {
        RVUsualMeths::setButtonLabelStr(m_getBtn, langText("120031"));
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_mainNode) {
        m_mainNode->setScale(0);
        m_mainNode->runAction(engine::ScaleTo::create(kPopSeconds, 1.0F));
    }
    return true;
}

void NpcRewardWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_goodNum1", m_goodNum1);
    bind.member("m_goodNum2", m_goodNum2);
    bind.member("m_goodNum3", m_goodNum3);
    bind.member("m_contentText", m_contentText);
    bind.member("m_rewardNode1", m_rewardNode1);
    bind.member("m_rewardNode2", m_rewardNode2);
    bind.member("m_rewardNode3", m_rewardNode3);
    bind.member("iconNode1", iconNode1);
    bind.member("iconNode2", iconNode2);
    bind.member("iconNode3", iconNode3);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_npcNode", m_npcNode);
    bind.member("m_dialogBg", m_dialogBg);
    bind.member("m_getBtn", m_getBtn);
    bind.handler("onRewardClick", this, &NpcRewardWindow::onRewardClick);
}

// The index runs from 0 to 2; outside that range the result is null. A label the layout lacks may
// be null too, so setData tests the result.
RVLabel* NpcRewardWindow::getGoodNum(int index) const
{
    const std::array<RVLabel*, kShownRewards> labels = {m_goodNum1, m_goodNum2, m_goodNum3};
    return index >= 0 && index < kShownRewards ? labels[static_cast<size_t>(index)] : nullptr;
}

engine::Node* NpcRewardWindow::getIconNode(int index) const
{
    const std::array<engine::Node*, kShownRewards> nodes = {iconNode1, iconNode2, iconNode3};
    return index >= 0 && index < kShownRewards ? nodes[static_cast<size_t>(index)] : nullptr;
}

engine::Node* NpcRewardWindow::getRewardNode(int index) const
{
    const std::array<engine::Node*, kShownRewards> nodes = {m_rewardNode1, m_rewardNode2, m_rewardNode3};
    return index >= 0 && index < kShownRewards ? nodes[static_cast<size_t>(index)] : nullptr;
}

// Items and counts are parallel lists: item k takes count k. With two known items "11|12" and a
// num of "5", the first shows 5 and the second keeps the label text of the layout.
void NpcRewardWindow::setData(engine::Dictionary* row)
{
    if (!row) {
        return;
    }
    const std::vector<std::string> ids = itemIdsOf(row);
    const std::vector<std::string> counts = splitText(row->valueForKey("num").getString());

    const std::string& talkId = row->valueForKey("talkID").getString();
    if (engine::Dictionary* talk = talkId.empty() ? nullptr : configRow("talk", talkId)) {
        if (m_contentText) {
            m_contentText->setString(langText(talk->valueForKey("lang_talk").getString()));
        }
        engine::Sprite* figure = RVReloadRes::create_sprite(talk->valueForKey("figure").getString() + ".png");
        if (textInt(talk->valueForKey("flip").getString()) == 1) {
            figure->setScaleX(-1);
        }
        figure->setPosition(static_cast<float>(textInt(talk->valueForKey("x").getString())),
                            static_cast<float>(textInt(talk->valueForKey("y").getString())));
        if (m_npcNode) {
            m_npcNode->addChild(figure);
        }
    }

    for (int k = 0; k < kShownRewards && k < static_cast<int>(ids.size()); ++k) {
        const std::string& id = ids[static_cast<size_t>(k)];
        if (!configRow("items", id)) {
            // An unknown id leaves its slot unfilled; later items don't move up.
            continue;
        }
        const std::string count = k < static_cast<int>(counts.size()) ? counts[static_cast<size_t>(k)] : "";
        if (RVLabel* label = getGoodNum(k); label && !count.empty() && textInt(count) != 0) {
            label->setString(count);
        }
        if (engine::Node* icon = getIconNode(k)) {
            RVUsualMeths::addItemIconToNodeByItemID(textInt(id), icon, {kIconSize, kIconSize}, nullptr, nullptr,
                                                    nullptr);
        }
    }
    if (ids.size() < 2 && m_rewardNode1) {
        m_rewardNode1->setVisible(false);
    }
    if (ids.size() < 3 && m_rewardNode3) {
        m_rewardNode3->setVisible(false);
    }
}

void NpcRewardWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, true);
}

void NpcRewardWindow::onExit()
{
    BasePopWindow::onExit();
    // Leaving the stage shows the tip however the window was closed, so it does not depend on the
    // button.
    showClosedTip();
}

// A touch on the button is refused here so that the button can take it; other touches are claimed
// and stop at the window.
bool NpcRewardWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Only the button works while the window is up.
    return !(m_getBtn && isNodeContainTouch(m_getBtn, touch));
}

// Nothing is requested here: the event was answered before the window opened, and the button only
// plays a sound and closes it.
void NpcRewardWindow::onRewardClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    SoundNewManager::sharedSound()->playEffects("ui_reward02");
    dealRemoveSelf();
}
