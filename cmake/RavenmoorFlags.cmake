# Compiler and linker flags shared by every target of the tree.
add_compile_options(-Wall -Wextra -Werror -Wno-unused-parameter -fno-fast-math)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Lets precompiled headers hit the cache across checkouts.
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    # Keeps absolute checkout paths out of objects, so that ccache hits across checkouts.
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
    # Debug information of functions and lines only: what the sanitizers' reports and the profilers read, at a part
    # of the compile time, and a symbolizer that need not walk every variable of the program.
    add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gline-tables-only>)
endif()

find_program(RV_MOLD mold)
if(RV_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

if(RV_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    # An address table in the debug information: the leak check at every test's exit symbolizes the allocator's own
    # frame, which no file's debug information covers, and without the table the symbolizer reads the whole
    # program's debug information to find that out.
    add_compile_options(-gdwarf-aranges)
    add_link_options(-fsanitize=address,undefined)
    if(NOT RV_FUZZ)
        # The sanitizers' runtime as a shared library: the leak check at each test's exit symbolizes the allocator's
        # frames, which then lie in that small library rather than in the test program with all its symbols.
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} --print-runtime-dir OUTPUT_VARIABLE RV_SANITIZER_RUNTIME_DIR
                        OUTPUT_STRIP_TRAILING_WHITESPACE)
        add_link_options(-shared-libasan -Wl,-rpath,${RV_SANITIZER_RUNTIME_DIR})
    endif()
endif()
