// The two small nodes of the loading screen: the animated backdrop with its particle effects, and the game logo.
#pragma once

#include "Ext/GUI/LayoutBindings.h"

#include "engine/scene/Node.h"

/// The backdrop: every member its layout names is a particle effect, added under the node that carries the name.
class LoadingBg : public engine::Creatable<LoadingBg, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "LoadingBG";

    bool init();
    bool onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node) override;
    void onOpenEnd() {}

private:
    void bindLayout(LayoutBindings& bind) override;
};

/// The game's logo; a layout loaded with it as owner may name its flame "logo_fire".
class LoadingLogo : public engine::Creatable<LoadingLogo, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLogoFrame = "GameLogo_durodedo.png";

    bool init();
    engine::Node* getLogoFire() const { return m_logoFire; }

private:
    void bindLayout(LayoutBindings& bind) override;

    /// Not retained: the node tree of the loaded layout owns the flame.
    engine::Node* m_logoFire = nullptr;
};
