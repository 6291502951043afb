// The chart component's script functions, constants and series properties
// as the host reads them, the access table of the properties, and the
// component's error table.
#pragma once

#include <cstdint>

#include "framework/component.h"
#include "framework/error.h"

// Component number of the chart component in the descriptor records.
constexpr uint8_t kChartComponentNumber = 6;

constexpr int32_t kChartFunctionCount = 64;
// What InfoComposante 2 and proxy slot 10 answer (not the table's size).
constexpr int32_t kChartAnnouncedFunctionCount = 76;
constexpr int32_t kChartSyntaxCount = 92;
constexpr int32_t kChartConstantCount = 83;
constexpr int32_t kChartPropertyCount = 8;
extern const FunctionEntry gChartFunctions[kChartFunctionCount];
extern const ConstantEntry gChartConstants[kChartConstantCount];
extern const PropertyEntry gChartProperties[kChartPropertyCount];

// InfoComposante 13: per property {0, access, 0}; 0x0C read and write,
// 0x04 read only.
struct PropertyAccess {
  uint8_t reserved0;
  uint8_t access;
  uint8_t reserved2;
};
static_assert(sizeof(PropertyAccess) == 3);
extern const PropertyAccess gChartPropertyAccess[kChartPropertyCount];

// The value of grValueNotFound, whose constant holds its address.
extern const double kValueNotFound;

// The error table gstErrorDef (identifiers 60000 to 60030).
constexpr int kChartErrorCount = 29;
extern const ErrorDefinition gstErrorDef[kChartErrorCount];
