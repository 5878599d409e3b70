#include "model/Numeros.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace ternix {

namespace {

// Decimal digits of |x| rounded to `precision` significant digits, half away from zero,
// and the decimal exponent of the first digit.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal ToDecimal(Extended x, int precision) {
  // Far more digits than an 80-bit value carries, so the rounding below sees the exact tie.
  constexpr int kWide = 30;
  char buf[64];
  const auto r =
      std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, kWide - 1);
  const std::string_view text(buf, r.ptr - buf);
  const auto epos = text.find('e');
  Decimal d;
  d.digits.push_back(text[0]);
  d.digits.append(text.substr(2, epos - 2));
  std::from_chars(text.data() + epos + (text[epos + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  d.exponent);
  const bool roundUp = d.digits[precision] >= '5';
  d.digits.resize(precision);
  if (roundUp) {
    int i = precision - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.exponent;
    }
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

std::string FixedForm(const Decimal& d) {
  std::string s;
  if (d.exponent < 0) {
    s.assign("0.").append(-d.exponent - 1, '0').append(d.digits);
  } else {
    const std::size_t intDigits = d.exponent + 1;
    if (d.digits.size() <= intDigits) {
      s = d.digits + std::string(intDigits - d.digits.size(), '0');
    } else {
      s = d.digits.substr(0, intDigits) + "." + d.digits.substr(intDigits);
    }
  }
  return s;
}

std::string ScientificForm(const Decimal& d) {
  std::string s(1, d.digits[0]);
  if (d.digits.size() > 1) s.append(".").append(d.digits, 1);
  s.append("E").append(std::to_string(d.exponent));
  return s;
}

std::string_view Trim(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

bool OnlyNumberCharacters(std::string_view t) {
  for (char c : t) {
    const bool ok =
        (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Plain decimal text (digits, an optional fraction, an optional exponent) whose digits fit 64
// bits once trailing zeros are dropped and whose power of ten is exact in 80 bits (up to 10^27):
// the value is one multiplication or division of two exact numbers, rounded once, which is the
// correctly rounded value from_chars gives, at a fraction of its cost (the problem files are
// mostly such numbers, "2.25900000000000E+0003"). False for anything else, which from_chars
// then reads.
bool ExactDecimal(std::string_view t, Extended& out) {
  static constexpr auto potencias = [] {
    std::array<Extended, 28> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
  }();
  std::uint64_t digitos = 0;
  int expoente = 0, algarismos = 0, zeros = 0;  // zeros: trailing, not yet in digitos
  bool algum = false;
  std::size_t i = 0;
  // One digit; every digit of the fraction lowers the exponent, kept zeros included.
  const auto junta = [&](char c, bool fraccao) {
    algum = true;
    if (fraccao) --expoente;
    if (c == '0') {
      if (digitos != 0) ++zeros;  // leading zeros change nothing
      return true;
    }
    algarismos += zeros + 1;
    if (algarismos > 19) return false;  // 10^19 - 1 is the most 64 bits hold in every case
    for (; zeros > 0; --zeros) digitos *= 10;
    digitos = digitos * 10 + static_cast<std::uint64_t>(c - '0');
    return true;
  };
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    if (!junta(t[i], false)) return false;
  }
  if (i < t.size() && t[i] == '.') {
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
      if (!junta(t[i], true)) return false;
    }
  }
  if (!algum) return false;
  expoente += zeros;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool negativo = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativo = t[i++] == '-';
    if (i == t.size()) return false;
    int e = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
      e = e * 10 + (t[i] - '0');
      if (e > 1000) return false;
    }
    expoente += negativo ? -e : e;
  }
  if (i != t.size()) return false;
  if (digitos == 0) {
    out = 0;
    return true;
  }
  if (expoente < -27 || expoente > 27) return false;
  const Extended m = static_cast<Extended>(digitos);
  out = expoente >= 0 ? m * potencias[expoente] : m / potencias[-expoente];
  return true;
}

}  // namespace

std::string FormataNumero(Extended x) { return FormataNumero(x, std::fabs(x) > 1000000 ? 7 : 6); }

std::string FormataNumero(Extended x, int digitos) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  if (x == 0) return "0";
  const Decimal d = ToDecimal(x, digitos);
  const bool fixed = d.exponent > -5 && d.exponent < digitos;
  std::string s = x < 0 ? "-" : "";
  s.append(fixed ? FixedForm(d) : ScientificForm(d));
  return s;
}

std::string FormatFileNumber(Extended x) {
  if (!std::isfinite(x)) {
    const std::string t = std::isnan(x) ? "NAN" : (x > 0 ? "INF" : "-INF");
    return std::string(23 - t.size(), ' ') + t;
  }
  if (x == 0) x = 0;  // no "-0" in files
  char buf[64];
  const auto r =
      std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
  const std::string_view text(buf, r.ptr - buf);
  const auto epos = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + epos + (text[epos + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  std::string s(1, x < 0 ? '-' : ' ');
  s.append(text.substr(0, epos));
  s += exponent < 0 ? "E-" : "E+";
  const std::string e = std::to_string(std::abs(exponent));
  s += std::string(e.size() < 4 ? 4 - e.size() : 0, '0') + e;
  return s;
}

bool FitsDouble(Extended x) {
  return std::isfinite(x) && std::fabs(x) <= std::numeric_limits<double>::max();
}

bool ParseExtended(std::string_view text, Extended& out) {
  return ClassifyExtended(text, out) == NumberText::Ok;
}

NumberText ClassifyExtended(std::string_view text, Extended& out) {
  std::string_view t = Trim(text);
  if (t.empty()) return NumberText::NotANumber;
  bool negative = false;
  if (t.front() == '+' || t.front() == '-') {
    negative = t.front() == '-';
    t.remove_prefix(1);
    if (t.empty() || t.front() == '+' || t.front() == '-') return NumberText::NotANumber;
  }
  Extended v = 0;
  // ExactDecimal takes only digits, a point, an exponent and its sign: the characters below.
  if (ExactDecimal(t, v)) {
    out = negative ? -v : v;
    return NumberText::Ok;
  }
  if (!OnlyNumberCharacters(t)) return NumberText::NotANumber;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  if (r.ptr != t.data() + t.size()) return NumberText::NotANumber;
  // Too large even for 80 bits, or a double cannot hold it: lp_solve would see infinity.
  if (r.ec == std::errc::result_out_of_range || (r.ec == std::errc() && !FitsDouble(v)))
    return NumberText::OutOfRange;
  if (r.ec != std::errc()) return NumberText::NotANumber;
  out = negative ? -v : v;
  return NumberText::Ok;
}

bool ParseInteger(std::string_view text, int& out) {
  std::string_view t = Trim(text);
  const bool plus = !t.empty() && t.front() == '+';
  if (plus) t.remove_prefix(1);
  if (t.empty() || (plus && t.front() == '-')) return false;
  int v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  out = v;
  return true;
}

std::string InvalidFloatText(std::string_view text) {
  std::string s = "'";
  s.append(text).append("' is not a valid floating point value");
  return s;
}

std::string InvalidIntegerText(std::string_view text) {
  std::string s = "'";
  s.append(text).append("' is not a valid integer value");
  return s;
}

}  // namespace ternix
