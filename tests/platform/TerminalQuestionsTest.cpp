/*
 * Checks the yes/no prompt using text fed through string streams. With a terminal it prints the
 * caption and question, then reads lines until one answers yes or no, and gives no when input runs
 * out. Without a terminal it only prints the question with a note and reads nothing.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/TerminalQuestions.h"

namespace vorn::platform {
namespace {

TEST(TerminalQuestions, ReadsYesOrNoAndAsksAgainOnAnythingElse) {
  struct Case {
    const char* typed;
    bool expected;
  };
  // The fourth input passes an empty line and "maybe" before "  Y" is taken, so spaces before the
  // answer are allowed. The empty input and "x" end the stream without an answer and give false.
  for (const Case& c : {Case{"y\n", true}, Case{"Yes\n", true}, Case{"n\n", false},
                        Case{"\nmaybe\n  Y\n", true}, Case{"", false}, Case{"x\n", false}}) {
    std::istringstream in(c.typed);
    std::ostringstream out;
    TerminalQuestions questions(in, out, true);
    EXPECT_EQ(questions.askYesNo("Retry again?", "Time-out"), c.expected) << c.typed;
    // rfind at position 0 checks only that the output begins with caption, colon and question,
    // since a repeated prompt may follow.
    EXPECT_EQ(out.str().rfind("Time-out: Retry again? [y/n] ", 0), 0u) << out.str();
  }
}

TEST(TerminalQuestions, WithoutTerminalSaysTheQuestionAndAnswersNo) {
  std::istringstream in("y\n");
  std::ostringstream out;
  TerminalQuestions questions(in, out, false);
  EXPECT_FALSE(questions.askYesNo("Continue ? \r\n[Y] Continue \r\n[N] Stop",
                                  "IO Error (ERROR_IO_PENDING)"));
  // Each \r\n in the question comes out as a plain \n.
  EXPECT_EQ(out.str(),
            "IO Error (ERROR_IO_PENDING): Continue ? \n[Y] Continue \n[N] Stop"
            " -> No (no terminal to answer on)\n");
  // A read position still at 0 shows the waiting "y" was never consumed.
  EXPECT_EQ(in.tellg(), 0);
}

}  // namespace
}  // namespace vorn::platform
