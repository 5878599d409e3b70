// libFuzzer target: the MPS import on arbitrary bytes (scripts/fuzz lemps SECONDS).
#include <cstdint>
#include <cstdio>

#include "reader_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault =
      ternix::fuzz::CheckMpsInput({reinterpret_cast<const char*>(data), size});
  if (!fault.empty()) {
    std::fprintf(stderr, "property violated: %s\n", fault.c_str());
    __builtin_trap();
  }
  return 0;
}
