// ObjectDirectory: what the statements on window objects read of the object table (its
// capacity, which entries are live, their kinds), without reaching any component.
#pragma once

#include <cstdint>

#include "objects/kinds.h"

namespace vel {

struct Interpreter;

class ObjectDirectory {
 public:
  virtual ~ObjectDirectory() = default;
  // Highest usable object number: 35 at run start, then the highest number created in the
  // run (it never shrinks during a run).
  virtual int32_t Capacity() const = 0;
  // Whether entry n (0..Capacity) holds a live object. Entry 0, the main window, always does.
  virtual bool Is_Live(int32_t n) const = 0;
  // The kind of live object n: Kind::Form0 for object 0.
  virtual Kind Kind_Of(int32_t n) const = 0;
};

// How a statement table reaches the interpreter's object table.
using ObjectsFn = const ObjectDirectory& (*)(Interpreter& in);

}  // namespace vel
