/*
 * Holds three separate controls: a slider with its own track picture, a strip of tabs and a bar of
 * stars. The slider hands an invisible background to the engine slider and lays out thumb and
 * progress itself from the current value. The tab strip keeps no selection of its own: the state
 * of each button is the selection, changed by `frushView` and collected by `changeHandler` for the
 * callback. The star bar builds its nodes once in `initBar`; after that `setProgress` decides
 * between a plain redraw and a short animation that ends in that same redraw.
 */
#include "view/guiExt/SliderBar.h"

#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"
#include "engine/effects/ParticleSystem.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>

namespace {

/// Where the glow and tap effects sit on a star.
constexpr engine::Vec2 kEffectPoint{25, 25};
// One fade lasts this long, so a full blink, out and in, takes two seconds.
constexpr float kBlinkTime = 1;
constexpr float kStarUpScale = 1.2F;
// Used for growing and again for shrinking, so the whole effect takes 0.4 seconds.
constexpr float kStarUpTime = 0.2F;

/// Adds a particle effect of that name to the node.
void addEffect(engine::Node* node, std::string_view name)
{
    if (engine::ParticleSystem* effect = ParticleManager::createParticle(std::string(name), kEffectPoint, 0, nullptr)) {
        node->addChild(effect);
    }
}

} // namespace

// --- slider --------------------------------------------------------------------------------------------------------

SliderBar* SliderBar::createSlider(engine::Scale9Sprite* track, engine::Sprite* progress, engine::Sprite* thumb)
{
    auto* slider = new SliderBar();
    // A slider that fails here was not autoreleased yet and is deleted directly; its track has not
    // been added to it either.
    if (!slider->initSlider(track, progress, thumb)) {
        delete slider;
        return nullptr;
    }
    slider->autorelease();
    return slider;
}

bool SliderBar::initSlider(engine::Scale9Sprite* track, engine::Sprite* progress, engine::Sprite* thumb)
{
    if (!track) {
        return false;
    }
    // The engine slider sizes itself by its background; the track picture draws in its place.
    engine::Sprite* background = engine::Sprite::create();
    // An empty sprite has no size of its own, so it is given the track's; the opacity of zero
    // keeps it from being drawn.
    background->setTextureRect(engine::Rect(engine::Vec2(), track->getContentSize()));
    background->setOpacity(0);
    // Set before `init`, so that any layout done during it already has the width.
    m_trackWidth = track->getContentSize().width;
    if (!init(background, progress, thumb)) {
        return false;
    }
    addChild(track, kTrackZOrder);
    return true;
}

void SliderBar::setSliderUpLayer(engine::Scale9Sprite* cover)
{
    if (cover) {
        addChild(cover, kCoverZOrder);
    }
}

void SliderBar::setProgressScaleX(float scale)
{
    // This is the scale at full progress. `needsLayout` multiplies it by the filled share, so a
    // scale set directly on the progress sprite would be lost at the next layout.
    m_progressScale = scale;
    needsLayout();
}

void SliderBar::needsLayout()
{
    engine::Sprite* thumb = getThumbSprite();
    engine::Sprite* progress = getProgressSprite();
    if (!thumb || !getBackgroundSprite() || !progress) {
        return;
    }
    const float range = getMaximumValue() - getMinimumValue();
    // A slider whose ends meet stands at its start.
    const float percent = range != 0 ? (getValue() - getMinimumValue()) / range : 0;
    // The inset is kept free at both ends of the track. With a range of 0 to 100, a value of 25, a
    // track 200 wide and an inset of 10, the thumb stands at 0.25 * 180 + 10 = 55, and the
    // progress gets a quarter of its full scale.
    const float inset = getLimitMoveValue();
    thumb->setPosition(percent * (m_trackWidth - 2 * inset) + inset, thumb->getPosition().y);
    progress->setScaleX(percent * m_progressScale);
}

bool SliderBar::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A slider that is disabled or hidden, itself or through a parent, refuses the touch and
    // leaves it to others.
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) {
        return false;
    }
    sliderBegan(locationFromTouch(touch));
    return true;
}

void SliderBar::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    sliderEnded(locationFromTouch(touch));
}

// --- tabs ----------------------------------------------------------------------------------------------------------

bool TabStripItemInfo::isChosen() const
{
    if (!m_button) {
        return false;
    }
    // The two styles mark a choice differently: a highlight tab is chosen while highlighted, any
    // other tab while its button is disabled.
    return m_signType == kSignHighlight ? m_button->isHighlighted() : !m_button->isEnabled();
}

TabStripItemInfo* TabStrip::createTagInfo(int tag, const std::string& name, int signType)
{
    // Comes back straight from `new`, without an autorelease; the same holds for `createTag`.
    return new TabStripItemInfo(tag, name, signType);
}

TabStrip* TabStrip::createTag(engine::Node* parent, std::vector<TabStripItemInfo*>* tabs, ChangeCallback callback,
                              int stripType)
{
    return new TabStrip(parent, tabs, std::move(callback), stripType);
}

TabStrip::TabStrip(engine::Node* parent, std::vector<TabStripItemInfo*>* tabs, ChangeCallback callback, int stripType)
    : m_stripType(stripType), m_callback(std::move(callback)), m_parent(parent), m_tabs(tabs)
{
    if (!m_tabs) {
        return;
    }
    for (TabStripItemInfo* tab : *m_tabs) {
        // The tab's tag must be that of a direct child of the parent. When there is none, or it is
        // not a control button, the tab keeps a null button, and the methods below pass over it.
        engine::Node* child = parent ? parent->getChildByTag(tab->getTag()) : nullptr;
        tab->setButton(dynamic_cast<engine::ControlButton*>(child));
    }
}

TabStrip::~TabStrip()
{
    // Leaves the dispatcher here as well, for a strip that goes without an earlier `delTuch`.
    delTuch();
}

void TabStrip::addTuch()
{
    if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance().getTouchDispatcher()) {
        dispatcher->addTargetedDelegate(this, kTouchPriority, true);
    }
}

void TabStrip::delTuch()
{
    if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance().getTouchDispatcher()) {
        dispatcher->removeDelegate(this);
    }
}

void TabStrip::setAllSelect(bool /*flag*/, bool notify)
{
    if (m_tabs) {
        // Marks each tab that has a button as chosen, whatever the strip's type. An exclusive
        // strip can thus have several chosen until the next touch sets all its buttons anew.
        for (TabStripItemInfo* tab : *m_tabs) {
            if (engine::ControlButton* button = tab->getButton()) {
                if (tab->getSignType() == TabStripItemInfo::kSignHighlight) {
                    button->setHighlighted(true);
                } else {
                    button->setEnabled(false);
                }
            }
        }
    }
    if (notify) {
        changeHandler();
    }
}

void TabStrip::frushView(int index)
{
    if (!m_tabs) {
        return;
    }
    for (size_t i = 0; i < m_tabs->size(); ++i) {
        TabStripItemInfo* tab = (*m_tabs)[i];
        engine::ControlButton* button = tab->getButton();
        if (!button) {
            continue;
        }
        const bool touched = static_cast<int>(i) == index;
        const bool highlightStyle = tab->getSignType() == TabStripItemInfo::kSignHighlight;
        // An exclusive strip sets every button: with three tabs and index 1, the middle one
        // becomes chosen and the outer two are cleared. In any other strip only the touched button
        // flips, so a second touch clears it.
        if (m_stripType == kTabExclusive) {
            if (highlightStyle) {
                button->setHighlighted(touched);
            } else {
                button->setEnabled(!touched);
            }
        } else if (touched) {
            if (highlightStyle) {
                button->setHighlighted(!button->isHighlighted());
            } else {
                button->setEnabled(!button->isEnabled());
            }
        }
    }
}

void TabStrip::changeHandler()
{
    if (!m_callback || !m_tabs) {
        return;
    }
    // The callback receives positions in the tab list, in ascending order, not tags. The list may
    // be empty when a touch has cleared the last choice.
    std::vector<int> chosen;
    for (size_t i = 0; i < m_tabs->size(); ++i) {
        if ((*m_tabs)[i]->isChosen()) {
            chosen.push_back(static_cast<int>(i));
        }
    }
    m_callback(chosen);
}

bool TabStrip::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_tabs || !touch) {
        return false;
    }
    for (size_t i = 0; i < m_tabs->size(); ++i) {
        engine::ControlButton* button = (*m_tabs)[i]->getButton();
        engine::Node* parent = button ? button->getEngineParent() : nullptr;
        // A bounding box is in the space of the button's parent, so the touch is converted into
        // that space. The enabled state is not asked, because a disabled button may be just the
        // chosen one; touching it again still runs the callback.
        if (parent && button->boundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()))) {
            frushView(static_cast<int>(i));
            changeHandler();
            return true;
        }
    }
    return false;
}

// --- stars ---------------------------------------------------------------------------------------------------------

StarBar* StarBar::createStarBar(int stars)
{
    auto* bar = new StarBar();
    if (!bar->initBar(stars)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool StarBar::initBar(int stars)
{
    if (!init()) {
        return false;
    }
    // A negative count gives an empty bar.
    m_starCount = std::max(stars, 0);
    for (int i = 0; i < m_starCount; ++i) {
        const float x = kStarStep * static_cast<float>(i);
        engine::Sprite* dark = RVReloadRes::create_sprite(kDarkStar);
        dark->setAnchorPoint({0.5F, 0.5F});
        const engine::Size size = dark->getContentSize();
        // The dark star is anchored at its centre, so half its size is added; its lower left
        // corner then lies at (x, 0), where the holder of the lit star starts.
        dark->setPosition(x + size.width / 2, size.height / 2);
        addChild(dark);

        engine::Node* holder = engine::Node::create();
        holder->setPosition(x, 0);
        holder->setAnchorPoint({0, 0});
        holder->setVisible(false);
        addChild(holder);
        engine::Sprite* lit = RVReloadRes::create_sprite(kLitStar);
        lit->setAnchorPoint({0, 0});
        holder->addChild(lit);
        engine::Node* effects = engine::Node::create();
        // The effects get a node of their own, found by its tag, so that they can be cleared
        // without touching the lit star beside them.
        holder->addChild(effects, kEffectZOrder, kEffectTag);
        // Both lists are filled in step, one entry a star; the other methods use the same index
        // for either.
        m_holders.emplace_back(holder);
        m_litStars.emplace_back(lit);
    }
    return true;
}

bool StarBar::isHolderShown(int star) const
{
    return star >= 0 && star < m_starCount && m_holders[static_cast<size_t>(star)]->isVisible();
}

void StarBar::setProgress(int lit, float value, bool allLit)
{
    m_allLit = allLit;
    // No star, or a first star without any value, draws nothing and leaves the shown count as it
    // was.
    if (lit <= 0 || (lit == 1 && value == 0)) {
        return;
    }
    // More stars than the bar has light them all.
    lit = std::min(lit, m_starCount);
    // A count of zero means that nothing has been drawn yet, so the first progress appears without
    // the star-up animation.
    if (m_litCount == 0) {
        m_value = value;
        m_litCount = lit;
        setInitAnim();
    } else if (lit != m_litCount || (m_litCount == m_starCount && value != m_value && allLit)) {
        // Reached when the count changes, or when a full bar with all stars lit gets a new value.
        // Other calls with the same count leave the picture alone.
        m_value = value;
        m_litCount = lit;
        setOneStarUpAnim();
    }
}

void StarBar::addGlow(int star)
{
    // The index must be within the bar; the node is the one `initBar` put into each holder.
    engine::Node* effects = m_holders[static_cast<size_t>(star)]->getChildByTag(kEffectTag);
    addEffect(effects, "UIGlowLoop_1");
    addEffect(effects, "UIGlowLoop_2");
}

void StarBar::setInitAnim()
{
    for (int i = 0; i < m_starCount; ++i) {
        engine::Node* holder = m_holders[static_cast<size_t>(i)];
        engine::Sprite* lit = m_litStars[static_cast<size_t>(i)];
        if (engine::Node* effects = holder->getChildByTag(kEffectTag)) {
            // Old effects go first, or each redraw would add another glow on top.
            effects->removeAllChildren();
        }
        lit->stopAllActions();
        // A blink stopped halfway leaves the star partly faded, and a stopped star-up leaves it
        // enlarged, so both are reset.
        lit->setOpacity(255);
        lit->setScale(1);
        holder->setVisible(i < m_litCount);
        if (m_allLit) {
            // Without `m_allLit` the last lit star counts as still in progress: at three of five
            // lit, stars 0 to 2 show and only star 2 glows and blinks.
            addGlow(i);
        } else if (i + 1 == m_litCount) {
            addGlow(i);
            lit->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeOut::create(kBlinkTime), engine::FadeIn::create(kBlinkTime))));
        }
    }
}

void StarBar::setOneStarUpAnim()
{
    // Picks the star just completed. Going from two to three lit, star 2 is the new one in
    // progress and star 1 the completed one, so 3 - 2 = 1; with all lit, the last star itself is
    // complete.
    const int star = m_allLit ? m_litCount - 1 : m_litCount - 2;
    // A count lowered below two has no gained star to animate.
    if (star < 0 || star >= m_starCount) {
        setInitAnim();
        return;
    }
    engine::Node* holder = m_holders[static_cast<size_t>(star)];
    if (engine::Node* effects = holder->getChildByTag(kEffectTag)) {
        effects->removeAllChildren();
        addEffect(effects, "click");
    }
    engine::Sprite* lit = m_litStars[static_cast<size_t>(star)];
    // The other stars keep their old look while this runs; the closing call redraws the bar, and
    // only then does a newly lit star appear.
    lit->runAction(engine::Sequence::create(engine::ScaleTo::create(kStarUpTime, kStarUpScale),
                                            engine::ScaleTo::create(kStarUpTime, 1.0F),
                                            engine::CallFunc::create(this, &StarBar::setOneStarUpAnimFinish)));
}

void StarBar::setOneStarUpAnimFinish()
{
    setInitAnim();
}

void StarBar::onExit()
{
    stopAllActions();
    engine::Node::onExit();
}
