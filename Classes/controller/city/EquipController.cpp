/*
 * Keeps the player's pieces in one map by id and derives the worn slots, bonus sums, filtered
 * lists and slot marks from it and from each piece's configuration row. Worn state is kept twice:
 * the slot table serves lookups and marks, while the bonus sums go by each piece's own worn flag.
 * clearEquipWearMap has to run before a piece can be worn, since it creates the slot sets. Free
 * draws follow a separate path: the first question sends a request and answers false, and later
 * ones compare the stored reply with world time.
 */
#include "controller/city/EquipController.h"

#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "engine/base/String.h"

#include "DceEquipGain.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"
#include "WireAccess.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace {

constexpr float kHundredth = 0.01F;
/// The bonus columns of a piece: "baseAtt1No" … for bonus 1 and 2.
constexpr int kBonuses = 2;
constexpr std::array<const char*, 3> kGradePictures = {"zhuangbei_a.png", "zhuangbei_s.png", "zhuangbei_ss.png"};
/// Draw kind 1 is free once the player has been registered long enough, until its first free draw.
constexpr int kFirstDrawKind = 1;
constexpr int kDailyDrawKind = 0;

// Reads the configuration row only; level, id and the worn flag belong to the server's record in
// `equip` and cannot be had this way.
int column(const EquipStructure* piece, const std::string& name)
{
    return dict_read::integer(piece->equipRow.getObject(), name);
}

// Compares as numbers, not as text. An empty list matches nothing, so a filter given no values
// keeps no piece.
bool listed(const std::vector<std::string>& values, int value)
{
    return std::any_of(values.begin(), values.end(),
                       [value](const std::string& text) { return engine::String(text).intValue() == value; });
}

} // namespace

EquipController::EquipController() : equipMap(engine::Dictionary::create()), equipEffects(engine::Dictionary::create())
{
}

EquipController* EquipController::getInstance()
{
    static EquipController instance;
    return &instance;
}

int EquipStructure::getPrice()
{
    // A computed price of 0 also counts as known; only the initial -1 leads to a lookup.
    if (price >= 0) {
        return price;
    }
    const engine::Dictionary* levels = record_services::table("equipLevelup");
    const auto* row = levels ? levels->objectAs<engine::Dictionary>(std::to_string(equip.level())) : nullptr;
    // The level picks the row and the quality picks the column: a piece of quality 3 at level 12
    // reads "worthSil3" from row "12".
    price = dict_read::integer(row, fmt::format("worthSil{}", column(this, "quality")));
    return price;
}

bool EquipStructure::isSpecialSign() const
{
    return column(this, "att2_lv") > 0;
}

std::string EquipStructure::getSpecialSingn() const
{
    return EquipController::getSpecialSprName(column(this, "att2_lv"));
}

// Clears both holders, because the slots keep their own references and would otherwise go on
// wearing pieces that are no longer in the map. The bonus sums stay as they were until
// updateEquipEffect runs.
void EquipController::clearEquipWearMap()
{
    equipMap->removeAllObjects();
    wearMap.clear();
    for (int soldierType = 1; soldierType <= kSoldierTypes; ++soldierType) {
        wearMap[soldierType] = EquipWear::create();
    }
}

EquipWear* EquipController::getEquipBySoldierType(int soldierType) const
{
    const auto found = wearMap.find(soldierType);
    return found == wearMap.end() ? nullptr : found->second.getObject();
}

// Filling the slot does not set the piece's worn flag, and the bonuses go by that flag, so it must
// be up to date before this call. The bonuses are recomputed even when no slot was filled.
EquipWear* EquipController::wearEquip(EquipStructure* piece)
{
    EquipWear* wear = piece ? getEquipBySoldierType(column(piece, "soldier")) : nullptr;
    if (wear) {
        wear->wearEquipAt(column(piece, "type"), piece);
    }
    updateEquipEffect();
    return wear;
}

void EquipController::updateEquipEffect()
{
    // Starts from nothing, so that repeated calls do not add the same bonuses twice.
    equipEffects->removeAllObjects();
    const std::vector<std::string> soldierTypes = {"1", "2", "3", "4"};
    const std::vector<std::string> qualities = {"0", "1", "2", "3", "4", "5"};
    for (const EquipStructure* piece : getFilterEquips(soldierTypes, qualities, EQUIPE_SHOWMODEL_WORN)) {
        for (int bonus = 1; bonus <= kBonuses; ++bonus) {
            const int effectId = column(piece, fmt::format("baseAtt{}No", bonus));
            const int base = column(piece, fmt::format("baseAtt{}Val", bonus));
            const int perLevel = column(piece, fmt::format("lvAtt{}Val", bonus));
            const auto* present = equipEffects->objectAs<engine::String>(effectId);
            // Level 1 grants the base alone. With base 100 and 20 per level, a level 5 piece gives
            // 100 + 4 * 20 = 180; if another piece already put 50 under the same effect id, 230 is
            // stored.
            const int sum = (present ? present->intValue() : 0) + base + (piece->equip.level() - 1) * perLevel;
            equipEffects->setObject(engine::String::create(std::to_string(sum)), effectId);
        }
    }
}

// Turns the stored hundredths into the real figure: 250 is returned as 2.5. An effect that no worn
// piece grants is 0.
float EquipController::getEquipEffect(int effectId) const
{
    const auto* found = equipEffects->objectAs<engine::String>(effectId);
    return found ? static_cast<float>(found->intValue()) * kHundredth : 0.0F;
}

// The result follows the map's order. Its pointers hold no reference, so they must not be kept
// beyond the life of the pieces in the map or slots.
std::vector<EquipStructure*> EquipController::getFilterEquips(const std::vector<std::string>& soldierTypes,
                                                              const std::vector<std::string>& qualities, int mode) const
{
    std::vector<EquipStructure*> kept;
    for (const engine::Dictionary::Entry& entry : *equipMap) {
        auto* piece = dynamic_cast<EquipStructure*>(entry.value.get());
        if (!piece) {
            continue;
        }
        // Any mode other than these two, such as EQUIPE_SHOWMODEL_ALL, passes regardless of the
        // worn flag.
        if ((mode == EQUIPE_SHOWMODEL_WORN && piece->equip.iswear() == 0) ||
            (mode == EQUIPE_SHOWMODEL_STORED && piece->equip.iswear() == 1)) {
            continue;
        }
        if (listed(soldierTypes, column(piece, "soldier")) && listed(qualities, column(piece, "quality"))) {
            kept.push_back(piece);
        }
    }
    return kept;
}

std::vector<std::string> EquipController::getEquipNewStatus(int soldierType) const
{
    enum Mark { kNothing = 0, kPieceForEmptySlot = 1, kBetterPiece = 2 };
    std::vector<std::string> marks;
    const EquipWear* wear = getEquipBySoldierType(soldierType);
    for (int slot = 1; slot <= kSlotTypes; ++slot) {
        // The worn piece sets the mark to beat. For an empty slot it stays at quality 0 and level
        // 0, so even a quality 0 piece of level 1 qualifies.
        int bestQuality = 0;
        int bestLevel = 0;
        int bestId = 0;
        bool worn = false;
        if (wear) {
            if (const auto found = wear->slots.find(slot); found != wear->slots.end() && found->second) {
                bestQuality = column(found->second, "quality");
                bestLevel = found->second->equip.level();
                worn = true;
            }
        }
        for (const engine::Dictionary::Entry& entry : *equipMap) {
            const auto* piece = dynamic_cast<const EquipStructure*>(entry.value.get());
            if (!piece || column(piece, "soldier") != soldierType || column(piece, "type") != slot) {
                continue;
            }
            const int quality = column(piece, "quality");
            const int level = piece->equip.level();
            // Quality decides before level: against a worn piece of quality 3 and level 10,
            // quality 4 at level 1 is better. Equal pieces do not count, so the worn piece never
            // beats itself.
            if (quality > bestQuality || (quality == bestQuality && level > bestLevel)) {
                bestQuality = quality;
                bestLevel = level;
                bestId = piece->equip.id();
            }
        }
        Mark mark = kNothing;
        // The id is still 0 when no owned piece beat the starting mark.
        if (bestId > 0) {
            mark = worn ? kBetterPiece : kPieceForEmptySlot;
        }
        marks.push_back(std::to_string(mark));
    }
    return marks;
}

std::string EquipController::getSpecialSprName(int grade)
{
    if (grade < 1 || grade > static_cast<int>(kGradePictures.size())) {
        return {};
    }
    return kGradePictures.at(static_cast<size_t>(grade - 1));
}

bool EquipController::haveFreeTime()
{
    // When nothing was requested yet, the first call sends the request and the second finds an
    // empty reply, so one request goes out and the answer is false.
    return haveFreeTimeByIndex(0) || haveFreeTimeByIndex(1);
}

bool EquipController::haveFreeTimeByIndex(int kind)
{
    if (!gainRequested) {
        init();
        return false;
    }
    // Also covers the time between request and reply, when the list is still empty.
    if (gainInfo.freetime_size() < kDrawKinds || kind < 0 || kind >= kDrawKinds) {
        return false;
    }
    const engine::Dictionary* draws = record_services::table("equipGain");
    // The rows count from 1, so draw kind 0 reads row "1".
    const auto* row = draws ? draws->objectAs<engine::Dictionary>(std::to_string(kind + 1)) : nullptr;
    if (!row) {
        return false;
    }
    WorldData* world = WorldData::shared();
    const int64_t now = world->getWorldTime();
    const int64_t startedWaiting = gainInfo.freetime(kind);
    // With a wait begun at 1000 and a "freeTime" of 300, 100 seconds remain at 1200, and the draw
    // is free from 1300 on.
    const int64_t remaining = startedWaiting + dict_read::integer(row, "freeTime") - now;
    if (kind == kFirstDrawKind && startedWaiting == 0) {
        // Never drawn free: the first wait counts from the player's registration.
        return dict_read::integer(row, "firsttime") + static_cast<int64_t>(world->playerInfo.registTime) - now <= 0;
    }
    if (kind == kDailyDrawKind) {
        // A reply without today's count says nothing of the daily limit: not free.
        const std::optional<int32_t> drawnToday = rvAt(gainInfo.todaycnt(), kDailyDrawKind);
        return drawnToday && *drawnToday < dict_read::integer(row, "maxTime") && remaining <= 0;
    }
    return remaining <= 0;
}

bool EquipController::init()
{
    DceEquipGain request;
    request.set_type(EquipGainOp::State);
    NetManager::getInstance()->SendMessage(kMessageId<DceEquipGain>, request, true);
    // Set on sending, not on the reply, so that repeated questions do not send again;
    // purgeAccountData resets it for the next account.
    gainRequested = true;
    return true;
}

EquipStructure* EquipController::getEquipById(int equipId) const
{
    return equipMap->objectAs<EquipStructure>(equipId);
}

// The piece must not be null, and its `equip` must be filled in first, because the key is read
// from it.
void EquipController::addEquip(EquipStructure* piece)
{
    equipMap->setObject(piece, piece->equip.id());
}

void EquipController::removeEquip(int equipId)
{
    equipMap->removeObjectForKey(static_cast<intptr_t>(equipId));
}

void EquipController::purgeAccountData()
{
    clearEquipWearMap();
    // Drops the empty slot sets just created, so getEquipBySoldierType returns none until
    // clearEquipWearMap runs again.
    wearMap.clear();
    equipEffects->removeAllObjects();
    gainInfo.Clear();
    wearInfo.Clear();
    gainRequested = false;
    gainReceived = false;
}
