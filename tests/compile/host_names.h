// host_names.h -- what one part of the host program offers the other.
#ifndef HOST_NAMES_H
#define HOST_NAMES_H

void writeWithTheHostsNames();

#endif  // HOST_NAMES_H
