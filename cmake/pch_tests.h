// The precompiled header of the tests that see only the standard library and the engine's or the tools' own headers.
#pragma once
#include "pch_std.h"
#include <filesystem>
#include <fmt/printf.h>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
