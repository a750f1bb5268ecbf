// The portable and installed layouts: where settings, default pictures and the help page are, and the XDG
// configuration folder with $XDG_CONFIG_HOME set, unset, empty and relative.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "GamePaths.h"
#include "IniFile.h"
#include "Settings.h"
#include "StoreTestFiles.h"

using namespace kobaltix;
using kobaltix::testing::TempDir;
using kobaltix::testing::WriteWholeFile;

namespace fs = std::filesystem;

namespace {

// A prefix in a temp folder: <root>/usr/bin for the executable, optionally <root>/usr/share/kobaltix, and a
// home folder <root>/home.
class Prefix {
 public:
  explicit Prefix(bool withData) {
    fs::create_directories(Bin());
    if (withData) fs::create_directories(Temp.Path("usr/share/kobaltix"));
    fs::create_directories(Home());
  }
  std::string Bin() const { return Temp.Dir() + "usr/bin/"; }
  std::string Data() const { return Temp.Dir() + "usr/share/kobaltix/"; }
  std::string Home() const { return Temp.Dir() + "home"; }
  std::string Path(const std::string& name) const { return Temp.Path(name); }

 private:
  TempDir Temp;
};

// Sets an environment variable (or unsets it for nullopt) for the guard's lifetime.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, std::optional<std::string> value) : Name(name) {
    if (const char* old = std::getenv(name)) Old = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~EnvironmentVariable() {
    if (Old)
      ::setenv(Name, Old->c_str(), 1);
    else
      ::unsetenv(Name);
  }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  const char* Name;
  std::optional<std::string> Old;
};

// Runs the test body in another current directory, and returns to the old one.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string& dir) : Old(fs::current_path()) { fs::current_path(dir); }
  ~CurrentDirectory() { fs::current_path(Old); }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  fs::path Old;
};

void ExpectPortable(const GamePaths& paths, const std::string& dir) {
  EXPECT_EQ(paths.Layout, GameLayout::Portable);
  EXPECT_EQ(paths.SettingsFile, dir + "Kobaltix.ini");
  EXPECT_EQ(paths.DefaultPictureFolder, dir + "pict/");
  EXPECT_EQ(paths.HelpFolder, dir + "help/");
}

}  // namespace

TEST(GamePaths, AGameFolderWithHelpBesideTheExecutableIsPortable) {
  for (bool withData : {false, true}) {
    SCOPED_TRACE(withData);
    Prefix prefix(withData);
    fs::create_directories(prefix.Bin() + "help");
    ExpectPortable(FindGamePaths(prefix.Bin(), "../share/kobaltix", "/xdg", prefix.Home()), prefix.Bin());
  }
}

TEST(GamePaths, WithoutHelpOrSharedDataTheGameStaysPortable) {
  Prefix prefix(false);
  ExpectPortable(FindGamePaths(prefix.Bin(), "../share/kobaltix", nullptr, prefix.Home()), prefix.Bin());
}

struct ConfigCase {
  const char* Name;
  const char* XdgConfigHome;      // nullptr: unset
  const char* SettingsUnderRoot;  // relative to the temp root
};

void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.Name; }

class InstalledSettings : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(InstalledSettings, FollowTheXdgRules) {
  Prefix prefix(true);
  const ConfigCase& c = GetParam();
  // An absolute value is given as a path under the temp root; a relative one is passed as it is.
  const std::string xdg = c.XdgConfigHome == nullptr || c.XdgConfigHome[0] != '/'
                              ? std::string(c.XdgConfigHome == nullptr ? "" : c.XdgConfigHome)
                              : prefix.Path(c.XdgConfigHome + 1);
  const GamePaths paths = FindGamePaths(prefix.Bin(), "../share/kobaltix",
                                        c.XdgConfigHome == nullptr ? nullptr : xdg.c_str(), prefix.Home());
  EXPECT_EQ(paths.Layout, GameLayout::Installed);
  EXPECT_EQ(paths.SettingsFile, prefix.Path(c.SettingsUnderRoot));
  // The shared folder is named without the detour through bin/.
  EXPECT_EQ(paths.DefaultPictureFolder, prefix.Data() + "pict/");
  EXPECT_EQ(paths.HelpFolder, prefix.Data() + "help/");
}

INSTANTIATE_TEST_SUITE_P(Cases, InstalledSettings,
                         ::testing::Values(ConfigCase{"Set", "/config", "config/kobaltix/Kobaltix.ini"},
                                           ConfigCase{"SetWithSlash", "/config/", "config/kobaltix/Kobaltix.ini"},
                                           ConfigCase{"Unset", nullptr, "home/.config/kobaltix/Kobaltix.ini"},
                                           ConfigCase{"Empty", "", "home/.config/kobaltix/Kobaltix.ini"},
                                           ConfigCase{"Relative", "config", "home/.config/kobaltix/Kobaltix.ini"},
                                           ConfigCase{"RelativeDot", "./config", "home/.config/kobaltix/Kobaltix.ini"}),
                         [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.Name); });

// The game's own entry reads the environment and finds the data folder the build installs.
TEST(GamePaths, TheEnvironmentAndTheBuildsDataFolderDecide) {
  Prefix prefix(true);
  {
    EnvironmentVariable xdg("XDG_CONFIG_HOME", prefix.Path("xdg"));
    EnvironmentVariable home("HOME", prefix.Home());
    const GamePaths paths = FindGamePaths(prefix.Bin());
    EXPECT_EQ(paths.Layout, GameLayout::Installed);
    EXPECT_EQ(paths.SettingsFile, prefix.Path("xdg/kobaltix/Kobaltix.ini"));
  }
  {
    EnvironmentVariable xdg("XDG_CONFIG_HOME", "relative");
    EnvironmentVariable home("HOME", prefix.Home());
    EXPECT_EQ(FindGamePaths(prefix.Bin()).SettingsFile, prefix.Home() + "/.config/kobaltix/Kobaltix.ini");
  }
  {
    // Without $HOME the password database names the home folder.
    EnvironmentVariable xdg("XDG_CONFIG_HOME", std::nullopt);
    EnvironmentVariable home("HOME", std::nullopt);
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(FindGamePaths(prefix.Bin()).SettingsFile,
              (fs::path(user->pw_dir) / ".config/kobaltix/Kobaltix.ini").lexically_normal().string());
  }
}

// A game folder started from another folder opens its own help/, as an installed game does; a help/ in the
// current folder still comes first, page by page.
TEST(GamePaths, HelpIsTheCurrentFoldersPageElseTheGamesOwn) {
  Prefix prefix(true);
  fs::create_directories(prefix.Path("with/help"));
  WriteWholeFile(prefix.Path("with/help/help.htm"), "<html></html>");
  WriteWholeFile(prefix.Path("with/help/other.htm"), "<html></html>");
  fs::create_directories(prefix.Path("without"));
  const GamePaths installed = FindGamePaths(prefix.Bin(), "../share/kobaltix", nullptr, prefix.Home());
  const GamePaths portable = PortablePaths(prefix.Bin());
  struct Case {
    const char* Current;
    const GamePaths& Paths;
    const char* Page;
    std::string Expected;
  };
  const Case cases[] = {
      {"without", installed, "help.htm", prefix.Data() + "help/help.htm"},
      {"without", portable, "help.htm", prefix.Bin() + "help/help.htm"},
      {"with", installed, "help.htm", "./help/help.htm"},
      {"with", portable, "help.htm", "./help/help.htm"},
      {"with", portable, "other.htm", "./help/other.htm"},
      {"with", installed, "third.htm", prefix.Data() + "help/third.htm"},
      {"with", portable, "third.htm", prefix.Bin() + "help/third.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Current << " " << c.Page << " " << c.Paths.SettingsFile);
    CurrentDirectory cd(prefix.Path(c.Current));
    EXPECT_EQ(HelpPageToOpen(c.Paths, c.Page), c.Expected);
  }
  // Without a name, the page is help.htm.
  CurrentDirectory cd(prefix.Path("without"));
  EXPECT_EQ(HelpPageToOpen(portable), prefix.Bin() + "help/help.htm");
}

// Installed, the first save creates the configuration folders (private to the user) and nothing is written
// beside the executable; the next run reads the file back.
TEST(GamePaths, InstalledSettingsCreateTheirFolderOnTheFirstSave) {
  Prefix prefix(true);
  const GamePaths paths = FindGamePaths(prefix.Bin(), "../share/kobaltix", nullptr, prefix.Home());
  SettingsValues values = LoadSettings(paths);
  EXPECT_EQ(values.PictureFolder, prefix.Data() + "pict/");
  EXPECT_FALSE(fs::exists(prefix.Home() + "/.config"));

  values.WindowTop = 7;
  SaveSettings(paths, values);
  EXPECT_EQ(LoadSettings(paths).WindowTop, 7);
  for (const char* folder : {"/.config", "/.config/kobaltix"}) {
    struct stat st {};
    ASSERT_EQ(::stat((prefix.Home() + folder).c_str(), &st), 0) << folder;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
  EXPECT_TRUE(fs::is_empty(prefix.Bin()));
}

TEST(GamePaths, AnInstalledSaveThatCannotMakeItsFolderNamesTheFile) {
  Prefix prefix(true);
  // A file where a folder should be stops even root.
  WriteWholeFile(prefix.Path("blocked"), "");
  const std::string xdg = prefix.Path("blocked/config");
  const GamePaths paths = FindGamePaths(prefix.Bin(), "../share/kobaltix", xdg.c_str(), prefix.Home());
  try {
    SaveSettings(paths, SettingsValues{});
    ADD_FAILURE() << "saving below a file should fail";
  } catch (const IniWriteError& e) {
    EXPECT_EQ(std::string(e.what()), xdg + "/kobaltix/Kobaltix.ini に書き込めません");
  }
}
