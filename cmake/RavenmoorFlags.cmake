# Compiler and linker flags shared by every target of the tree.
add_compile_options(-Wall -Wextra -Werror -Wno-unused-parameter -fno-fast-math)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Lets precompiled headers hit the cache across checkouts.
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    # Keeps absolute checkout paths out of objects, so that ccache hits across checkouts.
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
endif()

find_program(RV_MOLD mold)
if(RV_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

if(RV_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
