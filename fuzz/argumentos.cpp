// libFuzzer target: ternix-cli's --ref, --weights and --bounds values on arbitrary text, for a
// fixed problem (scripts/fuzz argumentos SECONDS).
#include <cstdint>
#include <cstdio>

#include "argumentos_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault =
      ternix::fuzz::CheckArgumentsInput({reinterpret_cast<const char*>(data), size});
  if (!fault.empty()) {
    std::fprintf(stderr, "property violated: %s\n", fault.c_str());
    __builtin_trap();
  }
  return 0;
}
