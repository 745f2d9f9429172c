# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix thread model).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTQ3_WINDOWS_DEPS=<prefix> ...
# TQ3_WINDOWS_DEPS is the folder holding the cross-built static libpng and libjpeg
# (windows/build.sh makes it).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TQ3_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${TQ3_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TQ3_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${TQ3_MINGW_TRIPLE}-windres)
set(CMAKE_AR           ${TQ3_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB       ${TQ3_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "Ranlib")
set(CMAKE_OBJCOPY      ${TQ3_MINGW_TRIPLE}-objcopy CACHE FILEPATH "Objcopy")
set(CMAKE_STRIP        ${TQ3_MINGW_TRIPLE}-strip CACHE FILEPATH "Strip")

# Passed on to try_compile projects, which do not see cache variables otherwise.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TQ3_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${TQ3_MINGW_TRIPLE})
if(TQ3_WINDOWS_DEPS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${TQ3_WINDOWS_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages stay findable on the host: Debian's JUCE config (with its native juceaide) lives there.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The MinGW runtime goes inside every program and module; a user has no MinGW DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
