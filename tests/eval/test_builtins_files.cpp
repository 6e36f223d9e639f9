// Tests of the file-name, disk and program-environment built-in functions.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "eval/number_format.h"
#include "eval/variable_store.h"
#include "tests/eval/builtin_calls.h"

namespace vel::test {
namespace {

using FileFunctions = BuiltinCalls;

// The path runs up to and including the last separator, or the drive's colon when there is none,
// and the name is what follows. The extension starts at the last dot, but only a dot after the
// last separator counts: in "C:\A.B\file" the dot belongs to a directory, so the answer is empty.
// A network name's disk is the server and share without a closing separator, and "1:" is no drive
// because a drive needs a letter.
TEST_F(FileFunctions, NamePartsWithEitherSeparator) {
  Check({
      {"W(T)", "FILE_EXTRACT_PATH$", {"C:\\dir\\file.txt"}, Str("C:\\dir\\")},
      {"W(T)", "FILE_EXTRACT_PATH$", {"C:file.txt"}, Str("C:")},
      {"W(T)", "FILE_EXTRACT_PATH$", {"/home/ann/file.txt"}, Str("/home/ann/")},
      {"W(T)", "FILE_EXTRACT_PATH$", {"file.txt"}, Str("")},
      {"W(T)", "FILE_EXTRACT_NAME$", {"C:\\dir\\file.txt"}, Str("file.txt")},
      {"W(T)", "FILE_EXTRACT_NAME$", {"/home/ann/file.txt"}, Str("file.txt")},
      {"W(T)", "FILE_EXTRACT_NAME$", {"C:\\dir\\"}, Str("")},
      {"W(T)", "FILE_EXTRACT_NAME$", {"plain"}, Str("plain")},
      {"W(T)", "FILE_EXTRACT_EXTENSION$", {"C:\\dir\\file.txt"}, Str(".txt")},
      {"W(T)", "FILE_EXTRACT_EXTENSION$", {"C:\\A.B\\file"}, Str("")},
      {"W(T)", "FILE_EXTRACT_EXTENSION$", {"/a.b/file"}, Str("")},
      {"W(T)", "FILE_EXTRACT_EXTENSION$", {"/a/archive.tar.gz"}, Str(".gz")},
      {"W(T)", "FILE_EXTRACT_EXTENSION$", {"name."}, Str(".")},
      {"W(T)", "FILE_EXTRACT_DISK$", {"C:\\dir\\file.txt"}, Str("C:")},
      {"W(T)", "FILE_EXTRACT_DISK$", {"d:"}, Str("d:")},
      {"W(T)", "FILE_EXTRACT_DISK$", {"\\\\server\\share\\dir\\f"}, Str("\\\\server\\share")},
      {"W(T)", "FILE_EXTRACT_DISK$", {"//server/share/dir/f"}, Str("//server/share")},
      {"W(T)", "FILE_EXTRACT_DISK$", {"\\\\server\\share"}, Str("\\\\server\\share")},
      {"W(T)", "FILE_EXTRACT_DISK$", {"\\\\server\\"}, Str("\\\\server")},
      {"W(T)", "FILE_EXTRACT_DISK$", {"\\dir\\file"}, Str("")},
      {"W(T)", "FILE_EXTRACT_DISK$", {"/home/ann"}, Str("")},
      {"W(T)", "FILE_EXTRACT_DISK$", {"1:\\x"}, Str("")},
      {"W(T)", "FILE_EXTRACT_DISK$", {""}, Str("")},
  });
}

// Works on real files. Each test gets its own fresh directory holding one file and one
// subdirectory, and removes it afterwards, so no test sees what another left.
class FileSystemFunctions : public BuiltinCalls {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    // The process id keeps test processes running at the same time from sharing a directory and
    // deleting each other's files.
    dir = std::filesystem::temp_directory_path() / ("vel_builtins_files_" + std::to_string(::getpid()));
    // Creates the parent along with "sub", so it must come before the file is written into that
    // parent.
    std::filesystem::create_directories(dir / "sub");
    // The unnamed stream is destroyed at the end of the statement, which closes the file, so it is
    // complete before the test body starts.
    std::ofstream(dir / "file.txt") << "x";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string P(const char* name) { return (dir / name).string(); }
};

TEST_F(FileSystemFunctions, FilesAndDirectoriesAreToldApart) {
  // Each function answers 1 only for its own kind: an existing directory is 0 for FILE_EXISTS, and
  // an existing file is 0 for DIR_EXISTS. The zero byte is appended as a std::string because P
  // takes a C string, which would end at that byte.
  Check({
      {"W(T)", "FILE_EXISTS", {P("file.txt")}, Number("1")},
      {"W(T)", "FILE_EXISTS", {P("sub")}, Number("0")},
      {"W(T)", "FILE_EXISTS", {P("missing")}, Number("0")},
      {"W(T)", "FILE_EXISTS", {""}, Number("0")},
      // A zero byte would cut the name short and find "file.txt".
      {"W(T)", "FILE_EXISTS", {P("file.txt") + std::string(1, '\0') + "more"}, Number("0")},
      {"W(T)", "DIR_EXISTS", {P("sub")}, Number("1")},
      {"W(T)", "DIR_EXISTS", {P("file.txt")}, Number("0")},
      {"W(T)", "DIR_EXISTS", {P("missing")}, Number("0")},
  });
}

TEST_F(FileFunctions, DrivesByLetter) {
  // The argument must be a single letter once blanks are taken off, in either case; "CD", "C:",
  // "1" and an empty text fail. A good letter with no drive behind it is no failure: DISK_EXISTS
  // gives 0, and the two sizes give -0.001, which no real size can be.
  Check({
      {"F(T)", "DISK_EXISTS", {"C"}, Number("1")},
      {"F(T)", "DISK_EXISTS", {" c "}, Number("1")},
      {"F(T)", "DISK_EXISTS", {"Q"}, Number("0")},
      {"F(T)", "DISK_KILO_SIZE", {"Q"}, Number("-0.001")},
      {"F(T)", "DISK_KILO_FREE", {"Q"}, Number("-0.001")},
      {"F(T)", "DISK_EXISTS", {"CD"}, Fails("Error in function")},
      {"F(T)", "DISK_KILO_SIZE", {""}, Fails("Error in function")},
      {"F(T)", "DISK_KILO_FREE", {"1"}, Fails("Error in function")},
      {"F(T)", "DISK_EXISTS", {"C:"}, Fails("Error in function")},
  });
  // The real figures depend on the machine, so only their relations are checked. Free space may be
  // 0 on a full disk, but the size may not.
  double size = 0, free = 0;
  ASSERT_TRUE(Parse_Number(Call("F(T)", "DISK_KILO_SIZE", {"C"}).Text, size));
  ASSERT_TRUE(Parse_Number(Call("F(T)", "DISK_KILO_FREE", {"c"}).Text, free));
  EXPECT_GT(size, 0);
  EXPECT_GE(free, 0);
  EXPECT_LE(free, size);
}

TEST_F(FileFunctions, CommandLineParameters) {
  // Index 0 is the program's path and the arguments follow from 1. An index outside the list, such
  // as 3 or -1, gives an empty text instead of failing. 4294967298 is 2 above 2 to the power 32,
  // so its low 32 bits are 2 and it finds "second"; 1E300 becomes 0 and finds the path.
  in.host.Program_Path = "/opt/veltriane/bin/veltriane";
  in.host.Arguments = {"prog.bas", "second"};
  Check({
      {"W(N)", "PARAM_VALUE$", {"0"}, Str("/opt/veltriane/bin/veltriane")},
      {"W(N)", "PARAM_VALUE$", {"1"}, Str("prog.bas")},
      {"W(N)", "PARAM_VALUE$", {"2"}, Str("second")},
      {"W(N)", "PARAM_VALUE$", {"1.6"}, Str("second")},  // rounded
      {"W(N)", "PARAM_VALUE$", {"3"}, Str("")},
      {"W(N)", "PARAM_VALUE$", {"-1"}, Str("")},
      // Rounded like every integer argument: the low 32 bits, 0 beyond the 64-bit range.
      {"W(N)", "PARAM_VALUE$", {"4294967298"}, Str("second")},
      {"W(N)", "PARAM_VALUE$", {"1E300"}, Str("/opt/veltriane/bin/veltriane")},
  });
}

class WindowsDesktop : public RecordingDesktop {
 public:
  // The handle lies above 2147483647 on purpose: passed through a signed 32-bit integer it would
  // come out as -294967296.
  uint32_t Find_Top_Level_Window(const std::string& title) override {
    return title == "Main Form" ? 4000000000u : 0;
  }
};

// A plain TEST, because the shared fixture builds its interpreter over a RecordingDesktop and this
// one needs the desktop above. The function is therefore looked up and called by hand.
TEST(HandleForm, HandlesAreUnsigned) {
  WindowsDesktop desk;
  Interpreter in(desk);
  const Builtin* row = Find_Builtin(Rule_Of("W(T)"), "HANDLE_FORM");
  ASSERT_NE(row, nullptr);
  const Text args[] = {"Main Form", "main form"};
  FunctionResult out;
  ASSERT_TRUE(row->Fn(in, std::span(args, 1), out));
  EXPECT_EQ(out.Value, "4000000000");
  ASSERT_TRUE(row->Fn(in, std::span(args + 1, 1), out));  // titles match exactly
  EXPECT_EQ(out.Value, "0");
}

TEST_F(FileFunctions, LabelsAndVariablesOfTheProgram) {
  auto& labels = in.run.Tableau_Labels;
  // Stored in capitals, yet asked for as "start" below, so the case of the argument does not
  // matter. "LOOP" must not find LOOP_2: the whole name has to match.
  labels.Insert("START", 3);
  labels.Insert("LOOP_2", 7);
  labels.At_Grow(3) = {"STALE", 9};  // beyond the count: not a label of this run
  in.vars.Reset_Variables();
  // The closing % is part of the name, so "TOTAL%" is found in either case and "TOTAL" is not.
  ASSERT_TRUE(in.vars.Create_Scalar("TOTAL%", Kind_Integer));
  Check({
      {"W(T)", "LABEL", {"start"}, Number("1")},
      {"W(T)", "LABEL", {"LOOP_2"}, Number("1")},
      {"W(T)", "LABEL", {"STALE"}, Number("0")},
      {"W(T)", "LABEL", {"LOOP"}, Number("0")},
      {"W(T)", "VARIABLE", {"TOTAL%"}, Number("1")},
      {"W(T)", "VARIABLE", {"total%"}, Number("1")},
      {"W(T)", "VARIABLE", {"TOTAL"}, Number("0")},
      {"W(T)", "VARIABLE", {"INKEY$"}, Number("1")},  // the system entries are variables too
  });
}

}  // namespace
}  // namespace vel::test
