// Low address space for the variable store: reserving a range below 2 GiB without memory
// behind it, and committing its pages region by region as the store grows.
#include "eval/low_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

#ifndef MAP_FIXED_NOREPLACE
#define MAP_FIXED_NOREPLACE 0x100000
#endif

namespace vel {

namespace {

// The window tried for low reservations: above the usual load addresses of small programs and
// inside the part of the low range that the address sanitizer leaves to the program.
constexpr uintptr_t Low_First = 0x10000000;
constexpr uintptr_t Low_Last = 0x7fff0000;
constexpr uintptr_t Low_Step = 0x04000000;
constexpr size_t Smallest_Reservation = size_t{16} << 20;

size_t Page_Size() {
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

size_t Round_Up(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

void* Reserve_At(uintptr_t hint, size_t size, bool fixed) {
  int flags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | (fixed ? MAP_FIXED_NOREPLACE : 0);
  void* p = mmap(reinterpret_cast<void*>(hint), size, PROT_NONE, flags, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

bool Below_Limit(const void* p, size_t size) {
  auto a = reinterpret_cast<uintptr_t>(p);
  return a != 0 && a + size <= Low_Memory_Limit;
}

}  // namespace

bool LowRegion::Commit(size_t bytes) {
  if (bytes <= committed_) return true;
  if (bytes > reserved_) return false;
  const size_t page = Page_Size();
  // Grow by half again at least, so that a table growing one entry at a time costs few calls.
  size_t generous = std::max({bytes, committed_ + committed_ / 2, size_t{64} << 10});
  for (size_t want : {generous, bytes}) {
    want = std::min(Round_Up(want, page), reserved_);
    if (mprotect(base_ + committed_, want - committed_, PROT_READ | PROT_WRITE) == 0) {
      committed_ = want;
      return true;
    }
  }
  return false;
}

void LowRegion::Decommit() {
  if (committed_ == 0) return;
  madvise(base_, committed_, MADV_DONTNEED);
  mprotect(base_, committed_, PROT_NONE);
  committed_ = 0;
}

LowReservation::LowReservation(size_t wanted) {
  const size_t unit = size_t{1} << 20;
  wanted = Round_Up(std::max(wanted, Smallest_Reservation), unit);
  // Low first, at the full size and then smaller ones.
  for (size_t size = wanted; size >= Smallest_Reservation && !base_; size = Round_Up(size / 2, unit)) {
    for (uintptr_t hint = Low_First; hint + size <= Low_Last; hint += Low_Step) {
      void* p = Reserve_At(hint, size, true);
      if (!p) continue;
      // Some environments take the fixed address as a mere hint: keep only a low answer.
      if (!Below_Limit(p, size)) {
        munmap(p, size);
        continue;
      }
      base_ = static_cast<char*>(p);
      size_ = size;
      low_ = true;
      return;
    }
    if (size == Smallest_Reservation) break;
  }
  // Anywhere: addresses then do not fit 32 bits and ADR reports 0, but the store still works.
  for (size_t size = wanted; size >= Smallest_Reservation; size = Round_Up(size / 2, unit)) {
    if (void* p = Reserve_At(0, size, false)) {
      base_ = static_cast<char*>(p);
      size_ = size;
      low_ = Below_Limit(p, size);
      return;
    }
    if (size == Smallest_Reservation) break;
  }
}

LowReservation::~LowReservation() {
  if (base_) munmap(base_, size_);
}

}  // namespace vel
