#include "scene/world/WarMovieWindow.h"

#include "scene/world/GlobalPlatScene.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVReloadRes.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"

#include <array>
#include <cmath>

namespace {

constexpr const char* kFilmSheets[] = {"worldAni", "challengeVS"};
constexpr const char* kTimeline = "showAni";
constexpr size_t kNamePrefixLength = 10;
constexpr float kMapPointsPerHundred = 100;

struct FilmSound {
    const char* prefix;
    const char* sound;
    float delay;
};
constexpr std::array<FilmSound, 4> kFilmSounds{{
    {"worldAni01", "world_barrack", 0.3F},
    {"worldAni02", "world_stable", 0.3F},
    {"worldAni03", "world_rifleman", 0.3F},
    {"worldAni04", "world_artillery", 0.4F},
}};

} // namespace

bool WarMovieWindow::b_isBusy = false;

WarMovieWindow::WarMovieWindow()
{
    for (const char* sheet : kFilmSheets) {
        RVReloadRes::do_resource_by_zpv_common_name(sheet, true);
    }
}

WarMovieWindow::~WarMovieWindow()
{
    // However the film ends (its timeline, the popup stack being cleared, a scene change), the next one may play.
    b_isBusy = false;
    for (const char* sheet : kFilmSheets) {
        RVReloadRes::do_resource_by_zpv_common_name(sheet, false);
    }
}

std::pair<std::string, float> WarMovieWindow::soundOf(const std::string& effectName)
{
    const std::string prefix = effectName.substr(0, kNamePrefixLength);
    for (const FilmSound& film : kFilmSounds) {
        if (prefix == film.prefix) {
            return {film.sound, film.delay};
        }
    }
    return {"", 0};
}

bool WarMovieWindow::isNearCentre(const engine::Vec2& target, const engine::Vec2& centre)
{
    const auto hundreds = static_cast<int>(std::trunc((centre - target).length() / kMapPointsPerHundred));
    return hundreds <= kNearCentreHundreds;
}

void WarMovieWindow::testCreate(const std::string& effectName, int32_t targetIndex)
{
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    if (!scene) {
        return;
    }
    // The map point under the centre of the map window is the camera's.
    JXSightDock* camera = scene->getSightDock();
    if (!camera) {
        return;
    }
    testCreate(effectName, targetIndex, camera->getCurrentCenterTilePoint());
}

void WarMovieWindow::testCreate(const std::string& effectName, int32_t targetIndex, const engine::Vec2& centre)
{
    if (PopupWindowManager::getInstance()->getCurrentPopupView()) {
        return;
    }
    const engine::Vec2 target = GlobalPlatScene::mapPointOfIndex(static_cast<uint32_t>(targetIndex));
    if (!isNearCentre(target, centre) || b_isBusy) {
        return;
    }
    if (WarMovieWindow* film = create(effectName)) {
        PopupWindowManager::getInstance()->addPopupView(film, false, true, nullptr);
        b_isBusy = true;
    }
}

bool WarMovieWindow::init(const std::string& effectName)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    animNode = RvAnimNode::create();
    loadLayoutFile(effectName, animNode, animNode);
    engine::AnimationManager* timelines = animNode->getAnimManager();
    if (timelines && timelines->getSequenceId(kTimeline) >= 0) {
        timelines->runAnimationsForSequenceNamed(kTimeline);
    } else {
        // Without a film nothing would ever end the window: it goes on the next frame.
        runAction(engine::CallFunc::create([this] { onPassageMiddleFinish(); }));
    }
    if (const auto [sound, delay] = soundOf(effectName); !sound.empty()) {
        doDelayCall(sound, delay);
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    addChild(animNode);
    return true;
}

void WarMovieWindow::onEnter()
{
    BasePopWindow::onEnter();
    // The timeline's callback holds the window: it is set while the window is on the stage only, so that a film
    // taken down before its end is not kept alive by its own timeline.
    if (engine::AnimationManager* timelines = animNode ? animNode->getAnimManager() : nullptr;
        timelines && timelines->getSequenceId(kTimeline) >= 0) {
        timelines->setAnimationCompletedCallback(this, &WarMovieWindow::onPassageMiddleFinish);
    }
}

void WarMovieWindow::onExit()
{
    if (animNode && animNode->getAnimManager()) {
        animNode->getAnimManager()->clearAnimationCompletedCallback();
    }
    BasePopWindow::onExit();
}

void WarMovieWindow::doDelayCall(const std::string& sound, float delay)
{
    pendingSound = sound;
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFuncN::create(this, &WarMovieWindow::completeCall)));
}

void WarMovieWindow::completeCall(engine::Node* /*node*/)
{
    SoundNewManager::sharedSound()->playEffects(pendingSound);
}

void WarMovieWindow::onPassageMiddleFinish()
{
    // The film closes itself, not whichever window has come on top of it meanwhile.
    if (animNode && animNode->getAnimManager()) {
        animNode->getAnimManager()->clearAnimationCompletedCallback();
    }
    b_isBusy = false;
    dealRemoveSelf();
}
