# Compiler settings shared by the program's build (CMakeLists.txt) and the fuzz build
# (fuzz/CMakeLists.txt), which compiles the same sources with clang.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

# The ring arithmetic must round every float operation on its own: no fused multiply-add.
# Nothing reads errno after maths, so sqrt and lrint may compile to single instructions.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-math-errno)
