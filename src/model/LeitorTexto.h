// Token reader of the system's text files: values are found by skipping every character with
// a code of 32 or less (blanks, tabs, line ends), so a row may be spread over several lines.
// At the end of the file a value reads as 0 without error. The first token that does not
// convert is kept as the error; after it every read yields 0 and consumes nothing.
#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "model/Declaracoes.h"

namespace ternix {

class TextReader {
 public:
  explicit TextReader(std::istream& in) : buf_(*in.rdbuf()) {}

  int ReadInteger();      // a token of at most 32 characters
  Extended ReadNumber();  // a token of at most 64 characters
  // Moves to the start of the next line (CR LF, LF or CR end a line).
  void SkipLine();
  // Everything up to the end of the current line, which is not consumed.
  std::string ReadLine();
  // True when the next character ends the line or the file.
  bool AtLineEnd();
  int Get();   // next byte (0..255) or -1 at the end of the file
  int Peek();  // the same without consuming it

  int Line() const { return line_; }  // 1-based line of the next character
  bool Failed() const { return failed_; }
  int ErrorLine() const { return errorLine_; }
  const std::string& ErrorToken() const { return errorToken_; }
  // The token converts but a double cannot hold it (1e400).
  bool ErrorOutOfRange() const { return outOfRange_; }
  // Stops the reading on a value that converts but is not allowed where it stands; the
  // message replaces the conversion message.
  void Refuse(const std::string& message, int line);
  const std::string& RefusalMessage() const { return refusal_; }

 private:
  // The next token, in a buffer of the reader's own: a number of the file format has 22
  // characters, past what a std::string holds without allocating.
  std::string_view Token(std::size_t maxChars);
  void Fail(const std::string& token, int line);

  std::streambuf& buf_;
  int line_ = 1;
  bool failed_ = false;
  int errorLine_ = 0;
  std::string errorToken_;
  bool outOfRange_ = false;
  std::string refusal_;
  char token_[64];
};

}  // namespace ternix
