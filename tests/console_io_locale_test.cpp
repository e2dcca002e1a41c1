// console_io_locale_test.cpp -- the module's numbers in a program that has set a locale
// whose decimal separator is not a point, as one that calls setlocale(LC_ALL, "") does in
// Germany (a comma) or in Afghanistan (the Arabic decimal separator, two bytes in UTF-8),
// or one whose separator is a digit, which no number's digits may be taken for: every
// number is written and read as in the C locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Console_IO_Utility.h"
#include "stdio_fixture.h"

namespace {

// A kind of locale, by the radix character it writes, and the names it goes by: Linux
// names its locales one way, the Windows C runtime another.
struct Radix {
    const char* radix;  // as snprintf writes it
    std::vector<const char*> names;
    const char* howToMakeOne;
};

const Radix COMMA = {
    ",",
    {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "German_Germany.1252", "German", "de-DE"},
    "localedef -i de_DE -f UTF-8 de_DE.UTF-8"};
const Radix ARABIC_SEPARATOR = {
    "\xD9\xAB", {"ps_AF.UTF-8", "ps_AF.utf8", "ps-AF"}, "localedef -i ps_AF -f UTF-8 ps_AF.UTF-8"};
// en_US with 7 for its decimal point: 12.34 is "12734" to the C library.
const Radix DIGIT = {"7",
                     {"en_US.UTF-8@radix7", "en_US.utf8@radix7"},
                     "localedef -i tests/locales/en_US@radix7 -f UTF-8 en_US.UTF-8@radix7"};

// Sets the first locale of the kind that this system has, for as long as the object
// lives; the C locale comes back when it goes.
class RadixLocale {
public:
    explicit RadixLocale(const Radix& radix) {
        for (const char* name : radix.names) {
            if (std::setlocale(LC_ALL, name) != nullptr &&
                std::strcmp(std::localeconv()->decimal_point, radix.radix) == 0) {
                name_ = name;
                return;
            }
        }
        std::setlocale(LC_ALL, "C");
    }
    ~RadixLocale() {
        std::setlocale(LC_ALL, "C");
    }
    RadixLocale(const RadixLocale&) = delete;
    RadixLocale& operator=(const RadixLocale&) = delete;

    // The locale's name, or nullptr when the system has none of the kind.
    const char* name() const {
        return name_;
    }

private:
    const char* name_ = nullptr;
};

#define SKIP_WITHOUT_THE_LOCALE(locale, radix)                                              \
    if ((locale).name() == nullptr) {                                                       \
        GTEST_SKIP() << "no locale with this decimal separator on this system (on Debian: " \
                     << (radix).howToMakeOne << ")";                                        \
    }

struct Written {
    const char* call;
    std::function<void()> print;
    std::string expected;  // as the C locale writes it
};

void expectNumbersWrittenAsInTheCLocale(const Radix& radix) {
    const RadixLocale locale(radix);
    SKIP_WITHOUT_THE_LOCALE(locale, radix);
    SCOPED_TRACE(locale.name());
    // The C library itself writes the locale's radix now, so each row below can tell the
    // two apart.
    char library[32];
    std::snprintf(library, sizeof library, "%.2f", 3.25);
    ASSERT_EQ(std::string(library), std::string("3") + radix.radix + "25");

    const Written cases[] = {
        {"printDouble(3.25, 2)", [] { printDouble(3.25, 2); }, "3.25"},
        {"printDouble(12.34, 2)", [] { printDouble(12.34, 2); }, "12.34"},
        {"printDouble(-0.75, 2)", [] { printDouble(-0.75, 2); }, "-0.75"},
        {"printDouble(777.5, 1)", [] { printDouble(777.5, 1); }, "777.5"},
        {"printDoubleJustified(1234.5, 1, 10, RIGHT)",
         [] { printDoubleJustified(1234.5, 1, 10, "RIGHT"); }, "    1234.5"},
        {"printDouble(-1234567.125, 3)", [] { printDouble(-1234567.125, 3); }, "-1234567.125"},
        {"printDouble(1e30, 2)", [] { printDouble(1e30, 2); }, "1.00e+30"},
        {"printDouble(-123456.5, 40)", [] { printDouble(-123456.5, 40); },
         "-1.23456500000000000000000e+05"},
        // 31 characters with a point: the limit, however long the locale's radix.
        {"printDouble(0.1, 29)", [] { printDouble(0.1, 29); }, "0.10000000000000000555111512313"},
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

void expectRepliesReadAsInTheCLocale(const Radix& radix) {
    const RadixLocale locale(radix);
    SKIP_WITHOUT_THE_LOCALE(locale, radix);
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

TEST(CommaLocale, NumbersAreWrittenWithAPointAndNoGrouping) {
    expectNumbersWrittenAsInTheCLocale(COMMA);
}

TEST(CommaLocale, RepliesAreReadInTheCLocalesGrammar) {
    expectRepliesReadAsInTheCLocale(COMMA);
}

TEST(ArabicSeparatorLocale, NumbersAreWrittenWithAPointAndNoGrouping) {
    expectNumbersWrittenAsInTheCLocale(ARABIC_SEPARATOR);
}

TEST(ArabicSeparatorLocale, RepliesAreReadInTheCLocalesGrammar) {
    expectRepliesReadAsInTheCLocale(ARABIC_SEPARATOR);
}

TEST(DigitSeparatorLocale, NumbersAreWrittenWithAPointAndNoGrouping) {
    expectNumbersWrittenAsInTheCLocale(DIGIT);
}

TEST(DigitSeparatorLocale, RepliesAreReadInTheCLocalesGrammar) {
    expectRepliesReadAsInTheCLocale(DIGIT);
}

}  // namespace
