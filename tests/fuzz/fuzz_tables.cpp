// The configuration tables: a file in its wrapper (tag, Base64 XML, digest), unwrapped, parsed and taken into the
// store, then read the ways the game reads it. An input whose first byte is odd is the whole file; otherwise the
// rest of it is the XML, wrapped here as the content builder wraps it, so that the parser is reached past the
// digest.
#include "fuzz/support/FuzzSupport.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVDigest.h"
#include "Ext/RVFileIntegrity.h"

#include "engine/base/Base64.h"
#include "engine/base/Dictionary.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string wrap(std::string_view xml)
{
    const std::string body = engine::base64::encode(xml);
    return std::string(RVFileIntegrity::kTag) + body +
           rvdigest::md5Hex(std::string_view(body).substr(0, body.size() / 2));
}

const std::string& tablePath()
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz-table-" + std::to_string(getpid()) + ".xml")).string();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    if (size == 0) {
        return 0;
    }
    const std::string_view rest = fuzz::text(data + 1, size - 1);
    const bool whole = (data[0] & 1) != 0;
    const std::string file = whole ? std::string(rest) : wrap(rest);
    std::ofstream(tablePath(), std::ios::binary | std::ios::trunc) << file;

    RVConfigAnalyzer* store = RVConfigAnalyzer::getInstance();
    if (store->initWithConfigFile(tablePath())) {
        engine::Dictionary* table = store->getGroupDictByKey(store->getLastTableName());
        fuzz::require(table != nullptr, "a table taken in can be found by its name");
        for (const engine::Dictionary::Entry& row : *table) {
            fuzz::require(store->getDictByKey(row.key) != nullptr, "a row can be found by its id");
        }
        (void)store->getSpecialCityDict("1010");
    }
    RVConfigAnalyzer::clean();
    std::filesystem::remove(tablePath());
    fuzz::endFrame();
    return 0;
}
