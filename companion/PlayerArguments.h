// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ZorvaneClient {
namespace Companion {

/// What the client asks of the player on its command line.
struct PlayerArguments {
    std::string url;       ///< stream address, made safe for a request line
    std::string frameName; ///< bare name of the frame file in the temporary directory
    std::string proxyUrl;  ///< "http://user:password@host:port/", parts escaped; empty: no proxy
    bool live = false;     ///< see isLive()
};

/// The line shown to who gives wrong arguments.
extern const char *const usageLine;

/// Reads the arguments after the program name; nothing if they are wrong.
std::optional<PlayerArguments> parsePlayerArguments(const std::vector<std::string> &arguments);

} // namespace Companion
} // namespace ZorvaneClient
