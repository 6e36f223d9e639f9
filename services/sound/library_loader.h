// Libraries loaded by name when a program first needs them rather than at program start:
// mapping the audio and video libraries, with everything they load, takes longer than the
// rest of the interpreter's start, and most programs play no sound and show no clip.
#pragma once

#include <string>

namespace vel::sound {

template <typename Functions>
struct LoadedLibraries;

class LibraryLoader {
 public:
  // `what` names the family in the reasons given ("sound", "video").
  explicit LibraryLoader(std::string what) : what_(std::move(what)) {}

  // The library of that file name, loaded for the life of the process; null (with the first
  // failure's reason kept) when it cannot be.
  void* Open(const std::string& name);
  // The function of that name in a library opened (nothing for a null one).
  template <typename F>
  void Find(void* library, const char* name, F& out) {
    if (!library) return;
    out = reinterpret_cast<F>(Symbol(library, name));
  }

  bool Ok() const { return why_.empty(); }
  const std::string& Why() const { return why_; }

  // The functions found, with the outcome of the loading.
  template <typename Functions>
  LoadedLibraries<Functions> Result(const Functions& functions) const {
    return {functions, Ok(), why_};
  }

 private:
  void* Symbol(void* library, const char* name);
  std::string what_;
  std::string why_;
};

// A family's functions once loaded: Get gives them, or null with the reason in `why`.
template <typename Functions>
struct LoadedLibraries {
  Functions F;
  bool Ok = false;
  std::string Why;

  const Functions* Get(std::string* why) const {
    if (Ok) return &F;
    if (why) *why = Why;
    return nullptr;
  }
};

}  // namespace vel::sound
