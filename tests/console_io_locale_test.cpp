// console_io_locale_test.cpp -- the module's numbers in a program that has set a locale
// whose decimal separator is a comma, as one that calls setlocale(LC_ALL, "") does in
// Germany: every number is written and read as in the C locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "Console_IO_Utility.h"
#include "stdio_fixture.h"

namespace {

// Sets the first locale of these that this system has and that writes numbers with a
// decimal comma, for as long as the object lives; the C locale comes back when it goes.
// Linux names its locales one way, the Windows C runtime another.
class CommaLocale {
public:
    CommaLocale() {
        const char* const names[] = {"de_DE.UTF-8",         "de_DE.utf8", "de_DE", "fr_FR.UTF-8",
                                     "German_Germany.1252", "German",     "de-DE"};
        for (const char* name : names) {
            if (std::setlocale(LC_ALL, name) != nullptr &&
                std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
                name_ = name;
                return;
            }
        }
        std::setlocale(LC_ALL, "C");
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, "C");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // The locale's name, or nullptr when the system has none with a decimal comma.
    const char* name() const {
        return name_;
    }

private:
    const char* name_ = nullptr;
};

#define SKIP_WITHOUT_A_COMMA_LOCALE(locale)                                          \
    if ((locale).name() == nullptr) {                                                \
        GTEST_SKIP() << "no locale with a decimal comma on this system (on Debian: " \
                        "localedef -i de_DE -f UTF-8 de_DE.UTF-8)";                  \
    }

struct Written {
    const char* call;
    std::function<void()> print;
    std::string expected;  // as the C locale writes it
};

TEST(CommaLocale, NumbersAreWrittenWithAPointAndNoGrouping) {
    const CommaLocale locale;
    SKIP_WITHOUT_A_COMMA_LOCALE(locale);
    SCOPED_TRACE(locale.name());
    // The C library itself writes a comma now, so each row below can tell the two apart.
    char library[32];
    std::snprintf(library, sizeof library, "%.2f", 3.25);
    ASSERT_STREQ(library, "3,25");

    const Written cases[] = {
        {"printDouble(3.25, 2)", [] { printDouble(3.25, 2); }, "3.25"},
        {"printDoubleJustified(1234.5, 1, 10, RIGHT)",
         [] { printDoubleJustified(1234.5, 1, 10, "RIGHT"); }, "    1234.5"},
        {"printDouble(-1234567.125, 3)", [] { printDouble(-1234567.125, 3); }, "-1234567.125"},
        {"printDouble(1e30, 2)", [] { printDouble(1e30, 2); }, "1.00e+30"},
        {"printDouble(0.5, 0)", [] { printDouble(0.5, 0); }, "0"},
        {"printInteger(1234567)", [] { printInteger(1234567); }, "1234567"},
        {"printIntegerJustified(-1234567, 10, LEFT)",
         [] { printIntegerJustified(-1234567, 10, "LEFT"); }, "-1234567  "},
        {"printLongInteger(-2147483647)", [] { printLongInteger(-2147483647L); }, "-2147483647"},
        {"printLongIntegerJustified(1000000, 9, CENTRE)",
         [] { printLongIntegerJustified(1000000L, 9, "CENTRE"); }, " 1000000 "},
    };
    for (const Written& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(captureStdout(c.print), c.expected);
    }
}

TEST(CommaLocale, RepliesAreReadInTheCLocalesGrammar) {
    const CommaLocale locale;
    SKIP_WITHOUT_A_COMMA_LOCALE(locale);
    SCOPED_TRACE(locale.name());
    struct DoubleRead {
        std::string input;
        double value;
        std::string unread;
    };
    const DoubleRead doubles[] = {
        {"2.500\n", 2.5, "\n"},  // what printDouble(2.5, 3) writes reads back
        {"2,5\n", 2.0, ",5\n"},  // the comma ends the number, as it does in the C locale
        {"-1.5e3x", -1500.0, "x"},
        {"0x1.8p1\n", 3.0, "\n"},
    };
    for (const DoubleRead& c : doubles) {
        SCOPED_TRACE("input '" + c.input + "'");
        feedStdin(c.input);
        double value = 0;
        EXPECT_EQ(captureStdout([&] { value = promptForDouble("Rate (%): "); }), "Rate (%): ");
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(remainingStdin(), c.unread);
    }

    feedStdin("1,234\n");
    int count = 0;
    EXPECT_EQ(captureStdout([&] { count = promptForInteger("Years (Y): "); }), "Years (Y): ");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(remainingStdin(), ",234\n");
}

}  // namespace
