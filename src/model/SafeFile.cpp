#include "model/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <streambuf>
#include <vector>

namespace ternix {

namespace {

std::string MegaBytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

// Reads the descriptor through a fixed buffer and stops at the limit.
class InputFile::Buffer : public std::streambuf {
 public:
  Buffer(int fd, std::uint64_t limit, std::size_t capacity)
      : fd_(fd), limit_(limit), data_(capacity) {}
  ~Buffer() override { ::close(fd_); }

  bool tooLong = false;
  int readErrno = 0;

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (done_) return traits_type::eof();
    // One byte past the limit is asked for, to tell a file of exactly `limit` bytes from a
    // longer one.
    const std::uint64_t left = limit_ + 1 - total_;
    const std::size_t want = left < data_.size() ? static_cast<std::size_t>(left) : data_.size();
    ssize_t n = 0;
    do {
      n = ::read(fd_, data_.data(), want);
    } while (n < 0 && errno == EINTR);
    if (n < 0) readErrno = errno;
    if (n <= 0) {
      done_ = true;
      return traits_type::eof();
    }
    std::size_t got = static_cast<std::size_t>(n);
    if (total_ + got > limit_) {
      tooLong = true;
      done_ = true;
      got = static_cast<std::size_t>(limit_ - total_);
      if (got == 0) return traits_type::eof();
    }
    total_ += got;
    setg(data_.data(), data_.data(), data_.data() + got);
    return traits_type::to_int_type(*gptr());
  }

 private:
  int fd_;
  std::uint64_t limit_;
  std::uint64_t total_ = 0;
  bool done_ = false;
  std::vector<char> data_;
};

std::string FileKind(unsigned mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

InputFile::InputFile(const std::string& path, std::uint64_t limit) : path_(path), limit_(limit) {
  const std::string cannot = "Cannot open file \"" + path + "\". ";
  if (path.empty()) {
    errno_ = ENOENT;
    error_ = cannot + std::strerror(ENOENT);
    return;
  }
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused right after.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    errno_ = errno;
    // A socket cannot be opened at all ("No such device or address"): name what it is.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      errno_ = 0;
      error_ = cannot + "It is " + FileKind(st.st_mode) + ", not a regular file.";
    } else {
      error_ = cannot + std::strerror(errno_);
    }
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    errno_ = errno;
    error_ = cannot + std::strerror(errno_);
    ::close(fd);
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    error_ = cannot + "It is " + FileKind(st.st_mode) + ", not a regular file.";
    ::close(fd);
    return;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  size_ = static_cast<std::uint64_t>(st.st_size);
  // Room for the whole file and the read that finds its end, up to 64 KB: a small problem
  // file does not zero a 64 KB buffer (16 pages) for a few hundred bytes.
  const std::uint64_t room =
      std::min<std::uint64_t>(std::max<std::uint64_t>(size_ + 1, 4096), 64 * 1024);
  buffer_ = std::make_unique<Buffer>(fd, limit, static_cast<std::size_t>(room));
  if (size_ > limit_) buffer_->tooLong = true;
}

InputFile::~InputFile() {
  stream_.reset();
  buffer_.reset();
}

std::istream& InputFile::stream() {
  if (!stream_) {
    stream_ = std::make_unique<std::istream>(buffer_.get());
    if (!buffer_ || buffer_->tooLong) stream_->setstate(std::ios::eofbit | std::ios::failbit);
  }
  return *stream_;
}

bool InputFile::TooLong() const { return buffer_ && buffer_->tooLong; }

bool InputFile::ReadFailed() const { return buffer_ && buffer_->readErrno != 0; }

std::string InputFile::ReadError() const {
  if (TooLong()) {
    return "Cannot read file \"" + path_ + "\". It is longer than " + MegaBytes(limit_) +
           ", more than any file of this kind holds.";
  }
  if (ReadFailed())
    return "Error reading file \"" + path_ + "\". " + std::strerror(buffer_->readErrno);
  return {};
}

bool ReadWholeRegularFile(const std::string& path, std::uint64_t limit, std::string& content,
                          std::string& error) {
  InputFile f(path, limit);
  if (!f.ok()) {
    error = f.error();
    return false;
  }
  content.clear();
  if (!f.TooLong()) {
    content.reserve(static_cast<std::size_t>(f.Size()));
    char chunk[16 * 1024];
    std::istream& in = f.stream();
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
      content.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  error = f.ReadError();
  if (!error.empty()) content.clear();
  return error.empty();
}

bool IsReadableRegularFile(const std::string& path) { return InputFile(path, 0).ok(); }

}  // namespace ternix
