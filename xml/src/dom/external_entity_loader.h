// The library's external entity loader as the component installs it: what a
// document itself names (its external DTD, an external entity) is never
// fetched from the network, while local files still load, so local DTDs
// validate. The document a caller asks a load operation to open is opened
// as asked, whatever its address.
#pragma once

namespace xml {

// True for an address the loader refuses for what a document names:
// "http:" and "ftp:" addresses and any "scheme://" other than "file://"
// (schemes compared without regard to case).
bool IsNetworkAddress(const char* url);

// Installs the loader (once per process; later calls do nothing).
void InstallExternalEntityLoader();

}  // namespace xml
