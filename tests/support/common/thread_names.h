#pragma once

#include <string>

namespace orvanta::testing {

// How many threads of this process carry `name` (the kernel keeps the first 15 bytes).
int threadsNamed(const std::string& name);

}  // namespace orvanta::testing
