// The two tables of built-in function names: they decide the signature letter of a name
// (F or W) and which array names DIM refuses.
#pragma once

#include <span>
#include <string_view>

namespace vel {

std::span<const std::string_view> Function_Names_F();  // 122 names
std::span<const std::string_view> Function_Names_W();  // 48 names

// Membership after upper-casing the name.
bool Is_F_Name(std::string_view name);
bool Is_W_Name(std::string_view name);

}  // namespace vel
