// Replays the seed corpora (and any input found since) of the solutions-file load and of the
// command line's value lists.
#include <gtest/gtest.h>

#include <filesystem>

#include "../fuzz/argumentos_properties.h"
#include "../fuzz/solucoes_properties.h"
#include "support/Ficheiros.h"

namespace ternix {
namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpus, SolutionsFileLoad) {
  ReplayCorpus(TERNIX_TEST_DATA, "lesolucoes", fuzz::CheckSolucoesInput, false);
}
TEST(FuzzCorpus, CommandLineValues) {
  ReplayCorpus(TERNIX_TEST_DATA, "argumentos", fuzz::CheckArgumentsInput, false);
}

// The seeds must reach the accepting paths too, or the properties above check only refusals.
TEST(FuzzCorpus, SolutionsSeedWithPayOffLoads) {
  fuzz::SessaoFixa f;
  std::string falha;
  const fs::path seed = fs::path(TERNIX_TEST_DATA) / "fuzz/lesolucoes/with_payoff.out";
  ASSERT_TRUE(fuzz::Carrega(f, ReadWholeFile(seed), falha))
      << ::testing::PrintToString(f.port.Texts());
  EXPECT_EQ(f.s->basket.NumSolBasket, 3);
  EXPECT_TRUE(f.s->proc.PayOffCalculado);
}

}  // namespace
}  // namespace ternix
