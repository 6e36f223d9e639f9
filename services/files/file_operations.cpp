// Files and directories by name: copy, move, rename, delete, the attribute statements, making,
// entering and removing directories, ending a file search, and the list of variable names.
//
// A directory is not a file: copying, moving, renaming or deleting one as a file fails as a
// missing file does. Linux has two of the four attributes only in part, so they map as
// follows: read-only is the absence of write permission (FILE_READ_ONLY takes every write
// permission away, FILE_READ_ONLY_OFF gives the owner's back); hidden files are those whose name
// begins with ".", which no statement can change without renaming the file, so FILE_HIDE and
// FILE_HIDE_OFF have no effect; there is no archive or system attribute, so FILE_ARCHIVE,
// FILE_SYSTEM and their _OFF forms have no effect either.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "eval/system_name.h"
#include "exec/arguments.h"
#include "exec/interpreter.h"
#include "services/files/channels.h"
#include "services/files/files.h"

namespace vel {

namespace {

// The variable table's entries that FILE_VARIABLES leaves out: the first system entries.
constexpr int32_t Unlisted_Entries = 30;

std::string Path_Of(std::string_view program_name) {
  std::string path;
  if (!System_Name(program_name, path)) return std::string();
  return path;
}

// Whether anything at all is there, a link whose target is missing included.
bool Exists(const std::string& path) {
  struct stat st{};
  return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool Write_All(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Copies a regular file to a name that must not exist yet; the copy keeps the permissions and
// the modification time. A copy that fails part-way is removed.
bool Copy_File(std::string_view from, const std::string& to) {
  const int in_fd = Open_Regular(from, OpenWay::Read);
  if (in_fd < 0) return false;
  struct stat st{};
  const int out_fd = to.empty() || ::fstat(in_fd, &st) != 0
                         ? -1
                         : ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
  if (out_fd < 0) {
    ::close(in_fd);
    return false;
  }
  bool ok = true;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(in_fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (!Write_All(out_fd, buf, static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::futimens(out_fd, times);
  ok = ::fsync(out_fd) == 0 && ok;
  ok = ::close(out_fd) == 0 && ok;
  ::close(in_fd);
  if (!ok) ::unlink(to.c_str());
  return ok;
}

// Renames without ever replacing what is at the new name. errno tells a failure.
bool Rename_No_Replace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link cannot replace either.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  return ::unlink(from.c_str()) == 0;
}

void Change_Mode(std::string_view program_name, mode_t clear, mode_t set) {
  const std::string path = Path_Of(program_name);
  struct stat st{};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return;
  const mode_t mode = (st.st_mode & 07777 & ~clear) | set;
  if (mode != (st.st_mode & 07777)) ::chmod(path.c_str(), mode);
}

Text Name_Argument(Interpreter& in, size_t slot = 1) { return Text_Argument(in, in.run.Parametre[slot]); }

}  // namespace

void Instruction_FILE_COPY(Interpreter& in) {
  const Text from = Name_Argument(in, 1);
  const Text to = Name_Argument(in, 2);
  if (!Copy_File(from, Path_Of(to))) Erreur_Execution(in, Err::File_Already_Exists);
}

void Instruction_FILE_MOVE(Interpreter& in) {
  const Text from = Name_Argument(in, 1);
  const Text to = Name_Argument(in, 2);
  const std::string source = Path_Of(from), target = Path_Of(to);
  // A move that cannot be made (no such file, a target already there) is not reported.
  if (!Is_Regular_File(from) || target.empty() || Exists(target)) return;
  if (Rename_No_Replace(source, target) || errno != EXDEV) return;
  // Another volume: copied, then the original removed. A copy whose original stays behind
  // is the one unexpected failure.
  if (Copy_File(from, target) && ::unlink(source.c_str()) != 0) Erreur_Execution(in, Err::File_Error);
}

void Instruction_FILE_RENAME(Interpreter& in) {
  const Text old_name = Name_Argument(in, 1);
  const Text new_name = Name_Argument(in, 2);
  const std::string target = Path_Of(new_name);
  if (Exists(target)) Erreur_Execution(in, Err::File_Already_Exists);
  if (!Is_Regular_File(old_name) || target.empty()) Erreur_Execution(in, Err::File_Not_Created);
  if (!Rename_No_Replace(Path_Of(old_name), target))
    Erreur_Execution(in, errno == EEXIST ? Err::File_Already_Exists : Err::File_Error);
}

void Instruction_FILE_DELETE(Interpreter& in) {
  const Text name = Name_Argument(in);
  const std::string path = Path_Of(name);
  struct stat st{};
  // A link is removed itself, whatever it points at; a directory is no file.
  const bool is_link = !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  if (!is_link && !Is_Regular_File(name)) Erreur_Execution(in, Err::File_Not_Created);
  if (::unlink(path.c_str()) != 0) Erreur_Execution(in, errno == ENOENT ? Err::File_Not_Created : Err::File_Error);
}

void Instruction_FILE_READ_ONLY(Interpreter& in) { Change_Mode(Name_Argument(in), 0222, 0); }
void Instruction_FILE_READ_ONLY_OFF(Interpreter& in) { Change_Mode(Name_Argument(in), 0, 0200); }
// No attribute on this system: the name is evaluated (error 52) and nothing else happens.
void Instruction_No_Attribute(Interpreter& in) { Name_Argument(in); }

void Instruction_DIR_MAKE(Interpreter& in) {
  const std::string path = Path_Of(Name_Argument(in));
  if (path.empty() || ::mkdir(path.c_str(), 0777) != 0) Erreur_Execution(in, Err::Cannot_Create_Directory);
}

void Instruction_DIR_CHANGE(Interpreter& in) {
  const std::string path = Path_Of(Name_Argument(in));
  if (path.empty() || ::chdir(path.c_str()) != 0) Erreur_Execution(in, Err::Unknown_Directory);
}

void Instruction_DIR_REMOVE(Interpreter& in) {
  const std::string path = Path_Of(Name_Argument(in));
  if (path.empty() || ::rmdir(path.c_str()) != 0) Erreur_Execution(in, Err::Cannot_Remove_Directory);
}

void Instruction_FILE_FIND_CLOSE(Interpreter& in) { in.File_Find = FileListing{}; }

void Instruction_FILE_VARIABLES(Interpreter& in) {
  const Text name = Name_Argument(in);
  Text lines;
  for (int32_t e = Unlisted_Entries + 1; e <= in.vars.Count(); ++e) {
    const Text entry = in.vars.Entry_Name(e);
    if (!entry.empty()) lines += entry + "\r\n";
  }
  const int fd = Open_Regular(name, OpenWay::Write);
  if (fd < 0) Erreur_Execution(in, Err::File_Error);
  const bool ok = Write_All(fd, lines.data(), lines.size());
  if (!(::close(fd) == 0 && ok)) Erreur_Execution(in, Err::File_Error);
}

namespace {

constexpr Keyword Rows[] = {
    {"FILE_COPY", ArgShape::P2, Instruction_FILE_COPY, {}},
    {"FILE_MOVE", ArgShape::P2, Instruction_FILE_MOVE, {}},
    {"FILE_RENAME", ArgShape::P2, Instruction_FILE_RENAME, {}},
    {"FILE_DELETE", ArgShape::A1, Instruction_FILE_DELETE, {}},
    {"FILE_HIDE", ArgShape::A1, Instruction_No_Attribute, {}},
    {"FILE_HIDE_OFF", ArgShape::A1, Instruction_No_Attribute, {}},
    {"FILE_READ_ONLY", ArgShape::A1, Instruction_FILE_READ_ONLY, {}},
    {"FILE_READ_ONLY_OFF", ArgShape::A1, Instruction_FILE_READ_ONLY_OFF, {}},
    {"FILE_ARCHIVE", ArgShape::A1, Instruction_No_Attribute, {}},
    {"FILE_ARCHIVE_OFF", ArgShape::A1, Instruction_No_Attribute, {}},
    {"FILE_SYSTEM", ArgShape::A1, Instruction_No_Attribute, {}},
    {"FILE_SYSTEM_OFF", ArgShape::A1, Instruction_No_Attribute, {}},
    {"DIR_MAKE", ArgShape::A1, Instruction_DIR_MAKE, {}},
    {"DIR_CHANGE", ArgShape::A1, Instruction_DIR_CHANGE, {}},
    {"DIR_REMOVE", ArgShape::A1, Instruction_DIR_REMOVE, {}},
    {"RMDIR", ArgShape::A1, Instruction_DIR_REMOVE, "DIR_REMOVE"},
    {"FILE_FIND_CLOSE", ArgShape::None, Instruction_FILE_FIND_CLOSE, {}},
    {"FILE_VARIABLES", ArgShape::A1, Instruction_FILE_VARIABLES, {}},
};

}  // namespace

std::span<const Keyword> Keywords_File_Operations() { return Rows; }

}  // namespace vel
