/*
 * Turns a guide row into a picture that plays one timeline per page. showContent splits the row's
 * "pic" field into m_pages, where index 0 is the layout and index n the timeline of page n, so
 * m_currentPage indexes the list directly. playAnimi sets the texts, the fire and the counter for
 * that page and starts its timeline, whose end reaches onAnimiComplete. Standalone, the hint then
 * fades in and a tap moves on; embedded, the owner is called back and must set the page and call
 * playAnimi itself.
 */
#include "view/popup/guide/PopupGuideWindow.h"

#include "Ext/effects/ParticleManager.h"
#include "engine/effects/ParticleSystem.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/text/LabelTTF.h"

#include <fmt/printf.h>

namespace {

constexpr const char* kHintKey = "220518";
constexpr const char* kHintFont = "Noto Sans";
constexpr float kScaleSeconds = 0.2F;
constexpr float kHintSeconds = 0.3F;
constexpr float kHintRise = 10;
constexpr int kOpaque = 255;
/// The fire anchors light one after another, this far apart.
constexpr float kFireStagger = 0.2F;
constexpr int kTouchPriority = 1;
// Pages count from 1 because entry 0 of m_pages is the layout name.
constexpr int kFirstPage = 1;
constexpr const char* kPictureSheet = "GuideInfo/GuideInfo_%d.plist";

/// The pictures with fire on their attack page, and when it starts.
struct FirePicture {
    std::string_view layout;
    float delay = 0;
};
constexpr FirePicture kFirePictures[] = {{"PopupGuide_scout", 2.0F}, {"PopupGuide_dead", 1.8F}};
constexpr std::string_view kAttackTimeline = "attack";

constexpr std::array<const char*, 5> kFireEffects{"Guide_smoke", "Guide_fire1", "Guide_fire2", "Guide_huoxing",
                                                  "Guide_glow"};
constexpr std::array<const char*, 3> kSmokeEffects{"Guide_smokeup", "Guide_fireup", "Guide_huoxingup"};

// A null row gives an empty list, which pageKey turns into an empty key.
std::vector<std::string> splitField(engine::Dictionary* row, const char* field)
{
    std::vector<std::string> parts;
    if (row) {
        RVUsualMeths::splitStrByTag(row->valueForKey(field).getCString(), "|", parts);
    }
    return parts;
}

/// The picture's layout and then one timeline a page; an empty piece is a page of its own.
std::vector<std::string> pageList(engine::Dictionary* row)
{
    std::vector<std::string> pages;
    if (row) {
        for (const auto& piece : *RVUsualMeths::split(row->valueForKey("pic").getString(), "|")) {
            const auto* text = dynamic_cast<const engine::String*>(piece.get());
            // A piece that is not a string still takes a slot, so the pages after it keep their
            // numbers. "PopupGuide_dead|idle|attack" gives the layout, then "idle" as page 1 and
            // "attack" as page 2.
            pages.push_back(text ? text->getString() : std::string());
        }
    }
    return pages;
}

/// Adds the named effects to the anchor; an effect that cannot be made is left out.
void addEffects(engine::Node* anchor, const auto& names)
{
    for (const char* name : names) {
        if (engine::ParticleSystem* effect =
                ParticleManager::createParticle(name, engine::Vec2(0.0F, 0.0F), 0, nullptr)) {
            anchor->addChild(effect);
        }
    }
}

} // namespace

PopupGuideWindow* PopupGuideWindow::create(engine::Dictionary* row, bool standalone)
{
    auto* window = new PopupGuideWindow();
    if (!window->init()) {
        // Deleted directly because the window has not been handed to the autorelease pool yet;
        // after autorelease below, a failure just returns null and the pool lets the window go.
        delete window;
        return nullptr;
    }
    window->autorelease();
    // Must be set before showContent, which reads it to decide on the labels and, through
    // playAnimi, on the opening scale.
    window->m_standalone = standalone;
    // A missing row or a picture without pages shows nothing: no window at all.
    if (!window->showContent(row)) {
        return nullptr;
    }
    return window;
}

bool PopupGuideWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    holdSheet(kPictureSheet, 1);
    claimTouches(kTouchPriority);
    return true;
}

void PopupGuideWindow::onExit()
{
    // With the list empty, a late playAnimi or startTimeline fails its range check and does
    // nothing.
    m_pages.clear();
    // The manager keeps its callback's target alive; the window must not keep itself.
    if (engine::AnimationManager* manager = getAnimManager()) {
        manager->clearAnimationCompletedCallback();
    }
    BasePopWindow::onExit();
}

bool PopupGuideWindow::showContent(engine::Dictionary* row)
{
    std::vector<std::string> pages = pageList(row);
    // One entry is a layout without any timeline, so at least two are needed to have a page 1.
    if (pages.size() <= kFirstPage) {
        return false;
    }
    m_pages = std::move(pages);
    // The row is kept because pageKey reads the titles and descriptions from it again on each
    // page.
    m_row = row;
    loadLayoutFile(m_pages.front(), this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    stopAllActions();
    // m_mainNode is bound by loading the layout; without it there is nothing to scale or to hang
    // the labels on, and create returns null.
    if (!m_mainNode) {
        return false;
    }
    // Embedded, both label pointers stay null, and the code that uses them tests for that.
    if (m_standalone) {
        engine::LabelTTF* hint = engine::LabelTTF::create(langText(kHintKey), kHintFont, kHintFontSize);
        hint->setPositionY(kHintY);
        // The hint's opacity gates the taps: onTouchEnded does nothing until it reaches 255, so a
        // page cannot be skipped while it plays.
        hint->setOpacity(0);
        hint->setTag(kHintTag);
        m_mainNode->addChild(hint);
        m_continueHint = hint;
        engine::LabelTTF* counter = engine::LabelTTF::create("", kHintFont, kHintFontSize);
        counter->setPositionY(kHintY);
        counter->setTag(kCounterTag);
        m_mainNode->addChild(counter);
        m_pageCounter = counter;
    }
    m_mainNode->setPositionY(engine::Director::getInstance().getWinSize().height / 2);
    // Starting at scale 0 makes playAnimi grow the picture when standalone; embedded, it jumps
    // straight to scale 1.
    m_mainNode->setScale(0);
    playAnimi();
    return true;
}

void PopupGuideWindow::playAnimi()
{
    if (m_currentPage < kFirstPage || static_cast<size_t>(m_currentPage) >= m_pages.size()) {
        return;
    }
    // Only the opening page normally takes this branch: the picture grows for 0.2 seconds and the
    // timeline waits for it. On later pages the scale is already 1 and the timeline starts at
    // once.
    if (m_standalone && m_mainNode->getScale() != 1) {
        m_mainNode->runAction(engine::Sequence::create(engine::ScaleTo::create(kScaleSeconds, 1.0F),
                                                       engine::CallFunc::create([this] { startTimeline(); })));
    } else {
        m_mainNode->setScale(1);
        startTimeline();
    }

    const std::string& picture = m_pages.front();
    const std::string& timeline = m_pages[static_cast<size_t>(m_currentPage)];
    // Only the listed pictures are touched. Their "attack" page lights the fire, and any other
    // page of the same picture clears it.
    for (const FirePicture& fire : kFirePictures) {
        if (picture == fire.layout) {
            if (timeline == kAttackTimeline) {
                addParticle(fire.delay);
            } else {
                removeParticle();
            }
        }
    }

    if (m_title) {
        m_title->setString(langText(pageKey("name")));
    }
    if (m_desc) {
        m_desc->setString(langText(pageKey("des")));
    }
    // A single page gets no counter. With four entries in m_pages, page 2 reads "( 2 / 3 )", the
    // layout name being left out of the total.
    if (m_pageCounter && m_pages.size() > kFirstPage + 1) {
        m_pageCounter->setString(
            fmt::sprintf("( %d / %d )", m_currentPage, static_cast<int>(m_pages.size()) - kFirstPage));
    }
    if (m_continueHint) {
        // The fade has to stop before the opacity is reset, or it would go on raising it and let a
        // tap through early.
        m_continueHint->stopAllActions();
        m_continueHint->setOpacity(0);
    }
}

std::string PopupGuideWindow::pageKey(const char* field) const
{
    const std::vector<std::string> keys = splitField(m_row, field);
    if (keys.empty()) {
        return "";
    }
    // The key lists have no layout entry, so page 1 reads index 0. With "a|b", page 2 gives "b"
    // and page 3 falls back to "a".
    const size_t index = static_cast<size_t>(m_currentPage - kFirstPage);
    return index < keys.size() ? keys[index] : keys.front();
}

void PopupGuideWindow::startTimeline()
{
    engine::AnimationManager* manager = getAnimManager();
    // The range is tested again because this can run after the opening scale, by which time onExit
    // may have emptied the list.
    if (!manager || static_cast<size_t>(m_currentPage) >= m_pages.size()) {
        return;
    }
    // Registered before the timeline starts, so that its end is reported; onExit takes the
    // callback off again.
    manager->setAnimationCompletedCallback(this, &PopupGuideWindow::onAnimiComplete);
    manager->runAnimationsForSequenceNamed(m_pages[static_cast<size_t>(m_currentPage)]);
}

void PopupGuideWindow::onAnimiComplete()
{
    stopAllActions();
    if (static_cast<size_t>(m_currentPage) >= m_pages.size() && m_pageCounter) {
        m_pageCounter->setVisible(false);
    } else if (m_pageCounter) {
        // The counter shares the hint's height, so it is blanked while the hint shows; playAnimi
        // writes it anew for the next page.
        m_pageCounter->setString("");
    }
    showHint();
    // The callback is optional, and calling an empty std::function would throw.
    if (m_completion) {
        m_completion();
    }
}

void PopupGuideWindow::showHint()
{
    if (!m_continueHint) {
        return;
    }
    m_continueHint->stopAllActions();
    // MoveBy is relative, so without this reset the hint would climb 10 units higher on every
    // page. It rises from -310 to -300 each time.
    m_continueHint->setPositionY(kHintY);
    m_continueHint->runAction(engine::Spawn::create(engine::FadeIn::create(kHintSeconds),
                                                    engine::MoveBy::create(kHintSeconds, engine::Vec2(0, kHintRise))));
}

void PopupGuideWindow::addParticle(float delay)
{
    for (size_t index = 0; index < m_fireAnchors.size(); ++index) {
        engine::Node* anchor = m_fireAnchors[index];
        if (!anchor) {
            continue;
        }
        // With a delay of 1.8 the three anchors light after 1.8, 2.0 and 2.2 seconds; a missing
        // anchor leaves its time slot unused.
        const float wait = delay + kFireStagger * static_cast<float>(index);
        // The call runs on the anchor itself, which keeps it alive until then.
        anchor->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait), engine::CallFunc::create([anchor] { addEffects(anchor, kFireEffects); })));
    }
    // Smoke is all or nothing: it needs all three anchors, and it starts at once, without the
    // delay.
    if (m_smokeAnchors[0] && m_smokeAnchors[1] && m_smokeAnchors[2]) {
        for (const SafeObject<engine::Node>& anchor : m_smokeAnchors) {
            addEffects(anchor, kSmokeEffects);
        }
    }
}

void PopupGuideWindow::removeParticle()
{
    for (size_t index = 0; index < m_fireAnchors.size(); ++index) {
        for (engine::Node* anchor : {m_fireAnchors[index].getObject(), m_smokeAnchors[index].getObject()}) {
            if (anchor && anchor->getChildrenCount() > 0) {
                // Removes all children of the anchor, not just the effects, so anything else
                // placed under it goes too.
                anchor->removeAllChildren();
            }
        }
    }
}

bool PopupGuideWindow::onTouchBegan(engine::Touch*, engine::TouchEvent*)
{
    // Embedded, the guide declines the touch, which leaves paging to its owner.
    return m_standalone;
}

void PopupGuideWindow::onTouchEnded(engine::Touch*, engine::TouchEvent*)
{
    if (!m_continueHint || m_continueHint->getOpacity() != kOpaque) {
        return;
    }
    // Past the last page the number equals the list size, which sends control on to the closing
    // animation.
    ++m_currentPage;
    if (static_cast<size_t>(m_currentPage) < m_pages.size()) {
        playAnimi();
        return;
    }
    if (m_mainNode) {
        // The hint stays opaque while the picture shrinks, so another tap comes here again.
        // Stopping the earlier sequence first leaves only one removal pending.
        m_mainNode->stopAllActions();
        m_mainNode->runAction(engine::Sequence::create(engine::ScaleTo::create(kScaleSeconds, 0.0F),
                                                       engine::CallFunc::create([this] { dealRemoveSelf(); })));
    }
}

void PopupGuideWindow::bindLayout(LayoutBindings& bind)
{
    // These are node names in the layout, although "Guide_fire1" and "Guide_fire2" also occur as
    // particle names in kFireEffects. Number 1 goes to anchor 0, and that order sets the stagger
    // in addParticle.
    static constexpr std::array<const char*, 3> kSmoke{"Guide_smoke1", "Guide_smoke2", "Guide_smoke3"};
    static constexpr std::array<const char*, 3> kFire{"Guide_fire1", "Guide_fire2", "Guide_fire3"};
    bind.member("m_mainNode", m_mainNode);
    for (size_t index = 0; index < kSmoke.size(); ++index) {
        bind.member(kSmoke[index], m_smokeAnchors[index]);
        bind.member(kFire[index], m_fireAnchors[index]);
    }
    bind.member("m_desc", m_desc);
    bind.member("m_title", m_title);
}

PopupGuideWindow::~PopupGuideWindow() = default;
