#pragma once
// Renaming outputs that are already made to the names a run wants them under: when a
// picture is added before others, or taken out, the pictures after it only change numbers,
// and renaming their files costs nothing next to making them again.

#include <string>
#include <vector>

#include "file_system.h"
#include "run_record.h"

namespace lumora {

struct OutputMove {
  std::string from;
  std::string to;
  FileStamp stamp;  // of the file expected at `from` (OutputStampOf)
};

// Renames the file of every move from `from` to `to`. The `from` names differ, and so do the
// `to` names. A file is never renamed onto one that another move has still to take: the
// moves go in chains, each freeing the name the next one takes, and a cycle (two pictures
// that swapped places) is broken by parking one file under a temporary name beside its new
// one. A rename replaces a symbolic link at `to`, never what it points to. Every name holds
// a whole file at every moment; a run stopped midway leaves each file under one of its two
// names. A file not at `from` as `stamp` says (gone, replaced, a link), or that cannot be
// renamed, is left as it is. Gives, for each move, whether its file is now at `to`. Tests
// pass their own `calls` to stop it after any rename.
std::vector<bool> MoveOutputs(const std::vector<OutputMove>& moves,
                              FileCalls& calls = FileCalls::System());

}  // namespace lumora
