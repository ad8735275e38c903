/*
 * Announces a newly built building and then hands the view over to the city. init hides the
 * activity entry, fills the texts from a table keyed by building type and queues three delayed
 * effects and the release of the closing lock. Until allowClose has run, taps are taken but do
 * nothing; after it, the end of a tap removes the window, ends the building focus and moves the
 * city camera to the building. The activity entry is shared with the HUD: init hides it and the
 * destructor shows it again, however the window went away.
 */
#include "view/popup/building/BuildNewOneWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FocusBuildingController.h"
#include "controller/scene/SceneNewManager.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/building/BuildWindowParts.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

#include <array>
#include <utility>

namespace {

constexpr float kFirstEffects = 0.21F;
constexpr float kStarEffect = 0.33F;
constexpr float kCloseAfter = 1.0F;
constexpr float kCityZoom = 0.85F;

/// The name and description keys of the buildings the notice announces.
struct Texts {
    int type;
    const char* name;
    const char* description;
};
constexpr std::array<Texts, 10> kTexts = {{
    {402000, "220002", "251500"},
    {403000, "220004", "251501"},
    {407000, "220005", "251502"},
    {411000, "220017", "251503"},
    {412000, "220011", "251504"},
    {423000, "220006", "251505"},
    {424000, "220007", "251506"},
    {425000, "220008", "251507"},
    {426000, "220009", "251508"},
    {427000, "220003", "251509"},
}};

// Looks the type up in kTexts and returns null for one that is not listed, which getName and
// getDes turn into empty texts. Type 402000, for example, gives the name key "220002" and the
// description key "251500".
const Texts* textsOf(int type)
{
    for (const Texts& texts : kTexts) {
        if (texts.type == type) {
            return &texts;
        }
    }
    return nullptr;
}

void showActivityEntry(bool shown)
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setActivityEntryShown(shown);
    }
}

} // namespace

BuildNewOneWindow::BuildNewOneWindow() = default;

BuildNewOneWindow::~BuildNewOneWindow()
{
    // Done here and not in onExit, so that the entry also comes back when init fails after hiding
    // it.
    showActivityEntry(true);
}

bool BuildNewOneWindow::init(int buildingType)
{
    m_buildingType = buildingType;
    if (!BasePopWindow::init()) {
        return false;
    }
    showActivityEntry(false);
    setColorShowLayerOpacity(0);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (!loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    // The labels are bound while the layout loads, so texts and effects can be set only after
    // loadLayoutFile has succeeded.
    build_window::setLabelString(m_name, getName());
    build_window::setLabelString(m_des, getDes());
    build_window::setLabelString(m_closeTips, langText("220518"));
    playLater(kFirstEffects, m_shineNode, "build_shine");
    playLater(kFirstEffects, m_scatterNode, "build_piaosanlizi");
    playLater(kStarEffect, m_starNode, "build_starlizi");
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseAfter),
                                       engine::CallFunc::create(this, &BuildNewOneWindow::allowClose)));
    claimTouches(kTouchPriority);
    return true;
}

// Without a host the array holds the name alone, and addParticle turns it down for having fewer
// than two objects. A layout that lacks the node therefore just shows no effect.
void BuildNewOneWindow::playLater(float delay, engine::Node* host, const char* effect)
{
    engine::Array* hostAndName = engine::Array::create();
    if (host) {
        hostAndName->addObject(host);
    }
    hostAndName->addObject(engine::String::create(effect));
    // Held by the call, so that a window closed before the delay lets go of it with its actions.
    const engine::RefPtr<engine::Array> held(hostAndName);
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, held] { addParticle(held.get()); })));
}

void BuildNewOneWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("build_shine", m_shineNode);
    bind.member("build_piaosanlizi", m_scatterNode);
    bind.member("build_starlizi", m_starNode);
    bind.member("m_name", m_name);
    bind.member("m_des", m_des);
    bind.member("m_closeTips", m_closeTips);
}

void BuildNewOneWindow::onEnter()
{
    BasePopWindow::onEnter();
}

void BuildNewOneWindow::onExit()
{
    // Posted before the base class leaves, so observers of the guide step hear of it while the
    // window is still on its way out.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "guide_index_change", engine::String::create("NEWBU_WAITING"));
    BasePopWindow::onExit();
}

std::string BuildNewOneWindow::getName() const
{
    const Texts* texts = textsOf(m_buildingType);
    return texts ? langText(texts->name) : std::string();
}

std::string BuildNewOneWindow::getDes() const
{
    const Texts* texts = textsOf(m_buildingType);
    return texts ? langText(texts->description) : std::string();
}

void BuildNewOneWindow::addParticle(engine::Array* hostAndName)
{
    if (!hostAndName || hostAndName->count() < 2) {
        return;
    }
    auto* host = hostAndName->objectAt<engine::Node>(0);
    auto* name = hostAndName->objectAt<engine::String>(1);
    if (!host || !name) {
        return;
    }
    if (SelfParticle* effect = ParticleManager::createParticle(name->getCString(), engine::Vec2(0, 0), 0, nullptr)) {
        host->addChild(effect);
    }
}

// Claims each touch, early ones included, so that onTouchEnded gets to decide whether the tap may
// close the window.
bool BuildNewOneWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    return true;
}

void BuildNewOneWindow::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (!m_closeAllowed) {
        return;
    }
    const int type = m_buildingType;
    // The popup stack may release the notice as it closes it.
    retain();
    dealRemoveSelf();
    FocusBuildingController::focusOff(type);
    // The camera moves only if the current layer is the main city; in another scene the cast gives
    // null and the tap merely closes the window. The zoom is set before the move, so that
    // moveToBuildHandle starts from the scale of 0.85.
    engine::Layer* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(0);
    if (auto* city = dynamic_cast<MainCityScene*>(layer)) {
        if (engine::Layer* touchLayer = city->getTouchLayer()) {
            touchLayer->setScale(kCityZoom);
        }
        city->moveToBuildHandle(type, true, false, false);
    }
    release();
}
