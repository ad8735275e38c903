// The king and the king's alliance in a throne mail: the king's portrait and name, the alliance's flag and name.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string_view>

class RVLabel;

namespace engine {
class Dictionary;
}

class ThroneKingCell : public engine::Creatable<ThroneKingCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "ThroneKingCell";
    static constexpr int kSheets[] = {520, 521};
    static constexpr float kFlagScale = 0.2F;

    ~ThroneKingCell() override;

    /// Reads "kingIcon", "allianceIcon", "kingName" and "allianceName" while it builds.
    virtual bool init(engine::Dictionary* throne);

    engine::Node* getPortraitHolder() const { return m_picNode; }
    engine::Node* getFlagHolder() const { return m_alianPicNode; }
    RVLabel* getKingName() const { return m_nameText; }
    RVLabel* getAllianceName() const { return m_AlianNameText; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Node> m_alianPicNode;
    SafeObject<RVLabel> m_nameText;
    SafeObject<RVLabel> m_AlianNameText;
};
