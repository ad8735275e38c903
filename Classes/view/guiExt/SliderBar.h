// Small controls on the engine's controls: a slider over a stretchable track, a row of tabs over buttons already
// placed in a node, and a row of stars.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlSlider.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ControlButton;
class Scale9Sprite;
class Sprite;
} // namespace engine

/// A horizontal slider whose progress bar grows by scaling and whose track is a stretchable picture.
class SliderBar : public engine::ControlSlider {
public:
    ~SliderBar() override = default;
    static constexpr int kTrackZOrder = -1000;
    static constexpr int kCoverZOrder = 100;

    static SliderBar* createSlider(engine::Scale9Sprite* track, engine::Sprite* progress, engine::Sprite* thumb);

    /// A picture over track, progress and thumb.
    void setSliderUpLayer(engine::Scale9Sprite* cover);
    /// The progress sprite's horizontal scale at the maximum value.
    void setProgressScaleX(float scale);
    float getProgressScaleX() const { return m_progressScale; }
    float getTrackWidth() const { return m_trackWidth; }

    void needsLayout() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

private:
    bool initSlider(engine::Scale9Sprite* track, engine::Sprite* progress, engine::Sprite* thumb);

    float m_progressScale = 0;
    float m_trackWidth = 0;
};

/// One tab of a `TabStrip`.
class TabStripItemInfo {
public:
    enum TAG_SIGNTYPE {
        /// The chosen tab shows highlighted.
        kSignHighlight = 1,
        /// Any other value: the chosen tab shows disabled.
        kSignDisable = 2,
    };

    TabStripItemInfo(int tag, std::string name, int signType)
        : m_name(std::move(name)), m_signType(signType), m_tag(tag)
    {
    }

    const std::string& getName() const { return m_name; }
    int getSignType() const { return m_signType; }
    int getTag() const { return m_tag; }
    engine::ControlButton* getButton() const { return m_button; }
    void setButton(engine::ControlButton* button) { m_button = button; }
    /// Whether the tab shows chosen.
    bool isChosen() const;

private:
    std::string m_name;
    int m_signType = kSignHighlight;
    int m_tag = 0;
    engine::ControlButton* m_button = nullptr;
};

/// Turns the buttons of a node into tabs. Not a node: it takes touches between `addTuch` and `delTuch`.
class TabStrip : public engine::TouchDelegate {
public:
    enum TABSTRIP_TYPE {
        /// Every tab toggles by itself.
        kTabToggle = 1,
        /// One tab at a time.
        kTabExclusive = 2,
    };
    using ChangeCallback = std::function<void(const std::vector<int>& chosen)>;
    static constexpr int kTouchPriority = 1;

    static TabStripItemInfo* createTagInfo(int tag, const std::string& name, int signType);
    /// The tab records stay the caller's; the strip finds each record's button among the parent's children.
    static TabStrip* createTag(engine::Node* parent, std::vector<TabStripItemInfo*>* tabs, ChangeCallback callback,
                               int stripType);

    TabStrip(engine::Node* parent, std::vector<TabStripItemInfo*>* tabs, ChangeCallback callback, int stripType);
    ~TabStrip() override;
    TabStrip(const TabStrip&) = delete;
    TabStrip& operator=(const TabStrip&) = delete;

    void addTuch();
    void delTuch();
    /// Shows every tab chosen; the first flag is not used.
    void setAllSelect(bool flag, bool notify);
    /// Updates the tabs after tab `index` was touched.
    void frushView(int index);
    /// The callback with the chosen tabs' indices, ascending.
    void changeHandler();
    engine::Node* getParentNode() const { return m_parent; }

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

private:
    int m_stripType = kTabExclusive;
    ChangeCallback m_callback;
    engine::Node* m_parent = nullptr;
    std::vector<TabStripItemInfo*>* m_tabs = nullptr;
};

/// A row of stars 65 points apart that lights a number of them and blinks the last lit one.
class StarBar : public engine::Node {
public:
    ~StarBar() override = default;
    static constexpr float kStarStep = 65;
    static constexpr int kEffectTag = 99;
    static constexpr int kEffectZOrder = 3;
    static constexpr std::string_view kDarkStar = "icon_xingxing02.png";
    static constexpr std::string_view kLitStar = "icon_xingxing01.png";

    static StarBar* createStarBar(int stars);

    /// Lights `lit` stars; a change of the count after the first animates the star that was gained.
    void setProgress(int lit, float value, bool allLit);
    void setInitAnim();
    void setOneStarUpAnim();
    void setOneStarUpAnimFinish();
    void setAllStarUpAnim() {}

    void onEnter() override { engine::Node::onEnter(); }
    void onExit() override;

    int getLitCount() const { return m_litCount; }
    int getStarCount() const { return m_starCount; }
    bool isHolderShown(int star) const;

private:
    bool initBar(int stars);
    /// The glow effects on a star's effect node.
    void addGlow(int star);

    float m_value = 0;
    int m_starCount = 0;
    int m_litCount = 0;
    bool m_allLit = false;
    std::vector<SafeObject<engine::Node>> m_holders;
    std::vector<SafeObject<engine::Sprite>> m_litStars;
};
