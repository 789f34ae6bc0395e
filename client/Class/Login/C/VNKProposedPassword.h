#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The password the quick registration proposes: six decimal digits from the operating system's secure random
// source, evenly spread over 000000 to 999999. Nothing when no random bytes can be had.
std::optional<std::string> VNKProposedPassword();

// `value` modulo 1000000 as six digits, padded with leading zeros.
std::string VNKSixDigits(uint32_t value);
