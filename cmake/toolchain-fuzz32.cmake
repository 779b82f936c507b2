# The fuzz tree (build/fuzz): the native 32-bit Linux build, with clang++-14 as the C++
# compiler because libFuzzer comes with clang. C and assembly stay with GCC.
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-linux32.cmake)
set(CMAKE_CXX_COMPILER clang++-14)
