// Ways to make writing fail that work for root as well (CI runs as root,
// and permissions do not stop root): a file-size limit stands in for a disk
// that fills up, /dev/full for one that is full, and /sys -- where nobody
// may create a file -- for a read-only directory when a directory made
// read-only would not hold.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace flowdesk::testing {

// RLIMIT_FSIZE for a scope: writes past `bytes` fail with EFBIG ("File too
// large").  SIGXFSZ is ignored meanwhile, as the program itself does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    struct rlimit small = old_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct rlimit old_ {};
  void (*old_handler_)(int) = SIG_DFL;
};

// A directory in which no file can be created: `name` (relative to the
// current directory) made read-only, or /sys for root.  Its reason is
// "Permission denied" either way.
class ReadOnlyDirectory {
 public:
  explicit ReadOnlyDirectory(const std::string& name) {
    if (geteuid() == 0) {
      path_ = "/sys";
      return;
    }
    path_ = name;
    mkdir(name.c_str(), 0555);
    chmod(name.c_str(), 0555);
  }
  ~ReadOnlyDirectory() {
    if (path_ != "/sys") chmod(path_.c_str(), 0755);
  }
  ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
  ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace flowdesk::testing
