#include "model/LeitorTexto.h"

#include "model/Numeros.h"

namespace ternix {

namespace {
constexpr int kEnd = std::char_traits<char>::eof();
}

int TextReader::Peek() {
  const int c = buf_.sgetc();
  return c == kEnd ? -1 : static_cast<unsigned char>(c);
}

int TextReader::Get() {
  const int c = buf_.sbumpc();
  if (c == kEnd) return -1;
  const int b = static_cast<unsigned char>(c);
  if (b == '\n' || (b == '\r' && Peek() != '\n')) ++line_;
  return b;
}

bool TextReader::AtLineEnd() {
  const int c = Peek();
  return c == -1 || c == '\r' || c == '\n';
}

void TextReader::SkipLine() {
  if (failed_) return;
  for (int c = Get(); c != -1 && c != '\n'; c = Get()) {
    if (c == '\r') {
      if (Peek() == '\n') Get();
      return;
    }
  }
}

std::string TextReader::ReadLine() {
  std::string s;
  if (failed_) return s;
  while (!AtLineEnd()) s.push_back(static_cast<char>(Get()));
  return s;
}

std::string_view TextReader::Token(std::size_t maxChars) {
  if (failed_) return {};
  while (Peek() != -1 && Peek() <= 32) Get();
  // A token's characters are above 32, so none of them ends a line: no line count here.
  std::size_t n = 0;
  for (int c = buf_.sgetc(); n < maxChars && c != kEnd && static_cast<unsigned char>(c) > 32;
       c = buf_.snextc())
    token_[n++] = static_cast<char>(c);
  return {token_, n};
}

void TextReader::Fail(const std::string& token, int line) {
  failed_ = true;
  errorToken_ = token;
  errorLine_ = line;
}

int TextReader::ReadInteger() {
  const std::string_view t = Token(32);
  int v = 0;
  if (!t.empty() && !ParseInteger(t, v)) Fail(std::string(t), line_);
  return failed_ ? 0 : v;
}

Extended TextReader::ReadNumber() {
  const std::string_view t = Token(64);
  Extended v = 0;
  if (!t.empty()) {
    const NumberText n = ClassifyExtended(t, v);
    if (n != NumberText::Ok) {
      Fail(std::string(t), line_);
      outOfRange_ = n == NumberText::OutOfRange;
    }
  }
  return failed_ ? 0 : v;
}

void TextReader::Refuse(const std::string& message, int line) {
  if (failed_) return;
  Fail({}, line);
  refusal_ = message;
}

}  // namespace ternix
