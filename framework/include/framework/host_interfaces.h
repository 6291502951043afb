// Interfaces of the host virtual machine as the components see them: the
// functions found by name in the host's module and the objects called by slot
// number. Slots are declared strictly in slot order; reserved slots keep a
// do-nothing placeholder so that every later slot sits at its number. Where
// the host's answer to a slot is not used by the components, the host
// stand-in fixes it (host/include/host/).
#pragma once

#include <cstdint>

#include "platform/types.h"

class CXError;
class CXString;
struct CXCallContext;
class IXDatabase;
class IXFormatSettings;

// ---- functions found by name in the host's module ----

// Converts a value given by the address of its payload from one host type code
// to another into a 20-byte conversion buffer; answers below 100 on success,
// the host's failure status (100 or more) otherwise.
typedef int32_t (*NConversionDepassementProc)(void* payload, int32_t from_code, void* buffer,
                                              int32_t to_code);
// The same with a further mode word (the components pass 1).
typedef int32_t (*NConversionDepassementExProc)(void* payload, int32_t from_code, void* buffer,
                                                int32_t to_code, int32_t mode);
// Releases what a conversion left in the buffer.
typedef int32_t (*FinConversionProc)(void* buffer, int32_t code);
// The host's object factory by identifier (102: IXHandleFactory).
typedef void* (*HostQueryProxyProc)(int32_t identifier);

enum : int32_t { kHostProxyIdHandleFactory = 102 };

// The number of bytes a conversion buffer holds.
enum : int32_t { kHostConversionBufferSize = 20 };

// ---- IXHandleFactory: makes and frees the host objects of value type 13 ----
class IXHandleFactory {
 public:
  virtual void* CreateObject(int32_t kind) = 0;   // 0
  virtual void FreeObject(void* object) = 0;       // 1
};

// ---- IXObjectHandle: a host object held by a value of type 13 ----
class IXObjectHandle {
 public:
  virtual void Reserved0() {}                              // 0
  virtual void Reserved1() {}                              // 1
  virtual void Reserved2() {}                              // 2
  virtual void Reserved3() {}                              // 3
  virtual void Reserved4() {}                              // 4
  virtual int32_t GetData(void* out) = 0;                    // 5
  virtual int32_t SetData(const void* data) = 0;             // 6
  virtual void Reserved7() {}                              // 7
  virtual void Reserved8() {}                              // 8
  virtual int32_t CopyFrom(IXObjectHandle* source) = 0;      // 9
  virtual void Reserved10() {}                             // 10
  virtual void Reserved11() {}                             // 11
  virtual void Reserved12() {}                             // 12
  virtual void Reserved13() {}                             // 13
  virtual void Reserved14() {}                             // 14
  virtual void Reserved15() {}                             // 15
  virtual void Reserved16() {}                             // 16
  virtual void Reserved17() {}                             // 17
  virtual void Reserved18() {}                             // 18
  virtual void Reserved19() {}                             // 19
  virtual void Reserved20() {}                             // 20
  virtual void Reserved21() {}                             // 21
  virtual void Reserved22() {}                             // 22
  virtual int32_t IsNull() = 0;                              // 23
};

// ---- IXHost: the host's services object, handed over through proxy slot 18 ----
class IXHost {
 public:
  virtual intptr_t GetInterfaceId() = 0;                     // 0
  virtual intptr_t GetInterfaceVersion() = 0;                // 1
  virtual intptr_t GetComponentNumber() = 0;                 // 2
  virtual void Reserved3() {}                              // 3
  virtual void Reserved4() {}                              // 4
  virtual void Reserved5() {}                              // 5
  virtual void Reserved6() {}                              // 6
  // A named module of the host (for example "MainIMG", "ObjGate"); null when
  // the host has none.
  virtual void* GetModule(int32_t a, int32_t b, LPCWSTR name, CXError* error) = 0;  // 7
  virtual void Reserved8() {}                              // 8
  // Makes a host object for a component: registration ("Vandrel") and
  // services such as "Persistance". Non-zero when made or accepted.
  virtual void* CreateObject(void* owner, int32_t component_number, int32_t a, int32_t b,
                             LPCWSTR name, CXError* error) = 0;  // 9
  virtual void Reserved10() {}                             // 10
  // The handle of one of the host's libraries; 0 when none.
  virtual HMODULE GetLibraryHandle(int32_t which, CXError* error) = 0;  // 11
  virtual void Reserved12() {}                             // 12
  // An object served by another component (for example "XMLDoc"); null when
  // no component serves it.
  virtual void* QueryComponentObject(int32_t a, int32_t b, int32_t c, int32_t d, LPCWSTR name,
                                     int32_t component_number, CXError* error) = 0;  // 13
};

// ---- IXVM: the running program's interface, first word of CXCallContext ----
// Slots that only the chart component uses are kept as placeholders here and
// receive their forms with the chart work.
class IXVM {
 public:
#define QUILL_IXVM_RESERVED(n) virtual void Reserved##n() {}
  QUILL_IXVM_RESERVED(0) QUILL_IXVM_RESERVED(1) QUILL_IXVM_RESERVED(2) QUILL_IXVM_RESERVED(3)
  QUILL_IXVM_RESERVED(4) QUILL_IXVM_RESERVED(5) QUILL_IXVM_RESERVED(6) QUILL_IXVM_RESERVED(7)
  QUILL_IXVM_RESERVED(8) QUILL_IXVM_RESERVED(9) QUILL_IXVM_RESERVED(10) QUILL_IXVM_RESERVED(11)
  QUILL_IXVM_RESERVED(12) QUILL_IXVM_RESERVED(13) QUILL_IXVM_RESERVED(14) QUILL_IXVM_RESERVED(15)
  QUILL_IXVM_RESERVED(16) QUILL_IXVM_RESERVED(17) QUILL_IXVM_RESERVED(18) QUILL_IXVM_RESERVED(19)
  QUILL_IXVM_RESERVED(20) QUILL_IXVM_RESERVED(21) QUILL_IXVM_RESERVED(22) QUILL_IXVM_RESERVED(23)
  QUILL_IXVM_RESERVED(24) QUILL_IXVM_RESERVED(25) QUILL_IXVM_RESERVED(26) QUILL_IXVM_RESERVED(27)
  QUILL_IXVM_RESERVED(28) QUILL_IXVM_RESERVED(29) QUILL_IXVM_RESERVED(30) QUILL_IXVM_RESERVED(31)
  QUILL_IXVM_RESERVED(32) QUILL_IXVM_RESERVED(33) QUILL_IXVM_RESERVED(34) QUILL_IXVM_RESERVED(35)
  QUILL_IXVM_RESERVED(36) QUILL_IXVM_RESERVED(37) QUILL_IXVM_RESERVED(38) QUILL_IXVM_RESERVED(39)
  QUILL_IXVM_RESERVED(40) QUILL_IXVM_RESERVED(41) QUILL_IXVM_RESERVED(42) QUILL_IXVM_RESERVED(43)
  QUILL_IXVM_RESERVED(44) QUILL_IXVM_RESERVED(45) QUILL_IXVM_RESERVED(46) QUILL_IXVM_RESERVED(47)
  QUILL_IXVM_RESERVED(48) QUILL_IXVM_RESERVED(49) QUILL_IXVM_RESERVED(50) QUILL_IXVM_RESERVED(51)
  // Adds a reference to the running program's interface.
  virtual int32_t AddRef() = 0;  // 52
  QUILL_IXVM_RESERVED(53) QUILL_IXVM_RESERVED(54) QUILL_IXVM_RESERVED(55)
  QUILL_IXVM_RESERVED(56) QUILL_IXVM_RESERVED(57) QUILL_IXVM_RESERVED(58) QUILL_IXVM_RESERVED(59)
  QUILL_IXVM_RESERVED(60) QUILL_IXVM_RESERVED(61) QUILL_IXVM_RESERVED(62) QUILL_IXVM_RESERVED(63)
  QUILL_IXVM_RESERVED(64) QUILL_IXVM_RESERVED(65) QUILL_IXVM_RESERVED(66) QUILL_IXVM_RESERVED(67)
  QUILL_IXVM_RESERVED(68) QUILL_IXVM_RESERVED(69) QUILL_IXVM_RESERVED(70) QUILL_IXVM_RESERVED(71)
  QUILL_IXVM_RESERVED(72) QUILL_IXVM_RESERVED(73) QUILL_IXVM_RESERVED(74) QUILL_IXVM_RESERVED(75)
  QUILL_IXVM_RESERVED(76) QUILL_IXVM_RESERVED(77) QUILL_IXVM_RESERVED(78) QUILL_IXVM_RESERVED(79)
  // An object of the running program's context, borrowed: 6 with a call
  // argument answers the component's proxy for that context, 8 with a
  // CXError* answers an IXProgramContext. Null when the program has none.
  virtual void* GetContextObject(int32_t which, void* argument) { return nullptr; }  // 80
  QUILL_IXVM_RESERVED(81) QUILL_IXVM_RESERVED(82) QUILL_IXVM_RESERVED(83)
  QUILL_IXVM_RESERVED(84) QUILL_IXVM_RESERVED(85) QUILL_IXVM_RESERVED(86) QUILL_IXVM_RESERVED(87)
  // Non-zero while the running program can still be called.
  virtual int32_t IsAlive() = 0;  // 88
  QUILL_IXVM_RESERVED(89) QUILL_IXVM_RESERVED(90) QUILL_IXVM_RESERVED(91)
  QUILL_IXVM_RESERVED(92) QUILL_IXVM_RESERVED(93) QUILL_IXVM_RESERVED(94) QUILL_IXVM_RESERVED(95)
  QUILL_IXVM_RESERVED(96) QUILL_IXVM_RESERVED(97) QUILL_IXVM_RESERVED(98) QUILL_IXVM_RESERVED(99)
  QUILL_IXVM_RESERVED(100) QUILL_IXVM_RESERVED(101) QUILL_IXVM_RESERVED(102) QUILL_IXVM_RESERVED(103)
  QUILL_IXVM_RESERVED(104) QUILL_IXVM_RESERVED(105) QUILL_IXVM_RESERVED(106) QUILL_IXVM_RESERVED(107)
  QUILL_IXVM_RESERVED(108) QUILL_IXVM_RESERVED(109) QUILL_IXVM_RESERVED(110) QUILL_IXVM_RESERVED(111)
  QUILL_IXVM_RESERVED(112)
  // Drops a reference taken with slot 52.
  virtual int32_t Release() = 0;  // 113
  QUILL_IXVM_RESERVED(114) QUILL_IXVM_RESERVED(115)
  QUILL_IXVM_RESERVED(116) QUILL_IXVM_RESERVED(117) QUILL_IXVM_RESERVED(118) QUILL_IXVM_RESERVED(119)
  QUILL_IXVM_RESERVED(120) QUILL_IXVM_RESERVED(121) QUILL_IXVM_RESERVED(122)
  // The program's format settings (framework/format_settings.h) with one
  // reference for the caller, or null when it has none.
  virtual IXFormatSettings* GetFormatSettings(int32_t a, int32_t b) { return nullptr; }  // 123
  QUILL_IXVM_RESERVED(124)
  // The program's data-file service, or null; the caller adds its own
  // reference (IXDatabase slot 1) to keep it.
  virtual IXDatabase* GetDatabase() = 0;  // 125
  QUILL_IXVM_RESERVED(126) QUILL_IXVM_RESERVED(127)
  QUILL_IXVM_RESERVED(128) QUILL_IXVM_RESERVED(129) QUILL_IXVM_RESERVED(130) QUILL_IXVM_RESERVED(131)
  QUILL_IXVM_RESERVED(132) QUILL_IXVM_RESERVED(133) QUILL_IXVM_RESERVED(134) QUILL_IXVM_RESERVED(135)
  QUILL_IXVM_RESERVED(136) QUILL_IXVM_RESERVED(137) QUILL_IXVM_RESERVED(138) QUILL_IXVM_RESERVED(139)
  QUILL_IXVM_RESERVED(140)
  // Non-zero when the argument at the position (from 1) is to be taken as
  // absent.
  virtual int32_t IsArgumentNull(int32_t position, uint32_t call_handle) = 0;  // 141
  QUILL_IXVM_RESERVED(142) QUILL_IXVM_RESERVED(143)
  // The argument at the position (from 1) converted to the type code, or null
  // (the reason then sits in the error).
  virtual void* GetArgument(int32_t position, uint32_t call_handle, int32_t type_code,
                            CXError* error) = 0;  // 144
  QUILL_IXVM_RESERVED(145) QUILL_IXVM_RESERVED(146) QUILL_IXVM_RESERVED(147)
  QUILL_IXVM_RESERVED(148)
  // Hands the call's result to the host, which copies the value or takes its
  // own reference before it returns.
  virtual int32_t SetResult(uint32_t call_handle, const void* value, int32_t type_code) = 0;  // 149
  QUILL_IXVM_RESERVED(150) QUILL_IXVM_RESERVED(151) QUILL_IXVM_RESERVED(152) QUILL_IXVM_RESERVED(153)
  QUILL_IXVM_RESERVED(154) QUILL_IXVM_RESERVED(155) QUILL_IXVM_RESERVED(156) QUILL_IXVM_RESERVED(157)
  QUILL_IXVM_RESERVED(158) QUILL_IXVM_RESERVED(159) QUILL_IXVM_RESERVED(160) QUILL_IXVM_RESERVED(161)
  QUILL_IXVM_RESERVED(162) QUILL_IXVM_RESERVED(163) QUILL_IXVM_RESERVED(164) QUILL_IXVM_RESERVED(165)
  QUILL_IXVM_RESERVED(166) QUILL_IXVM_RESERVED(167) QUILL_IXVM_RESERVED(168)
#undef QUILL_IXVM_RESERVED
};

// Number of slots of IXVM declared here (0 to 168).
enum : int { kIXVMSlotCount = 169 };

// ---- IXDatabase: the running program's data-file service ----
// Only the reference slots are declared here; the data-file slots come with
// the sources that read files.
class IXDatabase {
 public:
  virtual void Reserved0() {}          // 0
  virtual int32_t AddRef() = 0;         // 1
  virtual int32_t Release() = 0;        // 2
};

// ---- IXControl: a control of the running program's window ----
class IXControl {
 public:
#define QUILL_IXCONTROL_RESERVED(n) virtual void Reserved##n() {}
  QUILL_IXCONTROL_RESERVED(0)
  virtual int32_t AddRef() = 0;         // 1
  virtual int32_t Release() = 0;        // 2
  QUILL_IXCONTROL_RESERVED(3) QUILL_IXCONTROL_RESERVED(4) QUILL_IXCONTROL_RESERVED(5)
  // The control's kind (8 and 33 are the picture kinds a chart draws into).
  virtual int32_t GetKind() = 0;        // 6
  // The control's platform window, or null while it has none.
  virtual void* GetWindow() = 0;        // 7
  QUILL_IXCONTROL_RESERVED(8) QUILL_IXCONTROL_RESERVED(9) QUILL_IXCONTROL_RESERVED(10)
  QUILL_IXCONTROL_RESERVED(11) QUILL_IXCONTROL_RESERVED(12) QUILL_IXCONTROL_RESERVED(13)
  QUILL_IXCONTROL_RESERVED(14) QUILL_IXCONTROL_RESERVED(15) QUILL_IXCONTROL_RESERVED(16)
  QUILL_IXCONTROL_RESERVED(17) QUILL_IXCONTROL_RESERVED(18) QUILL_IXCONTROL_RESERVED(19)
  QUILL_IXCONTROL_RESERVED(20) QUILL_IXCONTROL_RESERVED(21) QUILL_IXCONTROL_RESERVED(22)
  QUILL_IXCONTROL_RESERVED(23) QUILL_IXCONTROL_RESERVED(24) QUILL_IXCONTROL_RESERVED(25)
  QUILL_IXCONTROL_RESERVED(26) QUILL_IXCONTROL_RESERVED(27) QUILL_IXCONTROL_RESERVED(28)
  QUILL_IXCONTROL_RESERVED(29) QUILL_IXCONTROL_RESERVED(30) QUILL_IXCONTROL_RESERVED(31)
  QUILL_IXCONTROL_RESERVED(32) QUILL_IXCONTROL_RESERVED(33) QUILL_IXCONTROL_RESERVED(34)
  QUILL_IXCONTROL_RESERVED(35) QUILL_IXCONTROL_RESERVED(36) QUILL_IXCONTROL_RESERVED(37)
  QUILL_IXCONTROL_RESERVED(38) QUILL_IXCONTROL_RESERVED(39) QUILL_IXCONTROL_RESERVED(40)
  QUILL_IXCONTROL_RESERVED(41)
  // The control's full name (window and control) into *name; 0 when it
  // answers none. The caller releases the text it got.
  virtual int32_t GetFullName(CXString* name) { return 0; }  // 42
  QUILL_IXCONTROL_RESERVED(43)
  QUILL_IXCONTROL_RESERVED(44) QUILL_IXCONTROL_RESERVED(45) QUILL_IXCONTROL_RESERVED(46)
  QUILL_IXCONTROL_RESERVED(47) QUILL_IXCONTROL_RESERVED(48) QUILL_IXCONTROL_RESERVED(49)
  QUILL_IXCONTROL_RESERVED(50) QUILL_IXCONTROL_RESERVED(51) QUILL_IXCONTROL_RESERVED(52)
  QUILL_IXCONTROL_RESERVED(53) QUILL_IXCONTROL_RESERVED(54) QUILL_IXCONTROL_RESERVED(55)
  QUILL_IXCONTROL_RESERVED(56) QUILL_IXCONTROL_RESERVED(57) QUILL_IXCONTROL_RESERVED(58)
  QUILL_IXCONTROL_RESERVED(59) QUILL_IXCONTROL_RESERVED(60) QUILL_IXCONTROL_RESERVED(61)
  QUILL_IXCONTROL_RESERVED(62) QUILL_IXCONTROL_RESERVED(63) QUILL_IXCONTROL_RESERVED(64)
  QUILL_IXCONTROL_RESERVED(65) QUILL_IXCONTROL_RESERVED(66) QUILL_IXCONTROL_RESERVED(67)
  QUILL_IXCONTROL_RESERVED(68) QUILL_IXCONTROL_RESERVED(69) QUILL_IXCONTROL_RESERVED(70)
  QUILL_IXCONTROL_RESERVED(71) QUILL_IXCONTROL_RESERVED(72) QUILL_IXCONTROL_RESERVED(73)
  QUILL_IXCONTROL_RESERVED(74) QUILL_IXCONTROL_RESERVED(75) QUILL_IXCONTROL_RESERVED(76)
  QUILL_IXCONTROL_RESERVED(77) QUILL_IXCONTROL_RESERVED(78) QUILL_IXCONTROL_RESERVED(79)
  QUILL_IXCONTROL_RESERVED(80) QUILL_IXCONTROL_RESERVED(81) QUILL_IXCONTROL_RESERVED(82)
  QUILL_IXCONTROL_RESERVED(83) QUILL_IXCONTROL_RESERVED(84) QUILL_IXCONTROL_RESERVED(85)
  QUILL_IXCONTROL_RESERVED(86) QUILL_IXCONTROL_RESERVED(87) QUILL_IXCONTROL_RESERVED(88)
  QUILL_IXCONTROL_RESERVED(89) QUILL_IXCONTROL_RESERVED(90) QUILL_IXCONTROL_RESERVED(91)
  QUILL_IXCONTROL_RESERVED(92) QUILL_IXCONTROL_RESERVED(93) QUILL_IXCONTROL_RESERVED(94)
  QUILL_IXCONTROL_RESERVED(95) QUILL_IXCONTROL_RESERVED(96) QUILL_IXCONTROL_RESERVED(97)
  QUILL_IXCONTROL_RESERVED(98) QUILL_IXCONTROL_RESERVED(99) QUILL_IXCONTROL_RESERVED(100)
  QUILL_IXCONTROL_RESERVED(101) QUILL_IXCONTROL_RESERVED(102) QUILL_IXCONTROL_RESERVED(103)
  QUILL_IXCONTROL_RESERVED(104) QUILL_IXCONTROL_RESERVED(105) QUILL_IXCONTROL_RESERVED(106)
  QUILL_IXCONTROL_RESERVED(107) QUILL_IXCONTROL_RESERVED(108) QUILL_IXCONTROL_RESERVED(109)
  QUILL_IXCONTROL_RESERVED(110) QUILL_IXCONTROL_RESERVED(111) QUILL_IXCONTROL_RESERVED(112)
  QUILL_IXCONTROL_RESERVED(113) QUILL_IXCONTROL_RESERVED(114) QUILL_IXCONTROL_RESERVED(115)
  QUILL_IXCONTROL_RESERVED(116) QUILL_IXCONTROL_RESERVED(117) QUILL_IXCONTROL_RESERVED(118)
  QUILL_IXCONTROL_RESERVED(119) QUILL_IXCONTROL_RESERVED(120)
#undef QUILL_IXCONTROL_RESERVED
  // Tells the control that the chart no longer draws into its window.
  virtual void ReleaseWindow() = 0;     // 121
};

// ---- IXElement: an element of the running program's window (a control, a
// row of a list), and the control argument of a script call, whose slot 12
// answers the element itself ----
class IXElement {
 public:
#define QUILL_IXELEMENT_RESERVED(n) virtual void Reserved##n() {}
  QUILL_IXELEMENT_RESERVED(0)
  virtual int32_t AddRef() = 0;         // 1
  virtual int32_t Release() = 0;        // 2
  QUILL_IXELEMENT_RESERVED(3) QUILL_IXELEMENT_RESERVED(4) QUILL_IXELEMENT_RESERVED(5)
  QUILL_IXELEMENT_RESERVED(6) QUILL_IXELEMENT_RESERVED(7) QUILL_IXELEMENT_RESERVED(8)
  QUILL_IXELEMENT_RESERVED(9) QUILL_IXELEMENT_RESERVED(10) QUILL_IXELEMENT_RESERVED(11)
  // On a control argument: the element, with one reference for the caller,
  // or null.
  virtual IXElement* GetElement() = 0;  // 12
  QUILL_IXELEMENT_RESERVED(13) QUILL_IXELEMENT_RESERVED(14) QUILL_IXELEMENT_RESERVED(15)
  QUILL_IXELEMENT_RESERVED(16) QUILL_IXELEMENT_RESERVED(17) QUILL_IXELEMENT_RESERVED(18)
  QUILL_IXELEMENT_RESERVED(19) QUILL_IXELEMENT_RESERVED(20) QUILL_IXELEMENT_RESERVED(21)
  QUILL_IXELEMENT_RESERVED(22) QUILL_IXELEMENT_RESERVED(23) QUILL_IXELEMENT_RESERVED(24)
  QUILL_IXELEMENT_RESERVED(25) QUILL_IXELEMENT_RESERVED(26) QUILL_IXELEMENT_RESERVED(27)
  QUILL_IXELEMENT_RESERVED(28) QUILL_IXELEMENT_RESERVED(29) QUILL_IXELEMENT_RESERVED(30)
  QUILL_IXELEMENT_RESERVED(31) QUILL_IXELEMENT_RESERVED(32) QUILL_IXELEMENT_RESERVED(33)
  QUILL_IXELEMENT_RESERVED(34) QUILL_IXELEMENT_RESERVED(35) QUILL_IXELEMENT_RESERVED(36)
#undef QUILL_IXELEMENT_RESERVED
  // The element's control, with one reference for the caller, or null.
  virtual IXControl* GetControl() = 0;  // 37
};

// ---- IXProgramContext: the running program's context (IXVM slot 80 with 8) ----
class IXProgramContext {
 public:
#define QUILL_IXPROGRAMCONTEXT_RESERVED(n) virtual void Reserved##n() {}
  QUILL_IXPROGRAMCONTEXT_RESERVED(0) QUILL_IXPROGRAMCONTEXT_RESERVED(1)
  QUILL_IXPROGRAMCONTEXT_RESERVED(2) QUILL_IXPROGRAMCONTEXT_RESERVED(3)
  QUILL_IXPROGRAMCONTEXT_RESERVED(4) QUILL_IXPROGRAMCONTEXT_RESERVED(5)
  QUILL_IXPROGRAMCONTEXT_RESERVED(6)
#undef QUILL_IXPROGRAMCONTEXT_RESERVED
  // A borrowed object of the context; 2 answers the owner that host
  // services such as "Persistance" are made for.
  virtual void* GetObject(int32_t which) = 0;  // 7
};

// ---- IXPersistence: the host's storage of persisted chart parameters ----
// Components only read it; what it stores is written by the host.
class IXPersistence {
 public:
  virtual void Reserved0() {}           // 0
  virtual void Reserved1() {}           // 1
  virtual void Reserved2() {}           // 2
  virtual void Reserved3() {}           // 3
  virtual void Reserved4() {}           // 4
  virtual void Reserved5() {}           // 5
  virtual int32_t AddRef() = 0;         // 6
  virtual int32_t Release() = 0;        // 7
  virtual void Reserved8() {}           // 8
  // The value stored under key and name: non-zero when found, *text then a
  // new text that the caller gives back with slot 10. Not found: 0 and
  // *text null (the caller then uses its default text).
  virtual int32_t ReadValue(const WCHAR* key, const WCHAR* name, WCHAR** text,
                            const WCHAR* default_text, CXError* error) { return 0; }  // 9
  // Frees a text of slot 9; null is ignored.
  virtual void FreeText(WCHAR* text) {}  // 10
};

// ---- IXPropertyValue: the host's carrier of one property value ----
class IXPropertyValue {
 public:
  virtual void Reserved0() {}           // 0
  // Reads the value as the host type code into out (a 32-bit word for codes
  // 1, 4 and 8; a borrowed wide text pointer, valid during the call, for 18).
  // Non-zero on success.
  virtual int32_t ReadAs(int32_t type_code, void* out) = 0;  // 1
  virtual void Reserved2() {}           // 2
  virtual void Reserved3() {}           // 3
  virtual void SetInteger(int32_t value) = 0;       // 4
  virtual void SetText(const WCHAR* text) = 0;      // 5
  virtual void SetBoolean(int32_t value) = 0;       // 6
  virtual void SetDouble(double value) = 0;         // 7
};

// ---- IXArrayVariable: an array variable of the running program ----
// Only the element readers are declared here; the rest comes with the array
// source.
class IXArrayVariable {
 public:
#define QUILL_IXARRAY_RESERVED(n) virtual void Reserved##n() {}
  QUILL_IXARRAY_RESERVED(0) QUILL_IXARRAY_RESERVED(1) QUILL_IXARRAY_RESERVED(2)
  QUILL_IXARRAY_RESERVED(3) QUILL_IXARRAY_RESERVED(4) QUILL_IXARRAY_RESERVED(5)
  QUILL_IXARRAY_RESERVED(6) QUILL_IXARRAY_RESERVED(7) QUILL_IXARRAY_RESERVED(8)
  QUILL_IXARRAY_RESERVED(9) QUILL_IXARRAY_RESERVED(10) QUILL_IXARRAY_RESERVED(11)
  QUILL_IXARRAY_RESERVED(12) QUILL_IXARRAY_RESERVED(13) QUILL_IXARRAY_RESERVED(14)
#undef QUILL_IXARRAY_RESERVED
  // The element the locator designates as a double; non-zero on success.
  virtual int32_t GetDoubleElement(double* value, const void* locator, CXError* error) = 0;  // 15
  virtual void Reserved16() {}  // 16
  // The element as the text of a CXString handle holding one reference for
  // the caller, who releases it (CXString::ReleaseData); non-zero on
  // success, a null text reads as empty.
  virtual int32_t GetTextElement(const WCHAR** text, const void* locator, CXError* error) = 0;  // 17
};
