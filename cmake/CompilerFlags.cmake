# The engine's arithmetic is specified to the bit: no contraction of a * b + c
# into fused multiply-adds, no fast-math, no host-specific instruction sets.
# Applied to the whole project so that no target can differ from the engine.
add_compile_options(-ffp-contract=off -fno-fast-math)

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
