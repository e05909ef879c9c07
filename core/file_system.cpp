#include "file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <utility>

#include "errors.h"

namespace lumora {
namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Name order ignoring case; names equal but for case keep a fixed order by their bytes.
bool NameLess(const FolderEntry& a, const FolderEntry& b) {
  const auto lowerLess = [](char x, char y) {
    return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
  };
  if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                   lowerLess))
    return true;
  if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(),
                                   lowerLess))
    return false;
  return a.name < b.name;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool WildcardMatch(std::string_view name, std::string_view mask) {
  if (mask == "*.*" || mask == "*") return true;
  // Iterative glob with one backtrack point: linear in practice, no recursion.
  std::size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || LowerAscii(mask[m]) == LowerAscii(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

bool IsHiddenName(std::string_view name) { return !name.empty() && name.front() == '.'; }

std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  const int dirFd = ::open(folder.empty() ? "." : folder.c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return entries;
  DIR* dir = ::fdopendir(dirFd);
  if (dir == nullptr) {
    ::close(dirFd);
    return entries;
  }
  while (const dirent* d = ::readdir(dir)) {
    const std::string_view name = d->d_name;
    if (name == "." || name == "..") continue;
    FolderEntry entry;
    entry.name = name;
    struct stat st {};
    if (::fstatat(dirFd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
      entry.isFolder = S_ISDIR(st.st_mode);
      entry.isRegularFile = S_ISREG(st.st_mode);
      if (entry.isRegularFile) entry.size = static_cast<std::uint64_t>(st.st_size);
    }
    entries.push_back(std::move(entry));
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(), NameLess);
  return entries;
}

TempFile::TempFile(std::string destination) : destination_(std::move(destination)) {
  // Replacing a symbolic link replaces the file it points to, not the link.
  std::string target = destination_;
  if (char* resolved = ::realpath(destination_.c_str(), nullptr)) {
    target = resolved;
    std::free(resolved);
  }
  // A hidden name in the same folder, so the rename is atomic and a gallery never shows it.
  // A name near the system's limit of 255 bytes gets a short temporary name instead.
  const std::string name = NameOf(target);
  std::string pattern =
      FolderOf(target) + "/." + (name.size() <= 200 ? name : std::string("lumora")) + ".XXXXXX";
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0)
    throw LumoraError("Cannot create file " + destination_, destination_, std::strerror(errno));
  tempPath_ = std::move(pattern);
  renameTo_ = std::move(target);
  // mkostemp makes the file private: give it the permissions of the file it replaces, or
  // those an ordinary new file gets.
  struct stat existing {};
  if (::stat(renameTo_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    ::fchmod(fd_, existing.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
  }
}

TempFile::TempFile(TempFile&& other) noexcept
    : destination_(std::move(other.destination_)),
      tempPath_(std::move(other.tempPath_)),
      renameTo_(std::move(other.renameTo_)),
      fd_(std::exchange(other.fd_, -1)),
      writeErrno_(other.writeErrno_) {
  other.tempPath_.clear();
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    Discard();
    destination_ = std::move(other.destination_);
    tempPath_ = std::move(other.tempPath_);
    renameTo_ = std::move(other.renameTo_);
    fd_ = std::exchange(other.fd_, -1);
    writeErrno_ = other.writeErrno_;
    other.tempPath_.clear();
  }
  return *this;
}

TempFile::~TempFile() { Discard(); }

bool TempFile::Write(const void* data, std::size_t size) {
  if (fd_ < 0 || writeErrno_ != 0) return false;
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd_, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      writeErrno_ = errno;
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

std::string TempFile::writeFailure() const {
  return writeErrno_ != 0 ? std::strerror(writeErrno_) : std::string();
}

void TempFile::Close() {
  if (fd_ < 0) return;
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && writeErrno_ == 0) writeErrno_ = errno;
  if (writeErrno_ != 0)
    throw LumoraError("Cannot write file " + destination_ + ": " + writeFailure(), destination_);
}

void TempFile::Commit() {
  Close();
  if (tempPath_.empty()) throw LumoraError("Cannot write file " + destination_, destination_);
  if (::rename(tempPath_.c_str(), renameTo_.c_str()) != 0) {
    const int reason = errno;
    Discard();
    throw LumoraError("Cannot create file " + destination_ + ": " + std::strerror(reason),
                      destination_);
  }
  tempPath_.clear();
}

void TempFile::Discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
}

void WriteFileAtomically(const std::string& destination, std::string_view bytes) {
  TempFile file(destination);
  if (!file.Write(bytes.data(), bytes.size())) file.Close();  // throws with the reason
  file.Commit();
}

}  // namespace lumora
