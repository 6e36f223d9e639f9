// Text files: the numbered text channels, opened for reading, writing or appending, read and
// written line by line or by counts of characters; FILE_EOF, FILE_READ$ and FILE_READLN$.
//
// Lines written end with CR LF. When reading, CR LF, LF and a lone CR each end a line, so files
// written on any system read the same; the last line may lack its line end.
#include <unistd.h>

#include <algorithm>

#include "eval/builtin_args.h"
#include "eval/number_format.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "services/files/channels.h"
#include "services/files/files.h"

namespace vel {

namespace {

constexpr char Line_End[] = "\r\n";
// What FILE_READBUF gives for each character past the end of the file.
constexpr char Past_End = 26;

ChannelTable<TextChannel>& Table(Interpreter& in) { return Files_Of(in).Text_Files; }

// Reading: characters up to the line end, which stays unread.
Text Read_To_Line_End(std::FILE* s) {
  Text t;
  for (int c = getc(s); c != EOF; c = getc(s)) {
    if (c == '\r' || c == '\n') {
      ungetc(c, s);
      break;
    }
    t += static_cast<char>(c);
  }
  return t;
}

void Pass_Line_End(std::FILE* s) {
  const int c = getc(s);
  if (c == '\r') {
    const int next = getc(s);
    if (next != '\n' && next != EOF) ungetc(next, s);
  } else if (c != '\n' && c != EOF) {
    ungetc(c, s);
  }
}

bool At_End(std::FILE* s) {
  const int c = getc(s);
  if (c == EOF) return true;
  ungetc(c, s);
  return false;
}

void Open_Text(Interpreter& in, OpenWay way) {
  ChannelTable<TextChannel>& t = Table(in);
  const int32_t n = Number_To_Open(in, in.run.Parametre[1]);
  if (t.Open(n)) Erreur_Execution(in, Err::File_Already_Used);
  t.Grow_To(n);
  const Text name = Text_Argument(in, in.run.Parametre[2]);
  for (const TextChannel& c : t.Entries)
    if (!c.Mode.empty() && c.Name == name) Erreur_Execution(in, Err::File_Already_Used);
  const int fd = Open_Regular(name, way);
  if (fd < 0) Erreur_Execution(in, Err::File_Not_Created);
  std::FILE* s = ::fdopen(fd, way == OpenWay::Read ? "rb" : way == OpenWay::Append ? "ab" : "wb");
  if (s == nullptr) {
    ::close(fd);
    Erreur_Execution(in, Err::File_Not_Created);
  }
  t[n] = TextChannel{way == OpenWay::Read ? "R" : "W", name, s};
}

// The channel of a statement on an open file: number (55, 78), then its mode (or 108 for
// any open file when `mode` is empty).
TextChannel& Channel(Interpreter& in, const char* mode, Err wrong_mode) {
  ChannelTable<TextChannel>& t = Table(in);
  const int32_t n = Number_In_Table(in, in.run.Parametre[1], t.Highest);
  TextChannel& c = t[n];
  if (*mode == '\0' ? c.Mode.empty() : c.Mode != mode) Erreur_Execution(in, wrong_mode);
  return c;
}

TextChannel& Writer(Interpreter& in) { return Channel(in, "W", Err::File_Not_For_Writing); }
TextChannel& Reader(Interpreter& in) { return Channel(in, "R", Err::File_Not_For_Reading); }

// A device that refuses the bytes (disk full, quota, file size limit) is a file error; the
// channel stays open and usable once there is room again.
void Require_Written(Interpreter& in, TextChannel& c, bool ok) {
  if (ok && !std::ferror(c.Stream)) return;
  std::clearerr(c.Stream);
  Erreur_Execution(in, Err::File_Error);
}

bool Put(std::FILE* s, std::string_view bytes) { return std::fwrite(bytes.data(), 1, bytes.size(), s) == bytes.size(); }

// A count argument: 29, then below 1 (79), then rounded.
int32_t Count_Argument(Interpreter& in, std::string_view text) {
  const double x = Number_Argument(in, text);
  if (!(x >= 1)) Erreur_Execution(in, Err::Zero_Or_Negative_Value);
  return Round_To_Int32(x);
}

// Reads with `read` and stores into the variable; a value that does not convert leaves the
// file where it was, so the failed statement changes nothing.
template <typename Read>
void Read_Into(Interpreter& in, TextChannel& c, const VariableReference& ref, Read read) {
  const off_t start = ::ftello(c.Stream);
  const Text value = read(c.Stream);
  if (std::ferror(c.Stream)) {
    std::clearerr(c.Stream);
    Erreur_Execution(in, Err::File_Error);
  }
  try {
    Store_Read_Text(in, ref, value);
  } catch (const StatementAbort&) {
    if (start >= 0) ::fseeko(c.Stream, start, SEEK_SET);
    throw;
  }
}

}  // namespace

void Instruction_FILE_OPEN_READ(Interpreter& in) { Open_Text(in, OpenWay::Read); }
void Instruction_FILE_OPEN_WRITE(Interpreter& in) { Open_Text(in, OpenWay::Write); }
void Instruction_FILE_OPEN_APPEND(Interpreter& in) { Open_Text(in, OpenWay::Append); }

void Instruction_FILE_CLOSE(Interpreter& in) {
  TextChannel& c = Channel(in, "", Err::File_Number_Not_Defined);
  // The number is free whatever happens; lines that could not be written are reported.
  if (!Close_Text(c)) Erreur_Execution(in, Err::File_Error);
}

void Instruction_FILE_WRITE(Interpreter& in) {
  TextChannel& c = Writer(in);
  const Text text = Text_Argument(in, in.run.Parametre[2]);
  const bool ok = Put(c.Stream, text);
  Require_Written(in, c, std::fflush(c.Stream) == 0 && ok);
}

void Instruction_FILE_WRITELN(Interpreter& in) {
  TextChannel& c = Writer(in);
  const Text text = Text_Argument(in, in.run.Parametre[2]);
  const bool ok = Put(c.Stream, text);
  Require_Written(in, c, Put(c.Stream, Line_End) && ok);
}

void Instruction_FILE_WRITEBUF(Interpreter& in) {
  TextChannel& c = Writer(in);
  const Text text = Text_Argument(in, in.run.Parametre[2]);
  const size_t count = static_cast<size_t>(Count_Argument(in, in.run.Parametre[3]));
  bool ok = Put(c.Stream, std::string_view(text).substr(0, count));
  static const Text Blanks(4096, ' ');
  for (size_t left = count - std::min(count, text.size()); ok && left > 0;) {
    const size_t n = std::min(left, Blanks.size());
    ok = Put(c.Stream, std::string_view(Blanks).substr(0, n));
    left -= n;
  }
  Require_Written(in, c, std::fflush(c.Stream) == 0 && ok);
}

void Instruction_FILE_READ(Interpreter& in) {
  TextChannel& c = Reader(in);
  const VariableReference ref = Variable_Argument(in, in.run.Parametre[2]);
  Read_Into(in, c, ref, Read_To_Line_End);
}

void Instruction_FILE_READLN(Interpreter& in) {
  TextChannel& c = Reader(in);
  const VariableReference ref = Variable_Argument(in, in.run.Parametre[2]);
  Read_Into(in, c, ref, [](std::FILE* s) {
    Text t = Read_To_Line_End(s);
    Pass_Line_End(s);
    return t;
  });
}

void Instruction_FILE_READBUF(Interpreter& in) {
  TextChannel& c = Reader(in);
  const VariableReference ref = Variable_Argument(in, in.run.Parametre[2]);
  if (Element_Type_Of_Kind(ref.Kind) != Kind_Text) Erreur_Execution(in, Err::Only_Chain_Variable);
  const size_t count = static_cast<size_t>(Count_Argument(in, in.run.Parametre[3]));
  // No text value may be longer than the longest text the language builds.
  if (count > in.Text_Limit) Erreur_Execution(in, Err::Bad_Expression);
  Read_Into(in, c, ref, [count](std::FILE* s) {
    Text t(count, Past_End);
    t.resize(std::fread(t.data(), 1, count, s));
    t.resize(count, Past_End);
    return t;
  });
}

namespace {

using Args = std::span<const Text>;
using builtins::Fail;

// The text channel a function names, by the order of its checks: the number's text (function
// error), its range, then the channel's state.
TextChannel* Function_Channel(Interpreter& in, double x, bool need_reading) {
  ChannelTable<TextChannel>& t = Table(in);
  if (!(x >= 1) || x > t.Highest) return Fail(in, Detail::File_Number_Out_Of_Range), nullptr;
  TextChannel& c = t[Round_To_Int32(x)];
  if (need_reading && c.Mode != "R") return Fail(in, Detail::File_Not_For_Reading), nullptr;
  if (!need_reading && c.Mode.empty()) return Fail(in, Detail::File_Number_Not_Defined), nullptr;
  return &c;
}

bool File_Eof(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0;
  if (!builtins::Real_Arg(in, a[0], x)) return false;
  TextChannel* c = Function_Channel(in, x, false);
  if (c == nullptr) return false;
  // A file being written is always at its end.
  return builtins::Logical_Result(out, c->Mode != "R" || At_End(c->Stream));
}

template <bool Whole_Line>
bool File_Read_Text(Interpreter& in, Args a, FunctionResult& out) {
  int64_t n = 0;
  if (!builtins::Whole_Arg(in, a[0], n)) return false;
  TextChannel* c = Function_Channel(in, static_cast<double>(n), true);
  if (c == nullptr) return false;
  Text t = Read_To_Line_End(c->Stream);
  if (Whole_Line) Pass_Line_End(c->Stream);
  std::clearerr(c->Stream);
  return builtins::Text_Result(out, std::move(t));
}

constexpr Builtin Function_Rows[] = {
    {"FILE_EOF", "F(N)", File_Eof, builtins::With_Side_Effects},
    {"FILE_READ$", "W(N)", File_Read_Text<false>, builtins::With_Side_Effects},
    {"FILE_READLN$", "W(N)", File_Read_Text<true>, builtins::With_Side_Effects},
};

constexpr Keyword Rows[] = {
    {"FILE_OPEN_READ", ArgShape::P2, Instruction_FILE_OPEN_READ, {}},
    {"FILE_OPEN_WRITE", ArgShape::P2, Instruction_FILE_OPEN_WRITE, {}},
    {"FILE_OPEN_APPEND", ArgShape::P2, Instruction_FILE_OPEN_APPEND, {}},
    {"FILE_CLOSE", ArgShape::A1, Instruction_FILE_CLOSE, {}},
    {"FILE_WRITE", ArgShape::P2, Instruction_FILE_WRITE, {}},
    {"FILE_WRITELN", ArgShape::P2, Instruction_FILE_WRITELN, {}},
    {"FILE_WRITEBUF", ArgShape::P3, Instruction_FILE_WRITEBUF, {}},
    {"FILE_READ", ArgShape::P2, Instruction_FILE_READ, {}},
    {"FILE_READLN", ArgShape::P2, Instruction_FILE_READLN, {}},
    {"FILE_READBUF", ArgShape::P3, Instruction_FILE_READBUF, {}},
};

}  // namespace

std::span<const Keyword> Keywords_Text_Files() { return Rows; }
std::span<const Builtin> Text_File_Builtins() { return Function_Rows; }

}  // namespace vel
