// The program that quillrun runs scripts in: a few procedures, variables
// and window controls that example scripts can name as chart data sources.
#pragma once

#include "host/program_data.h"

namespace host {

// Adds: procedure "VentesMois" answering 12, 15 and 9 for the calls 1 to 3
// and then nothing; array "Stock" of one dimension {4, 6, 5}; table
// "COMMANDES" with the column "COMMANDES.MONTANT" {120, 80, 150}.
void FillSampleProgram(ProgramData& program);

}  // namespace host
