// The parts of an address "protocol://user:password@host:port/path/document?parameters".
#pragma once

#include <string>

namespace http {

struct TAddress {
  std::string Protocol;  // "http" (the default) or "https", lower case
  std::string Username;  // empty when absent; never sent (no credentials are used)
  std::string Password;
  std::string Host;  // as written; an IPv6 literal keeps its brackets
  std::string Port;  // decimal, 1 to 65535; "80" for http and "443" for https by default
  std::string Path;  // from the first "/" up to and including the last "/" before the document
  std::string Document;
  std::string Params;  // from "?" on; a "#fragment" is dropped

  // The request target: path + document + parameters, e.g. "/pxversion.txt".
  std::string Target() const { return Path + Document + Params; }
  // The Host header: the host alone on port 80, otherwise host ":" port.
  std::string HostValue() const { return Port == "80" ? Host : Host + ":" + Port; }
  // The host as the resolver takes it (an IPv6 literal without brackets).
  std::string HostForLookup() const;
};

// Splits an address into its parts.  Raises the Address fault for an empty host,
// a protocol other than http and https, a port that is not 1 to 65535, an
// unclosed IPv6 bracket, or any blank, control or non-ASCII byte.
TAddress ParseAddress(const std::string& address);

}  // namespace http
