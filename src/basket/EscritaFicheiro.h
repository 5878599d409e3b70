// Whole-file writes of the basket's files.
#pragma once

#include <functional>
#include <string>

namespace ternix {

// Writes texto to path through a temporary file in the same folder, renamed over path only
// when complete: a failed save leaves the previous file as it was. erro gets the reason.
bool EscreveFicheiroAtomico(const std::string& path, const std::string& texto, std::string& erro);

// How a file's text reaches the disk; tests pass a failing one.
using Escritor =
    std::function<bool(const std::string& path, const std::string& texto, std::string& erro)>;

}  // namespace ternix
