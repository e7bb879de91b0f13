#include "platform/rtl/StoreFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/rtl/PathNamesInternal.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/Streams.h"

namespace vx {

namespace {

String ErrnoText(int Err) { return std::strerror(Err); }

using pathnames::BaseNameOf;
using pathnames::DirectoryOf;

String JoinName(const String& Dir, const String& Name) { return Dir == "/" ? "/" + Name : Dir + "/" + Name; }

bool RealPath(const String& Name, String& Real) {
  char* r = ::realpath(Name.c_str(), nullptr);
  if (!r) return false;
  Real = r;
  std::free(r);
  return true;
}

std::mutex& HookMutex() {
  static std::mutex M;
  return M;
}

TStoreSaveHook& SaveHook() {
  static TStoreSaveHook H;
  return H;
}

std::atomic<unsigned> BackupCounter{0};

// The process id in a temporary name ".<Base>.<pid>.<n>.tmp" (as
// TAtomicFileWriter makes them), 0 when Entry is no such name.
pid_t TempOwner(const String& Entry, const String& Base) {
  const String prefix = "." + Base + ".";
  if (Entry.size() <= prefix.size() + 4 || Entry.compare(0, prefix.size(), prefix) != 0 ||
      Entry.compare(Entry.size() - 4, 4, ".tmp") != 0)
    return 0;
  const String middle = Entry.substr(prefix.size(), Entry.size() - prefix.size() - 4);  // "<pid>.<n>"
  const std::size_t dot = middle.find('.');
  if (dot == 0 || dot == String::npos || dot + 1 == middle.size()) return 0;
  long pid = 0;
  for (std::size_t i = 0; i < middle.size(); ++i) {
    const char c = middle[i];
    if (i == dot) continue;
    if (c < '0' || c > '9') return 0;
    if (i < dot) {
      pid = pid * 10 + (c - '0');
      if (pid > INT_MAX) return 0;
    }
  }
  return static_cast<pid_t>(pid);
}

bool ProcessGone(pid_t Pid) { return ::kill(Pid, 0) != 0 && errno == ESRCH; }

// Removes the temporary files of RealName's saves (and of its backup) whose
// process no longer runs. Called under the lock; a failure only leaves them.
void RemoveStaleTemps(const String& RealName) {
  const String dir = DirectoryOf(RealName);
  const String base = BaseNameOf(RealName);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const pid_t self = ::getpid();
  while (const struct dirent* e = ::readdir(d)) {
    const String entry = e->d_name;
    pid_t owner = TempOwner(entry, base);
    if (owner == 0) owner = TempOwner(entry, base + ".bak");
    if (owner > 0 && owner != self && ProcessGone(owner)) ::unlink(JoinName(dir, entry).c_str());
  }
  ::closedir(d);
}

// Makes "<RealName>.bak" the file that is at RealName now: a second name for
// the same file when the file system allows it, else a copy.
void KeepBackupOf(const String& RealName) {
  const String backup = RealName + ".bak";
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%d.%u.tmp", static_cast<int>(::getpid()), BackupCounter.fetch_add(1));
  const String temp = JoinName(DirectoryOf(RealName), "." + BaseNameOf(backup) + suffix);
  if (::link(RealName.c_str(), temp.c_str()) == 0) {
    if (::rename(temp.c_str(), backup.c_str()) == 0) return;
    const int err = errno;
    ::unlink(temp.c_str());
    throw EFCreateError(SFCreateErrorEx, {backup, ErrnoText(err)});
  }
  if (errno == ENOENT) return;  // nothing to keep yet
  String old;
  if (ReadStoreFile(RealName, old)) SaveFileAtomically(backup, old);
}

}  // namespace

String StoreFileRealName(const String& FileName) {
  String name = FileName;
  if (name.empty()) return name;
  if (name[0] != '/') {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd)) name = JoinName(cwd, name);
  }
  // Links that point to files not made yet are followed by hand.
  for (int hop = 0; hop < 40; ++hop) {
    String real;
    if (RealPath(name, real)) return real;
    struct stat st;
    if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      char target[PATH_MAX];
      const ssize_t n = ::readlink(name.c_str(), target, sizeof target - 1);
      if (n <= 0) return name;
      const String t(target, static_cast<std::size_t>(n));
      name = t[0] == '/' ? t : JoinName(DirectoryOf(name), t);
      continue;
    }
    String dir;
    if (RealPath(DirectoryOf(name), dir)) return JoinName(dir, BaseNameOf(name));
    return name;
  }
  return name;
}

TStoreFileLock::TStoreFileLock(const String& AFileName)
    : FRealName(StoreFileRealName(AFileName)), FLockName(FRealName + ".lock") {
  // The lock file is removed on release, so a lock may be won on a file that
  // is no longer the one at the path: then try again.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const int fd = ::open(FLockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) throw EFCreateError(SFCreateErrorEx, {FLockName, ErrnoText(errno)});
    while (::flock(fd, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      throw EFCreateError(SFCreateErrorEx, {FLockName, ErrnoText(err)});
    }
    struct stat held, now;
    if (::fstat(fd, &held) == 0 && ::lstat(FLockName.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
        held.st_ino == now.st_ino) {
      FHandle = fd;
      RemoveStaleTemps(FRealName);
      return;
    }
    ::close(fd);
  }
  throw EFCreateError(SFCreateErrorEx, {FLockName, ErrnoText(EAGAIN)});
}

TStoreFileLock::~TStoreFileLock() {
  ::unlink(FLockName.c_str());
  ::close(FHandle);
}

bool ReadStoreFile(const String& FileName, String& Data) {
  Data.clear();
  const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw EFOpenError(SFOpenErrorEx, {FileName, ErrnoText(errno)});
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    throw EFOpenError(SFOpenErrorEx, {FileName, ErrnoText(err)});
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      Data.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      const int err = errno;
      ::close(fd);
      Data.clear();
      throw EFOpenError(SFOpenErrorEx, {FileName, ErrnoText(err)});
    }
  }
  ::close(fd);
  return true;
}

void SaveStoreFile(const String& FileName, const String& Data, bool KeepBackup) {
  TStoreSaveHook hook;
  {
    std::lock_guard<std::mutex> g(HookMutex());
    hook = SaveHook();
  }
  const String real = StoreFileRealName(FileName);
  TAtomicFileWriter w(real);
  w.WriteBuffer(Data.data(), static_cast<Int64>(Data.size()));
  if (hook) hook(FileName);
  if (KeepBackup) KeepBackupOf(real);
  w.Commit();
}

void WriteFileAtomically(const String& FileName, const std::function<void(TStream* Stream)>& Write) {
  TAtomicFileWriter w(FileName);
  Write(&w);
  w.Commit();
}

void SetStoreSaveHook(const TStoreSaveHook& Hook) {
  std::lock_guard<std::mutex> g(HookMutex());
  SaveHook() = Hook;
}

}  // namespace vx
