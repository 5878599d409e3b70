#include "model/Textos.h"

#include <cstddef>

namespace ternix {

namespace {

bool Continuacao(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence starting at i, or 0: no overlong forms, no
// surrogates, nothing above U+10FFFF.
std::size_t SequenciaUtf8(const std::string& s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const std::size_t resto = s.size() - i;
  const unsigned char c = b(0);
  if (c >= 0xC2 && c <= 0xDF) return resto >= 2 && Continuacao(b(1)) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (resto < 3 || !Continuacao(b(1)) || !Continuacao(b(2))) return 0;
    if (c == 0xE0 && b(1) < 0xA0) return 0;  // overlong
    if (c == 0xED && b(1) > 0x9F) return 0;  // surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (resto < 4 || !Continuacao(b(1)) || !Continuacao(b(2)) || !Continuacao(b(3))) return 0;
    if (c == 0xF0 && b(1) < 0x90) return 0;  // overlong
    if (c == 0xF4 && b(1) > 0x8F) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

std::string TextoUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      out.push_back(bytes[i++]);
      continue;
    }
    if (const std::size_t n = SequenciaUtf8(bytes, i); n > 0) {
      out.append(bytes, i, n);
      i += n;
      continue;
    }
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    ++i;
  }
  return out;
}

}  // namespace ternix
