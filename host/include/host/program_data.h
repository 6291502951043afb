// What the running program holds that a component reads through IXVM and
// the host module gate: procedures, data files, array variables, and the
// list boxes and tables of its window. Tests fill it.
#pragma once

#include "host/array_variables.h"
#include "host/data_files.h"
#include "host/list_controls.h"
#include "host/procedure_registry.h"

namespace host {

struct ProgramData {
  ProcedureRegistry procedures;
  HostDatabase database;
  // IXVM slot 125 answers the data files only once a test enables them.
  bool hasDatabase = false;
  ArrayVariables arrays;
  ListControls controls;
  // The chart proxy the program keeps for its context (IXVM slot 80 with
  // 6), borrowed.
  void* chartProxy = nullptr;
};

}  // namespace host
