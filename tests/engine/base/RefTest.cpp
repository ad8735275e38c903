/*
 * Checks who owns a reference-counted object, from creation until it is deleted. The tests watch
 * two numbers: the count inside each object and Counted::alive, which tells whether objects were
 * really destroyed. As alive is shared by all the tests, each sets it to zero before making
 * anything.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Counted : Ref, Creatable<Counted> {
    static inline int alive = 0;
    Counted() { ++alive; }
    // Copies must be counted too, or the destructor would take alive below zero.
    Counted(const Counted& other) : Ref(other) { ++alive; }
    ~Counted() override { --alive; }
    bool init(bool ok = true) { return ok; }
};

TEST(Ref, PlainValuesAndCopiesStartAtOneAndAreDeletedDirectly)
{
    Counted::alive = 0;
    {
        Counted value;
        value.retain();
        value.retain();
        const Counted copy = value;
        EXPECT_EQ(value.getReferenceCount(), 3u);
        EXPECT_EQ(copy.getReferenceCount(), 1u) << "a copy does not take the count along";
        std::vector<Counted> inVector(3);
        // The five are value, copy and the three elements of the vector.
        EXPECT_EQ(Counted::alive, 5);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, AutoreleasePoolReleasesAtDrainAndNestedPoolsCatchNewObjects)
{
    Counted::alive = 0;
    AutoreleasePool frame;
    Counted* kept = Counted::create();
    RefPtr<Counted> holder(kept);
    Counted::create();
    {
        AutoreleasePool inner;
        Counted::create();
        EXPECT_EQ(inner.size(), 1u);
    }
    // What is left is kept, held by the pool and by holder, and the second object, held by the
    // pool alone.
    EXPECT_EQ(Counted::alive, 2) << "the inner pool drains when it ends";
    frame.clear();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    holder.reset();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, CreateAnswersNullAndDeletesWhenInitFails)
{
    Counted::alive = 0;
    AutoreleasePool pool;
    EXPECT_EQ(Counted::create(false), nullptr);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(pool.size(), 0u);
    Counted* made = Counted::create(true);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(pool.contains(made));
}

TEST(Ref, RefPtrRetainsOnAssignmentAndSurvivesSelfAssignment)
{
    Counted::alive = 0;
    auto* object = new Counted();
    {
        RefPtr<Counted> a(object);
        // Gives up the reference that came with new, leaving a as the only owner.
        object->release();
        RefPtr<Counted> b = a;
        EXPECT_EQ(object->getReferenceCount(), 2u);
        b = b.get();
        // The alias makes the next line a move of a onto itself, which must neither drop nor add a
        // reference.
        RefPtr<Counted>& alias = a;
        a = std::move(alias);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        b = nullptr;
        EXPECT_EQ(object->getReferenceCount(), 1u);
    }
    EXPECT_EQ(Counted::alive, 0);
}

} // namespace
} // namespace engine
