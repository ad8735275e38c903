// Values of the web services' forms and queries, percent-encoded so that no value can add a field of its own.
#pragma once

#include <string>
#include <string_view>

namespace online {

/// The value with every byte but the unreserved ones (letters, digits, "-", "_", ".", "~") as "%XX".
std::string formValue(std::string_view value);

} // namespace online
