#pragma once
// The panel beside the throne: the war information, and by the state of the throne war the kingdom's government
// (in peace) or the actions of an attacker or a defender (while the war runs). The fortress panel derives from it and
// keeps its rally and reinforce actions.

#include "scene/world/NewBaseTileInfo.h"

#include <initializer_list>

class ThroneTilePanel : public engine::Creatable<ThroneTilePanel, NewBaseTileInfo> {
public:
    ~ThroneTilePanel() override = default;
    using NewBaseTileInfo::init;
    /// Keeps a copy of the tile and opens the panel (the large layout).
    virtual bool init(const WorldCityInfo& tile);
    /// The opening sequence: the base, the (hidden) title, the button row, the placement.
    virtual bool initPanel();

    virtual void setPeaceTimeButtons();
    /// 1 when the throne has a holder (an alliance or a player), else 0; passed to the march window.
    virtual int getOwnerFlag() const;
    /// Whether the throne is held by the player's side.
    virtual bool isSelfBuild() const;
    virtual bool isInProtect() const;
    virtual std::string getShowText() const;
    virtual void setDefenderWarTimeButtons();
    virtual void setNotOpenTimeButtons();
    virtual void setAttackerWarTimeButtons();

    virtual void onClickKing(engine::Ref* sender, engine::ControlEvent event);
    virtual void onInfoClick(engine::Ref* sender, engine::ControlEvent event);
    virtual void onClickRally(engine::Ref* sender, engine::ControlEvent event);
    virtual void onClickSurpport(engine::Ref* sender, engine::ControlEvent event);
    virtual void onClickOccupy(engine::Ref* sender, engine::ControlEvent event);
    virtual void onClickScout(engine::Ref* sender, engine::ControlEvent event);
    virtual void onTroopClick(engine::Ref* sender, engine::ControlEvent event);

protected:
    using Handler = void (ThroneTilePanel::*)(engine::Ref*, engine::ControlEvent);
    struct Slot {
        unsigned slot = 0;
        const char* caption = "";
        int state = TILE_BTN_STATE::kNone;
        Handler handler = nullptr;
    };
    /// Asks the base for its buttons, then fills the listed slots; the others stay hidden.
    void fillRow(std::initializer_list<Slot> slots);
    static void tip(const char* key);
    static void playButtonSound();
    static bool ownProtectionActive();
};
