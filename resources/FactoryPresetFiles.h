#pragma once

#include <cstddef>

/**
    The preset files that ship inside the plug-in, as committed in resources/presets: "Init.atqp"
    (the default setting) at the root of the preset folder and the factory presets below
    "Factory". Each under its path relative to the preset folder, with "/" between folders. The
    bytes are generated from the files at build time.
*/
namespace FactoryPresetFiles
{
struct File
{
    const char* relativePath;
    const unsigned char* data;
    std::size_t size;
};

extern const File files[];
extern const int numFiles;
} // namespace FactoryPresetFiles
