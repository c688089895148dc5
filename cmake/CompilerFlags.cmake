# The engine's arithmetic is specified to the bit: no contraction of a * b + c
# into fused multiply-adds, no fast-math, no host-specific instruction sets.
# Applied to the whole project so that no target can differ from the engine.
add_compile_options(-ffp-contract=off -fno-fast-math)

# Every target keeps its symbols to itself: the plug-ins export only their
# entry points (see Plugin.cmake), and calls inside a plug-in bind directly
# instead of through the dynamic linker's stubs, which also lets the compiler
# inline them. Set before any target is made, so that all of them start so.
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

if(ZELVINO_SANITIZER STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow
                        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
elseif(ZELVINO_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=thread)
elseif(NOT ZELVINO_SANITIZER STREQUAL "")
    message(FATAL_ERROR "ZELVINO_SANITIZER must be empty, 'address' or 'thread'")
endif()

# libFuzzer targets (tests/fuzz): every target, JUCE's code included, carries
# the fuzzer's coverage instrumentation; only the fuzz targets link its main.
if(ZELVINO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT ZELVINO_SANITIZER STREQUAL "address")
        message(FATAL_ERROR "ZELVINO_FUZZ needs CXX=clang++ and -DZELVINO_SANITIZER=address")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
