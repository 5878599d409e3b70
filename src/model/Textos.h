// Shown texts: the engine's own texts are Latin-1, but a file path inside a message holds the
// file system's bytes, UTF-8 on these machines.
#pragma once

#include <string>

namespace ternix {

// UTF-8 of a message: every well-formed UTF-8 sequence of two to four bytes is kept (a path's
// characters), every other byte is read as Latin-1. The engine's Latin-1 texts never form
// such a sequence (an accented letter is followed by ASCII), so they convert as before.
std::string TextoUtf8(const std::string& bytes);

}  // namespace ternix
