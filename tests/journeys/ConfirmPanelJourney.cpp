// The confirmation panel and the popup stack in the running game, through the real touch dispatcher and the back key:
// OK acts once, Cancel and the back key cancel, nothing behind a dialog reacts, pages go back in order, a timed
// price ticks down and closes its panel, and opening and closing leaves no object behind.
#include "support/Journey.h"

#include "host/NodeQuery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVLangText.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "view/popup/YesNoPanel.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/ControlButton.h"

#include <deque>
#include <string>

namespace journey {
namespace {

/// A full-screen page with a name to find it by.
class TestPage : public engine::Creatable<TestPage, BasePopWindow> {
public:
    bool init(const std::string& name)
    {
        // The base sets itself up first; on failure the page gets neither name nor content.
        if (!BasePopWindow::init()) {
            return false;
        }
        setName(name);
        setContentSize(engine::Director::getInstance().getWinSize());
        auto* face = engine::LayerColor::create(engine::Color4B(40, 60, 90, 255));
        // The face has a name of its own, "PageAFace" for "PageA", so a test can ask whether the
        // page's content is in the scene.
        face->setName(name + "Face");
        addChild(face);
        return true;
    }
};

class ConfirmPanelJourney : public Journey {
protected:
    // The panel is played over the host's quiet sample, so that nothing else of the game changes the live objects.
    ConfirmPanelJourney() { options.sample = true; }

    void SetUp() override
    {
        // The base comes first, since everything below needs the running player.
        Journey::SetUp();
        ASSERT_TRUE(host::showRootScene(player()));
        engine::Layer* scene = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kScene);
        // Two places are needed: the centre lies under an open dialog, while the low button lies
        // outside it, where a tap counts as a tap beside the panel.
        behindCentre = addButton(scene, "m_behindCentre", screen() * 0.5F);
        behindLow = addButton(scene, "m_behindLow", engine::Vec2(screen().x * 0.5F, kLowButtonY));
    }

    engine::Vec2 screen() const
    {
        const engine::Size size = engine::Director::getInstance().getWinSize();
        return {size.width, size.height};
    }

    /// A button of the scene under the dialogs, counting its taps.
    int* addButton(engine::Node* parent, const std::string& name, engine::Vec2 at)
    {
        auto* button = engine::ControlButton::create(name, "Noto Sans", kButtonFontSize);
        button->setPreferredSize(engine::Size(kButtonWidth, kButtonHeight));
        button->setName(name);
        button->setPosition(at);
        // The deque keeps earlier elements in place as it grows, so the pointers held by the
        // buttons and the fixture stay valid. A vector could move them.
        auto* taps = &counts.emplace_back(0);
        button->addTargetWithActionForControlEvents(
            button, [taps](engine::Ref*, engine::ControlEvent) { ++*taps; }, engine::ControlEvent::TouchUpInside);
        parent->addChild(button);
        // Lets a frame pass with the new button in the scene before a test taps it.
        player().frame();
        return taps;
    }

    // The action keeps a reference, so the counter must outlive every panel that can still run it.
    engine::CallFunc* counting(int& count)
    {
        return engine::CallFunc::create([&count] { ++count; });
    }

    // A missing node gives a text such as "<YesNoPanel/m_goldNum not shown>", so a failed
    // comparison names the node instead of following a null pointer.
    std::string textOf(std::string_view name)
    {
        engine::Node* node = player().find(name);
        return node ? host::textOf(*node) : "<" + std::string(name) + " not shown>";
    }

    PopupWindowManager& popups() { return *PopupWindowManager::getInstance(); }

    /// Waits until the panel has popped up to its full size.
    bool panelShown(std::string_view part)
    {
        if (!player().waitFor(part)) {
            return false;
        }
        // The part can be found while the panel is still growing; the wait lets it reach its final
        // place before a tap is aimed at it.
        player().wait(kPopUpSeconds);
        return true;
    }

    static constexpr float kLowButtonY = 80;
    static constexpr double kPopUpSeconds = 0.2;
    static constexpr float kButtonWidth = 200;
    static constexpr float kButtonHeight = 60;
    static constexpr float kButtonFontSize = 24;

    // One counter for each button made by addButton(), reached through the pointer it returns.
    std::deque<int> counts;
    // Both point into `counts` and are null until SetUp() has added the buttons.
    int* behindCentre = nullptr;
    int* behindLow = nullptr;
};

TEST_F(ConfirmPanelJourney, OkActsOnceAndNothingBehindTheDialogReacts)
{
    // Shows first that the button does react, so that an unchanged count under the dialog means
    // the tap was held back.
    player().tap("m_behindCentre");
    ASSERT_EQ(*behindCentre, 1);

    int oks = 0;
    int cancels = 0;
    YesNoPanel::showPanel(langText("240016"), counting(oks), 0, false, counting(cancels))->showPanelCancelButton();
    ASSERT_TRUE(panelShown("YesNoPanel/m_btnOk"));
    // The result is not checked here; what matters is that the count stays at 1.
    player().tap("m_behindCentre");
    EXPECT_EQ(*behindCentre, 1);

    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    player().frame();
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(player().find("YesNoPanel"));
    // The closed panel offers nothing to tap, so a second press cannot run the callback again.
    EXPECT_FALSE(player().tap("YesNoPanel/m_btnOk"));
    EXPECT_EQ(oks, 1);

    // With the dialog gone the scene takes touches again, and the count goes from 1 to 2.
    player().tap("m_behindCentre");
    EXPECT_EQ(*behindCentre, 2);
}

// Both ways out share the counters: the back key brings cancels to 1 and the button to 2, while
// oks stays 0 throughout.
TEST_F(ConfirmPanelJourney, CancelAndTheBackKeyCancel)
{
    int oks = 0;
    int cancels = 0;
    YesNoPanel::showPanel(langText("240016"), counting(oks), 0, false, counting(cancels))->showPanelCancelButton();
    ASSERT_TRUE(panelShown("YesNoPanel/m_btnCancel"));
    EXPECT_EQ(textOf("YesNoPanel/m_btnCancelText"), "Cancel");
    EXPECT_TRUE(player().back());
    player().frame();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(player().find("YesNoPanel"));

    // A fresh panel is needed, since the back key closed the first one.
    YesNoPanel::showPanel(langText("240016"), counting(oks), 0, false, counting(cancels))->showPanelCancelButton();
    ASSERT_TRUE(panelShown("YesNoPanel/m_btnCancel"));
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnCancel"));
    player().frame();
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(oks, 0);
    EXPECT_FALSE(player().find("YesNoPanel"));
}

TEST_F(ConfirmPanelJourney, ATapOutsideAMessageRunsItsCallbackOnceAndReachesNothingBehind)
{
    int oks = 0;
    YesNoPanel::showYesPanel(langText("E100017"), false, counting(oks));
    ASSERT_TRUE(panelShown("YesNoPanel/m_btnOk"));
    // With neither button there, the tap beside the panel is the way out being tested, and it runs
    // the same callback as OK.
    EXPECT_FALSE(player().find("YesNoPanel/m_btnCancel"));
    EXPECT_FALSE(player().find("YesNoPanel/m_closeButton"));

    // Aimed at the low button, which would count the tap if the panel let it through.
    player().tap("m_behindLow");
    player().frame();
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(*behindLow, 0);
    EXPECT_FALSE(player().find("YesNoPanel"));
}

TEST_F(ConfirmPanelJourney, BackFromPageBShowsPageAAndBackAgainClosesIt)
{
    // Page A goes in first, so B covers it and is the first to leave.
    popups().addPopupInView(TestPage::create("PageA"), true);
    popups().addPopupInView(TestPage::create("PageB"), true);
    player().frame();
    EXPECT_TRUE(player().find("PageBFace"));
    // The covered page is out of the scene, not merely hidden behind the upper one.
    EXPECT_FALSE(player().find("PageAFace"));

    player().back();
    player().frame();
    EXPECT_TRUE(player().find("PageAFace"));
    EXPECT_FALSE(player().find("PageBFace"));

    player().back();
    player().frame();
    EXPECT_FALSE(player().find("PageAFace"));
    // The last back must leave neither an open popup nor a page remembered for going back.
    EXPECT_FALSE(popups().hasPopView());
    EXPECT_EQ(popups().getGoBackViewCount(), 0);
}

TEST_F(ConfirmPanelJourney, ASpeedUpPriceTicksDownAndItsPanelClosesAtZero)
{
    constexpr int kSeconds = 3;
    constexpr int kGold = 300;
    YesNoPanel::showPanelTime(langText("240016"), nullptr, kSeconds, langText("240035"), false, kSeconds, kGold,
                              YesNoPanel::kNoQueue);
    ASSERT_TRUE(panelShown("YesNoPanel/m_goldNum"));
    EXPECT_EQ(textOf("YesNoPanel/m_goldNum"), "300");
    // The price of the last second shows as the panel closes.
    player().wait(1);
    EXPECT_EQ(textOf("YesNoPanel/m_goldNum"), "200");
    player().wait(1);
    EXPECT_FALSE(player().find("YesNoPanel"));
}

TEST_F(ConfirmPanelJourney, OpeningAndClosingTwoHundredTimesLeavesNoObjectBehind)
{
    // Each round makes a panel and three actions and closes it with OK. The last frame lets the
    // closing finish before the next round or the count.
    const auto openAndClose = [this] {
        YesNoPanel::showPanel(langText("240016"), engine::CallFunc::create([] {}), 0, false,
                              engine::CallFunc::create([] {}), engine::CallFunc::create([] {}))
            ->showPanelCancelButton();
        panelShown("YesNoPanel/m_btnOk");
        player().tap("YesNoPanel/m_btnOk");
        player().frame();
    };
    // The first rounds fill the caches of pictures and texts.
    constexpr int kWarmUp = 40;
    for (int i = 0; i < kWarmUp; ++i) {
        openAndClose();
    }
    // Taken only after the warm-up, because the comparison is exact: one object left by each round
    // would raise the count by 200.
    const size_t before = engine::Ref::getLiveCount();
    constexpr int kTimes = 200;
    for (int i = 0; i < kTimes; ++i) {
        openAndClose();
    }
    EXPECT_EQ(engine::Ref::getLiveCount(), before);
}

} // namespace
} // namespace journey
