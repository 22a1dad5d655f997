// An SQLite file system that passes everything to the real one except the faults a test switches on:
// a full disk, I/O errors, files that open read-only or not at all. Tests run as root, for whom file
// permissions change nothing, so faults come from here instead. While one lives it is the default
// file system of every connection opened in the process. A connection may outlive it (a world that
// closes its store after the test's locals are gone): it then simply sees no more faults.
#pragma once

#include <sqlite3.h>

#include <cstring>

namespace velorand::testing {

class FaultyVfs {
 public:
  // 0 passes the call through; otherwise the call fails with this SQLite result code.
  int openError = 0;          // opening a main database file
  int writeError = 0;         // every write, to any file (SQLITE_FULL: the disk is full)
  int readError = 0;          // every read of a main database file
  int shmError = 0;           // mapping the WAL index (a full disk cannot grow it)
  bool openReadOnly = false;  // main database files open read-only, as a file the user may not write

  FaultyVfs() {
    Shim& shim = TheShim();
    if (!shim.real) {
      shim.real = sqlite3_vfs_find(nullptr);
      shim.vfs = *shim.real;
      shim.vfs.zName = "velorand-faulty";
      shim.vfs.szOsFile = static_cast<int>(sizeof(File)) + shim.real->szOsFile;
      shim.vfs.xOpen = &Open;
    }
    shim.active = this;
    sqlite3_vfs_register(&shim.vfs, 1);
  }
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;
  ~FaultyVfs() {
    TheShim().active = nullptr;
    sqlite3_vfs_unregister(&TheShim().vfs);
  }

  void Clear() { openError = writeError = readError = shmError = 0, openReadOnly = false; }

 private:
  // The file system SQLite holds on to lives for the whole process; the faults live with the object.
  struct Shim {
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    FaultyVfs* active = nullptr;
  };
  static Shim& TheShim() {
    static Shim shim;
    return shim;
  }
  static const FaultyVfs& Faults() {
    static const FaultyVfs kHealthy{0};
    return TheShim().active ? *TheShim().active : kHealthy;
  }
  explicit FaultyVfs(int) {}  // the faults of no test: every call passes through

  struct File {
    sqlite3_file base;
    bool mainDb;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
  static sqlite3_file* Real(sqlite3_file* f) { return Of(f).real(); }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const FaultyVfs& faults = Faults();
    sqlite3_vfs* real = TheShim().real;
    File& f = Of(file);
    std::memset(&f, 0, sizeof f);
    f.mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    if (f.mainDb && faults.openError) return faults.openError;
    if (f.mainDb && faults.openReadOnly)
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = real->xOpen(real, name, f.real(), flags, outFlags);
    if (f.real()->pMethods) f.base.pMethods = &kMethods;
    return rc;
  }

  static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
  static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    if (Of(f).mainDb && Faults().readError) return Faults().readError;
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
  }
  static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (Faults().writeError) return Faults().writeError;
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
  }
  static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
  }
  static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
  static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
  static int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
  }
  static int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
  }
  static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
  }
  static int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    if (Faults().shmError) return Faults().shmError;
    return Real(f)->pMethods->xShmMap(Real(f), page, pageSize, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
  }
  // Version 2: no memory-mapped reads, so that every read passes Read.
  static constexpr sqlite3_io_methods kMethods = {2,
                                                  &Close,
                                                  &Read,
                                                  &Write,
                                                  &Truncate,
                                                  &Sync,
                                                  &FileSize,
                                                  &Lock,
                                                  &Unlock,
                                                  &CheckReservedLock,
                                                  &FileControl,
                                                  &SectorSize,
                                                  &DeviceCharacteristics,
                                                  &ShmMap,
                                                  &ShmLock,
                                                  &ShmBarrier,
                                                  &ShmUnmap,
                                                  nullptr,
                                                  nullptr};
};

}  // namespace velorand::testing
