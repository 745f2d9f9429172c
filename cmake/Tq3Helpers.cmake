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

