// Replays the fuzzers' seed corpora (and any input they found) through the readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../fuzz/reader_properties.h"

namespace ternix {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Replay(const std::string& corpus, std::string (*check)(std::string_view)) {
  const fs::path dir = fs::path(TERNIX_TEST_DATA) / "fuzz" / corpus;
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    ++files;
    const std::string data = Slurp(e.path());
    EXPECT_EQ(check(data), "") << e.path();
    EXPECT_EQ(check(data), check(data)) << "not deterministic: " << e.path();
  }
  EXPECT_GT(files, 0);
}

TEST(FuzzCorpus, MipReader) { Replay("leproblema", fuzz::CheckMipInput); }
TEST(FuzzCorpus, MpsReader) { Replay("lemps", fuzz::CheckMpsInput); }

}  // namespace
}  // namespace ternix
