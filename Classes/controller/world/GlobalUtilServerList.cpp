// The kingdom list: one record per kingdom, placed on a square spiral around the kingdom map's centre.
#include "controller/world/GlobalUtil.h"

#include "Ext/RVUsualMeths.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include <cmath>

namespace {

/// Kingdoms a ring of the map holds, for sizing it.
constexpr int kKingdomsPerRing = 9;
constexpr int kMapMargin = 4;
constexpr int kTileVariants = 6;

/// The cursor of the spiral: up one, left one, down two, right two, up three and so on (up meaning y - 1).
class Spiral {
public:
    explicit Spiral(engine::Vec2 start) : m_cursor(start) {}

    // Moves one tile along the current leg and turns when the leg is full. m_run stays even and
    // grows after each leg up: with 2 the legs down and right take 2 steps and the next leg up 3,
    // then m_run becomes 4 and the leg left takes 3 as well.
    void step()
    {
        int limit = 0;
        switch (m_direction) {
        case 0:
            m_cursor.y -= 1;
            limit = m_run + 1;
            break;
        case 1:
            m_cursor.x -= 1;
            limit = m_run - 1;
            break;
        case 2:
            m_cursor.y += 1;
            limit = m_run;
            break;
        default:
            m_cursor.x += 1;
            limit = m_run;
            break;
        }
        // The counter holds the steps of this leg so far, counting the one just taken.
        if (m_count == limit) {
            m_count = 0;
            m_direction = (m_direction + 1) % 4;
            if (m_direction == 1) {
                m_run = m_run / 2 * 2 + 2;
            }
        }
        ++m_count;
    }

    engine::Vec2 at() const { return m_cursor; }

private:
    engine::Vec2 m_cursor;
    int m_direction = 0;
    int m_run = 0;
    // Starts at 1 because step compares the count after it has moved.
    int m_count = 1;
};

} // namespace

void GlobalUtil::parseServerListHandle(engine::Ref* reply)
{
    const engine::Dictionary* dict = RVUsualMeths::dynamciCaseDict(reply);
    const auto* list = dict->objectAs<engine::Array>("list");
    if (!list) {
        return;
    }
    std::vector<ServerListInfo>& kingdoms = WorldNewManager::getInstance()->serverList;
    // Kingdoms already stored count too. A total of 20 gives 3 rings, a side of 4 + 4 = 8 that is
    // halved to 4, and a middle of 6, so the spiral starts at (5, 6), one tile left of the centre.
    const auto total = static_cast<int>(kingdoms.size() + list->count());
    const int rings = (total + kKingdomsPerRing - 1) / kKingdomsPerRing;
    int side = static_cast<int>(std::ceil(std::sqrt(4.0 * rings))) + kMapMargin;
    side = (side + 1) / 2;
    const int middle = 3 * side / 2;
    const engine::Vec2 centre(static_cast<float>(middle), static_cast<float>(middle));
    Spiral spiral(engine::Vec2(static_cast<float>(middle - 1), static_cast<float>(middle)));
    // Walks past the places of the stored kingdoms, so that new ones go on along the spiral. The
    // cursor then stands at the first free place, which is why the first new kingdom below takes
    // no step.
    for (size_t i = 0; i < kingdoms.size(); ++i) {
        spiral.step();
    }
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    bool first = true;
    for (const auto& element : *list) {
        const auto* entry = dynamic_cast<const engine::Dictionary*>(element.get());
        // An element that is not a dictionary is passed over without using up a place.
        if (!entry) {
            continue;
        }
        ServerListInfo kingdom{
            .id = dict_read::integer(entry, "id"),
            .name = dict_read::text(entry, "name"),
            .hot = dict_read::flag(entry, "hot"),
            .banner = dict_read::text(entry, "banner"),
            .kingAllianceName = dict_read::text(entry, "kingAllianceName"),
            .allianceIcon = dict_read::text(entry, "allianceIcon"),
            .kingName = dict_read::text(entry, "kingName"),
            .abbr = dict_read::text(entry, "abbr"),
        };
        if (kingdom.banner.empty()) {
            kingdom.banner = "UN";
        }
        if (kingdom.id == player.serverId) {
            player.serverName = kingdom.name;
        }
        if (!first) {
            spiral.step();
        }
        first = false;
        const engine::Vec2 place = spiral.at();
        const int dx = static_cast<int>(centre.x - place.x);
        const int dy = static_cast<int>(centre.y - place.y);
        // The second remainder brings negative sums into 0 to 5 before 1 is added: dx -2 and dy -3
        // give -5, then 1, so variant 2. The spiral's first place, with dx 1 and dy 0, gets
        // variant 5.
        kingdom.tileVariant = (((2 * dy + dx + 3) % kTileVariants) + kTileVariants) % kTileVariants + 1;
        kingdom.x = static_cast<int>(place.x);
        kingdom.y = static_cast<int>(place.y);
        kingdoms.push_back(std::move(kingdom));
    }
}
