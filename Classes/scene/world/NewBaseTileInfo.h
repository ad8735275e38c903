#pragma once
// The base of the panels that open beside a tapped world tile: the layout with its six button slots, the position
// line, the owner's name, the favourite button, and the fade in and out. A subclass fills the title and the buttons.

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"
#include "model/WorldCityInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

class AddFavoritePosWindow;

class TileBasePanel;

/// What a button slot of a tile panel stands for; its picture follows from it. -1 means none.
namespace TILE_BTN_STATE {
inline constexpr int kNone = -1;
inline constexpr int kMoveCity = 0;
inline constexpr int kOccupy = 1;
inline constexpr int kProfile = 2;
inline constexpr int kScout = 3;
inline constexpr int kAttack = 4;
inline constexpr int kTroops = 5;
inline constexpr int kRecall = 6;
inline constexpr int kRally = 7;
inline constexpr int kEnterCity = 8;
inline constexpr int kReinforce = 9;
inline constexpr int kTrade = 10;
inline constexpr int kDetails = 11;
inline constexpr int kSpeedUp = 15;
inline constexpr int kRecallMarch = 16;
inline constexpr int kAllianceWar = 17;
inline constexpr int kKingFunctions = 18;
inline constexpr int kAppoint = 19;
inline constexpr int kItemEffects = 20;
inline constexpr int kInviteMove = 22;
inline constexpr int kDefendThrone = 32;
} // namespace TILE_BTN_STATE

class NewBaseTileInfo : public engine::Creatable<NewBaseTileInfo, BasePopWindow> {
public:
    ~NewBaseTileInfo() override = default;
    static constexpr int kSlotCount = 6;
    static constexpr int kTouchPriority = 1;
    static constexpr int kButtonTouchPriority = 3;
    static constexpr const char* kLargeLayout = "WorldTileWindow";
    static constexpr const char* kSmallLayout = "WorldTilePopUpSmall";
    using ButtonHandler = void (NewBaseTileInfo::*)(engine::Ref*, engine::ControlEvent);

    /// Keeps a copy of the tile (the tile cache may drop its record while the panel is open) and the layout's
    /// size; a subclass calls it first in its initialiser, before the base's.
    void setTile(const WorldCityInfo& tile, bool largeLayout);

    bool init();
    virtual bool init(bool unused);
    void onEnter() override;
    void onExit() override;

    /// Hands the panel to the world scene, which places it beside the tile; nothing outside the world scene.
    void addToParent();
    void resetPos(const engine::Vec2& point);

    // --- the button row (slots 1 to 6) ----------------------------------------------------------------------------
    /// Clears the earlier buttons and states, then makes six hidden slots; neither argument is read.
    void setButtonCount(unsigned count, bool flag);
    unsigned getButtonCount() const { return static_cast<unsigned>(m_buttons.size()); }
    void setButtonName(unsigned n, const std::string& text);
    void setButtonCallback(unsigned n, std::function<void(engine::Ref*, engine::ControlEvent)> handler);
    template <class T>
    void setButtonCallback(unsigned n, void (T::*handler)(engine::Ref*, engine::ControlEvent))
    {
        T* self = static_cast<T*>(this);
        setButtonCallback(
            n, [self, handler](engine::Ref* sender, engine::ControlEvent event) { (self->*handler)(sender, event); });
    }
    void setButtonState(unsigned n, int state);
    void setButtonState(engine::ControlButton* button, int state);
    int getButtonState(unsigned n) const;
    int getButtonState(const engine::Ref* button) const;
    engine::ControlButton* getButton(unsigned n) const;
    engine::Node* getNode(unsigned n) const;
    engine::Node* getBtnNode(unsigned n) const;
    engine::Sprite* getBtnNodeBg(unsigned n) const;
    RVLabel* getNameText(unsigned n) const;
    /// Greys or restores the slot's picture; the button stays active.
    void setButtonEnable(unsigned n, bool enable);
    static std::string getButtonPic(int state);
    void setFavoButtonVisible(bool) {}

    // --- name, favourite and closing ------------------------------------------------------------------------------
    void addNameNode();
    virtual AddFavoritePosWindow* getFavoritePanel();
    void keyPressedBtnFavorite(engine::Ref* sender, engine::ControlEvent event);
    /// Fades out, then leaves; further calls while fading do nothing.
    virtual void closeThis();
    void closeImmediately();
    void animationInFunc();
    void animationFunc();
    bool isClosing() const { return m_closing; }

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const WorldCityInfo& tile() const { return m_tile; }
    WorldCityInfo& tile() { return m_tile; }
    /// The anchor of a multi-tile object, else the tile itself.
    uint32_t anchorIndex() const;

protected:
    void bindLayout(LayoutBindings& bind) override;
    void setLargeLayout(bool large) { m_largeLayout = large; }
    static std::string positionLine(uint32_t index);

    WorldCityInfo m_tile;
    std::array<SafeObject<engine::Node>, kSlotCount> m_node;
    std::array<SafeObject<engine::Node>, kSlotCount> m_btnNode;
    std::array<SafeObject<engine::Sprite>, kSlotCount> m_btnNodeBg;
    SafeObject<engine::Node> m_iconNode;
    std::array<SafeObject<RVLabel>, kSlotCount> m_nameText;
    SafeObject<RVLabel> m_nameAndAlliance;
    SafeObject<engine::Node> m_nameNode;
    SafeObject<RVLabel> m_title;
    SafeObject<RVLabel> m_tilePoint;
    SafeObject<engine::Node> m_addNode;
    SafeObject<engine::Node> m_resourceNode;
    SafeObject<engine::ControlButton> m_addBtn;
    SafeObject<engine::Sprite> m_sanjiao;
    SafeObject<engine::Scale9Sprite> m_infoBG;
    bool m_largeLayout = false;
    std::vector<SafeObject<engine::ControlButton>> m_buttons;
    std::vector<int> m_states;
    SafeObject<engine::Node> m_layoutRoot;
    bool m_closing = false;
};
