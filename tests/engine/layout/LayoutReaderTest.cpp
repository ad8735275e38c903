/*
 * Checks how layout text becomes a tree of nodes that are placed, bound to an owner and wired to
 * handlers, and how its timelines then run. The fixture builds a loader library, a theme and an
 * owner for each test; its read helper makes a fresh reader, returns the root and keeps the
 * animation manager. Timeline tests bring the layout on stage with onEnter, start a sequence and
 * step the action manager by hand, with a zero step first because an action's first step counts as
 * its start. The log sink, missing-file handler, search paths and theme cache are shared state, so
 * tests that change them put them back or clear them.
 */
#include "engine/layout/LayoutReader.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/LayoutTheme.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "support/ScratchFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

using namespace engine;

namespace {

// Collects log lines for as long as it lives and then puts the former sink back. Captures that
// overlap have to end in the reverse order of their start, or the wrong sink comes back. The sink
// points at this object, so it must not be copied or moved while in use.
class LogCapture {
public:
    LogCapture()
    {
        // The line arrives as a view, so it is stored as a string of its own that stays good after
        // the call.
        m_previous = setLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { setLogSink(m_previous); }
    std::vector<std::string> lines;

private:
    LogSink m_previous;
};

/// A node with a handler, standing in for a button: its loader takes `on` and a preferred size.
class TestButton : public Creatable<TestButton, Node> {
public:
    // Empty until the loader resolves an `on` attribute, and still empty afterwards if the owner
    // does not know the name.
    ControlHandler handler;
};

// propertySpec tells the reader that a property exists and how to parse it, and onHandleProperty
// applies the parsed value. A new property needs both. Other names go to the base class, which is
// how `tag` and `z` keep working on a button.
class TestButtonLoader : public NodeLoader {
public:
    std::optional<PropertySpec> propertySpec(std::string_view name) const override
    {
        if (name == "on")
            return PropertySpec{PropertyType::Handler};
        return NodeLoader::propertySpec(name);
    }
    bool onHandleProperty(Node* node, Node* parent, std::string_view name, const PropertyValue& value,
                          LayoutReader& reader) override
    {
        if (name != "on")
            return NodeLoader::onHandleProperty(node, parent, name, value, reader);
        // The name goes through the reader to the owner's onResolveControlSelector. The
        // static_cast holds because createNode of this loader makes TestButton nodes.
        static_cast<TestButton*>(node)->handler = reader.resolveControlHandler(value.asString());
        return true;
    }
    // The size of a button whose layout gives none. The row in kDialog gets its 60 of height and
    // its 424 of width from it.
    Size getLayoutContentSize(Node*) const override { return Size(200, 60); }

protected:
    Node* createNode(Node*, LayoutReader&) override { return TestButton::create(); }
};

/// An owner that records what the reader hands it.
class Owner : public Creatable<Owner, Node>, public MemberVariableAssigner, public SelectorResolver {
public:
    bool onAssignMember(Ref* target, std::string_view name, Node* node) override
    {
        // Runs in each test that binds a member, and so checks everywhere that the target handed
        // over is the owner itself.
        EXPECT_EQ(target, this);
        order.emplace_back(name);
        members[std::string(name)] = node;
        return true;
    }
    ControlHandler onResolveControlSelector(Ref* target, std::string_view name) override
    {
        // Other names give an empty handler. The dialog's cancel button relies on that to show
        // that an unknown name does not stop the read.
        if (name == "onOkClick")
            return [this](Ref*, ControlEvent) { ++okClicks; };
        return {};
    }
    TimelineCallHandler onResolveTimelineCallSelector(Ref*, std::string_view name) override
    {
        if (name == "onShown")
            return [this](Node*) { ++shownCalls; };
        return {};
    }

    // Plain pointers without a reference, so a test that lets the layout go has to clear the map
    // too.
    std::map<std::string, Node*> members;
    // The names in the order in which they were bound, which the map, sorted by name, cannot show.
    std::vector<std::string> order;
    int okClicks = 0;
    int shownCalls = 0;
};

// FadeIn has no length, so its last key at 0.15 is the only time it states, and its `next` points
// at a timeline that comes later in the text. The cancel button names a handler that Owner does
// not know.
constexpr const char* kDialog = R"(<layout>
  <panel name="m_touchNode" style="dialog" at="50% 50%" size="560 auto">
    <column gap="16" pad="28">
      <node name="m_titleLabel" style="title"/>
      <node name="m_infoList" size="100% 320"/>
      <row gap="24">
        <button name="m_cancelBtn" on="onCancelClick"/>
        <button name="m_okBtn" on="onOkClick" tag="7" z="3"/>
      </row>
    </column>
  </panel>
  <timeline name="FadeIn" next="Loop">
    <track node="m_touchNode" property="scale" keys="0:0.8 0.15:1" ease="back-out"/>
  </timeline>
  <timeline name="Loop" length="1"/>
</layout>)";

class LayoutReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = NodeLoaderLibrary::create();
        library->registerDefaultNodeLoaders();
        // The loader is born with one reference, which autorelease hands to the pool. After the
        // pool is cleared, the loader lives through the library.
        auto* buttonLoader = new TestButtonLoader();
        buttonLoader->autorelease();
        library->registerNodeLoader("TestButton", buttonLoader);
        // The aliases send the button and panel tags to TestButton and a plain Node, so these
        // tests need no real widgets. The dialog style gives nothing but the anchor; place and
        // size come from the layout.
        theme = LayoutTheme::createFromText(R"(<theme>
            <alias tag="button" class="TestButton"/>
            <alias tag="panel" class="Node"/>
            <style name="dialog" anchor="0.5"/>
            <style name="title" size="100% 40"/>
        </theme>)",
                                            "theme.xml");
        ASSERT_TRUE(theme);
        owner = Owner::create();
    }

    // The returned pointer holds no reference and the reader is gone on return, so callers that go
    // on using the root put it in a RefPtr at once. "Dialog.xml" is the name that error lines
    // begin with. Another call replaces the manager kept by the fixture.
    Node* read(std::string_view text, Size parent = Size(640, 852))
    {
        RefPtr<LayoutReader> reader = LayoutReader::create(library.get());
        reader->setTheme(theme.get());
        Node* root = reader->readNodeGraphFromText(text, "Dialog.xml", owner.get(), parent);
        manager = reader->getAnimationManager();
        return root;
    }

    /// Steps the root's actions as a frame of the director would. An action's first frame counts as its start.
    static void step(float seconds) { Director::getInstance().getActionManager().update(seconds); }

    RefPtr<NodeLoaderLibrary> library;
    RefPtr<LayoutTheme> theme;
    RefPtr<Owner> owner;
    // Belongs to the latest read. It is a counted reference, so a test about releasing the layout
    // has to drop it as well.
    RefPtr<AnimationManager> manager;
};

} // namespace

TEST_F(LayoutReaderTest, TheDialogIsPlacedBoundAndWired)
{
    RefPtr<Node> root = read(kDialog);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getContentSize(), Size(640, 852));

    Node* panel = owner->members.at("m_touchNode");
    // The sum is 508. The title's top edge is 28 below the panel's top, so its lower edge sits at
    // 508 - 68 = 440.
    const float height = 28 + 40 + 16 + 320 + 16 + 60 + 28;
    EXPECT_EQ(panel->getParent(), root.get());
    EXPECT_EQ(panel->getName(), "m_touchNode");
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel->getPosition(), Vec2(320, 426));
    EXPECT_EQ(panel->getContentSize(), Size(560, height));

    EXPECT_EQ(owner->members.at("m_titleLabel")->getContentSize(), Size(504, 40));
    EXPECT_EQ(owner->members.at("m_titleLabel")->getPosition(), Vec2(28, height - 68));
    auto* ok = dynamic_cast<TestButton*>(owner->members.at("m_okBtn"));
    auto* cancel = dynamic_cast<TestButton*>(owner->members.at("m_cancelBtn"));
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->getTag(), 7);
    EXPECT_EQ(ok->getZOrder(), 3);
    // Places are relative to the direct parent. In the row, the button follows 200 of the cancel
    // button and a gap of 24. The row is 424 wide in the 504 inside the padding, so it starts (504
    // - 424) / 2 = 40 after the padding.
    EXPECT_EQ(ok->getPosition(), Vec2(224, 0));
    EXPECT_EQ(ok->getParent()->getPosition(), Vec2(28 + 40, 28));

    ASSERT_TRUE(ok->handler);
    ok->handler(ok, ControlEvent{});
    EXPECT_EQ(owner->okClicks, 1);
    EXPECT_FALSE(cancel->handler);

    // Children are bound before their parents.
    EXPECT_EQ(owner->order.back(), "m_touchNode");
    EXPECT_EQ(owner->order.front(), "m_titleLabel");

    ASSERT_TRUE(manager);
    // The manager hangs on the root, so code that has just the tree can still reach it.
    EXPECT_EQ(root->getUserObject(), manager.get());
    // Ids count from 0 in the order the timelines stand in the text, and an unknown name gives -1.
    EXPECT_EQ(manager->getSequenceId("FadeIn"), 0);
    EXPECT_EQ(manager->getSequenceId("Loop"), 1);
    EXPECT_EQ(manager->getSequenceId("Default Timeline"), -1);
}

TEST_F(LayoutReaderTest, PercentagesFollowTheParentSize)
{
    RefPtr<Node> root =
        read(R"(<layout><node name="m_bar" size="100% 10%" at="0 top" anchor="0 1"/></layout>)", Size(640, 1136));
    ASSERT_TRUE(root);
    // A tenth of 1136 is 113.6. The bar's place is its upper left corner, because of the anchor,
    // and `top` stands for the full parent height.
    EXPECT_EQ(owner->members.at("m_bar")->getContentSize(), Size(640, 113.6f));
    EXPECT_EQ(owner->members.at("m_bar")->getPosition(), Vec2(0, 1136));
}

TEST_F(LayoutReaderTest, ScrollViewsTakeTheirBoxAsViewAndHoldTheirChildrenInTheContainer)
{
    RefPtr<Node> root = read(R"(<layout>
      <scrollview name="m_list" size="300 200" direction="vertical" bounceable="false">
        <node name="m_row" size="100% 50" at="0 top" anchor="0 1"/>
      </scrollview>
    </layout>)");
    ASSERT_TRUE(root);
    auto* list = dynamic_cast<ScrollView*>(owner->members.at("m_list"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getViewSize(), Size(300, 200));
    EXPECT_EQ(list->getDirection(), ScrollView::Direction::Vertical);
    EXPECT_FALSE(list->isBounceable());
    Node* row = owner->members.at("m_row");
    // The layout nests the row in the scroll view, but its engine parent is the container, which
    // is what scrolls. `top` and 100% are still measured against the 300 x 200 view.
    EXPECT_EQ(row->getEngineParent(), list->getContainer());
    EXPECT_EQ(row->getPosition(), Vec2(0, 200));
    EXPECT_EQ(row->getContentSize(), Size(300, 50));
}

TEST_F(LayoutReaderTest, BadLayoutsGiveNullAndOneLineWithThePlace)
{
    struct Case {
        const char* text;
        // The line, counted from 1, that the message has to name.
        int line;
    };
    const Case cases[] = {
        {"<layout>\n<node>\n", 3},
        {"<screen/>", 1},
        {"<layout>\n  <Gadget/>\n</layout>", 2},
        {"<layout>\n  <node fontSize=\"20\"/>\n</layout>", 2},
        {"<layout>\n  <node opacity=\"300\"/>\n</layout>", 2},
        {"<layout>\n  <node size=\"wide\"/>\n</layout>", 2},
        {"<layout>\n  <node at=\"top left\"/>\n</layout>", 2},
        {"<layout>\n  <node style=\"nothing\"/>\n</layout>", 2},
        {"<layout>\n  <node><timeline name=\"a\"/></node>\n</layout>", 2},
        {"<layout>\n<timeline name=\"a\">\n<track node=\"m_none\" property=\"x\" keys=\"0:1\"/></timeline></layout>",
         3},
        {"<layout><node name=\"n\"/>\n<timeline name=\"a\">\n<track node=\"n\" property=\"x\" keys=\"1:0 0:1\"/>"
         "</timeline></layout>",
         3},
        {"<layout><node name=\"n\"/>\n<timeline name=\"a\">\n<track node=\"n\" property=\"wobble\" keys=\"0:1\"/>"
         "</timeline></layout>",
         3},
        {"<layout><node name=\"n\"/>\n<timeline name=\"a\">\n<track node=\"n\" property=\"frame\" keys=\"0:a.png\"/>"
         "</timeline></layout>",
         3},
        {"<layout>\n<timeline name=\"a\" next=\"b\"/></layout>", 2},
        {"<layout>\n<timeline name=\"a\"/>\n<timeline name=\"a\"/></layout>", 3},
    };
    for (const Case& c : cases) {
        // A fresh owner for each case, so that the check for an empty map speaks of this read
        // alone.
        owner = Owner::create();
        LogCapture log;
        EXPECT_FALSE(read(c.text)) << c.text;
        // One fault gives one line and is not reported again on the way out. The assert also
        // guards the index below.
        ASSERT_EQ(log.lines.size(), 1u) << c.text;
        EXPECT_TRUE(log.lines[0].starts_with("Dialog.xml:" + std::to_string(c.line) + ":")) << log.lines[0];
        // Some of these texts hold a good node named n before the faulty timeline. The empty map
        // shows that the owner is handed nothing from a layout that fails later on.
        EXPECT_TRUE(owner->members.empty()) << c.text;
    }
}

TEST_F(LayoutReaderTest, FilesAreFoundThroughTheSearchPathsWithTheThemeBesideThem)
{
    const testing_support::ScratchFolder scratch("rv-layouts");
    ASSERT_FALSE(scratch.path().empty());
    const std::filesystem::path& folder = scratch.path();
    FileUtils& files = FileUtils::getInstance();
    // The theme lies in the same folder as the layout, and no theme is set on the reader. The
    // `wide` style can be found only if the reader looks there.
    ASSERT_TRUE(files.writeStringToFile(R"(<theme><style name="wide" size="300 20"/></theme>)",
                                        (folder / "layouts/theme.xml").string()));
    ASSERT_TRUE(files.writeStringToFile(R"(<layout><node name="m_a" style="wide"/></layout>)",
                                        (folder / "layouts/Panel.xml").string()));
    const std::vector<std::string> saved = files.getSearchPaths();
    // The paths are replaced and not added to, so the lookup cannot find a file from anywhere but
    // the scratch folder.
    files.setSearchPaths({folder.string()});
    // Drops any theme already kept from an earlier read. The second purge at the end keeps this
    // test's theme from reaching later tests.
    LayoutReader::purgeThemeCache();

    RefPtr<LayoutReader> reader = LayoutReader::create(library.get());
    // The name has no extension; the reader adds .xml itself, as the message about the missing
    // file shows.
    RefPtr<Node> root = reader->readNodeGraphFromFile("layouts/Panel", owner.get(), Size(640, 852));
    ASSERT_TRUE(root);
    EXPECT_EQ(owner->members.at("m_a")->getContentSize(), Size(300, 20));
    {
        LogCapture log;
        EXPECT_FALSE(reader->readNodeGraphFromFile("layouts/Missing", owner.get(), Size(640, 852)));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("layouts/Missing.xml"), std::string::npos);
    }

    files.setSearchPaths(saved);
    LayoutReader::purgeThemeCache();
}

TEST_F(LayoutReaderTest, MissingPicturesAreReportedAndTheReadGoesOn)
{
    std::vector<std::string> gaps;
    LayoutReader::setMissingFileHandler(
        [&](std::string_view kind, std::string_view name, std::string_view layout, int line) {
            gaps.push_back(fmt::format("{} {} {}:{}", kind, name, layout, line));
        });
    LogCapture log;
    RefPtr<Node> root = read("<layout>\n<sprite name=\"m_icon\" image=\"no_such_icon.png\"/></layout>");
    // The handler captures the local list, so it is taken away before the first assert can leave
    // the test.
    LayoutReader::setMissingFileHandler({});
    ASSERT_TRUE(root);
    // The node is still made and bound, and the gap is reported with its kind, name and place
    // instead of stopping the read.
    EXPECT_TRUE(dynamic_cast<Sprite*>(owner->members.at("m_icon")));
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0], "picture no_such_icon.png Dialog.xml:2");
}

TEST_F(LayoutReaderTest, TimelinesAnimateChainAndReportCompletion)
{
    RefPtr<Node> root = read(R"(<layout>
      <node name="m_box" at="100 100" anchor="0.5" size="10 10"/>
      <timeline name="FadeIn" next="Loop">
        <track node="m_box" property="scale" keys="0:0 0.5:1"/>
        <track node="m_box" property="position" keys="0:0,-40 0.5:0,0"/>
        <call at="0.5" on="onShown"/>
      </timeline>
      <timeline name="Loop" length="1">
        <track node="m_box" property="opacity" keys="0:255 1:0"/>
      </timeline>
      <timeline name="Blink" length="0"/>
    </layout>)");
    ASSERT_TRUE(root);
    // The root is in no running scene, so it is brought on stage by hand. Timelines do not move
    // before that.
    root->onEnter();
    Node* box = owner->members.at("m_box");

    std::vector<std::string> completed;
    // The callback asks the manager for the name, so the manager has to record the finished
    // sequence before it calls.
    manager->setAnimationCompletedCallback(owner.get(),
                                           [&] { completed.push_back(manager->getLastCompletedSequenceName()); });
    manager->runAnimationsForSequenceNamed("FadeIn");
    EXPECT_EQ(manager->getRunningSequenceName(), "FadeIn");
    // The start shows at once.
    EXPECT_FLOAT_EQ(box->getScaleX(), 0);
    // Position keys are offsets from where the layout put the node: (100, 100) with 0,-40 gives
    // (100, 60), and the last key 0,0 ends at the laid-out place.
    EXPECT_EQ(box->getPosition(), Vec2(100, 60));
    step(0.0f);
    step(0.25f);
    // 0.25 of 0.5 seconds is half the track, so the scale is 0.5 and y is 60 + 40 / 2 = 80. The
    // call set at 0.5 has not come yet.
    EXPECT_FLOAT_EQ(box->getScaleX(), 0.5f);
    EXPECT_EQ(box->getPosition(), Vec2(100, 80));
    EXPECT_EQ(owner->shownCalls, 0);
    // Reaching 0.5 does several things in one step: the tracks end, the call fires, FadeIn
    // completes and Loop is already running.
    step(0.25f);
    EXPECT_FLOAT_EQ(box->getScaleX(), 1);
    EXPECT_EQ(box->getPosition(), Vec2(100, 100));
    EXPECT_EQ(owner->shownCalls, 1);
    EXPECT_EQ(completed, std::vector<std::string>{"FadeIn"});
    EXPECT_EQ(manager->getRunningSequenceName(), "Loop");

    // Loop began inside the step before, so this half second counts in full without a zero step
    // first: 255 falls to about 128.
    step(0.5f);
    EXPECT_NEAR(box->getOpacity(), 128, 1);
    // Another timeline replaces the running one without completing it, and puts back what it does not animate.
    manager->runAnimationsForSequenceNamed("Blink");
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_EQ(completed.size(), 1u);
    // A zero length completes on the next frame.
    step(0.0f);
    EXPECT_EQ(completed, (std::vector<std::string>{"FadeIn", "Blink"}));
    EXPECT_EQ(manager->getRunningSequenceName(), "");
    root->onExit();
}

TEST_F(LayoutReaderTest, AnOwnerThatIsTheCallbacksTargetIsNotHeldByItsOwnManager)
{
    // The target is the root, or the window that holds the layout: a window closed while it opens is freed, as its
    // manager does not keep it.
    for (const bool targetIsRoot : {true, false}) {
        RefPtr<Node> root = read(R"(<layout>
          <node name="m_box"/>
          <timeline name="Show"><track node="m_box" property="opacity" keys="0:0 1:255"/></timeline>
        </layout>)");
        ASSERT_TRUE(root);
        // The owner plays the window here. It is the owner that goes on stage, and the layout
        // follows as its child.
        owner->addChild(root.get());
        owner->onEnter();
        Node* target = targetIsRoot ? root.get() : owner.get();
        // Counted after the root has been added, so a difference later on can come only from the
        // manager.
        const uint32_t held = target->getReferenceCount();
        int calls = 0;
        manager->setAnimationCompletedCallback(target, [&] { ++calls; });
        EXPECT_EQ(target->getReferenceCount(), held) << targetIsRoot;
        manager->runAnimationsForSequenceNamed("Show");
        step(0.0f);
        step(1.0f);
        EXPECT_EQ(calls, 1) << targetIsRoot;
        EXPECT_EQ(target->getReferenceCount(), held) << "held through the call only";
        // The owner serves both passes, so the layout is taken off stage and out of it before the
        // next one is read.
        owner->onExit();
        owner->removeChild(root.get());
    }
}

TEST_F(LayoutReaderTest, TheCompletionCallbackMayReplaceItselfAndRunAnother)
{
    RefPtr<Node> root = read(R"(<layout>
      <node name="m_box"/>
      <timeline name="FadeOut"><track node="m_box" property="opacity" keys="0:255 0.1:0"/></timeline>
      <timeline name="FadeIn"><track node="m_box" property="opacity" keys="0:0 0.1:255"/></timeline>
    </layout>)");
    ASSERT_TRUE(root);
    root->onEnter();
    int first = 0;
    int second = 0;
    manager->setAnimationCompletedCallback(owner.get(), [&] {
        ++first;
        // This replaces the callback while it is still running, and the next line uses its
        // captures. The manager has to keep the running callback alive until it returns.
        manager->setAnimationCompletedCallback(owner.get(), [&] { ++second; });
        manager->runAnimationsForSequenceNamed("FadeIn");
    });
    manager->runAnimationsForSequenceNamed("FadeOut");
    step(0.0f);
    step(0.1f);
    EXPECT_EQ(first, 1);
    // The new timeline shows its first key at once, before a further step.
    EXPECT_EQ(owner->members.at("m_box")->getOpacity(), 0);
    EXPECT_EQ(manager->getRunningSequenceName(), "FadeIn");
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "FadeOut");
    // FadeIn was started from inside a step, so 0.1 seconds finish it with no zero step. The
    // second callback takes this completion, and the first stays at one call.
    step(0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(owner->members.at("m_box")->getOpacity(), 255);
    root->onExit();
}

TEST_F(LayoutReaderTest, TheOwnerMayRemoveAndReleaseItsLayoutInTheCompletionCallback)
{
    // The timeline names itself as next, so it would run for ever. That makes a run that survives
    // the removal show up as a second call.
    RefPtr<Node> root = read(R"(<layout>
      <node name="m_box"/>
      <timeline name="Close" next="Close"><track node="m_box" property="x" keys="0:0 0.1:10"/></timeline>
    </layout>)");
    ASSERT_TRUE(root);
    owner->addChild(root.get());
    owner->onEnter();
    int calls = 0;
    // The callback needs a plain pointer of its own, copied in, because the fixture's manager is
    // set to null before the timeline ends.
    AnimationManager* timelines = manager.get();
    manager->setAnimationCompletedCallback(owner.get(), [&, timelines] {
        ++calls;
        timelines->clearAnimationCompletedCallback();
        // Removing with clean-up stops the layout's actions, and dropping the root then lets it go
        // in the middle of its own completion. The manager must not touch itself or the root's
        // state afterwards without a reference that it holds for the call.
        root->removeFromParentAndCleanup(true);
        root = nullptr;
        owner->members.clear();
    });
    manager->runAnimationsForSequenceNamed("Close");
    manager = nullptr;
    // Only the owner and this test hold the layout now, so the callback drops its last references.
    AutoreleasePool::current().clear();
    step(0.0f);
    step(0.1f);
    EXPECT_EQ(calls, 1);
    // The chained run stopped with the clean-up; nothing is left to step.
    step(0.1f);
    EXPECT_EQ(calls, 1);
    owner->onExit();
}

TEST_F(LayoutReaderTest, NodesLiftedOutOfTheLayoutStayAnimatedAndOffStageTimelinesWait)
{
    // The `auto` timeline counts as running as soon as the read is done, before the root is on
    // stage.
    RefPtr<Node> root = read(R"(<layout>
      <node name="m_spr"/>
      <timeline name="Default Timeline" auto="true" length="1">
        <track node="m_spr" property="rotation" keys="0:0 1:90"/>
      </timeline>
    </layout>)");
    ASSERT_TRUE(root);
    EXPECT_EQ(manager->getRunningSequenceName(), "Default Timeline");
    // Not on stage yet: nothing moves.
    step(0.5f);
    EXPECT_FLOAT_EQ(owner->members.at("m_spr")->getRotation(), 0);

    // Holds the sprite while it has no parent. The false below takes it out of the tree without
    // the clean-up.
    RefPtr<Node> sprite = owner->members.at("m_spr");
    RefPtr<Node> batch = Node::create();
    sprite->removeFromParentAndCleanup(false);
    batch->addChild(sprite.get());
    owner->members.clear();
    // The root alone goes on stage; the batch and the sprite do not. The timeline still turns the
    // sprite, so it runs with the root and does not depend on the sprite's place in the tree. The
    // half second stepped before this did not count, hence 45 degrees and not 90.
    root->onEnter();
    step(0.0f);
    step(0.5f);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 45);
    root->onExit();
}

TEST_F(LayoutReaderTest, ATweenMovesFromWhereTheNodesAre)
{
    RefPtr<Node> root = read(R"(<layout>
      <node name="m_box"/>
      <timeline name="Grow" length="1"><track node="m_box" property="scale" keys="0:2 1:2"/></timeline>
    </layout>)");
    ASSERT_TRUE(root);
    root->onEnter();
    // The second argument is the time taken to move from the present values to the first keys.
    // Both keys are 2, so a scale between 1 and 2 can come only from this tween: 1 + (2 - 1) *
    // 0.25 / 0.5 = 1.5.
    manager->runAnimationsForSequenceNamed("Grow", 0.5f);
    Node* box = owner->members.at("m_box");
    // With a tween the first key does not show at once, unlike a start without one.
    EXPECT_FLOAT_EQ(box->getScaleX(), 1);
    step(0.0f);
    step(0.25f);
    EXPECT_FLOAT_EQ(box->getScaleX(), 1.5f);
    step(0.25f);
    EXPECT_FLOAT_EQ(box->getScaleX(), 2);
    root->onExit();
}
