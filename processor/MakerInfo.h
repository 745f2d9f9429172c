#pragma once

/** The maker's addresses, as the host's factory record and the editor's commands give them.
    The maker has no public site yet, so they sit under the reserved "example" top-level domain.
    The build reads these lines too (cmake/Tq3Identity.cmake), so keep one constant per line. */
namespace MakerInfo
{
    constexpr const char* name = "Brinta";
    constexpr const char* website = "https://www.brinta.example";
    constexpr const char* email = "support@brinta.example";
}
