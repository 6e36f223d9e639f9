// The shared part of the file statements: number checks, opening a name as a regular file,
// closing, storing what was read, and the life of both tables across runs.
#include "services/files/channels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "eval/number_format.h"
#include "eval/system_name.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "services/files/files.h"

namespace vel {

// The file statements get their checked inputs here: file numbers pass through File_Number_Value,
// names through Open_Regular, which yields a descriptor on a regular file only, and variables
// through Variable_Argument. Both channel tables live in the interpreter's FilesState. Close_Text
// and Close_Binary reset an entry as they close it, and the destructor and the functions for the
// start, end and release of a run apply them across the tables.
FilesState& Files_Of(Interpreter& in) { return *in.files; }

FilesState::~FilesState() {
  for (auto& c : Text_Files.Entries) Close_Text(c);
  for (auto& c : Binary_Files.Entries) Close_Binary(c);
}

double File_Number_Value(Interpreter& in, std::string_view text) {
  return Number_Argument(in, text, Err::Bad_File_Number_Expression);
}

int32_t Number_To_Open(Interpreter& in, std::string_view text) {
  const double x = File_Number_Value(in, text);
  // The value is tested before rounding, so 0.7 is refused although it would round to 1; a NaN
  // fails too. There is no upper limit here, because opening may grow the table.
  if (!(x >= 1)) Erreur_Execution(in, Err::File_Number_Out_Of_Range);
  return Round_To_Int32(x);
}

int32_t Number_In_Table(Interpreter& in, std::string_view text, int32_t highest) {
  const double x = File_Number_Value(in, text);
  // With a highest number of 5, 5.3 is refused although it would round to 5.
  if (!(x >= 1) || x > highest) Erreur_Execution(in, Err::File_Number_Out_Of_Range);
  return Round_To_Int32(x);
}

namespace {

// A link whose target is missing: creating through it would make a file somewhere else.
bool Dangling_Link(const std::string& path) {
  struct stat st{};
  // lstat looks at the link itself, while the stat below follows it; a link on which stat fails
  // counts as dangling.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
  return ::stat(path.c_str(), &st) != 0;
}

}  // namespace

int Open_Regular(std::string_view program_name, OpenWay way) {
  std::string path;
  if (!System_Name(program_name, path) || path.empty()) return -1;
  // Non-blocking while it is checked, so a pipe without a writer cannot hang the run.
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  switch (way) {
    case OpenWay::Read: flags |= O_RDONLY; break;
    case OpenWay::Write: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case OpenWay::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    case OpenWay::Update: flags |= O_WRONLY | O_CREAT; break;
  }
  if (way != OpenWay::Read && Dangling_Link(path)) return -1;
  int fd;
  // A signal may interrupt the open, which is then simply tried again.
  do fd = ::open(path.c_str(), flags, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st{};
  // The type is checked on the open descriptor, so the answer concerns the very file that was
  // opened. F_SETFL then drops O_NONBLOCK and keeps only O_APPEND, so later reads and writes block
  // normally.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, flags & O_APPEND) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool Read_Regular_File(std::string_view program_name, std::string& bytes) {
  const int fd = Open_Regular(program_name, OpenWay::Read);
  if (fd < 0) return false;
  // When the open fails the caller's string is untouched; when a read fails it holds the part read
  // so far.
  bytes.clear();
  char buf[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return ok;
}

bool Is_Regular_File(std::string_view program_name) {
  std::string path;
  struct stat st{};
  return System_Name(program_name, path) && !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Close_Text(TextChannel& c) {
  bool ok = true;
  if (c.Stream) {
    // ferror also catches a write that failed earlier in the stream's life, even if this last
    // flush succeeds.
    ok = std::fflush(c.Stream) == 0 && !std::ferror(c.Stream);
    // fclose stands to the left of && so that it runs even when ok is already false; the other way
    // round, the stream would stay open.
    ok = std::fclose(c.Stream) == 0 && ok;
  }
  c = TextChannel{};
  return ok;
}

bool Close_Binary(BinaryChannel& c) {
  bool ok = true;
  // A negative descriptor means nothing to close and counts as success, so loops can pass over
  // unused entries.
  if (c.Fd >= 0) ok = ::close(c.Fd) == 0;
  c = BinaryChannel{};
  return ok;
}

// The types repeat every three kinds: kind 5 gives 4 % 3 + 1 = 2, text, and kind 7 gives 1,
// integer. Zero or below gives 0, no type.
int32_t Element_Type_Of_Kind(int32_t kind) { return kind <= 0 ? 0 : (kind - 1) % 3 + 1; }

VariableReference Variable_Argument(Interpreter& in, std::string_view text) {
  VariableReference ref = in.vars.Resolve_Variable_Reference(Upper(Trim(text)));
  if (!ref.Ok) Erreur_Execution(in, Err::Not_Defined_Variable);
  return ref;
}

void Store_Read_Text(Interpreter& in, const VariableReference& ref, const Text& value) {
  StoreValue v;
  v.Kind = Element_Type_Of_Kind(ref.Kind);
  if (v.Kind == Kind_Text) {
    v.Str = value;
  } else if (v.Kind == Kind_Integer) {
    int64_t n = 0;
    // Parsing into 64 bits lets a value such as 2147483648 be seen as out of range instead of
    // wrapping.
    if (!Parse_Whole(value, n) || n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
      Erreur_Execution(in, Err::Bad_Expression);
    v.Integer = static_cast<int32_t>(n);
  } else {
    if (!Parse_Number(value, v.Real)) Erreur_Execution(in, Err::Bad_Expression);
  }
  if (ref.Kind >= Kind_Integer_2) in.vars.Write_Element_2(ref.Entry, ref.I, ref.J, v);
  else if (ref.Kind >= Kind_Integer_1) in.vars.Write_Element(ref.Entry, ref.I, v);
  else in.vars.Write_Scalar(ref.Entry, v);
}

void Size_File_Tables(Interpreter& in) {
  // The channels are closed before the tables are replaced, while their handles can still be
  // reached.
  Close_All_Files(in);
  FilesState& f = Files_Of(in);
  f.Text_Files = ChannelTable<TextChannel>{};
  f.Binary_Files = ChannelTable<BinaryChannel>{};
}

void Close_All_Files(Interpreter& in) {
  FilesState& f = Files_Of(in);
  for (auto& c : f.Text_Files.Entries) Close_Text(c);
  for (auto& c : f.Binary_Files.Entries) Close_Binary(c);
}

void Files_At_Run_End(Interpreter& in) {
  if (in.desktop.Terminate_Requested()) {
    Close_All_Files(in);
    return;
  }
  // Unless termination was requested, files stay open after a run. Text streams are flushed so
  // their buffered output reaches the system; binary channels write straight through and need no
  // flush.
  for (auto& c : Files_Of(in).Text_Files.Entries)
    if (c.Stream) std::fflush(c.Stream);
}

void Release_File_Tables(Interpreter& in) {
  Close_All_Files(in);
  FilesState& f = Files_Of(in);
  f.Text_Files.Entries.clear();
  // With Highest at 0, Number_In_Table refuses every number, so the emptied table is not indexed
  // through it.
  f.Text_Files.Highest = 0;
  f.Binary_Files.Entries.clear();
  f.Binary_Files.Highest = 0;
}

}  // namespace vel
