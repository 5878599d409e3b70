// Replays the seed corpora (and any input found since) of the solutions-file load and of the
// command line's value lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../fuzz/argumentos_properties.h"
#include "../fuzz/solucoes_properties.h"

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
  }
  EXPECT_GT(files, 0);
}

TEST(FuzzCorpus, SolutionsFileLoad) { Replay("lesolucoes", fuzz::CheckSolucoesInput); }
TEST(FuzzCorpus, CommandLineValues) { Replay("argumentos", fuzz::CheckArgumentsInput); }

// The seeds must reach the accepting paths too, or the properties above check only refusals.
TEST(FuzzCorpus, SolutionsSeedWithPayOffLoads) {
  fuzz::SessaoFixa f;
  std::string falha;
  const fs::path seed = fs::path(TERNIX_TEST_DATA) / "fuzz/lesolucoes/with_payoff.out";
  ASSERT_TRUE(fuzz::Carrega(f, Slurp(seed), falha)) << ::testing::PrintToString(f.port.Texts());
  EXPECT_EQ(f.s->basket.NumSolBasket, 3);
  EXPECT_TRUE(f.s->proc.PayOffCalculado);
}

}  // namespace
}  // namespace ternix
