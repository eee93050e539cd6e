// Text that came from the user (a value of the command line, a file name)
// as a message shows it on a terminal: its control characters written out,
// so that they cannot act on the terminal they reach.
#pragma once

#include <string>
#include <string_view>

namespace nlos {

// text with each byte of a control character written as "\xHH" (upper-case
// hexadecimal): the ASCII controls 0x00-0x1F and 0x7F ("\x1B" for ESC), the
// C1 controls U+0080-U+009F in their UTF-8 bytes ("\xC2\x9B"), and every
// byte that is no part of valid UTF-8 (a lone 0x9B is a control sequence's
// start on a terminal that takes 8-bit bytes). Printable UTF-8 text, letters
// beyond ASCII included, stays as it is.
std::string ShownText(std::string_view text);

}  // namespace nlos
