#pragma once
// Natural name order, as a person reads file names: runs of digits compared as numbers
// ("IMG_2" before "IMG_10"), case ignored ("img_3" between them), and the text between the
// numbers compared as the user's locale collates it ("Ábel" beside "Abel", and in Slovak
// "č" after "c"). The collation is the C library's (LC_COLLATE and LC_CTYPE of a locale
// made with newlocale), so the core needs no Qt and no ICU, and a name sorts as in the
// user's other command-line tools; the process's global locale is left alone.

#include <locale.h>

#include <string>
#include <string_view>

namespace lumora {

class NameCollation {
 public:
  // The user's collation: the locale LC_ALL, LC_COLLATE (LC_CTYPE for the case) or LANG
  // names, as the C library reads them; "C.UTF-8", then "C", when that one is not installed.
  NameCollation();
  // The locale `localeName` ("sk_SK.UTF-8"), with the same fall-backs.
  explicit NameCollation(const std::string& localeName);
  ~NameCollation();
  NameCollation(const NameCollation&) = delete;
  NameCollation& operator=(const NameCollation&) = delete;

  // A key that compares (as bytes, with <) as the file name `name` sorts: by its stem, then
  // its extension (after the last dot that does not start the name), each as runs: a run of
  // ASCII digits sorts before text and by its value (leading zeros ignored, so "a01" and
  // "a1" are equal; any length), text by the locale's collation of its lower case. `name`
  // is UTF-8; a byte that is not is kept as a character of its own, so every name has a key.
  std::string KeyOf(std::string_view name) const;

 private:
  std::string RunsKey(std::string_view text) const;

  locale_t locale_;
};

}  // namespace lumora
