// Stands beside the staged battle of the tutorial: the battle flag that holds the level-up window back, the facing
// whose frames exist, and the switch into the battle scene.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"

#include <string>

class FightManager : public engine::Ref {
public:
    /// The scene that the switch into the battle asks for.
    static constexpr int kBattleScene = 2;

    static FightManager* shared();
    ~FightManager() override;

    virtual engine::Array* getBattleRoles() const { return m_battleRoles; }
    virtual void setBattleRoles(engine::Array* roles) { m_battleRoles = roles; }
    virtual engine::String* getRoomId() const { return m_roomId; }
    virtual void setRoomId(engine::String* roomId) { m_roomId = roomId; }
    virtual engine::Array* getArrAttackers() const { return m_arrAttackers; }
    virtual void setArrAttackers(engine::Array* attackers) { m_arrAttackers = attackers; }
    virtual engine::Array* getArrDefenders() const { return m_arrDefenders; }
    virtual void setArrDefenders(engine::Array* defenders) { m_arrDefenders = defenders; }

    /// Soldiers are drawn facing west only: an east-side facing turns into its west mirror.
    static std::string getWalkDirection(const std::string& direction);
    void goToFight(engine::Ref* sender);
    /// Takes the report of a monster attack's mail; nothing is made of it.
    void mailFightReport(const std::string& report) {}

    /// Read by the main controller; nothing sets it.
    bool inBattle = false;

private:
    FightManager() = default;

    SafeObject<engine::Array> m_battleRoles;
    SafeObject<engine::String> m_roomId;
    SafeObject<engine::Array> m_arrAttackers;
    SafeObject<engine::Array> m_arrDefenders;
};
