// The new building notice: the name and description of each type it announces, and one closed before its effects
// start lets go of everything it made.
#include "../RequestFixture.h"

#include "controller/regional/RegionalController.h"
#include "view/popup/building/BuildNewOneWindow.h"

#include "engine/base/Ref.h"

namespace testing_popup {
namespace {

// Checks what the notice leaves behind and what it says. One test opens and closes it twice on a
// small written layout and compares the count of live engine objects around the second round. The
// other loads the language texts and reads name and description for ten types, then for a type
// outside that table, which must give two empty texts.
TEST_F(PopupTest, ANewBuildingNoticeClosedBeforeItsEffectsStartKeepsNothingAlive)
{
    writeLayout("BuildingOpen", R"(<layout><node name="m_mainNode" size="0 0">
  <node name="build_shine" size="0 0"/><node name="build_piaosanlizi" size="0 0"/>
  <node name="build_starlizi" size="0 0"/>
  <RVLabel name="m_name"/><RVLabel name="m_des"/><RVLabel name="m_closeTips"/>
</node></layout>)");
    auto openAndClose = [&] {
        // The pointer holds its own reference, so the window outlives its removal from the scene.
        // It is let go before the pool is cleared, otherwise the window would still count as live.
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
    // Counted only after one full round, so that what the first opening caches is in both numbers.
    const size_t live = engine::Ref::getLiveCount();
    openAndClose();
    EXPECT_EQ(engine::Ref::getLiveCount(), live);
}

TEST_F(RequestTest, ANewBuildingNoticeNamesEachTypeByItsOwnKeys)
{
    RegionalController::shared()->loadLanguageINI();
    const struct {
        int type;
        const char* name;
        const char* descriptionKey;
    } cases[] = {
        {402000, "Embassy", "251500"},       {403000, "Academy", "251501"},     {407000, "Trading Post", "251502"},
        {411000, "Hospital", "251503"},      {412000, "Silver", "251504"},      {423000, "Barracks", "251505"},
        {424000, "Stables", "251506"},       {425000, "Rifle Range", "251507"}, {426000, "Foundry", "251508"},
        {427000, "Parade Ground", "251509"},
    };
    for (const auto& c : cases) {
        engine::RefPtr<BuildNewOneWindow> window(BuildNewOneWindow::create(c.type));
        ASSERT_TRUE(window) << c.type;
        EXPECT_EQ(window->getName(), c.name) << c.type;
        EXPECT_EQ(window->getDes(), RegionalController::shared()->getLangForKey(c.descriptionKey)) << c.type;
        // A lookup that hands back its key would pass the comparison above on both sides, so the
        // text must also differ from the key.
        EXPECT_NE(window->getDes(), c.descriptionKey) << c.type << ": the key has its text";
        EXPECT_FALSE(window->getDes().empty()) << c.type;
    }
    engine::RefPtr<BuildNewOneWindow> other(BuildNewOneWindow::create(404000));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->getName(), "");
    EXPECT_EQ(other->getDes(), "");
}

} // namespace
} // namespace testing_popup
