// private_header.cpp -- must not compile: a host of the module sees its public header
// alone, and PRIVATE_HEADER, one of the module's own, is not found.
#include "Console_IO_Utility.h"

#include PRIVATE_HEADER
