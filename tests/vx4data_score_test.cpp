// `vx4data score`: the score record of one profile of a profile file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "profile/users_file.h"
#include "scratch_folder.h"
#include "screens/highscore.h"

namespace fs = std::filesystem;

namespace {

// Holds one run of the data tool: the exit status, or -1 when the shell did not exit normally, and
// everything it printed, standard output and standard error mixed.
struct TToolRun {
  int status;
  std::string out;
};

TToolRun Score(const TScratchFolder& scratch, const std::string& arguments) {
  const std::string command = "'" VX4_BINARY_DIR "/vx4data' score --in '" + scratch.path().string() + "' " + arguments +
                              " >'" + (scratch / "out").string() + "' 2>&1";
  // std::system returns a wait status, so WIFEXITED and WEXITSTATUS are needed to get the tool's
  // own exit code out of it.
  const int raw = std::system(command.c_str());
  std::ifstream in(scratch / "out", std::ios::binary);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
}

}  // namespace

TEST(DataToolScore, PrintsTheRecordOfTheChosenProfile) {
  TScratchFolder scratch("tool_score");
  // The global profile list is swapped for the two test profiles only while the file is written,
  // then put back, so later tests see their own list.
  const std::vector<UserPtr> kept = users;
  users.clear();
  for (const char* name : {"Ivan", "Katya"}) {
    UserPtr user = CreateUser();
    user->name = name;
    users.push_back(user);
  }
  // Katya gets values that differ from a new profile's, so the record has to carry them: face 7,
  // hardcore, two failed missions and award bit 36, which needs a 64-bit shift.
  users[1]->face = 7;
  users[1]->hardcore = 1;
  users[1]->stats.failedMissions = 2;
  users[1]->awardBits = int64_t{1} << 36;
  // A copy is taken before the list is restored, so the expected strings come from the same
  // profile that the file holds.
  const TUser katya = *users[1];
  ASSERT_TRUE(SaveUsers((scratch / "users.sav").string()));
  users = kept;

  // The index is zero-based, so 1 picks Katya.
  const TToolRun run = Score(scratch, "users.sav 1");
  ASSERT_EQ(run.status, 0) << run.out;
  // The output must be exactly one JSON line whose two strings match what the in-process functions
  // make of the saved profile.
  EXPECT_EQ(run.out,
            "{\"scoreString\":\"" + ScoreString(katya) + "\",\"protected\":\"" + ProtectedScore(katya) + "\"}\n");
  EXPECT_NE(run.out.find("7|Katya|1|"), std::string::npos);

  // Index 2 lies past the two profiles. It fails with status 1, and the message states how many
  // profiles the file holds.
  const TToolRun past = Score(scratch, "users.sav 2");
  EXPECT_EQ(past.status, 1);
  EXPECT_NE(past.out.find("holds 2 profiles"), std::string::npos) << past.out;
  // A non-numeric index is a usage error (2), while a missing file is a run failure (1).
  EXPECT_EQ(Score(scratch, "users.sav x").status, 2);
  EXPECT_EQ(Score(scratch, "none.sav 0").status, 1);
}

// A profile's floats damaged to infinity and not-a-number dump as null, so
// the dump stays JSON any reader takes.
TEST(DataToolScore, DumpWritesNullForValuesJsonCannotHold) {
  TScratchFolder scratch("tool_dump_nan");
  const std::vector<UserPtr> kept = users;
  users = {CreateUser()};
  users[0]->name = "Ivan";
  users[0]->plane.FQ = std::numeric_limits<float>::infinity();
  users[0]->plane.VH = -std::numeric_limits<float>::infinity();
  users[0]->plane.WPH = std::numeric_limits<float>::quiet_NaN();
  ASSERT_TRUE(SaveUsers((scratch / "users.sav").string()));
  users = kept;
  const std::string command = "'" VX4_BINARY_DIR "/vx4data' dump --in '" + scratch.path().string() +
                              "' users users.sav >'" + (scratch / "out").string() + "' 2>&1";
  // A nonzero exit here would mean the dump refused the damaged profile instead of writing it.
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(scratch / "out", std::ios::binary);
  const std::string out(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(out.find("\"FQ\":null"), std::string::npos) << out;
  EXPECT_NE(out.find("\"VH\":null"), std::string::npos) << out;
  EXPECT_NE(out.find("\"WPH\":null"), std::string::npos) << out;
  // No "inf" or "nan" text may appear anywhere in the dump. The profile name "Ivan" holds neither.
  for (const char* bad : {"inf", "nan"}) EXPECT_EQ(out.find(bad), std::string::npos) << out;
}
