// The plot text panel of a tutorial tip. The caption of the staged battle fades in and out over a colour layer,
// ends the battle and moves the tutorial on.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string>

namespace engine {
class LayerColor;
class Scale9Sprite;
} // namespace engine

class RVLabel;

class GuideStoryWindow : public engine::Creatable<GuideStoryWindow, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "PlotGuideWindow";
    /// The caption of the staged battle.
    static constexpr const char* kBattleCaptionKey = "3070710";
    static constexpr float kPanelBaseY = 320;

    GuideStoryWindow();
    ~GuideStoryWindow() override;

    bool init(const std::string& storyKey);

    void refreshWindow();
    /// Posts "guide_battle_end".
    void guideFightOver();
    /// Posts "guide_index_change" with the story key.
    void guidingNext();

    RVLabel* getContentText() const { return m_contentText; }
    engine::LayerColor* getColorLayer() const { return m_colorLayer; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void playBattleCaption();

    std::string m_storyKey;
    SafeObject<RVLabel> m_contentText;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::LayerColor> m_colorLayer;
};
