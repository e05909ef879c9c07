#include "output_moves.h"

#include <map>

#include "errors.h"
#include "file_system.h"

namespace lumora {
namespace {

class Mover {
 public:
  Mover(const std::vector<OutputMove>& moves, FileCalls& calls)
      : moves_(moves), calls_(calls), moved_(moves.size(), false), done_(moves.size(), false) {
    for (std::size_t m = 0; m < moves.size(); ++m) {
      stillToTake_.emplace(moves[m].from, m);
      takenBy_.emplace(moves[m].to, m);
    }
  }

  std::vector<bool> MoveAll() {
    for (std::size_t m = 0; m < moves_.size(); ++m)
      if (!done_[m] && !stillToTake_.contains(moves_[m].to)) MoveChain(m);
    // What is left are cycles, each name of them still to be taken. Parking one file frees
    // its name, and the chain from there comes round to the parked file's new name last.
    for (std::size_t m = 0; m < moves_.size(); ++m) {
      if (done_[m]) continue;
      Park(m);
      const std::size_t next = takenBy_.at(moves_[m].from);
      MoveChain(done_[next] ? m : next);
    }
    return moved_;
  }

 private:
  // Does move m, then the move that takes the name m freed, and so on down the chain.
  void MoveChain(std::size_t m) {
    while (!done_[m]) {
      Move(m);
      const auto next = takenBy_.find(moves_[m].from);
      if (next == takenBy_.end()) return;
      m = next->second;
    }
  }

  void Move(std::size_t m) {
    done_[m] = true;
    const auto parked = parked_.find(m);
    if (parked == parked_.end()) {
      moved_[m] = RenameIfUnchanged(moves_[m].from, moves_[m].to, moves_[m].stamp);
    } else {
      try {
        parked->second.Commit();
        moved_[m] = true;
      } catch (const LumoraError&) {
        // Left under its temporary name, which the next run removes.
      }
      parked_.erase(parked);
    }
    stillToTake_.erase(moves_[m].from);
  }

  // Renames m's file to a temporary name beside its new one; a file that is not what the
  // move expects is not taken, and its move is done, having failed.
  void Park(std::size_t m) {
    stillToTake_.erase(moves_[m].from);
    try {
      TempFile parked(moves_[m].to, LinkAtName::Replace, calls_);
      if (RenameIfUnchanged(moves_[m].from, parked.temporaryPath(), moves_[m].stamp)) {
        parked_.emplace(m, std::move(parked));
        return;
      }
    } catch (const LumoraError&) {
    }
    done_[m] = true;
  }

  bool RenameIfUnchanged(const std::string& from, const std::string& to, const FileStamp& stamp) {
    return OutputStampOf(from) == stamp && calls_.Rename(from, to) == 0;
  }

  const std::vector<OutputMove>& moves_;
  FileCalls& calls_;
  std::vector<bool> moved_;
  std::vector<bool> done_;
  std::map<std::string, std::size_t> stillToTake_;  // by `from`
  std::map<std::string, std::size_t> takenBy_;      // by `to`
  std::map<std::size_t, TempFile> parked_;
};

}  // namespace

std::vector<bool> MoveOutputs(const std::vector<OutputMove>& moves, FileCalls& calls) {
  return Mover(moves, calls).MoveAll();
}

}  // namespace lumora
