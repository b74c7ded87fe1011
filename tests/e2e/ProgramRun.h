// ProgramRun starts one executable with arguments, waits for it and keeps
// its exit status, standard output and standard error.
//
// It exists so that end-to-end tests drive the real program as a user's
// shell would. It does not feed standard input and does not interpret the
// output; a run that outlives its time limit is killed and reported.
#pragma once

#include <string>
#include <vector>

class ProgramRun {
 public:
  // Runs program with args, output captured through files in workDir.
  // False when the program could not be started or had to be killed.
  bool Run(const std::string& program, const std::vector<std::string>& args,
           const std::string& workDir, int timeLimitSeconds);

  // The exit status, or -1 when the program did not exit normally.
  int Status() const { return status; }
  const std::string& Stdout() const { return out; }
  const std::string& Stderr() const { return err; }
  const std::string& Error() const { return error; }

 private:
  int status = -1;
  std::string out;
  std::string err;
  std::string error;
};
