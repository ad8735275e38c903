// The new building notice: one closed before its effects start lets go of everything it made.
#include "../PopupFixture.h"

#include "view/popup/building/BuildNewOneWindow.h"

#include "engine/base/Ref.h"

namespace testing_popup {
namespace {

TEST_F(PopupTest, ANewBuildingNoticeClosedBeforeItsEffectsStartKeepsNothingAlive)
{
    writeLayout("BuildingOpen", R"(<layout><node name="m_mainNode" size="0 0">
  <node name="build_shine" size="0 0"/><node name="build_piaosanlizi" size="0 0"/>
  <node name="build_starlizi" size="0 0"/>
  <RVLabel name="m_name"/><RVLabel name="m_des"/><RVLabel name="m_closeTips"/>
</node></layout>)");
    auto openAndClose = [&] {
        engine::RefPtr<BuildNewOneWindow> window(BuildNewOneWindow::create(402000));
        ASSERT_TRUE(window);
        scene->addChild(window.get());
        // Closed at once: its delayed effects never run.
        scene->removeChild(window.get());
        window = nullptr;
        engine::AutoreleasePool::current().clear();
    };
    // The first opening fills the caches that stay.
    openAndClose();
    const size_t live = engine::Ref::getLiveCount();
    openAndClose();
    EXPECT_EQ(engine::Ref::getLiveCount(), live);
}

} // namespace
} // namespace testing_popup
