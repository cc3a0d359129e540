// A text file written line by line that reports every failure: it cannot be
// created, a write fails, or the data does not reach the disk when it is
// closed (a full disk shows only then).  Messages name the file and reason.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace flowdesk {

class TextFile {
 public:
  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Create or replace `name`, or append to it.  Throws FileError.
  void open(const std::string& name, bool append = false);
  // One line; the newline is added.  Throws FileError.
  void line(std::string_view text);
  // Flush and close.  Throws FileError; the file is closed either way.
  void close();
  const std::string& name() const { return name_; }

 private:
  [[noreturn]] void fail(const char* what, int err);
  std::FILE* file_ = nullptr;
  std::string name_;
};

}  // namespace flowdesk
