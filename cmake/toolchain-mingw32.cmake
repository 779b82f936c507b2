# Cross build for 32-bit Windows with the mingw-w64 i686 tool chain. Programs are linked
# statically (no libstdc++/libgcc DLLs beside the executable) and run under 32-bit Wine; the
# emulator that runs them is set by the top-level CMakeLists.txt, which knows the tree's
# private Wine prefix.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(XB_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${XB_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${XB_MINGW_PREFIX}-g++)
set(CMAKE_ASM_COMPILER ${XB_MINGW_PREFIX}-gcc)
set(CMAKE_RC_COMPILER ${XB_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${XB_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
