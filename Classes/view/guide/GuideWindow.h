// The tutorial overlay: a dark cover with a lit hole over the step's target, line particles framing the hole, the
// pointing arrow, and the layer that holds the story windows. Only touches inside the hole reach the game.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {
class ParticleBatchNode;
class ParticleSystem;
class RenderTexture;
} // namespace engine

class GuideAnimCursor;

class GuideWindow : public engine::Creatable<GuideWindow, engine::Node>,
                    public engine::TouchDelegate,
                    public engine::KeypadDelegate {
public:
    static constexpr int kTouchPriority = 0;
    static constexpr float kStepSeconds = 0.02F;
    static constexpr unsigned kStepRepeats = 10;
    static constexpr float kHoleCoverAlpha = 0.8F;
    static constexpr float kPlainCoverAlpha = 0.7F;
    static constexpr int kHoleCoverOpacity = 80;
    static constexpr float kCursorSpare = 0.1F;
    /// The step that the jump to the end leads to.
    static constexpr const char* kFinalStep = "3079999";

    GuideWindow();
    ~GuideWindow() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    // --- the cover and the arrow ---------------------------------------------------------------------------------

    /// Cuts a lit hole at the rectangle into the cover; a direction other than 0 also frames it with line particles.
    void minusCover(const engine::Rect& rect, int direction);
    /// Takes the cover, the arrow and the story windows away, and forgets the hole.
    void minusCover();
    /// Sets the cover's drawn opacity (the low byte); an invisible cover still filters touches.
    void setlLayersOpacity(int opacity);
    /// Points the arrow at the rectangle whose lower-left corner is the point; direction 0 hides it.
    void setsArrow(const engine::Vec2& point, int width, int height, int direction, bool unused);
    /// Removes the cover and ends the forced part of the tutorial.
    void minusModelLayer();
    engine::RenderTexture* getModelLayer() const { return m_cover; }

    // --- the story windows ----------------------------------------------------------------------------------------

    /// Opens the dialogue ("plot_continue") or black-screen ("plot_continue_black") window of the key.
    void doStory(const std::string& storyKey, bool coverFlag, const std::string& storyKind);
    /// Opens the plot text window of the key.
    void doStory1(const std::string& storyKey, bool coverFlag);
    /// The guide target inside the dialogue window, or null.
    engine::Node* getGuideNode() const;

    // --- notifications ---------------------------------------------------------------------------------------------

    /// A story has ended: the cover and the arrow go, the story layer empties and the tutorial moves on.
    void playStoryOver(engine::Ref* sender);
    /// Hides the arrow until the next `setsArrow`.
    void minusGuideWindow(engine::Ref* sender);

    // --- the rest --------------------------------------------------------------------------------------------------

    void addParticleToBatch(engine::ParticleSystem* particle);
    void oopenGoToBtn() {}
    /// Jumps to the end of the tutorial.
    void gotoOver(engine::Ref* sender, unsigned event);
    void plusToFlyContainer(engine::Node* node);
    void removeFlyContainer();

    void keyBackClicked() override {}
    virtual int getPriority() const { return 0; }
    virtual bool isClickSwallowed() const { return true; }

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    /// Set by the tutorial controller while the camera moves: every touch is swallowed.
    bool m_touchLock = false;
    bool m_forceGuide = true;

    // Read by tests and the gallery.
    const engine::Rect& getHoleRect() const { return m_holeRect; }
    GuideAnimCursor* getCursor() const { return m_cursor; }
    engine::Node* getStoryLayer() const { return m_storyLayer; }
    engine::Node* getParticleLayer() const { return m_particleLayer; }
    const std::vector<engine::ParticleBatchNode*>& getParticleBatches() const { return m_particleBatches; }
    /// Whether a touch at this point would be taken (true) or passed to the game (false).
    bool takesTouchAt(const engine::Vec2& location, const engine::Vec2& start) const;

private:
    void createCover(float alpha);
    void attachCover(int zOrder);
    void dropCover();
    void dropCursor();
    void frameHole();
    void onStep(float dt);

    SafeObject<engine::RenderTexture> m_cover;
    SafeObject<engine::Node> m_storyLayer;
    SafeObject<engine::Node> m_flyContainer;
    SafeObject<engine::Node> m_particleLayer;
    SafeObject<GuideAnimCursor> m_cursor;
    engine::Rect m_holeRect;
    std::vector<engine::ParticleBatchNode*> m_particleBatches;
    /// The frame in which the overlay came on the screen. The story end that moved the tutorial on to the step of
    /// this overlay is still being posted then, and reaches observers added while it runs: it is not this
    /// overlay's story.
    uint64_t m_enteredFrame = 0;
};
