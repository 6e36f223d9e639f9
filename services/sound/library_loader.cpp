// dlopen and dlsym, with the first failure kept as the reason a statement reports.
#include "services/sound/library_loader.h"

#include <dlfcn.h>

namespace vel::sound {

void* LibraryLoader::Open(const std::string& name) {
  void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library && why_.empty()) why_ = "the " + what_ + " library " + name + " is not installed";
  return library;
}

void* LibraryLoader::Symbol(void* library, const char* name) {
  void* f = dlsym(library, name);
  if (!f && why_.empty()) why_ = "the " + what_ + " libraries lack " + name;
  return f;
}

}  // namespace vel::sound
