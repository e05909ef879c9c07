#include "file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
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

constexpr std::string_view kSuffixCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kSuffixLength = 6;

// Six letters and digits, drawn anew on every call, for temporary names.
std::string RandomSuffix() {
  static constexpr std::string_view kCharacters = kSuffixCharacters;
  thread_local std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
  std::string suffix(kSuffixLength, ' ');
  for (char& c : suffix) c = kCharacters[pick(random)];
  return suffix;
}

// Creates a new file named `prefix` + six random characters, retrying while the name is
// taken. The mode 0666 lets the system apply the umask itself: reading the umask would mean
// setting it, which races with the other threads creating files.
FileDescriptor CreateUniqueFile(const std::string& prefix, std::string& path) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    path = prefix + RandomSuffix();
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return FileDescriptor();
}

}  // namespace

int DescriptorKind::Close(int fd) noexcept { return ::close(fd); }
int StreamKind::Close(std::FILE* file) noexcept { return std::fclose(file); }
int FolderStreamKind::Close(DIR* folder) noexcept { return ::closedir(folder); }

ssize_t FileCalls::Write(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}

int FileCalls::SyncFile(int fd) { return ::fsync(fd); }

int FileCalls::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str());
}

int FileCalls::SyncFolder(const std::string& folder) {
  const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd ? ::fsync(fd.get()) : -1;
}

FileCalls& FileCalls::System() {
  static FileCalls calls;
  return calls;
}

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

std::optional<std::string_view> TemporaryFileTarget(std::string_view name) {
  // ".", at least one character, ".", the suffix.
  if (name.size() < 3 + kSuffixLength || name.front() != '.') return std::nullopt;
  const std::size_t dot = name.size() - kSuffixLength - 1;
  const std::string_view suffix = name.substr(dot + 1);
  if (name[dot] != '.' || suffix.find_first_not_of(kSuffixCharacters) != std::string_view::npos)
    return std::nullopt;
  return name.substr(1, dot - 1);
}

std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  FileDescriptor folderFd(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folderFd) return entries;
  const FolderStream dir(::fdopendir(folderFd.get()));
  if (!dir) return entries;
  const int dirFd = folderFd.release();  // closed with `dir` from now on
  while (const dirent* d = ::readdir(dir.get())) {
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
  std::sort(entries.begin(), entries.end(), NameLess);
  return entries;
}

std::vector<std::string> ListHiddenNames(const std::string& folder) {
  std::vector<std::string> names;
  const FolderStream dir(::opendir(folder.c_str()));
  if (!dir) return names;
  while (const dirent* d = ::readdir(dir.get())) {
    const std::string_view name = d->d_name;
    if (IsHiddenName(name) && name != "." && name != "..") names.emplace_back(name);
  }
  return names;
}

TempFile::TempFile(std::string destination, LinkAtName links, FileCalls& calls)
    : destination_(std::move(destination)), calls_(&calls) {
  std::string target = links == LinkAtName::Follow ? CanonicalPath(destination_) : destination_;
  // A hidden name in the same folder, so the rename is atomic and a gallery never shows it.
  // A name near the system's limit of 255 bytes gets a short temporary name instead.
  const std::string name = NameOf(target);
  fd_ = CreateUniqueFile(
      FolderOf(target) + "/." + (name.size() <= 200 ? name : std::string("lumora")) + ".",
      tempPath_);
  if (!fd_) {
    const int reason = errno;
    tempPath_.clear();
    throw LumoraError("Cannot create file " + destination_, destination_, std::strerror(reason));
  }
  renameTo_ = std::move(target);
  // A file replaced keeps its permissions; a new one has those of any new file already. A
  // link replaced is not looked through.
  struct stat existing {};
  if (::fstatat(AT_FDCWD, renameTo_.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(existing.st_mode))
    ::fchmod(fd_.get(), existing.st_mode & 07777);
}

TempFile::TempFile(TempFile&& other) noexcept
    : destination_(std::move(other.destination_)),
      tempPath_(std::move(other.tempPath_)),
      renameTo_(std::move(other.renameTo_)),
      fd_(std::move(other.fd_)),
      writeErrno_(other.writeErrno_),
      calls_(other.calls_) {
  other.tempPath_.clear();
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    Discard();
    destination_ = std::move(other.destination_);
    tempPath_ = std::move(other.tempPath_);
    renameTo_ = std::move(other.renameTo_);
    fd_ = std::move(other.fd_);
    writeErrno_ = other.writeErrno_;
    calls_ = other.calls_;
    other.tempPath_.clear();
  }
  return *this;
}

TempFile::~TempFile() { Discard(); }

bool TempFile::Write(const void* data, std::size_t size) {
  if (!fd_ || writeErrno_ != 0) return false;
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = calls_->Write(fd_.get(), bytes, size);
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
  if (!fd_) return;
  if (fd_.close() != 0 && writeErrno_ == 0) writeErrno_ = errno;
  if (writeErrno_ != 0)
    throw LumoraError("Cannot write file " + destination_ + ": " + writeFailure(), destination_);
}

void TempFile::Commit() { PutInPlace(false); }

void TempFile::CommitDurably() { PutInPlace(true); }

void TempFile::PutInPlace(bool durably) {
  // Synced before the rename, so that the destination never names a file whose data may
  // still be lost; a failed sync leaves the old file in place.
  if (durably && fd_ && writeErrno_ == 0 && calls_->SyncFile(fd_.get()) != 0) writeErrno_ = errno;
  Close();
  if (tempPath_.empty()) throw LumoraError("Cannot write file " + destination_, destination_);
  if (calls_->Rename(tempPath_, renameTo_) != 0) {
    const int reason = errno;
    Discard();
    throw LumoraError("Cannot create file " + destination_, destination_, std::strerror(reason));
  }
  tempPath_.clear();
  // The rename is on the disk once the folder is. A failure here is not reported: the new
  // file is in place and complete, and a file system that cannot sync a folder (some
  // network and FUSE ones) leaves nothing better to do.
  if (durably) calls_->SyncFolder(FolderOf(renameTo_));
}

void TempFile::Discard() {
  fd_.reset();
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
}

namespace {

void WriteThrough(TempFile& file, std::string_view bytes, bool durably) {
  if (!file.Write(bytes.data(), bytes.size())) file.Close();  // throws with the reason
  if (durably)
    file.CommitDurably();
  else
    file.Commit();
}

}  // namespace

void WriteFileAtomically(const std::string& destination, std::string_view bytes, LinkAtName links) {
  TempFile file(destination, links);
  WriteThrough(file, bytes, false);
}

void WriteFileDurably(const std::string& destination, std::string_view bytes, LinkAtName links,
                      FileCalls& calls) {
  TempFile file(destination, links, calls);
  WriteThrough(file, bytes, true);
}

std::string CanonicalPath(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string canonical = resolved;
  std::free(resolved);
  return canonical;
}

std::optional<std::string> ReadOwnFile(const std::string& path, std::size_t maxBytes) {
  const FileDescriptor fd(
      ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat st {};
  if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uint64_t>(st.st_size) > maxBytes)
    return std::nullopt;
  std::string text;
  char buffer[64 * 1024];
  // The cap holds while reading too, for a file that grows meanwhile.
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return text;
    if (text.size() + static_cast<std::size_t>(got) > maxBytes) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

void ForceFolders(const std::string& path) {
  struct stat st {};
  if (path.empty() || (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) return;
  // Every component in turn, from the first: the root of an absolute path is passed over.
  for (auto end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    if (!folder.empty() && folder.back() != '/' && ::mkdir(folder.c_str(), 0777) != 0) {
      const int reason = errno;
      // A folder already there, or a link to one, is what is wanted.
      if (reason != EEXIST || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw LumoraError("Cannot create folder " + folder, folder,
                          std::strerror(reason == EEXIST ? ENOTDIR : reason));
    }
    if (end == std::string::npos) return;
  }
}

}  // namespace lumora
