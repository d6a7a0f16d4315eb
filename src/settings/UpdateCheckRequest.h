#pragma once
// The request of the update check: an HTTP GET to the vendor's version-check endpoint.
#include <optional>
#include <string>
#include <string_view>

namespace pentra {

inline constexpr std::string_view kProductName = "Pentravisor";

// The endpoint with the query keys "product" and "version" added, values escaped.
std::string VersionCheckAddress(std::string_view endpoint, std::string_view fileVersion);

// The latest version text the endpoint names: the trimmed body of a status-200 answer.
// Nothing when the endpoint is empty or the request fails in any way; it never raises.
std::optional<std::string> RequestLatestVersion(std::string_view endpoint,
                                                std::string_view fileVersion);

}  // namespace pentra
