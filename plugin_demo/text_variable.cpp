// A text variable as the plug-in reads one: a pointer-sized cell, at an address that fits a
// 32-bit integer, holding the address of NUL-terminated Windows-1252 characters.
#include "text_variable.h"

#include <sys/mman.h>

#include <utility>

namespace tolvik {

namespace {
constexpr std::size_t Cell_Page = 4096;
}

Text_Variable::Text_Variable(std::string bytes) : bytes_(std::move(bytes)) {
  // Only the cell must sit low: the characters it points to may be anywhere.
  void* p = mmap(nullptr, Cell_Page, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
  if (p == MAP_FAILED) return;
  if (reinterpret_cast<std::uintptr_t>(p) > 0x7FFFFFFFu) {
    munmap(p, Cell_Page);
    return;
  }
  cell_ = static_cast<char**>(p);
  *cell_ = bytes_.data();
}

Text_Variable::~Text_Variable() {
  if (cell_) munmap(cell_, Cell_Page);
}

std::int32_t Text_Variable::Address() const {
  return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(cell_));
}

}  // namespace tolvik
