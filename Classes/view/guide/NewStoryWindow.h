// One line of the tutorial's story: a speaking figure slides in with its text panel, its voice plays, and a tap (or,
// on two lines, the attack button) ends the line with "plot_play_over".
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDelegate.h"

#include <string>

namespace engine {
class ControlButton;
class Dictionary;
class Sprite;
// The underlying type must match the one in the full definition, or the two declarations conflict.
enum class ControlEvent : uint32_t;
} // namespace engine

class RVLabel;

class NewStoryWindow : public engine::Creatable<NewStoryWindow, RvAnimNode>,
                       public engine::TouchDelegate,
                       public engine::KeypadDelegate {
public:
    static constexpr std::string_view kLayout = "PlotWindow";
    static constexpr int kTouchPriority = -1000;
    static constexpr float kSlideSeconds = 0.18F;
    // Both the offset given before the slide and the distance of the slide, so that the nodes end
    // where they began.
    static constexpr float kIconSlide = 600;
    static constexpr float kTextSlide = 700;
    // Seconds from playMove until taps count; kSlowClickDelay replaces it when slowClickStep is
    // true.
    static constexpr float kClickDelay = 0.3F;
    static constexpr float kSlowClickDelay = 1.0F;
    // Out of 255, so about 70 percent dark.
    static constexpr uint8_t kShadeOpacity = 180;
    static constexpr const char* kSkipSwitch = "guide_skip_1";

    NewStoryWindow();
    ~NewStoryWindow() override;

    virtual bool init(const std::string& storyKey);
    void onEnter() override;
    void onExit() override;

    // The argument is ignored: the line is shown at once.
    void showStory(float seconds);
    void refreshWord();
    void playMove();
    void canClick(float seconds);
    /// The attack button while it shows, else the panel.
    engine::Node* getGuideNode() const;

    void onCloseClick(engine::Ref* sender, engine::ControlEvent event);
    void onAtkClick(engine::Ref* sender, engine::ControlEvent event);

    // Does nothing, so the back key cannot end a line, although the window is registered for keys.
    void keyBackClicked() override {}
    virtual int getPriority() const { return 0; }
    virtual bool isClickSwallowed() const { return true; }
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    // Read by tests and the gallery.
    int getMoveKind() const { return m_moveKind; }
    bool isClickable() const { return m_canClick; }
    RVLabel* getContentText() const { return m_contentText; }
    RVLabel* getContent2Text() const { return m_content2Text; }
    RVLabel* getNpcName() const { return m_npcNameTTF; }
    RVLabel* getName2Text() const { return m_name2Text; }
    engine::ControlButton* getAtkBtn() const { return m_atkBtn; }
    engine::Node* getMainNode() const { return m_mainNode; }
    engine::Node* getMain2Node() const { return m_main2Node; }
    engine::Node* getNextNode() const { return m_nextNode; }
    engine::Node* getNpcNode() const { return m_npcNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    // Both take a row that is not null; refreshWord checks it first. They leave the nodes
    // displaced, so playMove has to follow.
    void refreshOneSpeaker(const engine::Dictionary* row);
    void refreshTwoSpeakers(const engine::Dictionary* row);
    bool slowClickStep() const;
    bool swallowsTouches() const;

    // Filled by name through bindLayout. A name absent from the layout can leave its member null,
    // which is why uses are guarded.
    SafeObject<RVLabel> m_contentText;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_txtNode;
    SafeObject<engine::Node> m_nextNode;
    SafeObject<engine::Node> m_npcNode;
    SafeObject<RVLabel> m_nextTTF;
    SafeObject<RVLabel> m_npcNameTTF;
    SafeObject<RVLabel> m_content2Text;
    SafeObject<RVLabel> m_name2Text;
    SafeObject<engine::Node> m_main2Node;
    SafeObject<engine::Node> m_icon2Node;
    SafeObject<engine::Node> m_txt2Node;
    SafeObject<engine::Node> m_next2Node;
    SafeObject<engine::Sprite> m_nextSprit;
    SafeObject<engine::ControlButton> m_atkBtn;

    std::string m_storyKey;
    // 0 before any row is read, 1 for a speaker on the left, 2 on the right, 3 for two speakers,
    // -1 once playMove has started the slides. After a successful init it is therefore -1.
    int m_moveKind = 0;
    // Cleared when refreshWord has found a row, set by the timer that playMove starts.
    bool m_canClick = false;
    // The tutorial step at creation, compared with the step lists for touch swallowing and click
    // delay.
    std::string m_stepId;
};
