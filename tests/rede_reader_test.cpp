// The network data file: what it must hold to be accepted, and what is read from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../fuzz/rede_properties.h"
#include "model/Rede.h"

namespace ternix {
namespace {

// Two facilities, one transfer node, one waste source; three arcs.
const char* const kRede =
    "4\n"
    "0 0 1 1\n"
    "10 0 1 2\n"
    "5 5 2 1\n"
    "5 9 3 1\n"
    "3\n"
    "3 1 2 1\n"
    "2 1 1 1\n"
    "2 1 1 2\n";

bool Le(const std::string& text, RedeState& r, int numVars = 8, int numFO = 2) {
  std::istringstream in(text);
  return LeDadosRede(in, numVars, numFO, r);
}

std::string Nodes(int n) {
  std::string s = std::to_string(n) + "\n";
  for (int i = 1; i <= n; ++i) s += std::to_string(i) + " 1 2 " + std::to_string(i) + "\n";
  return s;
}

struct Refusal {
  const char* name;
  std::string text;
  int numVars;
};

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, LeavesTheLoadedNetworkAsItWas) {
  RedeState r;
  ASSERT_TRUE(Le(kRede, r));
  const RedeState before = r;
  EXPECT_FALSE(Le(GetParam().text, r, GetParam().numVars));
  EXPECT_TRUE(r.RedeCarregada);
  EXPECT_EQ(r.NumNos, before.NumNos);
  EXPECT_EQ(r.NumArcos, before.NumArcos);
  EXPECT_EQ(r.Nos.size(), before.Nos.size());
  EXPECT_EQ(r.NomesFO, before.NomesFO);
}

const std::string kArcs1 = "1\n2 1 2 2\n";

INSTANTIATE_TEST_SUITE_P(
    Rules, Refused,
    ::testing::Values(
        Refusal{"EmptyFile", "", 8}, Refusal{"BlankFirstLine", "\n1\n0 0 1 1\n0\n", 8},
        Refusal{"CountNotInteger", "two\n", 8}, Refusal{"CountWithFraction", "1.5\n", 8},
        Refusal{"NoNodes", "0\n0\n", 8}, Refusal{"NegativeNodeCount", "-1\n0\n", 8},
        Refusal{"SixtyOneNodes", Nodes(61) + "0\n", 8},
        Refusal{"NodeKindZero", "1\n0 0 0 1\n0\n", 8},
        Refusal{"NodeKindFour", "1\n0 0 4 1\n0\n", 8},
        Refusal{"NodeLineOfThreeIntegers", "1\n0 0 1\n0\n", 8},
        Refusal{"NodeFieldOnTheNextLine", "1\n0 0 1\n1\n0\n", 8},
        Refusal{"NodeFieldNotInteger", "1\n0 0 1 1x\n0\n", 8},
        Refusal{"NodeFieldBeyond32Bits", "1\n4294967296 0 1 1\n0\n", 8},
        Refusal{"EndsBeforeAllNodes", "3\n0 0 1 1\n1 1 2 1\n", 8},
        Refusal{"EndsBeforeArcCount", "1\n0 0 1 1\n", 8},
        Refusal{"ArcCountNotInteger", "2\n0 0 1 1\n1 1 2 2\nmany\n", 8},
        Refusal{"NegativeArcCount", "2\n0 0 1 1\n1 1 2 2\n-1\n", 8},
        Refusal{"EndsBeforeAllArcs", "2\n0 0 1 1\n1 1 2 2\n2\n1 1 2 2\n", 8},
        Refusal{"ArcOriginKindFour", "2\n0 0 1 1\n1 1 2 2\n1\n4 1 2 2\n", 8},
        Refusal{"ArcDestinationKindZero", "2\n0 0 1 1\n1 1 2 2\n1\n1 1 0 2\n", 8},
        Refusal{"ArcLineOfThreeIntegers", "2\n0 0 1 1\n1 1 2 2\n1\n1 1 2\n", 8},
        // 3 arcs need 6 variables: forward and backward flows.
        Refusal{"ThreeArcsFiveVariables", kRede, 5},
        Refusal{"ArcToMissingNode", "2\n0 0 1 1\n1 1 2 2\n1\n1 1 2 3\n", 8},
        Refusal{"ArcFromMissingKind", "2\n0 0 1 1\n1 1 2 2\n1\n3 1 2 2\n", 8},
        Refusal{"PictureTooWide", "2\n-2000000000 0 1 1\n2000000000 1 2 2\n" + kArcs1, 8},
        Refusal{"PictureTooLarge", "2\n0 0 1 1\n3000 3000 2 2\n" + kArcs1, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RedeReader, ReadsNodesArcsAndNames) {
  RedeState r;
  ASSERT_TRUE(Le(std::string(kRede) + "Cost\n", r, 6, 3));
  EXPECT_TRUE(r.RedeCarregada);
  ASSERT_EQ(r.NumNos, 4);
  ASSERT_EQ(r.NumArcos, 3);
  EXPECT_EQ(r.Nos[2].posX, 10);
  EXPECT_EQ(r.Nos[4].posY, 9);
  EXPECT_EQ(r.Nos[4].tipoNo, NoWASTE);
  // Origin kind and number come first on an arc line, then the destination's.
  EXPECT_EQ(r.Arcos[1].tipoOrigem, 3);
  EXPECT_EQ(r.Arcos[1].numOrigem, 1);
  EXPECT_EQ(r.Arcos[1].tipoDestino, 2);
  EXPECT_EQ(r.Arcos[1].numDestino, 1);
  EXPECT_EQ(r.NomesFO[1], "Cost");
  EXPECT_EQ(r.NomesFO[2], "F2");
  EXPECT_EQ(r.NomesFO[3], "F3");
}

TEST(RedeReader, ThreeArcsFitSixVariables) {
  RedeState r;
  EXPECT_TRUE(Le(kRede, r, 6));
}

TEST(RedeReader, RestOfCountAndNodeLinesIgnored) {
  RedeState r;
  ASSERT_TRUE(Le("2 nodes\n0 0 1 1 the depot\n+3 1 2 2\t9 9\n1 arc\n1 1 2 2 road\n", r));
  EXPECT_EQ(r.NumNos, 2);
  EXPECT_EQ(r.Nos[2].posX, 3);
  EXPECT_EQ(r.NumArcos, 1);
}

TEST(RedeReader, NoArcsIsANetwork) {
  RedeState r;
  EXPECT_TRUE(Le("1\n0 0 1 1\n0\n", r));
  EXPECT_EQ(r.NumArcos, 0);
}

TEST(RedeReader, NameLinesKeptWhole) {
  struct Case {
    const char* tail;
    std::vector<std::string> names;
  } cases[] = {
      {"", {"F1", "F2", "F3"}},
      {"Cost\r\n\r\n  Risk  \r\n", {"Cost", "", "  Risk  "}},
      {"Cost\nRisk", {"Cost", "Risk", "F3"}},
      {"\n", {"", "F2", "F3"}},
  };
  for (const Case& c : cases) {
    RedeState r;
    ASSERT_TRUE(Le(std::string(kRede) + c.tail, r, 8, 3)) << c.tail;
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(r.NomesFO[k], c.names[k - 1]) << c.tail << " k=" << k;
  }
}

TEST(RedeReader, CrLfAndLoneCrEndLines) {
  std::string crlf = kRede, cr = kRede;
  for (std::size_t i = crlf.find('\n'); i != std::string::npos; i = crlf.find('\n', i + 2))
    crlf.replace(i, 1, "\r\n");
  for (char& c : cr)
    if (c == '\n') c = '\r';
  for (const std::string& text : {crlf, cr}) {
    RedeState r;
    ASSERT_TRUE(Le(text + "Cost", r));
    EXPECT_EQ(r.NumArcos, 3);
    EXPECT_EQ(r.NomesFO[1], "Cost");
  }
}

TEST(RedeReader, SixtyNodesAccepted) {
  RedeState r;
  EXPECT_TRUE(Le(Nodes(60) + "0\n", r));
}

TEST(RedeReader, DuplicatePairFindsTheFirstNode) {
  RedeState r;
  ASSERT_TRUE(Le("3\n0 0 2 7\n5 5 2 7\n1 1 1 1\n1\n2 7 1 1\n", r));
  const NoEncontrado n = ProcuraNo(r, 2, 7);
  EXPECT_EQ(n.indice, 1);
  EXPECT_EQ(ProcuraNo(r, 3, 7).indice, 0);
}

TEST(RedeReader, FileByName) {
  const auto path = std::filesystem::temp_directory_path() / "rede_reader_test.net";
  {
    std::ofstream out(path, std::ios::binary);
    out << kRede;
  }
  RedeState r;
  EXPECT_TRUE(LeDadosRede(path.string(), 8, 2, r));
  std::filesystem::remove(path);
  EXPECT_FALSE(LeDadosRede(path.string(), 8, 2, r));
  EXPECT_TRUE(LeDadosRede(std::string(TERNIX_EXAMPLES) + "/location_routing.net", 27, 3, r));
}

// Columns and rows are shifted so that the smallest is 1, but the smallest counted is never
// above 10000 and the largest never below 0.
TEST(RedeSizing, ShiftsAndExtents) {
  struct Case {
    const char* name;
    int x1, x2, y1, y2;
    int shiftedX1, shiftedY1, w0, h0;
  } cases[] = {
      {"Plain", 2, 12, 3, 8, 1, 1, 4 * 11 + 90, 4 * 6 + 40},
      {"NegativeColumns", -5, -1, 1, 2, 1, 1, 4 * 6 + 90, 4 * 2 + 40},
      {"LargeColumns", 10005, 10010, 10002, 10003, 6, 3, 4 * 11 + 90, 4 * 4 + 40},
  };
  for (const Case& c : cases) {
    std::ostringstream text;
    text << "2\n" << c.x1 << " " << c.y1 << " 1 1\n" << c.x2 << " " << c.y2 << " 2 1\n0\n";
    RedeState r;
    ASSERT_TRUE(Le(text.str(), r)) << c.name;
    calculaDimensoesRede(r);
    EXPECT_EQ(r.Nos[1].posX, c.shiftedX1) << c.name;
    EXPECT_EQ(r.Nos[1].posY, c.shiftedY1) << c.name;
    EXPECT_EQ(r.Nos[2].posX - r.Nos[1].posX, c.x2 - c.x1) << c.name;
    EXPECT_EQ(r.LarguraRede, c.w0) << c.name;
    EXPECT_EQ(r.AlturaRede, c.h0) << c.name;
  }
}

TEST(RedeFlows, ForwardWinsOverBackwardAndSmallFlowsAreNone) {
  RedeState r;
  ASSERT_TRUE(Le(kRede, r));
  vectorX x{};
  x[1] = 2e-6L;  // arc 1 both ways: the forward flow is the one shown
  x[3 + 1] = 5;
  x[2] = 1e-6L;  // arc 2: neither exceeds 1e-6
  x[3 + 2] = 1e-6L;
  x[3] = -3;  // arc 3: a negative forward flow is none
  x[3 + 3] = 4;
  EXPECT_EQ(SentidoArco(r, x, 1), SentidoFluxo::Directo);
  EXPECT_EQ(SentidoArco(r, x, 2), SentidoFluxo::Nenhum);
  EXPECT_EQ(SentidoArco(r, x, 3), SentidoFluxo::Inverso);
  x[2 * 3 + 1] = 1e-9L;  // openings sit after the 2A flows, by node position
  x[2 * 3 + 2] = -2e-9;
  EXPECT_FALSE(FacilidadeAberta(r, x, 1));
  EXPECT_TRUE(FacilidadeAberta(r, x, 2));
}

// The fuzzer's seed corpus (and any input it found) keeps the reader's properties.
TEST(FuzzCorpus, NetworkReader) {
  const auto dir = std::filesystem::path(TERNIX_TEST_DATA) / "fuzz" / "ledadosrede";
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream data;
    data << in.rdbuf();
    EXPECT_EQ(fuzz::CheckNetworkInput(data.str()), "") << e.path();
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace ternix
