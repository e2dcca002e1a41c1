// number_reader_test.cpp -- the numeric readers of the prompts. For promptForDouble, every
// spelling of a number that glibc's scanf("%lf") takes, the near-numbers it takes in
// part, replies of any length, and the same value and the same rest as glibc's scanf on
// random replies; for promptForInteger, what scanf("%d") reads, held within int.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "number_reader.h"
#include "rounding_modes.h"
#include "stdio_fixture.h"

namespace {

using console_io::detail::doubleFromText;
using console_io::detail::integerFromText;
using console_io::detail::readDouble;
using console_io::detail::readInteger;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();

std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct Reply {
    std::string input;
    bool read;     // false: no number could be read
    double value;  // compared bit for bit when read
    std::string unread;
};

#ifdef __GLIBC__
// What this reader, or glibc's own scanf("%lf"), makes of the input as a stream's whole
// contents.
Reply readFromMemory(std::string input, bool byGlibc) {
    Reply reply{input, false, 0, ""};
    std::FILE* stream = fmemopen(input.data(), input.size(), "r");
    if (stream == nullptr) {
        ADD_FAILURE() << "fmemopen failed";
        return reply;
    }
    reply.read =
        byGlibc ? std::fscanf(stream, "%lf", &reply.value) == 1 : readDouble(stream, reply.value);
    reply.unread = remainingOf(stream);
    std::fclose(stream);
    return reply;
}
#endif

void expectSame(const Reply& ours, const Reply& expected) {
    EXPECT_EQ(ours.read, expected.read);
    if (ours.read && expected.read) {
        EXPECT_EQ(bitsOf(ours.value), bitsOf(expected.value))
            << ours.value << " instead of " << expected.value;
    }
    EXPECT_EQ(ours.unread, expected.unread);
}

// The row's expectation, and where the C library is glibc, what its scanf reads.
// Where glibc is known to read a reply otherwise, the row's own expectation, worked out
// exactly, is the only reference.
enum class Glibc { AGREES, MISREADS };

void expectReads(const Reply& r, Glibc glibc = Glibc::AGREES) {
    feedStdin(r.input);
    Reply ours{r.input, false, -12345.0, ""};
    ours.read = readDouble(stdin, ours.value);
    ours.unread = remainingStdin();
    expectSame(ours, r);
#ifdef __GLIBC__
    if (glibc == Glibc::AGREES) {
        SCOPED_TRACE("against glibc's scanf");
        expectSame(ours, readFromMemory(r.input, true));
    }
#else
    static_cast<void>(glibc);
#endif
}

TEST(DoubleReader, EverySpellingOfANumber) {
    const Reply replies[] = {
        {"  \n\t 7.5\n", true, 7.5, "\n"},
        {"-2.5e2x", true, -250.0, "x"},
        {"+.75", true, 0.75, ""},
        {"1.e3", true, 1000.0, ""},
        {"1E3", true, 1000.0, ""},
        {"007", true, 7.0, ""},
        {"1,500", true, 1.0, ",500"},
        {"-0", true, -0.0, ""},
        {"0x1.8p3", true, 12.0, ""},
        {"0X1P3", true, 8.0, ""},
        {"0x.e", true, 0.875, ""},
        {"-0x1e+3", true, -30.0, "+3"},  // e is a hexadecimal digit
        {"inf", true, INF, ""},
        {"-Infinity1", true, -INF, "1"},
        {"INFINITY", true, INF, ""},
        {"+nan", true, NAN_, ""},
        {"-NaN", true, -NAN_, ""},
        {"NAN", true, NAN_, ""},
        {"nAn", true, NAN_, ""},
        {"0xA", true, 10.0, ""},
        {"0X1.Ap3", true, 13.0, ""},
        {"0xaBcDeF", true, 11259375.0, ""},
    };
    for (const Reply& r : replies) {
        SCOPED_TRACE("reply '" + r.input + "'");
        expectReads(r);
    }
}

TEST(DoubleReader, NearNumbersAsGlibcReadsThem) {
    const Reply replies[] = {
        // An exponent or hexadecimal prefix without its digits: the number before it,
        // with the letters taken.
        {"1e", true, 1.0, ""},
        {"1e+x", true, 1.0, "x"},
        {"1e+-3", true, 1.0, "-3"},
        {"1e5e", true, 1e5, "e"},
        {".5e", true, 0.5, ""},
        {"0x1p", true, 1.0, ""},
        {"0x1.p+", true, 1.0, ""},
        {"0x.", true, 0.0, ""},
        {"-0x.", true, -0.0, ""},
        {"0x.p1", true, 0.0, "p1"},
        {"00x1", true, 0.0, "x1"},
        {"1..2", true, 1.0, ".2"},
        // inf and nan end where their word does; a NaN's "(chars)" is not read.
        {"infx", true, INF, "x"},
        {"nan(123)x", true, NAN_, "(123)x"},
        {"nanx", true, NAN_, "x"},
        // No number: what scanf consumes on the way stays consumed.
        {"0x", false, 0, ""},
        {"0xg", false, 0, "g"},
        {"-0xg", false, 0, "g"},
        {"0xp3", false, 0, "p3"},
        {"infinx", false, 0, ""},
        {"infinit", false, 0, ""},
        {"inx", false, 0, ""},
        {"nax", false, 0, ""},
        {"na", false, 0, ""},
        {".", false, 0, ""},
        {"-", false, 0, ""},
        {"- 1", false, 0, " 1"},
        {"+-1", false, 0, "-1"},
        {"+.e5", false, 0, "e5"},
        {"$100", false, 0, "$100"},
        {"\x0e"
         "5",
         false, 0,
         "\x0e"
         "5"},  // a control byte is not white space
        {"", false, 0, ""},
        {" \n\n", false, 0, ""},
    };
    for (const Reply& r : replies) {
        SCOPED_TRACE("reply '" + r.input + "'");
        expectReads(r);
    }
}

TEST(DoubleReader, OutOfRangeAsGlibcGivesIt) {
    const Reply replies[] = {
        {"1e400", true, INF, ""},
        {"-1e400", true, -INF, ""},
        {"1e-400", true, 0.0, ""},
        {"-1e-400", true, -0.0, ""},
        {"0x1p-1080", true, 0.0, ""},
        {"0x1p2000", true, INF, ""},
        {"4.9406564584124654e-324", true, std::numeric_limits<double>::denorm_min(), ""},
        {"1.7976931348623157e308", true, std::numeric_limits<double>::max(), ""},
        {"1.7976931348623159e308", true, INF, ""},  // rounds past the largest double
        // Rounded to nearest at both ends: 1.7976931348623158e308 lies below 2^1024 - 2^970,
        // and 3e-324 above 2^-1075, which is half the smallest subnormal.
        {"1.7976931348623158e308", true, std::numeric_limits<double>::max(), ""},
        {"3e-324", true, std::numeric_limits<double>::denorm_min(), ""},
        {"2.4e-324", true, 0.0, ""},
        {"0e99999999999999999999", true, 0.0, ""},
        {"1e-99999999999999999999", true, 0.0, ""},
        {"-1e99999999999999999999", true, -INF, ""},
    };
    for (const Reply& r : replies) {
        SCOPED_TRACE("reply '" + r.input + "'");
        expectReads(r);
    }
}

// The exact decimal digits of 2^-1075, half the smallest subnormal: 752 of them, from
// the first nonzero one, 323 places after the point.
const std::string HALF_OF_THE_SMALLEST_DOUBLE =
    "24703282292062327208828439643411068618252990130716238221279284125033775363510437"
    "59326499181808179961898982823477228588654633283551779698981993873980053909390631"
    "50356595155702263922908583924491051844359318028499365361525003193704576782492193"
    "65623669863658480757001585769269903706311928279558551332927834338409351978015531"
    "24659726357957462276646527282722005637400648549997709659947045402082816622623785"
    "73934507363390079677619305775067401763246736009689513405355374585166611342237666"
    "78604162159680461914467291840300530057530849048765391711386591646239524912623653"
    "88187963623937328042389101867234849766823508986338858792562830275599565752445550"
    "72551893136908362547791869486679949683240497058210285131854513962138377228261454"
    "37693412532098591327667236328125";

// The exact decimal digits of (2^54 - 1) x 2^-1075, halfway between the largest subnormal's
// neighbour 0x1.fffffffffffffp-1022 and 0x1p-1021: 768 of them, the most a midpoint
// between two doubles has, from the first nonzero one, 307 places after the point. A
// reader that keeps fewer decides the tie on a cut-off text and rounds down.
const std::string MIDPOINT_BELOW_0X1P_1021 =
    "44501477170144025191476425140415360401540355268139774785767535266120266568349951"
    "41370812682920646108478216498644075432112022520600248054754383669592785539442874"
    "15798167306559780886369972946500822093454616939395562405743247311393587179131470"
    "37364055774449896230603026352327326665938919068627384443806161075753898808234874"
    "15619645161481977761103235814238004297518803831784302964163849780526625404514642"
    "36950154372290444819242526339724727755372028367612233140452755328181529638887107"
    "21086727474559560291862013573209842350335698170430223195347466466783839664426537"
    "07038256677569783826761431065681942007757987254481373453326795218299668699662689"
    "75935330693818311826037979822904224956476109468201955118135219258317189939548603"
    "786162277173854562306587467901408672332763671875";

// 1 + 2^-53, halfway between 1 and the next double up, written out exactly.
const std::string HALFWAY_ABOVE_ONE = "1.00000000000000011102230246251565404236316680908203125";

TEST(DoubleReader, CorrectlyRoundedHoweverLongTheReply) {
    const std::string zeros323(323, '0');
    const std::string halfway = "0." + zeros323 + HALF_OF_THE_SMALLEST_DOUBLE;
    // The same, written out to 800 digits.
    const std::string onePadded =
        HALFWAY_ABOVE_ONE + std::string(800 - HALFWAY_ABOVE_ONE.size() + 1, '0');
    const std::string midpoint = "0." + std::string(307, '0') + MIDPOINT_BELOW_0X1P_1021;
    std::string belowMidpoint = midpoint;
    belowMidpoint.back() = '4';  // ...375 becomes ...374
    const double upper = std::ldexp(1.0, -1021);
    const Reply replies[] = {
        // Exact ties round to even; anything past them, however far out, rounds up.
        {halfway, true, 0.0, ""},
        {midpoint, true, upper, ""},  // the upper neighbour's significand is even
        {midpoint + "1", true, upper, ""},
        {belowMidpoint, true, std::nextafter(upper, 0.0), ""},
        {halfway + "0000000001", true, std::numeric_limits<double>::denorm_min(), ""},
        {"-" + halfway + std::string(5000, '0') + "1", true,
         -std::numeric_limits<double>::denorm_min(), ""},
        {onePadded, true, 1.0, ""},
        {onePadded + "1", true, std::nextafter(1.0, 2.0), ""},
        {onePadded + std::string(10000, '0') + "1x", true, std::nextafter(1.0, 2.0), "x"},
        // Zeros around the digits move the point and nothing else.
        {std::string(10000, '0') + "1.5", true, 1.5, ""},
        {"0." + std::string(300, '0') + "1", true, 1e-301, ""},
        {"1" + std::string(300, '0') + ".000", true, 1e300, ""},
        {"1" + std::string(400, '0'), true, INF, ""},
        {"0x" + std::string(1000, '0') + "1p-4", true, 0.0625, ""},
        {"0x1" + std::string(1000, '0') + "p-4000", true, 1.0, ""},
        {"0x1.00000000000008" + std::string(100, '0'), true, 1.0, ""},  // 1 + 2^-53
        {"0x1.00000000000008" + std::string(100, '0') + "1", true, std::nextafter(1.0, 2.0), ""},
    };
    for (const Reply& r : replies) {
        SCOPED_TRACE("reply of " + std::to_string(r.input.size()) + " characters");
        expectReads(r);
    }
}

TEST(DoubleReader, ATieRoundsAsTheRoundingModeSays) {
    // Halfway between 1 and the next double up, either sign: to nearest the tie goes to 1,
    // whose significand is even; upward toward +inf, downward toward -inf. The reader
    // rounds itself, so this holds wherever the machine has the mode.
    const std::string& tie = HALFWAY_ABOVE_ONE;
    const double up = std::nextafter(1.0, 2.0);
    inEveryRoundingMode([&](int mode) {
        const bool upward = false
#ifdef FE_UPWARD
                            || mode == FE_UPWARD
#endif
            ;
        const bool downward = false
#ifdef FE_DOWNWARD
                              || mode == FE_DOWNWARD
#endif
            ;
        expectReads({tie, true, upward ? up : 1.0, ""});
        expectReads({"-" + tie, true, downward ? -up : -1.0, ""});
        // A short reply too: 0.1 lies below its nearest double, 0x1.999999999999ap-4, and
        // above the one before it.
        const double above = 0x1.999999999999ap-4;
        const double below = 0x1.9999999999999p-4;
        expectReads({"0.1", true, upward || mode == FE_TONEAREST ? above : below, ""});
        expectReads({"-0.1", true, downward || mode == FE_TONEAREST ? -above : -below, ""});
    });
}

// Each text, read as a whole reply, against the C library's strtod given the whole text
// in the C locale: the reference for any digits, in whatever rounding mode the program
// has set, where the library rounds in that mode.
void expectReadAsTheLibraryReadsThem(const std::vector<std::string>& texts) {
    bool libraryRoundsInEveryMode = true;
#ifdef FE_UPWARD
    std::fesetround(FE_UPWARD);
    libraryRoundsInEveryMode = std::strtod(HALFWAY_ABOVE_ONE.c_str(), nullptr) != 1.0;
    std::fesetround(FE_TONEAREST);
#endif
    inEveryRoundingMode([&](int mode) {
        if (mode != FE_TONEAREST && !libraryRoundsInEveryMode) {
            // MinGW-w64's strtod rounds to nearest in every mode: no reference here. The
            // tie test above shows the reader's own rounding in each mode.
            return;
        }
        for (const std::string& text : texts) {
            SCOPED_TRACE(text.substr(0, 40) + "... (" + std::to_string(text.size()) + ")");
            // Rounding to nearest is the same for a number and its negation, so there the
            // magnitude's conversion is the reference: wasi-libc's strtod rounds some
            // negative ties toward zero, and may drop the sign of a zero.
            const bool negative = text[0] == '-';
            const double expected = mode == FE_TONEAREST && negative
                                        ? -std::strtod(text.c_str() + 1, nullptr)
                                        : std::strtod(text.c_str(), nullptr);
            expectReads({text, true, expected, ""});
        }
    });
}

TEST(DoubleReader, LongRepliesAsTheLibraryConvertsThemInEveryRoundingMode) {
    // The C library's strtod, given the whole text in the C locale, is the reference for
    // any digits, in whatever rounding mode the program has set, where it rounds in that
    // mode. Halfway cases first, either sign: a tie and a tie broken far out, where
    // directed rounding goes another way than to nearest.
    std::vector<std::string> texts;
    for (const std::string& halfway :
         {HALFWAY_ABOVE_ONE, "0." + std::string(323, '0') + HALF_OF_THE_SMALLEST_DOUBLE,
          "0." + std::string(307, '0') + MIDPOINT_BELOW_0X1P_1021}) {
        for (const std::string& past : {std::string(), std::string(900, '0') + "1"}) {
            texts.push_back(halfway + past);
            texts.push_back("-" + halfway + past);
        }
    }
    std::mt19937 random(2026);
    for (int i = 0; i < 200; ++i) {
        std::string text = random() % 2 == 0 ? "" : "-";
        for (std::size_t n = 1 + random() % 1500; n > 0; --n) {
            text += static_cast<char>('0' + random() % 10);
        }
        text.insert(random() % text.size() + (text[0] == '-' ? 1 : 0), ".");
        text += "e" + std::to_string(static_cast<int>(random() % 1400) - 1000);
        texts.push_back(text);
    }
    expectReadAsTheLibraryReadsThem(texts);
}

TEST(DoubleReader, TheEdgesOfTheShortCutAsTheLibraryReadsThemInEveryRoundingMode) {
    // A reply of at most 19 digits whose integer is an exact double, and whose power of
    // ten is one, takes one multiplication or division, which rounds once; every other
    // reply goes the long way. Here are the replies on either side of each edge.
    expectReadAsTheLibraryReadsThem({
        // Powers of ten past the exact ones (10^22 is the last), where one rounding of the
        // short cut's product would differ from the value's own in a directed mode.
        "1e22",
        "1e23",
        "-1e23",
        "1e-22",
        "1e-23",
        "5e23",
        "-7e-23",
        "123e23",
        "1e24",
        "4503599627370497e22",
        "4503599627370497e23",
        // 19 and 20 digits: 20 may not fit 64 bits at all.
        "9999999999999999999",
        "12345678901234567890",
        "99999999999999999999",
        "18446744073709551615",
        "18446744073709551616",
        "18446744073709551617",
        "-36893488147419103231",
        "10000000000000000001e-5",
        "12345678901234567890e3",
        // Integers between 2^53 and 2^54, which a double does not hold exactly, scaled by
        // a power of ten; and 2^53 itself, which it does.
        "9007199254740992e22",
        "9007199254740993",
        "9007199254740993e3",
        "-9007199254740993e-3",
        "9007199254740995e-2",
        "18014398509481983",
        "18014398509481983e-10",
        "-18014398509481983e20",
    });
}

TEST(DoubleReader, RepliesAtTheEdgesOfTheRangeAsTheLibraryReadsThem) {
    // In every rounding mode: the top binade, up to and past the threshold where a value
    // overflows; the edge between the normal numbers and the subnormals, which hold a bit
    // fewer a binade down; and the values between 2^-1075 and 2^-1074, which round to zero
    // or to the smallest subnormal.
    expectReadAsTheLibraryReadsThem({
        "0x1.fffffffffffffp1023",
        "0x1.fffffffffffff7ffp1023",
        "0x1.fffffffffffff8p1023",
        "-0x1.fffffffffffff8p1023",
        "0x1.fffffffffffff0000001p1023",
        "-0x1.fffffffffffff4p1023",
        "0x1.ffffffffffffffffffp1023",
        "0x1p1023",
        "0x1p1024",
        "0x0.8p1024",
        "0x1.0000000000001p-1022",
        "0x1.00000000000008p-1022",
        "0x1.0000000000001p-1023",
        "0x1.0000000000003p-1023",
        "-0x1.0000000000003p-1023",
        "0x1.fffffffffffffp-1023",
        "0x1.0000000000001p-1024",
        "0x1.0000000000003p-1024",
        "2.2250738585072014e-308",
        "2.2250738585072011e-308",
        "2.2250738585072012e-308",
        "2.225073858507201e-308",
        "-1.1125369292536007e-308",
        "1.112536929253601e-308",
        "0x1p-1074",
        "0x1p-1075",
        "-0x1p-1075",
        "0x1.8p-1075",
        "-0x1.8p-1075",
        "0x1.0000000000001p-1075",
        "0x1.fffp-1075",
        "0x1p-1076",
        "0x1.8p-1076",
        "0x3p-1076",
        "4.9406564584124654e-324",
        "2.4703282292062328e-324",
        "7.4e-324",
    });
    // 2^-1079 above the largest subnormal, 0x1.ffffffffffffep-1023, and far below the
    // midpoint to the smallest normal number, 2^-1022: upward it is 2^-1022, otherwise
    // the largest subnormal, downward -2^-1022 for its negation (worked out exactly).
    // glibc 2.36's strtod and scanf give the largest subnormal upward as well.
    const double largestSubnormal = std::nextafter(DBL_MIN, 0.0);
    inEveryRoundingMode([&](int mode) {
        static_cast<void>(mode);  // WebAssembly has no directed mode to compare it with
        const bool upward = false
#ifdef FE_UPWARD
                            || mode == FE_UPWARD
#endif
            ;
        const bool downward = false
#ifdef FE_DOWNWARD
                              || mode == FE_DOWNWARD
#endif
            ;
        expectReads({"0x1.ffffffffffffe8p-1023", true, upward ? DBL_MIN : largestSubnormal, ""},
                    Glibc::MISREADS);
        expectReads(
            {"-0x1.ffffffffffffe8p-1023", true, downward ? -DBL_MIN : -largestSubnormal, ""},
            Glibc::MISREADS);
    });
}

// Random replies built from pieces of numbers and near-numbers, read by this reader and by
// glibc's own scanf in every rounding mode: the same verdict, the same bits, the same rest.
TEST(DoubleReader, ReadsAsGlibcScanfOnRandomRepliesInEveryRoundingMode) {
#ifndef __GLIBC__
    GTEST_SKIP() << "glibc's scanf is the reference, and this C library is another";
#else
    // Every character of the grammar, letters in both cases, and whole words and numbers
    // made of them, so that the replies hold numbers as well as near-numbers.
    static const char* const pieces[] = {
        "0",   "1",   "5",   "9",   "00",       "123",      ".",     "+",      "-",
        "e",   "E",   "p",   "P",   "x",        "X",        "a",     "b",      "c",
        "d",   "f",   "A",   "B",   "C",        "D",        "F",     "n",      "N",
        "i",   "I",   "t",   "T",   "y",        "Y",        "g",     "(",      ")",
        " ",   "\n",  "\t",  ",",   "\x0e",     "\xff",     "0x",    "0X",     "inf",
        "INF", "nan", "NaN", "NAN", "infinity", "InFiNiTy", "1e308", "1e-320", "0x1p-1074"};
    inEveryRoundingMode([](int) {
        std::mt19937 random(5);
        for (int i = 0; i < 20000; ++i) {
            std::string reply;
            for (std::size_t n = 1 + random() % 8; n > 0; --n) {
                reply += pieces[random() % std::size(pieces)];
            }
            SCOPED_TRACE("reply '" + reply + "'");
            expectSame(readFromMemory(reply, false), readFromMemory(reply, true));
            if (testing::Test::HasFailure()) {
                return;
            }
        }
    });
#endif
}

struct IntegerReply {
    std::string input;
    int expected;
    std::string unread;
};

TEST(IntegerReader, AsScanfReadsADecimalInteger) {
    const IntegerReply cases[] = {
        {"36\n", 36, "\n"},
        {"12.75\n", 12, ".75\n"},
        {"-3\n", -3, "\n"},
        {"+7 8\n", 7, " 8\n"},
        {" \n\t\v\f\r 42abc", 42, "abc"},
        {"007\n", 7, "\n"},
        // Not a number: 0, and the reply stays (a lone sign is taken, as scanf does).
        {"abc\n", 0, "abc\n"},
        {"-x\n", 0, "x\n"},
        {"\x0e"
         "5\n",
         0,
         "\x0e"
         "5\n"},  // a control byte that is not white space
        {"", 0, ""},
        {"+", 0, ""},
        // Beyond int: held at the limits.
        {"2147483647\n", INT_MAX, "\n"},
        {"-2147483648\n", INT_MIN, "\n"},
        {"2147483648\n", INT_MAX, "\n"},
        {"-2147483649\n", INT_MIN, "\n"},
        {"99999999999999999999999999999 5\n", INT_MAX, " 5\n"},
        {"-99999999999999999999999999999\n", INT_MIN, "\n"},
    };
    for (const IntegerReply& c : cases) {
        SCOPED_TRACE("input '" + c.input + "'");
        feedStdin(c.input);
        EXPECT_EQ(readInteger(stdin), c.expected);
        EXPECT_EQ(remainingStdin(), c.unread);
    }
}

// A whole text as one number, as a program reads its arguments: the replies' grammar and
// values, but nothing before or after the number, and no exponent left unfinished.
TEST(TextReader, TheWholeTextIsOneNumber) {
    struct Text {
        const char* text;
        bool isNumber;
        double value;
    };
    const Text texts[] = {
        {"1500", true, 1500},
        {"6.5", true, 6.5},
        {"-0.25", true, -0.25},
        {"+1.2e1", true, 12},
        {"1e3", true, 1000},
        {"1.", true, 1},
        {".5", true, 0.5},
        {"0x10", true, 16},
        {"0x1e", true, 30},  // e is a hexadecimal digit
        {"0x1p4", true, 16},
        {"1e999", true, INF},
        {"-inf", true, -INF},
        {"0.1000000000000000055511151231257827021181583404541015625", true, 0.1},
        {"", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"36x", false, 0},
        {"5,000", false, 0},
        {"$5", false, 0},
        {"6.5%", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"1E-", false, 0},
        {"0x1p", false, 0},
        {"0x1p-", false, 0},
        {"0x", false, 0},
        {"0x.", false, 0},
        {"0x.p1", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"nan(1)", false, 0},
        {"infinit", false, 0},
    };
    for (const Text& text : texts) {
        SCOPED_TRACE(text.text);
        double value = -7.0;
        EXPECT_EQ(doubleFromText(text.text, value), text.isNumber);
        EXPECT_EQ(value, text.isNumber ? text.value : -7.0) << "untouched when no number";
    }
    double value = 0.0;
    ASSERT_TRUE(doubleFromText("nan", value));
    EXPECT_TRUE(std::isnan(value));
}

TEST(TextReader, TheWholeTextIsOneInteger) {
    struct Text {
        const char* text;
        bool isNumber;
        int value;
    };
    const Text texts[] = {
        {"36", true, 36},
        {"+7", true, 7},
        {"-12", true, -12},
        {"0036", true, 36},
        {"99999999999999999999", true, INT_MAX},
        {"-99999999999999999999", true, INT_MIN},
        {"", false, 0},
        {"-", false, 0},
        {" 36", false, 0},
        {"36 ", false, 0},
        {"36x", false, 0},
        {"2.5", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
    };
    for (const Text& text : texts) {
        SCOPED_TRACE(text.text);
        int value = -7;
        EXPECT_EQ(integerFromText(text.text, value), text.isNumber);
        EXPECT_EQ(value, text.isNumber ? text.value : -7);
    }
}

}  // namespace
