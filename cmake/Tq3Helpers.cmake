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

function(tq3_directories_below dir result)
    set(dirs "${dir}")
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        tq3_directories_below("${subdir}" below)
        list(APPEND dirs ${below})
    endforeach()
    set(${result} ${dirs} PARENT_SCOPE)
endfunction()

function(tq3_targets_below dir result)
    tq3_directories_below("${dir}" dirs)
    set(targets "")
    foreach(folder IN LISTS dirs)
        get_property(here DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
        list(APPEND targets ${here})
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

# In the instrumented builds the framework's module sources take most of the compile time. The
# fuzzers drive juce_core (the XML reader, strings, memory blocks), which keeps every check and
# the coverage tracing. The other modules keep the address checks, which see their memory and
# the lifetimes of the objects ours share with them, unoptimised and without debug information:
# about a sixth of the compile time. The thread checks need every access that the framework
# makes, so there only the optimisation and debug information are lowered.
function(tq3_lighten_framework_units)
    if(NOT TQ3_SANITIZE OR NOT JUCE_MODULES_DIR)
        return()
    endif()

    tq3_directories_below("${PROJECT_SOURCE_DIR}" dirs)
    file(GLOB units "${JUCE_MODULES_DIR}/juce_*/juce_*.cpp")

    foreach(unit IN LISTS units)
        if(TQ3_SANITIZE STREQUAL "thread")
            set(options -O1 -g0)
        elseif(unit MATCHES "/juce_core/")
            continue()
        else()
            set(options -fno-sanitize=undefined -fno-sanitize=fuzzer-no-link -O0 -g0)
        endif()
        set_source_files_properties("${unit}" DIRECTORY ${dirs} PROPERTIES COMPILE_OPTIONS "${options}")
    endforeach()
endfunction()
