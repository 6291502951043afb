/*
 * Runs a text script of one function call per line against a list of components and prints what
 * each call gives. RunCallScript skips blank and # lines and passes the others to ParseCallLine,
 * which fills a ScriptCall or gives a reason for refusing. The call is then offered to the
 * components in order, and the same components resolve constants named in its arguments. A line
 * that fails is reported and counted, and the script goes on.
 */
#include "host/call_script.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <string_view>

namespace host {
namespace {

// Bytes from 0x80 up are accepted so that accented letters in UTF-8 pass whole. The parameter is
// unsigned because a signed char would make those bytes negative and fail the test.
bool IsNameChar(unsigned char c) {
  return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         c >= 0x80;
}

void SkipSpaces(const std::string& s, size_t& i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
}

// The spelling picks the type: "12" is an Integer, while "1.5" and "2e3" are Reals. An integer
// beyond 32 bits, such as 3000000000, is refused rather than turned into a Real.
bool ParseNumber(std::string_view token, HostValue& value) {
  const char* b = token.data();
  const char* e = b + token.size();
  if (token.find_first_of(".eE") == std::string_view::npos) {
    int32_t i;
    auto r = std::from_chars(b, e, i);
    // The parse must reach the end of the token, so "12abc" is refused although from_chars reads
    // 12 from it.
    if (r.ec != std::errc() || r.ptr != e) return false;
    value = HostValue::Integer(i);
    return true;
  }
  double d;
  auto r = std::from_chars(b, e, d, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != e) return false;
  value = HostValue::Real(d);
  return true;
}

}  // namespace

// On false, reason is set and call may be partly filled, so it must not be run. An empty constant
// function is allowed and makes each named constant unknown.
bool ParseCallLine(const std::string& line, ScriptCall& call, std::string& reason,
                   const std::function<bool(const std::u16string&, HostValue&)>& constant) {
  call = {};
  size_t i = 0;
  SkipSpaces(line, i);
  size_t start = i;
  while (i < line.size() && IsNameChar(static_cast<unsigned char>(line[i]))) ++i;
  if (i == start) {
    reason = "a call starts with a function name";
    return false;
  }
  call.name = UTF8ToUTF16(std::string_view(line).substr(start, i - start));
  // Most calls take a few arguments: one allocation for them.
  call.arguments.reserve(4);
  SkipSpaces(line, i);
  if (i >= line.size() || line[i] != '(') {
    reason = "'(' expected after the function name";
    return false;
  }
  ++i;
  SkipSpaces(line, i);
  // The empty list is handled apart because the loop demands an argument after each comma: "F()"
  // parses, but "F(1,)" ends as an empty argument.
  if (i < line.size() && line[i] == ')') {
    ++i;
  } else {
    for (;;) {
      SkipSpaces(line, i);
      if (i >= line.size()) {
        reason = "unfinished argument list";
        return false;
      }
      HostValue value;
      if (line[i] == '"') {
        std::string text;
        ++i;
        bool closed = false;
        // The characters up to each quote go over at once; a doubled quote
        // is one quote of the text.
        for (size_t quote; (quote = line.find('"', i)) != std::string::npos;) {
          text.append(line, i, quote - i);
          i = quote + 1;
          // For "a""b" the first pass appends a, sees two quotes and adds one; the second appends
          // b and closes, giving a"b.
          if (i < line.size() && line[i] == '"') {
            text += '"';
            ++i;
            continue;
          }
          closed = true;
          break;
        }
        if (!closed) {
          reason = "unfinished text";
          return false;
        }
        value = HostValue::Text(UTF8ToUTF16(text));
      } else {
        // A bare token runs to the next comma or parenthesis, so inner spaces stay in it: "1 2" is
        // one token and fails as a number.
        size_t b = i;
        while (i < line.size() && line[i] != ',' && line[i] != ')') ++i;
        size_t e = i;
        while (e > b && (line[e - 1] == ' ' || line[e - 1] == '\t')) --e;
        std::string_view token = std::string_view(line).substr(b, e - b);
        if (token.empty()) {
          reason = "empty argument";
          return false;
        }
        // These words are matched with exact case and before the constants, so a component's
        // constant cannot replace them.
        if (token == "True") {
          value = HostValue::Boolean(true);
        } else if (token == "False") {
          value = HostValue::Boolean(false);
        } else if (token == "Null") {
          value = HostValue::Null();
        } else if (token[0] == '@' && token.size() > 1) {
          value = HostValue::Control(UTF8ToUTF16(token.substr(1)));
        } else if ((token[0] >= '0' && token[0] <= '9') || token[0] == '-' || token[0] == '+' ||
                   token[0] == '.') {
          // from_chars takes a leading minus but not a plus, so "+5" is parsed as "5".
          if (token[0] == '+') token.remove_prefix(1);
          if (!ParseNumber(token, value)) {
            reason = "not a number: " + std::string(token);
            return false;
          }
        } else if (!constant || !constant(UTF8ToUTF16(token), value)) {
          reason = "unknown constant: " + std::string(token);
          return false;
        }
      }
      call.arguments.push_back(std::move(value));
      SkipSpaces(line, i);
      if (i < line.size() && line[i] == ',') {
        ++i;
        continue;
      }
      if (i < line.size() && line[i] == ')') {
        ++i;
        break;
      }
      reason = "',' or ')' expected";
      return false;
    }
  }
  SkipSpaces(line, i);
  if (i != line.size()) {
    reason = "text after the call";
    return false;
  }
  return true;
}

// Returns how many lines failed to parse or to call. A call that ran but reported an error is
// printed without being counted.
int RunCallScript(std::istream& script, std::ostream& out,
                  const std::vector<Component*>& components) {
  // When several components have the constant, the first in the list wins.
  auto constant = [&](const std::u16string& name, HostValue& value) {
    for (Component* c : components)
      if (c->FindConstant(name, value)) return true;
    return false;
  };
  int failures = 0;
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    // The line is echoed before it is parsed, so a failure message appears below the line it
    // concerns.
    out.write(line.data() + first, static_cast<std::streamsize>(line.size() - first)) << '\n';
    ScriptCall call;
    std::string reason;
    if (!ParseCallLine(line, call, reason, constant)) {
      out << "! line " << number << ": " << reason << "\n";
      ++failures;
      continue;
    }
    CallResult result;
    for (Component* c : components) {
      result = c->Call(call.name, call.arguments);
      // Only "no such function" passes the call on to the next component. Another failure stops
      // the search, so that its message is the one reported.
      if (result.called || result.failure != u"no such function") break;
    }
    if (!result.called) {
      out << "! line " << number << ": " << UTF16ToUTF8(result.failure) << "\n";
      ++failures;
      continue;
    }
    if (result.value.kind != HostValue::Kind::kNone)
      out << "= " << FormatHostValue(result.value) << "\n";
    if (result.hasError) {
      // A message of several lines continues on indented lines.
      std::string message = UTF16ToUTF8(result.error.message);
      std::string shown;
      for (size_t k = 0; k < message.size(); ++k) {
        // Carriage returns are dropped and each newline is followed by two spaces, so "a\r\nb"
        // prints b indented below a.
        if (message[k] == '\r') continue;
        shown += message[k];
        if (message[k] == '\n') shown += "  ";
      }
      out << "! error " << result.error.identifier << ": " << shown << "\n";
    }
  }
  return failures;
}

}  // namespace host
