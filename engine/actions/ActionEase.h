// Easings: curves applied to the progress of an inner interval action, and the same curves as plain functions for
// timelines.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <optional>
#include <string_view>

namespace engine {

// Selects the formula in easing::apply and is also the template argument that tells the EaseAction
// classes apart. A new value needs a case in apply and a row in the name table; without the row,
// name reports it as "linear".
enum class EaseType {
    Linear,
    In,
    Out,
    InOut,
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

namespace easing {
// Used by the EaseAction classes when no rate is given. easing::apply does not fall back to it:
// its own default of 0 makes In return 1 at every time, so direct callers must pass a rate for In
// and InOut.
inline constexpr float kDefaultRate = 2;
// Used by the EaseAction classes when no period is given, and by easing::apply itself whenever the
// period it receives is 0 or less.
inline constexpr float kDefaultElasticPeriod = 0.3f;
/// The eased progress; `parameter` is the rate of In/Out/InOut and the period of the elastic curves.
float apply(EaseType type, float time, float parameter = 0);
/// "linear", "in", "sine-out", "back-in-out", "bounce-out", ...; nothing for an unknown name.
std::optional<EaseType> fromName(std::string_view name);
// The view points at a string literal, so it stays valid for as long as the program runs. A type
// without a name yields "linear".
std::string_view name(EaseType type);
} // namespace easing

/// Runs an inner action with eased progress.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    // False when the action is null. The duration is copied from the action here, so changing the
    // inner action's duration afterwards does not change the length of the ease.
    bool initWithAction(ActionInterval* action, EaseType type, float parameter);
    ActionEase* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    // The eased value may lie outside 0 to 1 for the back and elastic curves, so inner actions
    // must cope with progress such as -0.1 or 1.1.
    void update(float time) override;
    ActionInterval* getInnerAction() const { return m_inner.get(); }
    EaseType getEaseType() const { return m_type; }
    float getParameter() const { return m_parameter; }

private:
    // Held by reference count for the life of the ease. It stays null until initWithAction
    // succeeds.
    RefPtr<ActionInterval> m_inner;
    EaseType m_type = EaseType::Linear;
    float m_parameter = 0;
};

/// One class per curve, so that callers name what they mean: `EaseSineOut::create(MoveBy::create(...))`.
template <EaseType Type, EaseType Reverse>
class EaseAction : public ActionEase {
public:
    static EaseAction* create(ActionInterval* action) { return create(action, defaultParameter()); }
    static EaseAction* create(ActionInterval* action, float parameter)
    {
        auto* ease = new EaseAction();
        // A null inner action makes init fail. Nobody else holds the new object yet, so it is
        // deleted directly and the caller gets null.
        if (!ease->initWithAction(action, Type, parameter)) {
            delete ease;
            return nullptr;
        }
        ease->autorelease();
        return ease;
    }
    EaseAction* clone() const override
    {
        // The inner action is cloned too, because it holds start values and a target that two
        // running eases cannot share.
        auto* inner = getInnerAction() ? getInnerAction()->clone() : nullptr;
        return create(inner, getParameter());
    }
    ActionInterval* reverse() const override
    {
        // Null when the inner action has no reverse, so callers have to check the result before
        // running it.
        ActionInterval* inner = getInnerAction() ? getInnerAction()->reverse() : nullptr;
        return inner ? EaseAction<Reverse, Type>::create(inner, reverseParameter()) : nullptr;
    }

private:
    static constexpr float defaultParameter()
    {
        // Decided at compile time for each curve. The sine, exponential, back and bounce curves
        // ignore the parameter and get 0.
        if constexpr (Type == EaseType::In || Type == EaseType::Out || Type == EaseType::InOut)
            return easing::kDefaultRate;
        else if constexpr (Type == EaseType::ElasticIn || Type == EaseType::ElasticOut ||
                           Type == EaseType::ElasticInOut)
            return easing::kDefaultElasticPeriod;
        else
            return 0;
    }
    /// The rate curves reverse with the inverse rate.
    float reverseParameter() const
    {
        if constexpr (Type == EaseType::In || Type == EaseType::Out)
            return getParameter() != 0 ? 1 / getParameter() : 0;
        else
            return getParameter();
    }
};

using EaseIn = EaseAction<EaseType::In, EaseType::Out>;
using EaseOut = EaseAction<EaseType::Out, EaseType::In>;
using EaseInOut = EaseAction<EaseType::InOut, EaseType::InOut>;
using EaseSineIn = EaseAction<EaseType::SineIn, EaseType::SineOut>;
using EaseSineOut = EaseAction<EaseType::SineOut, EaseType::SineIn>;
using EaseSineInOut = EaseAction<EaseType::SineInOut, EaseType::SineInOut>;
using EaseExponentialIn = EaseAction<EaseType::ExponentialIn, EaseType::ExponentialOut>;
using EaseExponentialOut = EaseAction<EaseType::ExponentialOut, EaseType::ExponentialIn>;
using EaseExponentialInOut = EaseAction<EaseType::ExponentialInOut, EaseType::ExponentialInOut>;
using EaseBackIn = EaseAction<EaseType::BackIn, EaseType::BackOut>;
using EaseBackOut = EaseAction<EaseType::BackOut, EaseType::BackIn>;
using EaseBackInOut = EaseAction<EaseType::BackInOut, EaseType::BackInOut>;
using EaseElasticIn = EaseAction<EaseType::ElasticIn, EaseType::ElasticOut>;
using EaseElasticOut = EaseAction<EaseType::ElasticOut, EaseType::ElasticIn>;
using EaseElasticInOut = EaseAction<EaseType::ElasticInOut, EaseType::ElasticInOut>;
using EaseBounceIn = EaseAction<EaseType::BounceIn, EaseType::BounceOut>;
using EaseBounceOut = EaseAction<EaseType::BounceOut, EaseType::BounceIn>;
using EaseBounceInOut = EaseAction<EaseType::BounceInOut, EaseType::BounceInOut>;

} // namespace engine
