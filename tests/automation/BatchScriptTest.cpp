/*
 * Tests the helpers that quote texts for the shell, build and write the one-line batch script, and
 * read words and the log file back from a script line. Where possible a result is compared with
 * what /bin/sh itself does, run through RunProcess, so quoting is judged by what the shell
 * actually hands a program.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempDir.h"
#include "app/Error.h"
#include "app/TextUtils.h"
#include "automation/BatchScript.h"
#include "app/CronProcess.h"

namespace pentra {
namespace {

// Texts that would change what the shell runs if they were not quoted as one word.
const std::vector<std::string> kHostileTexts = {
    "plain",          "/a b/c d.xif", "it's",          "$(touch /tmp/x)", "`id`", "a;b|c&d",
    "\"double\"",     "back\\slash",  "*?[ab]",        "~user",           "",     "'",
    "line\nbreak",    "tab\there",    "'\\''",         "%percent%",
};

TEST(BatchScriptTest, QuotedTextReachesTheProgramUnchanged) {
  for (const std::string& text : kHostileTexts) {
    // printf '%s' prints its one argument unchanged, so the output equals the text only if the
    // quoted form reached the shell as exactly one word with nothing expanded.
    const TProcessResult result = RunProcess({"/bin/sh", "-c", "printf '%s' " + ShellQuote(text)});
    EXPECT_EQ(result.ExitCode, 0) << text;
    EXPECT_EQ(result.Output, text);
    EXPECT_EQ(ShellUnquote(ShellQuote(text)), text);
  }
}

TEST(BatchScriptTest, UnquoteTakesOnlyOneQuotedWord) {
  // Exactly one single-quoted word is accepted, with '\'' standing for a quote and blanks around
  // it allowed. A bare word, trailing text, two words, text glued after the quote, or an unclosed
  // quote gives no value.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"'/a b/x.sh'", "/a b/x.sh"},
      {"  '/x.sh'  ", "/x.sh"},
      {"'it'\\''s'", "it's"},
      {"''", ""},
      {"/x.sh", std::nullopt},
      {"'/x.sh' arg", std::nullopt},
      {"'a' 'b'", std::nullopt},
      {"'a'b'", std::nullopt},
      {"'", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [command, text] : cases) EXPECT_EQ(ShellUnquote(command), text) << command;
}

TEST(BatchScriptTest, OneLineAfterTheShebangWithTwoBlanksAfterTheProgram) {
  // The program is quoted as well, and two blanks separate it from the parameters. An empty log
  // name is written as ''.
  EXPECT_EQ(BatchScriptText("/opt/my apps/pentravisor", "session", "/home/u/Jobs/my.session.xif",
                            "/home/u/Jobs/my.session.log"),
            "#!/bin/sh\n"
            "'/opt/my apps/pentravisor'  session='/home/u/Jobs/my.session.xif' "
            "logfile='/home/u/Jobs/my.session.log'\n");
  EXPECT_EQ(BatchScriptText("/p", "task", "/t's.xif", ""),
            "#!/bin/sh\n'/p'  task='/t'\\''s.xif' logfile=''\n");
}

TEST(BatchScriptTest, WrittenScriptRunsTheProgramWithExactlyItsTwoParameters) {
  testing::TempDir dir;
  // A stand-in program that writes each argument it got on its own line.
  const std::string program = dir.Write("fake program", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
  chmod(program.c_str(), 0755);
  // The session name holds a quote, $HOME, a semicolon and backticks; the script must pass it
  // through literally.
  const std::string session = dir.Path("it's $HOME; `id`.xif");
  const std::string log = dir.Path("run log.log");
  const std::string script = dir.Path("job.sh");
  // A file already at that path checks that writing replaces its text and sets mode 0755.
  dir.Write("job.sh", "an older file of that name");

  WriteBatchScript(script, BatchScriptText(program, "session", session, log));

  struct stat info {};
  ASSERT_EQ(stat(script.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755);
  EXPECT_EQ(dir.Read("job.sh"), BatchScriptText(program, "session", session, log));
  const TProcessResult run = RunProcess({script});
  EXPECT_EQ(run.ExitCode, 0) << run.ErrorOutput;
  EXPECT_EQ(dir.Read("fake program.args"), "session=" + session + "\nlogfile=" + log + "\n");
}

TEST(BatchScriptTest, TheLogFileIsReadBackFromTheScript) {
  for (const std::string& text : kHostileTexts) {
    if (text.find('\n') != std::string::npos) continue;  // one line of script holds one line
    EXPECT_EQ(BatchScriptLogFile(BatchScriptText("/opt/p", "session", "/s.xif", text)), text) << text;
  }
  // A logfile= inside a comment line does not count, and a line whose quote never closes gives no
  // value.
  EXPECT_EQ(BatchScriptLogFile("#!/bin/sh\n# logfile=/not/this.log\n/opt/p session=/s.xif\n"), std::nullopt);
  EXPECT_EQ(BatchScriptLogFile("#!/bin/sh\n/opt/p 'logfile=/open quote\n"), std::nullopt);
}

TEST(BatchScriptTest, ShellWordsSplitAsTheShellDoes) {
  // Each line's words as the shell hands them to a program, one per line.
  for (const std::string line : {"a  b\tc", "'a b'c \"d e\" f\\ g", "x=\"a\\\"b\\$c\\n\" 'it'\\''s'", "\"\" ''"}) {
    const TProcessResult shell = RunProcess({"/bin/sh", "-c", "for w in " + line + "; do printf '%s|' \"$w\"; done"});
    const auto words = ShellWords(line);
    ASSERT_TRUE(words.has_value()) << line;
    // The shell loop prints "|" after each word, so a trailing "|" is added only when there are
    // words. For "\"\" ''" both sides give "||", two empty words.
    EXPECT_EQ(Join(*words, "|") + (words->empty() ? "" : "|"), shell.Output) << line;
  }
  EXPECT_EQ(ShellWords("'open"), std::nullopt);
  EXPECT_EQ(ShellWords("\"open"), std::nullopt);
}

TEST(BatchScriptTest, ScriptInAMissingFolderFailsWithItsPath) {
  testing::TempDir dir;
  const std::string script = dir.Path("missing/job.sh");
  try {
    WriteBatchScript(script, "#!/bin/sh\n");
    FAIL() << "no error";
  } catch (const Error& error) {
    // The message must name the script's own path.
    EXPECT_NE(error.Message().find(script), std::string::npos) << error.Message();
  }
}

}  // namespace
}  // namespace pentra
