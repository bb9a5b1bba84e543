#pragma once

#include <string>
#include <string_view>

// The text with each carriage return and line feed pair made a single line feed.
std::string SingleLineFeeds(std::string_view text);
