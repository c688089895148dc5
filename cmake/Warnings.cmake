# -Wall -Wextra on every source file of the project's own, in every target,
# however and wherever the target was made. JUCE's module sources and the
# system's headers are not the project's, and generated files (binary data,
# JUCE's build headers) live in the build tree: none of them get the flags.
# Called once, at the end of the top-level CMakeLists.txt. With
# ZELVINO_WARNINGS_AS_ERRORS (tools/test-all.sh sets it) a warning in the
# project's own code fails the build.

option(ZELVINO_WARNINGS_AS_ERRORS "Treat warnings in the project's own sources as errors" OFF)

function(_zelvino_targets_below directory result)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        _zelvino_targets_below(${subdirectory} more)
        list(APPEND targets ${more})
    endforeach()
    set(${result} ${targets} PARENT_SCOPE)
endfunction()

function(zelvino_warn_on_own_sources)
    set(flags -Wall -Wextra)
    if(ZELVINO_WARNINGS_AS_ERRORS)
        list(APPEND flags -Werror)
    endif()
    _zelvino_targets_below(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(sourceDirectory ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            if(source MATCHES "^\\$<")
                continue() # a generator expression: JUCE's or generated
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${sourceDirectory} NORMALIZE OUTPUT_VARIABLE path)
            cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${path} NORMALIZE ours)
            cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${path} NORMALIZE generated)
            if(ours AND NOT generated)
                set_property(SOURCE ${path} TARGET_DIRECTORY ${target}
                             APPEND PROPERTY COMPILE_OPTIONS ${flags})
            endif()
        endforeach()
    endforeach()
endfunction()
