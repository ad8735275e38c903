// A monster-attack report: the heading block, the player's portrait and the four loss headings, a reward chest
// that collects the report's reward with a burst of sparks, and the coordinates area that opens the world map;
// with keep and delete.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <string_view>

class MailDataInfo;
class RVLabel;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

// Pointers to layout nodes are filled by bindLayout while init loads the layout, and refreshWindow
// then writes into them. Create it with a mail, since the content request, the reward and the
// delete and keep actions all work on that one.
class MonsterAttackPopUpWindow : public engine::Creatable<MonsterAttackPopUpWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "MonsterAttackPopUpWindow";
    // Depth of the heading block: refreshWindow puts it at y = -300 and adds the same 300 to the
    // total it hands to placeContent.
    static constexpr int kUpDepth = 300;
    // Gap below the heading, so the next block starts at -(300 + 8) = -308.
    static constexpr int kFirstGap = 8;
    // Delay before removeParticle clears the burst; a longer effect would be cut off at this
    // point.
    static constexpr float kBurstSeconds = 0.4F;
    // Number of effects in the burst, also the highest suffix used in their names, so raising it
    // needs further Capacity_ effects to exist.
    static constexpr int kBurstParts = 5;

    MonsterAttackPopUpWindow();
    ~MonsterAttackPopUpWindow() override;

    bool init(MailDataInfo* mail);
    void onEnter() override;

    // Asks for the mail's content and returns without filling anything; the filling follows from a
    // notification.
    void getWindowData();
    // May be called repeatedly, since it recomputes every position from the start.
    void refreshWindow();
    void addNorReward() {}
    void addKillReward() {}
    void removeParticle();
    void onReportClickHandler();
    void onDeleteClickHandler();
    void onOkDeleteMailHandler();
    void onAddSaveClickHandler();

    // Returning true claims the touch, which is what lets onTouchEnded act on it.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    // Dragging has no effect of its own; what counts is where the finger is lifted.
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    MailDataInfo* getMail() const { return m_mail; }
    int getCursor() const { return m_cursor; }
    engine::Sprite* getChest() const { return m_chest1; }
    engine::Node* getCoordinates() const { return m_selfCoord; }
    engine::Node* getParticles() const { return m_particleNode; }
    engine::ControlButton* getBattleButton() const { return m_battleBtn; }
    RVLabel* getTitle1() const { return m_title1; }
    RVLabel* getLoseText() const { return m_loseText; }
    engine::Node* getPortraitNode() const { return m_picNode1; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }

private:
    // Must stay in step with the members below: one that is not bound here is never filled from
    // the layout.
    void bindLayout(LayoutBindings& bind) override;
    void contentArrived();
    bool rewardOpen() const;
    /// Set once the chest asked for the reward: the chest stays closed whatever the reply.
    bool m_rewardAsked = false;

    SafeObject<MailDataInfo> m_mail;
    // The y inside m_contentNode at which the next block goes. It is 0 after init's first steps
    // and becomes more negative as refreshWindow works downwards.
    int m_cursor = 0;
    // Created in init rather than taken from the layout; parent of the heading, first and player
    // blocks once they have been moved.
    SafeObject<engine::Node> m_contentNode;
    SafeObject<engine::ScrollView> m_scrollView;

    SafeObject<RVLabel> m_timeText;
    SafeObject<RVLabel> m_title1;
    SafeObject<RVLabel> m_firstKillHint;
    SafeObject<RVLabel> m_totalText;
    SafeObject<RVLabel> m_loseText;
    SafeObject<RVLabel> m_woundedText;
    SafeObject<RVLabel> m_surplusText;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Node> m_upNode;
    SafeObject<engine::Node> m_firstNode;
    SafeObject<engine::Node> m_playerNode;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Node> m_picNode1;
    // Visible only while rewardOpen held at the last refresh and no request has been made since.
    SafeObject<engine::Sprite> m_chest1;
    // Holds nothing but the burst as far as this class goes, which is why removeParticle can empty
    // it completely.
    SafeObject<engine::Node> m_particleNode;
    SafeObject<engine::Node> m_selfCoord;
    SafeObject<engine::ControlButton> m_battleBtn;
    SafeObject<engine::ControlButton> m_deleteBtn;
    // Works as a pair with m_addSaveBtn; report_actions receives both whenever the kept state is
    // shown or toggled.
    SafeObject<engine::ControlButton> m_unSaveBtn;
    SafeObject<engine::ControlButton> m_addSaveBtn;
    SafeObject<RVLabel> m_upTitle;
    SafeObject<RVLabel> m_mailTitle;
    SafeObject<RVLabel> m_attackText;
    SafeObject<RVLabel> m_title2;
    SafeObject<RVLabel> m_expText;
    SafeObject<RVLabel> m_expNumText;
    SafeObject<RVLabel> m_totalNumText;
    SafeObject<RVLabel> m_loseNumText;
    SafeObject<RVLabel> m_woundedNumText;
    SafeObject<RVLabel> m_surplusNumText;
    SafeObject<RVLabel> m_selfName;
    SafeObject<RVLabel> m_posText;
    SafeObject<RVLabel> m_powerDown;
    SafeObject<engine::Node> m_secondNode;
    SafeObject<engine::Node> m_firstRewardContainer;
    SafeObject<engine::Node> m_secondRewardContainer;
    SafeObject<engine::Node> m_battlePicNode;
    SafeObject<engine::Scale9Sprite> m_firstDec;
    SafeObject<engine::Scale9Sprite> m_secondDec;
    SafeObject<engine::Scale9Sprite> m_firstBG;
    SafeObject<engine::Scale9Sprite> m_secondBG;
};
