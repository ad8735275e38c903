# The settings of the build (build-settings.ini) as a generated header: target rv_settings, BuildSettings.h.
set(RV_SETTINGS_FILE ${CMAKE_SOURCE_DIR}/build-settings.ini)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RV_SETTINGS_FILE})
file(STRINGS ${RV_SETTINGS_FILE} rv_settings_lines)
set(rv_settings_body "")
foreach(line IN LISTS rv_settings_lines)
    if(line MATCHES "^[ \t]*(#|$)")
        continue()
    endif()
    if(NOT line MATCHES "^[ \t]*([a-z_]+)[ \t]*=[ \t]*(.*[^ \t])[ \t]*$")
        message(FATAL_ERROR "build-settings.ini: not a `key = value` line: ${line}")
    endif()
    set(key ${CMAKE_MATCH_1})
    set(value ${CMAKE_MATCH_2})
    if(value MATCHES "[\"\\\\]")
        message(FATAL_ERROR "build-settings.ini: ${key} holds a quotation mark or backslash")
    endif()
    # config_url -> kConfigUrl
    string(REPLACE "_" ";" parts ${key})
    set(name "k")
    foreach(part IN LISTS parts)
        string(SUBSTRING ${part} 0 1 first)
        string(SUBSTRING ${part} 1 -1 rest)
        string(TOUPPER ${first} first)
        string(APPEND name ${first}${rest})
    endforeach()
    string(APPEND rv_settings_body "inline constexpr std::string_view ${name} = \"${value}\";\n")
endforeach()
set(rv_settings_dir ${CMAKE_BINARY_DIR}/generated/settings)
file(CONFIGURE OUTPUT ${rv_settings_dir}/BuildSettings.h CONTENT
"// Made by the build from build-settings.ini; edit that file, not this one.
#pragma once

#include <string_view>

namespace build_settings {

${rv_settings_body}
} // namespace build_settings
")
add_library(rv_settings INTERFACE)
target_include_directories(rv_settings INTERFACE ${rv_settings_dir})
