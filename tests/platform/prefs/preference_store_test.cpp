/*
 * Checks a preference store backed by an SQLite file: what survives reopening, when changes are
 * written, and how it copes with files that are damaged, locked, unwritable or opened read-only. A
 * test typically writes through one store, lets it close at the end of a scope, which also writes
 * pending changes, and opens the file again to see what really arrived. Faults come from a
 * replaceable VFS, from files broken beforehand or from a second SQLite connection. The collected
 * log lines show whether a problem was reported.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <limits>

#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs_system.h"
#include "support/faulty_vfs.h"
#include "support/process.h"
#include "support/world_fixture.h"

namespace velorand::prefs {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public testing::WorldTest {
 protected:
  fs::path File() const { return dir.path() / kPrefsFileName; }
  // Searches all lines collected so far, so tests that loop over cases clear logLines first;
  // otherwise a message from an earlier case would match.
  bool Logged(std::string_view fragment) const {
    for (const std::string& line : logLines)
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }
  testing::TempDir dir;
};

// Goes straight to SQLite, bypassing the store, to make a file with a layout the store did not
// create. A failed ASSERT leaves only this helper, not the calling test.
void Exec(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(PrefsTest, EntriesKeepTheirKindAndExactValueAcrossReopening) {
  // The smallest positive float; any flush to zero on the way to the file and back would lose it.
  const float denormal = std::numeric_limits<float>::denorm_min();
  {
    PreferenceStore store(File());
    store.SetString("greeting", "سلام\tworld\n");
    store.SetString("empty", "");
    store.SetInt("min", std::numeric_limits<int32_t>::min());
    store.SetInt("max", std::numeric_limits<int32_t>::max());
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("negativeZero", -0.0f);
    store.SetFloat("denormal", denormal);
    store.SetInt("retyped", 5);
    // Writing another kind under the same name replaces the entry, so the name counts once and its
    // old number is gone.
    store.SetString("retyped", "now text");
    store.SetInt("gone", 1);
    ASSERT_TRUE(store.Commit());
    store.DeleteKey("gone");
    store.SetInt("unsaved", 3);
    store.DeleteKey("unsaved");  // set and deleted between two commits: never reaches the file
  }
  PreferenceStore store(File());
  // Ten names were used; "gone" and "unsaved" were deleted. The deletion of "gone" was never
  // committed explicitly, so closing the store must have written it.
  EXPECT_EQ(store.size(), 8u);
  EXPECT_EQ(store.GetString("greeting"), "سلام\tworld\n");
  // An empty string is a stored value; HasKey tells it apart from a missing key.
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("tenth")), std::bit_cast<uint32_t>(0.1f));
  // Compares bits because -0.0f == 0.0f is true and would hide a lost sign.
  EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("negativeZero")), std::bit_cast<uint32_t>(-0.0f));
  EXPECT_EQ(store.GetFloat("denormal"), denormal);
  // A typed read of another kind gives the fallback.
  EXPECT_EQ(store.GetInt("retyped", 7), 7);
  EXPECT_EQ(store.GetString("retyped"), "now text");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST_F(PrefsTest, ChangesReachTheFileAtTheEndOfTheFrameAndOnQuit) {
  PrefsSystem& system = OpenForGame(world, dir.path());
  EXPECT_EQ(&OpenForGame(world, dir.path()), &system);
  // Opens a separate read-only store on each call, so it sees what has been written and not the
  // live store's pending values. The fallback -1 means the entry is not in the file yet.
  auto onDisk = [&](std::string_view name) {
    return PreferenceStore(File(), OpenMode::kReadOnly).GetInt(name, -1);
  };

  PlayerPrefs::SetInt("Bank", 100);
  EXPECT_EQ(onDisk("Bank"), -1);
  Step();
  EXPECT_EQ(onDisk("Bank"), 100);
  EXPECT_FALSE(system.store().hasPendingChanges());

  PlayerPrefs::SetInt("Bank", 100);  // the same value again is no change
  EXPECT_FALSE(system.store().hasPendingChanges());
  PlayerPrefs::SetInt("Bank", 40);
  // No frame runs after the last change, so the shutdown itself has to write it.
  world.Shutdown();
  EXPECT_EQ(onDisk("Bank"), 40);
}

TEST_F(PrefsTest, BrokenFilesAreMovedAsideKeptAndAFreshStoreStarts) {
  const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
      {"not a database", [](const fs::path& f) { std::ofstream(f) << std::string(4096, 'x'); }},
      {"truncated",
       [](const fs::path& f) {
         {
           // The inner scope closes the store before the file is cut. The 2000 values of 100
           // characters make it large enough that halving it loses real content.
           PreferenceStore store(f);
           for (int i = 0; i < 2000; ++i)
             store.SetString("key" + std::to_string(i), std::string(100, 'v'));
         }
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
      {"another layout", [](const fs::path& f) { Exec(f, "CREATE TABLE entries(name TEXT PRIMARY KEY)"); }},
      {"a folder in its place", [](const fs::path& f) { fs::create_directory(f); }},
      {"with a stale WAL",
       [](const fs::path& f) {
         std::ofstream(f) << std::string(4096, 'x');
         // SQLite looks for a database's log under this name, so a leftover has to move away
         // together with the broken file instead of staying beside the fresh one.
         std::ofstream(f.string() + "-wal") << "old log";
       }},
  };
  for (auto& [what, breakIt] : cases) {
    SCOPED_TRACE(what);
    testing::TempDir caseDir;
    const fs::path file = caseDir.path() / kPrefsFileName;
    breakIt(file);
    // Recorded before the store opens, because opening is what moves the files.
    const bool hadWal = fs::exists(file.string() + "-wal");
    logLines.clear();
    {
      PreferenceStore store(file);
      ASSERT_FALSE(store.movedAsideTo().empty());
      EXPECT_TRUE(fs::exists(store.movedAsideTo()));
      if (hadWal) {
        EXPECT_TRUE(fs::exists(store.movedAsideTo().string() + "-wal"));
      }
      EXPECT_TRUE(store.persistent());
      EXPECT_EQ(store.size(), 0u);
      EXPECT_TRUE(Logged(store.movedAsideTo().string()));
      store.SetInt("fresh", 1);
    }
    // A second opening shows that the replacement is a sound database, not moved aside in its
    // turn, and that its entry was written on closing.
    PreferenceStore reopened(file);
    EXPECT_TRUE(reopened.movedAsideTo().empty());
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
  }
}

// Every file in the folder other than the save and its companions: what was moved aside.
std::vector<fs::path> MovedAside(const fs::path& folder) {
  // Goes by the ".broken-" part of the name, which the save itself and its -wal and -shm
  // companions lack.
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".broken-") != std::string::npos) found.push_back(entry.path());
  return found;
}

TEST_F(PrefsTest, ASaveThatOnlyCannotBeWrittenNowStaysWhereItIsAndSaysSo) {
  struct Case {
    const char* what;
    std::function<void(testing::FaultyVfs&)> fault;
    bool readable;  // whether the saved entries can still be read
  };
  const Case cases[] = {
      // A full disk cannot grow the WAL index or write a page.
      {"a full disk",
       [](testing::FaultyVfs& v) { v.writeError = SQLITE_FULL, v.shmError = SQLITE_IOERR_SHMSIZE; }, true},
      {"a file the player may not write", [](testing::FaultyVfs& v) { v.openReadOnly = true; }, true},
      {"a file that cannot be opened", [](testing::FaultyVfs& v) { v.openError = SQLITE_CANTOPEN; }, false},
      {"a disk that fails to read", [](testing::FaultyVfs& v) { v.readError = SQLITE_IOERR_READ; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir caseDir;
    const fs::path file = caseDir.path() / kPrefsFileName;
    {
      PreferenceStore healthy(file);
      healthy.SetInt("Bank", 30000);
      healthy.SetString("CAR_Selected", "3");
    }
    const auto sizeBefore = fs::file_size(file);
    logLines.clear();
    {
      // Declared before the store so that it is destroyed after it, and given its fault before the
      // store opens the file.
      testing::FaultyVfs vfs;
      c.fault(vfs);
      PreferenceStore store(file);
      EXPECT_TRUE(store.movedAsideTo().empty());
      EXPECT_TRUE(MovedAside(caseDir.path()).empty());
      EXPECT_FALSE(store.canSave());
      // When the file cannot be read the store starts empty, so the lookup falls back to 0.
      EXPECT_EQ(store.GetInt("Bank"), c.readable ? 30000 : 0);
      EXPECT_TRUE(Logged("will not be saved")) << "and the log says why";
      // The run goes on in memory; its changes never reach the file.
      store.SetInt("Bank", 1);
      store.Commit();
      // Cleared while the store is still open, so its closing runs on a healthy disk. Even then
      // the value 1 must not replace the saved 30000.
      vfs.Clear();
    }
    EXPECT_EQ(fs::file_size(file), sizeBefore);
    // An equal size alone would not prove equal content, so the entries are read back too.
    PreferenceStore later(file);
    EXPECT_TRUE(later.canSave());
    EXPECT_EQ(later.GetInt("Bank"), 30000) << "the save is whole once the disk is well again";
    EXPECT_EQ(later.GetString("CAR_Selected"), "3");
  }
}

TEST_F(PrefsTest, ACommitThatKeepsFailingSaysTheProgressCannotBeSavedUntilOneGetsThrough) {
  const std::pair<const char*, int> cases[] = {{"a full disk", SQLITE_FULL},
                                               {"a write error", SQLITE_IOERR_WRITE}};
  for (auto [what, error] : cases) {
    SCOPED_TRACE(what);
    testing::TempDir caseDir;
    const fs::path file = caseDir.path() / kPrefsFileName;
    // Starts without a fault, so the first commit succeeds and the store is known to work before
    // writing begins to fail.
    testing::FaultyVfs vfs;
    PreferenceStore store(file);
    store.SetInt("Bank", 100);
    ASSERT_TRUE(store.Commit());
    EXPECT_TRUE(store.canSave());

    vfs.writeError = error;
    store.SetInt("Bank", 200);
    EXPECT_FALSE(store.Commit());
    EXPECT_FALSE(store.canSave());
    // The failed value stays pending, which lets the later commit succeed without setting it
    // again.
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_TRUE(store.persistent()) << "the file is still the save";

    vfs.Clear();
    EXPECT_TRUE(store.Commit());
    EXPECT_TRUE(store.canSave());
    PreferenceStore reader(file, OpenMode::kReadOnly);
    EXPECT_EQ(reader.GetInt("Bank"), 200);
  }
}

TEST_F(PrefsTest, AFileThatCannotBeUsedAtAllLeavesAMemoryStore) {
  // An ordinary file stands where the path needs a folder, so no database can be created below it,
  // nor can anything be moved aside to make room.
  std::ofstream(dir.path() / "plainfile") << "in the way";
  PreferenceStore store(dir.path() / "plainfile" / kPrefsFileName);
  EXPECT_FALSE(store.persistent());
  EXPECT_FALSE(store.canSave());
  EXPECT_TRUE(Logged("will not be saved"));
  store.SetInt("still", 2);
  EXPECT_EQ(store.GetInt("still"), 2);
  // A memory store reports success although nothing reaches a disk; canSave is what tells the two
  // apart.
  EXPECT_TRUE(store.Commit());
}

TEST_F(PrefsTest, ReadOnlyStoresNeverCreateMoveOrChangeAFile) {
  // A missing file reads as an empty store and is not created by looking at it.
  EXPECT_EQ(PreferenceStore(File(), OpenMode::kReadOnly).size(), 0u);
  EXPECT_FALSE(fs::exists(File()));

  std::ofstream(File()) << std::string(4096, 'x');
  // Where a writable store would move the broken file aside and start afresh, a read-only one
  // throws and leaves the file as it is.
  EXPECT_THROW(PreferenceStore(File(), OpenMode::kReadOnly), PrefsError);
  EXPECT_EQ(fs::file_size(File()), 4096u);

  fs::remove(File());
  // The temporary store closes at the end of this statement, so the entry is in the file before
  // the read-only store opens.
  PreferenceStore(File()).SetInt("a", 1);
  PreferenceStore readOnly(File(), OpenMode::kReadOnly);
  EXPECT_EQ(readOnly.GetInt("a"), 1);
  EXPECT_THROW(readOnly.SetInt("a", 2), std::logic_error);
  EXPECT_THROW(readOnly.DeleteKey("a"), std::logic_error);
}

TEST_F(PrefsTest, PlayerPrefsReachTheMostRecentStoreStillOpen) {
  // With no store open there is nothing to read from, and the call throws instead of returning a
  // default.
  EXPECT_THROW(PlayerPrefs::GetInt("a"), std::logic_error);
  auto outer = std::make_unique<PreferenceStore>();
  PlayerPrefs::SetInt("a", 1);
  auto inner = std::make_unique<PreferenceStore>();
  // The newest store hides the older one completely: a key missing here is not looked up in the
  // outer store.
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  auto innermost = std::make_unique<PreferenceStore>();
  inner.reset();  // closed out of order: the chain skips it
  EXPECT_EQ(&PreferenceStore::Current(), innermost.get());
  // The middle store is already gone, so the current one must become the outer store and not the
  // destroyed neighbour.
  innermost.reset();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  outer.reset();
  EXPECT_EQ(PreferenceStore::FindCurrent(), nullptr);
}

TEST_F(PrefsTest, AFailedCommitKeepsTheChangesForTheNextOne) {
  PreferenceStore store(File());
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Commit());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, whereas a plain BEGIN would wait until the first
  // write and leave the store free to commit.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
            SQLITE_OK);  // holds the write lock
  store.SetInt("a", 2);
  store.SetInt("b", 3);
  EXPECT_FALSE(store.Commit());
  EXPECT_TRUE(store.hasPendingChanges());
  // Unlike a full disk or a write error, a lock leaves canSave true, even though the commit failed
  // and its changes are still pending.
  EXPECT_TRUE(store.canSave()) << "a lock held for a moment is no reason to alarm the player";
  EXPECT_TRUE(Logged("cannot lock"));
  // Every later frame tries again without waiting for the other process, and says so only once.
  for (int frame = 0; frame < 5; ++frame)
    EXPECT_FALSE(store.Commit());
  // Six commits have failed by now, the first one and five in the loop, yet the message may appear
  // only once.
  EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                          [](const std::string& l) { return l.find("cannot lock") != std::string::npos; }),
            1);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // Once the lock is released, a single commit writes both changes held since the first failure.
  EXPECT_TRUE(store.Commit());
  PreferenceStore reader(File(), OpenMode::kReadOnly);
  EXPECT_EQ(reader.GetInt("a"), 2);
  EXPECT_EQ(reader.GetInt("b"), 3);
}

}  // namespace
}  // namespace velorand::prefs
