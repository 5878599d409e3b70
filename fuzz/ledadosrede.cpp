// libFuzzer target: the network data reader on arbitrary bytes (scripts/fuzz ledadosrede SECONDS).
#include <cstdint>
#include <cstdio>

#include "rede_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault =
      ternix::fuzz::CheckNetworkInput({reinterpret_cast<const char*>(data), size});
  if (!fault.empty()) {
    std::fprintf(stderr, "property violated: %s\n", fault.c_str());
    __builtin_trap();
  }
  return 0;
}
