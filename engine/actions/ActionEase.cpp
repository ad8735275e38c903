/*
 * Maps a progress value onto an easing curve and uses the result to drive an inner action.
 * easing::apply holds the formulas and needs no action, while fromName and name translate curve
 * types through one shared table. ActionEase takes its length from the inner action and runs on
 * its own clock: each update bends the progress and hands it to the inner action's update, so the
 * inner action's step is not used. Starting and stopping are passed on to the inner action as
 * well, and it must be started before the first update.
 */
#include "engine/actions/ActionEase.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace easing {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

float bounceOut(float t)
{
    // Four parabolas that each meet 1 at their joins. 7.5625 is 2.75 squared, so the first arc
    // reaches 1 at t = 1 / 2.75. The second is centred on 1.5 / 2.75 and lifted by 0.75: at t = 2
    // / 2.75 it gives 0.25 + 0.75 = 1.
    if (t < 1 / 2.75f)
        return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

struct EaseName {
    EaseType type;
    std::string_view name;
};

// Both lookups scan this table, so a new curve needs a row here as well as a case in apply.
constexpr std::array kNames{
    EaseName{EaseType::Linear, "linear"},
    EaseName{EaseType::In, "in"},
    EaseName{EaseType::Out, "out"},
    EaseName{EaseType::InOut, "in-out"},
    EaseName{EaseType::SineIn, "sine-in"},
    EaseName{EaseType::SineOut, "sine-out"},
    EaseName{EaseType::SineInOut, "sine-in-out"},
    EaseName{EaseType::ExponentialIn, "exponential-in"},
    EaseName{EaseType::ExponentialOut, "exponential-out"},
    EaseName{EaseType::ExponentialInOut, "exponential-in-out"},
    EaseName{EaseType::BackIn, "back-in"},
    EaseName{EaseType::BackOut, "back-out"},
    EaseName{EaseType::BackInOut, "back-in-out"},
    EaseName{EaseType::ElasticIn, "elastic-in"},
    EaseName{EaseType::ElasticOut, "elastic-out"},
    EaseName{EaseType::ElasticInOut, "elastic-in-out"},
    EaseName{EaseType::BounceIn, "bounce-in"},
    EaseName{EaseType::BounceOut, "bounce-out"},
    EaseName{EaseType::BounceInOut, "bounce-in-out"},
};

} // namespace

float apply(EaseType type, float t, float parameter)
{
    switch (type) {
    case EaseType::Linear:
        return t;
    case EaseType::In:
        return std::pow(t, parameter);
    case EaseType::Out:
        // The rate is inverted, so rate 2 gives the square root: t = 0.25 becomes 0.5. A rate of 0
        // falls back to the straight line instead of dividing by zero.
        return parameter != 0 ? std::pow(t, 1 / parameter) : t;
    case EaseType::InOut:
        // Doubling splits the curve into two mirrored halves that meet at 0.5. With rate 2, t =
        // 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
        t *= 2;
        return t < 1 ? 0.5f * std::pow(t, parameter) : 1 - 0.5f * std::pow(2 - t, parameter);
    case EaseType::SineIn:
        return 1 - std::cos(t * kPi / 2);
    case EaseType::SineOut:
        return std::sin(t * kPi / 2);
    case EaseType::SineInOut:
        return -0.5f * (std::cos(kPi * t) - 1);
    case EaseType::ExponentialIn:
        return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)) - 0.001f;
    case EaseType::ExponentialOut:
        return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case EaseType::ExponentialInOut:
        if (t <= 0 || t >= 1)
            return t <= 0 ? 0 : 1;
        t *= 2;
        return t < 1 ? 0.5f * std::pow(2.0f, 10 * (t - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
    case EaseType::BackIn:
        return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case EaseType::BackOut:
        t -= 1;
        return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
    case EaseType::BackInOut:
        t *= 2;
        if (t < 1)
            return t * t * ((kBackInOutOvershoot + 1) * t - kBackInOutOvershoot) / 2;
        t -= 2;
        return t * t * ((kBackInOutOvershoot + 1) * t + kBackInOutOvershoot) / 2 + 1;
    case EaseType::ElasticIn:
    case EaseType::ElasticOut:
    case EaseType::ElasticInOut: {
        // The ends are returned exactly, because the decaying sine only comes close to them.
        if (t <= 0 || t >= 1)
            return t <= 0 ? 0 : 1;
        const float period = parameter > 0 ? parameter : kDefaultElasticPeriod;
        const float s = period / 4;
        if (type == EaseType::ElasticIn) {
            t -= 1;
            return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
        }
        if (type == EaseType::ElasticOut)
            return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
        t = t * 2 - 1;
        if (t < 0)
            return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
        return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) * 0.5f + 1;
    }
    case EaseType::BounceIn:
        // The bounce-out curve turned about its centre, so the small bounces come first.
        return 1 - bounceOut(1 - t);
    case EaseType::BounceOut:
        return bounceOut(t);
    case EaseType::BounceInOut:
        return t < 0.5f ? (1 - bounceOut(1 - t * 2)) * 0.5f : bounceOut(t * 2 - 1) * 0.5f + 0.5f;
    }
    return t;
}

std::optional<EaseType> fromName(std::string_view name)
{
    for (const auto& entry : kNames)
        if (entry.name == name)
            return entry.type;
    return std::nullopt;
}

std::string_view name(EaseType type)
{
    for (const auto& entry : kNames)
        if (entry.type == type)
            return entry.name;
    // Reached only for a value that has no row in the table.
    return "linear";
}

} // namespace easing

ActionEase::~ActionEase() = default;

bool ActionEase::initWithAction(ActionInterval* action, EaseType type, float parameter)
{
    if (!action)
        return false;
    initWithDuration(action->getDuration());
    m_inner = action;
    m_type = type;
    m_parameter = parameter;
    return true;
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop()
{
    // The inner action stops first, while this action still has its target.
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float time)
{
    // The inner update may run a call that releases this action; the local reference keeps the
    // inner action alive until it returns.
    RefPtr<ActionInterval> inner = m_inner;
    inner->update(easing::apply(m_type, time, m_parameter));
}

} // namespace engine
