#pragma once
// The one placeholder of the tree: a call into a class that is not written yet. It logs once for each name, with the
// arguments that its caller computed, and does nothing else. Whoever writes the class replaces every such call.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace notyet {
/// True the first time it is asked about `what`.
bool firstCall(std::string_view what);
/// Writes the one log line of `what`.
void report(std::string_view what, const std::string& arguments);

template <class T>
std::string describe(const T& value)
{
    if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", value);
    } else if constexpr (std::is_pointer_v<T>) {
        return fmt::format("{}", static_cast<const void*>(value));
    } else {
        return "<value>";
    }
}
} // namespace notyet

template <class... Args>
void notYetBuilt(std::string_view what, const Args&... args)
{
    if (!notyet::firstCall(what)) {
        return;
    }
    std::string arguments;
    ((arguments += (arguments.empty() ? "" : ", ") + notyet::describe(args)), ...);
    notyet::report(what, arguments);
}
