// Reading the caller's text variable through its address: the cell, the characters it points
// to, and their conversion from Windows-1252, without ever faulting on a bad address.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace navlet {

// The longest text accepted; a text without its NUL within this many bytes is refused.
inline constexpr std::size_t Max_Caller_Text = 64 * 1024;

// Follows the pointer held by the cell at `cell_address` and returns the NUL-terminated bytes
// it points to. Nothing when the cell or the characters are not readable memory, or when the
// text is longer than `limit`.
std::optional<std::string> Read_Caller_Text(std::uint32_t cell_address,
                                            std::size_t limit = Max_Caller_Text);

QString From_1252(std::string_view bytes);

}  // namespace navlet
