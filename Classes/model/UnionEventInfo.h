// One entry of the alliance's event log, and the line of text that describes it.
#pragma once

#include "Ext/SafeObject.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class Dictionary;
}

class UnionEventInfo : public engine::Ref, public engine::Creatable<UnionEventInfo> {
public:
    /// The type of the alliance announcement entry.
    static constexpr int32_t kAnnouncementType = 5;

    void parse(const engine::Dictionary* event);
    /// The entry's line, from the template of its type.
    std::string getContent();

    virtual engine::Array* getParams() const { return m_params.getObject(); }
    virtual void setParams(engine::Array* params) { m_params = params; }
    virtual bool init() { return true; }

    /// "ct" without its fraction.
    int32_t time = 0;
    int32_t type = 0;
    int32_t positionX = 0;
    int32_t positionY = 0;
    /// The announcement's text.
    std::string text;
    bool mark = false;
    /// "ct" exactly as sent.
    std::string key;

private:
    /// Text objects p0, p1, ...
    SafeObject<engine::Array> m_params;
};
