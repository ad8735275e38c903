#include "controller/city/TalentNewManager.h"

TalentNewManager* TalentNewManager::getInstance()
{
    static TalentNewManager instance;
    return &instance;
}

int TalentNewManager::getTalentLevel(int talentId) const
{
    const auto found = talents.find(talentId);
    return found == talents.end() ? 0 : found->second.level;
}
