// The help popups: a text over the screen that closes when the player taps outside its box. `TipsWindow` is the
// common one; `TipsNewWindow` adds a title and grows its box to fit; `TipsVipWindow` adds an OK button;
// `TipsGuideWindow` shows a text over an undimmed screen and closes on any tap.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "view/popup/BasePopWindow.h"

#include "engine/text/FontDefinition.h"

#include <string>

/// One text in a box of fixed size.
class TipsWindow : public engine::Creatable<TipsWindow, BasePopWindow> {
public:
    ~TipsWindow() override;
    static constexpr std::string_view kLayout = "TipsWindow";
    /// Where the text wraps; the label grows downwards with it.
    static constexpr float kTextWidth = 420;

    virtual bool init(const std::string& text, engine::TextHAlignment alignment);
    void dealClickClose(engine::Ref* sender = nullptr, engine::ControlEvent event = {});

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Sprite> m_buildBG;
    SafeObject<RVLabel> m_msgLabel;
};

/// A title and a text in a box that grows to fit both.
class TipsNewWindow : public engine::Creatable<TipsNewWindow, BasePopWindow> {
public:
    ~TipsNewWindow() override;
    static constexpr std::string_view kLayout = "TipsWindowEx";

    /// A font size of 0 keeps the layout's.
    virtual bool init(const std::string& title, const std::string& text, engine::TextHAlignment alignment,
                      float titleFontSize, float textFontSize);
    void dealClickClose(engine::Ref* sender = nullptr, engine::ControlEvent event = {});

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Scale9Sprite> m_buildBG2;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_msgLabel;
};

/// A title, a text and an OK button in a box that grows with the text.
class TipsVipWindow : public engine::Creatable<TipsVipWindow, BasePopWindow> {
public:
    ~TipsVipWindow() override;
    static constexpr std::string_view kLayout = "TipsVIPView";

    virtual bool init(const std::string& title, const std::string& text);
    void dealClickClose(engine::Ref* sender = nullptr, engine::ControlEvent event = {});

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::ControlButton> m_btnOk;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<RVLabel> m_msgLabel;
    SafeObject<RVLabel> m_msgLabelTitle;
    SafeObject<engine::Node> m_upNode;
};

/// A text at a chosen height over a clear shade that still takes every touch; any tap closes it.
class TipsGuideWindow : public engine::Creatable<TipsGuideWindow, BasePopWindow> {
public:
    ~TipsGuideWindow() override;
    static constexpr std::string_view kLayout = "GuideTipsWindow";

    /// A height of 0 puts the text in the middle of the screen.
    virtual bool init(const std::string& text, float y, engine::TextHAlignment alignment);
    void dealClickClose(engine::Ref* sender = nullptr, engine::ControlEvent event = {});

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<RVLabel> m_msgLabel;
};
