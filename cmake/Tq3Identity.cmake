# Who makes the plug-in and which version it is, in one place. The plug-in target, its factory
# record and every program that speaks for the plug-in (documents, the editor's commands, the
# tools) take these values from here.
set(TQ3_PRODUCT_NAME "ARO-TQ3")
set(TQ3_PRODUCT_ID "com.brinta.ARO-TQ3")
set(TQ3_COMPANY_NAME "Brinta")
# The maker has no public site yet, so its addresses sit under the reserved "example" domain.
set(TQ3_COMPANY_WEBSITE "https://www.brinta.example")
set(TQ3_COMPANY_EMAIL "support@brinta.example")
# What the product is, in one line: the plug-in's description, the Windows file description,
# the Debian package's synopsis and the desktop entry's comment.
set(TQ3_DESCRIPTION "Passive tube equaliser")
set(TQ3_COPYRIGHT "Copyright 2026 Brinta")

add_library(tq3_identity INTERFACE)
target_compile_definitions(tq3_identity INTERFACE
    TQ3_PRODUCT_NAME="${TQ3_PRODUCT_NAME}"
    TQ3_PRODUCT_ID="${TQ3_PRODUCT_ID}"
    TQ3_VERSION_STRING="${PROJECT_VERSION}"
    TQ3_MAKER_NAME="${TQ3_COMPANY_NAME}"
    TQ3_MAKER_WEBSITE="${TQ3_COMPANY_WEBSITE}"
    TQ3_MAKER_EMAIL="${TQ3_COMPANY_EMAIL}")
