// The exported field files as the readers students use see them: runs
// tests/support/read_fields.py under the Python that can import VTK (found
// when the build was configured) and collects what it printed.  No parser of
// ours reads our own writers.  A machine without that Python fails the test
// that needs it: the set-up script installs it, so its absence is a fault.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace flowdesk::testing {

struct ReadBack {
  bool ok = false;
  std::map<std::string, std::vector<double>> numbers;  // "x", "point:P", "field:NITER", "rows"
  std::map<std::string, std::string> texts;            // "NOTE", "header", "vectors"
  std::vector<std::vector<double>> rows;               // CSV rows, in file order
  std::vector<std::string> places;                     // CSV "where", in file order
  std::vector<std::string> datasets;                   // .pvd: "timestep time points file"

  // Component `c` of point (i, j), both from 0, of an array with `n` components.
  double point(const std::string& name, int i, int j, int c = 0, int n = 1) const {
    const std::vector<double>& x = numbers.at("x");
    return numbers.at("point:" + name).at((static_cast<std::size_t>(j) * x.size() +
                                           static_cast<std::size_t>(i)) * static_cast<std::size_t>(n) +
                                          static_cast<std::size_t>(c));
  }
};

// kind: "vtr", "pvd" or "csv".
inline ReadBack read_back(const std::string& kind, const std::string& file) {
  ReadBack back;
  const std::string python = FLOWDESK_VTK_PYTHON;
  if (python.empty()) {
    ADD_FAILURE() << "no Python 3 that can import vtk was found when the build was configured; "
                     "install python3-vtk9 (scripts/setup.sh) and configure again";
    return back;
  }
  const std::string out_name = "reader-out.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen(out_name.c_str(), "w", stdout);
    execl(python.c_str(), python.c_str(), FLOWDESK_FIELD_READER, kind.c_str(), file.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  back.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  EXPECT_TRUE(back.ok) << "the reader failed on " << file;
  std::istringstream in(read_all(out_name));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "text") {
      std::string name, rest;
      words >> name;
      std::getline(words >> std::ws, rest);
      back.texts[name] = rest;
    } else if (key == "place") {
      std::string word;
      words >> word;
      back.places.push_back(word);
    } else if (key == "dataset") {
      std::string rest;
      std::getline(words >> std::ws, rest);
      back.datasets.push_back(rest);
    } else {
      std::vector<double> values;
      for (double v; words >> v;) values.push_back(v);
      if (key == "row")
        back.rows.push_back(values);
      else
        back.numbers[key] = values;
    }
  }
  return back;
}

}  // namespace flowdesk::testing
