// quillrun runs a call script against the component libraries it is given.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "host/call_script.h"

namespace {

// Runs the program on a temporary script and returns what it printed. status gets its exit code,
// or -1 when it did not exit normally, so a crash cannot pass for an exit code.
std::string RunScript(const std::string& script, int& status) {
  // ctest runs each test in its own process, possibly at the same time.
  std::string path = ::testing::TempDir() + "quillrun_test_script_" + std::to_string(getpid()) + ".txt";
  // The unnamed stream closes at the end of this statement, so the script is on disk before the
  // command reads it.
  std::ofstream(path) << script;
  // The launcher is joined to the program without a space, so a non-empty one must end with its
  // own. Text sent to stderr lands in the same output as the results.
  std::string command = std::string(QUILL_LAUNCHER) + QUILL_RUN + " " + path + " " + QUILL_TEST_COMPONENT + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[256];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  int raw = pclose(pipe);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::remove(path.c_str());
  return out;
}

TEST(Quillrun, PrintsResultsAndErrors) {
  int status = 0;
  std::string out = RunScript(
      "# a comment\n"
      "Salue(\"Jean \"\"le\"\" Bon\")\n"
      "\n"
      "Ajoute(tcUn, 2)\n"
      "Ajoute(tcDemi, 1.25)\n"
      "Vérifie(-3)\n"
      "Somme(1, 2, 3)\n"
      "EstAbsent(2, Null)\n",
      status);
  // An error raised by a call does not count as a failed run: Vérifie(-3) prints its result, then
  // the error, and the exit code stays 0.
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out,
            "Salue(\"Jean \"\"le\"\" Bon\")\n"
            "= \"Bonjour Jean \"\"le\"\" Bon !\"\n"
            "Ajoute(tcUn, 2)\n"
            "= 3\n"
            "Ajoute(tcDemi, 1.25)\n"
            "= 1.75\n"
            "Vérifie(-3)\n"
            "= False\n"
            "! error 50001: Le nombre <-3> est négatif.\n"
            "Somme(1, 2, 3)\n"
            "= 6\n"
            "EstAbsent(2, Null)\n"
            "= True\n");
}

TEST(Quillrun, ReportsLinesItCannotRun) {
  int status = 0;
  // Each line fails for a different reason and each message is expected, so a bad line must not
  // end the run.
  std::string out = RunScript("Inconnue()\nAjoute(1, \"deux)\nAjoute(tcTrois, 1)\nAjoute 1\n", status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("! line 1: no such function"), std::string::npos) << out;
  EXPECT_NE(out.find("! line 2: unfinished text"), std::string::npos) << out;
  EXPECT_NE(out.find("! line 3: unknown constant: tcTrois"), std::string::npos) << out;
  EXPECT_NE(out.find("! line 4: '(' expected"), std::string::npos) << out;
}

TEST(CallScript, ParsesArguments) {
  host::ScriptCall call;
  std::string reason;
  // Resolves no constant, so True and False below must be known to the parser itself.
  auto none = [](const std::u16string&, host::HostValue&) { return false; };
  ASSERT_TRUE(host::ParseCallLine("  F( \"a,b\" , -12, 2.5e1, True, False, \"\" ) ", call, reason,
                                  none))
      << reason;
  EXPECT_EQ(call.name, u"F");
  ASSERT_EQ(call.arguments.size(), 6u);
  EXPECT_EQ(call.arguments[0], host::HostValue::Text(u"a,b"));
  EXPECT_EQ(call.arguments[1], host::HostValue::Integer(-12));
  EXPECT_EQ(call.arguments[2], host::HostValue::Real(25));
  EXPECT_EQ(call.arguments[3], host::HostValue::Boolean(true));
  EXPECT_EQ(call.arguments[4], host::HostValue::Boolean(false));
  EXPECT_EQ(call.arguments[5], host::HostValue::Text(u""));
  // Each text must be refused whole. 99999999999 is all digits but exceeds 2147483647, the 32-bit
  // maximum.
  for (const char* bad : {"F(", "F(1,)", "F(1 2)", "F() x", "(1)", "F(12x)", "F(99999999999)"})
    EXPECT_FALSE(host::ParseCallLine(bad, call, reason, none)) << bad;
}

}  // namespace
