#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "model/LeMPS.h"
#include "model/Listagem.h"
#include "model/Problema.h"
#include "support/Ficheiros.h"

namespace ternix {
namespace {

namespace fs = std::filesystem;

class CliFiles : public ::testing::Test {
 protected:
  CliFiles() : dir(fs::temp_directory_path() / ("ternix_cli_files_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~CliFiles() override { fs::remove_all(dir); }

  std::string P(const std::string& name) const { return (dir / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
    return P(name);
  }

  fs::path dir;
};

const std::string kExamples = TERNIX_EXAMPLES;

Model ReadMip(const std::string& path) {
  Model m;
  ValoresPorOmissao(m);
  EXPECT_TRUE(LeProblema(path, m).ok()) << path;
  return m;
}

TEST_F(CliFiles, ConvertsEveryExampleToTheSameProblem) {
  int seen = 0;
  for (const auto& e : fs::directory_iterator(kExamples)) {
    const std::string ext = e.path().extension();
    if (ext != ".mip" && ext != ".mps") continue;
    ++seen;
    SCOPED_TRACE(e.path().string());
    const CliRun r = RunCli("convert '" + e.path().string() + "' -o '" + P("out.mip") + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    Model expected;
    ValoresPorOmissao(expected);
    if (ext == ".mps") {
      std::ifstream in(e.path(), std::ios::binary);
      ASSERT_TRUE(LeMPS(in, expected).ok());
    } else {
      expected = ReadMip(e.path());
    }
    EXPECT_EQ(ReadWholeFile(P("out.mip")), TextoProblema(expected));
  }
  EXPECT_GE(seen, 4);
}

TEST_F(CliFiles, ExtensionIsCaseInsensitive) {
  fs::copy_file(kExamples + "/transport2.mps", P("T.MPS"));
  const CliRun r = RunCli("convert '" + P("T.MPS") + "' -o '" + P("t.mip") + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadMip(P("t.mip")).NumFO, 2);
}

TEST_F(CliFiles, WritesTheListing) {
  const std::string in = kExamples + "/production2.mip";
  const CliRun r = RunCli("listing '" + in + "' -o '" + P("p.txt") + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadWholeFile(P("p.txt")), TextoListagem(ReadMip(in)));
}

TEST_F(CliFiles, RefusedInputExitsWithTwoAndTheMessage) {
  struct Case {
    const char* name;
    std::string args;
    std::string err;  // expected on stderr (UTF-8)
  };
  const std::string big = Write("big.mip", "7\n1\n1\n");
  const std::string bad = Write("bad.mps", "ROWS\n N  OBJ\nCOLUMNS\n    X         OBJ       abc\n");
  const std::string ok = kExamples + "/production2.mip";
  const Case cases[] = {
      {"missing file", "convert '" + P("none.mip") + "' -o '" + P("o.mip") + "'",
       "Error: File not found\n"},
      {"too big", "listing '" + big + "' -o '" + P("o.txt") + "'",
       "Error: Can\xC2\xB4t read this problem. It is too big!\n"},
      {"bad MPS value", "convert '" + bad + "' -o '" + P("o.mip") + "'",
       "Error: 'abc' is not a valid floating point value (line 4)\n"},
      {"unknown extension", "convert '" + Write("p.lp", "") + "' -o '" + P("o.mip") + "'",
       "Error: Unknown problem file type (expected .mip or .mps): " + P("p.lp") + "\n"},
      {"output folder missing", "convert '" + ok + "' -o '" + P("no/dir/o.mip") + "'", ""},
      {"no output option", "convert '" + ok + "'", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun r = RunCli(c.args);
    EXPECT_EQ(r.code, 2);
    if (!c.err.empty()) {
      EXPECT_EQ(r.err, c.err);
    } else {
      EXPECT_FALSE(r.err.empty());
    }
    EXPECT_FALSE(fs::exists(P("o.mip")));
  }
}

// Installing a problem asks whether to keep every solution: a script wants no extras unless
// it says so.
TEST_F(CliFiles, QuestionsAreAnsweredNoUnlessYesIsGiven) {
  const std::string in = "'" + kExamples + "/production2.mip'";
  const CliRun no = RunCli("payoff " + in);
  const CliRun yes = RunCli("payoff " + in + " --yes");
  ASSERT_EQ(no.code, 0) << no.err;
  ASSERT_EQ(yes.code, 0) << yes.err;
  EXPECT_NE(no.err.find("Question: "), std::string::npos) << no.err;
  EXPECT_NE(no.err.find(" -> No\n"), std::string::npos) << no.err;
  EXPECT_NE(yes.err.find(" -> Yes\n"), std::string::npos) << yes.err;
}

TEST_F(CliFiles, HelpDocumentsTheFileCommands) {
  const CliRun r = RunCli("--help");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("convert"), std::string::npos);
  EXPECT_NE(r.out.find("listing"), std::string::npos);
  EXPECT_NE(r.out.find("Exit codes"), std::string::npos);
  const CliRun sub = RunCli("convert --help");
  EXPECT_EQ(sub.code, 0);
  EXPECT_NE(sub.out.find("--output"), std::string::npos);
}

}  // namespace
}  // namespace ternix
