// What the plug-in's test hosts share: the engine's environment set before the application,
// the library loaded by path, text variables at 32-bit addresses, waiting on the event loop,
// and capture of standard error.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

namespace navlet_test {

// Before the application exists: shared rendering contexts, no sandbox as root, no GPU, no
// background traffic.
void Prepare_Engine_Environment();

// The exports of libnavlet.so, found by name as a caller that only has the library's path.
struct Navlet {
  int32_t (*WBCreate)(int32_t);
  int32_t (*WBLocate)(int32_t, int32_t, int32_t, int32_t);
  int32_t (*WBUrl)(int32_t);
  int32_t (*WBHook)(int32_t);
  int32_t (*WBOnClick)();
  int32_t (*WBDelete)();
  int32_t (*WBSurvey)(int32_t, int32_t);
};
// Loads the library once; aborts the test program when it or one export is missing.
const Navlet& Load_Navlet();

// A pointer-sized cell at a 32-bit address that points to NUL-terminated bytes, as the
// interpreter's text variables are laid out.
class Text_Cell {
 public:
  explicit Text_Cell(std::string bytes = {});
  ~Text_Cell();
  Text_Cell(const Text_Cell&) = delete;
  Text_Cell& operator=(const Text_Cell&) = delete;
  int32_t Address() const;
  // Makes the cell hold any pointer-sized value, for cells that do not hold a text.
  void Hold(std::uintptr_t raw);

 private:
  std::string bytes_;
  void* page_ = nullptr;
};

// Lets the event loop run until `done` holds or `ms` milliseconds have passed.
bool Pump_Until(const std::function<bool()>& done, int ms = 10000);
void Pump_For(int ms);

// Collects what is written to standard error (file descriptor 2) while it lives.
class Stderr_Capture {
 public:
  Stderr_Capture();
  ~Stderr_Capture();
  std::string Text() const;

 private:
  int saved_ = -1;
  std::string path_;
};

}  // namespace navlet_test
