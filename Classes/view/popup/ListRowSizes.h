// Row sizes of the alliance help list, the alliance member list and the kingdom's official-selection list, and the
// rule by which the two member lists size their rows.
#pragma once

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"

#include <cstddef>
#include <cstdint>

/// Every row of the alliance help-request list.
inline constexpr engine::Size HELP_CELL_SIZE{620.0F, 140.0F};

/// The alliance member list: rank titles (and the default row), rows of one or two members, and the first member
/// row under a title.
inline constexpr engine::Size MEMBER_TITLE_SIZE{640.0F, 70.0F};
inline constexpr engine::Size MEMBER_ROW_SIZE{640.0F, 140.0F};
inline constexpr engine::Size MEMBER_FIRST_ROW_SIZE{640.0F, 145.0F};

/// The official-selection list, sized by the member list's rule.
inline constexpr engine::Size OFFICIAL_TITLE_SIZE{640.0F, 70.0F};
inline constexpr engine::Size OFFICIAL_ROW_SIZE{640.0F, 140.0F};
inline constexpr engine::Size OFFICIAL_FIRST_ROW_SIZE{640.0F, 145.0F};

/// The three sizes that a member list's rule chooses from.
struct MemberRowSizes {
    engine::Size title;
    engine::Size row;
    engine::Size firstRow;
};

inline constexpr MemberRowSizes MEMBER_LIST_SIZES{MEMBER_TITLE_SIZE, MEMBER_ROW_SIZE, MEMBER_FIRST_ROW_SIZE};
inline constexpr MemberRowSizes OFFICIAL_LIST_SIZES{OFFICIAL_TITLE_SIZE, OFFICIAL_ROW_SIZE, OFFICIAL_FIRST_ROW_SIZE};

/// A row holding a single entry of this rank is the lists' tall notice row.
inline constexpr int32_t kNoticeRowRank = -99;
inline constexpr engine::Size kNoticeRowSize{640.0F, 390.0F};

/// The size of row `index` of a member list whose rows are arrays of one or two entries; each rank group opens
/// with a row holding its title entry. `Entry` offers `getIsTitle` and `getRank`. The zero size for an index past
/// the end, a row that is no array, an empty row, or a row of three or more that follows no title.
template <class Entry>
engine::Size memberListRowSize(const engine::Array* rows, size_t index, const MemberRowSizes& sizes)
{
    const auto* row = rows && index < rows->count() ? rows->objectAt<engine::Array>(index) : nullptr;
    if (!row || row->empty()) {
        return {};
    }
    const auto isTitle = [](const Entry* entry) { return entry && entry->getIsTitle(); };
    const Entry* first = row->objectAt<Entry>(0);
    if (index > 0) {
        const auto* previous = rows->objectAt<engine::Array>(index - 1);
        if (previous && previous->count() == 1) {
            const Entry* above = previous->objectAt<Entry>(0);
            if (isTitle(above) && isTitle(first)) {
                return sizes.title;
            }
            if (isTitle(above)) {
                return sizes.firstRow;
            }
        }
    }
    constexpr size_t kPair = 2;
    if (row->count() == kPair) {
        return sizes.row;
    }
    if (row->count() == 1) {
        if (first && first->getRank() == kNoticeRowRank) {
            return kNoticeRowSize;
        }
        return isTitle(first) ? sizes.title : sizes.row;
    }
    return {};
}
