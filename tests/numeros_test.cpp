#include "model/Numeros.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <locale>
#include <random>
#include <string>
#include <vector>

namespace ternix {
namespace {

struct FormatCase {
  Extended x;
  const char* text;
};

TEST(FormataNumero, GeneralFormatTable) {
  const FormatCase cases[] = {
      // the documented examples
      {1234567, "1234567"},
      {0.1L, "0.1"},
      {0.0025L, "0.0025"},
      {0.0000025L, "2.5E-6"},
      {12345678, "1.234568E7"},
      // the switch to 7 digits is strictly above 1 000 000
      {1000000, "1E6"},
      {999999, "999999"},
      {999999.4L, "999999"},
      {999999.5L, "1E6"},  // rounding carries into exponent 6 = P
      {1000001, "1000001"},
      {1000000.4L, "1000000"},  // above the switch: 7 digits, fixed
      {1000000.6L, "1000001"},
      {-1234567.4L, "-1234567"},
      {1234567.5L, "1234568"},
      {9999999, "9999999"},
      {9999999.5L, "1E7"},
      {10000000, "1E7"},
      {123456.7L, "123457"},
      // exponent -5 is the first scientific one below 1
      {0.0001L, "0.0001"},
      {0.00012345L, "0.00012345"},
      {0.00001L, "1E-5"},
      {0.000099999996L, "0.0001"},
      {-0.000012L, "-1.2E-5"},
      // fraction trimming, signs, zero
      {0, "0"},
      {-0.0L, "0"},
      {1, "1"},
      {-2.5L, "-2.5"},
      {1.0000004L, "1"},
      {1.000005L, "1.00001"},
      {2.0L / 3, "0.666667"},
      {1e41L, "1E41"},
      {-1.5e-20L, "-1.5E-20"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormataNumero(c.x), c.text) << static_cast<double>(c.x);
}

// The C library's %G has the same notation switch; only its exponent is written differently.
// Exact binary ties (rounded half to even there) do not occur among these random values.
std::string GeneralOracle(Extended x) {
  const int precision = std::fabs(x) > 1000000 ? 7 : 6;
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, precision);
  std::string s(buf, r.ptr);
  const auto e = s.find('e');
  if (e == std::string::npos) return s;
  const int exponent = std::stoi(s.substr(e + 1));
  return s.substr(0, e) + "E" + std::to_string(exponent);
}

TEST(FormataNumero, AgreesWithTheGeneralFormatOnRandomValues) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> mant(1, 10);
  std::uniform_int_distribution<int> ex(-12, 14), sign(0, 1);
  for (int n = 0; n < 20000; ++n) {
    const Extended x = (sign(rng) ? -1 : 1) * mant(rng) * std::pow(10.0L, ex(rng));
    ASSERT_EQ(FormataNumero(x), GeneralOracle(x)) << static_cast<double>(x);
  }
}

TEST(FileNumber, TwentyThreeCharacterScientificForm) {
  const FormatCase cases[] = {
      {1, " 1.00000000000000E+0000"},        {-2.5L, "-2.50000000000000E+0000"},
      {1e41L, " 1.00000000000000E+0041"},    {0, " 0.00000000000000E+0000"},
      {-0.0L, " 0.00000000000000E+0000"},    {0.000123L, " 1.23000000000000E-0004"},
      {1.0L / 3, " 3.33333333333333E-0001"}, {-1e-300L, "-1.00000000000000E-0300"},
      {1e4000L, " 1.00000000000000E+4000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFileNumber(c.x), c.text);
    EXPECT_EQ(FormatFileNumber(c.x).size(), 23u);
  }
}

TEST(FileNumber, KeepsFifteenSignificantDigits) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mant(-10, 10);
  std::uniform_int_distribution<int> ex(-30, 30);
  for (int n = 0; n < 2000; ++n) {
    const Extended x = mant(rng) * std::pow(10.0L, ex(rng));
    Extended back = 0;
    ASSERT_TRUE(ParseExtended(FormatFileNumber(x), back)) << FormatFileNumber(x);
    EXPECT_LE(std::fabs(back - x), std::fabs(x) * 5e-15L) << FormatFileNumber(x);
  }
}

TEST(ParseExtended, AcceptsDecimalTextOnly) {
  struct Case {
    const char* text;
    bool ok;
    Extended value;
  };
  const Case cases[] = {
      {"1.5", true, 1.5L},   {"-2.50000000000000E+0000", true, -2.5L},
      {"+3", true, 3},       {"  7 ", true, 7},
      {".5", true, 0.5L},    {"1e-3", true, 0.001L},
      {"1E41", true, 1e41L}, {"0", true, 0},
      {"1,5", false, 0},     {"abc", false, 0},
      {"", false, 0},        {"   ", false, 0},
      {"1.5x", false, 0},    {"inf", false, 0},
      {"nan", false, 0},     {"+-1", false, 0},
      {"--1", false, 0},     {"1e", false, 0},
      {"0x10", false, 0},    {"1e99999", false, 0},
  };
  for (const auto& c : cases) {
    Extended v = -99;
    EXPECT_EQ(ParseExtended(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    } else {
      EXPECT_EQ(v, -99) << "refused text must not change the value: " << c.text;
    }
  }
}

// The value read is the correctly rounded one, as from_chars gives it, bit for bit, for every
// shape of decimal text: the file format's, integers, fractions, leading and trailing zeros,
// 19 and 20 significant digits, exponents at and past 10^27.
TEST(ParseExtended, ValueIsTheCorrectlyRoundedOne) {
  const auto esperado = [](const std::string& t) {
    Extended v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    return v;
  };
  std::vector<std::string> textos = {"2.25900000000000E+0003",
                                     "0.00000000000000E+0000",
                                     "1.00000000000000E+0000",
                                     "0.1",
                                     "0.05",
                                     "100",
                                     "100.0",
                                     "10.5",
                                     "007",
                                     "5.",
                                     "1e-27",
                                     "1e27",
                                     "1e28",
                                     "1e-28",
                                     "9999999999999999999",
                                     "18446744073709551615",
                                     "18446744073709551616",
                                     "1234567890123456789.5",
                                     "0.000000000000000000000000001234567890123456789",
                                     "3.14159265358979323846",
                                     "1.7976931348623157e308",
                                     "4.9e-324",
                                     "123456789e-30",
                                     "0.30000000000000004",
                                     "1e0",
                                     "1E+0000",
                                     "12.34e-5",
                                     "6.02214076e23"};
  std::mt19937_64 rng(11);
  const auto digitos = [&](int n) {
    std::string d;
    for (int k = 0; k < n; ++k) d += static_cast<char>('0' + rng() % 10);
    return d;
  };
  for (int n = 0; n < 3000; ++n) {
    std::string t = digitos(1 + static_cast<int>(rng() % 12));
    if (rng() % 2) t += "." + digitos(static_cast<int>(rng() % 12)) + std::string(rng() % 4, '0');
    if (rng() % 2) t += (rng() % 2 ? "E+" : "e-") + std::to_string(rng() % 40);
    textos.push_back(t);
  }
  for (const auto& t : textos) {
    for (const std::string& texto : {t, "-" + t}) {
      Extended v = -99;
      ASSERT_TRUE(ParseExtended(texto, v)) << texto;
      const Extended e = texto[0] == '-' ? -esperado(t) : esperado(t);
      EXPECT_EQ(std::memcmp(&v, &e, 10), 0) << texto;
    }
  }
}

TEST(ParseInteger, AcceptsWholeDecimalIntegers) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {
      {"12", true, 12},          {"-1", true, -1},
      {"+2", true, 2},           {" 3 ", true, 3},
      {"1.0", false, 0},         {"1e2", false, 0},
      {"x", false, 0},           {"", false, 0},
      {"+-1", false, 0},         {"-+1", false, 0},
      {"99999999999", false, 0}, {"2147483647", true, 2147483647},
  };
  for (const auto& c : cases) {
    int v = -99;
    EXPECT_EQ(ParseInteger(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(ConversionErrors, PlatformTexts) {
  EXPECT_EQ(InvalidFloatText("abc"), "'abc' is not a valid floating point value");
  EXPECT_EQ(InvalidIntegerText("abc"), "'abc' is not a valid integer value");
}

// A comma locale as both the global C++ and the C locale must not change any conversion.
TEST(Conversions, IgnoreACommaLocale) {
  std::locale comma;
  try {
    comma = std::locale("de_DE.UTF-8");
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  }
  const std::locale old = std::locale::global(comma);
  ASSERT_NE(std::setlocale(LC_ALL, nullptr), std::string("C"));
  ASSERT_EQ(*std::localeconv()->decimal_point, ',');
  Extended v = 0;
  EXPECT_EQ(FormataNumero(2.5L), "2.5");
  EXPECT_EQ(FormataNumero(1234567.5L), "1234568");
  EXPECT_EQ(FormatFileNumber(-2.5L), "-2.50000000000000E+0000");
  EXPECT_TRUE(ParseExtended("0.25", v));
  EXPECT_EQ(v, 0.25L);
  EXPECT_FALSE(ParseExtended("0,25", v));
  std::locale::global(old);
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace ternix
