#pragma once
// A full disk on demand. While a FullDisk is "full", every write of a database file (the store,
// its write-ahead log, its shared memory) opened since the first FullDisk was made fails as the
// operating system's "no space left on device" does, with SQLITE_FULL; reads go on. It works at
// SQLite's file layer, so the store sees exactly what a phone with a full disk gives it.
// Make the FullDisk before the store opens (a store opened earlier writes past it). Databases
// in memory never touch files: tests open a store in a folder.
namespace testing_support {

class FullDisk {
 public:
  FullDisk();   // installs the file layer once for the process (pass-through while not full)
  ~FullDisk();  // the disk has room again
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  void fill();  // from now on every write fails
  void free();  // writes work again
  // Writes refused since this object was made.
  int refusedWrites() const;

 private:
  int refusedAtStart_ = 0;
};

}  // namespace testing_support
