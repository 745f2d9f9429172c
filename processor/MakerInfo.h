#pragma once

/** The product's and the maker's identity, as the build defines it (cmake/Tq3Identity.cmake). */
namespace MakerInfo
{
    constexpr const char* productName = TQ3_PRODUCT_NAME;
    constexpr const char* productId = TQ3_PRODUCT_ID;
    constexpr const char* version = TQ3_VERSION_STRING;
    constexpr const char* name = TQ3_MAKER_NAME;
    constexpr const char* website = TQ3_MAKER_WEBSITE;
    constexpr const char* email = TQ3_MAKER_EMAIL;
}
