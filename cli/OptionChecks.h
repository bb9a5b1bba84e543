#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "OptionWords.h"

// Checks of option values whose messages name what is allowed in words.
namespace mirel::cli {

// One of the names, in any letter case; the value becomes the name as listed.
CLI::Validator OneOf(std::vector<std::string> names);

// A whole number from low to high, both included.
CLI::Validator WholeNumber(std::int64_t low, std::int64_t high);

// A decimal number from low to high, both included; no high limit when high
// is infinite.
CLI::Validator DecimalNumber(double low, double high);

// A number above 0, finite, in decimals or with an exponent ("1e-3").
CLI::Validator PositiveNumber();

// A number of bytes, alone or followed by K, M or G (in any case, with or
// without B) for as many kibibytes, mebibytes or gibibytes; the value
// becomes the number of bytes.
CLI::Validator ByteCount();

}  // namespace mirel::cli
