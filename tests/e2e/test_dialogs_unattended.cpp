// The file dialogs of the real interpreter run unattended: their settings are taken, no
// dialog is shown, each FILE_NAME$ answers "_" at once, and nothing else reaches the streams.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/e2e_process.h"

namespace vel {
namespace {

TEST(DialogsUnattended, SettingsAreTakenAndEveryDialogAnswersAtOnce) {
  e2e::Scratch scratch;
  const std::string program = scratch.Write(
      "dialogs.bas",
      "DIM A$,B$\nOPEN_DIALOG 1\nSAVE_DIALOG 2\n"
      "FILTER 1,\"Texts|*.txt;*.log|All files|*.*\"\nDIR_DIALOG 1,\"" + scratch.Dir() + "\"\n"
      "FILTER 2,\"Grids|*.grd\"\nDIR_DIALOG 2,\"/no/such/directory\"\n"
      "A$=FILE_NAME$(1)\nB$=FILE_NAME$(2)\nPRINT A$;\"|\";B$\nPRINT FILE_NAME$(1)\n");
  const e2e::Outcome r = e2e::Run_To_End({e2e::Bin("veltriane"), program}, {}, 20000);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "_|_\n_\n");
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace vel
