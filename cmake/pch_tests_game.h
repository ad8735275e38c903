// The precompiled header of the tests that build on the game: the game's own, with the test framework.
#pragma once
#include "pch_game.h"
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
