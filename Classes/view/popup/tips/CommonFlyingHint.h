// The short message that opens over the middle of the screen, stays a second and folds away; one at a time.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string>

class RVLabel;

class CommonFlyingHint : public engine::Node, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "HintTextWindow";
    /// Every hint on the screen leaves when this is posted.
    static constexpr std::string_view kRemoveAllNotice = "removeAllHint";
    /// The content wraps at this width.
    static constexpr float kContentWidth = 380;
    /// The content sits this far down under a title.
    static constexpr float kContentDropUnderTitle = -14;
    /// Where hints show, in design points from the bottom.
    static constexpr float kShownY = 311;
    static constexpr int kZOrder = 1000;

    /// Makes the hint and shows it at once; the first text, the first value, the flag and the number change
    /// nothing in what is shown.
    static CommonFlyingHint* create(const std::string& firstText, const std::string& title, const std::string& content,
                                    float firstValue, float delay, bool flag, int number);

    CommonFlyingHint(std::string title, std::string content, float firstValue, float delay, int number);
    ~CommonFlyingHint() override;

    virtual bool init(bool flag);
    void onEnter() override;
    void onExit() override;

    void show();
    void startAnimi();
    void removeSelf(engine::Ref* object);
    void showInNativeUI(float elapsed) {}

    bool isShown() const { return m_shown; }
    RVLabel* getTitleText() const { return m_titleText; }
    RVLabel* getContentText() const { return m_contentText; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::string m_content;
    std::string m_title;
    [[maybe_unused]] float m_firstValue = 0;
    bool m_shown = false;
    SafeObject<RVLabel> m_titleText;
    float m_delay = 0;
    [[maybe_unused]] int m_number = 0;
    SafeObject<RVLabel> m_contentText;
    bool m_flag = false;
};
