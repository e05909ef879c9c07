#pragma once
// The file services the program relies on, mapped onto POSIX: wildcard matching that
// ignores case, folder listings in a fixed order, hidden names, and files written through a
// temporary file that is renamed into place only when complete.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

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

// A file written through a temporary file in the destination's folder. Nothing is visible
// under the destination's name until Commit() renames the complete file into place; a
// TempFile destroyed before that removes its temporary file. A file replaced keeps its
// permissions, and a symbolic link keeps pointing at the file, which is replaced.
class TempFile {
 public:
  TempFile() = default;
  // Creates the temporary file; throws LumoraError "Cannot create file <destination>".
  explicit TempFile(std::string destination);
  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile();

  const std::string& destination() const { return destination_; }
  const std::string& temporaryPath() const { return tempPath_; }
  bool isOpen() const { return fd_ >= 0; }

  // Appends bytes. Returns false on failure and keeps the reason for Close(); it never
  // throws, so that it can be called from libjpeg's callbacks.
  bool Write(const void* data, std::size_t size);
  // Closes the file; throws "Cannot write file <destination>: <reason>" when a write or the
  // close failed.
  void Close();
  // Closes if still open, then renames the temporary file onto the destination.
  void Commit();
  // Removes the temporary file now.
  void Discard();
  // The reason of the first failed write, as strerror gives it, or empty.
  std::string writeFailure() const;

 private:
  std::string destination_;
  std::string tempPath_;
  std::string renameTo_;  // the destination, or the file it links to
  int fd_ = -1;
  int writeErrno_ = 0;
};

// Writes `bytes` to `destination` through a TempFile.
void WriteFileAtomically(const std::string& destination, std::string_view bytes);

}  // namespace lumora
