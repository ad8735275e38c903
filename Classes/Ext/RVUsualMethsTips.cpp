// The four ways of telling the player short things: the one-button panel, floating texts with or without an icon,
// and the floating hint window.
#include "Ext/RVUsualMeths.h"

#include "Ext/NotYetBuilt.h"

#include <climits>

namespace {

/// While the tutorial's guide overlay shows, message panels stay away. The tutorial comes later; until then none
/// shows.
bool tutorialShowing()
{
    notYetBuilt("InstructController::hasInstruct");
    return false;
}

constexpr float kParentlessDuration = 0.5F;
constexpr int kFloatFontSize = 32;
constexpr int kIconFloatingType = 2;

} // namespace

void RVUsualMeths::flyTips(const std::string& text, const engine::Color3B& color, float duration)
{
    if (tutorialShowing()) {
        return;
    }
    notYetBuilt("YesNoPanel::showYesPanel", text, false, false);
}

void RVUsualMeths::flyTipsOnParent(const std::string& text, engine::Node* parent, const engine::Vec2& point,
                                   const engine::Color3B& color)
{
    if (!parent) {
        flyTips(text, color, kParentlessDuration);
        return;
    }
    notYetBuilt("FloatLabelText::create", text, kFloatFontSize, point.x, point.y);
}

void RVUsualMeths::flyResourceChangeTip(const std::string& text, engine::Node* parent, const engine::Vec2& point,
                                        const engine::Color3B& color, int floatingType, int fontSize)
{
    if (!parent) {
        flyTips(text, color, kParentlessDuration);
        return;
    }
    notYetBuilt("FloatLabelText::create", text, fontSize, floatingType, point.x, point.y);
}

void RVUsualMeths::flyResourceChangeTipWithIcon(const std::string& text, engine::Node* parent,
                                                const engine::Vec2& point, const engine::Color3B& color,
                                                int floatingType, int fontSize, const std::string& iconName)
{
    flyResourceChangeTip(text, parent, point, color, floatingType, fontSize);
    if (parent && !iconName.empty() && floatingType == kIconFloatingType) {
        notYetBuilt("FloatLabelText::addIcon", iconName);
    }
}

void RVUsualMeths::flyTip(const std::string& title, const std::string& text, const std::string& iconName, float time,
                          float delay, bool flag, int hintType)
{
    // The hint's own flag is always false: the flag argument has no effect.
    notYetBuilt("CommonFlyingHint::create", title, text, iconName, time, delay, false, hintType);
}

void RVUsualMeths::flyTipsDefault(const std::string& title, const std::string& text, const std::string& iconName,
                                  float time, float delay)
{
    notYetBuilt("CommonFlyingHint::create", title, text, iconName, time, delay, true, INT_MAX);
}
