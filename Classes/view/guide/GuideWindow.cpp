#include "view/guide/GuideWindow.h"

#include "view/guide/BlackStoryWindow.h"
#include "view/guide/GuideStoryWindow.h"
#include "view/guide/NewStoryWindow.h"

#include "Ext/GUI/GuideAnimCursor.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/guide/InstructController.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <fmt/printf.h>

#include <cmath>

namespace {

constexpr const char* kPlayOver = "plot_play_over";
constexpr const char* kPopupClose = "popup_view_close";
constexpr const char* kClearArrow = "clearArrow";
constexpr const char* kStepKey = "guideStep";
constexpr const char* kDialogueKind = "plot_continue";
constexpr const char* kBlackKind = "plot_continue_black";
constexpr const char* kVerticalLine = "line_vertick_";
constexpr const char* kHorizontalLine = "line_horizontal_";
constexpr int kCoverZ = -1;
constexpr int kStoryCoverZ = 1;
constexpr int kLineFiles = 2;
/// One line particle per this many points of edge.
constexpr float kPointsPerParticle = 3;
constexpr uint8_t kOpaque = 255;

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

} // namespace

GuideWindow::GuideWindow() = default;

GuideWindow::~GuideWindow() = default;

bool GuideWindow::init()
{
    if (!Node::init()) {
        return false;
    }
    m_holeRect = engine::Rect(0, 0, 0, 0);
    m_cover = nullptr;
    m_cursor = nullptr;
    m_touchLock = false;
    engine::Node* story = engine::Node::create();
    m_storyLayer = story;
    addChild(story);
    engine::Node* fly = engine::Node::create();
    m_flyContainer = fly;
    addChild(fly);
    engine::Node* particles = engine::Node::create();
    m_particleLayer = particles;
    addChild(particles);
    return true;
}

void GuideWindow::onEnter()
{
    Node::onEnter();
    m_enteredFrame = engine::Director::getInstance().getTotalFrames();
    bus()->addObserver(this, &GuideWindow::playStoryOver, kPlayOver);
    bus()->addObserver(this, &GuideWindow::minusGuideWindow, kPopupClose);
    bus()->addObserver(this, &GuideWindow::minusGuideWindow, kClearArrow);
    engine::Director& director = engine::Director::getInstance();
    director.getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    director.getKeypadDispatcher()->addDelegate(this);
    director.getScheduler().schedule([this](float dt) { onStep(dt); }, this, kStepKey, kStepSeconds, kStepRepeats, 0);
}

void GuideWindow::onExit()
{
    engine::Director& director = engine::Director::getInstance();
    director.getScheduler().unschedule(this, kStepKey);
    director.getKeypadDispatcher()->removeDelegate(this);
    director.getTouchDispatcher()->removeDelegate(this);
    bus()->removeObserver(this, kPlayOver);
    bus()->removeObserver(this, kPopupClose);
    bus()->removeObserver(this, kClearArrow);
    Node::onExit();
}

void GuideWindow::onStep(float)
{
    // The overlay's first frames only look at the cover; nothing changes here.
}

// --- the cover -------------------------------------------------------------------------------------------------------

void GuideWindow::createCover(float alpha)
{
    if (m_cover) {
        return;
    }
    engine::Size size = getParent() ? getParent()->getContentSize() : engine::Director::getInstance().getWinSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    engine::RenderTexture* cover = engine::RenderTexture::create(width, height);
    if (!cover) {
        return;
    }
    m_cover = cover;
    if (engine::Sprite* sprite = cover->getSprite()) {
        sprite->setBlendFunc(engine::BlendFunc{engine::blend::kSrcAlpha, engine::blend::kOneMinusSrcAlpha});
    }
    cover->clear(0, 0, 0, alpha);
    cover->setPosition(engine::Vec2(static_cast<float>(width) / 2, static_cast<float>(height) / 2));
}

void GuideWindow::attachCover(int zOrder)
{
    if (m_cover && !m_cover->getParent()) {
        addChild(m_cover, zOrder);
    }
}

void GuideWindow::dropCover()
{
    if (m_cover) {
        m_cover->removeAllChildren();
        m_cover->removeFromParent();
        m_cover = nullptr;
    }
}

void GuideWindow::dropCursor()
{
    if (m_cursor) {
        m_cursor->stopAnimation();
        m_cursor->removeFromParent();
        m_cursor = nullptr;
    }
}

void GuideWindow::minusCover(const engine::Rect& rect, int direction)
{
    createCover(kHoleCoverAlpha);
    m_holeRect = rect;
    if (m_holeRect.size.width == 0) {
        m_holeRect.size.width = 1;
    }
    if (m_holeRect.size.height == 0) {
        m_holeRect.size.height = 1;
    }
    if (m_cover) {
        attachCover(kCoverZ);
        m_cover->removeAllChildren();
        engine::LayerColor* hole = engine::LayerColor::create(engine::Color4B(kOpaque, kOpaque, kOpaque, kOpaque),
                                                              m_holeRect.size.width, m_holeRect.size.height);
        hole->setPosition(m_holeRect.origin);
        hole->setBlendFunc(engine::BlendFunc{engine::blend::kZero, engine::blend::kOneMinusSrcAlpha});
        m_cover->begin();
        hole->visit();
        m_cover->end();
        if (engine::Sprite* sprite = m_cover->getSprite()) {
            sprite->setOpacity(kHoleCoverOpacity);
        }
    }
    oopenGoToBtn();
    if (direction != 0) {
        frameHole();
    }
}

void GuideWindow::frameHole()
{
    const float x = m_holeRect.origin.x;
    const float y = m_holeRect.origin.y;
    const float w = m_holeRect.size.width;
    const float h = m_holeRect.size.height;
    for (int i = 1; i <= kLineFiles; ++i) {
        const std::string name = fmt::sprintf("%s%d", kVerticalLine, i);
        const int count = static_cast<int>(w / kPointsPerParticle);
        const engine::Vec2 places[] = {{x + w / 2, y}, {x + w / 2, y + h}};
        for (const engine::Vec2& place : places) {
            if (SelfParticle* line = ParticleManager::createParticle(name, engine::Vec2(0, 0), count, nullptr)) {
                line->setPosVar(engine::Vec2(w / 2, 0));
                line->setPosition(place);
                addParticleToBatch(line);
            }
        }
    }
    for (int j = 1; j <= kLineFiles; ++j) {
        const std::string name = fmt::sprintf("%s%d", kHorizontalLine, j);
        const int count = static_cast<int>(h / kPointsPerParticle);
        const engine::Vec2 places[] = {{x, y + h / 2}, {x + w, y + h / 2}};
        for (const engine::Vec2& place : places) {
            if (SelfParticle* line = ParticleManager::createParticle(name, engine::Vec2(0, 0), count, nullptr)) {
                line->setPosVar(engine::Vec2(0, h / 2));
                line->setPosition(place);
                addParticleToBatch(line);
            }
        }
    }
}

void GuideWindow::addParticleToBatch(engine::ParticleSystem* particle)
{
    if (!particle) {
        return;
    }
    for (auto batch = m_particleBatches.rbegin(); batch != m_particleBatches.rend(); ++batch) {
        if (*batch && (*batch)->getBlendFunc() == particle->getBlendFunc()) {
            (*batch)->addChild(particle);
            return;
        }
    }
    engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(particle);
    if (!batch) {
        // Without the particle sheets the line draws on its own.
        m_particleLayer->addChild(particle);
        return;
    }
    m_particleLayer->addChild(batch);
    batch->addChild(particle);
    m_particleBatches.push_back(batch);
}

void GuideWindow::minusCover()
{
    dropCover();
    dropCursor();
    m_storyLayer->removeAllChildrenWithCleanup(true);
    m_holeRect = engine::Rect(0, 0, 0, 0);
    m_forceGuide = false;
}

void GuideWindow::setlLayersOpacity(int opacity)
{
    createCover(kPlainCoverAlpha);
    if (m_cover) {
        attachCover(kCoverZ);
        m_cover->removeAllChildren();
        if (engine::Sprite* sprite = m_cover->getSprite()) {
            sprite->setOpacity(static_cast<uint8_t>(opacity & 0xFF));
        }
    }
    oopenGoToBtn();
}

void GuideWindow::minusModelLayer()
{
    dropCover();
    m_forceGuide = false;
}

// --- the arrow -------------------------------------------------------------------------------------------------------

void GuideWindow::setsArrow(const engine::Vec2& point, int width, int height, int direction, bool)
{
    if (!m_cursor) {
        GuideAnimCursor* cursor = GuideAnimCursor::create(kCursorSpare);
        if (!cursor) {
            return;
        }
        m_cursor = cursor;
        cursor->setVisible(false);
        m_storyLayer->addChild(cursor);
    }
    m_cursor->playAnimation(point, width, height, direction);
    if (!m_cursor->getParent()) {
        m_storyLayer->addChild(m_cursor);
    }
    m_cursor->setVisible(true);
    if (direction == 0) {
        m_cursor->setVisible(false);
    }
}

void GuideWindow::minusGuideWindow(engine::Ref*)
{
    if (m_cursor) {
        m_cursor->stopAnimation();
        m_cursor->removeFromParentAndCleanup(false);
    }
}

// --- the story windows -----------------------------------------------------------------------------------------------

void GuideWindow::doStory(const std::string& storyKey, bool coverFlag, const std::string& storyKind)
{
    if (storyKey.empty()) {
        return;
    }
    if (coverFlag && m_cover && !m_cover->getParent()) {
        addChild(m_cover, kStoryCoverZ);
    }
    if (storyKind == kDialogueKind) {
        if (NewStoryWindow* story = NewStoryWindow::create(storyKey)) {
            const float screenWidth = engine::Director::getInstance().getWinSize().width;
            story->setPositionX((screenWidth - story->getContentSize().width) / 2);
            m_storyLayer->addChild(story);
        }
    } else if (storyKind == kBlackKind) {
        minusModelLayer();
        if (BlackStoryWindow* story = BlackStoryWindow::create(storyKey)) {
            m_storyLayer->addChild(story);
        }
    }
    oopenGoToBtn();
}

void GuideWindow::doStory1(const std::string& storyKey, bool coverFlag)
{
    if (storyKey.empty()) {
        return;
    }
    if (coverFlag && m_cover && !m_cover->getParent()) {
        addChild(m_cover, kStoryCoverZ);
    }
    if (GuideStoryWindow* story = GuideStoryWindow::create(storyKey)) {
        m_storyLayer->addChild(story);
    }
    oopenGoToBtn();
}

engine::Node* GuideWindow::getGuideNode() const
{
    if (!m_storyLayer || m_storyLayer->getChildren().empty()) {
        return nullptr;
    }
    if (auto* story = dynamic_cast<NewStoryWindow*>(m_storyLayer->getChildren().front())) {
        return story->getGuideNode();
    }
    return nullptr;
}

void GuideWindow::playStoryOver(engine::Ref*)
{
    if (engine::Director::getInstance().getTotalFrames() == m_enteredFrame) {
        return;
    }
    // Moving the tutorial on drops this overlay; it stays alive until the call returns.
    engine::RefPtr<GuideWindow> hold(this);
    dropCover();
    dropCursor();
    m_storyLayer->removeAllChildrenWithCleanup(true);
    InstructController::share()->next(0);
}

// --- the rest --------------------------------------------------------------------------------------------------------

void GuideWindow::gotoOver(engine::Ref*, unsigned)
{
    InstructController::share()->setInstruct(kFinalStep);
}

void GuideWindow::plusToFlyContainer(engine::Node* node)
{
    if (node) {
        m_flyContainer->addChild(node);
    }
}

void GuideWindow::removeFlyContainer()
{
    m_flyContainer->removeAllChildrenWithCleanup(true);
}

bool GuideWindow::takesTouchAt(const engine::Vec2& location, const engine::Vec2& start) const
{
    if (m_touchLock) {
        return true;
    }
    if (!m_cover || !m_cover->isVisible() || !m_cover->getParent()) {
        return false;
    }
    engine::Vec2 point = start;
    const engine::Node* target = InstructController::share()->getTargetNode();
    if (target && target->getParent() && getParent()) {
        point = getParent()->convertToNodeSpace(location);
    }
    point = engine::Vec2(std::trunc(point.x), std::trunc(point.y));
    return !m_holeRect.containsPoint(point);
}

bool GuideWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    return takesTouchAt(touch->getLocation(), touch->getStartLocation());
}
