#pragma once
// The file services the program relies on, mapped onto POSIX: wildcard matching that
// ignores case, folder listings in a fixed order, hidden names, owners of open files, and
// files written through a temporary file that is renamed into place only when complete.

#include <dirent.h>
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora {

// Owns an open file descriptor, FILE* or DIR* and closes it when destroyed, on every way
// out of a function, a throw included. `Kind` gives the handle's type, its empty value and
// how it is closed.
template <typename Kind>
class UniqueHandle {
 public:
  using Handle = typename Kind::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Kind::kNone; }
  // Gives up ownership, for a call that takes the handle over (fdopen, fdopendir).
  Handle release() noexcept { return std::exchange(handle_, Kind::kNone); }
  // Closes the handle held, if any, ignoring the outcome, and holds `handle` instead.
  void reset(Handle handle = Kind::kNone) noexcept {
    if (handle_ != Kind::kNone) Kind::Close(handle_);
    handle_ = handle;
  }
  // Closes now and gives the outcome: 0, or -1 with errno set.
  int close() noexcept { return handle_ != Kind::kNone ? Kind::Close(release()) : 0; }

 private:
  Handle handle_ = Kind::kNone;
};

struct DescriptorKind {
  using Handle = int;
  static constexpr int kNone = -1;
  static int Close(int fd) noexcept;
};
struct StreamKind {
  using Handle = std::FILE*;
  static constexpr std::FILE* kNone = nullptr;
  static int Close(std::FILE* file) noexcept;
};
struct FolderStreamKind {
  using Handle = DIR*;
  static constexpr DIR* kNone = nullptr;
  static int Close(DIR* folder) noexcept;
};
using FileDescriptor = UniqueHandle<DescriptorKind>;
using FileStream = UniqueHandle<StreamKind>;
using FolderStream = UniqueHandle<FolderStreamKind>;

// "*" matches any run of characters, "?" any one; ASCII letters match either case.
// "*.*" matches every name, with or without a dot.
bool WildcardMatch(std::string_view name, std::string_view mask);

// A hidden name starts with ".".
bool IsHiddenName(std::string_view name);

struct FolderEntry {
  std::string name;
  bool isFolder = false;       // a real folder; a symbolic link to one is not
  bool isRegularFile = false;  // a regular file (symbolic links are not followed)
  std::uint64_t size = 0;      // bytes, for regular files
};

// The entries of `folder` without "." and "..", in name order ignoring case. A folder that
// cannot be read (missing, a file, no permission) lists nothing.
std::vector<FolderEntry> ListFolder(const std::string& folder);
// The names of the hidden entries of `folder` (starting with "."), without "." and "..",
// in no order and looked at no further: cheap in a folder of thousands of files.
std::vector<std::string> ListHiddenNames(const std::string& folder);

// The calls through which a TempFile writes its file and puts it in place. Everything uses
// the system's; a test passes its own to watch their order or to make one of them fail.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  // As write(2), fsync(2) and rename(2).
  virtual ssize_t Write(int fd, const void* data, std::size_t size);
  virtual int SyncFile(int fd);
  virtual int Rename(const std::string& from, const std::string& to);
  // Opens `folder` and fsyncs it, which puts a rename into it on the disk.
  virtual int SyncFolder(const std::string& folder);

  // The system's calls; they keep no state, so every thread can share them.
  static FileCalls& System();
};

// What writing a file does with a symbolic link standing at the file's name.
enum class LinkAtName {
  // The link itself is replaced and what it points to is never opened: for every file a
  // gallery run writes, since anyone who can write into a gallery folder can put a link
  // there that points at the owner's own files.
  Replace,
  // The file the link points to is replaced and the link stays: for a file the person
  // picked themselves in a dialog.
  Follow,
};

// A file written through a temporary file in the destination's folder. Nothing is visible
// under the destination's name until Commit() renames the complete file into place; a
// TempFile destroyed before that removes its temporary file. A new file gets the mode
// 0666 less the umask, applied by the system when the file is created; a regular file
// replaced keeps its permissions. A symbolic link at the destination's name is replaced, or
// followed, as `links` says.
class TempFile {
 public:
  TempFile() = default;
  // Creates the temporary file; throws LumoraError "Cannot create file <destination>" with
  // the system's reason.
  explicit TempFile(std::string destination, LinkAtName links = LinkAtName::Replace,
                    FileCalls& calls = FileCalls::System());
  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile();

  const std::string& destination() const { return destination_; }
  const std::string& temporaryPath() const { return tempPath_; }
  bool isOpen() const { return static_cast<bool>(fd_); }

  // Appends bytes. Returns false on failure and keeps the reason for Close(); it never
  // throws, so that it can be called from libjpeg's callbacks.
  bool Write(const void* data, std::size_t size);
  // Closes the file; throws "Cannot write file <destination>: <reason>" when a write or the
  // close failed.
  void Close();
  // Closes if still open, then renames the temporary file onto the destination. A rename
  // that fails throws "Cannot create file <destination>" with the system's reason.
  void Commit();
  // As Commit(), making sure the file survives a crash or a power cut: the file is synced
  // to the disk before the rename (a failure is a write failure, and the old file stays),
  // and the folder after it. For what a person typed; pictures can be made again.
  void CommitDurably();
  // Removes the temporary file now.
  void Discard();
  // The reason of the first failed write, as strerror gives it, or empty.
  std::string writeFailure() const;

 private:
  void PutInPlace(bool durably);

  std::string destination_;
  std::string tempPath_;
  std::string renameTo_;  // the destination, or the file it links to when followed
  FileDescriptor fd_;
  int writeErrno_ = 0;
  FileCalls* calls_ = &FileCalls::System();
};

// The name of the file whose TempFile is named `name`, when `name` is a temporary file's:
// "." + that name + "." + six letters or digits. A name too long for that gives "lumora".
// A program killed while it wrote leaves such files behind.
std::optional<std::string_view> TemporaryFileTarget(std::string_view name);

// Writes `bytes` to `destination` through a TempFile.
void WriteFileAtomically(const std::string& destination, std::string_view bytes,
                         LinkAtName links = LinkAtName::Replace);
// The same, committed durably: for files a person wrote, such as the gallery's page.
void WriteFileDurably(const std::string& destination, std::string_view bytes,
                      LinkAtName links = LinkAtName::Replace,
                      FileCalls& calls = FileCalls::System());

// The absolute path of `path` with every symbolic link, "." and ".." resolved: one name for
// a file however it is named. `path` itself when it cannot be resolved (it is missing).
std::string CanonicalPath(const std::string& path);

// Reads the regular file `path` whole if it holds at most `maxBytes`, never following a
// symbolic link at its name and never waiting on a pipe or device put there: none when it
// is missing, not a regular file, larger, or cannot be read. For files read back from a
// folder others may write into.
std::optional<std::string> ReadOwnFile(const std::string& path, std::size_t maxBytes);

// Makes the folder `path` and every missing ancestor. Throws LumoraError "Cannot create
// folder <path>" with the reason of the step that failed (a read-only disk, no permission,
// a file in a folder's place).
void ForceFolders(const std::string& path);

}  // namespace lumora
