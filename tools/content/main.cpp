// rvcontent: builds the game's content from its text sources. Run by the build; exits non-zero when a source is
// refused, with one line per problem naming its file and line.
#include "tools/content/Builder.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>

int main(int argc, char** argv)
{
    CLI::App app{"Builds the game's content (tables, texts, sheets, fonts, the world map, layouts) from content/."};
    std::string source;
    std::string out;
    bool quiet = false;
    app.add_option("--source", source, "the content sources")->required();
    app.add_option("--out", out, "where the built content goes")->required();
    app.add_flag("--quiet", quiet, "print only problems");
    CLI11_PARSE(app, argc, argv);

    content::Problems problems;
    const content::BuildSummary summary = content::build(source, out, problems);
    for (const content::Problem& problem : problems.list()) {
        fmt::print(stderr, "{}\n", problem.text());
    }
    if (!problems.empty()) {
        fmt::print(stderr, "rvcontent: {} problem{}; the content was not fully built\n", problems.size(),
                   problems.size() == 1 ? "" : "s");
        return 1;
    }
    if (!quiet) {
        fmt::print("rvcontent: {}\n", summary.text());
    }
    return 0;
}
