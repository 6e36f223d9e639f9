// The variable store: the table of named entries in declaration order, the scalar cells and
// the six element pools, and the operations that declare, find, read, write and free.
//
// Layout. Scalar cells are indexed by entry number and move with their entries on FREE. A
// one-index pool is a vector of positions from 1; an array takes start .. start+n. A
// two-index pool is logically a grid of rows by columns in which each array owns a block of
// rows and of columns below and to the right of the earlier ones; since no row or column is
// ever shared between arrays, only the blocks themselves are stored, one after another,
// row by row, so a row of an array is contiguous and the grid never holds unused cells.
// Text cells hold the address of the text's characters, which are preceded by their capacity
// and their length and followed by a NUL; moving cells moves ownership without touching the
// characters. A text grown by appending keeps room to grow, so appending is amortised
// constant time per byte.
#include "eval/variable_store.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

#include "eval/evaluator.h"
#include "eval/function_names.h"
#include "eval/low_memory.h"
#include "eval/number_format.h"
#include "eval/system_entries.h"
#include "exec/interpreter.h"

namespace vel {

namespace {

constexpr int32_t Initial_Table_Capacity = 68;
constexpr int64_t Initial_Pool_Size = 201;

// Share of the reservation per region, in MiB of a full reservation: enough for about a
// million entries and for an array of more than ten million elements of each pool.
constexpr size_t MiB = size_t{1} << 20;
enum Region_Index { Scalar_Integers, Scalar_Texts, Scalar_Reals, First_Pool };
constexpr std::array<size_t, 9> Region_Shares = {4, 8, 8, 96, 128, 128, 96, 128, 128};
constexpr size_t Full_Reservation() {
  size_t total = 0;
  for (size_t s : Region_Shares) total += s;
  return total * MiB;
}

// ---- Text cells ----------------------------------------------------------------------------

constexpr size_t Length_Header = 2 * sizeof(size_t);  // capacity, then length
alignas(size_t) constexpr char Empty_Block[Length_Header + 1] = {};
const char* Empty_Chars() { return Empty_Block + Length_Header; }

size_t Text_Length(const char* chars) {
  size_t n;
  std::memcpy(&n, chars - sizeof(size_t), sizeof n);
  return n;
}

size_t Text_Capacity(const char* chars) {
  size_t n;
  std::memcpy(&n, chars - Length_Header, sizeof n);
  return n;
}

// A block for `capacity` characters holding `head` followed by `tail`.
char* New_Text_Block(size_t capacity, std::string_view head, std::string_view tail) {
  char* block = new char[Length_Header + capacity + 1];
  const size_t n = head.size() + tail.size();
  std::memcpy(block, &capacity, sizeof capacity);
  std::memcpy(block + sizeof(size_t), &n, sizeof n);
  if (!head.empty()) std::memcpy(block + Length_Header, head.data(), head.size());
  if (!tail.empty()) std::memcpy(block + Length_Header + head.size(), tail.data(), tail.size());
  block[Length_Header + n] = '\0';
  return block;
}

void Release_Text(const char*& cell) {
  if (cell && cell != Empty_Chars()) delete[] const_cast<char*>(cell - Length_Header);
  cell = Empty_Chars();
}

// The cell's text replaced by `v`, which may be a piece of it. The block is kept when `v`
// fits and fills at least half of it (a block never holds more than twice its text); a text
// that grows past its block gets twice the room, so that one growing by small steps moves
// rarely.
void Store_Text(const char*& cell, std::string_view v) {
  if (v.empty()) {
    Release_Text(cell);
    return;
  }
  const size_t length = Text_Length(cell);
  if (cell != Empty_Chars()) {
    const size_t capacity = Text_Capacity(cell);
    if (v.size() <= capacity && v.size() * 2 >= capacity) {
      char* chars = const_cast<char*>(cell);
      std::memmove(chars, v.data(), v.size());
      const size_t n = v.size();
      std::memcpy(chars - sizeof(size_t), &n, sizeof n);
      chars[n] = '\0';
      return;
    }
  }
  char* block = New_Text_Block(v.size() > length && length > 0 ? 2 * v.size() : v.size(), v, {});
  Release_Text(cell);
  cell = block + Length_Header;
}

// The cell's text followed by `tail`, in place when its block has room.
void Append_To_Text(const char*& cell, std::string_view tail) {
  if (tail.empty()) return;
  const size_t length = Text_Length(cell);
  if (cell != Empty_Chars() && length + tail.size() <= Text_Capacity(cell)) {
    char* chars = const_cast<char*>(cell);
    std::memcpy(chars + length, tail.data(), tail.size());
    const size_t n = length + tail.size();
    std::memcpy(chars - sizeof(size_t), &n, sizeof n);
    chars[n] = '\0';
    return;
  }
  const size_t capacity = std::max<size_t>(2 * (length + tail.size()), 32);
  char* block = New_Text_Block(capacity, std::string_view(cell, length), tail);
  Release_Text(cell);
  cell = block + Length_Header;
}

// ---- Cell areas ----------------------------------------------------------------------------

// A low region used as an array of cells of one element type (1 integer, 2 text, 3 real).
// Every committed text cell points at characters: the shared empty text or a block of its own.
class CellArea {
 public:
  void Assign(LowRegion region, int32_t type) {
    region_ = region;
    type_ = type;
  }
  int32_t Type() const { return type_; }
  size_t Cell_Size() const { return type_ == Kind_Integer ? sizeof(int32_t) : sizeof(double); }
  int64_t Cells() const { return static_cast<int64_t>(region_.Committed() / Cell_Size()); }

  // Makes cells 0 .. count-1 usable; false when the region cannot hold them.
  bool Hold(int64_t count) {
    if (count <= Cells()) return true;
    if (count < 0 || static_cast<uint64_t>(count) > region_.Reserved() / Cell_Size()) return false;
    int64_t old = Cells();
    if (!region_.Commit(static_cast<size_t>(count) * Cell_Size())) return false;
    if (type_ == Kind_Text) std::fill(Texts() + old, Texts() + Cells(), Empty_Chars());
    return true;
  }

  int32_t* Ints() const { return reinterpret_cast<int32_t*>(region_.Base()); }
  const char** Texts() const { return reinterpret_cast<const char**>(region_.Base()); }
  double* Reals() const { return reinterpret_cast<double*>(region_.Base()); }
  char* Address(int64_t cell) const { return region_.Base() + static_cast<size_t>(cell) * Cell_Size(); }

  StoreValue Read(int64_t cell) const {
    StoreValue v;
    v.Kind = type_;
    if (type_ == Kind_Integer) v.Integer = Ints()[cell];
    else if (type_ == Kind_Text) v.Str = Text(Texts()[cell], Text_Length(Texts()[cell]));
    else v.Real = Reals()[cell];
    return v;
  }
  // The caller has converted the value; numbers of the other numeric type are converted here.
  void Write(int64_t cell, const StoreValue& v) {
    if (type_ == Kind_Integer) Ints()[cell] = v.Kind == Kind_Real ? Round_To_Int32(v.Real) : v.Integer;
    else if (type_ == Kind_Text) Store_Text(Texts()[cell], v.Str);
    else Reals()[cell] = v.Kind == Kind_Integer ? v.Integer : v.Real;
  }

  // Sets cells to 0 or the empty text, freeing the texts they owned.
  void Clear(int64_t from, int64_t count) {
    if (type_ == Kind_Text) {
      for (int64_t c = from; c < from + count; ++c) Release_Text(Texts()[c]);
    } else {
      std::memset(Address(from), 0, static_cast<size_t>(count) * Cell_Size());
    }
  }
  // Moves cells down; the cells left behind still name the moved texts until Vacate.
  void Move_Down(int64_t to, int64_t from, int64_t count) {
    if (count > 0) std::memmove(Address(to), Address(from), static_cast<size_t>(count) * Cell_Size());
  }
  // Sets cells whose contents were moved away to 0 or the empty text without freeing anything.
  void Vacate(int64_t from, int64_t count) {
    if (type_ == Kind_Text) std::fill(Texts() + from, Texts() + from + count, Empty_Chars());
    else std::memset(Address(from), 0, static_cast<size_t>(count) * Cell_Size());
  }
  void Free_Texts() {
    if (type_ == Kind_Text) Clear(0, Cells());
  }
  // Frees every text and gives the pages back.
  void Drop() {
    Free_Texts();
    region_.Decommit();
  }

 private:
  LowRegion region_;
  int32_t type_ = Kind_Real;
};

// ---- Entries and pools ---------------------------------------------------------------------

struct Entry {
  Text Name;
  int32_t Kind = Kind_None;
  // Position of element 0 (one index) or first row (two indexes), and first column.
  int32_t Start = 0, Second_Start = 0;
  // n+1 and m+1 of an array.
  int32_t Extent = 0, Second_Extent = 0;
  // Two indexes: first cell of the array's block in its pool.
  int64_t Block = 0;
};

bool Is_One_Index(int32_t kind) { return kind >= Kind_Integer_1 && kind <= Kind_Real_1; }
bool Is_Two_Index(int32_t kind) { return kind >= Kind_Integer_2 && kind <= Kind_Real_2; }
bool Is_Scalar(int32_t kind) { return kind >= Kind_Integer && kind <= Kind_Real; }

// The upper-cased name, copied only when it has lower-case letters (lookups are frequent and
// names usually arrive upper-cased already).
std::string_view Upper_View(std::string_view name, Text& copy) {
  if (std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return name;
  copy = Upper(name);
  return copy;
}

// Hashing by string_view so that a lookup by a view of the name makes no copy.
struct Name_Hash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Pool {
  CellArea Cells;
  // Size: positions of a one-index pool; rows and columns of a two-index pool.
  int64_t Rows = Initial_Pool_Size, Columns = Initial_Pool_Size;
  // Next free position (row) and column: 1 plus the extents of the pool's arrays.
  int32_t Next_Row = 1, Next_Column = 1;
  // Two indexes: cells taken by the blocks.
  int64_t Used_Cells = 0;
};

}  // namespace

int32_t Element_Type_Of(std::string_view name) {
  if (name.empty()) return Kind_Real;
  return name.back() == '%' ? Kind_Integer : name.back() == '$' ? Kind_Text : Kind_Real;
}

struct VariableStore::Impl {
  explicit Impl(Interpreter& interp) : in(interp), reservation(Full_Reservation()) {
    // Regions take their shares of whatever size the reservation got, in 64 KiB granules so
    // that every region base is page-aligned whatever the page size.
    const size_t granule = size_t{64} << 10;
    char* at = reservation.Base();
    for (size_t r = 0; r < Region_Shares.size(); ++r) {
      size_t size = reservation.Size() / (Full_Reservation() / MiB) * Region_Shares[r] / granule * granule;
      LowRegion region(at, at ? size : 0);
      if (at) at += size;
      int32_t type = r < First_Pool ? static_cast<int32_t>(r) + 1 : static_cast<int32_t>(r - First_Pool) % 3 + 1;
      if (r < First_Pool) scalars[r].Assign(region, type);
      else pools[r - First_Pool].Cells.Assign(region, type);
    }
    Tableau_Variables.resize(static_cast<size_t>(capacity) + 1);
  }
  // The reservation's release returns the pages; only the texts need freeing.
  ~Impl() {
    for (auto& a : scalars) a.Free_Texts();
    for (auto& p : pools) p.Cells.Free_Texts();
  }

  Interpreter& in;
  LowReservation reservation;
  std::array<CellArea, 3> scalars;  // integer, text and real value of every entry
  std::array<Pool, 6> pools;        // by kind 4..9
  std::vector<Entry> Tableau_Variables;  // [0] unused
  int32_t count = 0;
  int32_t capacity = Initial_Table_Capacity;
  // The name index beside the table: each name held by an entry gives the first entry in
  // table order with that name, the one a linear search finds. Kept in step by Append,
  // Free_Variable and Clear_Table, the only places that change names or entry numbers.
  std::unordered_map<Text, int32_t, Name_Hash, std::equal_to<>> index;
  // Changes whenever an entry is added or removed (entry numbers and cells may move).
  uint64_t generation = 1;

  Pool& Pool_Of(int32_t kind) { return pools[static_cast<size_t>(kind - Kind_Integer_1)]; }
  CellArea& Scalar_Cells(int32_t type) { return scalars[static_cast<size_t>(type - 1)]; }
  bool Valid_Entry(int32_t e) const { return e >= 1 && e <= count; }

  // First entry in table order with exactly this name, 0 when none.
  int32_t Find(std::string_view upper_name) const {
    auto it = index.find(upper_name);
    return it == index.end() ? 0 : it->second;
  }
  // The same by a linear search of the table, the definition the index keeps to.
  int32_t Find_Linear(std::string_view upper_name) const {
    for (int32_t e = 1; e <= count; ++e)
      if (Tableau_Variables[static_cast<size_t>(e)].Name == upper_name) return e;
    return 0;
  }
  // After entry `freed` (named `name`) left the table and the later entries moved down by one.
  void Index_After_Free(const Text& name, int32_t freed) {
    for (auto it = index.begin(); it != index.end();) {
      if (it->second == freed && it->first == name) {
        // The next entry with that name, if any, now comes first; it has moved down to >= freed.
        int32_t next = 0;
        for (int32_t e = freed; e <= count && next == 0; ++e)
          if (Tableau_Variables[static_cast<size_t>(e)].Name == name) next = e;
        if (next == 0) {
          it = index.erase(it);
          continue;
        }
        it->second = next;
      } else if (it->second > freed) {
        --it->second;
      }
      ++it;
    }
  }
  Text Local_Name(std::string_view upper_name) const {
    Text local = in.run.Sub_Courante;
    local += '!';
    local += upper_name;
    return local;
  }
  int32_t Find_Any(std::string_view name) const {
    Text copy;
    std::string_view upper = Upper_View(name, copy);
    if (in.run.Dans_Sub) {
      // The composed local name is built in a buffer kept for it: lookups are frequent.
      local_scratch.assign(in.run.Sub_Courante);
      local_scratch += '!';
      local_scratch += upper;
      if (int32_t e = Find(local_scratch)) return e;
    }
    return Find(upper);
  }
  mutable Text local_scratch;
  const Entry* Found(std::string_view name) const {
    int32_t e = Find_Any(name);
    return e ? &Tableau_Variables[static_cast<size_t>(e)] : nullptr;
  }

  // Makes room for entry count+1 by the growth rule of the run tables, with its cells.
  bool Room_For_Entry() {
    int32_t next = count + 1;
    if (next >= capacity) {
      capacity = next;
      const size_t needed = static_cast<size_t>(next) + 2;
      if (Tableau_Variables.size() < needed) Tableau_Variables.resize(needed);
    }
    for (auto& a : scalars)
      if (!a.Hold(static_cast<int64_t>(Tableau_Variables.size()))) return false;
    return true;
  }
  // Appends an entry whose room has been made; its scalar values start at 0 and empty.
  Entry& Append(std::string_view name, int32_t kind) {
    ++count;
    Entry& x = Tableau_Variables[static_cast<size_t>(count)];
    x = Entry{};
    x.Name = Upper(name);
    x.Kind = kind;
    for (auto& a : scalars) a.Clear(count, 1);
    index.try_emplace(x.Name, count);  // an earlier entry of the same name stays first
    ++generation;
    return x;
  }

  int64_t Element_Cell(const Entry& x, int32_t i, int32_t j) const {
    if (Is_One_Index(x.Kind)) return static_cast<int64_t>(x.Start) + i;
    return x.Block + static_cast<int64_t>(i) * x.Second_Extent + j;
  }
  bool In_Range(const Entry& x, int32_t i, int32_t j) const {
    return i >= 0 && i < x.Extent && j >= 0 && (Is_One_Index(x.Kind) ? j == 0 : j < x.Second_Extent);
  }

  StoreValue Read_Array(std::string_view name, int32_t i, int32_t j, bool two) {
    const Entry* x = Found(name);
    if (!x) return {};
    bool fits = two ? Is_Two_Index(x->Kind) : Is_One_Index(x->Kind);
    if (!fits) {
      // A scalar, or an array of the other shape, read at index 0 yields the number 0.
      if (i != 0 || j != 0) Set_Evaluation_Failure(in, Detail::Index_Overflow);
      return {};
    }
    const CellArea& cells = Pool_Of(x->Kind).Cells;
    if (!In_Range(*x, i, j)) {
      Set_Evaluation_Failure(in, Detail::Index_Overflow);
      StoreValue v;
      v.Kind = cells.Type();
      return v;
    }
    return cells.Read(Element_Cell(*x, i, j));
  }

  void Write_Array(int32_t e, int32_t i, int32_t j, const StoreValue& v, bool two) {
    if (!Valid_Entry(e)) return;
    const Entry& x = Tableau_Variables[static_cast<size_t>(e)];
    if (!(two ? Is_Two_Index(x.Kind) : Is_One_Index(x.Kind)) || !In_Range(x, i, j)) return;
    Pool_Of(x.Kind).Cells.Write(Element_Cell(x, i, j), v);
  }

  void Clear_Table() {
    for (auto& x : Tableau_Variables) x = Entry{};
    for (auto& a : scalars) a.Clear(0, a.Cells());
    for (auto& p : pools) {
      p.Cells.Free_Texts();
      p.Next_Row = p.Next_Column = 1;
      p.Used_Cells = 0;
    }
    count = 0;
    index.clear();
    ++generation;
  }
};

VariableStore::VariableStore(Interpreter& in)
    : in_(in), impl_(std::make_unique<Impl>(in)), generation_(&impl_->generation) {}
VariableStore::~VariableStore() = default;

bool VariableStore::Valid_Variable_Name(std::string_view name) {
  Text n = Upper(name);
  auto letter = [](unsigned char c) { return c >= 'A' && c <= 'Z'; };
  auto inner = [&](unsigned char c) { return letter(c) || Is_Digit(c) || c == '_'; };
  if (n.empty()) return false;
  if (n.size() == 1) return letter(static_cast<unsigned char>(n[0]));
  if (n.size() > 200 || !letter(static_cast<unsigned char>(n.front()))) return false;
  unsigned char last = static_cast<unsigned char>(n.back());
  if (!inner(last) && last != '$' && last != '%') return false;
  return std::all_of(n.begin() + 1, n.end() - 1, [&](char c) { return inner(static_cast<unsigned char>(c)); });
}

bool VariableStore::Is_Function_Name(std::string_view name, int32_t kind) {
  if (kind != Kind_Integer_1 && kind != Kind_Real_2) return false;
  return Is_F_Name(name) || Is_W_Name(name);
}

bool VariableStore::Find_Variable(std::string_view name, int32_t& entry) const {
  entry = impl_->Find_Any(name);
  return entry != 0;
}

bool VariableStore::Find_Local_Variable(std::string_view name, int32_t& entry) const {
  entry = impl_->in.run.Dans_Sub ? impl_->Find(impl_->Local_Name(Upper(name))) : 0;
  return entry != 0;
}

int32_t VariableStore::Variable_Kind(std::string_view name) const {
  const Entry* x = impl_->Found(name);
  return x ? x->Kind : Kind_None;
}

bool VariableStore::Create_Scalar(std::string_view name, int32_t kind) {
  if (!Is_Scalar(kind) || !impl_->Room_For_Entry()) return false;
  impl_->Append(name, kind);
  return true;
}

bool VariableStore::Create_Array(std::string_view name, int32_t kind, int32_t n, int32_t m) {
  if (!(Is_One_Index(kind) || Is_Two_Index(kind)) || n < 0 || m < 0) return false;
  bool two = Is_Two_Index(kind);
  if (!two) m = 0;
  Pool& p = impl_->Pool_Of(kind);
  const int64_t rows = int64_t{n} + 1, columns = int64_t{m} + 1;
  // Positions stay 32-bit: refuse an array whose last row or column would not fit.
  if (p.Next_Row + rows > INT32_MAX - 2 || p.Next_Column + columns > INT32_MAX - 2) return false;
  int64_t first_cell, cells;
  if (two) {
    first_cell = p.Used_Cells;
    cells = rows * columns;
    if (!p.Cells.Hold(first_cell + cells + 1)) return false;
  } else {
    first_cell = p.Next_Row;
    cells = rows;
    // The pool holds the last position plus a spare one, and never less than its size.
    if (!p.Cells.Hold(std::max(p.Rows, first_cell + cells + 1))) return false;
  }
  if (!impl_->Room_For_Entry()) return false;

  Entry& x = impl_->Append(name, kind);
  x.Start = p.Next_Row;
  x.Extent = static_cast<int32_t>(rows);
  if (two) {
    x.Second_Start = p.Next_Column;
    x.Second_Extent = static_cast<int32_t>(columns);
    x.Block = first_cell;
  }
  // Grow the pool's size when the last row (column) plus one reaches it.
  int64_t last_row = x.Start + rows - 1;
  if (last_row + 1 >= p.Rows) p.Rows = last_row + 2;
  if (two) {
    int64_t last_column = x.Second_Start + columns - 1;
    if (last_column + 1 >= p.Columns) p.Columns = last_column + 2;
  }
  // The array's own elements and the spare cell after them.
  p.Cells.Clear(first_cell, cells + 1);
  p.Next_Row = static_cast<int32_t>(p.Next_Row + rows);
  if (two) {
    p.Next_Column = static_cast<int32_t>(p.Next_Column + columns);
    p.Used_Cells += cells;
  }
  return true;
}

bool VariableStore::Index_Valid(std::string_view name, int32_t i) const {
  const Entry* x = impl_->Found(name);
  if (!x) return false;
  if (Is_One_Index(x->Kind)) return i >= 0 && i < x->Extent;
  return i == 0;
}

bool VariableStore::Index_Valid_2(std::string_view name, int32_t i, int32_t j) const {
  const Entry* x = impl_->Found(name);
  if (!x) return false;
  if (Is_Two_Index(x->Kind)) return i >= 0 && i < x->Extent && j >= 0 && j < x->Second_Extent;
  return i == 0 && j == 0;
}

int32_t VariableStore::Read_Integer(std::string_view name) const {
  int32_t e = impl_->Find_Any(name);
  if (!e || impl_->Tableau_Variables[static_cast<size_t>(e)].Kind != Kind_Integer) return 0;
  return impl_->Scalar_Cells(Kind_Integer).Ints()[e];
}

Text VariableStore::Read_Text(std::string_view name) {
  Text copy;
  std::string_view upper = Upper_View(name, copy);
  Text system;
  if (System_Text(impl_->in, upper, system)) return system;
  int32_t e = impl_->Find_Any(upper);
  if (!e || impl_->Tableau_Variables[static_cast<size_t>(e)].Kind != Kind_Text) return {};
  return impl_->Scalar_Cells(Kind_Text).Read(e).Str;
}

double VariableStore::Read_Real(std::string_view name) {
  Text copy;
  std::string_view upper = Upper_View(name, copy);
  double system = 0;
  if (System_Real(impl_->in, upper, system)) return system;
  int32_t e = impl_->Find_Any(upper);
  if (!e || impl_->Tableau_Variables[static_cast<size_t>(e)].Kind != Kind_Real) return 0;
  return impl_->Scalar_Cells(Kind_Real).Reals()[e];
}

StoreValue VariableStore::Read_Element(std::string_view name, int32_t i) {
  return impl_->Read_Array(name, i, 0, false);
}

StoreValue VariableStore::Read_Element_2(std::string_view name, int32_t i, int32_t j) {
  return impl_->Read_Array(name, i, j, true);
}

void VariableStore::Write_Scalar(int32_t entry, const StoreValue& v) {
  if (!impl_->Valid_Entry(entry)) return;
  int32_t kind = impl_->Tableau_Variables[static_cast<size_t>(entry)].Kind;
  if (Is_Scalar(kind)) impl_->Scalar_Cells(kind).Write(entry, v);
}

void VariableStore::Write_Element(int32_t entry, int32_t i, const StoreValue& v) {
  impl_->Write_Array(entry, i, 0, v, false);
}

void VariableStore::Write_Element_2(int32_t entry, int32_t i, int32_t j, const StoreValue& v) {
  impl_->Write_Array(entry, i, j, v, true);
}

void VariableStore::Free_Variable(int32_t entry) {
  Impl& s = *impl_;
  if (!s.Valid_Entry(entry)) return;
  const Entry freed = s.Tableau_Variables[static_cast<size_t>(entry)];
  int64_t freed_cells = 0;
  if (!Is_Scalar(freed.Kind) && freed.Kind != Kind_None) {
    // Close the gap: everything above the array moves down by its size.
    Pool& p = s.Pool_Of(freed.Kind);
    int64_t first = Is_Two_Index(freed.Kind) ? freed.Block : freed.Start;
    int64_t end = Is_Two_Index(freed.Kind) ? p.Used_Cells : p.Next_Row;
    freed_cells = Is_Two_Index(freed.Kind) ? int64_t{freed.Extent} * freed.Second_Extent : freed.Extent;
    p.Cells.Clear(first, freed_cells);
    p.Cells.Move_Down(first, first + freed_cells, end - (first + freed_cells));
    p.Cells.Vacate(end - freed_cells, freed_cells);
    p.Next_Row -= freed.Extent;
    if (Is_Two_Index(freed.Kind)) {
      p.Next_Column -= freed.Second_Extent;
      p.Used_Cells -= freed_cells;
    }
  }
  // Later entries move down by one, with their cells; later arrays of the same pool follow
  // the gap.
  for (int32_t f = entry + 1; f <= s.count; ++f) {
    Entry& later = s.Tableau_Variables[static_cast<size_t>(f)];
    if (later.Kind == freed.Kind && !Is_Scalar(freed.Kind)) {
      later.Start -= freed.Extent;
      later.Second_Start -= freed.Second_Extent;
      later.Block -= Is_Two_Index(freed.Kind) ? freed_cells : 0;
    }
  }
  s.Scalar_Cells(Kind_Text).Clear(entry, 1);
  for (auto& a : s.scalars) {
    a.Move_Down(entry, entry + 1, s.count - entry);
    a.Vacate(s.count, 1);
  }
  auto at = s.Tableau_Variables.begin();
  std::move(at + entry + 1, at + s.count + 1, at + entry);
  s.Tableau_Variables[static_cast<size_t>(s.count)] = Entry{};
  --s.count;
  s.Index_After_Free(freed.Name, entry);
  ++s.generation;
}

void VariableStore::Reset_Variables() {
  impl_->Clear_Table();
  impl_->capacity = Initial_Table_Capacity;
  if (impl_->Tableau_Variables.size() < static_cast<size_t>(Initial_Table_Capacity) + 1)
    impl_->Tableau_Variables.resize(static_cast<size_t>(Initial_Table_Capacity) + 1);
  for (int k = 0; k < System_Entry_Count; ++k) {
    std::string_view name = System_Entry_Name(k);
    Create_Scalar(name, Element_Type_Of(name));
  }
}

void VariableStore::Release() {
  Impl& s = *impl_;
  s.Clear_Table();
  for (auto& a : s.scalars) a.Drop();
  for (auto& p : s.pools) {
    p.Cells.Drop();
    p.Rows = p.Columns = Initial_Pool_Size;
  }
  s.Tableau_Variables.clear();
  s.Tableau_Variables.shrink_to_fit();
  s.capacity = 0;
}

int32_t VariableStore::Count() const { return impl_->count; }


int32_t VariableStore::Find_Linear(std::string_view upper_name) const { return impl_->Find_Linear(upper_name); }

int32_t* VariableStore::Integer_Cell(int32_t entry) {
  Impl& s = *impl_;
  if (!s.Valid_Entry(entry) || s.Tableau_Variables[static_cast<size_t>(entry)].Kind != Kind_Integer) return nullptr;
  return s.Scalar_Cells(Kind_Integer).Ints() + entry;
}

double* VariableStore::Real_Cell(int32_t entry) {
  Impl& s = *impl_;
  if (!s.Valid_Entry(entry) || s.Tableau_Variables[static_cast<size_t>(entry)].Kind != Kind_Real) return nullptr;
  return s.Scalar_Cells(Kind_Real).Reals() + entry;
}

bool VariableStore::Append_Text(int32_t entry, std::string_view tail) {
  Impl& s = *impl_;
  if (!s.Valid_Entry(entry) || s.Tableau_Variables[static_cast<size_t>(entry)].Kind != Kind_Text) return false;
  Append_To_Text(s.scalars[Kind_Text - 1].Texts()[entry], tail);
  return true;
}

bool VariableStore::Write_Text(int32_t entry, std::string_view text) {
  Impl& s = *impl_;
  if (!s.Valid_Entry(entry) || s.Tableau_Variables[static_cast<size_t>(entry)].Kind != Kind_Text) return false;
  Store_Text(s.scalars[Kind_Text - 1].Texts()[entry], text);
  return true;
}

bool VariableStore::Text_Cell(int32_t entry, std::string_view& out) const {
  const Impl& s = *impl_;
  if (!s.Valid_Entry(entry) || s.Tableau_Variables[static_cast<size_t>(entry)].Kind != Kind_Text) return false;
  const char* chars = s.scalars[Kind_Text - 1].Texts()[entry];
  out = std::string_view(chars, Text_Length(chars));
  return true;
}

bool VariableStore::Element_At(int32_t entry, int32_t i, int32_t j, ElementRef& out) {
  Impl& s = *impl_;
  if (!s.Valid_Entry(entry)) return false;
  const Entry& x = s.Tableau_Variables[static_cast<size_t>(entry)];
  if (Is_Scalar(x.Kind) || x.Kind == Kind_None || !s.In_Range(x, i, j)) return false;
  CellArea& cells = s.Pool_Of(x.Kind).Cells;
  const int64_t cell = s.Element_Cell(x, i, j);
  out.Type = cells.Type();
  if (out.Type == Kind_Integer) out.Integer = cells.Ints() + cell;
  else if (out.Type == Kind_Real) out.Real = cells.Reals() + cell;
  else out.Str = std::string_view(cells.Texts()[cell], Text_Length(cells.Texts()[cell]));
  return true;
}
ArrayCells VariableStore::Array_Cells(int32_t entry) const {
  Impl& s = *impl_;
  ArrayCells a;
  if (!s.Valid_Entry(entry)) return a;
  const Entry& x = s.Tableau_Variables[static_cast<size_t>(entry)];
  if (Is_Scalar(x.Kind) || x.Kind == Kind_None) return a;
  const CellArea& cells = s.Pool_Of(x.Kind).Cells;
  if (cells.Type() != Kind_Integer && cells.Type() != Kind_Real) return a;
  a.Type = cells.Type();
  a.Two = Is_Two_Index(x.Kind);
  a.Extent = x.Extent;
  a.Second_Extent = x.Second_Extent;
  a.Start = a.Two ? x.Block : x.Start;
  a.Base = cells.Address(0);
  return a;
}

int32_t VariableStore::Capacity() const { return impl_->capacity; }

Text VariableStore::Entry_Name(int32_t entry) const {
  return impl_->Valid_Entry(entry) ? impl_->Tableau_Variables[static_cast<size_t>(entry)].Name : Text();
}

std::string_view VariableStore::Entry_Name_View(int32_t entry) const {
  return impl_->Valid_Entry(entry) ? std::string_view(impl_->Tableau_Variables[static_cast<size_t>(entry)].Name)
                                   : std::string_view();
}

int32_t VariableStore::Entry_Kind(int32_t entry) const {
  return impl_->Valid_Entry(entry) ? impl_->Tableau_Variables[static_cast<size_t>(entry)].Kind : Kind_None;
}

StoreValue VariableStore::Read_Scalar(int32_t entry) const {
  if (!impl_->Valid_Entry(entry)) return {};
  int32_t kind = impl_->Tableau_Variables[static_cast<size_t>(entry)].Kind;
  if (!Is_Scalar(kind)) return {};
  return impl_->Scalar_Cells(kind).Read(entry);
}

int32_t VariableStore::Bound_1(int32_t entry) const {
  if (!impl_->Valid_Entry(entry)) return 0;
  const Entry& x = impl_->Tableau_Variables[static_cast<size_t>(entry)];
  return Is_Scalar(x.Kind) ? 0 : x.Extent - 1;
}

int32_t VariableStore::Bound_2(int32_t entry) const {
  if (!impl_->Valid_Entry(entry)) return 0;
  const Entry& x = impl_->Tableau_Variables[static_cast<size_t>(entry)];
  return Is_Two_Index(x.Kind) ? x.Second_Extent - 1 : 0;
}

int32_t VariableStore::Start(int32_t entry) const {
  return impl_->Valid_Entry(entry) ? impl_->Tableau_Variables[static_cast<size_t>(entry)].Start : 0;
}

int32_t VariableStore::Second_Start(int32_t entry) const {
  return impl_->Valid_Entry(entry) ? impl_->Tableau_Variables[static_cast<size_t>(entry)].Second_Start : 0;
}

int64_t VariableStore::Pool_Rows(int32_t kind) const {
  return Is_Scalar(kind) || kind < Kind_Integer_1 || kind > Kind_Real_2 ? 0 : impl_->Pool_Of(kind).Rows;
}

int64_t VariableStore::Pool_Columns(int32_t kind) const {
  return Is_Two_Index(kind) ? impl_->Pool_Of(kind).Columns : 0;
}

bool VariableStore::Low_Addresses() const { return impl_->reservation.Low(); }

uint32_t VariableStore::Address_Of(int32_t entry) const {
  Impl& s = *impl_;
  if (!s.reservation.Low() || !s.Valid_Entry(entry)) return 0;
  const Entry& x = s.Tableau_Variables[static_cast<size_t>(entry)];
  const char* at = Is_Scalar(x.Kind) ? s.Scalar_Cells(x.Kind).Address(entry)
                                     : s.Pool_Of(x.Kind).Cells.Address(s.Element_Cell(x, 0, 0));
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(at));
}

}  // namespace vel
