// Linked into every test program: the environment that each test process starts with.
#include "engine/base/SanitizerExit.h"

#include <cstdlib>

extern "C" const char* __asan_default_options()
{
    // Without fake stacks: the leak check at exit scans them and has been seen to fall over doing it. Without
    // following __tls_get_addr: the runtime then guesses each dynamic TLS block's bounds from the bytes in front of
    // it, and a wrong guess (a block that happens to start 16 bytes into a page) sends the leak check's scan into
    // unmapped memory. Those blocks are heap blocks reached from the thread's own TLS, so they are still scanned.
    return "detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0:intercept_tls_get_addr=0";
}

namespace {
struct TestEnvironment {
    TestEnvironment()
    {
        // Software GL draws on the test's own thread, so that no driver thread races the leak check at exit.
        setenv("LP_NUM_THREADS", "0", 0);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        // The game's parts that play sounds outside the host play them to a silent output, as the headless game
        // does: no test reaches a sound server, whatever the machine has or the caller named.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("RV_SOURCE_DIR", RV_TEST_SOURCE_DIR, 0);
        setenv("RV_BUILD_DIR", RV_TEST_BUILD_DIR, 0);
        engine::waitForOtherThreadsAtExit();
    }
};
const TestEnvironment environment;
} // namespace
