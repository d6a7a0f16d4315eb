#pragma once
// A stand-in for the crontab program, first on PATH while the object lives: it keeps the
// crontab in a file of a temporary folder and fails writes when FAKE_CRONTAB_FAIL is set.
// Tests never see or change the real user's crontab.
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "TempDir.h"

namespace pentra::testing {

class FakeCrontab {
public:
  FakeCrontab() {
    const std::string program = dir_.Write("bin/crontab", kScript);
    chmod(program.c_str(), 0755);
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    setenv("PATH", (dir_.Path("bin") + ":" + savedPath_).c_str(), 1);
    setenv("FAKE_CRONTAB", File().c_str(), 1);
  }
  ~FakeCrontab() {
    setenv("PATH", savedPath_.c_str(), 1);
    unsetenv("FAKE_CRONTAB");
    unsetenv("FAKE_CRONTAB_FAIL");
  }
  FakeCrontab(const FakeCrontab&) = delete;
  FakeCrontab& operator=(const FakeCrontab&) = delete;

  // The crontab's file; absent until the first write (a user without a crontab).
  std::string File() const { return dir_.Path("crontab.txt"); }
  std::string Text() const { return dir_.Read("crontab.txt"); }
  void SetText(const std::string& text) const { dir_.Write("crontab.txt", text); }
  // The stand-in program itself, for code that takes the program by path.
  std::string Program() const { return dir_.Path("bin/crontab"); }
  void FailWrites(bool fail) const {
    if (fail)
      setenv("FAKE_CRONTAB_FAIL", "1", 1);
    else
      unsetenv("FAKE_CRONTAB_FAIL");
  }

private:
  static constexpr const char* kScript = R"(#!/bin/sh
case "$1" in
  -l) if [ -f "$FAKE_CRONTAB" ]; then cat "$FAKE_CRONTAB"; else echo "no crontab for tester" >&2; exit 1; fi ;;
  -) if [ -n "$FAKE_CRONTAB_FAIL" ]; then cat >/dev/null; echo "crontab: installing new crontab failed" >&2; exit 1; fi
     cat > "$FAKE_CRONTAB" ;;
  *) echo "usage: crontab [-l | -]" >&2; exit 1 ;;
esac
)";

  TempDir dir_;
  std::string savedPath_;
};

}  // namespace pentra::testing
