// The run's file tables: the text channels and the binary channels by number, and the resource
// archive of the interpreter's own executable, which outlives every run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "eval/text.h"
#include "services/files/resources.h"

namespace vel {

struct Interpreter;

// Number of the highest channel of each table at run start; a higher number grows it.
inline constexpr int32_t Initial_File_Numbers = 5;

// One text file: its mode ("" free, "R" reading, "W" writing or appending), the name as the
// program gave it, and the buffered stream.
struct TextChannel {
  Text Mode;
  Text Name;
  std::FILE* Stream = nullptr;
};

// One binary file: mode and name as for text files, the descriptor and the position in bytes.
// Bytes go straight to the descriptor, so nothing waits in a buffer.
struct BinaryChannel {
  Text Mode;
  Text Name;
  int Fd = -1;
  int64_t Position = 0;
};

// Channels numbered from 1; entry 0 is never used. Highest is the highest number a statement
// on an open file accepts (5 at run start, then the highest number opened).
template <typename C>
struct ChannelTable {
  std::vector<C> Entries = std::vector<C>(Initial_File_Numbers + 1);
  int32_t Highest = Initial_File_Numbers;

  C& operator[](int32_t n) { return Entries[static_cast<size_t>(n)]; }
  bool Open(int32_t n) const {
    return n >= 1 && n <= Highest && !Entries[static_cast<size_t>(n)].Mode.empty();
  }
  void Grow_To(int32_t n) {
    if (n <= Highest) return;
    Highest = n;
    Entries.resize(static_cast<size_t>(n) + 1);
  }
};

struct FilesState {
  ChannelTable<TextChannel> Text_Files;
  ChannelTable<BinaryChannel> Binary_Files;
  ResourceArchive Resources;

  FilesState() = default;
  FilesState(const FilesState&) = delete;
  FilesState& operator=(const FilesState&) = delete;
  // Whatever is still open is flushed and closed: nothing written is lost when the
  // interpreter goes.
  ~FilesState();
};

FilesState& Files_Of(Interpreter& in);

}  // namespace vel
