// Console_IO_Utility.h -- writes text and numbers to standard output and reads replies
// from standard input, for interactive console programs.
//
// Every function works on the standard streams and keeps no state of its own; the only
// thing that outlives a call is the read position of standard input, which all readers
// share. Texts are zero-terminated and only read during the call.
#ifndef CONSOLE_IO_UTILITY_H
#define CONSOLE_IO_UTILITY_H

// ---- Output ---------------------------------------------------------------------------
//
// The justified forms place their text in a block of blockSize columns: "LEFT" puts it
// flush left, "RIGHT" flush right, and any other keyword centres it. A text as long as
// the block or longer, and any block size of zero or less, gets no fill at all. The
// plain forms write the bare text (block size 0, "LEFT").

void printCharacter(char outChar);
void printCharacters(int count, char outChar);
void printEndline();
void printEndlines(int count);

void printString(const char* outString);
void printStringJustified(const char* outString, int blockSize, const char* justify);

void printInteger(int value);
void printIntegerJustified(int value, int blockSize, const char* justify);

void printLongInteger(long value);
void printLongIntegerJustified(long value, int blockSize, const char* justify);

// Fixed-point text with `precision` decimals (a negative precision counts as 0). A value
// whose fixed-point text would take more than 31 characters is written in exponent form
// instead, with as many of those decimals as fit.
void printDouble(double value, int precision);
void printDoubleJustified(double value, int precision, int blockSize, const char* justify);

// ---- Numeric prompts ------------------------------------------------------------------
//
// Each writes its prompt as given, reads one number and leaves the rest of the line in
// standard input. When no number can be read (a reply that is not one, or the end of
// input), promptForDouble returns NaN and promptForInteger returns 0; the offending text
// stays unread, so later prompts return at once as well. An integer reply outside the
// range of int is held at INT_MIN or INT_MAX.

double promptForDouble(const char* promptString);
int promptForInteger(const char* promptString);

// ---- End of a run ---------------------------------------------------------------------

// Closes standard output and returns the exit status for the program: 0, or 1 after a
// line naming the failure on standard error when anything written to standard output
// was lost (a full disk, a closed pipe), so a failed run never passes for a good one.
int closeStandardOutput(const char* programName);

#endif  // CONSOLE_IO_UTILITY_H
