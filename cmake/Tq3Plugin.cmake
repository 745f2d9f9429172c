# The plug-in target and the helpers that build JUCE programs and tests against its shared code.

if(WIN32)
    # The Windows module: only the VST3 format, no FLAC or Ogg, and the image libraries and
    # zlib that Debian's JUCE expects from the system, cross-built statically (windows/deps.sh).
    set(TQ3_PLUGIN_FORMATS VST3)
    set(TQ3_CODEC_SETTINGS JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)
    set(TQ3_WINDOWS_DEPS "" CACHE PATH "Prefix of the cross-built static libpng and libjpeg")
    find_path(TQ3_JPEG_INCLUDE jpeglib.h REQUIRED)
    find_path(TQ3_PNG_INCLUDE png.h REQUIRED)
    find_library(TQ3_PNG_LIB NAMES libpng16.a png16 REQUIRED)
    find_library(TQ3_JPEG_LIB NAMES libjpeg.a jpeg REQUIRED)
    find_library(TQ3_ZLIB_LIB NAMES libz.a z REQUIRED)
    add_library(tq3_windows_system_libs INTERFACE)
    target_include_directories(tq3_windows_system_libs INTERFACE ${TQ3_JPEG_INCLUDE} ${TQ3_PNG_INCLUDE})
    target_link_libraries(tq3_windows_system_libs INTERFACE ${TQ3_PNG_LIB} ${TQ3_JPEG_LIB} ${TQ3_ZLIB_LIB})
    set(TQ3_CODEC_LIBS tq3_windows_system_libs)
    set(TQ3_IMAGE_LIBS tq3_windows_system_libs)
else()
    find_package(PkgConfig REQUIRED)
    # Debian's JUCE decodes FLAC and Ogg Vorbis through the system libraries.
    pkg_check_modules(TQ3_CODECS REQUIRED IMPORTED_TARGET flac vorbisenc vorbisfile vorbis ogg)
    set(TQ3_PLUGIN_FORMATS VST3 LV2 Standalone)
    set(TQ3_CODEC_SETTINGS JUCE_USE_FLAC=1 JUCE_USE_OGGVORBIS=1)
    set(TQ3_CODEC_LIBS PkgConfig::TQ3_CODECS)
    set(TQ3_IMAGE_LIBS juce::pkgconfig_JUCE_IMG_LINUX_DEPS PkgConfig::TQ3_CODECS)
    # An instrumented build only needs the VST3 module for its host tests. The LV2 manifest is
    # written by a plain helper program that could not open an instrumented module.
    if(TQ3_SANITIZE)
        set(TQ3_PLUGIN_FORMATS VST3)
    endif()
endif()

# The framework's headers are system headers to us: their warnings are not ours to fix, and our
# own sources are built with warnings as errors. Every module sits in juce_core's folder, which
# every module links; the VST3 and LV2 SDK folders come with juce_audio_processors. The helpers
# below that compile against a library's copy of the framework mark the same folders.
set(TQ3_FRAMEWORK_INCLUDE_DIRS)
foreach(framework_target IN ITEMS juce_core juce_vst3_headers juce_lilv_headers)
    get_target_property(dirs ${framework_target} INTERFACE_INCLUDE_DIRECTORIES)
    set_property(TARGET ${framework_target} APPEND PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${dirs})
    list(APPEND TQ3_FRAMEWORK_INCLUDE_DIRS ${dirs})
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/Tq3Identity.cmake)
set(TQ3_LV2_URI "${TQ3_COMPANY_WEBSITE}/plugins/aro-tq3")

juce_add_plugin(ARO_TQ3
    PRODUCT_NAME "${TQ3_PRODUCT_NAME}"
    COMPANY_NAME "${TQ3_COMPANY_NAME}"
    COMPANY_WEBSITE "${TQ3_COMPANY_WEBSITE}"
    COMPANY_EMAIL "${TQ3_COMPANY_EMAIL}"
    BUNDLE_ID "${TQ3_PRODUCT_ID}"
    DESCRIPTION "${TQ3_DESCRIPTION}"
    VERSION ${PROJECT_VERSION}
    PLUGIN_MANUFACTURER_CODE BNT_
    PLUGIN_CODE Atq3
    FORMATS ${TQ3_PLUGIN_FORMATS}
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx EQ
    LV2URI "${TQ3_LV2_URI}"
    COPY_PLUGIN_AFTER_BUILD FALSE)

# The Windows module carries a version resource with the product, maker, version and description.
# The framework's CMake writes one (resources.rc) only for applications, such as the Standalone,
# never for a plug-in module, and the Windows build makes only the VST3 module.
function(tq3_add_version_resource target file_type file_name description)
    set(TQ3_RC_FILE_TYPE ${file_type})
    set(TQ3_RC_FILE_NAME "${file_name}")
    set(TQ3_RC_FILE_DESCRIPTION "${description}")
    set(TQ3_RC_VERSION_NUMBERS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
    set(rc "${PROJECT_BINARY_DIR}/version-info/${target}.rc")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/Tq3VersionInfo.rc.in "${rc}" @ONLY)
    target_sources(${target} PRIVATE "${rc}")
endfunction()

if(WIN32)
    tq3_add_version_resource(ARO_TQ3_VST3 VFT_DLL "${TQ3_PRODUCT_NAME}.vst3" "${TQ3_DESCRIPTION} (VST3 plug-in)")
endif()

# The Windows module ships stripped. Its symbols and debug information go to a file beside the
# build (not inside the bundle), which the module names, for reading crash reports.
if(WIN32)
    set(TQ3_WINDOWS_SYMBOLS "${PROJECT_BINARY_DIR}/ARO-TQ3.vst3.debug")
    add_custom_command(TARGET ARO_TQ3_VST3 POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug "$<TARGET_FILE:ARO_TQ3_VST3>" "${TQ3_WINDOWS_SYMBOLS}"
        COMMAND ${CMAKE_STRIP} --strip-all "$<TARGET_FILE:ARO_TQ3_VST3>"
        COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=ARO-TQ3.vst3.debug "$<TARGET_FILE:ARO_TQ3_VST3>"
        WORKING_DIRECTORY "${PROJECT_BINARY_DIR}"
        VERBATIM)
endif()

# The framework links modules with every symbol defined. An instrumented module takes the
# sanitizer's runtime from the program that opens it, so its symbols are left open there.
if(TQ3_SANITIZE)
    target_link_options(ARO_TQ3_VST3 PRIVATE "-Wl,-z,undefs")
endif()

# Settings every JUCE build of this project shares: no network, no web view, no JUCE splash,
# and the system codecs.
set(TQ3_JUCE_SETTINGS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    ${TQ3_CODEC_SETTINGS})

target_compile_definitions(ARO_TQ3
    PUBLIC
        ${TQ3_JUCE_SETTINGS}
        "JucePlugin_PreferredChannelConfigurations={2,2},{1,2},{1,1}"
        # Debian's JUCE falls back to the bare product name as the LV2 URI unless it is defined here.
        "JucePlugin_LV2URI=\"${TQ3_LV2_URI}\"")

target_include_directories(ARO_TQ3 PUBLIC ${PROJECT_SOURCE_DIR})

target_link_libraries(ARO_TQ3
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_formats
        juce::juce_gui_extra
        ${TQ3_CODEC_LIBS}
    PUBLIC
        tq3_identity
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

foreach(lib dsp chain)
    if(TARGET ${lib})
        target_link_libraries(ARO_TQ3 PUBLIC ${lib})
    endif()
endforeach()

# Lets a program or test use the plug-in's shared code (and the JUCE inside it) without
# compiling JUCE again: same include folders and definitions, linked against the static library.
function(tq3_use_plugin_code target)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:ARO_TQ3,INCLUDE_DIRECTORIES>)
    target_include_directories(${target} SYSTEM PRIVATE ${TQ3_FRAMEWORK_INCLUDE_DIRS})
    target_compile_definitions(${target} PRIVATE
        $<FILTER:$<TARGET_PROPERTY:ARO_TQ3,COMPILE_DEFINITIONS>,EXCLUDE,JUCE_SHARED_CODE>)
    target_link_libraries(${target} PRIVATE ARO_TQ3)
endfunction()

# A GoogleTest program against the plug-in's shared code, registered with CTest. Test properties
# for every test of the program may follow the sources after PROPERTIES.
function(tq3_add_plugin_test target)
    cmake_parse_arguments(PARSE_ARGV 1 test "" "" "PROPERTIES")
    add_executable(${target} ${test_UNPARSED_ARGUMENTS})
    tq3_use_plugin_code(${target})
    target_link_libraries(${target} PRIVATE GTest::gtest_main)

    if(test_PROPERTIES)
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${test_PROPERTIES})
    else()
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

# A static JUCE library with VST3 hosting, for the programs and tests that load the built bundle
# as a host would. Built once and shared by all of them.
add_library(tq3_hosting STATIC)
target_link_libraries(tq3_hosting
    PRIVATE
        juce::juce_audio_processors
        juce::juce_audio_formats
        juce::juce_gui_basics
        ${TQ3_IMAGE_LIBS}
    PUBLIC
        juce::juce_recommended_config_flags)
# LV2 hosting where the plug-in is built as LV2 too (not the Windows cross-build).
if(WIN32)
    set(TQ3_HOST_LV2 0)
else()
    set(TQ3_HOST_LV2 1)
endif()

target_compile_definitions(tq3_hosting PUBLIC
    ${TQ3_JUCE_SETTINGS}
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_LV2=${TQ3_HOST_LV2}
    JUCE_STANDALONE_APPLICATION=1)

# Same idea as tq3_use_plugin_code, for the hosting library.
function(tq3_use_hosting target)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:tq3_hosting,INCLUDE_DIRECTORIES>)
    target_include_directories(${target} SYSTEM PRIVATE ${TQ3_FRAMEWORK_INCLUDE_DIRS})
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:tq3_hosting,COMPILE_DEFINITIONS>)
    target_link_libraries(${target} PRIVATE tq3_hosting)
endfunction()

# The Windows checks: a small host of ours, run under Wine by windows/check.sh. Its libraries
# from elsewhere in the project (tq3_host_support) are resolved when the build is generated.
if(WIN32 AND TQ3_WINDOWS_CHECKS)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/windows ${PROJECT_BINARY_DIR}/tests/windows)
endif()
