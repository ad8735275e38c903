/*
 * Copies one war record from its dictionary into the fields and notes whether the player's
 * alliance was the attacker.
 */
#include "model/UnionFightDataInfo.h"

#include "engine/base/Dictionary.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

void UnionFightDataInfo::analysisInfo(const engine::Dictionary* record)
{
    m_type = dict_read::integer(record, "type");
    m_attackAlliance = m_attAsn = dict_read::text(record, "attackAlliance");
    m_defAlliance = m_defAsn = dict_read::text(record, "defenceAlliance");
    m_attackName = dict_read::text(record, "attackUserName");
    m_defName = dict_read::text(record, "defenceUserName");
    m_time = static_cast<double>(dict_read::integer(record, "time"));
    m_win = dict_read::integer(record, "result");
    // Compares short names, not ids, and is not recomputed if the player's alliance changes later.
    m_selfIsAtt = m_attackAlliance == WorldData::shared()->playerInfo.alliance.abbr;
}
