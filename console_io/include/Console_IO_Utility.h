// Console_IO_Utility.h -- writes text and numbers to standard output and reads replies
// from standard input, for interactive console programs.
//
// Every function works on the standard streams of C stdio, stdin and stdout. What
// outlives a call is the read position of standard input, which all readers share, and
// the reason of the read that made standard input fail, for closeStandardStreams (see the
// end of a run). Texts are zero-terminated and only read during the call. A caller may
// read and write stdin and stdout itself between calls, and may use std::cin and
// std::cout as well while they stay synchronised with stdio, as they are unless the
// program turns that off.
// After a read that found no number, std::feof(stdin) says that the input has ended and
// std::ferror(stdin) that reading it failed; with both false the reply was no number.
//
// Numbers do not change with the locale: whatever LC_NUMERIC the program has set (as
// setlocale(LC_ALL, "") does), whatever its decimal point (a comma, several bytes, a
// digit, a letter, a sign), numbers are written with a point and no digit grouping, and
// replies are read in the C locale's grammar, where a comma ends a number, to the value
// the C locale gives them. The module makes and reads the digits itself, and hands no
// number's text to the C library.
//
// Every name is declared in namespace console_io, and brought to global scope by the
// using-declarations at the end, so that a program may call printString as well as
// console_io::printString. A program with global names of its own that are also the
// module's (its own printString or getChar) defines CONSOLE_IO_UTILITY_NO_GLOBAL_NAMES
// before it includes this header, and calls the module's by their full names: its own
// then meet none of the module's, at compile time or at link time.
#ifndef CONSOLE_IO_UTILITY_H
#define CONSOLE_IO_UTILITY_H

#include <cstddef>

namespace console_io {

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

// Fixed-point text with `precision` decimals (a negative precision counts as 0), as
// printf's "%.*f" writes it in the C locale, rounding to nearest, ties to even, whatever
// rounding mode the program has set: 2.675 with 2 is "2.67" (the double lies below
// 2.675), -0.001 is "-0.00". A value whose fixed-point text would take more than 31
// characters is written in exponent form instead, as "%.*e" writes it, with those
// decimals but at most 23, which fit beside any sign and exponent ("1.00e+30" for 1e30
// with 2). Not-a-number is written "nan", whatever its sign, and the infinities "inf" and
// "-inf", on every platform.
void printDouble(double value, int precision);
void printDoubleJustified(double value, int precision, int blockSize, const char* justify);

// ---- Numeric prompts ------------------------------------------------------------------
//
// Each writes its prompt as given, reads one number and leaves the rest of the line in
// standard input. When no number can be read, promptForDouble returns NaN and
// promptForInteger returns 0. A typed "nan" is a number, and promptForDouble returns NaN
// for it too, so a caller that asks again on NaN asks again on it as well. What a read
// that found no number took stays taken, as scanf takes it:
// - a reply that cannot begin a number ("$5", "abc") stays unread, and every later
//   numeric prompt fails on it at once;
// - a reply that begins like a number and breaks off is read up to where it breaks off,
//   and the next read goes on from there: a lone sign, and for promptForDouble also a
//   lone point, "0x" with no digit after it, or a misspelt nan, inf or infinity ("nax",
//   "infinit"), the letter that breaks the word included;
// - at the end of input every later prompt fails too, and std::feof(stdin) is true;
// - when reading fails, so does the prompt, and std::ferror(stdin) is true.
// An integer reply outside the range of int is held at INT_MIN or INT_MAX.
//
// promptForDouble reads every reply as glibc's scanf("%lf") does in the C locale, on
// every platform and in every locale: decimal and hexadecimal numbers, inf, infinity and
// nan in any case, and the same near-numbers ("1e" reads as 1). Its value is the reply
// correctly rounded, however many digits it has: to nearest, ties to even, or in the
// rounding mode the program has set with fesetround, as glibc's scanf rounds it there,
// on every platform that has the mode (WebAssembly has only rounding to nearest).
// Rounding to nearest, from 2^1024 - 2^970 (half a unit past the largest double) up it is
// an infinity, and up to 2^-1075 (half the smallest subnormal) a zero, so
// "1.7976931348623158e308" reads as the largest double and "3e-324" as the smallest
// subnormal, 4.94e-324. A reply of any length is read in memory that does not grow with
// it.

double promptForDouble(const char* promptString);
int promptForInteger(const char* promptString);

// ---- Character and line input -------------------------------------------------------
//
// A reply's first significant character is found by passing over the characters that
// carry nothing: control characters (codes below 32, the line end a numeric reply leaves
// behind among them), the end of input, and spaces unless acceptSpace is set. One call
// passes over at most 128 of them.

// Passes over leading skippable characters and returns the code of the last one read:
// the first significant character, or the 129th character read once 128 have been
// skipped, whatever it is (EOF included). Codes are 0 to 255, or EOF.
int clearLeadingCharacters(bool acceptSpace);

// The first significant character as clearLeadingCharacters finds it, with the end of
// input turned into the digit '0'. getChar passes over spaces as well.
char getCharFiltered(bool acceptSpace);
char getChar();

// The most characters a line read stores; the caller's array holds them and a
// terminating zero.
constexpr std::size_t INPUT_LINE_LENGTH = 128;

// Not for callers: the unchecked halves of the line readers below.
namespace detail {
void writePrompt(const char* promptString);
void readInputLine(char* buffer, bool rawFirstChar);
}  // namespace detail

// Reads one line into buffer, from its first significant character (as getChar finds it)
// up to the line end, which is consumed and not stored. Inside the line every character
// but the line end is kept as it comes. At most INPUT_LINE_LENGTH characters are stored;
// of a longer line the next character is consumed and dropped and the rest stays unread.
// The end of input ends the line. With rawFirstChar set, input that has already ended
// gives the empty text instead of "0". The array's size is checked when the call is
// compiled, so no line can run past it.
template <std::size_t N>
void getInputString(char (&buffer)[N], bool rawFirstChar) {
    static_assert(N > INPUT_LINE_LENGTH,
                  "a line read needs room for 128 characters and the terminating zero");
    detail::readInputLine(buffer, rawFirstChar);
}

// Write the prompt as given, then read as getChar and getInputString (rawFirstChar
// false) do. Only what the read needs is consumed; the rest stays for the next read.
char promptForCharacter(const char* promptString);

template <std::size_t N>
void promptForString(const char* promptString, char (&buffer)[N]) {
    detail::writePrompt(promptString);
    getInputString(buffer, false);
}

// ---- End of a run ---------------------------------------------------------------------

// Closes standard output and returns the exit status for the program: 0, or 1 after a
// line naming the failure on standard error when anything written to standard output
// was lost (a full disk, a closed descriptor), so a failed run never passes for a good
// one. A pipe closed by its reader usually ends the program by SIGPIPE before this runs.
int closeStandardOutput(const char* programName);

// The last call of a program that reads standard input too: closes standard input, then
// standard output as closeStandardOutput does, and returns 1 as well, after a line such
// as "prog: read error: Is a directory" on standard error, when a read of standard input
// failed (a read error is not the end of input: see the numeric prompts). It reads
// nothing itself, so it never waits for input nor takes any: the reason it names is the
// errno set by the first of the module's reads that failed, found standard input's error
// flag clear before it and set errno, whatever failed or ended after it, in any thread.
// To keep it, that read leaves its errno behind, in one int that the whole process
// shares, as it shares the stream and its flag: the module's only state, written once,
// and only by such a read; a program that clears the flag (clearerr) and fails again is
// still told the first reason. A read that fails without setting errno (another
// library's stream may) is reported without a reason, whatever errno held before it, and
// so is a failed read of the program's own, made with stdio and not through the module,
// and every read after it. The module's reads leave errno as they found it unless a read
// set it.
int closeStandardStreams(const char* programName);

}  // namespace console_io

#ifndef CONSOLE_IO_UTILITY_NO_GLOBAL_NAMES
using console_io::clearLeadingCharacters;
using console_io::closeStandardOutput;
using console_io::closeStandardStreams;
using console_io::getChar;
using console_io::getCharFiltered;
using console_io::getInputString;
using console_io::INPUT_LINE_LENGTH;
using console_io::printCharacter;
using console_io::printCharacters;
using console_io::printDouble;
using console_io::printDoubleJustified;
using console_io::printEndline;
using console_io::printEndlines;
using console_io::printInteger;
using console_io::printIntegerJustified;
using console_io::printLongInteger;
using console_io::printLongIntegerJustified;
using console_io::printString;
using console_io::printStringJustified;
using console_io::promptForCharacter;
using console_io::promptForDouble;
using console_io::promptForInteger;
using console_io::promptForString;
#endif

#endif  // CONSOLE_IO_UTILITY_H
