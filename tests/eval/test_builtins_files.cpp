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

TEST_F(FileFunctions, NamePartsWithEitherSeparator) {
  Check({
      {pat::W_T, "FILE_EXTRACT_PATH$", {"C:\\dir\\file.txt"}, Str("C:\\dir\\")},
      {pat::W_T, "FILE_EXTRACT_PATH$", {"C:file.txt"}, Str("C:")},
      {pat::W_T, "FILE_EXTRACT_PATH$", {"/home/ann/file.txt"}, Str("/home/ann/")},
      {pat::W_T, "FILE_EXTRACT_PATH$", {"file.txt"}, Str("")},
      {pat::W_T, "FILE_EXTRACT_NAME$", {"C:\\dir\\file.txt"}, Str("file.txt")},
      {pat::W_T, "FILE_EXTRACT_NAME$", {"/home/ann/file.txt"}, Str("file.txt")},
      {pat::W_T, "FILE_EXTRACT_NAME$", {"C:\\dir\\"}, Str("")},
      {pat::W_T, "FILE_EXTRACT_NAME$", {"plain"}, Str("plain")},
      {pat::W_T, "FILE_EXTRACT_EXTENSION$", {"C:\\dir\\file.txt"}, Str(".txt")},
      {pat::W_T, "FILE_EXTRACT_EXTENSION$", {"C:\\A.B\\file"}, Str("")},
      {pat::W_T, "FILE_EXTRACT_EXTENSION$", {"/a.b/file"}, Str("")},
      {pat::W_T, "FILE_EXTRACT_EXTENSION$", {"/a/archive.tar.gz"}, Str(".gz")},
      {pat::W_T, "FILE_EXTRACT_EXTENSION$", {"name."}, Str(".")},
      {pat::W_T, "FILE_EXTRACT_DISK$", {"C:\\dir\\file.txt"}, Str("C:")},
      {pat::W_T, "FILE_EXTRACT_DISK$", {"d:"}, Str("d:")},
      {pat::W_T, "FILE_EXTRACT_DISK$", {"\\\\server\\share\\dir\\f"}, Str("\\\\server\\share")},
      {pat::W_T, "FILE_EXTRACT_DISK$", {"//server/share/dir/f"}, Str("//server/share")},
      {pat::W_T, "FILE_EXTRACT_DISK$", {"\\\\server\\share"}, Str("\\\\server\\share")},
      {pat::W_T, "FILE_EXTRACT_DISK$", {"\\\\server\\"}, Str("\\\\server")},
      {pat::W_T, "FILE_EXTRACT_DISK$", {"\\dir\\file"}, Str("")},
      {pat::W_T, "FILE_EXTRACT_DISK$", {"/home/ann"}, Str("")},
      {pat::W_T, "FILE_EXTRACT_DISK$", {"1:\\x"}, Str("")},
      {pat::W_T, "FILE_EXTRACT_DISK$", {""}, Str("")},
  });
}

class FileSystemFunctions : public BuiltinCalls {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("vel_builtins_files_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sub");
    std::ofstream(dir / "file.txt") << "x";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string P(const char* name) { return (dir / name).string(); }
};

TEST_F(FileSystemFunctions, FilesAndDirectoriesAreToldApart) {
  Check({
      {pat::W_T, "FILE_EXISTS", {P("file.txt")}, Number("1")},
      {pat::W_T, "FILE_EXISTS", {P("sub")}, Number("0")},
      {pat::W_T, "FILE_EXISTS", {P("missing")}, Number("0")},
      {pat::W_T, "FILE_EXISTS", {""}, Number("0")},
      // A zero byte would cut the name short and find "file.txt".
      {pat::W_T, "FILE_EXISTS", {P("file.txt") + std::string(1, '\0') + "more"}, Number("0")},
      {pat::W_T, "DIR_EXISTS", {P("sub")}, Number("1")},
      {pat::W_T, "DIR_EXISTS", {P("file.txt")}, Number("0")},
      {pat::W_T, "DIR_EXISTS", {P("missing")}, Number("0")},
  });
}

TEST_F(FileFunctions, DrivesByLetter) {
  Check({
      {pat::F_T, "DISK_EXISTS", {"C"}, Number("1")},
      {pat::F_T, "DISK_EXISTS", {" c "}, Number("1")},
      {pat::F_T, "DISK_EXISTS", {"Q"}, Number("0")},
      {pat::F_T, "DISK_KILO_SIZE", {"Q"}, Number("-0.001")},
      {pat::F_T, "DISK_KILO_FREE", {"Q"}, Number("-0.001")},
      {pat::F_T, "DISK_EXISTS", {"CD"}, Fails("Error in function")},
      {pat::F_T, "DISK_KILO_SIZE", {""}, Fails("Error in function")},
      {pat::F_T, "DISK_KILO_FREE", {"1"}, Fails("Error in function")},
      {pat::F_T, "DISK_EXISTS", {"C:"}, Fails("Error in function")},
  });
  double size = 0, free = 0;
  ASSERT_TRUE(Parse_Number(Call(pat::F_T, "DISK_KILO_SIZE", {"C"}).Text, size));
  ASSERT_TRUE(Parse_Number(Call(pat::F_T, "DISK_KILO_FREE", {"c"}).Text, free));
  EXPECT_GT(size, 0);
  EXPECT_GE(free, 0);
  EXPECT_LE(free, size);
}

TEST_F(FileFunctions, CommandLineParameters) {
  in.host.Program_Path = "/opt/veltriane/bin/veltriane";
  in.host.Arguments = {"prog.bas", "second"};
  Check({
      {pat::W_N, "PARAM_VALUE$", {"0"}, Str("/opt/veltriane/bin/veltriane")},
      {pat::W_N, "PARAM_VALUE$", {"1"}, Str("prog.bas")},
      {pat::W_N, "PARAM_VALUE$", {"2"}, Str("second")},
      {pat::W_N, "PARAM_VALUE$", {"1.6"}, Str("second")},  // rounded
      {pat::W_N, "PARAM_VALUE$", {"3"}, Str("")},
      {pat::W_N, "PARAM_VALUE$", {"-1"}, Str("")},
      // Rounded like every integer argument: the low 32 bits, 0 beyond the 64-bit range.
      {pat::W_N, "PARAM_VALUE$", {"4294967298"}, Str("second")},
      {pat::W_N, "PARAM_VALUE$", {"1E300"}, Str("/opt/veltriane/bin/veltriane")},
  });
}

class WindowsDesktop : public RecordingDesktop {
 public:
  uint32_t Find_Top_Level_Window(const std::string& title) override {
    return title == "Main Form" ? 4000000000u : 0;
  }
};

TEST(HandleForm, HandlesAreUnsigned) {
  WindowsDesktop desk;
  Interpreter in(desk);
  const Builtin* row = Find_Builtin(pat::W_T, "HANDLE_FORM");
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
  labels.At_Grow(1) = {"START", 3};
  labels.At_Grow(2) = {"LOOP_2", 7};
  labels.Count = 2;
  labels.At_Grow(3) = {"STALE", 9};  // beyond the count: not a label of this run
  in.vars.Reset_Variables();
  ASSERT_TRUE(in.vars.Create_Scalar("TOTAL%", Kind_Integer));
  Check({
      {pat::W_T, "LABEL", {"start"}, Number("1")},
      {pat::W_T, "LABEL", {"LOOP_2"}, Number("1")},
      {pat::W_T, "LABEL", {"STALE"}, Number("0")},
      {pat::W_T, "LABEL", {"LOOP"}, Number("0")},
      {pat::W_T, "VARIABLE", {"TOTAL%"}, Number("1")},
      {pat::W_T, "VARIABLE", {"total%"}, Number("1")},
      {pat::W_T, "VARIABLE", {"TOTAL"}, Number("0")},
      {pat::W_T, "VARIABLE", {"INKEY$"}, Number("1")},  // the system entries are variables too
  });
}

}  // namespace
}  // namespace vel::test
