// The host's program stand-ins called through their raw tables by slot
// number, as the chart component's sources call them.
#include <gtest/gtest.h>

#include "framework/value.h"
#include "host/slot_call.h"
#include "support/program_fakes.h"

namespace {

using host::CallSlot;

TEST(ProgramSlots, DataFilesArraysListsAndTheGateByNumber) {
  chart_test::ProgramVM vm;
  host::ProgramData& program = vm.Program();
  program.hasDatabase = true;
  host::DataFile& file = program.database.AddFile(u"Orders");
  file.state = 9;
  file.items = {u"Amount"};
  file.records = {{{u"Amount", 2.5}}};
  program.arrays.Add(u"Grille", host::HostArrayVariable::kTwoDimensions).rows = {{1.0, 2.0}};
  program.controls.AddList(u"Liste", {7.0});

  void* database = CallSlot<void*>(&vm, 125);
  ASSERT_EQ(database, static_cast<void*>(&program.database));
  EXPECT_EQ(CallSlot<int32_t>(database, 281, static_cast<void*>(&vm), intptr_t{0}), 1);
  EXPECT_EQ(CallSlot<int32_t>(database, 290, u"Orders"), 9);
  EXPECT_EQ(CallSlot<int32_t>(database, 289, u"Orders", u"Amount"), 1);
  EXPECT_EQ(CallSlot<int32_t>(database, 92, u"Orders", u"", 0x4000), 1);
  void* reader = CallSlot<void*>(database, 260, u"Orders", u"Amount");
  ASSERT_NE(reader, nullptr);
  CXValue value;
  EXPECT_EQ(CallSlot<int32_t>(reader, 6, &value, -1, 0), 1);
  EXPECT_EQ(value.Code(), kHostTypeDouble);
  // The reader is finished with before the database slot below, so that LiveReaders can come back
  // to 0.
  CallSlot<int32_t>(reader, 14);
  EXPECT_EQ(CallSlot<int32_t>(database, 282), 0);
  EXPECT_EQ(program.database.LiveReaders(), 0);

  void* array = CallSlot<void*>(&vm, 120, u"Grille", 0, 0);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(CallSlot<int32_t>(array, 7), 513);
  EXPECT_EQ(CallSlot<int32_t>(array, 8), 1);
  EXPECT_EQ(CallSlot<int32_t>(array, 14, 1, 0, 0), 0);
  // The 0 and 1 count from zero: row 0, column 1 of {{1.0, 2.0}} is 2.0.
  const ArrayElementLocator locator{sizeof(ArrayElementLocator), 0, 1, nullptr, 0, 0};
  double number = 0;
  EXPECT_EQ(CallSlot<int32_t>(array, 15, &number, static_cast<const void*>(&locator),
                              static_cast<void*>(nullptr)),
            1);
  EXPECT_EQ(number, 2.0);
  EXPECT_EQ(CallSlot<int32_t>(array, 1), 0);

  void* list = CallSlot<void*>(&vm, 81, u"Liste");
  ASSERT_NE(list, nullptr);
  void* object = CallSlot<void*>(list, 12);
  // The id is kept as a plain number because the gate below takes it after the object itself has
  // been given back.
  const intptr_t id = CallSlot<intptr_t>(object, 35);
  CallSlot<int32_t>(object, 2);
  void* row = CallSlot<void*>(list, 9, 1, static_cast<void*>(nullptr));
  ASSERT_NE(row, nullptr);
  host::HostObjectGate& gate = program.controls.GateObject();
  CXValue count;
  EXPECT_EQ(CallSlot<int32_t>(&gate, 11, id, 26, &count, static_cast<void*>(nullptr)), 1);
  int32_t rows = 0;
  count.GetInt32(&rows);
  EXPECT_EQ(rows, 1);
  // Slot 2 has now been called on the object, the row and the list, which brings HeldReferences
  // back to 0.
  CallSlot<int32_t>(row, 2);
  CallSlot<int32_t>(list, 2);
  EXPECT_EQ(program.controls.HeldReferences(), 0);
}

}  // namespace
