// console_io_locale_test.cpp -- the module's numbers in a program that has set a locale
// whose decimal point is not a point: as one that calls setlocale(LC_ALL, "") does in
// Germany (a comma) or in Afghanistan (the Arabic decimal separator, two bytes in UTF-8),
// and in locales made here whose decimal point is a digit, a letter of the number grammar
// or a sign, which a C library's conversions take for part of a number. Every number is
// written and read as in the C locale, in every rounding mode.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Console_IO_Utility.h"
#include "printed_doubles.h"
#include "rounding_modes.h"
#include "stdio_fixture.h"

#ifdef __GLIBC__
#include <unistd.h>

#include <filesystem>
#include <fstream>
#endif

namespace {

// ---- What the C locale gives: the reference ---------------------------------------------

// Values whose rounding carries through each digit (7.999 to 8.00, 0.0796 to 0.08, the
// largest double to 1.80e+308), ties, signs, both forms, from the C locale.
std::vector<DoubleCase> numbersToWrite() {
    std::vector<DoubleCase> rows;
    auto add = [&](double value, int precision) {
        rows.push_back({value, precision, cLocaleText(value, precision)});
    };
    for (int digit = 0; digit <= 9; ++digit) {
        add(digit + 0.999, 2);
        add(digit * 10 + 9.995, 2);
        add(digit * 0.01 + 0.0096, 2);
        add(-(digit * 100 + 99.95), 1);
        add(digit + 0.5, 0);
    }
    for (const double value : {17.995, 5.995, 3479.38, 12.34, -0.75, 777.5, 1234567.125, 0.0, -0.0,
                               1e30, DBL_MAX, -DBL_MAX, DBL_MIN, 4.9e-324, 1e22, 0.1}) {
        for (const int precision : {0, 2, 4, 29, 40}) {
            add(value, precision);
        }
    }
    return rows;
}

// What scanf("%lf") or scanf("%d") reads of a reply in the C locale, and what it leaves.
// Every value is a double exactly, so that it reads the same in every rounding mode.
struct Read {
    std::string reply;
    bool integer;
    double value;
    std::string unread;
};

const Read REPLIES[] = {
    {"2.500\n", false, 2.5, "\n"},  // what printDouble(2.5, 3) writes reads back
    {"1.5\n", false, 1.5, "\n"},
    {"2.5e3 ", false, 2500.0, " "},
    {"0x1.8p1\n", false, 3.0, "\n"},
    {"-7.25x", false, -7.25, "x"},
    {"+.5", false, 0.5, ""},
    {"75e-2\n", false, 0.75, "\n"},
    {"12.75.5", false, 12.75, ".5"},
    {"1,5\n", false, 1.0, ",5\n"},  // the comma ends the number, as in the C locale
    {"0X1P-2", false, 0.25, ""},
    {"5.e+2", false, 500.0, ""},
    {"-Infinity\n", false, -std::numeric_limits<double>::infinity(), "\n"},
    {"nan ", false, std::numeric_limits<double>::quiet_NaN(), " "},
    {"1,234\n", true, 1.0, ",234\n"},
    {"12.75\n", true, 12.0, ".75\n"},
    {"-7e2\n", true, -7.0, "e2\n"},
};

void expectSameDouble(double ours, double expected) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(ours)) << ours;
    } else {
        EXPECT_EQ(ours, expected);
        EXPECT_EQ(std::signbit(ours), std::signbit(expected));
    }
}

// Writes and reads every row, in every rounding mode, in whatever locale is set.
void expectNumbersAsInTheCLocale(const std::vector<DoubleCase>& written) {
    inEveryRoundingMode([&](int) {
        expectPrintedDoubles(written);
        EXPECT_EQ(captureStdout([] { printDoubleJustified(1234.5, 1, 10, "RIGHT"); }),
                  "    1234.5");
        EXPECT_EQ(captureStdout([] { printIntegerJustified(-1234567, 10, "LEFT"); }), "-1234567  ");
        EXPECT_EQ(captureStdout([] { printLongIntegerJustified(1000000L, 9, "CENTRE"); }),
                  " 1000000 ");
        for (const Read& r : REPLIES) {
            SCOPED_TRACE("reply '" + r.reply + "'");
            feedStdin(r.reply);
            double value = 0;
            captureStdout(
                [&] { value = r.integer ? promptForInteger("? ") : promptForDouble("? "); });
            expectSameDouble(value, r.value);
            EXPECT_EQ(remainingStdin(), r.unread);
        }
    });
}

// ---- Locales of the system: a comma and a separator of two bytes ------------------------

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

void expectNumbersAsInTheCLocaleIn(const Radix& radix) {
    const std::vector<DoubleCase> written = numbersToWrite();
    const RadixLocale locale(radix);
    if (locale.name() == nullptr) {
        GTEST_SKIP() << "no locale with this decimal separator on this system (on Debian: "
                     << radix.howToMakeOne << ")";
    }
    SCOPED_TRACE(locale.name());
    // The C library itself writes the locale's radix now, so each row can tell the two
    // apart.
    char library[32];
    std::snprintf(library, sizeof library, "%.2f", 3.25);
    ASSERT_EQ(std::string(library), std::string("3") + radix.radix + "25");
    expectNumbersAsInTheCLocale(written);
}

TEST(CommaLocale, NumbersAreWrittenAndReadAsInTheCLocale) {
    expectNumbersAsInTheCLocaleIn(COMMA);
}

TEST(ArabicSeparatorLocale, NumbersAreWrittenAndReadAsInTheCLocale) {
    expectNumbersAsInTheCLocaleIn(ARABIC_SEPARATOR);
}

// ---- Locales made here, whose decimal point is part of a number's grammar ---------------

#ifdef __GLIBC__
// Locales made by localedef in a directory of their own, each LC_NUMERIC alone in ASCII,
// whose decimal point is the character given: localedef makes one in milliseconds.
// use() points glibc there (LOCPATH, where alone it looks while that is set); when the
// object goes, so do they, and the C locale comes back.
class MadeLocales {
public:
    MadeLocales()
        : directory_(std::filesystem::temp_directory_path() /
                     ("console_io_locales_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(directory_);
    }
    ~MadeLocales() {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    MadeLocales(const MadeLocales&) = delete;
    MadeLocales& operator=(const MadeLocales&) = delete;

    static std::string name(char radix) {
        return "radix_" + std::to_string(int{radix});
    }

    // Makes the locale; false when localedef could not.
    bool make(char radix) const {
        const std::filesystem::path locale = directory_ / name(radix);
        const std::string source = locale.string() + ".source";
        char codePoint[16];
        std::snprintf(codePoint, sizeof codePoint, "<U%04X>", static_cast<unsigned>(radix));
        std::ofstream(source) << "comment_char %\nescape_char /\nLC_NUMERIC\ndecimal_point \""
                              << codePoint
                              << "\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n";
        // -c: the other categories are missing on purpose.
        const std::string command = "localedef -c -i '" + source + "' -f ANSI_X3.4-1968 '" +
                                    locale.string() + "' >/dev/null 2>&1";
        // localedef says so when it leaves categories out, and makes the locale all the same:
        // the files it made tell.
        return std::system(command.c_str()) != -1 && std::filesystem::exists(locale / "LC_NUMERIC");
    }

    void use() const {
        ::setenv("LOCPATH", directory_.c_str(), 1);
    }

private:
    std::filesystem::path directory_;
};
#endif

TEST(HostileRadixLocale, NumbersAreWrittenAndReadAsInTheCLocale) {
#ifndef __GLIBC__
    GTEST_SKIP() << "the locales are made with glibc's localedef, for glibc's LOCPATH; this "
                    "C library has neither";
#else
    // Every digit, each letter of the grammar (the exponent's e and p, the x of 0x, the n,
    // i and a of nan and inf) and both signs.
    const std::string radixes = "0123456789epxnia+-";
    const MadeLocales locales;
    std::vector<char> made;
    for (const char radix : radixes) {
        if (locales.make(radix)) {
            made.push_back(radix);
        }
    }
    if (made.size() != radixes.size()) {
        const std::string problem = "localedef made " + std::to_string(made.size()) + " of " +
                                    std::to_string(radixes.size()) +
                                    " locales (Debian: the package libc-bin)";
        const char* ci = std::getenv("CI");
        if (ci != nullptr && *ci != '\0') {
            FAIL() << problem << ", and CI must run this test";
        }
        GTEST_SKIP() << problem;
    }

    const std::vector<DoubleCase> written = numbersToWrite();
    locales.use();
    for (const char radix : made) {
        SCOPED_TRACE(std::string("decimal point '") + radix + "'");
        ASSERT_NE(std::setlocale(LC_ALL, MadeLocales::name(radix).c_str()), nullptr);
        char library[32];
        std::snprintf(library, sizeof library, "%.1f", 0.5);
        EXPECT_EQ(std::string(library), std::string("0") + radix + "5");
        expectNumbersAsInTheCLocale(written);
        std::setlocale(LC_ALL, "C");
    }
#endif
}

}  // namespace
