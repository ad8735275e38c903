/*
 * Checks how a monster's finished animation leads to the next one, and how sequences are turned
 * into frame file names. The choice depends only on the finished sequence's name and a random
 * number passed in, so the expected results are fixed.
 */
#include "scene/world/MCMonster.h"

#include <gtest/gtest.h>

namespace {

TEST(MCMonster, IdlesAlternateAndAnAttackFallsBackToIdlingOnItsSide)
{
    struct Case {
        const char* finished;
        long random;
        const char* next;
        unsigned loops;
        bool stopsSound;
    };
    for (const Case& c : {
             // The loop count is 2 plus the random number's remainder by 3: 5 leaves 2 and gives 4
             // loops.
             Case{"attack_l", 0, "stand1_l", 2, true},
             Case{"attack_r", 5, "stand1_r", 4, true},
             Case{"stand1_l", 7, "stand2_l", 1, false},
             Case{"stand1_r", 0, "stand2_r", 1, false},
             Case{"stand2_r", 1, "stand1_r", 3, false},
             Case{"stand2_l", 2147483647, "stand1_l", 3, false},
         }) {
        const MCMonster::Next next = MCMonster::nextSequence(c.finished, c.random);
        EXPECT_EQ(next.name, c.next) << c.finished;
        EXPECT_EQ(next.loops, c.loops) << c.finished;
        EXPECT_EQ(next.stopsSound, c.stopsSound) << c.finished;
    }
}

TEST(MCMonster, IdleLoopsAreAlwaysTwoToFour)
{
    // Negative numbers matter because C++ remainders keep the sign: -10 % 3 is -1, which would
    // give one loop.
    for (long random = -10; random < 50; ++random) {
        const unsigned loops = MCMonster::nextSequence("stand2_r", random).loops;
        EXPECT_GE(loops, 2U);
        EXPECT_LE(loops, 4U);
    }
}

TEST(MCMonster, UnknownSequencesPlayNothing)
{
    for (const char* name : {"", "x", "default", "walk_r"}) {
        EXPECT_EQ(MCMonster::nextSequence(name, 0).loops, 0U) << name;
    }
}

TEST(MCMonster, SequencesHaveSevenNumberedFrames)
{
    const auto frames = MCMonster::frameNames("monster_kexue1", "attack1");
    ASSERT_EQ(frames.size(), 7U);
    EXPECT_EQ(frames.front(), "monster_kexue1_SE_attack1_1.png");
    EXPECT_EQ(frames.back(), "monster_kexue1_SE_attack1_7.png");
}

} // namespace
