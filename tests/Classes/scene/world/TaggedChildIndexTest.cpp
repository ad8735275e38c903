// The index of a layer's children by tag: it finds what the layer's own search by tag finds, whatever was added,
// removed or moved since, and it lets go of the children that have left.
#include "scene/world/TaggedChildIndex.h"

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

engine::RefPtr<engine::Node> node()
{
    return engine::RefPtr<engine::Node>(engine::Node::create());
}

// A few tags with many children each, and many tags with a few, counting up as the marches' tags do or spread
// at random: these share and leave the index's slots in every order, up to the end of its table and round to its
// start, with sweeps rare enough that the table is not simply made again each time. The test lets go of the
// children it removes, so that the index holds the last reference of those that have left.
struct RandomRun {
    int tags;
    int steps;
    unsigned seed;
    size_t sweepOneIn;
    bool spread;
};

class TaggedChildIndexRandom : public testing::TestWithParam<RandomRun> {};

TEST_P(TaggedChildIndexRandom, FindsWhatTheLayersOwnSearchFindsThroughAddsRemovalsAndMoves)
{
    const RandomRun run = GetParam();
    const std::vector<engine::RefPtr<engine::Node>> layers = {node(), node()};
    std::vector<engine::RefPtr<engine::Node>> made;
    TaggedChildIndex index;
    std::mt19937 random(run.seed);
    const auto pick = [&random](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
    std::vector<int> tags;
    for (int i = 0; i < run.tags; ++i) {
        tags.push_back(run.spread ? std::uniform_int_distribution<int>(0, 1 << 30)(random) : i);
    }
    constexpr int kStrayTag = -2; // given behind the index's back, and never through it
    constexpr int kTagsCheckedEachStep = 8;
    constexpr int kWholeCheckEvery = 50;
    for (int step = 0; step < run.steps; ++step) {
        engine::Node* layer = layers[pick(layers.size())].get();
        const int tag = tags[pick(tags.size())];
        const auto& children = layer->getChildren();
        switch (pick(10)) {
        case 0:
        case 1:
        case 2:
            made.push_back(node());
            index.add(layer, made.back().get(), tag);
            break;
        case 3:
        case 4:
            if (!children.empty()) {
                const engine::RefPtr<engine::Node> gone(children[pick(children.size())]);
                gone->removeFromParent();
                std::erase_if(made, [&gone](const auto& each) { return each.get() == gone.get(); });
            }
            break;
        case 5: // to the other layer, or back to the end of its own
            if (!made.empty()) {
                engine::Node* child = made[pick(made.size())].get();
                child->removeFromParentAndCleanup(false);
                index.add(layer, child, child->getTag());
            }
            break;
        case 6:
            index.prune(tag);
            break;
        case 7:
            if (pick(run.sweepOneIn) == 0) {
                index.sweep();
            }
            break;
        case 8:
            if (pick(20) == 0) {
                layer->removeAllChildren();
            }
            break;
        default:
            if (!children.empty()) { // a tag changed behind the index's back
                children[pick(children.size())]->setTag(kStrayTag);
            }
            break;
        }
        std::vector<int> checked;
        if (run.tags <= kTagsCheckedEachStep || step % kWholeCheckEvery == 0) {
            checked = tags;
        } else {
            checked.push_back(tag);
            for (int i = 0; i < kTagsCheckedEachStep; ++i) {
                checked.push_back(tags[pick(tags.size())]);
            }
        }
        for (const auto& each : layers) {
            for (const int t : checked) {
                ASSERT_EQ(index.find(each.get(), t), each->getChildByTag(t)) << "step " << step << ", tag " << t;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TaggedChildIndex, TaggedChildIndexRandom,
                         testing::Values(RandomRun{6, 3000, 7, 1, false}, RandomRun{400, 12000, 11, 40, false},
                                         RandomRun{40, 6000, 5, 10, false}, RandomRun{28, 20000, 3, 40, true},
                                         RandomRun{300, 12000, 13, 40, true}));

TEST(TaggedChildIndex, LetsGoOfChildrenThatLeftTheirLayer)
{
    const engine::RefPtr<engine::Node> layer = node();
    const engine::RefPtr<engine::Node> gone = node();
    const engine::RefPtr<engine::Node> kept = node();
    TaggedChildIndex index;
    index.add(layer.get(), gone.get(), 3);
    index.add(layer.get(), kept.get(), 3);
    const uint32_t keptHolders = kept->getReferenceCount();
    gone->removeFromParent();
    const uint32_t goneHolders = gone->getReferenceCount();

    EXPECT_EQ(index.find(layer.get(), 3), kept.get()) << "the second of the tag once the first has left";
    index.prune(3);
    EXPECT_EQ(gone->getReferenceCount(), goneHolders - 1) << "the index held the one that left until the prune";
    EXPECT_EQ(kept->getReferenceCount(), keptHolders);
    EXPECT_EQ(index.find(layer.get(), 3), kept.get());

    kept->removeFromParent();
    const uint32_t leftHolders = kept->getReferenceCount();
    index.sweep();
    EXPECT_EQ(kept->getReferenceCount(), leftHolders - 1);
    EXPECT_EQ(index.find(layer.get(), 3), nullptr);
}

TEST(TaggedChildIndex, LetsGoOfDepartedChildrenByItselfAsChildrenComeAndGo)
{
    const engine::RefPtr<engine::Node> layer = node();
    TaggedChildIndex index;
    std::vector<engine::RefPtr<engine::Node>> made;
    std::vector<uint32_t> holdersBefore;
    // Children come and go under tags of their own, and nothing prunes: the sweeps that adding starts let go.
    constexpr int kChildren = 2000;
    for (int tag = 0; tag < kChildren; ++tag) {
        made.push_back(node());
        holdersBefore.push_back(made.back()->getReferenceCount());
        index.add(layer.get(), made.back().get(), tag);
        made.back()->removeFromParent();
    }
    int held = 0;
    for (size_t i = 0; i < made.size(); ++i) {
        held += made[i]->getReferenceCount() > holdersBefore[i] ? 1 : 0;
    }
    EXPECT_GT(held, 0) << "what left since the last sweep is held until the next";
    EXPECT_LE(held, 64);
}

} // namespace
