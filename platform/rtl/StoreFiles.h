#pragma once
// Store files: the small text files that INI files and the registry store
// keep settings in, and the housekeeping they share: one lock per file for
// its writers, reading the file whole, and replacing it atomically; and
// the routine that every other writer of a user's file saves through.
//
// A file is known by its real path: a name that reaches it through symbolic
// links (the file itself or a directory on the way) takes the same lock as
// its real name, and a save replaces the real file, so that writers going
// through a link and through the real path take turns and keep each other's
// changes.

#include <functional>

#include "platform/rtl/Exceptions.h"

namespace vx {

class TStream;

// FileName with every symbolic link resolved, also when the file (or the
// file a link points to) does not exist yet: then the directory is resolved
// and the last name kept. A name whose directory is missing comes back as
// it was, made absolute.
String StoreFileRealName(const String& FileName);

// Holds the exclusive lock of FileName's writers: an flock on
// "<real name>.lock", which is removed again when the lock is released. The
// lock file is never reached through a symbolic link: one planted in its
// place makes the lock fail. Raises EFCreateError when the lock file cannot
// be made.
//
// Taking the lock also removes the temporary files that saves of FileName
// left behind when their process was killed (a save in progress belongs to a
// live process and holds the lock, so it is never touched).
class TStoreFileLock {
 public:
  explicit TStoreFileLock(const String& AFileName);
  ~TStoreFileLock();
  TStoreFileLock(const TStoreFileLock&) = delete;
  TStoreFileLock& operator=(const TStoreFileLock&) = delete;

  // The real name of the locked file.
  const String& RealName() const { return FRealName; }

 private:
  String FRealName;
  String FLockName;
  int FHandle = -1;
};

// The whole file into Data: false when it does not exist (also when a
// directory on its path is missing or is a file); EFOpenError when it exists
// but cannot be read.
bool ReadStoreFile(const String& FileName, String& Data);

// Replaces FileName with Data atomically (see TAtomicFileWriter). Raises
// EFCreateError or EWriteError, leaving the old file whole. With KeepBackup
// the file that is replaced stays as "<FileName>.bak" (itself replaced
// atomically), so that going back to it is one rename.
void SaveStoreFile(const String& FileName, const String& Data, bool KeepBackup = false);

// Runs Write on a TAtomicFileWriter of FileName and commits it only after
// Write returned: when Write raises, the temporary file is removed, FileName
// is left as it was and the error passes on. Every writer of a user's file
// that makes its bytes as it goes (SaveToFile of a list, a graphic, a blob)
// saves through it.
void WriteFileAtomically(const String& FileName, const std::function<void(TStream* Stream)>& Write);

// For tests: called by SaveStoreFile with the file name once the new data is
// written to the temporary file and before it replaces the old file; an
// exception it raises makes the save fail. An empty hook removes it.
using TStoreSaveHook = std::function<void(const String& FileName)>;
void SetStoreSaveHook(const TStoreSaveHook& Hook);

}  // namespace vx
