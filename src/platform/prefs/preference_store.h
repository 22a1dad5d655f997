// The persistent preference store: named text, integer and float entries that survive restarts.
//
// Entries live in memory; reads never touch the disk. Changes are remembered and written to an SQLite
// file (WAL, synchronous=FULL) in one transaction by Commit, which the frame loop calls at the end of
// every frame and on quit (see PrefsSystem). A crash therefore loses at most the changes of the frame
// it happened in, and a transaction is either wholly in the file or not at all.
//
// A file that SQLite says is not a database or is damaged (or that fails its integrity check) is
// renamed aside (with its WAL), never deleted; the problem is logged and a fresh file is started. A
// file that only cannot be written or read now (a full disk, an I/O error, a busy, read-only or
// unreadable file or folder) stays where it is: its entries are read where possible and this run's
// changes stay in memory. Either way the game still runs, and canSave() tells it whether its
// progress reaches the disk.
//
// All calls come from the main thread; there is no locking.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "platform/core/current_instance.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velorand::prefs {

// One entry's value. The alternative's index is its kind in the file: 0 text, 1 integer, 2 float.
using Value = std::variant<std::string, int32_t, float>;

// A store that cannot be read (read-only opening only; a read-write store recovers instead).
class PrefsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class OpenMode {
  kReadWrite,  // creates the file when missing; recovers from a broken file
  // For inspection: never creates or moves the file or changes its entries (SQLite may still add its
  // -wal and -shm companions beside an existing file); throws PrefsError when the file cannot be read.
  kReadOnly,
};

class PreferenceStore {
 public:
  // A store in memory only, for tests and tools.
  PreferenceStore();
  explicit PreferenceStore(std::filesystem::path file, OpenMode mode = OpenMode::kReadWrite);
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  // Commits what is still pending.
  ~PreferenceStore();

  // The store game code reaches through PlayerPrefs: the most recently opened store still alive.
  // Current() throws std::logic_error when no store is open.
  static PreferenceStore& Current();
  static PreferenceStore* FindCurrent();

  // Setting an entry replaces it whatever its kind was. Setting the value it already has is no change.
  void SetString(std::string_view name, std::string_view value);
  void SetInt(std::string_view name, int32_t value);
  void SetFloat(std::string_view name, float value);
  // The entry's value, or `fallback` when it is absent or of another kind.
  std::string GetString(std::string_view name, std::string_view fallback = {}) const;
  int32_t GetInt(std::string_view name, int32_t fallback = 0) const;
  float GetFloat(std::string_view name, float fallback = 0) const;
  // The entry itself, or nullptr; valid until the entry is next changed or deleted.
  const Value* Find(std::string_view name) const;
  bool HasKey(std::string_view name) const;
  void DeleteKey(std::string_view name);
  // How many times an entry was looked up (Find and HasKey), for benchmarks that count reads.
  uint64_t lookups() const { return lookups_; }

  // Every entry, in no particular order.
  void ForEach(const std::function<void(const std::string& name, const Value& value)>& visit) const;
  size_t size() const { return entries_.size(); }

  // Writes every change since the last commit in one transaction. On failure nothing is lost: the
  // changes stay pending for the next commit, and the first failure of a run of them is logged.
  // True when nothing is left pending.
  bool Commit();
  bool hasPendingChanges() const { return !pending_.empty(); }

  // Whether changes reach a file (false for a memory store, or one whose file could not be used).
  bool persistent() const { return db_ != nullptr; }
  // Opened for writing, but the file could only be read (a read-only file or folder, a full disk):
  // the entries are the saved ones, and changes stay in memory for this run.
  bool savesLost() const { return readOnlyFallback_; }
  // Whether this run's changes reach the save: false when a file was asked for but cannot be written
  // (opened read-only or in memory instead), and while commits fail for more than a moment (a full
  // disk, a file that became unwritable). True again once a commit gets through.
  bool canSave() const { return file_.empty() || readOnly_ || (db_ && !commitBlocked_); }
  const std::filesystem::path& file() const { return file_; }
  // Where a broken file was moved when this store opened; empty when nothing was moved.
  const std::filesystem::path& movedAsideTo() const { return movedAside_; }

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using EntryMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;
  enum class OpenResult { kOk, kBroken, kUnavailable };

  void Set(std::string_view name, Value value);
  void RequireWritable() const;
  void OpenReadWrite();
  OpenResult TryOpen(bool readOnly, std::string& problem, bool immutable = false);
  OpenResult TryOpenForReading(std::string& problem);
  OpenResult LoadEntries(std::string& problem);
  void CloseDatabase();
  bool MoveAside(std::string& problem);

  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  bool readOnly_ = false;
  bool readOnlyFallback_ = false;
  EntryMap entries_;
  std::unordered_set<std::string, NameHash, std::equal_to<>> pending_;  // changed or deleted names
  bool commitFailing_ = false;
  bool commitBlocked_ = false;  // the last commit failed for longer than a moment (see canSave)
  mutable uint64_t lookups_ = 0;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;

  // Linked in once the store is open, so a store that failed to open never becomes current.
  std::optional<CurrentInstance<PreferenceStore>> current_;
};

// Static access to the current store for game code, which holds no reference to the world or the store.
class PlayerPrefs {
 public:
  PlayerPrefs() = delete;
  static void SetString(std::string_view name, std::string_view value) {
    PreferenceStore::Current().SetString(name, value);
  }
  static void SetInt(std::string_view name, int32_t value) { PreferenceStore::Current().SetInt(name, value); }
  static void SetFloat(std::string_view name, float value) {
    PreferenceStore::Current().SetFloat(name, value);
  }
  static std::string GetString(std::string_view name, std::string_view fallback = {}) {
    return PreferenceStore::Current().GetString(name, fallback);
  }
  static int32_t GetInt(std::string_view name, int32_t fallback = 0) {
    return PreferenceStore::Current().GetInt(name, fallback);
  }
  static float GetFloat(std::string_view name, float fallback = 0) {
    return PreferenceStore::Current().GetFloat(name, fallback);
  }
  static bool HasKey(std::string_view name) { return PreferenceStore::Current().HasKey(name); }
  static void DeleteKey(std::string_view name) { PreferenceStore::Current().DeleteKey(name); }
  // Commits now instead of at the end of the frame.
  static bool Save() { return PreferenceStore::Current().Commit(); }
};

}  // namespace velorand::prefs
