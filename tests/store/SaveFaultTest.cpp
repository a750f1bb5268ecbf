// Every system call of a save failed in turn, in a folder that takes new files and in one that takes none:
// the settings file then holds exactly its old bytes or exactly the new ones, and a save that kept the old
// ones says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "IniFile.h"
#include "SafeFileReplace.h"
#include "Settings.h"
#include "StoreTestFiles.h"

using namespace kobaltix;
using kobaltix::testing::ReadWholeFile;
using kobaltix::testing::TempDir;
using kobaltix::testing::WriteWholeFile;

namespace {

enum class FolderKind {
  Writable,
  RefusingNewFiles,  // every file the save would create is refused with EACCES, as by a chmod 555 folder
  Mode555,           // a real chmod 555 folder (which root ignores)
};

const char* Label(FolderKind kind) {
  switch (kind) {
    case FolderKind::Writable: return "writable folder";
    case FolderKind::RefusingNewFiles: return "folder refusing new files";
    case FolderKind::Mode555: return "chmod 555 folder";
  }
  return "";
}

struct Fault {
  const char* Label;
  SaveStep Step;
  int Errno;                  // what the call fails with (for a short write: what the next write fails with)
  bool Short = false;         // a write that puts out only half its bytes
  bool InPlaceOnly = false;   // a call only the in-place save makes
  bool TempFileOnly = false;  // a call only the save through a temporary file makes
};

const Fault Faults[] = {
    {"open fails (EIO)", SaveStep::Open, EIO},
    {"open refused (EACCES)", SaveStep::Open, EACCES},
    {"read fails (EIO)", SaveStep::Read, EIO, false, true},
    {"write fails (ENOSPC)", SaveStep::Write, ENOSPC},
    {"write fails (EIO)", SaveStep::Write, EIO},
    {"short write", SaveStep::Write, 0, true},
    {"short write, then a full disk", SaveStep::Write, ENOSPC, true},
    {"fsync fails (EIO)", SaveStep::Fsync, EIO},
    {"close fails (EIO)", SaveStep::Close, EIO},
    {"rename fails (EIO)", SaveStep::Rename, EIO, false, false, true},
    {"ftruncate fails (EIO)", SaveStep::Ftruncate, EIO, false, true},
};

// Fails the Nth call of the fault's kind once (counting every call of that kind the save makes, those that
// put the old bytes back included), and in a folder refusing new files refuses every file the save creates.
class Injector {
 public:
  Injector(const Fault& fault, int nth, bool refuseNewFiles)
      : Wanted(fault), Nth(nth), RefuseNewFiles(refuseNewFiles) {}

  int operator()(SaveCall& call) {
    if (FailNextWrite && call.Step == SaveStep::Write) {
      FailNextWrite = false;
      return Wanted.Errno;
    }
    if (call.Step == Wanted.Step && ++Seen == Nth) {
      Fired = true;
      if (!Wanted.Short) return Wanted.Errno;
      call.Bytes /= 2;
      FailNextWrite = Wanted.Errno != 0;
      return 0;
    }
    if (RefuseNewFiles && call.Step == SaveStep::Open && (call.OpenFlags & O_CREAT) != 0) return EACCES;
    return 0;
  }

  bool Fired = false;

 private:
  const Fault Wanted;
  const int Nth;
  const bool RefuseNewFiles;
  int Seen = 0;
  bool FailNextWrite = false;
};

// Values that differ from every start file's in every entry.
SettingsValues NewValues(size_t nameLength) {
  SettingsValues v;
  v.WindowTop = 120;
  v.WindowLeft = -30;
  v.PictureFolder = "/home/mio/写真/";
  for (size_t k = 0; k < v.Ranks.RankNames.size(); ++k) {
    v.Ranks.RankNames[k] = std::string(nameLength, static_cast<char>('a' + k));
    v.Ranks.RankScores[k] = 500 - static_cast<int32_t>(k);
  }
  v.Ranks.DefaultRankName = "ミオ";
  return v;
}

struct StartCase {
  const char* Label;
  std::string Old;  // the settings file before the save
  SettingsValues New;
};

std::vector<StartCase> StartCases() {
  std::string longNames = "[Position]\nxpos=1\nypos=2\n[Folder]\npict=/p/\n[Rank]\n";
  for (int k = 0; k < 10; ++k) {
    longNames += "name" + std::to_string(k) + "=" + std::string(300, static_cast<char>('A' + k)) + "\n";
    longNames += "score" + std::to_string(k) + "=" + std::to_string(9000 + k) + "\n";
  }
  longNames += "default=" + std::string(300, 'Z') + "\n";
  // The writer puts its text out in pieces of a mebibyte: this one takes two writes.
  std::string notes = "[Notes]\n";
  while (notes.size() < 1536 * 1024) notes += "; a line the player keeps in the settings file\n";
  return {
      {"the new file longer than the old", "[Rank]\nname0=old\nextra=keep\n", NewValues(5)},
      {"the new file shorter than the old", longNames, NewValues(2)},
      {"a file of 1.5 MiB, written in two pieces", notes + "[Rank]\nname0=old\n", NewValues(5)},
  };
}

size_t FilesIn(const std::string& dir) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

void SweepFaults(FolderKind kind) {
  for (const StartCase& start : StartCases()) {
    // What the save writes when nothing fails.
    std::string saved;
    {
      TempDir reference;
      WriteWholeFile(reference.Path("Kobaltix.ini"), start.Old);
      SaveSettings(reference.Dir(), start.New);
      saved = ReadWholeFile(reference.Path("Kobaltix.ini"));
      ASSERT_NE(saved, start.Old);
    }
    for (const Fault& fault : Faults) {
      const bool inPlace = kind != FolderKind::Writable;
      const bool made = !(fault.InPlaceOnly && !inPlace) && !(fault.TempFileOnly && inPlace);
      int fired = 0;
      for (int nth = 1;; ++nth) {
        SCOPED_TRACE(std::string(Label(kind)) + ", " + start.Label + ", " + fault.Label + ", call " +
                     std::to_string(nth));
        TempDir temp;
        const std::string path = temp.Path("Kobaltix.ini");
        WriteWholeFile(path, start.Old);
        if (kind == FolderKind::Mode555) {
          ASSERT_EQ(::chmod(temp.Dir().c_str(), 0555), 0);
        }

        Injector injector(fault, nth, kind == FolderKind::RefusingNewFiles);
        SetSaveFaultInjector([&injector](SaveCall& call) { return injector(call); });
        int reported = 0;
        bool told = false;
        try {
          SaveSettings(temp.Dir(), start.New);
        } catch (const IniWriteError& error) {
          told = true;
          reported = error.SystemError();
        }
        SetSaveFaultInjector(nullptr);
        if (!injector.Fired) break;
        ++fired;

        const std::string after = ReadWholeFile(path);
        ASSERT_TRUE(after == start.Old || after == saved)
            << "the file holds " << after.size() << " bytes: neither the old " << start.Old.size() << " nor the new "
            << saved.size();
        // The player is told exactly when the old file stayed.
        EXPECT_EQ(told, after == start.Old);
        if (told) {
          EXPECT_EQ(reported, fault.Errno) << std::strerror(reported);
        }
        EXPECT_EQ(FilesIn(temp.Dir()), 1u) << "a temporary file was left behind";
      }
      // A sweep that never reached its call would prove nothing; a call the save does not make is not made.
      EXPECT_EQ(fired > 0, made) << Label(kind) << ", " << start.Label << ", " << fault.Label;
    }
  }
}

TEST(SaveFaults, AWritableFolderKeepsTheOldFileOrTakesTheNewOneWhole) { SweepFaults(FolderKind::Writable); }

TEST(SaveFaults, AFolderRefusingNewFilesKeepsTheOldFileOrTakesTheNewOneWhole) {
  SweepFaults(FolderKind::RefusingNewFiles);
}

TEST(SaveFaults, AChmod555FolderKeepsTheOldFileOrTakesTheNewOneWhole) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a chmod 555 folder; the folder refusing new files stands in";
  SweepFaults(FolderKind::Mode555);
}

// In a folder that takes no new file, a failed save puts the old bytes back also when the new ones had
// already gone in whole: the file is never left shorter than the old one, nor empty.
TEST(SaveFaults, AFailureAfterTheNewBytesWentInPlacePutsTheOldOnesBack) {
  for (const SaveStep step : {SaveStep::Ftruncate, SaveStep::Fsync, SaveStep::Close}) {
    SCOPED_TRACE(static_cast<int>(step));
    TempDir temp;
    const std::string old = "[Rank]\nname0=" + std::string(2000, 'o') + "\n";
    WriteWholeFile(temp.Path("Kobaltix.ini"), old);
    const Fault fault{"", step, EIO};
    Injector injector(fault, 1, true);
    SetSaveFaultInjector([&injector](SaveCall& call) { return injector(call); });
    EXPECT_THROW(SaveSettings(temp.Dir(), NewValues(1)), IniWriteError);
    SetSaveFaultInjector(nullptr);
    EXPECT_TRUE(injector.Fired);
    EXPECT_EQ(ReadWholeFile(temp.Path("Kobaltix.ini")), old);
  }
}

// A folder that takes no new file and holds no settings file: nothing can be saved, and the reason is the
// folder's refusal.
TEST(SaveFaults, AFolderRefusingNewFilesWithoutTheFileNamesTheRefusal) {
  TempDir temp;
  Injector injector(Fault{"", SaveStep::Rename, EIO}, 1, true);
  SetSaveFaultInjector([&injector](SaveCall& call) { return injector(call); });
  try {
    SaveSettings(temp.Dir(), NewValues(1));
    ADD_FAILURE() << "the save should fail";
  } catch (const IniWriteError& error) {
    EXPECT_EQ(error.SystemError(), EACCES);
  }
  SetSaveFaultInjector(nullptr);
  EXPECT_EQ(FilesIn(temp.Dir()), 0u);
}

}  // namespace
