// Build-time tool: turns a readable table of numbered messages into the C++
// source of a component's message block and its index.
//
// Table: UTF-8 text, one message a line, "<number><TAB><text>". Blank lines
// and lines starting with '#' are skipped. In the text, "\n" stands for a line
// feed, "\r" for a carriage return, "\t" for a tab and "\\" for a backslash.
// Numbers ascend strictly; the first line is message 0 with the start marker
// and the last is message 65024 with the stop marker.
//
// Block: one record per message, in table order: two identifier bytes
// b0 = number / 255 + 1, b1 = number % 255 + 1, the text in code page 1252,
// a terminating 0. Index: one little-endian 16-bit number per record; the
// first is 0 (offset of the first record), each further one is the size of
// the previous record less 3.
//
// Usage: message_block_generator TABLE OUTPUT.cpp [SYMBOL]
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr unsigned kLastNumber = 65024;
const char kStartMarker[] = "KALDER RES BLOC ANSI START";
const char kStopMarker[] = "KALDER RES BLOC ANSI STOP";

struct Message {
  unsigned number;
  std::string bytes;  // code page 1252
  int line;
};

// Code page 1252 byte for a code point, or -1 when the page has none. The
// five unassigned bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D stand for the code
// points of the same value, as the platform's conversion reads them.
int ToCodePage1252(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  switch (cp) {
    case 0x81: case 0x8D: case 0x8F: case 0x90: case 0x9D: return static_cast<int>(cp);
    case 0x20AC: return 0x80;
    case 0x201A: return 0x82;
    case 0x0192: return 0x83;
    case 0x201E: return 0x84;
    case 0x2026: return 0x85;
    case 0x2020: return 0x86;
    case 0x2021: return 0x87;
    case 0x02C6: return 0x88;
    case 0x2030: return 0x89;
    case 0x0160: return 0x8A;
    case 0x2039: return 0x8B;
    case 0x0152: return 0x8C;
    case 0x017D: return 0x8E;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x02DC: return 0x98;
    case 0x2122: return 0x99;
    case 0x0161: return 0x9A;
    case 0x203A: return 0x9B;
    case 0x0153: return 0x9C;
    case 0x017E: return 0x9E;
    case 0x0178: return 0x9F;
    default: return -1;
  }
}

struct Failure {
  int line;
  std::string what;
};

// Decodes one UTF-8 sequence at text[i]; advances i. Throws on bad input.
uint32_t NextCodePoint(const std::string& text, size_t& i, int line) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  int extra;
  uint32_t cp;
  if (lead < 0x80) { ++i; return lead; }
  if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
  else throw Failure{line, "invalid UTF-8"};
  if (i + extra >= text.size()) throw Failure{line, "truncated UTF-8"};
  for (int k = 1; k <= extra; ++k) {
    unsigned char c = byte(i + k);
    if ((c & 0xC0) != 0x80) throw Failure{line, "invalid UTF-8"};
    cp = (cp << 6) | (c & 0x3F);
  }
  static const uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    throw Failure{line, "invalid UTF-8"};
  i += extra + 1;
  return cp;
}

std::string EncodeText(const std::string& utf8, int line) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    uint32_t cp;
    if (utf8[i] == '\\') {
      if (i + 1 >= utf8.size()) throw Failure{line, "backslash at the end of the text"};
      switch (utf8[i + 1]) {
        case 'n': cp = '\n'; break;
        case 'r': cp = '\r'; break;
        case 't': cp = '\t'; break;
        case '\\': cp = '\\'; break;
        default: throw Failure{line, std::string("unknown escape \\") + utf8[i + 1]};
      }
      i += 2;
    } else {
      cp = NextCodePoint(utf8, i, line);
    }
    if (cp == 0) throw Failure{line, "a text cannot hold character 0"};
    int b = ToCodePage1252(cp);
    if (b < 0) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
      throw Failure{line, std::string("character ") + hex + " has no code page 1252 byte"};
    }
    out.push_back(static_cast<char>(b));
  }
  return out;
}

std::vector<Message> ReadTable(std::istream& in) {
  std::vector<Message> messages;
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.empty() || raw[0] == '#') continue;
    size_t tab = raw.find('\t');
    if (tab == std::string::npos || tab == 0) throw Failure{line, "expected <number><TAB><text>"};
    std::string digits = raw.substr(0, tab);
    unsigned long number = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') throw Failure{line, "message number is not a decimal number"};
      number = number * 10 + static_cast<unsigned>(c - '0');
      if (number > kLastNumber) throw Failure{line, "message number above 65024"};
    }
    if (!messages.empty() && number <= messages.back().number)
      throw Failure{line, "message numbers must ascend strictly"};
    messages.push_back({static_cast<unsigned>(number), EncodeText(raw.substr(tab + 1), line), line});
  }
  if (messages.empty() || messages.front().number != 0 || messages.front().bytes != kStartMarker)
    throw Failure{messages.empty() ? line : messages.front().line,
                  std::string("the first message must be 0 \"") + kStartMarker + "\""};
  if (messages.back().number != kLastNumber || messages.back().bytes != kStopMarker)
    throw Failure{messages.back().line,
                  std::string("the last message must be 65024 \"") + kStopMarker + "\""};
  return messages;
}

void WriteBytes(std::ostream& out, const std::vector<unsigned char>& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    out << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(bytes[i]) << ',';
  }
  out << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: " << argv[0] << " TABLE OUTPUT.cpp [SYMBOL]\n";
    return 2;
  }
  const std::string table_path = argv[1];
  const std::string symbol = argc == 4 ? argv[3] : "gMessageBlock";
  std::ifstream in(table_path, std::ios::binary);
  if (!in) {
    std::cerr << table_path << ": cannot open\n";
    return 1;
  }
  std::vector<Message> messages;
  try {
    messages = ReadTable(in);
  } catch (const Failure& f) {
    std::cerr << table_path << ":" << f.line << ": " << f.what << "\n";
    return 1;
  }

  std::vector<unsigned char> block;
  std::vector<unsigned char> index;
  for (size_t i = 0; i < messages.size(); ++i) {
    const Message& m = messages[i];
    // The index counts in 16 bits: each record must start below 65536.
    if (block.size() > 0xFFFF) {
      std::cerr << table_path << ":" << m.line << ": the block exceeds 65535 bytes\n";
      return 1;
    }
    unsigned d = i == 0 ? 0u : static_cast<unsigned>(messages[i - 1].bytes.size());
    index.push_back(static_cast<unsigned char>(d & 0xFF));
    index.push_back(static_cast<unsigned char>(d >> 8));
    block.push_back(static_cast<unsigned char>(m.number / 255 + 1));
    block.push_back(static_cast<unsigned char>(m.number % 255 + 1));
    block.insert(block.end(), m.bytes.begin(), m.bytes.end());
    block.push_back(0);
  }

  std::ostringstream out;
  out << "// Generated from " << table_path << " by message_block_generator. Do not edit.\n"
      << "#include <mutex>\n\n"
      << "#include \"framework/message_block.h\"\n\n"
      << "namespace {\n"
      << "const BYTE kRecords[" << block.size() << "] = {";
  WriteBytes(out, block);
  out << "};\n"
      << "const BYTE kIndex[" << index.size() << "] = {";
  WriteBytes(out, index);
  out << "};\n"
      << "WORD gOffsets[" << messages.size() << "];\n"
      << "std::once_flag gDecoded;\n"
      << "}  // namespace\n\n"
      << "extern const MessageBlock " << symbol << ";\n"
      << "const MessageBlock " << symbol << " = {kRecords, sizeof kRecords, kIndex, "
      << messages.size() << ", gOffsets, &gDecoded};\n";

  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << out.str();
  if (!file) {
    std::cerr << argv[2] << ": cannot write\n";
    return 1;
  }
  return 0;
}
