/*
 * Checks through reference counts how a stored completion call treats its target. A call aimed at
 * its own keeper is stored without a reference, so a keeper that owns the call is not kept alive
 * by it; another target is retained. copy() hands out a runnable call that does hold its target,
 * or null when nothing is stored. The pool is drained first where a leftover autoreleased action
 * would raise the count.
 */
#include "scene/battle/CompletionCall.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

struct Keeper : engine::Ref {
    void finish() { ++finished; }
    int finished = 0;
};

TEST(CompletionCall, ACallOnItsOwnKeeperDoesNotHoldItButEveryCopyDoes)
{
    engine::AutoreleasePool pool;
    engine::RefPtr<Keeper> keeper(new Keeper);
    // The object starts with one reference and RefPtr adds a second, so this release leaves the
    // pointer as sole owner.
    keeper->release();
    ASSERT_EQ(keeper->getReferenceCount(), 1u);
    CompletionCall call;
    call.set(engine::CallFunc::create(keeper.get(), &Keeper::finish), keeper.get());
    pool.clear();
    EXPECT_EQ(keeper->getReferenceCount(), 1u) << "the stored call holds no reference to its keeper";

    engine::RefPtr<engine::CallFunc> copy(call.copy());
    ASSERT_NE(copy, nullptr);
    pool.clear();
    EXPECT_EQ(copy->getTargetObject(), keeper.get());
    EXPECT_EQ(keeper->getReferenceCount(), 2u) << "a running copy keeps its target alive";
    copy->execute();
    EXPECT_EQ(keeper->finished, 1);
    copy = nullptr;
    EXPECT_EQ(keeper->getReferenceCount(), 1u);
}

TEST(CompletionCall, ACallOnAnotherTargetHoldsItAndACallWithoutATargetIsNotKept)
{
    engine::AutoreleasePool pool;
    engine::RefPtr<Keeper> keeper(new Keeper);
    engine::RefPtr<Keeper> other(new Keeper);
    keeper->release();
    other->release();
    CompletionCall call;
    call.set(engine::CallFunc::create(other.get(), &Keeper::finish), keeper.get());
    pool.clear();
    EXPECT_EQ(other->getReferenceCount(), 2u);
    engine::RefPtr<engine::CallFunc> copy(call.copy());
    copy->execute();
    EXPECT_EQ(other->finished, 1);
    EXPECT_EQ(keeper->finished, 0);

    // A lambda has no target object, so set() drops the previous call and copy() yields null.
    call.set(engine::CallFunc::create([] {}), keeper.get());
    EXPECT_EQ(call.copy(), nullptr);
    call.set(engine::CallFunc::create(keeper.get(), &Keeper::finish), keeper.get());
    call.clear();
    EXPECT_EQ(call.copy(), nullptr);
}

} // namespace
