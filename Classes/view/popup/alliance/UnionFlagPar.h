// An alliance's flag: the flag picture with the particle effect its picture's name calls for. `FlagAniLayoutCell` is
// the small animated layout that one of the effects lays between the picture and its particles.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

#include <string>

class FlagAniLayoutCell : public engine::Creatable<FlagAniLayoutCell, RvAnimNode>, public engine::TouchDelegate {
public:
    /// Loads the layout of that name and plays its timeline of the same name.
    bool init(const std::string& layoutName);

private:
    std::string m_layoutName;
};

class UnionFlagPar : public engine::Creatable<UnionFlagPar, engine::Node>, public engine::TouchDelegate {
public:
    /// The tag of the flag picture among the node's children.
    static constexpr int kPictureTag = 444;

    /// The flag of a picture name ("AllianceFlag_Sun.png", or "Allance_flay.png" for an alliance without a flag).
    bool init(const std::string& imageName);
    /// Puts the picture's top centre at the top centre of the node's box, the effect staying on the flag's centre.
    void setFlagToTopHandle();
    /// Builds the effect of a picture name; a name without an effect gets none.
    void createParByIcon(const std::string& imageName);

    void bloodParHandle();
    void snowParHandle();
    void warhammerParHandle();
    void treeParHandle();
    void cureParHandle();
    void deathParHandle();
    void fireParHandle();
    void oceanParHandle();
    void sunParHandle();
    void wolfParHandle();

    engine::Node* getEffects() const { return m_effects; }
    const std::string& getImageName() const { return m_imageName; }

private:
    struct Placed {
        const char* name;
        float x;
        float y;
    };
    /// Adds the systems to a new effect container, in order, each at its offset from the flag's centre.
    template <size_t N>
    void addEffect(const Placed (&systems)[N]);
    void addSystem(const std::string& name, float x, float y);

    SafeObject<engine::Node> m_effects;
    std::string m_imageName;
};
