// Files a newly arrived mail: pays its award, applies the items found while gathering, and puts it into its
// conversation, its report group or the list as a mail of its own.
#pragma once

namespace engine {
class Dictionary;
}

class PushPostData {
public:
    PushPostData() = delete;

    static void handleResponse(engine::Dictionary* mail);
};
