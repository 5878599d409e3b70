#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/Ficheiros.h"

namespace {

namespace fs = std::filesystem;

const std::string kData = std::string(TERNIX_TEST_DATA) + "/basket/";

using ternix::CliRun;
using ternix::ReadWholeFile;
using ternix::RunCli;

class BasketCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("ternix_basket_cli_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

TEST_F(BasketCli, PrintsTheLoadedBasketSortedAndSavesItsText) {
  const fs::path txt = dir / "values.txt";
  const CliRun r = RunCli("basket " + kData + "p2x3.mip --load " + kData + "p2x3.out --sort 1 -o " +
                          txt.string());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "#\tF1\tF2\tX1\topen\tX3\tcolor\n"
            "[3]\t3\t1\t3\t0\t1\t#DAA520\n"
            "[2]\t4\t0\t4\t0\t0\t#800000\n"
            "[1]\t5\t1\t3\t1\t0\t#008080\n");
  const std::string t = ReadWholeFile(txt);
  EXPECT_EQ(t.substr(0, t.find("\r\n")), "solution #\tF1\tF2\tX1\topen\tX3");
  EXPECT_NE(t.find("\r\nsolution3\t 3.00000000000000E+0000\t"), std::string::npos);
  EXPECT_NE(t.back(), '\n');

  const CliRun d =
      RunCli("basket " + kData + "p2x3.mip --load " + kData + "p2x3.out --sort 2 --descending");
  ASSERT_EQ(d.code, 0) << d.err;
  EXPECT_EQ(d.out.substr(d.out.rfind('\n', d.out.size() - 2) + 1, 3), "[2]");
}

TEST_F(BasketCli, RefusesWhatDoesNotFit) {
  const std::string bom = ReadWholeFile(kData + "p2x3.out");
  std::ofstream(dir / "cut.out", std::ios::binary) << bom.substr(0, bom.size() - 30);
  struct Case {
    std::string args, err;
  } cases[] = {
      {"--load " + (dir / "cut.out").string(), "does not fit the problem"},
      {"--load " + (dir / "none.out").string(), "Cannot open file"},
      {"--load " + kData + "p2x3.out --sort 3", "--sort must be"},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCli("basket " + kData + "p2x3.mip " + c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_TRUE(r.out.empty()) << c.args;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

}  // namespace
