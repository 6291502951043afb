// Call scripts: one call a line, Name(arg, ...). Arguments are texts in double
// quotes (a doubled quote inside), integers, reals (C locale, with a point or
// an exponent), True and False, Null for an absent argument, @Name for the
// program's control of that name (a picture control unless a test made it
// otherwise), and the loaded components' constants by name. Blank lines and lines starting with '#' are
// skipped.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/host.h"

namespace host {

struct ScriptCall {
  std::u16string name;
  std::vector<HostValue> arguments;
};

// Parses one line; false with a reason when it is not a call. Names that are
// neither literals nor quoted go to the constant lookup, which answers false
// when no component has the constant.
bool ParseCallLine(const std::string& line, ScriptCall& call, std::string& reason,
                   const std::function<bool(const std::u16string&, HostValue&)>& constant);

// Runs a script against the components: each call goes to the first component
// that has the function. Prints for each call the line, then "= value" when a
// result came back, and "! error <identifier>: <message>" for an error left
// in the proxy (further lines of the message indented by two spaces). Answers the number of lines that failed to parse or to call.
int RunCallScript(std::istream& script, std::ostream& out,
                  const std::vector<Component*>& components);

}  // namespace host
