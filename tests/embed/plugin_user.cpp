// plugin_user.cpp -- a program of the embedding project's that writes through its shared
// library.
#include "plugin.h"

int main() {
    writeFromPlugin("plugin");
    return 0;
}
