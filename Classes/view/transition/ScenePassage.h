// The curtain of clouds behind which the scene switcher changes scenes: the clouds close over the old scene, the
// switch happens, and they open over the new one once it reports that it is in place.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

class ScenePassage : public engine::Creatable<ScenePassage, RvAnimNode> {
public:
    /// The passage's tag and z order on the running scene, above every level.
    static constexpr int kTag = 3479;
    static constexpr int kZOrder = 10000;
    static constexpr std::string_view kLayout = "CloudyWindow";
    static constexpr int kSheet = 519;

    /// Null while another passage is on screen; otherwise the passage, already on the running scene.
    static ScenePassage* createTransition(int sceneId, bool keep, bool cleanup, bool animated, int arg);

    bool init(int sceneId, bool keep, bool cleanup, bool animated, int arg);
    void onEnter() override;
    void onExit() override;

    void start();
    void onPassageMiddleFinish();
    void handleFinishMsg(engine::Ref* object);
    void playPassageOver(float dt);
    void doOverFinsh();
    /// Ends the passage without waiting for the new scene's report.
    void forcePassageFinish() { handleFinishMsg(nullptr); }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_sceneId = 0;
    bool m_keep = false;
    bool m_cleanup = false;
    bool m_animated = false;
    int m_arg = -1;
    bool m_finishing = false;
    SafeObject<engine::Node> m_node1;
    SafeObject<engine::Node> m_node2;
    SafeObject<engine::Scale9Sprite> m_centerBg1;
    SafeObject<engine::Scale9Sprite> m_centerBg2;
    SafeObject<engine::Sprite> m_topBg1;
    SafeObject<engine::Sprite> m_topBg2;
    SafeObject<engine::Sprite> m_tag2;
    SafeObject<engine::Sprite> m_tag3;
    SafeObject<engine::Node> m_e0;
    SafeObject<engine::Node> m_e1;
    SafeObject<engine::Node> m_blackBg;
    SafeObject<engine::Node> m_whiteBg;
};
