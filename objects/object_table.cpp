// The object table: liveness and kinds, growth of the capacity, entries made live and freed,
// the live counts and the lookup from a component back to its object number.
#include "objects/object_table.h"

#include <algorithm>

namespace vel {

// Keeps the entries, the live counts and the map from component to number in step as objects come
// and go. Make_Live and Free_Entry check nothing: the first needs a free entry within the
// capacity, hence Grow_To_Hold before it, and the second a live one. Number 0, the main window, is
// live without being stored.
ObjectTable::ObjectTable() { Reset(); }

ObjectTable::~ObjectTable() = default;

bool ObjectTable::Is_Live(int32_t n) const {
  if (n == 0) return true;
  return n > 0 && n <= capacity_ && Entry(n).Number == n;
}

Kind ObjectTable::Kind_Of(int32_t n) const {
  if (n <= 0 || n > capacity_) return Kind::Form0;
  return Kind_With_Code(Entry(n).Kind).value_or(Kind::Form0);
}

void ObjectTable::Grow_To_Hold(int32_t n) {
  if (n <= capacity_) return;
  // Doubling serves small steps and n + 1 large jumps: from 35, object 36 gives 70 and object 100
  // gives 101.
  capacity_ = std::min(Highest_Object_Number, std::max(2 * capacity_, n + 1));
  entries_.resize(static_cast<size_t>(capacity_) + 1);
}

void ObjectTable::Make_Live(int32_t n, Kind kind, int32_t parent, std::unique_ptr<Component> part) {
  ObjectEntry& e = Entry(n);
  e = ObjectEntry{};
  e.Kind = Code_Of(kind);
  e.Number = n;
  e.Parent = parent;
  // The address is recorded before the move, which leaves part null.
  by_part_[part.get()] = n;
  e.Part = std::move(part);
  ++live_count_;
  ++kind_counts_[static_cast<size_t>(Code_Of(kind))];
}

std::unique_ptr<Component> ObjectTable::Free_Entry(int32_t n) {
  ObjectEntry& e = Entry(n);
  std::unique_ptr<Component> part = std::move(e.Part);
  by_part_.erase(part.get());
  --live_count_;
  // The kind must be read before the entry is cleared below.
  --kind_counts_[static_cast<size_t>(e.Kind)];
  e = ObjectEntry{};
  return part;
}

int32_t ObjectTable::Lookup(const Component* part, const Component* main_form) const {
  if (part == nullptr) return -1;
  if (part == main_form) return 0;
  const auto it = by_part_.find(part);
  return it == by_part_.end() ? -1 : it->second;
}

void ObjectTable::Reset() {
  entries_.clear();
  entries_.resize(static_cast<size_t>(Initial_Object_Capacity) + 1);
  capacity_ = Initial_Object_Capacity;
  live_count_ = 0;
  kind_counts_.fill(0);
  by_part_.clear();
}

}  // namespace vel
