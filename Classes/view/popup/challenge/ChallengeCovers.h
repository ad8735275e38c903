// The two layers that cover the game while a challenge request is on its way: the opponent search of a troop
// commitment and the versus of a stage fight. Each plays its timeline once and tells the controller when it ends.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"

#include <string>

/// What both layers share: the one instance, the black cover, the touches they swallow and `open`/`close`.
class ChallengeCover : public RvAnimNode, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr const char* kTimeline = "Default Timeline";

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

protected:
    /// Puts the layer on the running scene above everything when it is on none, and plays the timeline from its start.
    void show();
    /// Stops the completion call and leaves the scene.
    void hide() { removeSelf(); }
};

class ChallengeSearch : public engine::Creatable<ChallengeSearch, ChallengeCover> {
public:
    static constexpr std::string_view kLayout = "ChallengeSerch";

    ChallengeSearch();
    ~ChallengeSearch() override;

    /// The one layer; made on first use, null when it cannot be made.
    static ChallengeSearch* getInstance();
    /// The one layer when it exists; never makes one.
    static ChallengeSearch* existing();
    virtual bool init();

    void open(std::string name, std::string subname);
    void close() { hide(); }
    void onAnimFinish();

    RVLabel* getChapterNumTxt() const { return m_chapterNumTxt; }
    RVLabel* getChapterTxt() const { return m_chapterTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<RVLabel> m_chapterNumTxt;
    SafeObject<RVLabel> m_chapterTxt;
};

class ChallengeVs : public engine::Creatable<ChallengeVs, ChallengeCover> {
public:
    static constexpr std::string_view kLayout = "ChallengeVS";
    static constexpr float kSoundDelay = 0.45F;

    ChallengeVs();
    ~ChallengeVs() override;

    static ChallengeVs* getInstance();
    static ChallengeVs* existing();
    virtual bool init();

    void open() { show(); }
    void close() { hide(); }
    void onAnimFinish();

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_mainNode;
};
