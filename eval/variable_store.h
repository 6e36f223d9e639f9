// The variable store: one flat table of named entries in declaration order, the nine kinds,
// the naming rule, the six element pools and every operation that declares, finds, reads,
// writes and frees variables. Scalar cells and pools live in memory reserved below 2 GiB so
// that ADR addresses fit a positive 32-bit integer.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "eval/text.h"

namespace vel {

struct Interpreter;

enum VariableKind : int32_t {
  Kind_None = 0,
  Kind_Integer = 1, Kind_Text = 2, Kind_Real = 3,
  Kind_Integer_1 = 4, Kind_Text_1 = 5, Kind_Real_1 = 6,
  Kind_Integer_2 = 7, Kind_Text_2 = 8, Kind_Real_2 = 9,
};

// Element type by the last character of a name: '%' integer (1), '$' text (2), else real (3).
int32_t Element_Type_Of(std::string_view name);

// A value of any element type, as read from or written to the store.
struct StoreValue {
  int32_t Kind = Kind_Real;  // 1 integer, 2 text, 3 real (the element type)
  int32_t Integer = 0;
  Text Str;
  double Real = 0;
};

// Outcome of Resolve_Variable_Reference.
struct VariableReference {
  bool Ok = false;
  Text Name;            // upper case, as written (not the composed local name)
  int32_t Kind = 0;
  int32_t I = 0, J = 0;
  int32_t Entry = 0;
  Text Error_Text;      // failure text in the message language; empty for a scalar with indexes
};

// An element found by VariableStore::Element_At: a pointer to its number cell, or its text.
struct ElementRef {
  int32_t Type = Kind_Real;  // 1 integer, 2 text, 3 real
  int32_t* Integer = nullptr;
  double* Real = nullptr;
  std::string_view Str;
};

// Where the number elements of an array entry are, for a caller that finds many of them:
// the cell of (i, j) is Start + i (one index) or Start + i * Second_Extent + j (two), valid
// for 0 <= i < Extent and 0 <= j < Second_Extent (j = 0 for one index). The cells stay where
// they are until Generation() changes. Type 0: no array of numbers.
struct ArrayCells {
  int32_t Type = 0;  // Kind_Integer or Kind_Real
  bool Two = false;
  int32_t Extent = 0, Second_Extent = 0;
  int64_t Start = 0;
  void* Base = nullptr;

  // The cell of (i, j), -1 when out of range.
  int64_t Cell(int32_t i, int32_t j) const {
    if (i < 0 || i >= Extent || j < 0 || (Two ? j >= Second_Extent : j != 0)) return -1;
    return Two ? Start + static_cast<int64_t>(i) * Second_Extent + j : Start + i;
  }
};

class VariableStore {
 public:
  explicit VariableStore(Interpreter& in);
  ~VariableStore();
  VariableStore(const VariableStore&) = delete;
  VariableStore& operator=(const VariableStore&) = delete;

  static bool Valid_Variable_Name(std::string_view name);
  static bool Is_Function_Name(std::string_view name, int32_t kind);

  bool Find_Variable(std::string_view name, int32_t& entry) const;
  bool Find_Local_Variable(std::string_view name, int32_t& entry) const;
  int32_t Variable_Kind(std::string_view name) const;

  bool Create_Scalar(std::string_view name, int32_t kind);
  bool Create_Array(std::string_view name, int32_t kind, int32_t n, int32_t m = 0);

  bool Index_Valid(std::string_view name, int32_t i) const;
  bool Index_Valid_2(std::string_view name, int32_t i, int32_t j) const;

  int32_t Read_Integer(std::string_view name) const;
  Text Read_Text(std::string_view name);   // system texts computed on reading
  double Read_Real(std::string_view name);  // system numbers computed on reading
  // Element reads: out of range sets the evaluation failure (Detail::Index_Overflow) and yields
  // 0/empty.
  StoreValue Read_Element(std::string_view name, int32_t i);
  StoreValue Read_Element_2(std::string_view name, int32_t i, int32_t j);

  void Write_Scalar(int32_t entry, const StoreValue& v);
  void Write_Element(int32_t entry, int32_t i, const StoreValue& v);
  void Write_Element_2(int32_t entry, int32_t i, int32_t j, const StoreValue& v);

  void Free_Variable(int32_t entry);
  VariableReference Resolve_Variable_Reference(std::string_view text);
  void Reset_Variables();
  // Releases the table and the pools (TERMINATE).
  void Release();

  // Entry access for the statements and the evaluator.
  int32_t Count() const;            // number of entries (the counter minus 1)
  // Changes whenever an entry is declared or freed or the table is emptied: entry numbers and
  // cells obtained before stay valid while it is unchanged.
  uint64_t Generation() const { return *generation_; }
  // The first entry with this upper-case name by a linear search of the table, 0 when none:
  // what the name index must answer (tests compare the two).
  int32_t Find_Linear(std::string_view upper_name) const;
  // Cells of a scalar entry of that kind, nullptr (false) for any other entry. Valid until
  // Generation() changes; a text view until the entry is written.
  int32_t* Integer_Cell(int32_t entry);
  double* Real_Cell(int32_t entry);
  bool Text_Cell(int32_t entry, std::string_view& out) const;
  // Appends to the text of a text scalar entry in place (false for any other entry).
  bool Append_Text(int32_t entry, std::string_view tail);
  // Sets the text of a text scalar entry to `text`, which may be a piece of its own text
  // (false for any other entry).
  bool Write_Text(int32_t entry, std::string_view text);
  // Element (i, j) of an array entry (j = 0 for one index): false when the entry is no array
  // or the indexes are out of its range.
  bool Element_At(int32_t entry, int32_t i, int32_t j, ElementRef& out);
  // The cells of an array of numbers; Type 0 for any other entry.
  ArrayCells Array_Cells(int32_t entry) const;
  Text Entry_Name(int32_t entry) const;
  // The same without a copy; valid until the table changes.
  std::string_view Entry_Name_View(int32_t entry) const;
  int32_t Entry_Kind(int32_t entry) const;
  StoreValue Read_Scalar(int32_t entry) const;
  // Bounds of an array entry: n (first index bound) and m (second index bound, 0 for one index).
  int32_t Bound_1(int32_t entry) const;
  int32_t Bound_2(int32_t entry) const;
  // ADR: address of the entry's storage (scalar cell, element 0, or element (0,0)); fits 31 bits.
  // 0 when the store could not reserve memory below 2 GiB (see Low_Addresses).
  uint32_t Address_Of(int32_t entry) const;
  bool Low_Addresses() const;

  // Table capacity: 68 after a reset; when the next free entry reaches it, it becomes that
  // entry's number (the table has no limit).
  int32_t Capacity() const;
  // Pool bookkeeping of an array entry: position of element 0 (one index) or of its first row
  // (two indexes), and of its first column (two indexes); 0 for scalars.
  int32_t Start(int32_t entry) const;
  int32_t Second_Start(int32_t entry) const;
  // Size of the pool of an array kind (4..9): positions (rows), and columns for two indexes.
  int64_t Pool_Rows(int32_t kind) const;
  int64_t Pool_Columns(int32_t kind) const;

 private:
  struct Impl;
  Interpreter& in_;
  std::unique_ptr<Impl> impl_;
  // The table's generation, read where every kept cell is checked: inline, in the table.
  const uint64_t* generation_;
};

// The DIM and FREE statements (eval/declarations.cpp, with their keyword rows) and the
// store side of DIM_LOCAL: declare the items of a list, globally or as locals of the current SUB.
void Declare_Variables(Interpreter& in, std::string_view list, bool local);

}  // namespace vel
