// Address space below 2 GiB for the variable store: one reservation carved into regions that
// commit pages as they grow and never move, so that every address fits a positive 32-bit integer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vel {

// One window of a reservation. Pages from the base up to Committed() are readable and
// writable; the rest stays inaccessible. Contents never move while the region is committed.
class LowRegion {
 public:
  LowRegion() = default;
  LowRegion(char* base, size_t size) : base_(base), reserved_(size) {}

  char* Base() const { return base_; }
  size_t Reserved() const { return reserved_; }
  size_t Committed() const { return committed_; }
  // Makes at least the first `bytes` bytes usable, growing by a margin to keep system calls
  // rare. New pages read as zero. False when `bytes` exceeds the window or the system refuses.
  bool Commit(size_t bytes);
  // Gives every committed page back to the system; the next Commit starts from zero pages.
  void Decommit();

 private:
  char* base_ = nullptr;
  size_t reserved_ = 0;
  size_t committed_ = 0;
};

// A reservation of address space with no memory behind it until regions commit pages.
// Tried first at fixed addresses below 2 GiB (so several interpreters of one process can each
// hold one), then anywhere, each time with smaller sizes when the full size does not fit.
class LowReservation {
 public:
  explicit LowReservation(size_t wanted);
  ~LowReservation();
  LowReservation(const LowReservation&) = delete;
  LowReservation& operator=(const LowReservation&) = delete;

  char* Base() const { return base_; }
  size_t Size() const { return size_; }
  // Every byte of the reservation lies below 2^31.
  bool Low() const { return low_; }

 private:
  char* base_ = nullptr;
  size_t size_ = 0;
  bool low_ = false;
};

// Highest address (exclusive) handed out as a low address.
inline constexpr uintptr_t Low_Memory_Limit = uintptr_t{1} << 31;

}  // namespace vel
