// The reward items of a stage line, four to a row.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/ScrollView.h"

#include <string>

class ChallengeAwardPreviewWindow : public engine::Creatable<ChallengeAwardPreviewWindow, BasePopWindow>,
                                    public engine::ScrollViewDelegate {
public:
    static constexpr std::string_view kLayout = "ChallengeTips";
    static constexpr int kShadeOpacity = 100;
    static constexpr int kColumns = 4;
    static constexpr int kColumnStep = 120;
    static constexpr int kRowStep = 110;
    // Added both to the y of each row and to the grid height, so the two stay in step.
    static constexpr int kBottom = 10;
    // Four columns of 120 make 480; change it together with kColumns and kColumnStep, or the grid
    // no longer ends at the right edge of the area.
    static constexpr int kGridWidth = 480;

    ChallengeAwardPreviewWindow();
    ~ChallengeAwardPreviewWindow() override;

    /// The item ids, separated by "|".
    virtual bool init(std::string ids);
    void onClickCloseBtn();
    // The window reacts to neither scrolling nor zooming, so both callbacks are empty.
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    engine::ScrollView* getScrollView() const { return m_scrollView; }

private:
    void bindLayout(LayoutBindings& bind) override;

    // Stays null when the layout has no scroll area, which is why onClickCloseBtn tests it.
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<RVLabel> m_timeTxt;
    SafeObject<engine::Node> m_scrollArea;
};
