/*
 * Turns a table name, a row path and a list of column names into an XSL template, written as a
 * sequence of formatted text pieces. SetTable and AddColumn only collect sanitised names in
 * memory; Write then walks the columns twice, once for the headings and once for the value cells.
 * The pieces leave tags open for one another, so their order is part of the markup. Whatever fails
 * during Write ends up in the one error object that the writer keeps for its whole life.
 */
#include "component/xsl_table_writer.h"

#include <cstdarg>
#include <new>

#include "framework/allocation_failures.h"
#include "framework/file_stream.h"
#include "platform/core.h"
#include "platform/files.h"
#include "text/xml_chars.h"
#include "text/xml_name.h"

namespace {

constexpr DWORD kRandomAccess = 0x10000000;

// The template is UTF-16 little-endian and says so: it starts with the
// byte-order mark and declares UTF-16, so that a parser reads it.
constexpr BYTE kByteOrderMark[] = {0xFF, 0xFE};

// Each piece passes through a printf-style formatter, so a literal percent sign is doubled: 100%%
// reaches the file as 100%. The last row stays open to receive the heading cells.
constexpr WCHAR kHead[] =
    u"<?xml version=\"1.0\" encoding=\"UTF-16\" ?> \r\n"
    u"<html xmlns:xsl=\"http://www.w3.org/TR/WD-xsl\">\r\n"
    u"<body bgcolor=\"FFFFD9\">\r\n"
    u"<table border=\"0\" bgcolor=\"0066CC\" width=\"100%%\">\r\n"
    u"<tr>\r\n"
    u"<td><font face=\"Tahoma\" color=\"FFFFD9\" size=\"+2\">%s</font></td>\r\n"
    u"</tr>\r\n"
    u"</table>\r\n"
    u"<p/>\r\n"
    u"<center>\r\n"
    u"<table border=\"1\" bordercolor=\"FFFFD9\" cellpadding=\"3\">\r\n"
    u"<tr>\r\n";
constexpr WCHAR kHeadingCell[] = u"<td bgcolor=\"A0A0A0\"><font face=\"Tahoma\"><b>%s</b></font></td>\r\n";
// Ends the heading row, then opens the loop and its row for the value cells. A path Root and a
// table name Item select Root/Item.
constexpr WCHAR kRowStart[] =
    u"</tr>\r\n"
    u"<xsl:for-each select=\"%s/%s\">\r\n"
    u"  <tr>\r\n";
constexpr WCHAR kValueCell[] =
    u"<td bgcolor=\"%s\"><font face=\"Tahoma\" size=\"-1\"><xsl:value-of select=\"%s\" /></font></td>\r\n";
constexpr WCHAR kTail[] =
    u"  </tr>\r\n"
    u"</xsl:for-each>\r\n"
    u"</table>\r\n"
    u"</center>\r\n"
    u"</body>\r\n"
    u"</html>\r\n";
constexpr WCHAR kFirstColumnColour[] = u"C9E3ED";
constexpr WCHAR kOtherColumnColour[] = u"EFEFEF";

// The path as an attribute value that reads back as the path: markup
// characters as entities, tab, CR and LF as character references, and '_'
// for each character no XML text can carry.
void AppendAttributeValue(const WCHAR* text, CXWString& out) {
  if (text == nullptr) return;
  for (int i = 0; text[i] != 0;) {
    int units = XMLCharUnits(text, i);
    const WCHAR* reference = nullptr;
    switch (text[i]) {
      case u'&': reference = u"&amp;"; break;
      case u'<': reference = u"&lt;"; break;
      case u'>': reference = u"&gt;"; break;
      case u'"': reference = u"&quot;"; break;
      case u'\'': reference = u"&apos;"; break;
      case u'\t': reference = u"&#9;"; break;
      case u'\n': reference = u"&#10;"; break;
      case u'\r': reference = u"&#13;"; break;
      default: break;
    }
    if (reference != nullptr) {
      out.Append(reference);
    } else if (units == 0) {
      out.AppendChar(u'_');
    } else {
      for (int k = 0; k < units; ++k) out.AppendChar(text[i + k]);
    }
    // An unusable character has a length of zero but still advances by one unit, as the loop would
    // otherwise never end.
    i += units == 0 ? 1 : units;
  }
}

CXWString* ColumnAt(const CXArray& columns, int index) {
  // ElementAt gives the address of the array's slot, and the slot holds a pointer, hence the extra
  // dereference.
  return *static_cast<CXWString**>(columns.ElementAt(index));
}

}  // namespace

CXSLTableWriter::CXSLTableWriter()
    : m_columns(sizeof(CXWString*), 4, 0),
      m_error(RefHolder<CXError>::Share(NotedIfNull(new (std::nothrow) CXError))) {}

CXSLTableWriter::~CXSLTableWriter() {
  // The array holds bare pointers, so the strings have to be deleted here, before the array member
  // itself goes.
  for (int i = m_columns.GetCount() - 1; i >= 0; --i) delete ColumnAt(m_columns, i);
}

CXSLTableWriter* CXSLTableWriter::Create() {
  auto* writer = NotedIfNull(new (std::nothrow) CXSLTableWriter);
  // The constructor cannot report that its error object was not allocated, so the check is made
  // here. Fail and Write use that object without testing it.
  if (writer != nullptr && !writer->m_error) {
    writer->Delete(1);
    return nullptr;
  }
  return writer;
}

int CXSLTableWriter::GetInterfaceId() { return 1; }
int CXSLTableWriter::GetInterfaceVersion() { return 1; }
int CXSLTableWriter::GetComponentNumber() { return 4; }
void CXSLTableWriter::Reserved3() {}
void CXSLTableWriter::Reserved4() {}
void CXSLTableWriter::Reserved5() {}

int CXSLTableWriter::Destroy() {
  Delete(1);
  return 0;
}

void CXSLTableWriter::Delete(unsigned flags) {
  // The destructor is called explicitly so that the flags can decide about the storage: 1 frees
  // it, 0 leaves it to the caller. No member may be touched after this.
  this->~CXSLTableWriter();
  if (flags & 1u) ::operator delete(static_cast<void*>(this));
}

int CXSLTableWriter::SetTable(const WCHAR* name, const WCHAR* path) {
  SanitizeTemplateName(name, m_name);
  m_path.Assign(path);
  return 1;
}

int CXSLTableWriter::AddColumn(const WCHAR* name) {
  auto* column = NotedIfNull(new (std::nothrow) CXWString);
  if (column == nullptr) return 0;
  SanitizeTemplateName(name, *column);
  // An element is the pointer itself, so its address is passed. On 0 the array has not taken the
  // string, which is still this method's to delete.
  if (m_columns.Add(&column) == 0) {
    delete column;
    return 0;
  }
  return 1;
}

CXError* CXSLTableWriter::GetError() { return m_error.Get(); }

bool CXSLTableWriter::Fail(DWORD system_error) {
  m_error->SetLevel(kErrorLevelSevere);
  m_error->SetSystemError(system_error);
  // The constant false lets a caller record an error and leave in one statement; in Write it
  // becomes the answer 0.
  return false;
}

bool CXSLTableWriter::WritePiece(IXStream* stream, const WCHAR* format, ...) {
  CXWString piece;
  va_list args;
  va_start(args, format);
  int formatted = piece.FormatV(format, args);
  va_end(args);
  if (!formatted) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  // The stream counts bytes and the string counts units: 10 units are written as 20 bytes, without
  // the terminator.
  if (stream->Write(piece.GetText(), static_cast<DWORD>(piece.GetLength()) * sizeof(WCHAR), nullptr)) {
    return true;
  }
  m_error->CopyFrom(*stream->GetError());
  return false;
}

int CXSLTableWriter::Write(const WCHAR* file_name) {
  // The error describes this write only, not an earlier one.
  m_error->SetLevel(kErrorLevelNone);
  if (file_name == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  auto stream = RefHolder<CXFileStream>::Adopt(CXFileStream::Create());
  if (!stream) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  if (!stream->Open(file_name, GENERIC_WRITE, 0, CREATE_ALWAYS, kRandomAccess, nullptr)) {
    m_error->CopyFrom(*stream->GetError());
    return 0;
  }
  if (!stream->Write(kByteOrderMark, sizeof(kByteOrderMark), nullptr)) {
    m_error->CopyFrom(*stream->GetError());
    return 0;
  }
  CXWString path;
  AppendAttributeValue(m_path.GetText(), path);
  const int count = m_columns.GetCount();
  // Once this flag is false, the loop conditions and the && chains below skip the remaining
  // pieces, so the error kept is that of the first failure.
  bool written = WritePiece(stream.Get(), kHead, m_name.GetText());
  for (int i = 0; written && i < count; ++i) {
    written = WritePiece(stream.Get(), kHeadingCell, ColumnAt(m_columns, i)->GetText());
  }
  written = written && WritePiece(stream.Get(), kRowStart, path.GetText(), m_name.GetText());
  for (int i = 0; written && i < count; ++i) {
    // Column 0 gets the background C9E3ED and later columns EFEFEF; the column name is the path
    // selected within the current row element.
    written = WritePiece(stream.Get(), kValueCell, i == 0 ? kFirstColumnColour : kOtherColumnColour,
                         ColumnAt(m_columns, i)->GetText());
  }
  written = written && WritePiece(stream.Get(), kTail);
  // What was written before a failure stays in the file, as the stream
  // closes it when it goes.
  if (!written) return 0;
  // A file that does not close may not hold what was written.
  if (!stream->Close()) return Fail(::GetLastError());
  return 1;
}
