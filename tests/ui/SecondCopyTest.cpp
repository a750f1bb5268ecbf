// One game per settings file, with real processes: a second copy on the same file (also by another path to
// it) asks the first to show itself and ends at once, writing nothing; a copy on another file runs beside it;
// a lock left by a killed copy stops no later one; without XDG_RUNTIME_DIR the lock lies in the temporary
// folder under the user's id. Each test gives the copies a home, runtime and temporary folder of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QDir>
#include <QRegularExpression>

#include "GameProcess.h"
#include "SingleInstance.h"
#include "TempFolder.h"

namespace kobaltix::testing {
namespace {

namespace fs = std::filesystem;

// A file from an earlier run, which a copy that ends in order rewrites with all its entries.
const std::string EarlierRun = "[Rank]\nname0=Ken\nscore0=7\n";

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

class SecondCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(BuiltGameFolder() / "kobaltix")) << BuiltGameFolder();
    for (const char* name : {"game", "other"}) {
      CopyGameFolder(Work / name);
      std::ofstream(Work / name / "Kobaltix.ini", std::ios::binary) << EarlierRun;
    }
    for (const char* name : {"run", "tmp"}) {
      fs::create_directories(Work / name);
      fs::permissions(Work / name, fs::perms::owner_all);
    }
  }

  GameEnvironment Environment(bool withRuntimeFolder = true) const {
    GameEnvironment environment{Work / "home", Work / "run", Work / "tmp"};
    if (!withRuntimeFolder) environment.RuntimeFolder.reset();
    return environment;
  }

  // Ends a running copy in order; true when it exited with status 0.
  static bool EndInOrder(pid_t pid) {
    ::kill(pid, SIGTERM);
    const std::optional<int> status = WaitForEnd(pid);
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  }

  // Runs a copy that should end by itself, and returns whether it exited with status 0. Left unanswered, a
  // later copy shows a box that nobody closes here, so ending at all means the first copy answered.
  static bool EndsByItselfWithStatusZero(pid_t pid) {
    const std::optional<int> status = WaitForEnd(pid);
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  }

  fs::path Ini(const char* folder) const { return Work / folder / "Kobaltix.ini"; }

  test::TempFolder Folder;
  const fs::path Work = Folder.Path();
};

TEST_F(SecondCopy, OnTheSameSettingsFileAsksTheFirstToShowItselfAndEndsWritingNothing) {
  const pid_t first = StartGame(Work / "game", Environment());
  ASSERT_TRUE(WaitUntilRunning(first));
  // The other folder's settings file is a link to the first's: the same file by another path.
  fs::remove(Ini("other"));
  fs::create_symlink("../game/Kobaltix.ini", Ini("other"));

  for (const char* folder : {"game", "other"}) {
    SCOPED_TRACE(folder);
    EXPECT_TRUE(EndsByItselfWithStatusZero(StartGame(Work / folder, Environment())));
    EXPECT_EQ(ReadWholeFile(Ini("game")), EarlierRun) << "the second copy wrote the settings file";
    EXPECT_TRUE(fs::is_symlink(Ini("other")));
    EXPECT_TRUE(CatchesShutdownSignals(first)) << "the first copy should run on";
  }
  ASSERT_TRUE(EndInOrder(first));
  const std::string saved = ReadWholeFile(Ini("game"));
  EXPECT_NE(saved.find("name0=Ken\nscore0=7\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[Position]"), std::string::npos) << saved;
  // The lock and the socket go with the copy that held them.
  EXPECT_TRUE(FilesIn(Work / "run").empty());
}

TEST_F(SecondCopy, OnAnotherSettingsFileStartsAsUsual) {
  const pid_t first = StartGame(Work / "game", Environment());
  ASSERT_TRUE(WaitUntilRunning(first));
  const pid_t other = StartGame(Work / "other", Environment());
  EXPECT_TRUE(WaitUntilRunning(other));
  EXPECT_TRUE(CatchesShutdownSignals(first));
  EXPECT_TRUE(EndInOrder(other));
  EXPECT_TRUE(EndInOrder(first));
  for (const char* folder : {"game", "other"}) {
    EXPECT_NE(ReadWholeFile(Ini(folder)).find("[Position]"), std::string::npos) << folder;
  }
}

TEST_F(SecondCopy, ALockLeftByAKilledCopyStopsNoLaterOne) {
  const pid_t killed = StartGame(Work / "game", Environment());
  ASSERT_TRUE(WaitUntilRunning(killed));
  ::kill(killed, SIGKILL);
  const std::optional<int> status = WaitForEnd(killed);
  ASSERT_TRUE(status && WIFSIGNALED(*status));
  ASSERT_EQ(FilesIn(Work / "run").size(), 2u) << "the killed copy's lock and socket should be left";

  const pid_t next = StartGame(Work / "game", Environment());
  EXPECT_TRUE(WaitUntilRunning(next));
  // And it answers later copies as the first.
  EXPECT_TRUE(EndsByItselfWithStatusZero(StartGame(Work / "game", Environment())));
  EXPECT_TRUE(EndInOrder(next));
}

TEST_F(SecondCopy, WithoutARuntimeFolderTheLockLiesInTheTemporaryFolderUnderTheUsersId) {
  const pid_t first = StartGame(Work / "game", Environment(false));
  ASSERT_TRUE(WaitUntilRunning(first));
  const QRegularExpression named(QStringLiteral("^kobaltix-%1-[0-9a-f]{32}\\.(lock|socket)$").arg(::getuid()));
  // Qt makes a runtime folder of its own there as well.
  std::vector<std::string> files;
  for (const std::string& file : FilesIn(Work / "tmp")) {
    if (file.rfind("kobaltix-", 0) == 0) files.push_back(file);
  }
  EXPECT_EQ(files.size(), 2u);
  for (const std::string& file : files) EXPECT_TRUE(named.match(QString::fromStdString(file)).hasMatch()) << file;
  EXPECT_TRUE(FilesIn(Work / "run").empty());

  EXPECT_TRUE(EndsByItselfWithStatusZero(StartGame(Work / "game", Environment(false))));
  EXPECT_EQ(ReadWholeFile(Ini("game")), EarlierRun);
  EXPECT_TRUE(EndInOrder(first));
  for (const std::string& file : FilesIn(Work / "tmp"))
    EXPECT_FALSE(named.match(QString::fromStdString(file)).hasMatch()) << file;
}

// The lock's name: one per settings file, whatever the path to it, in the runtime folder when there is one.
TEST(InstanceLock, IsNamedForTheSettingsFileInTheRuntimeFolderOrUnderTheUsersId) {
  test::TempFolder folder;
  const fs::path& work = folder.Path();
  fs::create_directories(work / "game");
  fs::create_directories(work / "run");
  std::ofstream(work / "game" / "Kobaltix.ini") << EarlierRun;
  fs::create_symlink("game/Kobaltix.ini", work / "linked.ini");
  const QString run = QString::fromStdString((work / "run").string());
  const QString temp = QStringLiteral("/some/temp");
  const std::string file = (work / "game" / "Kobaltix.ini").string();

  const QString lock = InstanceLockPath(file, run, temp, 1234);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(run) +
                                 QStringLiteral("/kobaltix-[0-9a-f]{32}\\.lock$"))
                  .match(lock)
                  .hasMatch())
      << lock.toStdString();
  EXPECT_EQ(InstanceSocketPath(lock), lock.chopped(4) + QStringLiteral("socket"));
  EXPECT_EQ(InstanceLockPath((work / "linked.ini").string(), run, temp, 1234), lock);
  EXPECT_EQ(InstanceLockPath((work / "game" / ".." / "game" / "Kobaltix.ini").string(), run, temp, 1234), lock);
  EXPECT_NE(InstanceLockPath((work / "other.ini").string(), run, temp, 1234), lock);
  // An installed game's first run: its folder does not exist yet, and the name holds all the same.
  EXPECT_EQ(
      InstanceLockPath((work / "config" / "kobaltix" / "Kobaltix.ini").string(), run, temp, 1234),
      InstanceLockPath((work / "game" / ".." / "config" / "kobaltix" / "Kobaltix.ini").string(), run, temp, 1234));

  // No usable runtime folder: unset, relative, or not a folder.
  const QString name = lock.mid(run.size() + int(sizeof("/kobaltix-") - 1));
  for (const QString& unusable : {QString(), QStringLiteral("run"), run + QStringLiteral("/missing")}) {
    SCOPED_TRACE(unusable.toStdString());
    EXPECT_EQ(InstanceLockPath(file, unusable, temp, 1234), temp + QStringLiteral("/kobaltix-1234-") + name);
  }
}

}  // namespace
}  // namespace kobaltix::testing
