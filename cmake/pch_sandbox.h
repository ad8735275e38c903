// The sandbox's precompiled header: the standard library, the protobuf runtime and the JSON reader.
#pragma once
#include "pch_std.h"
#include <google/protobuf/message.h>
#include <google/protobuf/repeated_field.h>
#include <nlohmann/json.hpp>
