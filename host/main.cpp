// ravenmoor: the game on the desktop.
#include "engine/base/SanitizerExit.h"
#include "host/Program.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" const char* __asan_default_options()
{
    // Without fake stacks, and without following __tls_get_addr (whose guessed block bounds can send the leak check's
    // scan into unmapped memory): the leak check at exit has been seen to fall over on both.
    return "detect_stack_use_after_return=0:intercept_tls_get_addr=0";
}
#endif
#endif

int main(int argc, char** argv)
{
    engine::waitForOtherThreadsAtExit();
    return host::runProgram({argv + 1, argv + argc});
}
