// What the plug-in's test hosts share: the engine's environment set before the application,
// the library loaded by path, text variables at 32-bit addresses, waiting on event loop, and
// capture of standard error.
#include "host_support.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace navlet_test {

// Helpers that surround a test's calls into the library. Prepare_Engine_Environment has to run
// before the QApplication is constructed, because the attribute and the engine's variables are
// read at start-up. Load_Navlet resolves the exports once and hands out the same table afterwards,
// a Text_Cell supplies the 32-bit address an export takes, and the pump functions run queued
// events between calls. Stderr_Capture redirects descriptor 2 for its own scope.
void Prepare_Engine_Environment() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QByteArray flags = "--disable-gpu --disable-background-networking";
  if (geteuid() == 0) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    flags += " --no-sandbox";
  }
  // Flags already set in the environment replace the whole list, --no-sandbox included.
  if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS")) {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
  }
}

namespace {

template <typename T>
void Bind(void* lib, const char* name, T& out) {
  void* f = dlsym(lib, name);
  if (!f) {
    std::fprintf(stderr, "libnavlet.so has no export %s\n", name);
    std::abort();
  }
  out = reinterpret_cast<T>(f);
}

}  // namespace

const Navlet& Load_Navlet() {
  static const Navlet n = [] {
    void* lib = dlopen(NAVLET_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      std::fprintf(stderr, "cannot load %s: %s\n", NAVLET_PATH, dlerror());
      std::abort();
    }
    Navlet r{};
    Bind(lib, "WBCreate", r.WBCreate);
    Bind(lib, "WBLocate", r.WBLocate);
    Bind(lib, "WBUrl", r.WBUrl);
    Bind(lib, "WBHook", r.WBHook);
    Bind(lib, "WBOnClick", r.WBOnClick);
    Bind(lib, "WBDelete", r.WBDelete);
    Bind(lib, "WBSurvey", r.WBSurvey);
    return r;
  }();
  return n;
}

Text_Cell::Text_Cell(std::string bytes) : bytes_(std::move(bytes)) {
  // MAP_32BIT places the page in the low 2 GiB, so its address survives the int32_t of Address();
  // a heap address generally would not.
  page_ = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT,
               -1, 0);
  if (page_ == MAP_FAILED) {
    std::perror("mmap MAP_32BIT");
    std::abort();
  }
  // The cell points into bytes_, so the object must outlive any call that is given its address.
  Hold(reinterpret_cast<std::uintptr_t>(bytes_.c_str()));
}

Text_Cell::~Text_Cell() { munmap(page_, 4096); }

int32_t Text_Cell::Address() const {
  return static_cast<int32_t>(reinterpret_cast<std::uintptr_t>(page_));
}

void Text_Cell::Hold(std::uintptr_t raw) { *static_cast<std::uintptr_t*>(page_) = raw; }

bool Pump_Until(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // processEvents leaves deleteLater() requests pending, so they are delivered here; without
    // this, a wait for a widget to disappear could time out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThread::msleep(2);
  }
  return true;
}

void Pump_For(int ms) {
  Pump_Until([] { return false; }, ms);
}

Stderr_Capture::Stderr_Capture() {
  char name[] = "/tmp/navlet-stderr-XXXXXX";
  const int fd = mkstemp(name);
  // With no temporary file saved_ stays -1, and the destructor then restores nothing.
  if (fd < 0) return;
  path_ = name;
  std::fflush(stderr);
  saved_ = dup(2);
  dup2(fd, 2);
  close(fd);
}

Stderr_Capture::~Stderr_Capture() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, 2);
  close(saved_);
  unlink(path_.c_str());
}

std::string Stderr_Capture::Text() const {
  std::fflush(stderr);
  std::ifstream in(path_);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace navlet_test
