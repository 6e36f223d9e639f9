// Stand-alone programs: the resource archive that veltriane-pack places before the program,
// its lookup by upper-case name before the disk, and CHAIN and file flushing in the real
// interpreter.
#include <fcntl.h>
#include <unistd.h>

#include "host/source_text.h"
#include "services/files/files_state.h"
#include "services/files/resources.h"
#include "tests/e2e/e2e_process.h"
#include "tests/services/files_fixture.h"

namespace vel::test {
namespace {

using Resources = FilesTest;

// An image as the pack tool lays it out: the interpreter's bytes, the archive, the program.
std::string Image_With(const std::vector<ResourceInput>& files, std::string& head) {
  // Passed back so that a test can cut the image at head.size(), the place where the archive
  // begins.
  head = "pretend interpreter bytes";
  return head + Make_Resource_Archive(files) + Make_Appended_Block({"PRINT 1"});
}

// Finds where the program block starts, which is also where the archive ends; Read_Resource_Index
// takes this offset.
uint64_t Program_Start(const std::string& image) {
  // The block's last 8 bytes are a trailer that begins with the length of what stands before it,
  // low byte first. Bytes 0x2C 0x01 give 44 + 256 = 300, so the block starts 308 bytes before the
  // end. Two bytes are read, so the program must stay under 65536 bytes.
  const auto n = static_cast<uint32_t>(static_cast<unsigned char>(image[image.size() - 8])) |
                 static_cast<uint32_t>(static_cast<unsigned char>(image[image.size() - 7])) << 8;
  return image.size() - 8 - n;
}

TEST_F(Resources, TheIndexIsReadBackAndNamesAreFoundInUpperCase) {
  // The explicit length 5 keeps the zero byte; without it the string would end after "BM".
  const std::string picture = std::string("BM\0\1\2", 5) + std::string(300, '\xAB');
  std::string head;
  const std::string image = Image_With({{Resource_Key("pics\\logo.bmp"), Resource_Type_For_Name("logo.bmp"), picture},
                                        {Resource_Key("list.txt"), Resource_Type_For_Name("list.txt"), "a\r\nb\r\n"}},
                                       head);
  Write("image", image);
  const int fd = ::open("image", O_RDONLY);
  ASSERT_GE(fd, 0);
  ResourceArchive archive;
  // The descriptor is closed right after this, so the reads below must not depend on the caller
  // keeping it open.
  ASSERT_TRUE(Read_Resource_Index(fd, Program_Start(image), "image", archive));
  ::close(fd);
  ASSERT_EQ(archive.Entries.size(), 2u);
  std::string bytes;
  // The key was made from a backslash and lower case; a slash and upper case must reach the same
  // entry.
  EXPECT_TRUE(Read_Resource(archive, ResourceType::Bitmap, "PICS/LOGO.BMP", bytes));
  EXPECT_EQ(bytes, picture);
  EXPECT_TRUE(Read_Resource(archive, ResourceType::Bitmap, "Pics\\Logo.bmp", bytes)) << "any case, either separator";
  EXPECT_FALSE(Read_Resource(archive, ResourceType::Lines, "pics/logo.bmp", bytes)) << "a bitmap is not lines";
  EXPECT_TRUE(Read_Resource(archive, ResourceType::Lines, "list.txt", bytes));
  EXPECT_EQ(bytes, "a\r\nb\r\n");
  EXPECT_FALSE(Read_Resource(archive, ResourceType::Lines, "other.txt", bytes));
}

TEST_F(Resources, ANamedFileIsLookedUpInTheExecutableFirstThenOnDisk) {
  std::string head;
  // The archive and the disk hold the same name with different contents, so the bytes returned
  // tell which place was read.
  const std::string image = Image_With({{Resource_Key("data.txt"), ResourceType::Lines, "embedded"}}, head);
  Write("image", image);
  Write("data.txt", "on disk");
  Write("only-disk.txt", "disk only");
  ProgramRun r;
  const int fd = ::open("image", O_RDONLY);
  Use_Resource_Archive(r.In(), fd, Program_Start(image), Dir() + "/image");
  ::close(fd);
  std::string bytes;
  EXPECT_TRUE(Load_Named_File(r.In(), ResourceType::Lines, "Data.TXT", bytes));
  EXPECT_EQ(bytes, "embedded");
  EXPECT_TRUE(Load_Named_File(r.In(), ResourceType::Lines, "only-disk.txt", bytes));
  EXPECT_EQ(bytes, "disk only");
  EXPECT_FALSE(Load_Named_File(r.In(), ResourceType::Lines, "ONLY-DISK.TXT", bytes)) << "the disk is case-sensitive";
  std::filesystem::create_directory("dir");
  // A directory can be opened on POSIX, but it must not pass for a file with contents.
  EXPECT_FALSE(Load_Named_File(r.In(), ResourceType::Lines, "dir", bytes));
  // The archive outlives the runs.
  r.Run("PRINT 1");
  EXPECT_TRUE(Load_Named_File(r.In(), ResourceType::Lines, "data.txt", bytes));
}

TEST_F(Resources, DamagedOrMissingArchivesAreIgnored) {
  std::string head;
  const std::string image = Image_With({{"A", ResourceType::Lines, "x"}}, head);
  // Taken from the whole image, to place the cut of the second case just before the program.
  const uint64_t end = Program_Start(image);
  // Each case keeps the program block whole at the tail, so Program_Start still works on it and
  // only the archive is at fault.
  const std::string cases[] = {
      head + Make_Appended_Block({"PRINT 1"}),         // no archive
      image.substr(0, end - 3) + image.substr(end),    // trailer cut
      image.substr(0, head.size()) + image.substr(head.size() + 1),  // archive shorter than it says
  };
  for (const std::string& bad : cases) {
    Write("image", bad);
    const int fd = ::open("image", O_RDONLY);
    ResourceArchive archive;
    // Passes if the index is refused, or if it is read but its first entry is not exactly "A" with
    // 1 byte at head.size(). What must not happen is a damaged archive giving the entry as if it
    // were whole.
    EXPECT_FALSE(Read_Resource_Index(fd, Program_Start(bad), "image", archive) && !archive.Entries.empty() &&
                 archive.Entries[0].Key == "A" && archive.Entries[0].Size == 1 &&
                 archive.Entries[0].Offset == head.size());
    ::close(fd);
  }
}

// Environment for the child processes; Qt's offscreen platform lets them run without a display.
std::vector<std::string> Unattended() { return {"QT_QPA_PLATFORM=offscreen", "VELTRIANE_UNATTENDED=1"}; }

TEST_F(Resources, PackedProgramEmbedsFilesAndStillRuns) {
  const std::string picture = std::string("BM", 2) + std::string(1000, '\x7F');
  Write("logo.bmp", picture);
  Write("prog.bas", "PRINT \"packed\"\r\n");
  // --resource names the entry after the file itself, while --resource-as takes the entry's name
  // first and then the file. The program's own source is thus also stored as data\notes.txt, and
  // is expected back as lines below.
  const e2e::Outcome pack = e2e::Run_To_End(
      {e2e::Bin("veltriane-pack"), "prog.bas", "-o", "app", "--resource", "logo.bmp", "--resource-as",
       "data\\notes.txt", "prog.bas"},
      {});
  ASSERT_EQ(pack.status, 0) << pack.err;
  const std::string image = Slurp("app");
  const int fd = ::open("app", O_RDONLY);
  ResourceArchive archive;
  ASSERT_TRUE(Read_Resource_Index(fd, Program_Start(image), "app", archive));
  ::close(fd);
  std::string bytes;
  EXPECT_TRUE(Read_Resource(archive, ResourceType::Bitmap, "LOGO.BMP", bytes));
  EXPECT_EQ(bytes, picture);
  EXPECT_TRUE(Read_Resource(archive, ResourceType::Lines, "data/notes.txt", bytes));
  EXPECT_EQ(bytes, "PRINT \"packed\"\r\n");

  const e2e::Outcome run = e2e::Run_To_End({Dir() + "/app"}, Unattended());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "packed\n");
  // A resource that cannot be read must fail the whole pack and leave no output file behind.
  const e2e::Outcome missing = e2e::Run_To_End(
      {e2e::Bin("veltriane-pack"), "prog.bas", "-o", "app2", "--resource", "missing.bmp"}, {});
  EXPECT_NE(missing.status, 0);
  EXPECT_FALSE(Exists("app2"));
}

TEST_F(Resources, TheInterpreterChainsAndKeepsWhatWasWritten) {
  // Channel 1 is still open at CHAIN. The second program opens the same number and the same file
  // again, so CHAIN must have flushed the line and freed both; otherwise "first" would be lost or
  // the open would fail.
  Write("first.bas", "FILE_OPEN_WRITE 1,\"log.txt\"\r\nFILE_WRITELN 1,\"first\"\r\nPRINT \"one\"\r\nCHAIN \"second\"\r\n");
  Write("second.bas",
        "FILE_OPEN_APPEND 1,\"log.txt\"\r\nFILE_WRITELN 1,\"second\"\r\nPRINT \"two\"\r\nFILE_CLOSE 99\r\n");
  const e2e::Outcome run = e2e::Run_To_End({e2e::Bin("veltriane"), "first.bas"}, Unattended());
  // FILE_CLOSE 99 is out of range and nothing traps it, so the exit status is 1 although both
  // programs did their work.
  EXPECT_EQ(run.status, 1) << "the second program ends with an untrapped error";
  EXPECT_EQ(run.out, "one\ntwo\n");
  EXPECT_EQ(Slurp("log.txt"), "first\r\nsecond\r\n");
}

TEST_F(Resources, ATerminationSignalKeepsWhatWasWritten) {
  // The line is written before "ready" is printed, so once the test sees "ready" the line is
  // already in the channel. The endless loop then makes sure that only the signal can end the run.
  Write("loop.bas",
        "DIM I\r\nFILE_OPEN_WRITE 1,\"log.txt\"\r\nFILE_WRITELN 1,\"line\"\r\nPRINT \"ready\"\r\nLABEL L\r\nL:\r\n"
        "I = I + 1\r\nGOTO L\r\n");
  e2e::Child c({e2e::Bin("veltriane"), "loop.bas"}, Unattended());
  ASSERT_TRUE(c.Wait_Output("ready", 10000)) << c.Err();
  ::kill(c.Pid(), SIGTERM);
  ASSERT_TRUE(c.Wait_Exit(10000));
  // The shell's convention for death by a signal: 128 + 15 = 143.
  EXPECT_EQ(c.Status(), 128 + SIGTERM);
  EXPECT_EQ(Slurp("log.txt"), "line\r\n");
}

}  // namespace
}  // namespace vel::test
