// The loss row of a monster report: the player's power lost, troops, dead and survivors.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string>
#include <string_view>

class RVLabel;

class MailsMissCell : public engine::Creatable<MailsMissCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "LetterLostItem";

    /// The power lost, the survivors, the dead and the total, as shown.
    MailsMissCell();
    ~MailsMissCell() override;

    bool init(const std::string& power, const std::string& survived, const std::string& dead, const std::string& total);

    RVLabel* getFightNumLabel() const { return m_fightNumLabel; }
    RVLabel* getSoldierNumLabel() const { return m_soldierNumLabel; }
    RVLabel* getHurtNumLabel() const { return m_hurtNumLabel; }
    RVLabel* getLastNumLabel() const { return m_lastNumLabel; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<RVLabel> m_fightLabel;
    SafeObject<RVLabel> m_fightNumLabel;
    SafeObject<RVLabel> m_soldierLabel;
    SafeObject<RVLabel> m_soldierNumLabel;
    SafeObject<RVLabel> m_hurtLabel;
    SafeObject<RVLabel> m_hurtNumLabel;
    SafeObject<RVLabel> m_lastLabel;
    SafeObject<RVLabel> m_lastNumLabel;
};
