// A full-screen window that darkens the screen but for a soft round spotlight at one of a few places.
#pragma once

#include "view/popup/BasePopWindow.h"

namespace engine {
class RenderTexture;
}

class ArcBaseWindow : public engine::Creatable<ArcBaseWindow, BasePopWindow> {
public:
    /// The HUD mode of these windows.
    static constexpr int kShowUiType = 1;

    ~ArcBaseWindow() override;
    /// Subclasses call it from their own initialiser with their spotlight kind.
    bool init(int kind);
    /// Draws the dark overlay with its hole into a screen-sized texture.
    void showTotalCast(int kind);

    engine::RenderTexture* getOverlay() const { return m_overlay; }

private:
    SafeObject<engine::RenderTexture> m_overlay;
};
