/*
 * Fills a program with small fixed data: one procedure, one array and one table.
 */
#include "host/sample_program.h"

#include <vector>

#include "framework/value.h"

namespace host {

void FillSampleProgram(ProgramData& program) {
  program.procedures.Add(u"VentesMois", [](const std::vector<ProcedureArgument>& arguments,
                                           CXValue* result) {
    static const double kSales[] = {12, 15, 9};
    // The third argument picks the figure, counted from 1: 2 gives 15. Outside 1 to 3 the result
    // stays untouched, yet the call succeeds.
    const int32_t call = arguments.size() == 3 ? std::get<int32_t>(arguments[2]) : 0;
    if (call >= 1 && call <= 3) result->SetDouble(kSales[call - 1]);
    return true;
  });
  program.arrays.Add(u"Stock", HostArrayVariable::kOneDimension).elements = {4.0, 6.0, 5.0};
  program.controls.AddTable(u"COMMANDES", {{u"MONTANT", {120.0, 80.0, 150.0}}});
}

}  // namespace host
