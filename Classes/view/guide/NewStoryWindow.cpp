/*
 * Builds one dialogue line in init and runs it to its end. After the layout is loaded, refreshWord
 * fills it from the story key's row of the "talk" table and pushes the icon and text nodes away
 * from their resting places; playMove then slides them back by the same distances. m_moveKind
 * carries the direction from the first to the second, so they must run in that order. playMove
 * also starts the timer that sets m_canClick, before which touches are taken but do nothing.
 * Afterwards a tap, or the attack button while it shows, posts "plot_play_over".
 */
#include "view/guide/NewStoryWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/guide/InstructController.h"
#include "controller/main/SoundNewManager.h"
#include "model/DictRead.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <array>

namespace {

constexpr std::array<int, 2> kSheets = {200, 201};
constexpr const char* kNextKey = "251001";
constexpr const char* kAttackKey = "3000006";
constexpr const char* kSecondAttackKey = "3000010";
/// The lines that end only on the attack button.
constexpr const char* kAttackLine = "3070510";
constexpr const char* kSecondAttackLine = "3080110";
// On these steps taps count only after kSlowClickDelay; see slowClickStep.
constexpr std::array<const char*, 3> kSlowSteps = {"3070200", "3070300", "3070400"};
constexpr std::array<const char*, 6> kSkippableSteps = {"3070100", "3070200", "3070300",
                                                        "3070400", "3070500", "3070600"};
constexpr const char* kLoopTimeline = "Loop";
constexpr const char* kClickTimer = "storyClick";
constexpr float kPanelShift = 100;
constexpr float kTwoSpeakerRise = 170;
constexpr float kRightTextX = -70.7F;
constexpr float kRightContentX = -196.9F;
constexpr float kRightNextX = 92;
constexpr float kFirstTextDelay = 0.02F;
constexpr float kSecondTextDelay = 0.18F;
constexpr float kSecondIconDelay = 0.28F;
constexpr float kSecondSecondTextDelay = 0.48F;
const engine::Vec2 kRightIcon(38, -117);

// Slides by an offset, not to a position, so the node lands right only if it was first shifted by
// the opposite amount. A null node is skipped.
void slide(engine::Node* node, float delay, float dx)
{
    if (!node) {
        return;
    }
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::MoveBy::create(NewStoryWindow::kSlideSeconds, {dx, 0})}));
}

void shiftX(engine::Node* node, float dx)
{
    if (node) {
        node->setPositionX(node->getPositionX() + dx);
    }
}

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

} // namespace

NewStoryWindow::NewStoryWindow() = default;

NewStoryWindow::~NewStoryWindow() = default;

bool NewStoryWindow::init(const std::string& storyKey)
{
    if (!Node::init()) {
        return false;
    }
    m_storyKey = storyKey;
    for (int sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    // Repeats the calls for both sheets with false, as the counterpart of the loop above. The
    // lambda captures nothing, so it does not depend on the window's members.
    setCleanupFunction([] {
        for (int sheet : kSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
    });
    // Must be set before showStory, because playMove picks the click delay by it. The id is kept,
    // so onEnter judges by the step the window was created for.
    m_stepId = InstructController::share()->getCurrentInstructId();
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, kShadeOpacity));
    shade->setContentSize(screen);
    // An "angle" of "-1" on the step leaves the shade in place but fully transparent.
    if (RVUsualMeths::getPropValueByPropName(m_stepId, "angle") == "-1") {
        shade->setOpacity(0);
    }
    addChild(shade, -1);
    // The nodes used from here on come from this load, so nothing above may touch them. Each is
    // tested for null before use.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this, false)) {
        setContentSize(root->getContentSize());
    }
    if (m_atkBtn) {
        RVUsualMeths::setButtonLabelStr(m_atkBtn, langText(kAttackKey));
        m_atkBtn->setVisible(false);
    }
    if (m_mainNode) {
        m_mainNode->setVisible(false);
    }
    if (m_main2Node) {
        m_main2Node->setVisible(false);
    }
    // Fills the line and starts its slides and click timer within init, so a created window needs
    // no further call.
    showStory(0);
    return true;
}

void NewStoryWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_contentText", m_contentText);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_txtNode", m_txtNode);
    bind.member("m_nextNode", m_nextNode);
    bind.member("m_npcNode", m_npcNode);
    bind.member("m_nextTTF", m_nextTTF);
    bind.member("m_npcNameTTF", m_npcNameTTF);
    bind.member("m_content2Text", m_content2Text);
    bind.member("m_name2Text", m_name2Text);
    bind.member("m_main2Node", m_main2Node);
    bind.member("m_icon2Node", m_icon2Node);
    bind.member("m_txt2Node", m_txt2Node);
    bind.member("m_next2Node", m_next2Node);
    bind.member("m_nextSprit", m_nextSprit);
    bind.member("m_atkBtn", m_atkBtn);
    bind.handler("onCloseClick", this, &NewStoryWindow::onCloseClick);
    bind.handler("onAtkClick", this, &NewStoryWindow::onAtkClick);
}

// Decides whether touches taken here are kept from the delegates behind. They pass through only
// when the kSkipSwitch test is on and the step is in kSkippableSteps; with the test off the list
// is not even looked at.
bool NewStoryWindow::swallowsTouches() const
{
    if (!RVUsualMeths::isTestVersion(kSkipSwitch)) {
        return true;
    }
    for (const char* step : kSkippableSteps) {
        if (m_stepId == step) {
            return false;
        }
    }
    return true;
}

bool NewStoryWindow::slowClickStep() const
{
    for (const char* step : kSlowSteps) {
        if (m_stepId == step) {
            return true;
        }
    }
    // With the test on, every step gets the long delay, listed or not.
    return RVUsualMeths::isTestVersion(kSkipSwitch);
}

void NewStoryWindow::onEnter()
{
    RvAnimNode::onEnter();
    engine::Director& director = engine::Director::getInstance();
    // The swallow flag is worked out once, at registration; a later change of the test does not
    // alter it until the window enters again.
    director.getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, swallowsTouches());
    director.getKeypadDispatcher()->addDelegate(this);
    if (getAnimManager()) {
        getAnimManager()->runAnimationsForSequenceNamed(kLoopTimeline);
    }
}

void NewStoryWindow::onExit()
{
    engine::Director& director = engine::Director::getInstance();
    // The click timer's lambda holds a bare this, so it must not outlive the window's time on the
    // screen.
    director.getScheduler().unscheduleAllForTarget(this);
    SoundNewManager::sharedSound()->stopAllEffects();
    director.getKeypadDispatcher()->removeDelegate(this);
    director.getTouchDispatcher()->removeDelegate(this);
    RvAnimNode::onExit();
}

void NewStoryWindow::showStory(float)
{
    if (m_mainNode) {
        m_mainNode->setVisible(true);
    }
    refreshWord();
    playMove();
}

// Sets the text and the starting offsets for playMove. Positions are changed relative to where the
// nodes stand, so it expects them at their layout places; a second call would add its offsets to
// the first.
void NewStoryWindow::refreshWord()
{
    setText(m_nextTTF, langText(kNextKey));
    // Cuts off the voice of the line before, along with any other effect still playing.
    SoundNewManager::sharedSound()->stopAllEffects();
    SoundNewManager::sharedSound()->playTalkVoice(m_storyKey);
    engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey("talk");
    const engine::Dictionary* row = table ? table->objectAs<engine::Dictionary>(m_storyKey) : nullptr;
    // Without a row the voice has still been started and m_moveKind is untouched. In a new window
    // it is 0, so playMove slides nothing but starts the click timer, and the line can be tapped
    // away.
    if (!row) {
        return;
    }
    m_moveKind = 1;
    std::vector<std::string> names;
    // The number of names picks the arrangement: "a" gives one speaker, "a|b" gives two.
    RVUsualMeths::splitStrByTag(dict_read::text(row, "name"), "|", names);
    if (names.size() <= 1) {
        refreshOneSpeaker(row);
    } else if (names.size() == 2) {
        refreshTwoSpeakers(row);
    }
    m_canClick = false;
}

void NewStoryWindow::refreshOneSpeaker(const engine::Dictionary* row)
{
    if (m_main2Node) {
        m_main2Node->setVisible(false);
    }
    setText(m_contentText, langText(dict_read::text(row, "lang_talk")));
    const int x = dict_read::integer(row, "x");
    const int y = dict_read::integer(row, "y");
    engine::Sprite* figure = RVReloadRes::create_sprite(dict_read::text(row, "figure") + ".png");
    if (m_npcNode) {
        m_npcNode->removeAllChildren();
        if (figure) {
            if (dict_read::integer(row, "flip") == 1) {
                // Mirrors the figure itself. A right-hand figure also gets its parent mirrored
                // below, and the two cancel out, so it is drawn unmirrored.
                figure->setScaleX(-1);
            }
            figure->setPosition(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
            m_npcNode->addChild(figure);
        }
    }
    setText(m_npcNameTTF, langText(dict_read::text(row, "name")));
    const std::string panel = dict_read::text(row, "panel_position");
    if (m_mainNode) {
        if (panel == "1") {
            m_mainNode->setPositionY(m_mainNode->getPositionY() + kPanelShift);
        } else if (panel == "3") {
            m_mainNode->setPositionY(m_mainNode->getPositionY() - kPanelShift);
        } else if (panel == "4") {
            if (figure) {
                // The figure already stands at the row's y, so this brings its own y to 0 while
                // the panel takes the height instead: with y = 50 the figure goes from 50 to 0 and
                // the panel rises by 50.
                figure->setPositionY(figure->getPositionY() - static_cast<float>(y));
            }
            m_mainNode->setPositionY(m_mainNode->getPositionY() + static_cast<float>(y));
        }
    }
    if (dict_read::text(row, "figure_position") == "2") {
        if (m_iconNode) {
            // The resting places must be set before the shifts below, or they would wipe out the
            // starting offset. The icon rests at x = 38, starts at 38 + 600 = 638 and slides back
            // by 600.
            m_iconNode->setPosition(kRightIcon);
        }
        if (m_npcNode) {
            // Mirrors the contents too: a figure placed at x = 40 is drawn 40 to the left of this
            // node.
            m_npcNode->setScaleX(-1);
        }
        if (m_txtNode) {
            m_txtNode->setPositionX(kRightTextX);
        }
        if (m_contentText) {
            m_contentText->setPositionX(kRightContentX);
        }
        if (m_nextNode) {
            m_nextNode->setPositionX(kRightNextX);
        }
        m_moveKind = 2;
        shiftX(m_iconNode, kIconSlide);
        shiftX(m_txtNode, -kTextSlide);
    } else {
        shiftX(m_iconNode, -kIconSlide);
        shiftX(m_txtNode, kTextSlide);
    }
    if (m_storyKey == kAttackLine || m_storyKey == kSecondAttackLine) {
        if (m_atkBtn) {
            m_atkBtn->setVisible(true);
        }
        if (m_nextNode) {
            m_nextNode->setVisible(false);
        }
        if (m_storyKey == kSecondAttackLine && m_atkBtn) {
            RVUsualMeths::setButtonLabelStr(m_atkBtn, langText(kSecondAttackKey));
        }
        if (m_storyKey == kAttackLine && RVUsualMeths::isTestVersion(kSkipSwitch) && m_atkBtn) {
            // Undoes the showing above. With no visible button, onTouchEnded lets a tap anywhere
            // end this line.
            m_atkBtn->setVisible(false);
        }
    }
}

// Shows both panels at once, the first raised to make room. Both icons start to the left and both
// texts to the right, which is what kind 3 in playMove undoes.
void NewStoryWindow::refreshTwoSpeakers(const engine::Dictionary* row)
{
    m_moveKind = 3;
    shiftX(m_iconNode, -kIconSlide);
    shiftX(m_txtNode, kTextSlide);
    shiftX(m_icon2Node, -kIconSlide);
    shiftX(m_txt2Node, kTextSlide);
    if (m_mainNode) {
        m_mainNode->setPositionY(m_mainNode->getPositionY() + kTwoSpeakerRise);
    }
    std::vector<std::string> texts;
    std::vector<std::string> figures;
    RVUsualMeths::splitStrByTag(dict_read::text(row, "lang_talk"), "|", texts);
    RVUsualMeths::splitStrByTag(dict_read::text(row, "figure"), "|", figures);
    setText(m_name2Text, "");
    // Both panels are filled or neither: a row with a single text leaves the layout's texts as
    // they are.
    if (texts.size() >= 2) {
        setText(m_contentText, langText(texts[0]));
        setText(m_content2Text, langText(texts[1]));
    }
    if (figures.size() >= 2 && m_icon2Node) {
        // Only the second figure is created here; the first speaker's icon node keeps what the
        // layout gave it.
        if (engine::Sprite* figure = RVReloadRes::create_sprite(figures[1] + ".png")) {
            figure->setAnchorPoint(engine::Vec2(0, 0));
            m_icon2Node->addChild(figure);
        }
    }
    if (m_main2Node) {
        m_main2Node->setVisible(true);
    }
}

void NewStoryWindow::playMove()
{
    // The slides for this content have already been started; running them again would push the
    // nodes past their resting places.
    if (m_moveKind == -1) {
        return;
    }
    if (m_moveKind == 1) {
        slide(m_iconNode, 0, kIconSlide);
        slide(m_txtNode, kFirstTextDelay, -kTextSlide);
    } else if (m_moveKind == 2) {
        slide(m_iconNode, 0, -kIconSlide);
        slide(m_txtNode, 0, kTextSlide);
    } else if (m_moveKind == 3) {
        // The parts follow one another: first icon 0 to 0.18 s, first text 0.18 to 0.36 s, second
        // icon 0.28 to 0.46 s, second text 0.48 to 0.66 s.
        slide(m_iconNode, 0, kIconSlide);
        slide(m_txtNode, kSecondTextDelay, -kTextSlide);
        slide(m_icon2Node, kSecondIconDelay, kIconSlide);
        slide(m_txt2Node, kSecondSecondTextDelay, -kTextSlide);
    }
    // With one speaker the slides are over by 0.02 + 0.18 = 0.2 s, so even the short delay of 0.3
    // s leaves the panel at rest before a tap can end the line.
    const float delay = slowClickStep() ? kSlowClickDelay : kClickDelay;
    engine::Director::getInstance().getScheduler().schedule([this](float dt) { canClick(dt); }, this, kClickTimer, 0, 0,
                                                            delay);
    m_moveKind = -1;
}

void NewStoryWindow::canClick(float)
{
    m_canClick = true;
}

engine::Node* NewStoryWindow::getGuideNode() const
{
    // Goes by what is visible, not by the story key, so an attack line whose button is hidden
    // yields the panel.
    if (m_atkBtn && m_atkBtn->isVisible()) {
        return m_atkBtn;
    }
    return m_mainNode;
}

void NewStoryWindow::onCloseClick(engine::Ref*, engine::ControlEvent)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("plot_play_over");
}

void NewStoryWindow::onAtkClick(engine::Ref*, engine::ControlEvent)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("plot_play_over");
}

bool NewStoryWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    if (!getParent() || !isRunning() || !isVisible()) {
        return false;
    }
    if (!m_canClick) {
        // Claims an early touch without acting on it. If the delay runs out while the finger is
        // still down, the release counts as a tap.
        return true;
    }
    if (m_atkBtn && m_atkBtn->isVisible() && isNodeContainTouch(m_atkBtn, touch)) {
        m_atkBtn->onTouchBegan(touch, event);
    }
    return true;
}

void NewStoryWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    if (!m_canClick) {
        return;
    }
    if (!m_atkBtn || !m_atkBtn->isVisible()) {
        // The handler ignores its arguments, so empty ones will do.
        onCloseClick(nullptr, engine::ControlEvent{});
        return;
    }
    // While the button shows, a release elsewhere does nothing and the line stays open.
    if (isNodeContainTouch(m_atkBtn, touch)) {
        m_atkBtn->onTouchEnded(touch, event);
    }
}
