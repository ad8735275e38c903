// The page shown while the player is inside a challenge: the stage line, the troops committed, the time left and the
// chapter of stage medals. The HUD's top-right button becomes the quit button.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"

#include <cstdint>
#include <string>

class ChallengeMapChapter;

class ChallengeMap : public engine::Creatable<ChallengeMap, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "ChallengeChooseV2";

    ChallengeMap();
    ~ChallengeMap() override;

    /// The one map; made on first use, null when it cannot be made.
    static ChallengeMap* getInstance();
    /// Whether the one map exists and stands on the popup stack; never makes one.
    static bool isShowed();
    /// The one map when it exists; never makes one.
    static ChallengeMap* existing();
    /// Closes the map that exists, through the popup stack; makes none.
    static void close();

    bool init();
    void onEnter() override;
    void onExit() override;

    using BasePopWindow::update;
    void update();
    void onTimer(float elapsed);
    void gotoPage(int page);
    void onQuitConfirm(engine::Ref* object);
    void onQuit();
    void onLeftClick();
    void onRightClick();
    engine::Node* getGuideNode(const std::string& name);

    int getLastPage() const { return m_lastPage; }
    int getCurrentPage() const { return m_currentPage; }
    ChallengeMapChapter* getChapter() const { return m_chapter; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void restartTimer();
    /// One state request for each moment the count-down ran out at.
    void askStateOnce();

    int32_t m_lastTime = 0;
    int m_lastPage = -1;
    int m_currentPage = 0;
    SafeObject<ChallengeMapChapter> m_chapter;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_titleNode;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_recordLabel;
    SafeObject<engine::Node> m_timeNode;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<engine::Node> m_armyNode;
    SafeObject<RVLabel> m_armyLabel;
    SafeObject<RVLabel> m_armyNumLabel;
    SafeObject<engine::ControlButton> m_leftBtn;
    SafeObject<engine::ControlButton> m_rightBtn;
};
