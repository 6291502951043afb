// component/: the component as the host sees it (proxy, start-up, service
// objects): the top folder, over all the others.
//
// CXMLProxy: the XML component's proxy. It keeps CXProxy's slots and answers
// (interface 6, version 2, component 4) and replaces slots 37 to 39: its
// deleting destructor, and a counted start and stop shared by every proxy of
// the process, so that only the first start and the last stop do work.
#pragma once

#include <cstdint>

#include "framework/proxy.h"

class CXMLProxy : public CXProxy {
 public:
  // slot 37
  void DeletingDestructor(unsigned flags) override;
  // slot 38: counts the start; the first one enables the document table's
  // lock and registers the encoding aliases. Answers 1.
  intptr_t ComponentStart() override;
  // slot 39: counts the stop; the last one shuts the document table down
  // (its lock, then every document) and removes the encoding aliases. A stop
  // while nothing is started changes nothing: the count never goes below 0.
  // Answers 0.
  intptr_t ComponentStop() override;
};

namespace xml {

// Starts not yet matched by a stop, across every proxy of the process.
int32_t XMLStartCount();

// pQueryProxy 60: a new CXMLProxy, or null when out of memory.
CXProxy* CreateXMLProxy();

}  // namespace xml
