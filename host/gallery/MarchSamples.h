// Marches of the player for the pictures that show them: each a march queue entry and the march record it stands for.
#pragma once

#include <initializer_list>

namespace host::march_samples {

/// One march: its queue id and type, its march id, its kind, its state and the name its queue row shows.
struct MarchRow {
    int qid;
    int type;
    const char* id;
    int marchType;
    int state;
    const char* name;
};

/// Puts each march under way: started 40 seconds ago, due in 80.
void putUnderWay(std::initializer_list<MarchRow> rows);

} // namespace host::march_samples
