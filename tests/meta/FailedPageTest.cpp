/*
 * Checks how a failed attempt's death log is turned into one sentence for the player. FailureLine
 * gets the log, the attempt, the team's names and a table from cause to sentence; entries of other
 * attempts or of victims outside the team are passed over, and the first cause found in the table
 * wins. With no match the given fallback line is returned.
 */
#include <gtest/gtest.h>

#include "meta/FailedPage.h"

namespace ri {
namespace {

const std::vector<std::string> kTeam = {"rescuer0", "rescuer1", "Sufferer"};
// The keys are bare causes: "beast 1 (wolf)" matches through the kind in its parentheses, "fall"
// as it stands, and "wolf)" not at all.
const std::vector<FailureLineRow> kRows = {
    {"wolf", "Bitten by the wolf!"}, {"spear", "Speared!"}, {"fall", "Swept into the sea!"}};

TEST(FailureLine, NamesTheFirstKnownKillerOfTheAttempt) {
  const struct {
    const char* what;
    std::vector<DeathEntry> log;
    int attempt;
    const char* line;
  } kCases[] = {
      {"a beast reads by its kind", {{"rescuer0", "beast 1 (wolf)", 0}}, 0, "Bitten by the wolf!"},
      {"a plain cause stands for itself", {{"rescuer1", "fall", 2}}, 2, "Swept into the sea!"},
      {"the follower lost after the leader is bitten",
       {{"rescuer0", "beast 0 (wolf)", 0}, {"rescuer1", "lost", 0}}, 0, "Bitten by the wolf!"},
      {"an unknown cause before a known one", {{"rescuer1", "lost", 0}, {"rescuer0", "spear", 0}}, 0, "Speared!"},
      {"an earlier attempt's death is not this one's",
       {{"rescuer0", "spear", 0}, {"rescuer0", "fall", 1}}, 1, "Swept into the sea!"},
      {"a hazard's own death says nothing of the loss",
       {{"beast 0 (wolf)", "spear", 0}, {"rescuer0", "beast 1 (wolf)", 0}}, 0, "Bitten by the wolf!"},
      {"the sufferer bitten", {{"Sufferer", "beast 0 (wolf)", 0}}, 0, "Bitten by the wolf!"},
      {"nothing known", {{"rescuer0", "lost", 0}}, 0, "The rescue failed!"},
      {"no deaths at all", {}, 0, "The rescue failed!"},
      {"a lone parenthesis", {{"rescuer0", "wolf)", 0}}, 0, "The rescue failed!"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FailureLine(c.log, c.attempt, kTeam, kRows, "The rescue failed!"), c.line);
  }
}

}  // namespace
}  // namespace ri
