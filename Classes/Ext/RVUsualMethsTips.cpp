// The four ways of telling the player short things: the one-button panel, floating texts with or without an icon,
// and the floating hint window.
#include "Ext/RVUsualMeths.h"

#include "Ext/GUI/FloatLabelText.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "controller/guide/InstructController.h"

#include "engine/scene/Sprite.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include <climits>
#include <optional>

namespace {

/// While the tutorial's guide overlay shows (a guide window with its dimming layer), message panels stay away.
bool tutorialShowing()
{
    return InstructController::share()->hasInstruct();
}

constexpr float kParentlessDuration = 0.5F;
constexpr int kFloatFontSize = 32;
constexpr int kIconFloatingType = 2;
constexpr float kIconGap = 2;
constexpr float kIconDrop = 4;

/// Makes, places and starts a floating text; the floating type is set before the animation reads it.
FloatLabelText* startFloatingText(const std::string& text, engine::Node* parent, const engine::Vec2& point,
                                  const engine::Color3B& color, std::optional<int> floatingType, int fontSize)
{
    FloatLabelText* floating = FloatLabelText::create(text, fontSize);
    if (!floating) {
        return nullptr;
    }
    floating->setColor(color);
    if (floatingType) {
        floating->setFloatingType(static_cast<FlyingTypeEnum>(*floatingType));
    }
    floating->setPosition(point);
    parent->addChild(floating);
    floating->start_animation();
    return floating;
}

} // namespace

void RVUsualMeths::flyTips(const std::string& text, const engine::Color3B& color, float duration)
{
    if (tutorialShowing()) {
        return;
    }
    YesNoPanel::showYesPanel(text, false, nullptr, false);
}

void RVUsualMeths::flyTipsOnParent(const std::string& text, engine::Node* parent, const engine::Vec2& point,
                                   const engine::Color3B& color)
{
    if (!parent) {
        flyTips(text, color, kParentlessDuration);
        return;
    }
    startFloatingText(text, parent, point, color, std::nullopt, kFloatFontSize);
}

void RVUsualMeths::flyResourceChangeTip(const std::string& text, engine::Node* parent, const engine::Vec2& point,
                                        const engine::Color3B& color, int floatingType, int fontSize)
{
    if (!parent) {
        flyTips(text, color, kParentlessDuration);
        return;
    }
    startFloatingText(text, parent, point, color, floatingType, fontSize);
}

void RVUsualMeths::flyResourceChangeTipWithIcon(const std::string& text, engine::Node* parent,
                                                const engine::Vec2& point, const engine::Color3B& color,
                                                int floatingType, int fontSize, const std::string& iconName)
{
    if (!parent) {
        flyTips(text, color, kParentlessDuration);
        return;
    }
    FloatLabelText* floating = startFloatingText(text, parent, point, color, floatingType, fontSize);
    if (!floating || iconName.empty() || floatingType != kIconFloatingType) {
        return;
    }
    // The icon rides with the text, just left of it.
    engine::Sprite* icon = RVReloadRes::create_sprite(iconName);
    if (icon) {
        const float textWidth = floating->getLabel() ? floating->getLabel()->getContentSize().width : 0;
        floating->addChild(icon);
        icon->setPosition(-textWidth / 2 - icon->getContentSize().width - kIconGap, -kIconDrop);
    }
}

void RVUsualMeths::flyTip(const std::string& firstText, const std::string& title, const std::string& content,
                          float firstValue, float delay, bool /*flag*/, int number)
{
    // The hint's own flag is always false: the flag argument has no effect.
    CommonFlyingHint::create(firstText, title, content, firstValue, delay, false, number);
}

void RVUsualMeths::flyTipsDefault(const std::string& firstText, const std::string& title, const std::string& content,
                                  float firstValue, float delay)
{
    CommonFlyingHint::create(firstText, title, content, firstValue, delay, true, INT_MAX);
}
