#include "model/EscritaAtomica.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace ternix {

namespace {

std::optional<std::size_t> g_faultAfter;  // test hook only

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Failure(const char* what, const std::string& path, int err) {
  std::string s = what;
  s.append(" \"").append(path).append("\". ").append(std::strerror(err));
  return s;
}

// Writes everything or fails with errno set; the fault hook acts as a full disk.
bool WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    std::size_t chunk = content.size() - done;
    if (g_faultAfter) {
      if (done >= *g_faultAfter) {
        errno = ENOSPC;
        return false;
      }
      chunk = std::min(chunk, *g_faultAfter - done);
    }
    const ssize_t n = ::write(fd, content.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The new file gets the permissions of the one it replaces, or the usual ones of a new file.
void CopyPermissions(int fd, const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    ::fchmod(fd, st.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
}

}  // namespace

WriteResult EscreveFicheiro(const std::string& path, const std::string& content) {
  if (path.empty()) return {false, Failure("Cannot create file", path, ENOENT)};
  std::string tmpl = FolderOf(path) + "/." + BaseOf(path) + ".XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return {false, Failure("Cannot create file", path, errno)};
  const std::string tmp(name.data());
  CopyPermissions(fd, path);
  const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
  const int writeErr = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ::unlink(tmp.c_str());
    return {false, Failure("Error writing file", path, written ? errno : writeErr)};
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return {false, Failure("Cannot create file", path, err)};
  }
  return {};
}

ScopedWriteFault::ScopedWriteFault(std::size_t afterBytes) { g_faultAfter = afterBytes; }
ScopedWriteFault::~ScopedWriteFault() { g_faultAfter.reset(); }

}  // namespace ternix
