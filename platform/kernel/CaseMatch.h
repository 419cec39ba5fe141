#pragma once
// Platform paths are case-insensitive while host folders are not. Walking down from a host
// folder, each component is taken with its exact spelling when that exists, else as the single
// entry of the folder that matches it without regard to case. A component with no match (or with
// several, which the platform could not tell apart) is kept as written, and so is everything
// below it, so a path to a file yet to be created comes out as the caller spelled it.

#include <filesystem>
#include <string>
#include <vector>

namespace win::kernel {

std::filesystem::path appendMatching(std::filesystem::path base,
                                     const std::vector<std::string>& components);

} // namespace win::kernel
