// The short battle film that plays over the map when one of the player's own marches starts a fight near the centre
// of the screen; one at a time.
#pragma once

#include "view/popup/BasePopWindow.h"

#include <string>

class WarMovieWindow : public engine::Creatable<WarMovieWindow, BasePopWindow> {
public:
    /// Fights farther from the centre of the screen than this many hundreds of map points play no film.
    static constexpr int kNearCentreHundreds = 10;

    WarMovieWindow();
    ~WarMovieWindow() override;

    bool init(const std::string& effectName);
    void onEnter() override;
    void onExit() override;

    /// Plays the film of an own march's fight at the target index, unless a popup is open, the fight is far from the
    /// centre of the map window, or a film already plays.
    static void testCreate(const std::string& effectName, int32_t targetIndex);
    /// The same with the map point under the centre of the map window given.
    static void testCreate(const std::string& effectName, int32_t targetIndex, const engine::Vec2& centre);
    /// Whether a fight at `target` lies near enough to `centre` (map points) for a film.
    static bool isNearCentre(const engine::Vec2& target, const engine::Vec2& centre);
    /// The sound of a film and its delay, by the first ten characters of its name; an empty sound for none.
    static std::pair<std::string, float> soundOf(const std::string& effectName);

    void doDelayCall(const std::string& sound, float delay);
    void completeCall(engine::Node* node);
    void onPassageMiddleFinish();

    static bool isBusy() { return b_isBusy; }

private:
    static bool b_isBusy;

    SafeObject<RvAnimNode> animNode;
    std::string pendingSound;
};
