// The other process of the cross-process open tests: holds driver sessions on the test's word.
// One command a line on standard input, one reply a line on standard output:
//   open <resource> <option string>   ->  opened <status> <session>
//   close <session>                   ->  closed <status>
// A session that the auto-close watcher takes away is reported, from the watcher's thread, as
// "autoclosed <session> <status>". The input's end ends the program.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>

#include "wavex4410.h"

namespace {

std::mutex outputMutex;

void say(const std::string& line) {
  const std::lock_guard<std::mutex> guard(outputMutex);
  const std::string text = line + "\n";
  // Unbuffered: the test reads each line as soon as it is written.
  if (write(STDOUT_FILENO, text.data(), text.size()) < 0) std::_Exit(3);
}

ViStatus closeOnRequest(ViSession vi) {
  const ViStatus status = wavex4410_close(vi);
  say("autoclosed " + std::to_string(vi) + " " + std::to_string(status));
  return status;
}

}  // namespace

int main() {
  wavex4410_SetCloseFunctionPointer(&closeOnRequest);
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::size_t space = line.find(' ');
    const std::string command = line.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
    if (command == "open") {
      const std::size_t split = rest.find(' ');
      std::string resource = rest.substr(0, split);
      const std::string options = split == std::string::npos ? std::string() : rest.substr(split + 1);
      ViSession vi = 0;
      const ViStatus status = wavex4410_InitWithOptions(&resource[0], VI_FALSE, VI_FALSE, options.c_str(), &vi);
      say("opened " + std::to_string(status) + " " + std::to_string(vi));
    } else if (command == "close") {
      const ViSession vi = static_cast<ViSession>(std::strtoul(rest.c_str(), nullptr, 10));
      say("closed " + std::to_string(wavex4410_close(vi)));
    } else {
      say("unknown " + command);
    }
  }
  return 0;
}
