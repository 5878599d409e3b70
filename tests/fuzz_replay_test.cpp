// Replays the fuzzers' seed corpora (and any input they found) through the readers.
#include <gtest/gtest.h>

#include "../fuzz/reader_properties.h"
#include "support/Ficheiros.h"

namespace ternix {
namespace {

TEST(FuzzCorpus, MipReader) {
  ReplayCorpus(TERNIX_TEST_DATA, "leproblema", fuzz::CheckMipInput, true);
}
TEST(FuzzCorpus, MpsReader) { ReplayCorpus(TERNIX_TEST_DATA, "lemps", fuzz::CheckMpsInput, true); }

}  // namespace
}  // namespace ternix
