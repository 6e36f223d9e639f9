// The object table Tableau_Objets: one entry per object number with its kind, parent, event
// labels and mouse flags, the component that makes it a window, the capacity rule and counts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "objects/component.h"
#include "objects/object_directory.h"

namespace vel {

// Highest number a program can give an object.
inline constexpr int32_t Highest_Object_Number = 9999;
// Capacity of the table at every run start.
inline constexpr int32_t Initial_Object_Capacity = 35;

// The labels an object's events run (line indexes, -1 for none).
enum class EventLabel : uint8_t { Click, Double_Click, Close, Change, Timer, Activate, Show, Key_Up, Key_Down };
inline constexpr size_t Event_Label_Count = 9;

// A mouse position in the object's pixels.
struct MousePoint {
  int32_t X = 0, Y = 0;
};

// One entry. Live exactly when Number equals the entry's index; entry 0, the main window, is
// always live and has no component of its own here (the factory's main form is object 0).
struct ObjectEntry {
  int32_t Kind = 0;  // the kind's code; 0 for a free entry and for FORM0
  int32_t Number = 0;
  int32_t Parent = -1;  // the object it is placed in, -1 for none
  std::array<int32_t, Event_Label_Count> Labels = Free_Labels();
  // Written by the event handlers, read (and cleared) by the click and mouse functions.
  int32_t Clicked = 0, Double_Clicked = 0;
  MousePoint Mouse;  // last mouse move over the object
  int32_t Right_Up = 0, Right_Down = 0, Left_Up = 0, Left_Down = 0;
  MousePoint Right_Up_At, Right_Down_At, Left_Up_At, Left_Down_At;
  // Connected by ON_KEY_DOWN and ON_KEY_UP, each its own source; OFF_ leaves them connected.
  bool Key_Down_Source = false, Key_Up_Source = false;
  std::unique_ptr<Component> Part;

  int32_t& Label(EventLabel e) { return Labels[static_cast<size_t>(e)]; }
  static constexpr std::array<int32_t, Event_Label_Count> Free_Labels() {
    std::array<int32_t, Event_Label_Count> a{};
    a.fill(-1);
    return a;
  }
};

class ObjectTable : public ObjectDirectory {
 public:
  ObjectTable();
  ~ObjectTable() override;
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  int32_t Capacity() const override { return capacity_; }
  bool Is_Live(int32_t n) const override;
  Kind Kind_Of(int32_t n) const override;

  // Makes the table hold number n (1..9999). The capacity grows to the larger of twice
  // itself and n + 1, at most 9999, so the numbers just above the highest one created are
  // in range (and free) and growing one number at a time costs amortised constant time.
  void Grow_To_Hold(int32_t n);
  // Makes free entry n live with its kind, parent and component; labels -1, flags 0.
  void Make_Live(int32_t n, Kind kind, int32_t parent, std::unique_ptr<Component> part);
  // Frees live entry n (n >= 1) and returns its component, which the caller destroys.
  std::unique_ptr<Component> Free_Entry(int32_t n);

  ObjectEntry& Entry(int32_t n) { return entries_[static_cast<size_t>(n)]; }
  const ObjectEntry& Entry(int32_t n) const { return entries_[static_cast<size_t>(n)]; }
  // The component of live object n (n >= 1).
  Component& Part_Of(int32_t n) { return *entries_[static_cast<size_t>(n)].Part; }
  int32_t Parent_Of(int32_t n) const { return Entry(n).Parent; }

  // Live objects other than FORM0, in all and of one kind.
  int32_t Live_Count() const { return live_count_; }
  int32_t Live_Count(Kind k) const { return kind_counts_[static_cast<size_t>(Code_Of(k))]; }

  // The object whose component this is: 0 for the main window's, -1 for none.
  int32_t Lookup(const Component* part, const Component* main_form) const;

  // Run start: every entry free (the components must be gone already), capacity 35.
  void Reset();

 private:
  std::vector<ObjectEntry> entries_;
  int32_t capacity_ = Initial_Object_Capacity;
  int32_t live_count_ = 0;
  std::array<int32_t, Highest_Kind_Code + 1> kind_counts_{};
  std::unordered_map<const Component*, int32_t> by_part_;
};

}  // namespace vel
