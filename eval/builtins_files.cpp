// File-name, disk and program-environment built-in functions: FILE_EXTRACT_*$, FILE_EXISTS,
// DIR_EXISTS, DISK_*, PARAM_VALUE$, HANDLE_FORM, LABEL and VARIABLE.
//
// Separators. Programs write Windows names ("C:\dir\file.txt"), where "\" and ":" separate the
// parts; on this system "/" separates them as well, so a path of either form works in the
// FILE_EXTRACT functions. Names reach the file system through System_Name, which maps the
// separators and drive letters and converts the text to UTF-8.
//
// Drives. A drive letter names a mount point: C is the root file system "/", and any other
// letter X is the file system mounted on /mnt/x (lower-case letter). A letter whose directory is
// missing, or is a plain directory of the file system above it, is a drive that does not exist.
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cstdint>

#include "eval/builtin_args.h"
#include "eval/system_name.h"

namespace vel::builtins {

namespace {

using Args = std::span<const Text>;

bool Is_Separator(char c) { return c == '\\' || c == ':' || c == '/'; }
bool Is_Path_Delimiter(char c) { return c == '\\' || c == '/'; }

// Index just after the last separator, 0 when there is none.
size_t Name_Start(const Text& t) {
  size_t i = t.size();
  while (i > 0 && !Is_Separator(t[i - 1])) --i;
  return i;
}

bool Extract_Path(Interpreter&, Args a, FunctionResult& out) {
  return Text_Result(out, a[0].substr(0, Name_Start(a[0])));
}

bool Extract_Name(Interpreter&, Args a, FunctionResult& out) {
  return Text_Result(out, a[0].substr(Name_Start(a[0])));
}

// From the last "." of the name part; the dots of directory names do not count.
bool Extract_Extension(Interpreter&, Args a, FunctionResult& out) {
  const Text& t = a[0];
  size_t dot = t.rfind('.');
  if (dot == Text::npos || dot < Name_Start(t)) return Text_Result(out, Text());
  return Text_Result(out, t.substr(dot));
}

// "C:" for a letter and a colon; for a network path "\\server\share" (or "//server/share")
// the two leading delimiters, the server, a delimiter and the share, up to the next delimiter.
bool Extract_Disk(Interpreter&, Args a, FunctionResult& out) {
  const Text& t = a[0];
  if (t.size() >= 2 && Is_Letter(static_cast<unsigned char>(t[0])) && t[1] == ':')
    return Text_Result(out, t.substr(0, 2));
  if (t.size() < 3 || !Is_Path_Delimiter(t[0]) || !Is_Path_Delimiter(t[1]) || Is_Path_Delimiter(t[2]))
    return Text_Result(out, Text());
  size_t end = 2;
  for (int part = 0; part < 2; ++part) {
    while (end < t.size() && !Is_Path_Delimiter(t[end])) ++end;
    if (part == 0 && end < t.size()) ++end;
  }
  if (Is_Path_Delimiter(t[end - 1])) --end;  // "\\server\" has no share
  return Text_Result(out, t.substr(0, end));
}

bool Stat_Name(const Text& name, struct stat& st) {
  std::string path;
  return !name.empty() && System_Name(name, path) && ::stat(path.c_str(), &st) == 0;
}

bool File_Exists(Interpreter&, Args a, FunctionResult& out) {
  struct stat st{};
  return Logical_Result(out, Stat_Name(a[0], st) && S_ISREG(st.st_mode));
}

bool Dir_Exists(Interpreter&, Args a, FunctionResult& out) {
  struct stat st{};
  return Logical_Result(out, Stat_Name(a[0], st) && S_ISDIR(st.st_mode));
}

// Sizes of a drive in bytes, when it exists and can be read.
struct DriveSpace {
  double Total = 0, Free = 0;
};

bool Read_Drive(char letter, DriveSpace& space) {
  const std::string mount = Drive_Mount_Point(letter);
  if (mount != "/") {
    struct stat st{}, parent{};
    if (::stat(mount.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::stat("/mnt", &parent) != 0) return false;
    if (st.st_dev == parent.st_dev) return false;  // not a mount point
  }
  struct statvfs vfs{};
  if (::statvfs(mount.c_str(), &vfs) != 0) return false;
  double unit = static_cast<double>(vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize);
  space.Total = static_cast<double>(vfs.f_blocks) * unit;
  space.Free = static_cast<double>(vfs.f_bavail) * unit;
  return true;
}

// The drive argument: one letter A to Z once trimmed and upper-cased.
bool Drive_Arg(Interpreter& in, const Text& arg, char& letter) {
  Text d = Upper(Trim(arg));
  if (d.size() != 1 || d[0] < 'A' || d[0] > 'Z') return Fail(in, Function_Error);
  letter = d[0];
  return true;
}

bool Disk_Exists(Interpreter& in, Args a, FunctionResult& out) {
  char letter = 0;
  if (!Drive_Arg(in, a[0], letter)) return false;
  DriveSpace space;
  return Logical_Result(out, Read_Drive(letter, space));
}

// Kilobytes of 1000 bytes, decimals kept; -0.001 (minus one byte) when the drive is unreadable.
template <bool Total>
bool Disk_Kilo(Interpreter& in, Args a, FunctionResult& out) {
  char letter = 0;
  if (!Drive_Arg(in, a[0], letter)) return false;
  DriveSpace space;
  if (!Read_Drive(letter, space)) return Number_Result(out, -0.001);
  return Number_Result(out, (Total ? space.Total : space.Free) / 1000);
}

// 0 is the interpreter's own program file, 1 .. the command-line parameters; other numbers
// give the empty text.
bool Param_Value(Interpreter& in, Args a, FunctionResult& out) {
  double x = 0;
  if (!Real_Arg(in, a[0], x)) return false;
  int32_t n = Round_To_Int32(x);
  const auto& params = in.host.Arguments;
  if (n == 0) return Text_Result(out, in.host.Program_Path);
  if (n < 0 || static_cast<size_t>(n) > params.size()) return Text_Result(out, Text());
  return Text_Result(out, params[static_cast<size_t>(n) - 1]);
}

bool Handle_Form(Interpreter& in, Args a, FunctionResult& out) {
  return Integer_Result(out, in.desktop.Find_Top_Level_Window(a[0]));
}

bool Label(Interpreter& in, Args a, FunctionResult& out) {
  int32_t line = 0;
  return Logical_Result(out, in.run.Tableau_Labels.Find(Upper(a[0]), line));
}

// Variable names are kept in upper case, so the text is upper-cased like a name in a line.
bool Variable(Interpreter& in, Args a, FunctionResult& out) {
  int32_t entry = 0;
  return Logical_Result(out, in.vars.Find_Variable(Upper(a[0]), entry));
}

constexpr Builtin kRows[] = {
    {"FILE_EXTRACT_PATH$", "W(T)", Extract_Path},
    {"FILE_EXTRACT_NAME$", "W(T)", Extract_Name},
    {"FILE_EXTRACT_EXTENSION$", "W(T)", Extract_Extension},
    {"FILE_EXTRACT_DISK$", "W(T)", Extract_Disk},
    {"FILE_EXISTS", "W(T)", File_Exists, With_Side_Effects},
    {"DIR_EXISTS", "W(T)", Dir_Exists, With_Side_Effects},
    {"DISK_EXISTS", "F(T)", Disk_Exists, With_Side_Effects},
    {"DISK_KILO_SIZE", "F(T)", Disk_Kilo<true>, With_Side_Effects},
    {"DISK_KILO_FREE", "F(T)", Disk_Kilo<false>, With_Side_Effects},
    {"PARAM_VALUE$", "W(N)", Param_Value},
    {"HANDLE_FORM", "W(T)", Handle_Form, With_Side_Effects},
    {"LABEL", "W(T)", Label, With_Side_Effects},
    {"VARIABLE", "W(T)", Variable, With_Side_Effects},
};

}  // namespace

std::span<const Builtin> File_Builtins() { return kRows; }

}  // namespace vel::builtins
