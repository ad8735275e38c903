// The game's precompiled header: the standard library, the engine and the protobuf runtime.
#pragma once
#include "pch_std.h"
#include <google/protobuf/message.h>
#include <google/protobuf/repeated_field.h>
