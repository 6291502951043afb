// CXFileDeclaration: the description of a data file that an item source
// hands to IXDatabase slot 437 when the file is still to be declared. It
// points at the source's texts and lives only for that call.
#pragma once

#include "framework/host_interfaces.h"

class CXFileDeclaration final : public IXFileDescriptor {
 public:
  CXFileDeclaration(LPCWSTR file, LPCWSTR key) : m_file(file), m_key(key) {}

  intptr_t GetConstant0() override { return 1; }
  intptr_t GetConstant1() override { return 1; }
  intptr_t GetComponentNumber() override { return 6; }
  void Reserved3() override {}
  void Reserved4() override {}
  void Reserved5() override {}
  LPCWSTR GetFileName() override { return m_file; }
  intptr_t GetConstant7() override { return 0; }
  intptr_t GetConstant8() override { return 0; }
  LPCWSTR GetKeyName() override { return m_key; }
  intptr_t GetOptions() override { return 0x4000; }

 private:
  LPCWSTR m_file;
  LPCWSTR m_key;
};
