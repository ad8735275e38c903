#include "scene/battle/CompletionCall.h"

namespace {

/// Sets the target that a call holds, which the call's own interface only lets it set when it is made.
struct CallTarget : engine::CallFunc {
    static void hold(engine::CallFunc& call, engine::Ref* target) { call.*(&CallTarget::m_target) = target; }
};

} // namespace

void CompletionCall::set(engine::CallFunc* call, engine::Ref* keeper)
{
    m_selfTarget = nullptr;
    if (!call || !call->getTargetObject()) {
        m_call = nullptr;
        return;
    }
    if (call->getTargetObject() != keeper) {
        m_call = call;
        return;
    }
    engine::CallFunc* stored = call->clone();
    if (!stored) {
        m_call = nullptr;
        return;
    }
    CallTarget::hold(*stored, nullptr);
    m_call = stored;
    m_selfTarget = keeper;
}

void CompletionCall::clear()
{
    m_call = nullptr;
    m_selfTarget = nullptr;
}

engine::CallFunc* CompletionCall::copy() const
{
    if (!m_call) {
        return nullptr;
    }
    engine::CallFunc* copy = m_call->clone();
    if (copy && m_selfTarget) {
        CallTarget::hold(*copy, m_selfTarget);
    }
    return copy;
}
