// The one format in which every benchmark states its figures, so that `./run bench` can gather them into one table.
//
// Each figure is a line of its own on standard output, tab-separated:
//
//     @row  <bench>  <name>  <figure>  <unit>  <target>  <baseline>  <met|missed|->
//
// The baseline is a reference measured in the same run on the same machine (an empty scene's frame, a bare GL loop,
// a small table); "-" when a figure has none. A `@note` line carries what the reader should know about the machine
// or the run. Everything else a benchmark prints is detail for its own log.
//
// Started with `--gate`, a benchmark states only the figures that a busy machine does not move: memory, draw calls,
// heap allocations, counts and yes-or-no checks. It skips the rounds that only time, and runs the steps that those
// figures measure as long as they need; a figure in a unit of time is not stated at all.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace bench {

/// What a figure is held to.
struct Target {
    enum class Kind { None, AtMost, Below, AtLeast, Exactly };
    Kind kind = Kind::None;
    double value = 0;

    static Target none() { return {}; }
    static Target atMost(double v) { return {Kind::AtMost, v}; }
    static Target below(double v) { return {Kind::Below, v}; }
    static Target atLeast(double v) { return {Kind::AtLeast, v}; }
    static Target exactly(double v) { return {Kind::Exactly, v}; }

    bool metBy(double figure) const
    {
        switch (kind) {
        case Kind::None:
            return true;
        case Kind::AtMost:
            return figure <= value;
        case Kind::Below:
            return figure < value;
        case Kind::AtLeast:
            return figure >= value;
        case Kind::Exactly:
            return figure == value;
        }
        return false;
    }
};

/// Whether this run is the gate (see above).
inline bool& gateRun()
{
    static bool on = false;
    return on;
}

/// Takes `--gate` out of the arguments, so that the rest reads them as before, and turns the gate on if it was
/// there.
inline void readGateFlag(int& argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--gate")
            gateRun() = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
}

/// A figure in this unit is a time or a share of one, which a busy machine moves.
inline bool isTimed(std::string_view unit)
{
    return unit == "ms" || unit == "us" || unit == "ns" || unit == "%" || unit == "x";
}

/// Rows missed so far; the benchmark's exit status.
inline int& misses()
{
    static int count = 0;
    return count;
}

/// The figure in as many decimals as its unit deserves.
inline std::string formatFigure(double value, std::string_view unit)
{
    if (std::isnan(value))
        return "-";
    int decimals = 0;
    if (unit == "ms" || unit == "%" || unit == "x")
        decimals = 2;
    else if (unit == "MB" || unit == "us" || unit == "ns")
        decimals = 1;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

inline std::string formatTarget(const Target& target, std::string_view unit)
{
    static constexpr const char* kSigns[] = {"", "<= ", "< ", ">= ", "= "};
    if (target.kind == Target::Kind::None)
        return "-";
    return kSigns[static_cast<int>(target.kind)] + formatFigure(target.value, unit);
}

/// Tabs and line ends would break the row apart.
inline std::string cell(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c == '\t' || c == '\n')
            c = ' ';
    return out;
}

/// States one figure; a missed target counts against the benchmark.
inline bool row(std::string_view name, double figure, std::string_view unit, const Target& target,
                double baseline = NAN)
{
    if (gateRun() && isTimed(unit))
        return true;
    const bool met = !std::isnan(figure) && target.metBy(figure);
    if (!met)
        ++misses();
    std::printf("@row\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", program_invocation_short_name, cell(name).c_str(),
                formatFigure(figure, unit).c_str(), cell(unit).c_str(), formatTarget(target, unit).c_str(),
                formatFigure(baseline, unit).c_str(),
                target.kind == Target::Kind::None && met ? "-"
                : met                                    ? "met"
                                                         : "missed");
    std::fflush(stdout);
    return met;
}

/// A yes-or-no figure that must be yes.
inline bool check(std::string_view name, bool kept)
{
    if (!kept)
        ++misses();
    std::printf("@row\t%s\t%s\t%s\t\tyes\t-\t%s\n", program_invocation_short_name, cell(name).c_str(),
                kept ? "yes" : "no", kept ? "met" : "missed");
    std::fflush(stdout);
    return kept;
}

/// What the reader of the table should know about the machine or the run.
inline void note(std::string_view text)
{
    std::printf("@note\t%s\t%s\n", program_invocation_short_name, cell(text).c_str());
    std::fflush(stdout);
}

} // namespace bench
