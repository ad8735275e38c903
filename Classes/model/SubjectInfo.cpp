/*
 * Reads building slots and land tiles from their table rows and derives each one's display state
 * from its unlock or opened value.
 */
#include "model/SubjectInfo.h"

#include "engine/base/Dictionary.h"
#include "model/DictRead.h"

void subjectInfo::SetDataFromXml(const engine::Dictionary* row)
{
    position = dict_read::integer(row, "position");
    unlock = dict_read::integer(row, "unlock");
    hide = dict_read::integer(row, "hide");
    // Any other unlock value leaves the state as it was, which is 1 on a new record.
    if (unlock == 0) {
        state = 1;
    } else if (unlock == 1) {
        state = 2;
    }
}

void BigSubjectInfo::SetDataInfoFromXml(const engine::Dictionary* row)
{
    using dict_read::integer;
    id = integer(row, "id");
    opened = integer(row, "opened");
    silverCost = integer(row, "silver");
    woodCost = integer(row, "wood");
    stoneCost = integer(row, "stone");
    foodCost = integer(row, "food");
    ironCost = integer(row, "iron");
    level = integer(row, "level");
    number = integer(row, "number");
    code = dict_read::text(row, "code");
    // Opened 0 → closed, 1 → opened, 2 → the third state; other values keep the state.
    constexpr int32_t kStates[] = {1, 2, 16};
    // The range test also guards the index into the three-entry table.
    if (opened >= 0 && opened <= 2) {
        state = kStates[opened];
    }
}
