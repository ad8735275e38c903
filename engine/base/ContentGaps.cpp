/*
 * Keeps one list of gaps for the whole process behind a mutex. Recording, reading and clearing
 * each take the lock before they touch the list, so threads may mix them.
 */
#include "engine/base/ContentGaps.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

struct Record {
    std::mutex mutex;
    std::vector<ContentGap> gaps;
};

// Made on first use, so a gap can be recorded even while other statics are being set up.
Record& record()
{
    static Record instance;
    return instance;
}

} // namespace

std::string ContentGap::describe() const
{
    return where.empty() ? fmt::format("missing {} \"{}\"", kind, name)
                         : fmt::format("missing {} \"{}\" ({})", kind, name, where);
}

void ContentGaps::record(std::string_view kind, std::string_view name, std::string_view where)
{
    ContentGap gap{std::string(kind), std::string(name), std::string(where)};
    // Qualified because the member function of the same name hides the free one here.
    Record& r = engine::record();
    std::lock_guard lock(r.mutex);
    // All three fields are compared, so one name wanted in two places makes two gaps.
    if (std::find(r.gaps.begin(), r.gaps.end(), gap) == r.gaps.end())
        r.gaps.push_back(std::move(gap));
}

std::vector<ContentGap> ContentGaps::all()
{
    Record& r = engine::record();
    std::lock_guard lock(r.mutex);
    // The copy is made while the lock is still held; the caller then owns it.
    return r.gaps;
}

void ContentGaps::clear()
{
    Record& r = engine::record();
    std::lock_guard lock(r.mutex);
    r.gaps.clear();
}

} // namespace engine
