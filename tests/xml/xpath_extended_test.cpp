// The component's XPath functions, evaluated by libxml2 on contexts made by
// NewXPathContext.
#include "dom/xpath_extended.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <cmath>
#include <string>

namespace {

// The b values are both negative, so max(/r/b) is -1 and a running maximum that began at 0 would
// show up as 0. The e elements mix text, a number, nothing and a padded number, and f supplies a
// flags value as a node.
const char kDocument[] =
    "<r><a>3</a><a>5</a><b>-3</b><b>-1</b><c>-2</c><c>4</c><d>2</d><d>7</d>"
    "<e>x</e><e>6</e><e/><e> 8 </e><n>\xC3\x89lan</n><f>1</f></r>";

// Takes the place of libxml2's default reporting, so the expected failures print nothing. The
// error is still recorded in the context's lastError, which Evaluate reads.
void Quiet(void*, xmlErrorPtr) {}

// The defaults are what a failed evaluation leaves behind: without a result object the type stays
// XPATH_UNDEFINED.
struct Outcome {
  int error = 0;  // the XPath error code left by the evaluation
  xmlXPathObjectType type = XPATH_UNDEFINED;
  double number = 0;
  bool boolean = false;
};

class XPathExtendedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The length leaves out the literal's terminating NUL, which is no part of the XML. With no
    // encoding given or declared, the bytes are read as UTF-8, as the accented letter in n
    // requires.
    m_doc = xmlReadMemory(kDocument, sizeof kDocument - 1, nullptr, nullptr, XML_PARSE_NODICT);
    ASSERT_NE(m_doc, nullptr);
  }
  // Runs even when the assertion in SetUp failed; xmlFreeDoc accepts null.
  void TearDown() override { xmlFreeDoc(m_doc); }

  // Each expression gets its own context, so an error left by one cannot be seen by the next. The
  // scalars are copied out before the result object is freed.
  Outcome Evaluate(const std::string& expression) {
    Outcome outcome;
    xmlXPathContextPtr context = xml::NewXPathContext(m_doc);
    EXPECT_NE(context, nullptr);
    if (context == nullptr) return outcome;
    context->error = Quiet;
    xmlXPathObjectPtr result =
        xmlXPathEval(reinterpret_cast<const xmlChar*>(expression.c_str()), context);
    // lastError holds the XPath code offset by XML_XPATH_EXPRESSION_OK: 1212 - 1200 gives 12,
    // XPATH_INVALID_ARITY. The check for 0 keeps a clean run from coming out as -1200.
    if (context->lastError.code != 0)
      outcome.error = context->lastError.code - XML_XPATH_EXPRESSION_OK;
    if (result != nullptr) {
      outcome.type = result->type;
      outcome.number = result->floatval;
      outcome.boolean = result->boolval != 0;
      xmlXPathFreeObject(result);
    }
    xmlXPathFreeContext(context);
    return outcome;
  }

  xmlDocPtr m_doc = nullptr;
};

struct NumberCase {
  const char* expression;
  double expected;
};

TEST_F(XPathExtendedTest, MinAndMaxStartFromTheFirstNumericValue) {
  const NumberCase cases[] = {
      {"min(/r/a)", 3},  {"max(/r/a)", 5},    {"max(/r/b)", -1}, {"min(/r/b)", -3},
      {"min(/r/c)", -2}, {"max(/r/d)", 7},    {"min(/r/none)", 0}, {"max(/r/none)", 0},
      // text that is not a number (and an empty element) is passed over;
      // spaces around a number do not hide it
      {"min(/r/e)", 6},  {"max(/r/e)", 8},    {"max(/r/e[1])", 0}, {"min(/r/e[3])", 0},
      {"min(/r/*)", -3}, {"max(/r/*)", 8},
  };
  for (const NumberCase& c : cases) {
    Outcome o = Evaluate(c.expression);
    EXPECT_EQ(o.error, 0) << c.expression;
    EXPECT_EQ(o.type, XPATH_NUMBER) << c.expression;
    EXPECT_EQ(o.number, c.expected) << c.expression;
  }
}

TEST_F(XPathExtendedTest, TextFunctions) {
  struct Case {
    const char* expression;
    bool expected;
  };
  // The flags are bits: 1 ignores case, 2 ignores accents. The 1.9 row shows truncation to 1;
  // rounding to 2 would keep case significant and make the answer false.
  const Case cases[] = {
      // default flags 3: case and accents ignored
      {"equal('abc', 'ABC')", true},
      {"equal('\xC3\xA9lan', 'ELAN')", true},
      {"equal(/r/n, 'elan')", true},
      {"equal('abc', 'abd')", false},
      {"equal('abc', 'abcd')", false},
      // flags 0 compares exactly; 1 ignores case only; 2 accents only
      {"equal('abc', 'ABC', 0)", false},
      {"equal('abc', 'abc', 0)", true},
      {"equal('\xC3\xA9lan', '\xC3\x89LAN', 1)", true},
      {"equal('\xC3\xA9lan', 'ELAN', 1)", false},
      {"equal('\xC3\xA9lan', 'elan', 2)", true},
      {"equal('\xC3\xA9lan', 'Elan', 2)", false},
      // flags given as text or as a node are converted to a number
      {"equal('abc', 'ABC', '0')", false},
      {"equal('abc', 'ABC', '1')", true},
      {"equal('abc', 'ABC', /r/f)", true},
      {"equal('abc', 'ABC', 1.9)", true},
      // start: a begins with b
      {"start('Bonjour', 'bon')", true},
      {"start('Bonjour', 'b\xC3\xB4n')", true},
      {"start('Bonjour', 'bon', 0)", false},
      {"start('Bonjour', 'Bon', 0)", true},
      {"start('Bo', 'Bon')", false},
      {"start('Bonjour', 'jour')", false},
      {"start('Bonjour', '')", true},
      {"start('', '')", true},
      {"start(/r/n, 'EL')", true},
  };
  for (const Case& c : cases) {
    Outcome o = Evaluate(c.expression);
    EXPECT_EQ(o.error, 0) << c.expression;
    // Outcome's boolean defaults to false, so without this check a failed evaluation would pass
    // the rows that expect false.
    EXPECT_EQ(o.type, XPATH_BOOLEAN) << c.expression;
    EXPECT_EQ(o.boolean, c.expected) << c.expression;
  }
}

TEST_F(XPathExtendedTest, CompareAnswersMinusOneZeroOrOne) {
  // Only the sign of a difference is returned: 'zebra' against 'a' gives 1, not the distance
  // between the letters. A string that is a prefix of the other sorts first.
  const NumberCase cases[] = {
      {"compare('a', 'b')", -1},       {"compare('b', 'a')", 1},
      {"compare('apple', 'b')", -1},   {"compare('zebra', 'a')", 1},
      {"compare('A', 'a')", 0},        {"compare('\xC3\xA9', 'E')", 0},
      {"compare('abc', 'ABC', 0) != 0", 1},
      {"compare('abc', 'abcdef')", -1}, {"compare('', '')", 0},
      {"compare('b', 'a', '0')", 1},
  };
  for (const NumberCase& c : cases) {
    Outcome o = Evaluate(c.expression);
    EXPECT_EQ(o.error, 0) << c.expression;
    // The row with "!= 0" yields an XPath boolean, since it asks only that the strings differ and
    // leaves the sign open.
    if (o.type == XPATH_BOOLEAN)
      EXPECT_EQ(o.boolean, c.expected != 0) << c.expression;
    else
      EXPECT_EQ(o.number, c.expected) << c.expression;
  }
}

TEST_F(XPathExtendedTest, WrongArgumentsEndTheEvaluation) {
  struct Case {
    const char* expression;
    int error;
  };
  // min and max take exactly one node-set, so a string or number is a type error even when it
  // reads as a number.
  const Case cases[] = {
      {"min('3')", XPATH_INVALID_TYPE},
      {"max(3)", XPATH_INVALID_TYPE},
      {"min(/r/a, /r/b)", XPATH_INVALID_ARITY},
      {"max()", XPATH_INVALID_ARITY},
      {"equal('a')", XPATH_INVALID_ARITY},
      {"equal('a', 'b', 1, 2)", XPATH_INVALID_ARITY},
      {"compare('a')", XPATH_INVALID_ARITY},
      {"start()", XPATH_INVALID_ARITY},
      {"start('a', 'b', 3, 4)", XPATH_INVALID_ARITY},
      // the error also ends an enclosing expression
      {"1 + min('3')", XPATH_INVALID_TYPE},
      {"not(equal('a'))", XPATH_INVALID_ARITY},
  };
  for (const Case& c : cases) {
    Outcome o = Evaluate(c.expression);
    EXPECT_EQ(o.error, c.error) << c.expression;
    EXPECT_EQ(o.type, XPATH_UNDEFINED) << c.expression;
  }
}

TEST(XPathExtendedRegistration, FunctionsAreLookedUpByNameWithoutNamespace) {
  // Looking up functions needs no document, so a null one will do.
  xmlXPathContextPtr context = xml::NewXPathContext(nullptr);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(xmlXPathFunctionLookup(context, reinterpret_cast<const xmlChar*>("equal")),
            xml::XPathEqual);
  EXPECT_EQ(xmlXPathFunctionLookup(context, reinterpret_cast<const xmlChar*>("start")),
            xml::XPathStart);
  EXPECT_EQ(xmlXPathFunctionLookup(context, reinterpret_cast<const xmlChar*>("max")), xml::XPathMax);
  EXPECT_EQ(xmlXPathFunctionLookup(context, reinterpret_cast<const xmlChar*>("min")), xml::XPathMin);
  EXPECT_EQ(xmlXPathFunctionLookup(context, reinterpret_cast<const xmlChar*>("compare")),
            xml::XPathCompare);
  xmlXPathFreeContext(context);
  EXPECT_EQ(xml::RegisterXPathExtensions(nullptr), 0);
}

}  // namespace
