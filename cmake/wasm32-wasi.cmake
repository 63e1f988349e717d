# WebAssembly build of the three programs as WASI commands (velt.wasm, tamburk.wasm,
# pelvo.wasm), with Debian's clang 14, wasi-libc and the wasm32 libc++ packages.
# This toolchain has no C++ exceptions, hence -fno-exceptions: a run ends by flushing its
# output and exiting, as in the native programs.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
# The native programs get 8 MiB of stack from the system; wasm-ld's default is 64 KiB, too
# little for 1000 levels of nesting. With the stack first in memory, an overflow traps
# instead of silently overwriting the data after it. The system's libc and libc++ come with
# their debug information, which would make up most of each program the page downloads: it is
# left out; the names of the functions stay, for a readable trap.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,stack-size=8388608 -Wl,--stack-first -Wl,--strip-debug")
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set(CMAKE_EXECUTABLE_SUFFIX_CXX .wasm)
# Look for libraries and headers in the WebAssembly sysroot only, never the host's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
