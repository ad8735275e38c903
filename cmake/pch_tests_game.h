// The precompiled header of the tests that build on the game: the game's own, with the test framework and the
// sandbox that the connection's tests and the journeys play against.
#pragma once
#include "pch_game.h"
#include "sandbox/Server.h"
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
