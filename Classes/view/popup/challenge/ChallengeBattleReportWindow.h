// The battle report of a challenge stage: the troop lines of both sides, the own side on the left.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "DseExperiment.pb.h"

class ChallengeBattleReportWindow : public engine::Creatable<ChallengeBattleReportWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "ChallengeDetailWindow";
    static constexpr int kShadeOpacity = 100;
    static constexpr int kSheet = 205;

    ChallengeBattleReportWindow();
    ~ChallengeBattleReportWindow() override;

    bool init(DseExperiment data);
    void onClickCloseBtn();
    engine::Node* getInfoList() const { return m_infoList; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<RVLabel> m_titleText;
    SafeObject<engine::Node> m_infoList;
};
