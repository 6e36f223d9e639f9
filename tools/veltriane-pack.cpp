// veltriane-pack: builds a stand-alone program, a copy of the interpreter with a BASIC
// program appended in the scrambled block that the interpreter looks for at startup, and the
// files the program loads embedded in a resource archive just before that block.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/file_bytes.h"
#include "host/source_text.h"
#include "services/files/resources.h"

namespace {

constexpr const char* Usage =
    "Usage: veltriane-pack PROGRAM.bas -o OUTPUT [--interpreter PATH] [--resource FILE]...\n"
    "Builds OUTPUT, a copy of the interpreter that runs PROGRAM.bas when started.\n"
    "  -o OUTPUT            the stand-alone program to write (mode 0755)\n"
    "  --interpreter PATH   the interpreter to copy (default: veltriane next to this tool)\n"
    "  --resource FILE      embeds FILE; the program loads it by the name FILE as given\n"
    "                       (letter case and \\ or / do not matter)\n"
    "  --resource-as NAME FILE\n"
    "                       embeds FILE under the name NAME\n"
    "  --help               this text\n"
    "  --version            the version\n"
    "  --                   ends the options (a program named like an option can follow)\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "veltriane-pack: %s\n", message.c_str());
  return 1;
}

// Writes next to the target and renames, so a failure never leaves half a program behind.
bool Write_Executable(const std::string& path, const std::string& bytes, std::string& error) {
  const std::string temp = path + ".part";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
  if (fd < 0) {
    error = "cannot create \"" + temp + "\": " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot write \"" + temp + "\": " + std::strerror(errno);
      close(fd);
      unlink(temp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (fchmod(fd, 0755) != 0 || close(fd) != 0 || rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot write \"" + path + "\": " + std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  return true;
}

std::string Default_Interpreter() {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "veltriane";
  std::string path(self, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "veltriane";
}

}  // namespace

int main(int argc, char** argv) {
  std::string program, output, interpreter = Default_Interpreter();
  // Each embedded file: the name the program loads it by, and where it is now.
  std::vector<std::pair<std::string, std::string>> resources;
  bool options = true;  // "--" ends them: a program named like an option can follow
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (options && a == "--") {
      options = false;
      continue;
    }
    if (options && (a == "--help" || a == "-h")) {
      std::fputs(Usage, stdout);
      return 0;
    }
    if (options && a == "--version") {
      std::printf("%s %s\n", "veltriane-pack", vel::Version_Text);
      return 0;
    }
    if (options && a == "--resource" && i + 1 < argc) {
      resources.emplace_back(argv[i + 1], argv[i + 1]);
      ++i;
    } else if (options && a == "--resource-as" && i + 2 < argc) {
      resources.emplace_back(argv[i + 1], argv[i + 2]);
      i += 2;
    } else if (options && (a == "-o" || a == "--interpreter") && i + 1 < argc) {
      (a == "-o" ? output : interpreter) = argv[++i];
    } else if (options && !a.empty() && a[0] == '-') {
      return Fail("unknown option \"" + a + "\"\n" + Usage);
    } else if (program.empty()) {
      program = a;
    } else {
      return Fail("more than one program given\n" + std::string(Usage));
    }
  }
  if (program.empty() || output.empty()) return Fail(std::string("a program and -o OUTPUT are needed\n") + Usage);

  std::string error, source, image;
  if (!vel::Read_File_Bytes(program, source, error) || !vel::Read_File_Bytes(interpreter, image, error))
    return Fail(error);
  // The same decoding as the interpreter applies to a program file it is given.
  const std::vector<vel::Text> lines = vel::Split_Lines(vel::Decode_Source(source));
  const int bad = vel::Find_Unappendable_Line(lines);
  if (bad >= 0) {
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", vel::Append_Key);
    return Fail("line " + std::to_string(bad + 1) + " of \"" + program + "\" holds the character \"" +
                vel::To_Utf8(std::string(1, static_cast<char>(vel::Append_Key))) + "\" (Windows-1252 code " +
                code + "), which a stand-alone program cannot contain");
  }
  // Names on the command line are UTF-8; the program names them in its own code page.
  std::vector<vel::ResourceInput> files;
  for (const auto& [name, path] : resources) {
    vel::ResourceInput f;
    const vel::Text program_name = vel::Decode_Source(name);
    f.Key = vel::Resource_Key(program_name);
    f.Type = vel::Resource_Type_For_Name(program_name);
    if (f.Key.empty()) return Fail("a resource needs a name");
    if (!vel::Read_File_Bytes(path, f.Bytes, error)) return Fail(error);
    files.push_back(std::move(f));
  }
  const std::string archive = files.empty() ? std::string() : vel::Make_Resource_Archive(files);
  if (!Write_Executable(output, image + archive + vel::Make_Appended_Block(lines), error)) return Fail(error);
  return 0;
}
