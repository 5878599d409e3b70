#include "support/Ficheiros.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ternix {

namespace fs = std::filesystem;

std::string ReadWholeFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void ReplayCorpus(const fs::path& testData, const std::string& corpus,
                  std::string (*check)(std::string_view), bool deterministic) {
  const fs::path dir = testData / "fuzz" / corpus;
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    ++files;
    const std::string data = ReadWholeFile(e.path());
    EXPECT_EQ(check(data), "") << e.path();
    if (deterministic) {
      EXPECT_EQ(check(data), check(data)) << "not deterministic: " << e.path();
    }
  }
  EXPECT_GT(files, 0);
}

CliRun RunProgram(const std::string& program, const std::string& args) {
  // Each run its own capture files: the test programs run in parallel.
  std::string base = (fs::temp_directory_path() / "ternix_run_XXXXXX").string();
  const int fd = ::mkstemp(base.data());
  if (fd >= 0) ::close(fd);
  const std::string out = base + ".out", err = base + ".err";
  const std::string cmd = "'" + program + "' " + args + " >'" + out + "' 2>'" + err + "'";
  const int status = std::system(cmd.c_str());
  CliRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(out), ReadWholeFile(err)};
  fs::remove(out);
  fs::remove(err);
  fs::remove(base);
  return r;
}

}  // namespace ternix
