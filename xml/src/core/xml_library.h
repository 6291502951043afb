// core/: what every other folder of the component relies on (its error
// identifiers, its component number, libxml2's per-thread set-up); it
// includes none of them.
//
// Use of libxml2 by the component. libxml2 is one library for the whole
// process and keeps its generic error output per thread, so every entry of
// the component that reaches libxml2 calls PrepareXMLThread first: it
// initialises the library once and sends the calling thread's generic error
// output (which would otherwise go to stderr) to a handler that drops it.
#pragma once

// Initialises libxml2 once per process and switches the calling thread's
// generic error output off. Cheap when the thread is already prepared.
//
// It also puts a watch on libxml2's allocator (chained to the allocator in
// place, so whoever installed that one still serves every block): libxml2
// drops some of what it cannot allocate without reporting it, so each of
// its failed allocations is noted (framework/allocation_failures.h), which
// is how an operation learns that it lost part of its result.
void PrepareXMLThread();

// At library detach: when the calling thread's generic error output is still
// this library's handler, gives it back to libxml2's default, so that no
// thread that detaches the library keeps a handler that is about to be
// unloaded; the allocator watch goes too, when it is still the one in
// place. Other threads that entered the library keep its handler: the host
// unloads a component only after its threads have left it for good.
void ReleaseXMLThread();
