// E2eCase is one end-to-end case read from its data files: NAME.expect says
// how to run the program and what must hold afterwards, NAME.script (when
// present) is the scripted input handed to the program unchanged.
//
// The case only parses; it does not run anything or judge results. Each
// expectation keeps its line so a failure points at the file that asked.
//
// The .expect format, one statement a line, '#' starts a comment:
//   program NAME            executable to run (default numora)
//   options WORDS...        more options after --headless
//   status N                the exit status
//   display FRAME TEXT      one line of --print-display output; together the
//                           display lines are the whole standard output
//   stderr-has TEXT         standard error contains TEXT
//   last-frame N            the trace's last frame is N
//   scans FRAME|* N         controller scans made in that frame (* = every)
//   count FRAME IMAGE N     draws of IMAGE in that frame
//   draw FRAME IMAGE K=V..  some draw of IMAGE matches every field given
//   nodraw FRAME IMAGE K=V.. no draw of IMAGE matches (no fields: no draw)
//   images FRAME A B*3 ...  the frame's pictures, exactly, in drawing order
//   crawl FRAME IMAGE D     IMAGE drawn once in FRAME-1 and FRAME, at most
//                           D pixels apart on each axis
//   spiral-start FRAME FILE 180 specks at the places recorded in FILE
//   pixel FRAME X Y R G B   a screenshot pixel
//   golden FRAME NAME       the frame's screenshot matches golden NAME
#pragma once

#include <string>
#include <vector>

struct E2eExpectation {
  int line = 0;
  std::string kind;
  std::vector<std::string> words;
};

class E2eCase {
 public:
  // Reads casesDir/name.expect and notes whether name.script exists. False
  // with Error() set when the file is missing or a statement is unknown.
  bool Load(const std::string& casesDir, const std::string& name);
  const std::string& Error() const { return error; }

  const std::string& Name() const { return name; }
  const std::string& Program() const { return program; }
  const std::string& ScriptPath() const { return scriptPath; }
  const std::string& ExpectPath() const { return expectPath; }
  const std::vector<std::string>& Options() const { return options; }
  const std::vector<E2eExpectation>& Expectations() const {
    return expectations;
  }

  // Every case name in the directory (files ending in .expect), sorted.
  static std::vector<std::string> ListCases(const std::string& casesDir);

 private:
  bool Accept(int line, const std::string& kind,
              std::vector<std::string> words);

  std::string name;
  std::string program = "numora";
  std::string scriptPath;
  std::string expectPath;
  std::vector<std::string> options;
  std::vector<E2eExpectation> expectations;
  std::string error;
};
