#include "platform/prefs/preference_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/core/log.h"

namespace velorand::prefs {
namespace {

// How long opening waits for another process (the prefs command, say) to release the file. Commits
// never wait: a frame's commit that finds the file locked keeps its changes for a later frame.
constexpr int kBusyMillis = 1000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries("
    " name TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"  // the index of the Value alternative: 0 text, 1 integer, 2 float
    " value NOT NULL"
    ") WITHOUT ROWID";

bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  // Floats compare by their bits, so that writing NaN again, or -0 over 0, is seen correctly.
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof fb) == 0;
  }
  return a == b;
}

// Only SQLite's own verdict that the file is not a database, or a damaged one, makes a file broken.
// Every other failure (a full disk, an I/O error, a busy, locked, read-only or unreadable file) says
// nothing against the save itself: it stays where it is, and this run cannot write it.
bool SaysBroken(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return true;
    default:
      return false;
  }
}

// Another process holds the file for a moment; a later commit will get through.
bool IsMomentary(int rc) {
  return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

}  // namespace

PreferenceStore::PreferenceStore() {
  current_.emplace(*this);
}

PreferenceStore::PreferenceStore(std::filesystem::path file, OpenMode mode)
    : file_(std::move(file)), readOnly_(mode == OpenMode::kReadOnly) {
  if (readOnly_) {
    std::error_code ec;
    if (std::filesystem::exists(file_, ec)) {
      std::string problem;
      if (TryOpenForReading(problem) != OpenResult::kOk) throw PrefsError(file_.string() + ": " + problem);
    } else if (ec) {
      throw PrefsError(file_.string() + ": " + ec.message());
    }
  } else {
    OpenReadWrite();
  }
  current_.emplace(*this);
}

PreferenceStore::~PreferenceStore() {
  if (!readOnly_) Commit();
  CloseDatabase();
}

PreferenceStore& PreferenceStore::Current() {
  PreferenceStore* current = CurrentInstance<PreferenceStore>::current();
  if (!current) throw std::logic_error("no preference store is open");
  return *current;
}

PreferenceStore* PreferenceStore::FindCurrent() {
  return CurrentInstance<PreferenceStore>::current();
}

// ------------------------------------------------------------------------------------------ entries

void PreferenceStore::RequireWritable() const {
  if (readOnly_) throw std::logic_error("the preference store " + file_.string() + " is open read-only");
}

void PreferenceStore::Set(std::string_view name, Value value) {
  RequireWritable();
  auto it = entries_.find(name);
  if (it != entries_.end()) {
    if (SameValue(it->second, value)) return;
    it->second = std::move(value);
  } else {
    entries_.emplace(std::string(name), std::move(value));
  }
  if (pending_.find(name) == pending_.end()) pending_.emplace(name);
}

void PreferenceStore::SetString(std::string_view name, std::string_view value) {
  Set(name, Value(std::in_place_index<0>, value));
}

void PreferenceStore::SetInt(std::string_view name, int32_t value) {
  Set(name, Value(std::in_place_index<1>, value));
}

void PreferenceStore::SetFloat(std::string_view name, float value) {
  Set(name, Value(std::in_place_index<2>, value));
}

const Value* PreferenceStore::Find(std::string_view name) const {
  ++lookups_;
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

std::string PreferenceStore::GetString(std::string_view name, std::string_view fallback) const {
  const Value* v = Find(name);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(fallback);
}

int32_t PreferenceStore::GetInt(std::string_view name, int32_t fallback) const {
  const Value* v = Find(name);
  const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : fallback;
}

float PreferenceStore::GetFloat(std::string_view name, float fallback) const {
  const Value* v = Find(name);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : fallback;
}

bool PreferenceStore::HasKey(std::string_view name) const {
  ++lookups_;
  return entries_.find(name) != entries_.end();
}

void PreferenceStore::DeleteKey(std::string_view name) {
  RequireWritable();
  auto it = entries_.find(name);
  if (it == entries_.end()) return;
  entries_.erase(it);
  if (pending_.find(name) == pending_.end()) pending_.emplace(name);
}

void PreferenceStore::ForEach(const std::function<void(const std::string&, const Value&)>& visit) const {
  for (const auto& [name, value] : entries_)
    visit(name, value);
}

// ------------------------------------------------------------------------------------------- commit

bool PreferenceStore::Commit() {
  if (pending_.empty()) return true;
  if (!db_) {
    // Memory only: there is nowhere to write to.
    pending_.clear();
    return true;
  }
  auto fail = [&](const char* what) {
    std::string message = sqlite3_errmsg(db_);
    const int rc = sqlite3_extended_errcode(db_);
    // A full disk or a file that has become unwritable keeps failing: the player is told (canSave()).
    // Another process holding the lock is only a frame's delay.
    if (!IsMomentary(rc)) commitBlocked_ = true;
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!commitFailing_)
      log::Error("preference store: cannot " + std::string(what) + " " + file_.string() + " (" + message +
                 "); the changes are kept and written again at the end of the next frame");
    commitFailing_ = true;
    return false;
  };

  // IMMEDIATE takes the write lock up front, so a busy file fails here and not half way through.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("lock");
  for (const std::string& name : pending_) {
    auto it = entries_.find(name);
    sqlite3_stmt* stmt = it != entries_.end() ? upsert_ : remove_;
    sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    if (it != entries_.end()) {
      const Value& value = it->second;
      sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
      if (const std::string* s = std::get_if<std::string>(&value))
        sqlite3_bind_text(stmt, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
      else if (const int32_t* i = std::get_if<int32_t>(&value))
        sqlite3_bind_int(stmt, 3, *i);
      else
        sqlite3_bind_double(stmt, 3, std::get<float>(value));  // a float widens to double exactly
    }
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) return fail("write to");
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit to");
  pending_.clear();
  if (commitFailing_) log::Info("preference store: writing to " + file_.string() + " works again");
  commitFailing_ = false;
  commitBlocked_ = false;
  return true;
}

// ------------------------------------------------------------------------------- opening the file

void PreferenceStore::OpenReadWrite() {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  std::string problem;
  OpenResult result = OpenResult::kBroken;
  // Something other than a file in the save's place (a folder, say) is no save: it goes aside.
  const auto status = std::filesystem::symlink_status(file_, ec);
  if (std::filesystem::exists(status) &&
      !std::filesystem::is_regular_file(std::filesystem::status(file_, ec)))
    problem = "not a file";
  else
    result = TryOpen(false, problem);
  if (result == OpenResult::kBroken) {
    if (MoveAside(problem)) {
      log::Warning("preference store: " + file_.string() + " could not be used (" + problem +
                   "); moved it to " + movedAside_.string() + " and started a fresh store");
      result = TryOpen(false, problem);
    } else {
      result = OpenResult::kUnavailable;
    }
  }
  if (result != OpenResult::kOk) {
    entries_.clear();
    // A save that cannot be written (a full disk, a read-only file or folder, another owner) still
    // holds the player's progress: read it, keep this run's changes in memory.
    std::string readProblem;
    // With no WAL beside it the file holds everything and is read as one that does not change: that
    // takes no lock and leaves no companion files behind (read-only ones, on a read-only file).
    // Nothing else writes it meanwhile: the data folder is this game's alone.
    const bool walless = std::filesystem::file_size(file_.string() + "-wal", ec) == 0 || ec;
    if (std::filesystem::exists(file_, ec) &&
        ((walless && TryOpen(true, readProblem, true) == OpenResult::kOk) ||
         TryOpenForReading(readProblem) == OpenResult::kOk)) {
      readOnlyFallback_ = true;
      log::Error("preference store: cannot write " + file_.string() + " (" + problem +
                 "); the saved progress is read, but this run's changes will not be saved");
      return;
    }
    entries_.clear();
    log::Error("preference store: cannot use " + file_.string() + " (" + problem +
               "); this run's settings and progress will not be saved");
  }
}

namespace {

// A file URI for SQLite, with the characters a URI gives meaning to escaped.
std::string FileUri(const std::filesystem::path& file, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      static const char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?" + query;
}

bool FolderWritable(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  return access(folder.c_str(), W_OK) == 0;
}

}  // namespace

PreferenceStore::OpenResult PreferenceStore::TryOpenForReading(std::string& problem) {
  OpenResult result = TryOpen(true, problem);
  // Reading a WAL file needs its companions, which SQLite cannot make in a folder that cannot be
  // written (nothing else can write there either) or on a full disk: the file is then read as one
  // that does not change. A WAL left by a crash is not seen that way; the game does not write this
  // run, so nothing of it is lost.
  if (result == OpenResult::kUnavailable || (result != OpenResult::kOk && !FolderWritable(file_))) {
    std::string immutableProblem;
    if (TryOpen(true, immutableProblem, true) == OpenResult::kOk) return OpenResult::kOk;
  }
  return result;
}

PreferenceStore::OpenResult PreferenceStore::TryOpen(bool readOnly, std::string& problem, bool immutable) {
  auto failWith = [&](int rc) {
    problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    CloseDatabase();
    entries_.clear();
    return SaysBroken(rc) ? OpenResult::kBroken : OpenResult::kUnavailable;
  };
  auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };

  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = immutable ? sqlite3_open_v2(FileUri(file_, "immutable=1").c_str(), &db_,
                                       flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr)
                     : sqlite3_open_v2(file_.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return failWith(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyMillis);
  // Closing a connection deletes the WAL, even one that belongs to a file found broken. Until the file
  // has passed its checks the WAL is kept, so that a broken file is moved aside whole.
  int keepWal = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);

  if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
    // SQLite opens a file it may not write read-only without saying so; it must not look writable.
    problem = "the file is read-only";
    CloseDatabase();
    return OpenResult::kUnavailable;
  }
  if (!readOnly) {
    // WAL keeps the file consistent through a crash at any moment; FULL makes each commit durable
    // through a power cut too. Commits are rare (only frames that changed something), so the extra
    // fsync is affordable.
    if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return failWith(rc);
    if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return failWith(rc);
  }

  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return failWith(rc);
  rc = sqlite3_step(check);
  std::string verdict =
      rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : std::string();
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return failWith(rc);
  if (verdict != "ok") {
    CloseDatabase();
    problem = "integrity check failed: " + verdict;
    return OpenResult::kBroken;
  }

  if (!readOnly) {
    if ((rc = exec(kCreateTable)) != SQLITE_OK) return failWith(rc);
  } else {
    sqlite3_stmt* has = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'entries'", -1,
                            &has, nullptr);
    if (rc != SQLITE_OK) return failWith(rc);
    rc = sqlite3_step(has);
    sqlite3_finalize(has);
    if (rc == SQLITE_DONE) {  // a database without our table holds no entries
      CloseDatabase();
      return OpenResult::kOk;
    }
    if (rc != SQLITE_ROW) return failWith(rc);
  }

  const OpenResult loaded = LoadEntries(problem);
  if (loaded != OpenResult::kOk) {
    CloseDatabase();
    entries_.clear();
    return loaded;
  }
  if (readOnly) {
    CloseDatabase();  // everything is in memory; holding the file open would serve nothing
    return OpenResult::kOk;
  }

  if ((rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries(name, kind, value) VALUES(?1, ?2, ?3)",
                               -1, &upsert_, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE name = ?1", -1, &remove_, nullptr)) !=
          SQLITE_OK)
    return failWith(rc);
  keepWal = 0;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
  sqlite3_busy_timeout(db_, 0);
  return OpenResult::kOk;
}

PreferenceStore::OpenResult PreferenceStore::LoadEntries(std::string& problem) {
  sqlite3_stmt* select = nullptr;
  if (int rc = sqlite3_prepare_v2(db_, "SELECT name, kind, value FROM entries", -1, &select, nullptr);
      rc != SQLITE_OK) {
    problem = std::string("unexpected layout: ") + sqlite3_errmsg(db_);
    // A table of another shape is not our save; failing to read the schema at all says nothing.
    return (rc & 0xFF) == SQLITE_ERROR || SaysBroken(rc) ? OpenResult::kBroken : OpenResult::kUnavailable;
  }
  int skipped = 0;
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* nameText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string name(nameText ? nameText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    const int kind = sqlite3_column_int(select, 1);
    const int storage = sqlite3_column_type(select, 2);
    if (kind == 0 && storage == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      entries_.insert_or_assign(std::move(name), Value(std::in_place_index<0>, text,
                                                       static_cast<size_t>(sqlite3_column_bytes(select, 2))));
    } else if (kind == 1 && storage == SQLITE_INTEGER && sqlite3_column_int64(select, 2) >= INT32_MIN &&
               sqlite3_column_int64(select, 2) <= INT32_MAX) {
      entries_.insert_or_assign(std::move(name),
                                Value(static_cast<int32_t>(sqlite3_column_int64(select, 2))));
    } else if (kind == 2 && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      entries_.insert_or_assign(std::move(name), Value(static_cast<float>(sqlite3_column_double(select, 2))));
    } else {
      // Only an outside hand writes such a row. It is left in the file, untouched, until the game
      // sets an entry of that name.
      ++skipped;
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    problem = sqlite3_errmsg(db_);
    return SaysBroken(rc) ? OpenResult::kBroken : OpenResult::kUnavailable;
  }
  if (skipped > 0)
    log::Warning("preference store: " + file_.string() + " has " + std::to_string(skipped) +
                 " entries of an unknown form; they are ignored");
  return OpenResult::kOk;
}

void PreferenceStore::CloseDatabase() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PreferenceStore::MoveAside(std::string& problem) {
  CloseDatabase();
  namespace fs = std::filesystem;
  const std::string base = file_.string() + ".broken-" + Timestamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
    target = base + "-" + std::to_string(n);
  // The WAL and its index belong to the broken file. Left behind, SQLite would replay the old WAL
  // into the fresh file, so they move with it, under the names SQLite expects next to the new name.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = file_.string() + suffix;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, target + suffix, ec);
    if (ec) {
      problem += "; moving it aside failed: " + ec.message();
      return false;
    }
  }
  movedAside_ = target;
  return true;
}

}  // namespace velorand::prefs
