// Byte access through the kernel: process_vm_readv/writev on this process copy one byte and
// report an unmapped or protected address as an error instead of a fault. Where those calls
// are not allowed, the mappings listed in /proc/self/maps decide before a direct access.
#include "services/external/memory_access.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vel {

namespace {

// Whether a mapping of this process covers `address` with the permission letter `perm`
// ('r' or 'w') in its permission column.
bool Mapped_With(uintptr_t address, char perm) {
  std::FILE* maps = std::fopen("/proc/self/maps", "re");
  if (!maps) return false;
  char line[512];
  bool found = false;
  while (!found && std::fgets(line, sizeof line, maps)) {
    unsigned long long from = 0, to = 0;
    char perms[5] = {};
    if (std::sscanf(line, "%llx-%llx %4s", &from, &to, perms) != 3) continue;
    if (address >= from && address < to) found = (perm == 'r' ? perms[0] : perms[1]) == perm;
  }
  std::fclose(maps);
  return found;
}

// The kernel copy: 1 done, 0 refused (bad address), -1 the call itself is not available.
int Kernel_Copy(uintptr_t address, uint8_t* local, bool write) {
  iovec mine{local, 1};
  iovec there{reinterpret_cast<void*>(address), 1};
  const ssize_t n = write ? process_vm_writev(getpid(), &mine, 1, &there, 1, 0)
                          : process_vm_readv(getpid(), &mine, 1, &there, 1, 0);
  if (n == 1) return 1;
  return errno == EFAULT ? 0 : -1;
}

// Direct access after the mapping check. Not instrumented: a program may name any byte of
// the process, which the sanitizers would take for a fault of the interpreter.
__attribute__((no_sanitize("address", "undefined"))) uint8_t Load(uintptr_t address) {
  return *reinterpret_cast<volatile uint8_t*>(address);
}
__attribute__((no_sanitize("address", "undefined"))) void Store(uintptr_t address, uint8_t value) {
  *reinterpret_cast<volatile uint8_t*>(address) = value;
}

}  // namespace

bool Peek_Byte(uintptr_t address, uint8_t& value) {
  if (address == 0) return false;
  const int done = Kernel_Copy(address, &value, false);
  if (done >= 0) return done == 1;
  if (!Mapped_With(address, 'r')) return false;
  value = Load(address);
  return true;
}

bool Poke_Byte(uintptr_t address, uint8_t value) {
  if (address == 0) return false;
  const int done = Kernel_Copy(address, &value, true);
  if (done >= 0) return done == 1;
  if (!Mapped_With(address, 'w')) return false;
  Store(address, value);
  return true;
}

}  // namespace vel
