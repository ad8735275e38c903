// The root scene running without drawing, the popup stack afresh, a small confirmation layout, and a record of the
// stack's notifications.
#pragma once

#include "../../Ext/GUI/WidgetFixture.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "scene/ScenePack.h"
#include "view/popup/BasePopWindow.h"

#include "engine/scene/Director.h"

#include <string>
#include <vector>

namespace testing_popup {

/// The first node of that layout name under the root, searched depth first; none when there is none.
inline engine::Node* layoutNode(engine::Node* root, const std::string& name)
{
    // A null root is walked as an empty list, so the answer is none. The root itself is not
    // compared with the name, only what hangs below it.
    for (engine::Node* child : root ? root->getChildren() : std::vector<engine::Node*>{}) {
        if (child->getName() == name) {
            return child;
        }
        if (engine::Node* found = layoutNode(child, name)) {
            return found;
        }
    }
    return nullptr;
}

/// A bare window with a name; pages and dialogs alike.
class TestWindow : public engine::Creatable<TestWindow, BasePopWindow> {
public:
    // The HUD mode and the preference come in through create, so a test can make a plain window, a
    // page with its own frame or a window that goes first in the queue. A failed base init is
    // passed on before anything is set.
    bool init(int hudMode = 0, bool preferred = false)
    {
        if (!BasePopWindow::init()) {
            return false;
        }
        setShowUItype(hudMode);
        m_preferred = preferred;
        setContentSize(engine::Director::getInstance().getWinSize());
        return true;
    }
    bool isPushPopPreferred() const override { return m_preferred; }
    // Counts how often the stack brought this window back from being parked.
    void updateWhenReturning() override { ++returned; }

    int returned = 0;

private:
    bool m_preferred = false;
};

// Gives each test an empty stack over a running root scene and writes down, in order, which of the
// listed notifications were posted. Tests that compare the record clear it first, so that it holds
// only what their own step caused.
class PopupTest : public testing_widgets::WidgetTest {
protected:
    // Only these names are recorded. A test that compares the whole record says nothing about
    // other notifications.
    static constexpr const char* kNotices[] = {"popup_view_in",
                                               "popup_view_out",
                                               "scene_changed",
                                               "msg_main_scence_goback",
                                               "msg_main_scence_remove_tmpbuild",
                                               "msg_popup_close_event"};

    void SetUp() override
    {
        WidgetTest::SetUp();
        // The manager outlives a test, so it is thrown away first: view ids then start at 1 again,
        // and no parked or queued window is left from the test before.
        PopupWindowManager::purgeInstance();
        rootScene = ScenePack::create();
        // Inside the running scene, the root scene runs too.
        scene->addChild(rootScene);
        auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
        for (const char* name : kNotices) {
            // The lambda copies the pointer, not the text, which is enough because the names are
            // string literals. The fixture is the observer's key, by which TearDown removes it.
            bus->addObserver(
                this, [this, name](engine::Ref*) { posted.emplace_back(name); }, name);
        }
    }

    void TearDown() override
    {
        // Observers go first, so nothing that the purge below posts reaches a fixture on its way
        // out. The scene manager is then made to forget its node before the base takes the scene
        // down.
        auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
        for (const char* name : kNotices) {
            bus->removeObserver(this, name);
        }
        PopupWindowManager::purgeInstance();
        SceneNewManager::getInstance()->setSceneContNode(nullptr);
        WidgetTest::TearDown();
    }

    // Asks for the instance on each call, since a kept pointer would not survive a purge.
    PopupWindowManager& popups() { return *PopupWindowManager::getInstance(); }
    // The layer on which windows of that level stand; onLevel compares a window's direct parent
    // with it, so a parked window, having no parent, is on no level.
    engine::Node* level(int number) { return SceneNewManager::getInstance()->getCurrentLayerByLevel(number); }
    bool onLevel(BasePopWindow* window, int number) { return window->getParent() == level(number); }

    /// The small confirmation layout: the parts the panel moves, around the screen's centre.
    void writeConfirmLayout()
    {
        writeLayout("ConfirmWindow", R"(<layout><node at="50% 50%" size="0 0">
  <layer name="m_sprBG" at="0 15" anchor="0.5" size="540 360"/>
  <node name="m_subNode" at="-180 73" size="0 0"/>
  <layer name="m_subLayer" at="-180 -45" anchor="0" size="360 120"/>
  <node name="m_noticeNode" size="0 0"><sprite name="m_noticeSpr"/></node>
  <button name="m_btnCancel" at="-130 -100" anchor="0.5" size="220 80" on="keyPressedBtnCancel"/>
  <RVLabel name="m_btnCancelText" at="-130 -96"/>
  <button name="m_btnOk" at="0 -100" anchor="0.5" size="220 80" on="keyPressedBtnOk"/>
  <RVLabel name="m_btnText" at="0 -96"/>
  <sprite name="m_goldIcon" at="-30 -120"/>
  <RVLabel name="m_goldNum" at="-12 -120"/>
  <button name="m_closeButton" at="250 180" anchor="0.5" size="60 60" on="onCloseWindow"/>
</node></layout>)");
    }

    // The point that the layouts call 50% 50%, from which tests count their touch offsets.
    engine::Vec2 centre() const
    {
        const engine::Size size = engine::Director::getInstance().getWinSize();
        return {size.width / 2, size.height / 2};
    }

    ScenePack* rootScene = nullptr;
    std::vector<std::string> posted;
};

} // namespace testing_popup
