// The value prompts.  Each writes the prompt line and a line with the
// default, then reads the answer right behind it.  Only a readable number
// outside the range asks again (behind "Try again: " on the remark line);
// an empty line, Escape or anything unreadable keeps the default and says
// so, so a student can never get stuck in a prompt.
#include "windows/adeflt.h"

#include <string>

#include "platform/screen.h"
#include "windows/inputchr.h"
#include "windows/message.h"
#include "windows/output.h"
#include "windows/prompt_fields.h"

namespace flowdesk {

namespace {

// A line that shows `head`, then `tail` from column `column` (counted from 1).
std::string line_with(std::string_view head, std::size_t column, std::string_view tail) {
  std::string line = " " + std::string(head);  // blank carriage control: a new line
  line.resize(column, ' ');
  return line + std::string(tail);
}

bool all_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Read one answer with the cursor shown; false for a failed read.
bool read_answer(int IWIN, std::string& answer, std::size_t buffer) {
  CURSON();
  const bool ok = read_line(IWIN, answer);
  CURSOFF();
  if (answer.size() > buffer) answer.resize(buffer);
  return ok;
}

void default_kept(std::string_view remark, int IWIN) {
  MESSAGET(remark, IWIN);
  write_record(IWIN, "");
}

}  // namespace

void ADEFLT(float& VALUE, float VMIN, float VMAX, std::string_view PROMPT, int IWIN) {
  write_record(IWIN, " R > " + field_of(PROMPT, 50));
  write_record(IWIN, line_with("R > ", 32, "[ Default " + scientific_10_2(VALUE) + " ] "));
  for (;;) {
    std::string answer;
    float X = 0.0f;
    if (!read_answer(IWIN, answer, 25) || all_blank(answer) || !read_free_real(answer, X)) {
      default_kept("Default assumed ... ", IWIN);
      return;
    }
    if (X < VMIN || X > VMAX) {
      const std::string range = "[" + general_10_2(VMIN) + "," + general_10_2(VMAX) + "].";
      MESSAGET("Valid range: " + field_of(range, 25) + " Try again: ", IWIN);
      continue;
    }
    VALUE = X;
    return;
  }
}

void IDEFLT(int& IVALUE, int IMIN, int IMAX, std::string_view PROMPT, int IWIN) {
  write_record(IWIN, " I > " + field_of(PROMPT, 50));
  write_record(IWIN, line_with("I > ", 37, "[ Default " + integer_6(IVALUE) + " ] "));
  for (;;) {
    std::string answer;
    int I = 0;
    if (!read_answer(IWIN, answer, 20) || all_blank(answer) || !read_free_integer(answer, I)) {
      default_kept("Default assumed ... ", IWIN);
      return;
    }
    if (I < IMIN || I > IMAX) {
      const std::string range = "[" + integer_6(IMIN) + "," + integer_6(IMAX) + "].";
      MESSAGET("Valid range: " + field_of(range, 20) + " Try again: ", IWIN);
      continue;
    }
    IVALUE = I;
    return;
  }
}

void LDEFLT(bool& FLAG, std::string_view PROMPT, int IWIN) {
  write_record(IWIN, " L > " + field_of(PROMPT, 50));
  if (FLAG) write_record(IWIN, line_with("L >", 28, "(Y/N) ?  [ Default \"YES\" ] "));
  else write_record(IWIN, line_with("L >", 29, "(Y/N) ?  [ Default \"NO\" ] "));
  std::string answer;
  const bool ok = read_answer(IWIN, answer, 1);
  const char first = ok && !answer.empty() ? answer[0] : ' ';
  if (first == 'Y' || first == 'y') {
    FLAG = true;
  } else if (first == 'N' || first == 'n') {
    FLAG = false;
  } else {
    default_kept("Default Assumed ... ", IWIN);
  }
}

void YORNT(bool& YES, bool& NO, std::string_view TEXT, int IWIN) {
  write_record(IWIN, " ? > " + field_of(TEXT, 50));
  write_record(IWIN, line_with("? > ", 47, "(Y/N) ? "));
  for (;;) {
    std::string answer;
    CURSON();
    if (read_line(IWIN, answer)) {
      CURSOFF();
      const char first = answer.empty() ? ' ' : answer[0];
      YES = first == 'Y' || first == 'y';
      NO = first == 'N' || first == 'n';
      if (YES || NO) return;
    }
    MESSAGET("What ?  Answer YES or NO : ", IWIN);
  }
}

}  // namespace flowdesk
