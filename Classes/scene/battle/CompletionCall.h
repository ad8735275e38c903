// The completion call that a battle soldier keeps and hands out to the animations it plays.
#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Ref.h"

/// Only a call with a target is kept. A call whose target is the soldier that keeps it is stored without its hold
/// on the soldier, which would keep the soldier alive through its own member; every copy handed out holds the
/// target again, for as long as the animation that runs it lives.
class CompletionCall {
public:
    void set(engine::CallFunc* call, engine::Ref* keeper);
    void clear();
    /// A copy to run, or null when none is kept.
    engine::CallFunc* copy() const;

private:
    engine::RefPtr<engine::CallFunc> m_call;
    /// The keeper, when the call's target is the keeper itself.
    engine::Ref* m_selfTarget = nullptr;
};
