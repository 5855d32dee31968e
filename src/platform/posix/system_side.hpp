// The POSIX system side of the edition contract (platform/edition.hpp).
#pragma once

namespace system_side {
// stdout and stderr can point at /dev/null while a library complains.
constexpr bool quiets_output = true;
// A process may run under an address-space limit GL does not fit in.
constexpr bool limits_address_space = true;
// A POSIX timer needs no asking for its resolution.
constexpr bool fine_timer = false;
}  // namespace system_side
