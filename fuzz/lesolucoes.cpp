// libFuzzer target: the solutions-file (.out) load on arbitrary bytes, for a fixed installed
// problem (scripts/fuzz lesolucoes SECONDS).
#include <cstdint>
#include <cstdio>

#include "solucoes_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault =
      ternix::fuzz::CheckSolucoesInput({reinterpret_cast<const char*>(data), size});
  if (!fault.empty()) {
    std::fprintf(stderr, "property violated: %s\n", fault.c_str());
    __builtin_trap();
  }
  return 0;
}
