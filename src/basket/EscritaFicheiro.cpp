#include "basket/EscritaFicheiro.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ternix {

namespace {

std::string Razao(const std::string& path) {
  return "Cannot create file \"" + path + "\". " + std::strerror(errno);
}

// The new file gets the old one's permissions, or the usual ones of a new file.
mode_t ModoDoFicheiro(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mascara = ::umask(0);
  ::umask(mascara);
  return 0666 & ~mascara;
}

bool EscreveTudo(int fd, const std::string& texto) {
  const char* p = texto.data();
  std::size_t falta = texto.size();
  while (falta > 0) {
    const ssize_t n = ::write(fd, p, falta);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    falta -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool EscreveFicheiroAtomico(const std::string& path, const std::string& texto, std::string& erro) {
  std::string modelo = path + ".tmp-XXXXXX";
  std::vector<char> nome(modelo.begin(), modelo.end());
  nome.push_back('\0');
  const int fd = ::mkstemp(nome.data());
  if (fd < 0) {
    erro = Razao(path);
    return false;
  }
  const std::string temp(nome.data());
  bool ok = ::fchmod(fd, ModoDoFicheiro(path)) == 0 && EscreveTudo(fd, texto) && ::fsync(fd) == 0;
  if (!ok) erro = Razao(path);
  if (::close(fd) != 0 && ok) {
    ok = false;
    erro = Razao(path);
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    erro = Razao(path);
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace ternix
