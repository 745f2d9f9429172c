# Small helpers shared by the project's CMake files.

# Folders are filled subsystem by subsystem; a folder without a CMakeLists.txt is skipped.
function(tq3_add_optional_subdirectory dir)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
        add_subdirectory(${dir})
    endif()
endfunction()

# Settings for the sound-processing libraries and the programs built on them alone: identical
# arithmetic on every build, so no fused multiply-add contraction, and warnings that catch silent
# narrowing and sign changes.
function(tq3_dsp_settings target)
    target_compile_features(${target} PUBLIC cxx_std_17)
    # Public, because the per-sample code lives in headers that other targets compile too.
    target_compile_options(${target} PUBLIC -ffp-contract=off)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion)
endfunction()

# Warnings in the project's own sources fail the build. The framework's module sources that its
# targets compile into ours, and files generated into the build folder, are not ours: their
# warnings stay warnings. Called once at the end of the top-level list, when every target has
# all of its sources.
option(TQ3_WARNINGS_AS_ERRORS "Treat a warning in the project's own sources as an error" ON)

function(tq3_targets_below dir result)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        tq3_targets_below("${subdir}" below)
        list(APPEND targets ${below})
    endforeach()
    set(${result} ${targets} PARENT_SCOPE)
endfunction()

function(tq3_make_own_warnings_errors)
    if(NOT TQ3_WARNINGS_AS_ERRORS)
        return()
    endif()

    tq3_targets_below("${PROJECT_SOURCE_DIR}" targets)

    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()

        get_target_property(sources ${target} SOURCES)
        get_target_property(folder ${target} SOURCE_DIR)

        foreach(source IN LISTS sources)
            if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(c|cc|cpp|cxx)$")
                continue()
            endif()

            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" NORMALIZE OUTPUT_VARIABLE path)
            cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${path}" NORMALIZE ours)
            cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${path}" NORMALIZE generated)

            if(ours AND NOT generated)
                get_property(options SOURCE "${path}" TARGET_DIRECTORY ${target} PROPERTY COMPILE_OPTIONS)
                if(NOT "-Werror" IN_LIST options)
                    set_property(SOURCE "${path}" TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS -Werror)
                endif()
            endif()
        endforeach()
    endforeach()
endfunction()
