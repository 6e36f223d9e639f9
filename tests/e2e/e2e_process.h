// End-to-end test support: starting the real binaries unattended on the offscreen platform,
// with a private endpoint directory, and watching their output with bounded waits.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vel::e2e {

std::string Bin(const std::string& name);

// A temporary directory removed with its contents at the end of the test.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::string& Dir() const { return dir_; }
  // Writes a file in the directory and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string dir_;
};

// A running program whose standard output and error are collected.
class Child {
 public:
  // argv[0] is the program path; env entries "NAME=value" are added to the environment of
  // unattended offscreen runs.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t Pid() const { return pid_; }
  const std::string& Out() const { return out_; }
  const std::string& Err() const { return err_; }
  // Collects output until `done` holds or the process ends or `ms` pass; returns `done()`.
  bool Wait_For(const std::function<bool()>& done, int ms);
  bool Wait_Output(const std::string& text, int ms);
  // Waits for the end of the process; false when it still runs after `ms`.
  bool Wait_Exit(int ms);
  // The exit status, -1 while running or when killed by a signal.
  int Status() const { return status_; }
  bool Running() const { return running_; }

 private:
  void Pump(int ms);
  pid_t pid_ = -1;
  int out_fd_ = -1, err_fd_ = -1;
  std::string out_, err_;
  bool running_ = false;
  int status_ = -1;
};

struct Outcome {
  int status;
  std::string out, err;
};
// Runs to its end (bounded; a run that outlives the bound fails the test and is killed).
Outcome Run_To_End(const std::vector<std::string>& argv, const std::vector<std::string>& env, int ms = 10000);

// The endpoint directory that programs started with XDG_RUNTIME_DIR=runtime use.
std::string Endpoint_Dir(const std::string& runtime);
// Sends one raw editor record to a socket; false when it cannot connect.
bool Send_Record(const std::string& socket_path, uint32_t tag, const std::string& text);
// Sends several records, in order, on one connection.
bool Send_Records(const std::string& socket_path, const std::vector<std::pair<uint32_t, std::string>>& records);

}  // namespace vel::e2e
