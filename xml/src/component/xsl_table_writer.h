// CXSLTableWriter: the service object of identifier 2. The host gives it a
// table name, the path of the rows' parent and column names, and has it
// write an XSL template that shows such rows as an HTML table: a title bar,
// a heading row and one row per element with one cell per column. The file
// is written through the framework's file stream; a failure leaves the
// stream's error in the writer's own (slot 10).
//
// The host calls it by slot number, so the order below is fixed.
#pragma once

#include "framework/array.h"
#include "framework/error.h"
#include "framework/ref_holder.h"
#include "framework/wide_string.h"
#include "platform/types.h"

class IXStream;

class CXSLTableWriter {
 public:
  // A new writer, or null when memory runs out. The host destroys it
  // through slot 6.
  static CXSLTableWriter* Create();

  // slot 0: 1
  virtual int GetInterfaceId();
  // slot 1: 1
  virtual int GetInterfaceVersion();
  // slot 2: 4, the XML component's number
  virtual int GetComponentNumber();
  // slots 3 to 5: no effect
  virtual void Reserved3();
  virtual void Reserved4();
  virtual void Reserved5();
  // slot 6: deletes the writer through slot 11 with the flag 1; answers 0.
  virtual int Destroy();
  // slot 7: appends the sanitised name to the table name (a second call
  // extends it) and keeps a copy of the path; null texts read as empty.
  virtual int SetTable(const WCHAR* name, const WCHAR* path);
  // slot 8: appends a column (sanitised name); 0 when it cannot be stored.
  virtual int AddColumn(const WCHAR* name);
  // slot 9: writes the template file (CREATE_ALWAYS); 1, or 0 with the
  // error in slot 10.
  virtual int Write(const WCHAR* file_name);
  // slot 10: the writer's error, describing the last Write.
  virtual CXError* GetError();
  // slot 11: the destructor; bit 0 of the flags frees the writer.
  virtual void Delete(unsigned flags);

 private:
  CXSLTableWriter();
  ~CXSLTableWriter();

  // Formats one piece of the template and writes it; false with the error
  // copied from the stream when the write fails.
  bool WritePiece(IXStream* stream, const WCHAR* format, ...);
  bool Fail(DWORD system_error);

  CXWString m_name;
  CXWString m_path;
  CXArray m_columns;  // CXWString* each, owned, in the order added
  RefHolder<CXError> m_error;
};
