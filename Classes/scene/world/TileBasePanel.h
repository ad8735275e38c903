#pragma once
// The base of the world map's tile windows that stand in the scene's popup layer (scouting, troop information, the
// favourite window): the tile, the frame of the shared layout, closing on a touch outside the frame, and a row of
// plain text buttons that grows the frame.

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"
#include "model/WorldCityInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scale9Sprite;
}

class AddFavoritePosWindow;

class TileBasePanel : public engine::Creatable<TileBasePanel, BasePopWindow> {
public:
    ~TileBasePanel() override = default;
    static constexpr const char* kSharedLayout = "TileItem";

    /// Keeps a copy of the tile: the tile cache may drop its record while the window is open.
    void setTile(const WorldCityInfo& tile) { m_tile = tile; }
    /// Loads the shared layout when asked; subclasses with a layout of their own pass false.
    bool init(bool loadSharedLayout);

    virtual AddFavoritePosWindow* getFavoritePanel();
    void onClickFavorite(engine::Ref* sender, engine::ControlEvent event);
    /// Leaves at once.
    virtual void closeThis();

    float getHeightFromBg() const;
    void setHeightForBg(float height);

    // --- the button row (buttons 1 to n) ---------------------------------------------------------------------------
    void updateButtonCnt(unsigned count, bool widenLast);
    unsigned getButtonCnt() const { return static_cast<unsigned>(m_buttons.size()); }
    void updateButtonName(unsigned n, const std::string& text);
    void updateButtonCallback(unsigned n, std::function<void(engine::Ref*, engine::ControlEvent)> handler);
    void updateButtonState(unsigned n, int state);
    void updateButtonState(const engine::Ref* button, int state);
    int getBtnStateByOrder(unsigned n) const;
    int getBtnStateByOrder(const engine::Ref* button) const;
    engine::ControlButton* getBtnByOrder(unsigned n) const;

    const WorldCityInfo& tile() const { return m_tile; }

protected:
    void bindLayout(LayoutBindings& bind) override;

    WorldCityInfo m_tile;
    SafeObject<engine::Node> m_subNode;
    SafeObject<engine::Scale9Sprite> m_tileBg;
    SafeObject<RVLabel> m_title;
    SafeObject<engine::Node> m_buttonNode;
    std::vector<SafeObject<engine::ControlButton>> m_buttons;
    std::vector<int> m_states;
};
