// A script function's stub made from its handler: the stub reads each
// declared argument the way the handler's matching parameter asks for it,
// calls the handler and hands its answer back by the answer's type.
//
//   bool Close(CXProxy& proxy, const WCHAR* name);
//   inline constexpr ScriptHandlerFunction& StubClose_s = ScriptStub<&Close>;
//
// The handler may take first the proxy (CXProxy&, or a component's proxy
// class derived from it) or the whole call (const ScriptCall&), or neither.
// The declared arguments follow, in order, as
//   const WCHAR* (type 18), CXString (19), CXBuffer (28), int32_t (8 and the
//   other 32-bit words), bool (1), double (12), CXValue& (31), or a pointer
//   to the host object's class (57 and the other object kinds);
// by value or by const reference. Values after the template's handler are
// passed as the handler's last arguments, for syntaxes that leave them out:
//   ScriptStub<&Data, nullptr, kExact>   reads one text, passes two more.
// The handler answers bool, int32_t, double, CXString, or nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/buffer.h"
#include "framework/script_call.h"
#include "framework/string.h"
#include "framework/value.h"

// The declared argument at the index, read as a handler's parameter of type
// T (without reference and const) asks for it.
template <class T>
decltype(auto) ReadScriptArgument(const ScriptCall& call, int index) {
  if constexpr (std::is_same_v<T, const WCHAR*>) {
    return call.Text(index);
  } else if constexpr (std::is_same_v<T, CXString>) {
    return call.StringHandle(index);
  } else if constexpr (std::is_same_v<T, CXBuffer>) {
    return call.Buffer(index);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return call.Integer(index);
  } else if constexpr (std::is_same_v<T, bool>) {
    return call.Boolean(index);
  } else if constexpr (std::is_same_v<T, double>) {
    return call.Real(index);
  } else if constexpr (std::is_pointer_v<T>) {
    return call.Object<std::remove_pointer_t<T>>(index);
  } else {
    static_assert(std::is_same_v<T, CXValue>, "a parameter kind that no argument reader gives");
    return call.Value(index);
  }
}

// The parameter and answer types of a handler function.
template <class F>
struct ScriptHandlerTraits;

template <class R, class... A>
struct ScriptHandlerTraits<R (*)(A...)> {
  using Result = R;
  using Params = std::tuple<std::remove_cvref_t<A>...>;
  // The proxy or call taken ahead of the declared arguments: 0 or 1.
  static constexpr size_t kLead = [] {
    if constexpr (sizeof...(A) == 0) {
      return size_t{0};
    } else {
      using First = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
      return size_t{std::is_base_of_v<CXProxy, First> || std::is_same_v<First, ScriptCall>};
    }
  }();
};

template <auto Handler, auto... Fixed>
int32_t ScriptStub(CXCallContext* context, CXProxy* proxy, void** arguments) {
  using Traits = ScriptHandlerTraits<decltype(Handler)>;
  using Params = typename Traits::Params;
  using Result = typename Traits::Result;
  constexpr size_t kLead = Traits::kLead;
  static_assert(std::tuple_size_v<Params> >= kLead + sizeof...(Fixed),
                "more fixed values than the handler has parameters");
  constexpr size_t kDeclared = std::tuple_size_v<Params> - kLead - sizeof...(Fixed);

  ScriptCall call(context, proxy, arguments);
  auto invoke = [&call]<size_t... I>(std::index_sequence<I...>) -> Result {
    if constexpr (kLead == 0) {
      return Handler(
          ReadScriptArgument<std::tuple_element_t<I, Params>>(call, static_cast<int>(I))...,
          Fixed...);
    } else {
      using First = std::tuple_element_t<0, Params>;
      auto lead = [&call]() -> First& {
        if constexpr (std::is_base_of_v<CXProxy, First>) {
          return static_cast<First&>(call.Proxy());
        } else {
          return call;
        }
      };
      return Handler(lead(),
                     ReadScriptArgument<std::tuple_element_t<kLead + I, Params>>(
                         call, static_cast<int>(I))...,
                     Fixed...);
    }
  };
  const auto declared = std::make_index_sequence<kDeclared>{};
  if constexpr (std::is_void_v<Result>) {
    invoke(declared);
    return call.Return();
  } else if constexpr (std::is_same_v<Result, bool>) {
    return call.ReturnBoolean(invoke(declared));
  } else if constexpr (std::is_same_v<Result, int32_t>) {
    return call.ReturnInteger(invoke(declared));
  } else if constexpr (std::is_same_v<Result, double>) {
    return call.ReturnReal(invoke(declared));
  } else {
    static_assert(std::is_same_v<Result, CXString>,
                  "a handler answers bool, int32_t, double, CXString or nothing");
    return call.ReturnString(invoke(declared));
  }
}
