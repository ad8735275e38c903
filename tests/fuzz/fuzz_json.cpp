// JSON replies: any bytes parse to a value or to nothing, and every reading of a parsed value is safe.
#include "fuzz/support/FuzzSupport.h"

#include "engine/base/Json.h"

#include <string>

namespace {

/// How deep the walk goes into nested values; deeper nesting is parsed and left unread.
constexpr int kDeepestWalk = 64;

/// Reads the value every way a reply handler does, to a bounded depth.
void walk(const engine::Json& value, int depth)
{
    (void)value.asString("-");
    (void)value.asInt(-1);
    (void)value.asDouble(-1);
    (void)value.asBool(false);
    (void)value.getInt("code");
    (void)value.getString("message");
    (void)value.at(0);
    if (depth > kDeepestWalk) {
        return;
    }
    for (const std::string& key : value.keys()) {
        fuzz::require(value.has(key), "a listed key is present");
        walk(value.item(key), depth + 1);
    }
    for (size_t i = 0; i < value.size() && value.isArray(); ++i) {
        walk(value.at(i), depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    const std::optional<engine::Json> json = engine::Json::parse(fuzz::text(data, size), "fuzz");
    if (json) {
        walk(*json, 0);
        const std::string dumped = json->dump();
        const std::optional<engine::Json> again = engine::Json::parse(dumped, "dumped");
        fuzz::require(again.has_value(), "a dumped value parses again");
        fuzz::require(again->dump() == dumped, "a dumped value parses as itself");
    }
    return 0;
}
