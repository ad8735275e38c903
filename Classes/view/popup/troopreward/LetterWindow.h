// The letter of the tutorial's troop reward: four lines from the keys the tutorial step names, the second with the
// player's name. A touch anywhere closes it, and its leaving lets the tutorial go on.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include <string>
#include <string_view>

class RVLabel;

class LetterWindow : public engine::Creatable<LetterWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "TroopRewardWindow";
    static constexpr int kShadeOpacity = 210;
    static constexpr const char* kShownPrefix = "OPEN_Letter_";
    static constexpr const char* kClosedKey = "Letter_WAITING";
    static constexpr int kLines = 4;

    LetterWindow();
    ~LetterWindow() override;

    /// The text holds the four lines' keys joined by "|"; a missing key leaves its line empty.
    bool init(const std::string& text);
    void onExit() override;
    void onShowMsg() {}

    RVLabel* getLine(int line) const;

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<RVLabel> m_contentTxt1;
    SafeObject<RVLabel> m_contentTxt2;
    SafeObject<RVLabel> m_contentTxt3;
    SafeObject<RVLabel> m_contentTxt4;
};
