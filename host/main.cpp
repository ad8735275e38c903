// ravenmoor: the game on the desktop.
#include "host/Program.h"

int main(int argc, char** argv)
{
    return host::runProgram({argv + 1, argv + argc});
}
