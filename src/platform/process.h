// Starting another program and waiting for it, without a command
// interpreter: the arguments reach the program exactly as given, so a file
// name holding blanks, quotes, ";", "|" or "$( )" is only ever a file name.
#pragma once

#include <string>
#include <vector>

namespace flowdesk {

// The full name of an executable file found through PATH (or `name` itself
// when it holds a "/" and is executable); empty when there is none.
std::string PATHFIND(const std::string& name);

// Run argv[0] (looked up through PATH) with the other elements as its
// arguments and wait for it.  Returns its exit status, or -1 with `error`
// set when it could not be started.
int run_program(const std::vector<std::string>& argv, std::string& error);

// The value of an environment variable, empty when unset.
std::string GETENV(const std::string& name);

}  // namespace flowdesk
