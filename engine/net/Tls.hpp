// Which certificates the client trusts for https and wss.
#pragma once

#include <string>

namespace engine::net {

// A PEM file of trusted certificate authorities; empty trusts the system's store. Connections made
// from now on use it. A file that cannot be read trusts nothing (every TLS connection fails).
void SetTrustedCertificatesFile(std::string path);

}  // namespace engine::net
