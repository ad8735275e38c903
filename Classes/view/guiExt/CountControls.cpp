/*
 * Builds a slider and a numeric field from plain descriptions of their look, so that a window
 * supplies only pictures, sizes and places. Both builders load the pictures first, hand them to
 * the control's own factory and apply the remaining settings to the result; when the factory gives
 * null, so do they. Optional settings are applied only when present. Adding the control to a
 * parent is left to the caller.
 */
#include "view/guiExt/CountControls.h"

#include "view/guiExt/SliderBar.h"

#include "Ext/RVReloadRes.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/EditBox.h"

#include <string>

namespace count_controls {
namespace {

void applyInsets(engine::Scale9Sprite* picture, const std::optional<Insets>& insets)
{
    if (!picture || !insets) {
        return;
    }
    picture->setInsetLeft(insets->left);
    picture->setInsetRight(insets->right);
    picture->setInsetTop(insets->top);
    picture->setInsetBottom(insets->bottom);
}

} // namespace

SliderBar* makeSlider(const SliderLook& look)
{
    engine::Scale9Sprite* track = RVReloadRes::create_scale_9sprite(look.track);
    engine::Sprite* progress = RVReloadRes::create_sprite(look.progress);
    engine::Sprite* thumb = RVReloadRes::create_sprite(look.thumb);
    // The track is sized and placed before the slider is made from it. A picture that did not load
    // is passed on as null, and `createSlider` decides whether that still makes a slider.
    if (track) {
        applyInsets(track, look.trackInsets);
        track->setVisible(look.trackShown);
        track->setAnchorPoint(look.trackAnchor);
        track->setPosition(look.trackPlace);
        track->setPreferredSize(look.trackSize);
    }
    SliderBar* slider = SliderBar::createSlider(track, progress, thumb);
    if (!slider) {
        return nullptr;
    }
    slider->setMinimumValue(0);
    slider->setMaximumValue(1);
    if (progress) {
        // A width of 300 over a picture 140 wide with a pad of 10 gives a scale of 2. Picture
        // width and pad must not add up to 0.
        slider->setProgressScaleX(look.progressWidth / (progress->getContentSize().width + look.progressPad));
    }
    slider->setTag(1);
    slider->setLimitMoveValue(look.moveLimit);
    if (look.touchPriority) {
        slider->setTouchPriority(*look.touchPriority);
    }
    slider->setPosition(look.place);
    // The nudge is relative, so it is added to the position the bar has at this point.
    if (engine::Sprite* shown = slider->getProgressSprite()) {
        shown->setPosition(shown->getPosition() + look.progressNudge);
    }
    return slider;
}

engine::EditBox* makeNumberField(const FieldLook& look, engine::EditBoxDelegate* delegate)
{
    engine::Scale9Sprite* background = RVReloadRes::create_scale_9sprite(look.background);
    if (background) {
        applyInsets(background, look.insets);
        background->setPreferredSize(look.size);
    }
    engine::EditBox* field = engine::EditBox::create(look.size, background);
    if (!field) {
        return nullptr;
    }
    field->setName("m_editBox");
    field->setInputMode(engine::EditBoxInputMode::Numeric);
    if (look.text) {
        field->setText(std::string(*look.text));
    }
    // Attached after the opening text is set, so the delegate is not yet in place when that text
    // goes in.
    field->setDelegate(delegate);
    field->setTouchPriority(look.touchPriority);
    field->setMaxLength(look.maxLength);
    field->setReturnType(engine::KeyboardReturnType::Done);
    field->setPosition(look.place);
    if (look.fontSize) {
        field->setFontSize(*look.fontSize);
    }
    if (look.fontColour) {
        field->setFontColor(*look.fontColour);
    }
    return field;
}

} // namespace count_controls
