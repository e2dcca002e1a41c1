# CompilerWarnings.cmake -- the warnings every target of this project is built with, one
# list per compiler family, on an INTERFACE target that each real target links PRIVATE.
#
#   monthly_payment_warnings            the flags below
#   MONTHLY_PAYMENT_WARNINGS_AS_ERRORS  turns every warning into an error

set(MSVC_WARNINGS
    /W4             # all reasonable warnings
    /permissive-    # standard conformance
    /w14242         # conversion that may lose data
    /w14254         # a larger bit field assigned to a smaller one
    /w14263         # a member function hides a virtual one
    /w14265         # a class with virtual functions has no virtual destructor
    /w14287         # unsigned/negative constant mismatch
    /w14296         # an expression is always true or false
    /w14311         # pointer truncation
    /w14826         # sign-extending conversion
    /w14928         # illegal copy-initialisation
)

set(GCC_CLANG_WARNINGS
    -Wall
    -Wextra
    -Wpedantic
    -Wconversion           # implicit narrowing of numbers
    -Wsign-conversion      # implicit signed/unsigned changes
    -Wshadow               # a local hiding another name
    -Wformat=2             # printf/scanf formats, non-literal ones included
    -Wdouble-promotion     # float silently widened to double
)

add_library(monthly_payment_warnings INTERFACE)
if(MSVC)
    target_compile_options(monthly_payment_warnings INTERFACE
        ${MSVC_WARNINGS} $<$<BOOL:${MONTHLY_PAYMENT_WARNINGS_AS_ERRORS}>:/WX>)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(monthly_payment_warnings INTERFACE
        ${GCC_CLANG_WARNINGS} $<$<BOOL:${MONTHLY_PAYMENT_WARNINGS_AS_ERRORS}>:-Werror>)
else()
    message(AUTHOR_WARNING "No warning flags are set for ${CMAKE_CXX_COMPILER_ID}")
endif()
