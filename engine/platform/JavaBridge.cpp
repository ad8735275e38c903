/*
 * Holds the one installed bridge and stands in an absent one whenever there is none, so the
 * pointer behind get is not null.
 */
#include "engine/platform/JavaBridge.h"

namespace engine {

namespace {

/// Where there is no Java side at all: every method is missing.
class AbsentJavaBridge final : public JavaBridge {
public:
    std::optional<Value> callStatic(const std::string&, const std::string&, const std::string&,
                                    const std::vector<Value>&) override
    {
        return std::nullopt;
    }
};

std::unique_ptr<JavaBridge>& installed()
{
    static std::unique_ptr<JavaBridge> bridge = std::make_unique<AbsentJavaBridge>();
    return bridge;
}

} // namespace

// A bridge that does not override this answers as if the method could not be found.
std::optional<JavaBridge::Value> JavaBridge::callOnSingleton(const std::string&, const std::string&, const std::string&,
                                                             const std::string&, const std::vector<Value>&)
{
    return std::nullopt;
}

JavaBridge& JavaBridge::get()
{
    return *installed();
}

void JavaBridge::set(std::unique_ptr<JavaBridge> bridge)
{
    // The previous bridge is destroyed here, so a reference taken from get earlier must not be
    // used after a set.
    installed() = bridge ? std::move(bridge) : std::make_unique<AbsentJavaBridge>();
}

} // namespace engine
