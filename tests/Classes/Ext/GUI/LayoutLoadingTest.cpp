// Loading layouts into owners: the game's node classes, member and handler binding, timelines, and the holder.
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/RVUsualMeths.h"

#include "WidgetFixture.h"

#include "engine/base/Array.h"
#include "engine/base/ContentGaps.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Control.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Writes small layouts and themes to files, loads them into owner nodes and checks what arrives.
// The loader builds the nodes, offers the named ones to the owner's bindLayout, which fills its
// SafeObject members by name and type, and hands the owner an animation manager for the timelines.
// Handlers are looked up through the same bindings. Other tests cover which attributes the game's
// labels accept, how an animated node removes itself when its timeline ends, and how SafeObject
// counts references.
constexpr int kWrongBindingLine = __LINE__ + 15;

/// An owner as windows are: members in holders, handlers by name.
class SampleWindow : public engine::Creatable<SampleWindow, RvAnimNode> {
public:
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<engine::Sprite> m_wrongLabel;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<RVModelLayerColor> m_shade;
    int okClicks = 0;
    std::vector<engine::ControlEvent> events;

    void bindLayout(LayoutBindings& bind) override
    {
        bind.member("m_titleLabel", m_titleLabel);
        bind.member("m_wrongLabel", m_wrongLabel);
        bind.member("m_touchNode", m_touchNode);
        bind.member("m_shade", m_shade);
        // Handlers are registered under a string that the lookup matches exactly. Both method
        // shapes fit: one without arguments, and one taking the sender and the event.
        bind.handler("onOkClick", this, &SampleWindow::onOkClick);
        bind.handler("onCancelClick", this, &SampleWindow::onCancelClick);
    }

private:
    void onOkClick() { ++okClicks; }
    void onCancelClick(engine::Ref* sender, engine::ControlEvent event) { events.push_back(event); }
};

// m_wrongLabel is an RVLabel here but a Sprite in the owner, which provokes the type mismatch. The
// timeline "start" lasts 0.3 seconds and has to be started by name; the tests that time it depend
// on that length.
constexpr const char* kSampleLayout = R"(<layout>
  <node name="m_touchNode" size="300 200" at="50% 50%" anchor="0.5">
    <RVLabel name="m_titleLabel" fontSize="20" color="#ff0000" string="Not shown" horizontalAlignment="left"/>
    <RVLabel name="m_wrongLabel"/>
  </node>
  <RVModelLayerColor name="m_shade" size="100 100" opacity="175"/>
  <timeline name="start" length="0.3">
    <track node="m_touchNode" property="opacity" keys="0:0 0.3:255"/>
  </timeline>
</layout>
)";

class LayoutLoadingTest : public testing_widgets::WidgetTest {};

/// A layout's owner with one game label and one bitmap label, as the label tests bind them.
struct LabelOwner : public engine::Creatable<LabelOwner, RvAnimNode> {
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabelBMFont> m_figure;
    void bindLayout(LayoutBindings& bind) override
    {
        bind.member("m_titleLabel", m_titleLabel);
        bind.member("m_figure", m_figure);
    }
};

TEST_F(LayoutLoadingTest, BindsMembersByNameAndTypeAndLogsAWrongType)
{
    writeLayout("Sample", kSampleLayout);
    // The gaps are collected statically, so earlier records must go before the count of exactly
    // one below can hold.
    engine::ContentGaps::clear();
    auto* window = SampleWindow::create();
    // The window is passed twice, as the parent that receives the root and as the owner whose
    // members are bound.
    engine::Node* root = loadLayoutFile("Sample", window, window);

    ASSERT_NE(root, nullptr) << testing::PrintToString(logLines);
    EXPECT_EQ(root->getEngineParent(), window);
    ASSERT_TRUE(window->m_titleLabel);
    ASSERT_TRUE(window->m_touchNode);
    ASSERT_TRUE(window->m_shade);
    // Nesting in the layout is kept: the label hangs under the touch node, although both are bound
    // flat on the window.
    EXPECT_EQ(window->m_titleLabel->getEngineParent(), window->m_touchNode.getObject());
    // An RVLabel is no sprite: the member stays empty, one line names this file, the binding function and its line.
    EXPECT_FALSE(window->m_wrongLabel);
    // Exactly one line also shows that the three matching members were bound without a message.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("LayoutLoadingTest.cpp function:"), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[0].find("bindLayout"), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[0].find("line:" + std::to_string(kWrongBindingLine)), std::string::npos) << logLines[0];
    // The loader shares one manager: the owner gets the same object that the root carries as its
    // user object.
    EXPECT_EQ(window->getAnimManager(), root->getUserObject());
    // The mismatch is also recorded as a content gap, by kind and member name, apart from the log
    // line.
    const std::vector<engine::ContentGap> gaps = engine::ContentGaps::all();
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0].kind, "member");
    EXPECT_EQ(gaps[0].name, "m_wrongLabel");
}

TEST_F(LayoutLoadingTest, HandlersResolveByExactNameWithOrWithoutTheirArguments)
{
    auto* window = SampleWindow::create();
    const engine::ControlHandler ok = window->onResolveControlSelector(window, "onOkClick");
    const engine::ControlHandler cancel = window->onResolveControlSelector(window, "onCancelClick");
    ASSERT_TRUE(ok);
    ASSERT_TRUE(cancel);
    // The resolved handler takes a sender and an event in both cases; the one for onOkClick drops
    // them, while onCancelClick receives the event, which the vector shows.
    ok(window, engine::ControlEvent::TouchUpInside);
    cancel(window, engine::ControlEvent::TouchDown);
    EXPECT_EQ(window->okClicks, 1);
    EXPECT_EQ(window->events, std::vector{engine::ControlEvent::TouchDown});

    // Matching is case-sensitive and covers the whole name, so a different case or an extra letter
    // finds nothing.
    EXPECT_FALSE(window->onResolveControlSelector(window, "onokclick"));
    EXPECT_FALSE(window->onResolveControlSelector(window, "onOkClickX"));
    // Another target is not this owner.
    auto* other = SampleWindow::create();
    EXPECT_FALSE(window->onResolveControlSelector(other, "onOkClick"));
    // The name is bound and the type would fit, yet the assignment is refused because the target
    // is another object, and the member stays empty.
    EXPECT_FALSE(window->onAssignMember(other, "m_touchNode", engine::Node::create()));
    EXPECT_FALSE(window->m_touchNode);
}

TEST_F(LayoutLoadingTest, RegistersTheGameClassesOnceAndLoadsWithoutParentOrOwner)
{
    writeLayout("Effect",
                R"(<layout><RVModelLayer name="m_layer" size="10 10"/><RVLabelTTF/><RVLabelBMFont/></layout>)");
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::getInstance();
    // With neither parent nor owner the root is still built and returned, attached to nothing, and
    // the name m_layer binds to no member.
    engine::Node* root = loadLayoutFile("Effect", nullptr, nullptr);
    ASSERT_NE(root, nullptr) << testing::PrintToString(logLines);
    EXPECT_EQ(root->getEngineParent(), nullptr);
    for (const char* name : {"RVModelLayer", "RVModelLayerColor", "RVLabel", "RVLabelBMFont", "RVLabelTTF"}) {
        EXPECT_NE(library->getNodeLoader(name), nullptr) << name;
    }
    EXPECT_NE(dynamic_cast<EditBoxInstall*>(library->getNodeLoader("EditBox")), nullptr);
    // The library is shared, so the second load must find the game's classes already there and
    // leave the size unchanged. It also shows that the name works with its .xml ending.
    const size_t registered = library->size();
    EXPECT_NE(loadLayoutFile("Effect.xml", nullptr, nullptr), nullptr);
    EXPECT_EQ(library->size(), registered);

    auto* layer = dynamic_cast<RVModelLayer*>(root->getChildByName("m_layer"));
    ASSERT_NE(layer, nullptr);
    // A layer from a layout that sets only name and size starts with its defaults: the default
    // priority, touches held inside, and touch enabled.
    EXPECT_EQ(layer->getTouchPriority(), RVModelLayer::kDefaultTouchPriority);
    EXPECT_TRUE(layer->getRestraintTouchInside());
    EXPECT_TRUE(layer->isTouchEnabled());
}

TEST_F(LayoutLoadingTest, AMissingLayoutGivesNullAndAttachesNothing)
{
    auto* window = SampleWindow::create();
    // On failure the result is null and the owner is left as it was, with no child and no manager,
    // so callers must test the pointer before they use either.
    EXPECT_EQ(loadLayoutFile("NoSuchLayout", window, window), nullptr);
    EXPECT_EQ(window->getChildrenCount(), 0u);
    EXPECT_EQ(window->getAnimManager(), nullptr);
}

TEST_F(LayoutLoadingTest, ALabelTakesTheLayoutsLookButNeitherItsTextNorItsFont)
{
    // With bitmap fonts off the label gets a plain child, which the alignment check below reads.
    RVLabel::enableBmFont(false);
    writeLayout("Sample", kSampleLayout);
    auto* window = SampleWindow::create();
    ASSERT_NE(loadLayoutFile("Sample", window, window), nullptr);
    RVLabel* label = window->m_titleLabel;
    ASSERT_NE(label, nullptr);
    // The layout's "Not shown" is dropped and the text stays empty until the window sets it; size,
    // colour and horizontal alignment are taken over.
    EXPECT_EQ(label->getString(), "");
    EXPECT_FLOAT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(label->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(label->getFontName(), RVUsualMeths::getDefFontNameByLanguage(""));
    ASSERT_NE(label->getPlainChild(), nullptr);
    EXPECT_EQ(label->getPlainChild()->getHorizontalAlignment(), engine::TextHAlignment::Left);
    // This fixture adds no teardown of its own, so the static switch is put back by hand.
    RVLabel::enableBmFont(true);
}

TEST_F(LayoutLoadingTest, ThemedLabelsAreTheGamesAndArePlacedByTheirText)
{
    // The aliases map the short tags to the game's label classes, and the styles supply attributes
    // that a layout tag takes up through its style name.
    writeFile("layouts/theme.xml", R"(<theme>
  <alias tag="label" class="RVLabel"/>
  <alias tag="bmlabel" class="RVLabelBMFont"/>
  <style name="titleText" fontName="Noto Serif" fontSize="30" color="#fff2c8" strokeColor="#3a1206" strokeSize="2"/>
  <style name="figure" fntFile="Font/Other.fnt" fontSize="15"/>
</theme>)");
    // The file has to exist, so that the default font found on the label below is a choice and not
    // the result of a failed load, and so that setFntFile can switch to it later.
    writeBitmapFont("Font/Other.fnt");
    writeLayout("Themed", R"(<layout>
  <node size="400 100" at="0 0" anchor="0">
    <label name="m_titleLabel" style="titleText" at="left center" anchor="0 0.5"/>
    <bmlabel name="m_figure" style="figure" at="right top" anchor="1"/>
  </node>
</layout>)");
    RVLabel::enableBmFont(false);
    auto* owner = LabelOwner::create();
    ASSERT_NE(loadLayoutFile("Themed", owner, owner), nullptr) << testing::PrintToString(logLines);
    ASSERT_TRUE(owner->m_titleLabel);
    ASSERT_TRUE(owner->m_figure);
    EXPECT_FLOAT_EQ(owner->m_titleLabel->getFontSize(), 30);
    // The style's size 15 arrives as the factor 15 / 30 = 0.5.
    EXPECT_FLOAT_EQ(owner->m_figure->getOriginScaleX(), 0.5F);
    // The layout's font file is not taken: a bitmap label starts in the default font until its window names another.
    EXPECT_EQ(owner->m_figure->getFntFile(), kFontFile);
    // Set from code, the same file is accepted.
    owner->m_figure->setFntFile("Font/Other.fnt");
    EXPECT_EQ(owner->m_figure->getFntFile(), "Font/Other.fnt");

    // Given a text, the label's box starts at the left edge and is centred on the row.
    owner->m_titleLabel->setString("Kingdom");
    // The child's box is measured in the facade's space, so the facade's position is added to get
    // a place in the row.
    const engine::Rect box = owner->m_titleLabel->getPlainChild()->boundingBox();
    // "left center" with anchor 0 0.5 in a row 100 high means a left edge at 0 and a middle at 50.
    // The text was set after loading, so the label has to keep the anchor when its size changes.
    EXPECT_NEAR(owner->m_titleLabel->getPositionX() + box.getMinX(), 0, 0.01);
    EXPECT_NEAR(owner->m_titleLabel->getPositionY() + box.getMidY(), 50, 0.01);
    RVLabel::enableBmFont(true);
}

TEST_F(LayoutLoadingTest, ALayoutScaleIsTheCallersOnTheGamesLabels)
{
    writeLayout("Scaled", R"(<layout>
  <node size="400 100" at="0 0" anchor="0">
    <RVLabelBMFont name="m_figure" fontSize="15" scale="0.5" at="0 0"/>
    <RVLabel name="m_titleLabel" scale="0.75" at="0 0"/>
  </node>
</layout>)");
    auto* owner = LabelOwner::create();
    ASSERT_NE(loadLayoutFile("Scaled", owner, owner), nullptr) << testing::PrintToString(logLines);
    ASSERT_TRUE(owner->m_figure);
    ASSERT_TRUE(owner->m_titleLabel);
    // The size factor stays on top of the layout's scale.
    EXPECT_FLOAT_EQ(owner->m_figure->getScale(), 0.5F);
    // Size 15 gives the factor 0.5 and the layout asks for 0.5, so the figure is drawn at 0.25.
    EXPECT_FLOAT_EQ(owner->m_figure->getOriginScaleX(), 0.25F);
    EXPECT_FLOAT_EQ(owner->m_figure->getOriginScaleY(), 0.25F);
    // The facade passes the scale to its child and keeps its own at 1.
    EXPECT_FLOAT_EQ(owner->m_titleLabel->getScale(), 0.75F);
    EXPECT_FLOAT_EQ(owner->m_titleLabel->Node::getScaleX(), 1);
    EXPECT_FLOAT_EQ(owner->m_titleLabel->Node::getScaleY(), 1);
}

TEST_F(LayoutLoadingTest, AnAnimatedNodeLeavesItsParentWhenItsTimelineCompletes)
{
    writeLayout("Sample", kSampleLayout);
    auto* parent = engine::Node::create();
    scene->addChild(parent);
    auto* effect = RvAnimNode::create();
    // There is no manager until a layout is loaded with this node as owner, so loading must come
    // before playing.
    EXPECT_EQ(effect->getAnimManager(), nullptr);
    loadLayoutFile("Sample", effect, effect);
    ASSERT_NE(effect->getAnimManager(), nullptr);
    effect->getAnimManager()->runAnimationsForSequenceNamed("start");
    // Called after the manager exists and the timeline has started; it arranges for the node to
    // leave its parent at the end.
    effect->autoDeleteAfterComplete();
    // The parent's reference goes when the effect removes itself, and this one keeps the effect
    // alive for the second playing.
    engine::RefPtr<RvAnimNode> held = effect;
    parent->addChild(effect, 1, 99);

    // At 0.2 of 0.3 seconds the effect is still attached; the next run takes the time to 0.5, past
    // the end.
    run(0.2F);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    run(0.3F);
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    // Played again outside the scene, it removes nothing: the callback is gone.
    parent->addChild(effect);
    effect->getAnimManager()->runAnimationsForSequenceNamed("start");
    run(0.5F);
    // Removal works once per request, so a node that is to leave again needs another
    // autoDeleteAfterComplete.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(LayoutLoadingTest, AnAnimatedNodeWhoseParentLeavesBeforeTheEndIsFreed)
{
    writeLayout("Sample", kSampleLayout);
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    scene->addChild(parent.get());
    // The destructor writes through the pointer, so freed must be set before the object can die;
    // the flag is outside the object and can be read afterwards.
    struct Watched : engine::Creatable<Watched, RvAnimNode> {
        bool* freed = nullptr;
        ~Watched() override { *freed = true; }
    };
    static bool freed = false;
    // A static keeps its value when the test is repeated in one process, so it is cleared on each
    // run.
    freed = false;
    auto* effect = Watched::create();
    effect->freed = &freed;
    loadLayoutFile("Sample", effect, effect);
    ASSERT_NE(effect->getAnimManager(), nullptr);
    effect->getAnimManager()->runAnimationsForSequenceNamed("start");
    effect->autoDeleteAfterComplete();
    parent->addChild(effect);

    run(0.2F);
    // At 0.2 seconds the timeline is unfinished, so its completion callback is still pending when
    // the parent leaves the scene.
    scene->removeChild(parent.get());
    parent = nullptr;
    // References waiting in the pool would keep the objects alive too. Once they are dropped, an
    // effect that still lives must be held by something else, such as a callback that retains its
    // own node.
    engine::AutoreleasePool::current().clear();
    EXPECT_TRUE(freed) << "the timeline's callback kept the effect alive";
}

TEST(SafeObjectTest, HoldsExactlyOneReference)
{
    engine::RefPtr<engine::Node> node = engine::Node::create();
    // Counts are compared with this base rather than with fixed numbers, since create may leave a
    // reference of its own behind.
    const uint32_t base = node->getReferenceCount();
    {
        SafeObject<engine::Node> holder;
        EXPECT_FALSE(holder);
        holder = node.get();
        EXPECT_EQ(node->getReferenceCount(), base + 1);
        // Assigning the object already held, by raw pointer or through the holder itself, must
        // balance its retain and release.
        holder = node.get();
        EXPECT_EQ(node->getReferenceCount(), base + 1);
        holder = holder.getObject();
        EXPECT_EQ(node->getReferenceCount(), base + 1);

        // The vector's copy takes a reference of its own. The temporary in the initializer list
        // takes one as well, but is gone before the check, so the net gain is one.
        std::vector<SafeObject<engine::Node>> copies{holder};
        EXPECT_EQ(node->getReferenceCount(), base + 2);
        // A move hands the reference over: the source becomes empty, the count stays, and clearing
        // the vector then releases nothing.
        SafeObject<engine::Node> moved = std::move(copies.front());
        EXPECT_FALSE(copies.front());
        EXPECT_EQ(node->getReferenceCount(), base + 2);
        copies.clear();
        EXPECT_EQ(node->getReferenceCount(), base + 2);

        holder = nullptr;
        EXPECT_FALSE(holder);
        // The reference left is the one in moved, which ends with the scope.
        EXPECT_EQ(node->getReferenceCount(), base + 1);
    }
    EXPECT_EQ(node->getReferenceCount(), base);
}

TEST(SafeObjectTest, AssigningTheOnlyHeldObjectKeepsItAlive)
{
    SafeObject<engine::Array> holder;
    {
        auto* array = new engine::Array();
        holder = array;
        // new starts the count at 1 and the holder raises it to 2; this release leaves the holder
        // as the sole owner.
        array->release();
    }
    ASSERT_EQ(holder->getReferenceCount(), 1u);
    // With a count of 1 the order inside the assignment matters: releasing before retaining would
    // destroy the array and then store a dead pointer.
    holder = holder.getObject();
    EXPECT_EQ(holder->getReferenceCount(), 1u);
}

} // namespace
