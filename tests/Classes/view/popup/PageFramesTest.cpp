// The frame a page stands in: what the page layer gives it before it enters, and what it asks for on entering.

#include "CityHud.h"
#include "RequestFixture.h"

#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/alliance/UnionInviteView.h"
#include "view/popup/allianceWar/UnionFortWindow.h"
#include "view/popup/chat/AllianceCommentWindow.h"
#include "view/popup/chat/ChatWindow.h"
#include "view/popup/kingdom/UserSearchView.h"
#include "view/popup/movement/MovementFinalWishes.h"
#include "view/popup/store/StoreWindow.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <functional>
#include <optional>

namespace {

using testing_popup::RequestTest;

class PageFramesTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        WorldData::shared()->playerInfo.uid = "100";
        WorldData::shared()->playerInfo.setAllianceId("41");
        // The HUD of the built content, over the city.
        city.emplace(*scene);
        hud = city->get();
        ASSERT_NE(hud, nullptr);
    }

    void TearDown() override
    {
        popups().removeAllPopupView();
        city.reset();
        RequestTest::TearDown();
    }

    static engine::Dictionary* searchArgs()
    {
        engine::Dictionary* args = engine::Dictionary::create();
        args->setObject(engine::String::create(""), "searchKey");
        args->setObject(engine::String::create("180117"), "viewTitle");
        return args;
    }

    std::optional<testing_popup::CityHud> city;
    UIMainScence* hud = nullptr;
};

struct Page {
    const char* name;
    std::function<BasePopWindow*()> make;
};

// These pages store no frame of their own: the page layer gives them the titled frame, which takes the city's
// controls off the page, and each asks for the titled frame with the gold strip when it enters the scene.
TEST_F(PageFramesTest, PagesThatAskForTheirFrameOnEnteringStandInTheTitledFrameWithoutTheCitysControls)
{
    const Page pages[] = {
        {"chat", [] { return ChatWindow::create(1); }},
        {"comment board", [] { return AllianceCommentWindow::create(AllianceCommentWindow::kBoardChannel, "41"); }},
        {"last wishes", [] { return MovementFinalWishes::create(); }},
        {"alliance fortress", [] { return UnionFortWindow::create(); }},
        {"player picker", [] { return UnionInviteView::create(0, 0, "", ""); }},
        {"player search", [] { return UserSearchView::create(searchArgs(), UserSearchView::kGiftMode); }},
        {"shop", [] { return StoreWindow::create(kStorePageBag, kStoreBattle); }},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        hud->showMainCastleScene();
        ASSERT_TRUE(hud->m_mainControlNode->isVisible());
        BasePopWindow* window = page.make();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getShowUItype(), 0) << "the page layer gives the titled frame";
        popups().addPopupInView(window, true, false, false);
        run(0.1F);
        EXPECT_TRUE(hud->m_uiTitle->isVisible());
        EXPECT_TRUE(hud->m_popupReturnBtn->isVisible()) << "the player can go back";
        EXPECT_FALSE(hud->m_mainControlNode->isVisible()) << "the city's controls stay off the page";
        EXPECT_FALSE(hud->m_UIQuestNode->isVisible());
        EXPECT_FALSE(hud->m_sideFloatIcons->isVisible());
        EXPECT_TRUE(hud->m_goldNode->isVisible());
        EXPECT_TRUE(hud->m_bottomNode->isVisible()) << "the frame the page asks for on entering";
        popups().removeAllPopupView();
    }
}

} // namespace
