// The city wall: its defence against the maximum, the add of defence once per cool-down, the burning city with its
// count-down and the paid fire-out, and the traps against the wall's capacity.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <vector>

class RVLabel;

namespace engine {
class ControlButton;
class ParticleBatchNode;
class ParticleSystem;
class Scale9Sprite;
class Sprite;
} // namespace engine

class CityDefWindow : public engine::Creatable<CityDefWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "TownDefenseWindow";
    static constexpr int kTouchPriority = 1;

    CityDefWindow();
    // Only declared here, so the SafeObject members are destroyed in a source file, where the
    // engine types forward-declared above can be complete.
    ~CityDefWindow() override;

    // Takes an argument, so it is a new virtual and not an override of the base's init() without
    // arguments. It also hides that one: a call with no argument on this class does not compile.
    virtual bool init(int buildingKey);
    void onEnter() override;
    void onExit() override;

    void updateInfo();
    void onEnterFrame(float elapsed);
    /// 1 shows the burning wall with its fire, 0 puts it out; a repeated state changes nothing.
    void changeST(int state);
    void addParticleToBatch(engine::ParticleSystem* particle);

    void addDefence();
    void onHelpClick();
    void onPayClick();
    void payHandle();
    void onUpdateDefenseCallback(engine::Ref* object);
    void sendSuccess(engine::Ref* object);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    // Drag and lift have no effect, so what this window does with a touch of its own is settled in
    // onTouchBegan.
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    int getShownDefence() const { return m_shownDefence; }
    int getBurningState() const { return m_burning; }
    size_t getBatchCount() const { return m_batches.size(); }

private:
    void bindLayout(LayoutBindings& bind) override;
    void clipWallPicture(int extra);
    void showTraps();

    int m_buildingKey = 0;
    int m_shownDefence = 0;
    // Starts at 0, the state without fire, so changeST(0) on a new window counts as a repeat and
    // does nothing; changeST(1) is the first call with an effect.
    int m_burning = 0;
    // Raw pointers: the vector neither keeps the nodes alive nor frees them. Clearing it takes no
    // node off the screen, and an entry must be dropped before its node is destroyed.
    std::vector<engine::ParticleBatchNode*> m_batches;
    SafeObject<engine::Node> m_pictureArea;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Sprite> m_buildBG;
    SafeObject<engine::Sprite> m_buildFireBG;
    SafeObject<RVLabel> m_defLabel;
    SafeObject<RVLabel> m_defbarLabel;
    SafeObject<engine::ControlButton> m_defBtn;
    SafeObject<engine::Scale9Sprite> m_defbar;
    SafeObject<engine::Scale9Sprite> m_fullbar;
    SafeObject<engine::Node> m_middleNode;
    SafeObject<engine::ControlButton> m_fufeiBtn;
    SafeObject<RVLabel> m_resTimeTitle;
    SafeObject<RVLabel> m_fuFeiBtnTxt;
    SafeObject<RVLabel> m_fuFeiValue;
    SafeObject<RVLabel> m_fuFeiTimeValue;
    SafeObject<engine::Node> m_smokeNode;
    SafeObject<RVLabel> m_trapNewTitle;
    SafeObject<RVLabel> m_trapNewCount;
    SafeObject<RVLabel> m_trapNewMax;
    SafeObject<engine::ControlButton> m_cityInfoBtn;
    SafeObject<engine::Node> m_fufeiNode;
    SafeObject<engine::Node> m_bottomNode;
    SafeObject<engine::Node> m_wallBgKuang;
    SafeObject<RVLabel> m_defbarDes;
    SafeObject<engine::Sprite> m_timeIcon;
    SafeObject<engine::Node> m_topMask;
};
