#pragma once

#include <string>
#include <string_view>

namespace mirel::cli {

// The text as a message may show it on a terminal: every byte that could
// drive the terminal is written as \xNN instead. Those are the control
// characters (C0, DEL, and C1 as UTF-8 encodes them) and any byte that is
// not part of valid UTF-8; printable ASCII and other valid UTF-8 stay.
std::string TerminalText(std::string_view text);

}  // namespace mirel::cli
