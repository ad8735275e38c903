// The precompiled header of the sandbox's tests: the sandbox's own, with the test framework and the HTTP client.
#pragma once
#include "pch_sandbox.h"
#include "sandbox/Server.h"
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
