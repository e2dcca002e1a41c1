// console_io_input_test.cpp -- the character and line readers: what they skip, return and
// store, and what they leave unread for the next read.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Console_IO_Utility.h"
#include "stdio_fixture.h"

namespace {

// Checks the character and line readers by feeding standard input a known text, calling a reader,
// and comparing both its result and the input it leaves behind. The larger sets of cases are
// tables of input, flag, expected result and unread rest, run in a loop with the case's name in
// the trace. Standard input is shared state, so each read that starts afresh is preceded by its
// own feedStdin, and the leftover is taken after the reader returns. The prompted readers also
// have their output captured, to show that the prompt appears exactly as given.
std::string repeated(std::size_t count, char c) {
    return std::string(count, c);
}

struct CharacterRead {
    const char* name;
    std::string input;
    bool acceptSpace;
    char expected;
    // What the next read would find. It catches a reader that returns the right character but
    // consumes one too many or too few.
    std::string unread;
};

TEST(CharacterInput, SkipsWhatCarriesNothing) {
    // A hex escape takes in every hex digit after it: "\x1fz" is two characters because z is not
    // one, but a letter from a to f there would join the escape.
    const CharacterRead cases[] = {
        {"spaces and a tab", "   \t x rest\n", false, 'x', " rest\n"},
        {"left-over line end", "\nyes\n", false, 'y', "es\n"},
        {"control characters", "\x01\x1b\r\n\x1fz", false, 'z', ""},
        {"a space accepted", " x\n", true, ' ', "x\n"},
        {"control characters before an accepted space", "\n\t x", true, ' ', "x"},
        {"delete is significant", "\x7f!", false, '\x7f', "!"},
        {"bytes above 127 are significant", "\n\xe9t\xc3", false, '\xe9', "t\xc3"},
        {"the byte 255 is significant", " \xff", false, '\xff', ""},
        // At most 128 skipped: the 129th character read is returned, whatever it is.
        {"128 newlines", repeated(128, '\n') + "y", false, 'y', ""},
        {"129 newlines", repeated(129, '\n') + "y", false, '\n', "y"},
        {"128 spaces", repeated(128, ' ') + "x", false, 'x', ""},
        {"129 spaces", repeated(129, ' ') + "x", false, ' ', "x"},
        {"129 spaces accepted", repeated(129, ' ') + "x", true, ' ', repeated(128, ' ') + "x"},
        // The end of input becomes the digit zero.
        {"no input", "", false, '0', ""},
        {"only line ends", "\n\n\n", false, '0', ""},
    };
    for (const CharacterRead& c : cases) {
        SCOPED_TRACE(c.name);
        feedStdin(c.input);
        EXPECT_EQ(getCharFiltered(c.acceptSpace), c.expected);
        EXPECT_EQ(remainingStdin(), c.unread);
        if (!c.acceptSpace) {  // getChar is the same read, spaces passed over
            // The input is fed again because the first read and remainingStdin have used it up.
            feedStdin(c.input);
            EXPECT_EQ(getChar(), c.expected);
            EXPECT_EQ(remainingStdin(), c.unread);
        }
    }
}

TEST(CharacterInput, ClearLeadingCharactersReturnsCodes) {
    feedStdin("\x01\x02z");
    EXPECT_EQ(clearLeadingCharacters(false), 'z');
    feedStdin("\n\xff");
    // The code is the byte's unsigned value, which keeps the byte 255 distinct from the negative
    // EOF.
    EXPECT_EQ(clearLeadingCharacters(false), 255);
    feedStdin("   ");
    EXPECT_EQ(clearLeadingCharacters(true), ' ');
    EXPECT_EQ(remainingStdin(), "  ");
    // EOF when the input ends within the 129 characters read: at once, or after up to
    // 128 skipped ones.
    feedStdin("");
    EXPECT_EQ(clearLeadingCharacters(false), EOF);
    feedStdin("\n\n");
    EXPECT_EQ(clearLeadingCharacters(false), EOF);
    // With 128 newlines all are skipped and the 129th read meets the end, giving EOF; one newline
    // more and that read returns it.
    feedStdin(repeated(128, '\n'));
    EXPECT_EQ(clearLeadingCharacters(false), EOF);
    feedStdin(repeated(129, '\n'));
    EXPECT_EQ(clearLeadingCharacters(false), '\n');
}

struct LineRead {
    const char* name;
    std::string input;
    // Decides what the end of input gives when no character was found: "0" when false, the empty
    // text when true.
    bool rawFirstChar;
    std::string expected;
    std::string unread;
};

TEST(LineInput, ReadsOneLine) {
    const std::string a128 = repeated(128, 'a');
    // The 129th character of a long line is read and lost: after 128 a's, "bc" leaves only "c" and
    // the line end for the next read.
    const LineRead cases[] = {
        {"leading blanks dropped, trailing kept", "   two words  \nnext\n", false, "two words  ",
         "next\n"},
        {"left-over line end passed over", "\nhello\n", false, "hello", ""},
        {"carriage return and tab kept", "a\rb\tc\n", false, "a\rb\tc", ""},
        {"control characters inside kept", "x\x01\x1b y\n", false, "x\x01\x1b y", ""},
        {"a leading byte 255 is a character", "\xff\xfe\n", false, "\xff\xfe", ""},
        {"raw first character skips blanks too", "  x y\n", true, "x y", ""},
        // The line limit.
        {"128 characters", a128 + "\nrest", false, a128, "rest"},
        {"129 characters", a128 + "b\nrest", false, a128, "\nrest"},
        {"130 characters", a128 + "bc\nrest", false, a128, "c\nrest"},
        {"leading blanks do not count", "   " + a128 + "\n", false, a128, ""},
        {"129 newlines give the empty text", repeated(129, '\n') + "z\n", false, "", "z\n"},
        // The end of input ends the line.
        {"no line end", "abc", false, "abc", ""},
        {"no input", "", false, "0", ""},
        {"no input, raw first character", "", true, "", ""},
        {"only blanks, raw first character", " \n \n", true, "", ""},
    };
    for (const LineRead& c : cases) {
        SCOPED_TRACE(c.name);
        feedStdin(c.input);
        char buffer[INPUT_LINE_LENGTH + 1];
        // The filler is not null, so the terminator that ends the text below has to be one
        // getInputString wrote.
        std::memset(buffer, '#', sizeof buffer);
        getInputString(buffer, c.rawFirstChar);
        EXPECT_EQ(std::string(buffer), c.expected);
        EXPECT_EQ(remainingStdin(), c.unread);
    }
}

TEST(LineInput, WritesNothingPastTheTerminator) {
    feedStdin("  short  \n");
    char buffer[200];
    std::memset(buffer, '#', sizeof buffer);
    getInputString(buffer, false);
    EXPECT_STREQ(buffer, "short  ");
    // "short  " takes 7 characters and its terminator the eighth, so the 192 bytes from index 8
    // must still hold the filler.
    EXPECT_EQ(std::string(buffer + 8, sizeof buffer - 8), repeated(sizeof buffer - 8, '#'));
}

TEST(PromptedInput, PromptForCharacter) {
    feedStdin("yes\n");
    char answer = 0;
    // The %s must come out unchanged: a prompt is plain text, not a format.
    EXPECT_EQ(captureStdout([&] { answer = promptForCharacter("Again (%s)? "); }), "Again (%s)? ");
    EXPECT_EQ(answer, 'y');
    EXPECT_EQ(remainingStdin(), "es\n");
}

TEST(PromptedInput, PromptForStringAtTheEndOfInput) {
    // As getChar gives it: the end of input reads as the digit zero.
    feedStdin("");
    char line[INPUT_LINE_LENGTH + 1];
    std::memset(line, '#', sizeof line);
    EXPECT_EQ(captureStdout([&] { promptForString("Name: ", line); }), "Name: ");
    EXPECT_STREQ(line, "0");
}

TEST(PromptedInput, PromptForStringAfterANumericReply) {
    feedStdin("12.5\n  Jane Doe\nleft\n");
    double amount = 0;
    char name[INPUT_LINE_LENGTH + 1];
    const std::string written = captureStdout([&] {
        amount = promptForDouble("Amount: ");
        promptForString("Name (100%): ", name);
    });
    EXPECT_EQ(written, "Amount: Name (100%): ");
    // 12.5 is exact in binary, so plain equality is enough.
    EXPECT_EQ(amount, 12.5);
    EXPECT_STREQ(name, "Jane Doe");
    EXPECT_EQ(remainingStdin(), "left\n");
}

}  // namespace
