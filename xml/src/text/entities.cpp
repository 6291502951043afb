#include "text/entities.h"

#include "framework/wide_string.h"

namespace {

struct Replacement {
  const WCHAR* from;
  const WCHAR* to;
};

const Replacement kDecode[] = {
    {u"&apos;", u"'"},     {u"&quot;", u"\""}, {u"&lt;", u"<"},
    {u"&gt;", u">"},       {u"&#39;", u"'"},   {u"&#34;", u"\""},
    {u"&#38;#60;", u"<"},  {u"&#62;", u">"},   {u"&amp;", u"&"},
    {u"&#38;38;", u"&"},
};

const Replacement kEncode[] = {
    {u"&", u"&amp;"}, {u"'", u"&apos;"}, {u"\"", u"&quot;"}, {u"<", u"&lt;"}, {u">", u"&gt;"},
};

template <size_t N>
int ReplaceAll(const WCHAR* text, const Replacement (&table)[N], CXString* result) {
  if (result == nullptr) return 0;
  CXWString work(text);
  bool had_text = text != nullptr && text[0] != 0;
  for (const Replacement& r : table) work.Replace(r.from, r.to, 0);
  // No step turns a non-empty text into an empty one: an empty string here
  // means CXWString lost its text for want of memory.
  if (had_text && work.IsEmpty()) return 0;
  return result->Assign(work.GetText(), work.GetLength()) == 0 ? 1 : 0;
}

}  // namespace

int DecodeEntities(const WCHAR* text, CXString* result) { return ReplaceAll(text, kDecode, result); }

int EncodeEntities(const WCHAR* text, CXString* result) { return ReplaceAll(text, kEncode, result); }
