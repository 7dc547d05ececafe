// Outputs that cannot be written (a full device) are reported: the first
// failure of each in one line, and the run exits non-zero at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/core/Log.h"
#include "platform/data/TempDir.h"
#include "app/RunGame.h"

namespace ri {
namespace {

TEST(WriteFailure, AFullDeviceIsReportedOnceAndFailsTheRun) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  test::TempDir dir;
  struct Case {
    const char* option;
    const char* says;
  } const cases[] = {
      {"--log-file", "Cannot write the log file /dev/full"},
      {"--service-log", "Cannot write the service log /dev/full"},
      {"--trace", "Cannot write the trace /dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    {
      log::Capture logs;
      EXPECT_EQ(test::RunGameInProcess({"sim", "--frames", "120", c.option, "/dev/full"}), 1);
      EXPECT_EQ(logs.CountErrors("Cannot write the"), 1);
      EXPECT_TRUE(logs.HasError(c.says)) << (logs.Errors().empty() ? "" : logs.Errors().back());
    }
    // The same output on a plain file: nothing to report.
    log::Capture logs;
    EXPECT_EQ(test::RunGameInProcess({"sim", "--frames", "120", c.option, dir / "out.txt"}), 0);
    EXPECT_EQ(logs.CountErrors("Cannot write the"), 0);
  }
  log::SetFile("");
}

}  // namespace
}  // namespace ri
