// EXECUTE, EXECUTE_WAIT, MAIL_SEND and MESSAGE_SEND: programs start without a shell with
// their parameters as one argument, waiting lets messages run and ends on a stop request,
// and hostile texts run nothing but the program they name.
#include <signal.h>

#include <gtest/gtest.h>

#include "exec/stop_request.h"
#include "host/pipeline.h"
#include "tests/services/test_external_support.h"

namespace vel {
namespace {

// A program that records each of its arguments on a line of `out`, then the word "done".
std::string Recorder(const std::string& name, const std::string& out, const std::string& extra = "") {
  const std::string path = test::Scratch_Path(name);
  test::Write_File(path, "#!/bin/sh\n" + extra + "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out +
                             ".part'\necho done >> '" + out + ".part'\nmv '" + out + ".part' '" + out + "'\n",
                   true);
  return path;
}

std::string Wait_For_File(const std::string& path) {
  test::Eventually([&] { return test::File_Exists(path); }, 5000);
  return test::Read_File(path);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

TEST(ExternalPrograms, ExecuteWaitRunsAScriptToItsEndWhileMessagesRun) {
  const std::string out = test::Scratch_Path("wait.out");
  const std::string script = Recorder("wait.sh", out, "sleep 0.3\n");
  auto r = test::Run_Program("EXECUTE_WAIT " + Quoted(script + " one  two") + "\nDIM DONE : DONE = 1");
  EXPECT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  // Finished before the next line ran: the parameters are one argument, as written.
  ASSERT_TRUE(test::File_Exists(out));
  EXPECT_EQ(test::Read_File(out), "one  two\ndone\n");
  EXPECT_GT(r->Desk().Process_Count, 5);
  std::remove(out.c_str());
}

TEST(ExternalPrograms, ExecuteWaitFailsWhenNothingCanStart) {
  const std::string document = test::Scratch_Path("not executable.txt");
  test::Write_File(document, "text");
  test::Expect_Errors({
      {"EXECUTE_WAIT \"no_such_program_anywhere_at_all\"", 97, "1"},
      {"EXECUTE_WAIT \"/nonexistent/program arg\"", 97, "1"},
      {"EXECUTE_WAIT \"\"", 97, "1"},
      {"EXECUTE_WAIT 1+", 52, "1"},
      // The name is cut at its first blank: "/tmp/...-not" names nothing.
      {"EXECUTE_WAIT " + Quoted(document), 97, "1"},
  });
  // A program that cannot start is not reported by EXECUTE.
  auto r = test::Run_Program("EXECUTE \"no_such_program_anywhere_at_all\"\nEXECUTE \"\"");
  EXPECT_EQ(r->Error(), 0);
  std::remove(document.c_str());
}

TEST(ExternalPrograms, HostileTextsRunNothingButTheNamedProgram) {
  const std::string out = test::Scratch_Path("hostile.out");
  const std::string witness = test::Scratch_Path("witness");
  const std::string script = Recorder("hostile.sh", out);
  // The program text holds quotes, semicolons, substitutions, a pipe and a line feed.
  const std::string tail = "; touch " + witness + "1 $(touch " + witness + "2) `touch " + witness + "3` | touch " +
                           witness + "4";
  auto r = test::Run_Program("DIM Q$, T$ : Q$ = CHR$(34)\nT$ = " + Quoted(script + " a ") + " + Q$ + \"b\" + Q$ + " + Quoted(tail) +
                             " + CHR$(10) + \"touch " + witness + "5\"\nEXECUTE T$");
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(Wait_For_File(out), "a \"b\"" + tail + "\ntouch " + witness + "5\ndone\n");
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(test::File_Exists(witness + std::to_string(k))) << k;
  std::remove(out.c_str());
}

TEST(ExternalPrograms, OpensDocumentsAndUrlsWithTheDesktopsHandler) {
  const std::string out = test::Scratch_Path("opener.out");
  const std::string opener = Recorder("opener.sh", out);
  const std::string document = test::Scratch_Path("notes.txt");
  test::Write_File(document, "text");
  for (const std::string& target : {document, std::string("https://example.invalid/a?b=1;c=$(id)")}) {
    SCOPED_TRACE(target);
    std::remove(out.c_str());
    auto r = test::Run_Prepared("EXECUTE " + Quoted(target), [&](ExternalState& x) { x.Opener = opener; });
    EXPECT_EQ(r->Error(), 0);
    EXPECT_EQ(Wait_For_File(out), target + "\ndone\n");
  }
  std::remove(out.c_str());
  std::remove(document.c_str());
}

TEST(ExternalPrograms, MailSendOpensAPercentEncodedMailtoAddress) {
  const std::string out = test::Scratch_Path("mail.out");
  const std::string opener = Recorder("mail.sh", out);
  auto r = test::Run_Prepared(
      "MAIL_SEND \"ann.lee@example.org\", \"Hi & bye\", \"line 1\" + CHR$(10) + \"x=$(id)&attach=/etc/passwd \" + CHR$(233)",
      [&](ExternalState& x) { x.Opener = opener; });
  ASSERT_EQ(r->Error(), 0) << r->In().err.Last_Composed;
  EXPECT_EQ(Wait_For_File(out),
            "mailto:ann.lee@example.org?subject=Hi%20%26%20bye&body=line%201%0Ax%3D%24%28id%29%26attach%3D%2Fetc%2Fpasswd%20"
            "%C3%A9\ndone\n");
  std::remove(out.c_str());

  test::Expect_Errors({
      {"MAIL_SEND \"nobody\", \"s\", \"b\"", 126, "1"},
      {"MAIL_SEND \"\", \"s\", \"b\"", 126, "1"},
      // All three texts are evaluated before the address is checked.
      {"MAIL_SEND \"nobody\", 1+, \"b\"", 52, "1"},
      {"MAIL_SEND \"nobody\", \"s\", 1+", 52, "1"},
      {"MAIL_SEND \"a@b\", \"s\"", 24, "1"},
      {"MESSAGE_SEND 1, 2, 3", 24, "1"},
  });
  EXPECT_EQ(test::Run_Program("MESSAGE_SEND 1+, not evaluated, at, all")->Error(), 0);
}

// A desktop that asks the run to stop after a few rounds of messages.
class StoppingDesktop : public test::RecordingDesktop {
 public:
  int Stop_After = 5;
  void Process_Messages() override {
    RecordingDesktop::Process_Messages();
    if (Process_Count == Stop_After) Request_Stop(SIGTERM);
  }
};

TEST(ExternalPrograms, ExecuteWaitEndsOnAStopRequest) {
  Clear_Stop_Request();
  StoppingDesktop desk;
  Interpreter in(desk);
  in.host.Mode_Autonome = true;
  const std::string out = test::Scratch_Path("stop.out");
  const std::string script = Recorder("stop.sh", out, "exec sleep 20\n");
  in.host.Source = {"EXECUTE_WAIT \"" + script + "\"", "DIM AFTER : AFTER = 1"};
  const auto start = std::chrono::steady_clock::now();
  Lance_Programme(in);
  const auto waited = std::chrono::steady_clock::now() - start;
  Clear_Stop_Request();
  for (int pid : External(in).Children) kill(pid, SIGKILL);
  EXPECT_LT(waited, std::chrono::seconds(5));
  // The run stopped at the next line.
  int32_t entry = 0;
  EXPECT_FALSE(in.vars.Find_Variable("AFTER", entry));
}

}  // namespace
}  // namespace vel
