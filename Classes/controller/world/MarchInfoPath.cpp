// Where a march is on its path: the line it is on, the time left on it and its point now.
#include "controller/world/GlobalUtil.h"
#include "model/MarchInfo.h"

namespace {

/// The running end of the first line that ends after `now`, if any.
std::optional<double> endOfCurrentLine(const MarchInfo& march, double now, int* index)
{
    // Lines run back to back from the start time, so each end is a running sum. With a start of
    // 100 and durations 10 and 20, the ends are 110 and 130.
    double runningEnd = march.startTime;
    for (size_t i = 0; i < march.lineTimes.size(); ++i) {
        runningEnd += march.lineTimes[i].duration;
        // Strictly later: at exactly 110 in that example the second line is already current, and a
        // line of no duration is never picked.
        if (runningEnd > now) {
            if (index) {
                *index = static_cast<int>(i);
            }
            return runningEnd;
        }
    }
    return std::nullopt;
}

} // namespace

int MarchInfo::getCurrentParadeLineIndex() const
{
    const double now = GlobalUtil::getTime();
    if (now >= endTime) {
        return 0;
    }
    int index = 0;
    // The index stays 0 when the durations add up to no more than the time now, as the helper then
    // leaves it untouched.
    endOfCurrentLine(*this, now, &index);
    return index;
}

double MarchInfo::getCurrentParadeLineTimeLeft() const
{
    const double now = GlobalUtil::getTime();
    if (lineTimes.size() <= 1) {
        // Without several lines the whole march counts as one, timed by its own end.
        return endTime - now;
    }
    if (now >= endTime) {
        return 1;
    }
    const std::optional<double> lineEnd = endOfCurrentLine(*this, now, nullptr);
    return lineEnd ? *lineEnd - now : 1;
}

double MarchInfo::getCurrentParadeLineTotalTime() const
{
    if (lineTimes.size() < 2) {
        return static_cast<double>(int64_t{endTime} - startTime);
    }
    // The index is below the size here, since it comes from a walk over these same entries or is
    // 0.
    return lineTimes[static_cast<size_t>(getCurrentParadeLineIndex())].duration;
}

void MarchInfo::getParadeCurrentLine(const engine::Vec2& start, const engine::Vec2& end, engine::Vec2& lineStart,
                                     engine::Vec2& lineEnd) const
{
    lineStart = start;
    lineEnd = end;
    if (lineTimes.size() <= 1) {
        return;
    }
    const auto index = static_cast<size_t>(getCurrentParadeLineIndex());
    const std::vector<engine::Vec2> path = GlobalUtil::getCrossPointAtRelicGroundHandle(start, end);
    // A line needs two neighbouring path points; with too few, the straight way from start to end
    // set above stands.
    if (index + 1 < path.size()) {
        lineStart = path[index];
        lineEnd = path[index + 1];
    }
}

engine::Vec2 MarchInfo::getCurrentParadePosition(const engine::Vec2& start, const engine::Vec2& end) const
{
    engine::Vec2 lineStart;
    engine::Vec2 lineEnd;
    getParadeCurrentLine(start, end, lineStart, lineEnd);
    const double total = getCurrentParadeLineTotalTime();
    // A line without duration is over as soon as it begins.
    const double done = total > 0 ? 1 - getCurrentParadeLineTimeLeft() / total : 1;
    // With a total of 20 and 5 left, done is 0.75, three quarters along the line.
    return lineStart + (lineEnd - lineStart) * static_cast<float>(done);
}

engine::Vec2 MarchInfo::getCurrentParadeLineLeft(const engine::Vec2& start, const engine::Vec2& end,
                                                 const engine::Vec2& current) const
{
    engine::Vec2 lineStart;
    engine::Vec2 lineEnd;
    getParadeCurrentLine(start, end, lineStart, lineEnd);
    // An offset from the given point to the end of the current line, not to the end of the march.
    return lineEnd - current;
}
