// plugin.h -- what the embedding project's shared library offers its program.
#ifndef PLUGIN_H
#define PLUGIN_H

void writeFromPlugin(const char* text);

#endif  // PLUGIN_H
