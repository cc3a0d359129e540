// Runs the real flowdesk binary as a user would, capturing what it prints.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace flowdesk::testing {

// How long a run may take to write the output after which it is interrupted.
constexpr std::chrono::seconds interrupt_timeout{30};

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Starts flowdesk with `args` without waiting, its standard output and
// error going to the files `out` and `err`; `file_limit` > 0 runs it under
// that file-size limit (a disk that fills up).  Returns its process id.
inline pid_t start_flowdesk(const std::vector<std::string>& args, const std::string& out,
                            const std::string& err, rlim_t file_limit = 0) {
  pid_t pid = fork();
  if (pid == 0) {
    std::freopen(out.c_str(), "w", stdout);
    std::freopen(err.c_str(), "w", stderr);
    if (file_limit > 0) {
      struct rlimit limit {};
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = file_limit;
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv{const_cast<char*>(FLOWDESK_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(FLOWDESK_BINARY, argv.data());
    _exit(127);
  }
  return pid;
}

// The exit status in a waitpid status (128 + the signal that ended it).
inline int exit_status(int wstatus) {
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

// Waits until the started flowdesk `pid` has written `bytes` bytes to the
// file `out`.  The program may end, or hang, before it has written that
// much: then the test says so instead of waiting for ever, and false comes
// back with the program ended (its waitpid status in `wstatus`).
inline bool wait_for_output(pid_t pid, const std::string& out, std::size_t bytes, int& wstatus) {
  namespace fs = std::filesystem;
  const auto deadline = std::chrono::steady_clock::now() + interrupt_timeout;
  std::error_code ec;
  while (fs::file_size(out, ec) < bytes || ec) {
    if (waitpid(pid, &wstatus, WNOHANG) == pid) {
      ADD_FAILURE() << "flowdesk ended before writing " << bytes << " bytes to " << out;
      return false;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "flowdesk wrote fewer than " << bytes << " bytes to " << out << " in "
                    << interrupt_timeout.count() << " s; killed";
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      return false;
    }
    usleep(1000);
  }
  return true;
}

// The exit status of a started flowdesk, once it has ended.
inline int wait_status(pid_t pid) {
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  return exit_status(wstatus);
}

// Outcome flowdesk with `args`, capturing its output; `interrupt_after` > 0 sends
// `stop_signal` once that many bytes of output have arrived; `file_limit` > 0
// as above.
inline Outcome flowdesk(const std::vector<std::string>& args, std::size_t interrupt_after = 0,
                 rlim_t file_limit = 0, int stop_signal = SIGINT) {
  Outcome run;
  const std::string out_name = "stdout.txt", err_name = "stderr.txt";
  const pid_t pid = start_flowdesk(args, out_name, err_name, file_limit);
  int wstatus = 0;
  if (interrupt_after == 0) {
    run.status = wait_status(pid);
  } else if (wait_for_output(pid, out_name, interrupt_after, wstatus)) {
    kill(pid, stop_signal);
    run.status = wait_status(pid);
  } else {
    run.status = exit_status(wstatus);
  }
  run.out = testing::read_all(out_name);
  run.err = testing::read_all(err_name);
  return run;
}

// A test in a fresh temporary folder that holds a copy of the shipped
// example as the case folder "case", the way a user's case folder is.
class ExampleCase : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory("case");
    std::filesystem::copy_file(std::filesystem::path(FLOWDESK_EXAMPLES_DIR) / "tube" / "PROB.INP",
                               "case/PROB.INP");
  }
  // Line NUMBER of case/PROB.INP replaced by TEXT.
  static void edit_line(int number, const std::string& text) {
    auto lines = read_lines("case/PROB.INP");
    lines.at(static_cast<std::size_t>(number - 1)) = text;
    std::ofstream out("case/PROB.INP");
    for (const std::string& l : lines) out << l << '\n';
  }
  TempDir dir;
};

}  // namespace flowdesk::testing
