// The configuration tables: looking a row up by id and a table up by name (hash look-ups, never a scan), and the
// time that one large table takes to read, check, decode and parse.
#include "Report.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVDigest.h"

#include "engine/base/Base64.h"
#include "engine/io/FileUtils.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int kRows = 10'000;
constexpr int kFirstId = 200'000;

/// A wrapped "items" table of `rows` rows, as the content builder writes it.
std::filesystem::path writeItemsTable(int rows)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<Group name=\"items\">\n";
    for (int i = 0; i < rows; ++i) {
        xml += fmt::format(
            R"(  <row id="{}" type="{}" type2="{}" color="{}" icon="item_{:03}" name="{}" lang_des="{}" para1="{}" show="0" iconType="1" iconNum="{}"/>)",
            kFirstId + i, i % 5 + 1, i % 40, i % 6, i % 200, 300000 + i, 310000 + i, i * 10, i);
        xml += '\n';
    }
    xml += "</Group>\n";
    const std::string body = engine::base64::encode(xml);
    const std::string wrapped =
        "AesEncrypt" + body + rvdigest::md5Hex(std::string_view(body).substr(0, body.size() / 2));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("rv-bench-tables-{}", ::getpid());
    std::filesystem::create_directories(folder / "xmlData");
    std::ofstream(folder / "xmlData" / "items.xml", std::ios::binary) << wrapped;
    engine::FileUtils::getInstance().setSearchPaths({folder.string()});
    return folder;
}

class TableStore : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override
    {
        if (m_folder.empty()) {
            m_folder = writeItemsTable(kRows);
            RVConfigAnalyzer::getInstance()->initWithConfigFile("xmlData/items.xml");
        }
    }

private:
    std::filesystem::path m_folder;
};

BENCHMARK_DEFINE_F(TableStore, RowById)(benchmark::State& state)
{
    RVConfigAnalyzer* store = RVConfigAnalyzer::getInstance();
    std::vector<std::string> ids;
    for (int i = 0; i < kRows; i += 97) {
        ids.push_back(std::to_string(kFirstId + i));
    }
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getDictByKey(ids[next]));
        next = (next + 1) % ids.size();
    }
}
BENCHMARK_REGISTER_F(TableStore, RowById);

BENCHMARK_DEFINE_F(TableStore, RowInTableByKey)(benchmark::State& state)
{
    RVConfigAnalyzer* store = RVConfigAnalyzer::getInstance();
    const std::string lastId = std::to_string(kFirstId + kRows - 1);
    for (auto _ : state) {
        engine::Dictionary* table = store->getGroupDictByKey("items");
        benchmark::DoNotOptimize(table->objectForKey(lastId));
    }
}
BENCHMARK_REGISTER_F(TableStore, RowInTableByKey);

void LoadTenThousandRows(benchmark::State& state)
{
    const std::filesystem::path folder = writeItemsTable(kRows);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RVConfigAnalyzer::getInstance()->initWithConfigFile("xmlData/items.xml"));
    }
    state.counters["rows"] = kRows;
    std::filesystem::remove_all(folder);
}
BENCHMARK(LoadTenThousandRows)->Unit(benchmark::kMillisecond);

/// Seconds for a million look-ups by id in a store that holds `rows` rows.
double lookupSeconds(int rows)
{
    RVConfigAnalyzer::clean();
    const std::filesystem::path folder = writeItemsTable(rows);
    RVConfigAnalyzer* store = RVConfigAnalyzer::getInstance();
    store->initWithConfigFile("xmlData/items.xml");
    const std::string id = std::to_string(kFirstId + rows - 1);
    constexpr int kLookups = 1'000'000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLookups; ++i) {
        benchmark::DoNotOptimize(store->getDictByKey(id));
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::filesystem::remove_all(folder);
    return elapsed.count();
}

} // namespace

int main(int argc, char** argv)
{
    bench::readGateFlag(argc, argv);
    if (bench::gateRun()) {
        std::printf("every figure of this benchmark is a time; the gate states none\n");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The promise: a look-up does not scan, so a hundred times the rows cost about the same per look-up.
    constexpr double kAllowedRatio = 3.0;
    const double small = lookupSeconds(100);
    const double large = lookupSeconds(kRows);
    std::printf("  look-up by id: %.1f ns with 100 rows, %.1f ns with %d rows\n", small * 1000, large * 1000, kRows);
    // The baseline: the same look-up in a table of a hundred rows.
    const bool kept = bench::row("tables: look-up by id in 10,000 rows", large * 1000, "ns",
                                 bench::Target::atMost(small * 1000 * kAllowedRatio), small * 1000);
    return kept ? 0 : 1;
}
