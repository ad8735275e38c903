// Made by the build from build-settings.ini; edit that file, not this one.
#pragma once

#include <string_view>

namespace build_settings {

// Gives the program its build-time settings as views over string literals, which live as long as
// the program; inline lets the units that include them share one definition. The driver copies the
// version texts and the credential into strings of its own before handing them on.
inline constexpr std::string_view kConfigUrl = "https://config.ravenmoor.example";
inline constexpr std::string_view kCredential = "4071935528160";
inline constexpr std::string_view kBindServiceUrl = "https://bind.ravenmoor.example";
inline constexpr std::string_view kPackageUrl = "http://packages.ravenmoor.example";
inline constexpr std::string_view kPackUrl = "http://packages.ravenmoor.example/dmonster/";
inline constexpr std::string_view kBindSigningText = "RvmQuickSign7Hx2LpW9eT";
inline constexpr std::string_view kBindAppId = "880417263359104277";
inline constexpr std::string_view kPasswordSalt = "Quorvalind";
inline constexpr std::string_view kTranslationHost = "translate.ravenmoor.example";
inline constexpr std::string_view kAppVersion = "1.0.0";
inline constexpr std::string_view kAppVersionCode = "1";

} // namespace build_settings
