// The Windows system side of the edition contract (platform/edition.hpp).
#pragma once

namespace system_side {
// A GUI program has no console: what the libraries print goes nowhere already.
constexpr bool quiets_output = false;
// A process's address space has no limit of its own.
constexpr bool limits_address_space = false;
// Windows sleeps in steps of its timer tick unless asked for 1 ms.
constexpr bool fine_timer = true;
}  // namespace system_side
