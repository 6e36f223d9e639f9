// Library names of programs on this system: the Windows-style "x.dll" maps to the shared
// objects libx.so and x.so, searched beside the name, by the loader's rules, then in lib/.
#include "services/external/library_names.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <string_view>

namespace vel {

namespace {

bool Ends_With_No_Case(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (size_t k = 0; k < tail.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + k])) != tail[k]) return false;
  return true;
}

void Add(std::vector<std::string>& out, std::string name) {
  for (const std::string& n : out)
    if (n == name) return;
  out.push_back(std::move(name));
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Candidates for one spelling of the name.
void Add_Spelling(std::vector<std::string>& out, const std::string& name, const std::string& exe_lib_dir) {
  const size_t slash = name.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  // "x.dll" and a bare "x" stand for the shared objects libx.so and x.so.
  std::string base;
  if (Ends_With_No_Case(file, ".dll")) base = file.substr(0, file.size() - 4);
  else if (file.find('.') == std::string::npos) base = file;
  const std::string here = dir.empty() ? std::string("./") : dir;

  // As given, and beside it: a path (a name without a directory is looked for in the
  // current directory first, as a program expects of a file it names).
  Add(out, here + file);
  if (!base.empty()) {
    Add(out, here + "lib" + base + ".so");
    Add(out, here + base + ".so");
  }
  if (!dir.empty()) return;
  // The loader's search rules.
  Add(out, file);
  if (!base.empty()) {
    Add(out, "lib" + base + ".so");
    Add(out, base + ".so");
  }
  // The interpreter's own lib/ directory, where the project's libraries are built and installed.
  if (!exe_lib_dir.empty()) {
    if (!base.empty()) {
      Add(out, exe_lib_dir + "/lib" + base + ".so");
      Add(out, exe_lib_dir + "/" + base + ".so");
    }
    Add(out, exe_lib_dir + "/" + file);
  }
}

}  // namespace

std::vector<std::string> Library_Candidates(const std::string& name, const std::string& exe_lib_dir) {
  std::vector<std::string> out;
  if (name.empty()) return out;
  Add_Spelling(out, name, exe_lib_dir);
  // Programs written for a case-blind file system name files in any letter case: the file
  // part in lower case is tried last.
  const size_t slash = name.rfind('/');
  const std::string lowered = slash == std::string::npos ? Lower(name) : name.substr(0, slash + 1) + Lower(name.substr(slash + 1));
  if (lowered != name) Add_Spelling(out, lowered, exe_lib_dir);
  return out;
}

std::string Executable_Lib_Dir() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string exe(path, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return {};
  return exe.substr(0, slash) + "/../lib";
}

void* Load_Library(const std::string& name) {
  for (const std::string& candidate : Library_Candidates(name, Executable_Lib_Dir())) {
    // A path that names no file is skipped without asking the loader.
    if (candidate.find('/') != std::string::npos && access(candidate.c_str(), F_OK) != 0) continue;
    // The code stays mapped after DLL_OFF: a library may leave objects, timers or callbacks
    // behind (the browser plug-in leaves its widgets to the toolkit), and unmapping the code
    // they point into would crash the interpreter later, when they run or are destroyed.
    if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) return handle;
  }
  return nullptr;
}

}  // namespace vel
