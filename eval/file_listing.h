// The directory listing behind FILE_FIND_FIRST$ and FILE_FIND_NEXT$, owned by the interpreter:
// the names read when the listing started and how far the program has got through them.
#pragma once

#include <cstddef>
#include <vector>

#include "eval/text.h"

namespace vel {

struct FileListing {
  std::vector<Text> Names;  // ".", ".." first, then the other entries in byte order
  size_t Next = 0;          // index of the next name FILE_FIND_NEXT$ gives
  bool Faulted = false;     // reading the directory stopped on an error after Names
};

}  // namespace vel
