// The opening story: an animated layout with three story texts and the title music, shown once per installation.
// It never goes on the popup stack, has no buttons and cannot be skipped; it posts "opening_play_end" at its end.
#pragma once

#include "view/popup/BasePopWindow.h"

class RVLabel;

class OpeningWindow : public engine::Creatable<OpeningWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "OpenScreenLayout02";
    static constexpr int kCommonSheet = 516;
    static constexpr const char* kNamedSheet = "equipActive";
    static constexpr float kMusicDelay = 0.5f;

    ~OpeningWindow() override = default;
    virtual bool init();
    void onEnter() override;
    void onExit() override;
    void OpenEnd();
    void playBGMusic();

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_desTF1;
    SafeObject<RVLabel> m_desTF2;
    SafeObject<RVLabel> m_desTF3;
};
