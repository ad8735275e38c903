// Property lists (the sheets' .plist files): any bytes parse to a tree or to nothing, and a parsed tree written back
// reads again as the same text.
#include "fuzz/support/FuzzSupport.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/PropertyList.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    const std::string_view xml = fuzz::text(data, size);
    engine::Ref* roots[] = {engine::plist::parseDictionary(xml, "fuzz.plist"),
                            engine::plist::parseArray(xml, "fuzz.plist")};
    for (engine::Ref* root : roots) {
        if (!root) {
            continue;
        }
        const std::string written = engine::plist::write(*root);
        engine::Ref* again = dynamic_cast<engine::Dictionary*>(root)
                                 ? static_cast<engine::Ref*>(engine::plist::parseDictionary(written, "written.plist"))
                                 : static_cast<engine::Ref*>(engine::plist::parseArray(written, "written.plist"));
        fuzz::require(again != nullptr, "a written property list reads again");
        fuzz::require(engine::plist::write(*again) == written, "a written property list reads as itself");
    }
    fuzz::endFrame();
    return 0;
}
