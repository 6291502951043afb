/*
 * Keeps the module handle and component description in one shared, initially zeroed state.
 */
#include "framework/module_state.h"

ModuleState gModuleState = {};

void AttachModule(HMODULE module, const ComponentDescription* component) {
  gModuleState.module = module;
  gModuleState.component = component;
  gModuleState.keptCommandBlock = nullptr;
}
