// Whole-file writes that never destroy the previous file: the text goes to a temporary file
// in the target's folder, which replaces the target (by rename) only once completely written.
#pragma once

#include <cstddef>
#include <string>

namespace ternix {

struct WriteResult {
  bool ok = true;
  std::string error;  // text for the error box when !ok
};

// Writes `content` as the whole new file `path`.
WriteResult EscreveFicheiro(const std::string& path, const std::string& content);

// Test hook: while an instance lives, every write fails once `afterBytes` bytes of a file
// have been written, as a full disk would.
class ScopedWriteFault {
 public:
  explicit ScopedWriteFault(std::size_t afterBytes);
  ~ScopedWriteFault();
  ScopedWriteFault(const ScopedWriteFault&) = delete;
  ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

}  // namespace ternix
