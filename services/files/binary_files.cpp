// Binary files: the numbered byte channels with a position, read and written one byte, a count
// of hexadecimal digits or a block of an integer array at a time; FILEBIN_POS, FILEBIN_SIZE,
// FILEBIN_READ and FILEBIN_HEXA_READ$.
//
// Reading past the end of a file reads nothing: each missing byte gives 0 (a hexadecimal text
// simply ends) and the position stays at the end. Writing past the end grows the file, the gap
// filled with zero bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "eval/builtin_args.h"
#include "eval/number_format.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "services/files/channels.h"
#include "services/files/files.h"

namespace vel {

namespace {

// Each statement or function turns a file number into a BinaryChannel from the interpreter's
// table, checks its mode ("R", "W", or empty when closed) and then moves bytes at the channel's
// Position. Read_Bytes and Write_Bytes do the transfers and advance Position by what was really
// moved; FILEBIN_POSITION sets it outright. Statements raise errors through Erreur_Execution, and
// the code after such a call relies on control not coming back. Functions report through Fail and
// return false. Arguments are checked before the transfer, so a refused one leaves the file and
// its position alone.
constexpr int32_t Hexa_Max = 2000;
constexpr char Hex_Digits[] = "0123456789ABCDEF";

ChannelTable<BinaryChannel>& Table(Interpreter& in) { return Files_Of(in).Binary_Files; }

// Up to `count` bytes at the position, which moves past them; fewer at the end of the file.
std::string Read_Bytes(BinaryChannel& c, size_t count) {
  std::string bytes(count, '\0');
  size_t done = 0;
  while (done < count) {
    // The offset is passed explicitly, so the descriptor's own offset plays no part. A short read
    // resumes at Position + done.
    const ssize_t n = ::pread(c.Fd, bytes.data() + done, count - done, c.Position + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // Zero is the end of the file. A read error ends the loop the same way, so callers see a
    // shorter string in both cases.
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // With 3 bytes left and a count of 10, done stops at 3, the ten zeros are cut to 3 bytes and
  // Position moves by 3.
  bytes.resize(done);
  c.Position += static_cast<int64_t>(done);
  return bytes;
}

// An empty string writes nothing and succeeds, which the HEXA and BLOCK writes rely on when their
// very first item is invalid.
bool Write_Bytes(BinaryChannel& c, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(c.Fd, bytes.data() + done, bytes.size() - done, c.Position + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Position still takes in the part that reached the file: if 4 of 10 bytes went out before
      // the failure, it ends 4 further on.
      c.Position += static_cast<int64_t>(done);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  c.Position += static_cast<int64_t>(done);
  return true;
}

Text Hex_Of(std::string_view bytes) {
  Text t;
  t.reserve(bytes.size() * 2);
  // The bytes are taken as unsigned because a plain char may be negative from 0x80 up, and its
  // shifted value would then index outside Hex_Digits. 0xB7 gives 11 and 7, hence "B7".
  for (unsigned char b : bytes) {
    t += Hex_Digits[b >> 4];
    t += Hex_Digits[b & 15];
  }
  return t;
}

int Hex_Value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void Open_Binary(Interpreter& in, OpenWay way) {
  ChannelTable<BinaryChannel>& t = Table(in);
  const int32_t n = Number_To_Open(in, in.run.Parametre[1]);
  if (t.Open(n)) Erreur_Execution(in, Err::File_Already_Used);
  t.Grow_To(n);
  const Text name = Text_Argument(in, in.run.Parametre[2]);
  // Closed entries have an empty mode and are passed over. Names are compared as the program wrote
  // them, before any translation to a system path.
  for (const BinaryChannel& c : t.Entries)
    if (!c.Mode.empty() && c.Name == name) Erreur_Execution(in, Err::File_Already_Used);
  const int fd = Open_Regular(name, way);
  if (fd < 0) Erreur_Execution(in, Err::File_Not_Created);
  // The entry is filled only once the descriptor exists, so a failed open leaves the number free.
  t[n] = BinaryChannel{way == OpenWay::Read ? "R" : "W", name, fd, 0};
}

// The channel of FILEBIN_CLOSE, FILEBIN_POSITION, FILEBIN_READ and FILEBIN_WRITE: the number
// (55, 78), then the mode ("" any open file, else 108).
BinaryChannel& Channel(Interpreter& in, const char* mode, Err wrong_mode) {
  ChannelTable<BinaryChannel>& t = Table(in);
  const int32_t n = Number_In_Table(in, in.run.Parametre[1], t.Highest);
  BinaryChannel& c = t[n];
  // An empty `mode` accepts whatever is open. Otherwise the modes must be equal, and since a
  // closed entry's mode is empty it fails here with the same error as a file open the other way.
  if (*mode == '\0' ? c.Mode.empty() : c.Mode != mode) Erreur_Execution(in, wrong_mode);
  return c;
}

// The HEXA and BLOCK statements evaluate the number and the count first (55 each); a number
// that is not open in the right mode, outside the table included, fails the mode check.
struct NumberAndCount {
  BinaryChannel* Channel;
  double Count;
};

NumberAndCount Number_And_Count(Interpreter& in, const char* mode, Err wrong_mode, const Text* hex_text = nullptr,
                                Text* hex = nullptr) {
  const double x = File_Number_Value(in, in.run.Parametre[1]);
  const double count = File_Number_Value(in, in.run.Parametre[2]);
  // The hexadecimal text is evaluated before the channel is looked up, so an error in the text
  // comes ahead of one about the file's mode.
  if (hex_text) *hex = Text_Argument(in, *hex_text);
  ChannelTable<BinaryChannel>& t = Table(in);
  const int32_t n = Round_To_Int32(x);
  // The range tests must stay first: they keep t[n] from being reached with a number outside the
  // table.
  if (n < 1 || n > t.Highest || t[n].Mode != mode) Erreur_Execution(in, wrong_mode);
  return {&t[n], count};
}

int32_t Hexa_Count(Interpreter& in, double count) {
  // The real value is tested before rounding: 0.9 and 2000.4 are both refused although they would
  // round to 1 and 2000. The negated comparison also refuses a NaN.
  if (!(count >= 1) || count > Hexa_Max) Erreur_Execution(in, Err::Value_1_To_2000);
  return Round_To_Int32(count);
}

// FILEBIN_BLOCK_*: count (79), the element reference (28), a one-index integer array element
// (145), and the last element the block reaches, i + count (30).
struct Block {
  VariableReference Ref;
  int32_t Count;
};

Block Block_Argument(Interpreter& in, double count) {
  if (!(count >= 1)) Erreur_Execution(in, Err::Zero_Or_Negative_Value);
  const int32_t n = Round_To_Int32(count);
  const Text written = Trim(in.run.Parametre[3]);
  const VariableReference ref = Variable_Argument(in, written);
  // The closing parenthesis demands a written index, so an array name alone is refused even if it
  // resolves to the right kind.
  if (ref.Kind != Kind_Integer_1 || written.empty() || written.back() != ')')
    Erreur_Execution(in, Err::Only_One_Index_Integer_Array);
  // The sum is made in 64 bits so that a high index plus a large count cannot wrap before it is
  // compared with INT32_MAX.
  const int64_t last = int64_t{ref.I} + n;
  if (last > INT32_MAX || !in.vars.Index_Valid(ref.Name, static_cast<int32_t>(last)))
    Erreur_Execution(in, Err::Array_Index_Overflow);
  return {ref, n};
}

void Store_Integer(Interpreter& in, int32_t entry, int32_t index, int32_t value) {
  StoreValue v;
  v.Kind = Kind_Integer;
  v.Integer = value;
  in.vars.Write_Element(entry, index, v);
}

}  // namespace

void Instruction_FILEBIN_OPEN_READ(Interpreter& in) { Open_Binary(in, OpenWay::Read); }
// Update does not truncate: the old contents stay, and writing starts over them at position 0.
void Instruction_FILEBIN_OPEN_WRITE(Interpreter& in) { Open_Binary(in, OpenWay::Update); }

void Instruction_FILEBIN_CLOSE(Interpreter& in) {
  BinaryChannel& c = Channel(in, "", Err::File_Number_Not_Defined);
  // Close_Binary resets the entry even when closing fails, so the number is already free when the
  // error is raised.
  if (!Close_Binary(c)) Erreur_Execution(in, Err::File_Error);
}

void Instruction_FILEBIN_POSITION(Interpreter& in) {
  BinaryChannel& c = Channel(in, "", Err::File_Number_Not_Defined);
  // Rounding comes before the sign test, so -0.4 becomes 0 and is accepted. The file's size is not
  // consulted: a position past the end is allowed.
  const int32_t pos = Round_To_Int32(Number_Argument(in, in.run.Parametre[2]));
  if (pos < 0) Erreur_Execution(in, Err::Negative_Value);
  c.Position = pos;
}

void Instruction_FILEBIN_READ(Interpreter& in) {
  BinaryChannel& c = Channel(in, "R", Err::File_Not_For_Reading);
  const VariableReference ref = Variable_Argument(in, in.run.Parametre[2]);
  const std::string b = Read_Bytes(c, 1);
  const int32_t value = b.empty() ? 0 : static_cast<unsigned char>(b[0]);
  const int32_t type = Element_Type_Of_Kind(ref.Kind);
  // A text variable keeps its value, but the byte has been read and the position has moved.
  if (type == Kind_Text) return;
  StoreValue v;
  v.Kind = type;
  // Both members are set so that the same value serves an integer or a real target.
  v.Integer = value;
  v.Real = value;
  // Kinds run from scalars through one-index to two-index arrays, so the highest group has to be
  // tested first.
  if (ref.Kind >= Kind_Integer_2) in.vars.Write_Element_2(ref.Entry, ref.I, ref.J, v);
  else if (ref.Kind >= Kind_Integer_1) in.vars.Write_Element(ref.Entry, ref.I, v);
  else in.vars.Write_Scalar(ref.Entry, v);
}

void Instruction_FILEBIN_WRITE(Interpreter& in) {
  BinaryChannel& c = Channel(in, "W", Err::File_Not_For_Writing);
  const int32_t value = Round_To_Int32(Number_Argument(in, in.run.Parametre[2]));
  // The rounded value is tested: 255.4 is written as 255, while 255.6 becomes 256 and is refused.
  if (value < 0 || value > 255) Erreur_Execution(in, Err::Value_0_To_255);
  if (!Write_Bytes(c, std::string(1, static_cast<char>(value)))) Erreur_Execution(in, Err::File_Error);
}

void Instruction_FILEBIN_HEXA_READ(Interpreter& in) {
  const NumberAndCount nc = Number_And_Count(in, "R", Err::File_Not_For_Reading);
  const int32_t count = Hexa_Count(in, nc.Count);
  const VariableReference ref = Variable_Argument(in, in.run.Parametre[3]);
  // Only a plain text variable passes; an element of a text array has another kind. The test
  // precedes the read, so a refusal does not move the position.
  if (ref.Kind != Kind_Text) Erreur_Execution(in, Err::Only_Chain_Variable);
  StoreValue v;
  v.Kind = Kind_Text;
  v.Str = Hex_Of(Read_Bytes(*nc.Channel, static_cast<size_t>(count)));
  in.vars.Write_Scalar(ref.Entry, v);
}

void Instruction_FILEBIN_HEXA_WRITE(Interpreter& in) {
  Text hex;
  const NumberAndCount nc = Number_And_Count(in, "W", Err::File_Not_For_Writing, &in.run.Parametre[3], &hex);
  const int32_t count = Hexa_Count(in, nc.Count);
  // The count is in bytes, two digits each: a count of 3 needs 6 digits. Digits beyond that are
  // ignored.
  if (hex.size() < 2 * static_cast<size_t>(count)) Erreur_Execution(in, Err::Bad_Array_Size);
  std::string bytes;
  bool valid = true;
  for (int32_t k = 0; k < count && valid; ++k) {
    const int hi = Hex_Value(hex[2 * static_cast<size_t>(k)]), lo = Hex_Value(hex[2 * static_cast<size_t>(k) + 1]);
    valid = hi >= 0 && lo >= 0;
    // "7F" gives 7 * 16 + 15 = 127.
    if (valid) bytes += static_cast<char>(hi * 16 + lo);
  }
  // The bytes before a pair that is not hexadecimal are written all the same.
  if (!Write_Bytes(*nc.Channel, bytes)) Erreur_Execution(in, Err::File_Error);
  // Raised after the write: "41G0" with a count of 2 puts the byte 0x41 in the file, moves the
  // position by one and then fails.
  if (!valid) Erreur_Execution(in, Err::Bad_Expression);
}

void Instruction_FILEBIN_BLOCK_READ(Interpreter& in) {
  const NumberAndCount nc = Number_And_Count(in, "R", Err::File_Not_For_Reading);
  const Block b = Block_Argument(in, nc.Count);
  const std::string bytes = Read_Bytes(*nc.Channel, static_cast<size_t>(b.Count));
  for (int32_t k = 0; k < b.Count; ++k) {
    const size_t at = static_cast<size_t>(k);
    // Elements past the bytes obtained are set to 0 instead of keeping old values: a count of 4
    // with 2 bytes left stores those two and then two zeros.
    Store_Integer(in, b.Ref.Entry, b.Ref.I + k, at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0);
  }
}

void Instruction_FILEBIN_BLOCK_WRITE(Interpreter& in) {
  const NumberAndCount nc = Number_And_Count(in, "W", Err::File_Not_For_Writing);
  const Block b = Block_Argument(in, nc.Count);
  std::string bytes;
  bool valid = true;
  for (int32_t k = 0; k < b.Count && valid; ++k) {
    // Reading an element goes by the variable's name while Store_Integer goes by its entry number,
    // which is why Block keeps the whole reference.
    const StoreValue v = in.vars.Read_Element(b.Ref.Name, b.Ref.I + k);
    valid = v.Integer >= 0 && v.Integer <= 255;
    if (valid) bytes += static_cast<char>(v.Integer);
  }
  // The elements before one outside 0 to 255 are written all the same.
  if (!Write_Bytes(*nc.Channel, bytes)) Erreur_Execution(in, Err::File_Error);
  // With elements 10, 300, 20 only the byte 10 is written, the position moves by one and then this
  // error is raised.
  if (!valid) Erreur_Execution(in, Err::Array_Index_Overflow);
}

namespace {

using Args = std::span<const Text>;
using builtins::Fail;

BinaryChannel* Function_Channel(Interpreter& in, double x, bool need_reading) {
  ChannelTable<BinaryChannel>& t = Table(in);
  // The comma discards Fail's result and makes the returned value a null pointer, on which the
  // callers return false.
  if (!(x >= 1) || x > t.Highest) return Fail(in, Detail::File_Number_Out_Of_Range), nullptr;
  BinaryChannel& c = t[Round_To_Int32(x)];
  // A closed entry has an empty mode, so it too is reported as not open for reading.
  if (need_reading && c.Mode != "R") return Fail(in, Detail::File_Not_For_Reading), nullptr;
  if (!need_reading && c.Mode.empty()) return Fail(in, Detail::File_Number_Not_Defined), nullptr;
  return &c;
}

BinaryChannel* Real_Channel(Interpreter& in, const Text& arg, bool need_reading) {
  double x = 0;
  if (!builtins::Real_Arg(in, arg, x)) return nullptr;
  return Function_Channel(in, x, need_reading);
}

bool Filebin_Pos(Interpreter& in, Args a, FunctionResult& out) {
  BinaryChannel* c = Real_Channel(in, a[0], false);
  return c && builtins::Integer_Result(out, c->Position);
}

bool Filebin_Size(Interpreter& in, Args a, FunctionResult& out) {
  BinaryChannel* c = Real_Channel(in, a[0], false);
  if (c == nullptr) return false;
  struct stat st{};
  // The size is asked of the system at each call, so bytes just written through this channel are
  // counted.
  if (::fstat(c->Fd, &st) != 0) return Fail(in, builtins::Function_Error);
  return builtins::Integer_Result(out, st.st_size);
}

bool Filebin_Read(Interpreter& in, Args a, FunctionResult& out) {
  BinaryChannel* c = Real_Channel(in, a[0], true);
  if (c == nullptr) return false;
  const std::string b = Read_Bytes(*c, 1);
  // A 0 may be a stored byte or the end of the file; comparing FILEBIN_POS with FILEBIN_SIZE
  // beforehand tells which.
  return builtins::Integer_Result(out, b.empty() ? 0 : static_cast<unsigned char>(b[0]));
}

bool Filebin_Hexa_Read(Interpreter& in, Args a, FunctionResult& out) {
  int64_t n = 0, k = 0;
  if (!builtins::Whole_Arg(in, a[0], n)) return false;
  BinaryChannel* c = Function_Channel(in, static_cast<double>(n), true);
  if (c == nullptr) return false;
  // The count is evaluated only once the channel is accepted, unlike the FILEBIN_HEXA_READ
  // statement, which evaluates both numbers first.
  if (!builtins::Whole_Arg(in, a[1], k)) return false;
  if (k < 1 || k > Hexa_Max) return Fail(in, Detail::Count_Not_1_To_2000);
  return builtins::Text_Result(out, Hex_Of(Read_Bytes(*c, static_cast<size_t>(k))));
}

constexpr Builtin Function_Rows[] = {
    {"FILEBIN_POS", "F(N)", Filebin_Pos, builtins::With_Side_Effects},
    {"FILEBIN_SIZE", "F(N)", Filebin_Size, builtins::With_Side_Effects},
    {"FILEBIN_READ", "F(N)", Filebin_Read, builtins::With_Side_Effects},
    {"FILEBIN_HEXA_READ$", "W(N,N)", Filebin_Hexa_Read, builtins::With_Side_Effects},
};

// The shape must cover the slots a handler reads: A1 for Parametre[1] alone, P2 up to
// Parametre[2], P3 up to Parametre[3].
constexpr Keyword Rows[] = {
    {"FILEBIN_OPEN_READ", ArgShape::P2, Instruction_FILEBIN_OPEN_READ, {}},
    {"FILEBIN_OPEN_WRITE", ArgShape::P2, Instruction_FILEBIN_OPEN_WRITE, {}},
    {"FILEBIN_CLOSE", ArgShape::A1, Instruction_FILEBIN_CLOSE, {}},
    {"FILEBIN_POSITION", ArgShape::P2, Instruction_FILEBIN_POSITION, {}},
    {"FILEBIN_READ", ArgShape::P2, Instruction_FILEBIN_READ, {}},
    {"FILEBIN_WRITE", ArgShape::P2, Instruction_FILEBIN_WRITE, {}},
    {"FILEBIN_HEXA_READ", ArgShape::P3, Instruction_FILEBIN_HEXA_READ, {}},
    {"FILEBIN_HEXA_WRITE", ArgShape::P3, Instruction_FILEBIN_HEXA_WRITE, {}},
    {"FILEBIN_BLOCK_READ", ArgShape::P3, Instruction_FILEBIN_BLOCK_READ, {}},
    {"FILEBIN_BLOCK_WRITE", ArgShape::P3, Instruction_FILEBIN_BLOCK_WRITE, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Binary_Files() { return Rows; }
std::span<const Builtin> Binary_File_Builtins() { return Function_Rows; }

}  // namespace vel
