#include "dom/xpath_extended.h"

#include <cmath>
#include <climits>
#include <cstdlib>

#include <cstring>

#include "framework/code_page.h"
#include "framework/text_compare.h"
#include "framework/wide_text.h"
#include "platform/text.h"
#include "text/utf16_text.h"

namespace {

constexpr DWORD kDefaultFlags = 3;

// Reports an XPath error the way libxml2's own functions do: the parser
// context keeps the code, which ends the evaluation.
void Fail(xmlXPathParserContextPtr ctxt, int code) {
  xmlXPatherror(ctxt, __FILE__, __LINE__, code);
}

bool HasValue(xmlXPathParserContextPtr ctxt) {
  return ctxt->value != nullptr && ctxt->valueNr > ctxt->valueFrame;
}

// The integer part of a number, towards zero; NaN is 0 and values out of
// range stop at the ends of the range.
int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

// Pops the flags argument, converting it with number() first. Answers false
// after reporting an error.
bool PopFlags(xmlXPathParserContextPtr ctxt, DWORD* flags) {
  if (!HasValue(ctxt)) {
    Fail(ctxt, XPATH_INVALID_TYPE);
    return false;
  }
  if (ctxt->value->type != XPATH_NUMBER) {
    xmlXPathNumberFunction(ctxt, 1);
    if (ctxt->error != XPATH_EXPRESSION_OK) return false;
  }
  if (!HasValue(ctxt) || ctxt->value->type != XPATH_NUMBER) {
    Fail(ctxt, XPATH_INVALID_TYPE);
    return false;
  }
  xmlXPathObjectPtr number = valuePop(ctxt);
  *flags = static_cast<DWORD>(TruncateToInt(number->floatval));
  xmlXPathFreeObject(number);
  return true;
}

// Pops one text argument, converting it with string() first; null after
// reporting an error.
xmlXPathObjectPtr PopText(xmlXPathParserContextPtr ctxt) {
  if (!HasValue(ctxt)) {
    Fail(ctxt, XPATH_INVALID_TYPE);
    return nullptr;
  }
  if (ctxt->value->type != XPATH_STRING) {
    xmlXPathStringFunction(ctxt, 1);
    if (ctxt->error != XPATH_EXPRESSION_OK) return nullptr;
  }
  if (!HasValue(ctxt) || ctxt->value->type != XPATH_STRING) {
    Fail(ctxt, XPATH_INVALID_TYPE);
    return nullptr;
  }
  return valuePop(ctxt);
}

// UTF-8 text of the tree decoded to UTF-16 (malloc'd); null when it does
// not convert or memory runs out.
WCHAR* DecodeUTF8(const xmlChar* text) {
  const char* bytes = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  WCHAR* wide = nullptr;
  size_t count = 0;
  xml::UTF8ToUTF16(reinterpret_cast<const unsigned char*>(bytes), std::strlen(bytes), false, &wide,
              &count);
  return wide;
}

// The arguments a, b and flags of equal, compare and start, decoded.
struct TextArguments {
  WCHAR* a = nullptr;
  WCHAR* b = nullptr;
  DWORD flags = kDefaultFlags;
  ~TextArguments() {
    std::free(a);
    std::free(b);
  }
};

bool PopTextArguments(xmlXPathParserContextPtr ctxt, int nargs, TextArguments* out) {
  if (nargs != 2 && nargs != 3) {
    Fail(ctxt, XPATH_INVALID_ARITY);
    return false;
  }
  if (nargs == 3 && !PopFlags(ctxt, &out->flags)) return false;
  xmlXPathObjectPtr b = PopText(ctxt);
  if (b == nullptr) return false;
  xmlXPathObjectPtr a = PopText(ctxt);
  if (a == nullptr) {
    xmlXPathFreeObject(b);
    return false;
  }
  out->a = DecodeUTF8(a->stringval);
  out->b = DecodeUTF8(b->stringval);
  xmlXPathFreeObject(a);
  xmlXPathFreeObject(b);
  if (out->a == nullptr || out->b == nullptr) {
    Fail(ctxt, XPATH_MEMORY_ERROR);
    return false;
  }
  return true;
}

// min and max: the first numeric value of the set starts the running value
// (so min(3, 5) is 3, not 0); a set without numeric values gives 0.
void Extremum(xmlXPathParserContextPtr ctxt, int nargs, bool want_max) {
  if (nargs != 1) {
    Fail(ctxt, XPATH_INVALID_ARITY);
    return;
  }
  if (!HasValue(ctxt) ||
      (ctxt->value->type != XPATH_NODESET && ctxt->value->type != XPATH_XSLT_TREE)) {
    Fail(ctxt, XPATH_INVALID_TYPE);
    return;
  }
  xmlXPathObjectPtr set = valuePop(ctxt);
  double running = 0;
  bool have = false;
  xmlNodeSetPtr nodes = set->nodesetval;
  if (nodes != nullptr && nodes->nodeTab != nullptr) {
    for (int i = 0; i < nodes->nodeNr; ++i) {
      double value = xmlXPathCastNodeToNumber(nodes->nodeTab[i]);
      if (std::isnan(value)) continue;
      if (!have || (want_max ? value > running : value < running)) running = value;
      have = true;
    }
  }
  xmlXPathFreeObject(set);
  valuePush(ctxt, xmlXPathNewFloat(running));
}

}  // namespace

namespace xml {

void XPathEqual(xmlXPathParserContextPtr ctxt, int nargs) {
  if (ctxt == nullptr) return;
  TextArguments args;
  if (!PopTextArguments(ctxt, nargs, &args)) return;
  valuePush(ctxt, xmlXPathNewBoolean(CompareText(args.a, args.b, args.flags) == 0));
}

void XPathCompare(xmlXPathParserContextPtr ctxt, int nargs) {
  if (ctxt == nullptr) return;
  TextArguments args;
  if (!PopTextArguments(ctxt, nargs, &args)) return;
  valuePush(ctxt, xmlXPathNewFloat(CompareText(args.a, args.b, args.flags)));
}

void XPathStart(xmlXPathParserContextPtr ctxt, int nargs) {
  if (ctxt == nullptr) return;
  TextArguments args;
  if (!PopTextArguments(ctxt, nargs, &args)) return;
  // CompareTextLocale reads at most n units of each text, so a longer a is
  // cut to the length of b and a shorter one is taken whole.
  const int n = static_cast<int>(WideLength(args.b));
  valuePush(ctxt, xmlXPathNewBoolean(CompareTextLocale(args.a, args.b, n, args.flags) == 0));
}

void XPathMax(xmlXPathParserContextPtr ctxt, int nargs) {
  if (ctxt == nullptr) return;
  Extremum(ctxt, nargs, true);
}

void XPathMin(xmlXPathParserContextPtr ctxt, int nargs) {
  if (ctxt == nullptr) return;
  Extremum(ctxt, nargs, false);
}

int RegisterXPathExtensions(xmlXPathContextPtr context) {
  if (context == nullptr) return 0;
  struct Entry {
    const char* name;
    xmlXPathFunction function;
  };
  static constexpr Entry kFunctions[] = {
      {"equal", xml::XPathEqual}, {"start", xml::XPathStart},     {"max", xml::XPathMax},
      {"min", xml::XPathMin},     {"compare", xml::XPathCompare},
  };
  for (const Entry& entry : kFunctions) {
    if (xmlXPathRegisterFunc(context, reinterpret_cast<const xmlChar*>(entry.name),
                             entry.function) != 0)
      return 0;
  }
  return 1;
}

xmlXPathContextPtr NewXPathContext(xmlDocPtr doc) {
  xmlXPathContextPtr context = xmlXPathNewContext(doc);
  if (context == nullptr) return nullptr;
  if (!RegisterXPathExtensions(context)) {
    xmlXPathFreeContext(context);
    return nullptr;
  }
  return context;
}

}  // namespace xml
