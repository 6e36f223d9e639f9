// Object contents from and to files: FILE_LOAD, FILE_ADD and FILE_SAVE of the lines of memos
// and the items of lists, of pictures, sounds, movies and HTML pages.
//
// Lines are read as text files are (CR LF, LF and a lone CR each end a line, the last line may
// lack its end) and written one per line, each ended by CR LF. FILE_SAVE never leaves a
// half-written file in place of a good one: it writes a new file beside the old one and puts
// it in the old one's place only once every byte is on the disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "eval/system_name.h"
#include "exec/desktop.h"
#include "exec/interpreter.h"
#include "graphics2d/graphics2d.h"
#include "host/errors.h"
#include "host/source_text.h"
#include "objects/property_runner.h"
#include "objects/window_objects.h"
#include "services/files/channels.h"
#include "services/files/files.h"
#include "services/files/resources.h"
#include "services/sound/sound.h"

namespace vel {

namespace {

constexpr KindSet Line_Kinds{Kind::Memo, Kind::Combo, Kind::List, Kind::DList};
constexpr KindSet Load_Kinds = Line_Kinds | KindSet{Kind::Picture, Kind::Scene2D, Kind::Image, Kind::Sound,
                                                    Kind::Movie, Kind::HViewer};
constexpr KindSet Save_Kinds = Line_Kinds | KindSet{Kind::Picture, Kind::Image};

Component& Part(const PropertyCall& c) { return Component_Of(c.In, c.Number); }

// The lines of the file (a resource of the executable first): error 99 when neither can be
// read.
std::vector<Text> Lines_Of_File(Interpreter& in, const Text& name) {
  std::string bytes;
  if (!Load_Named_File(in, ResourceType::Lines, name, bytes)) Erreur_Execution(in, Err::Cannot_Load_File);
  return Split_Lines(bytes);
}

bool Ends_With_Ci(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && Upper(s.substr(s.size() - tail.size())) == tail;
}

// SOUND and MOVIE play the disk file; HVIEWER shows it.
void Load_Disk_Media(const PropertyCall& c) {
  std::string path;
  if (!System_Name(c.Str(0), path) || !Is_Regular_File(c.Str(0))) Erreur_Execution(c.In, Err::Cannot_Load_File);
  if (c.Of == Kind::HViewer) {
    std::string html;
    if (!Read_Regular_File(c.Str(0), html) || !Part(c).Show_Html(html, path))
      Erreur_Execution(c.In, Err::Cannot_Load_File);
    return;
  }
  if (!Load_Media_File(c.In, c.Number, path, nullptr)) Erreur_Execution(c.In, Err::Cannot_Load_File);
}

void Load(const PropertyCall& c) {
  const Text& name = c.Str(0);
  switch (c.Of) {
    case Kind::Picture:
      if (!Ends_With_Ci(name, ".BMP") && !Ends_With_Ci(name, ".JPG")) Erreur_Execution(c.In, Err::Extension_Not_Bmp_Or_Jpg);
      Load_Object_Picture(c.In, c.Number, name);
      return;
    case Kind::Scene2D:
    case Kind::Image:
      Load_Object_Picture(c.In, c.Number, name);
      return;
    case Kind::Sound:
    case Kind::Movie:
    case Kind::HViewer:
      Load_Disk_Media(c);
      return;
    default: {
      // The file is read whole before the list changes, so a failed load leaves it as it was.
      const std::vector<Text> lines = Lines_Of_File(c.In, name);
      Part(c).Clear_Items();
      Part(c).Add_Lines(lines);
      return;
    }
  }
}

void Add(const PropertyCall& c) { Part(c).Add_Lines(Lines_Of_File(c.In, c.Str(0))); }

// --- Writing a file in place of another ---

bool Write_All(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A new file of its own in `dir`, made with the permissions new files get; -1 when none can
// be made.
int Create_Beside(const std::string& dir, std::string& made) {
  std::random_device seed;
  std::mt19937 pick(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    made = dir + "/.vel-save-" + std::to_string(::getpid()) + "-" + std::to_string(pick() % 1000000);
    const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Puts `bytes` in the file the program names: written in full to a new file in the same
// directory, flushed to the disk, then renamed over the old file, whose permissions it takes.
// A name that is a link replaces the file it points to, and the link stays. False, with the
// old file untouched and nothing left behind, when any step fails; also for a name that is a
// directory, a device or a dangling link, and for a file without write permission (the
// read-only files of the language).
bool Replace_File(std::string_view program_name, std::string_view bytes) {
  std::string path;
  if (!System_Name(program_name, path) || path.empty()) return false;
  struct stat st{};
  const bool exists = ::lstat(path.c_str(), &st) == 0;
  if (exists && S_ISLNK(st.st_mode)) {
    char* target = ::realpath(path.c_str(), nullptr);
    if (target == nullptr) return false;
    path = target;
    std::free(target);
    if (::lstat(path.c_str(), &st) != 0) return false;
  }
  if (exists && (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0)) return false;
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);

  std::string temporary;
  const int fd = Create_Beside(dir, temporary);
  if (fd < 0) return false;
  bool ok = Write_All(fd, bytes);
  if (ok && exists) {
    ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    // Keeping the owner needs privileges; without them the new file is the saver's.
    if (ok && ::fchown(fd, st.st_uid, st.st_gid) != 0) errno = 0;
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the directory.
  const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return true;
}

void Put_Le(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 24-bit bitmap file of the picture, rows from the bottom, each padded to 4 bytes.
std::string Bitmap_File(const DesktopPicture& p) {
  const auto w = static_cast<uint32_t>(p.Width), h = static_cast<uint32_t>(p.Height);
  const uint32_t row = (w * 3 + 3) / 4 * 4, data = row * h, header = 14 + 40;
  std::string out;
  out.reserve(header + data);
  out += "BM";
  Put_Le(out, header + data, 4);
  Put_Le(out, 0, 4);
  Put_Le(out, header, 4);
  Put_Le(out, 40, 4);  // the information header: size, width, height, planes, bits, no compression
  Put_Le(out, w, 4);
  Put_Le(out, h, 4);
  Put_Le(out, 1, 2);
  Put_Le(out, 24, 2);
  Put_Le(out, 0, 4);
  Put_Le(out, data, 4);
  Put_Le(out, 2835, 4);  // 72 dots per inch, as pixels per metre
  Put_Le(out, 2835, 4);
  Put_Le(out, 0, 4);
  Put_Le(out, 0, 4);
  for (uint32_t y = h; y-- > 0;) {
    const uint32_t* from = p.Pixels.data() + static_cast<size_t>(y) * w;
    for (uint32_t x = 0; x < w; ++x) {
      out += static_cast<char>(from[x] & 0xFF);  // blue, green, red
      out += static_cast<char>((from[x] >> 8) & 0xFF);
      out += static_cast<char>((from[x] >> 16) & 0xFF);
    }
    out.append(row - w * 3, '\0');
  }
  return out;
}

void Save(const PropertyCall& c) {
  std::string bytes;
  if (c.Of == Kind::Picture || c.Of == Kind::Image) {
    // A PICTURE holds the bitmap it is drawn on; an IMAGE nothing was put in has nothing to save.
    DesktopPicture picture;
    if (!Read_Object_Picture(c.In, c.Number, picture)) Erreur_Execution(c.In, Err::Cannot_Save_File);
    bytes = Bitmap_File(picture);
  } else {
    for (const std::string& line : Part(c).Read_Lines()) {
      bytes += line;
      bytes += "\r\n";
    }
  }
  if (!Replace_File(c.Str(0), bytes)) Erreur_Execution(c.In, Err::Cannot_Save_File);
}

constexpr PropertyRow Rows[] = {
    {.Name = "FILE_LOAD", .Shape = ArgShape::P2, .Values = {Text_Value}, .Accepts = Load_Kinds, .Apply = Load},
    {.Name = "FILE_ADD", .Shape = ArgShape::P2, .Values = {Text_Value}, .Accepts = Line_Kinds, .Apply = Add},
    {.Name = "FILE_SAVE", .Shape = ArgShape::P2, .Values = {Text_Value}, .Accepts = Save_Kinds, .Apply = Save},
};

constexpr auto Keyword_Rows = Property_Keywords<Rows, Window_Objects>();

}  // namespace

std::span<const Keyword> Keywords_Object_Files() { return Keyword_Rows; }

}  // namespace vel
