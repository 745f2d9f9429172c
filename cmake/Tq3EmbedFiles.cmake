# Writes a C++ source that holds files as constant bytes, each under its path relative to a root
# folder, with "/" between folders on every platform. Run in script mode:
#   cmake -DROOT=<folder> -DOUTPUT=<file.cpp> -DHEADER=<header to include> -DNAMESPACE=<name>
#         -DFILE_LIST=<a file holding the relative paths as a CMake list> -P Tq3EmbedFiles.cmake
# The header declares `struct File { const char* relativePath; const unsigned char* data;
# std::size_t size; }`, `extern const File files[]` and `extern const int numFiles`.

file(READ "${FILE_LIST}" FILES)

set(text "// Generated from the files below ${ROOT}; do not edit.\n#include \"${HEADER}\"\n\nnamespace ${NAMESPACE}\n{\nnamespace\n{\n")
set(entries "")
set(index 0)

foreach(relative IN LISTS FILES)
    file(READ "${ROOT}/${relative}" hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    # Sixteen bytes a line.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
    string(APPEND text "const unsigned char file${index}[] = {\n    ${bytes}0x00 };\n\n")
    string(REPLACE "\\" "\\\\" escaped "${relative}")
    string(REPLACE "\"" "\\\"" escaped "${escaped}")
    string(APPEND entries "    { \"${escaped}\", file${index}, ${size} },\n")
    math(EXPR index "${index} + 1")
endforeach()

if(index EQUAL 0)
    string(APPEND text "} // namespace\n\nconst File files[] = { { \"\", nullptr, 0 } };\nconst int numFiles = 0;\n} // namespace ${NAMESPACE}\n")
else()
    string(APPEND text "} // namespace\n\nconst File files[] = {\n${entries}};\n\nconst int numFiles = ${index};\n} // namespace ${NAMESPACE}\n")
endif()

file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
