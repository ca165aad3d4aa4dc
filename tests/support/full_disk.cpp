/*
 * Registers a copy of SQLite's default file layer as the new default and puts a thin wrapper
 * around each file it opens. Calls pass through the wrapper to the real file, but writes and
 * shared-memory growth look at one process-wide flag first and are refused while it is set.
 * FullDisk objects flip that flag and read a shared count of refusals.
 */
#include "support/full_disk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace testing_support {
namespace {

std::atomic<bool> gFull{false};
std::atomic<int> gRefused{0};
sqlite3_vfs* gReal = nullptr;
// SQLite keeps the pointer it is given at registration, so this must live as long as the process.
sqlite3_vfs gVfs;

// A file of the layer: the real file's handle follows it in the same block.
struct LayerFile {
  // Must stay the first member: SQLite hands back a pointer to this part, and real() casts it to
  // the whole LayerFile.
  sqlite3_file base;
  sqlite3_file* real;
};
sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<LayerFile*>(f)->real; }

int lClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int lRead(sqlite3_file* f, void* p, int n, sqlite3_int64 off) { return real(f)->pMethods->xRead(real(f), p, n, off); }
// Refuses before forwarding, so no byte of a refused write reaches the file.
int lWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
  if (gFull) {
    ++gRefused;
    return SQLITE_FULL;
  }
  return real(f)->pMethods->xWrite(real(f), p, n, off);
}
int lTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int lSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int lFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int lLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int lUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int lCheckReserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int lFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int lSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int lDeviceChars(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
// With extend 0 the call goes through even on a full disk, so regions that already exist can still
// be mapped.
int lShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  if (gFull && extend) {  // growing the shared memory needs room on the disk as well
    ++gRefused;
    return SQLITE_FULL;
  }
  return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int lShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void lShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int lShmUnmap(sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); }
int lFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
  return real(f)->pMethods->xFetch(real(f), off, n, out);
}
int lUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return real(f)->pMethods->xUnfetch(real(f), off, p); }

// The entries are matched by position, so their order must follow sqlite3_io_methods.
const sqlite3_io_methods kLayerMethods = {
    3,        lClose,      lRead,          lWrite,       lTruncate,   lSync,        lFileSize,
    lLock,    lUnlock,     lCheckReserved, lFileControl, lSectorSize, lDeviceChars, lShmMap,
    lShmLock, lShmBarrier, lShmUnmap,      lFetch,       lUnfetch};

int lOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* lf = reinterpret_cast<LayerFile*>(f);
  // The real handle starts right after the header, in the extra space szOsFile asks for.
  lf->real = reinterpret_cast<sqlite3_file*>(lf + 1);
  int rc = gReal->xOpen(gReal, name, lf->real, flags, outFlags);
  // The real layer leaves pMethods empty when it could not open: then so does this one.
  lf->base.pMethods = lf->real->pMethods ? &kLayerMethods : nullptr;
  return rc;
}

void install() {
  // Must run once only: a second lookup would find this layer as the default, and lOpen would then
  // call itself without end.
  static bool installed = [] {
    gReal = sqlite3_vfs_find(nullptr);
    gVfs = *gReal;
    gVfs.iVersion = std::min(gReal->iVersion, 3);
    // SQLite allocates this many bytes per file. With a 16-byte header and a real size of 120, it
    // is 136.
    gVfs.szOsFile = static_cast<int>(sizeof(LayerFile)) + gReal->szOsFile;
    gVfs.zName = "skybreak-full-disk";
    gVfs.xOpen = lOpen;
    // Everything else (delete, access, full path names, randomness, time) is the real layer's own.
    sqlite3_vfs_register(&gVfs, 1);
    return true;
  }();
  (void)installed;
}

}  // namespace

FullDisk::FullDisk() {
  install();
  // The count is never reset. Made at 5 and read at 8, an object reports 3.
  refusedAtStart_ = gRefused;
}
FullDisk::~FullDisk() { gFull = false; }
void FullDisk::fill() { gFull = true; }
void FullDisk::free() { gFull = false; }
int FullDisk::refusedWrites() const { return gRefused - refusedAtStart_; }

}  // namespace testing_support
