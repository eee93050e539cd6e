// The user's text as a message shows it: control characters written out,
// printable text as it is.
#include <string>

#include <gtest/gtest.h>

#include "platform/os/shown_text.h"

namespace {

// The cases show the rule. C0 controls, DEL and the UTF-8 encodings of C1 controls (U+0080 to
// U+009F) become \xHH per byte with uppercase hex, and so does every byte outside a well-formed
// UTF-8 sequence (Latin-1, cut-short, overlong, surrogate, above U+10FFFF). Backslashes and valid
// characters beyond ASCII are kept as they are. U+00A0, the first character after C1, is kept.
TEST(ShownText, ControlsEscapedPrintableTextKept) {
    using namespace std::string_literals;
    // Each case pairs an input with the text it should show. Text is a std::string so the "s"
    // literal can keep the NUL inside its case. Literals are split where a hex escape is followed
    // by a character that is itself a hex digit, such as "\x9B" before "2J", because the escape
    // would otherwise take that digit in.
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain", "new.vexa.fw.xml", "new.vexa.fw.xml"},
        {"empty", "", ""},
        {"a colour sequence", "127.0.0.1\x1B[31m", "127.0.0.1\\x1B[31m"},
        {"a NUL, a tab and a line end", "a\0b\tc\n"s, "a\\x00b\\x09c\\x0A"},
        {"the last controls of ASCII", "\x1F~\x7F", "\\x1F~\\x7F"},
        {"a backslash stays", "a\\b", "a\\b"},
        {"letters beyond ASCII", "Grüße Ærø", "Grüße Ærø"},
        {"three and four bytes", "日本 \xF0\x9F\x98\x80", "日本 \xF0\x9F\x98\x80"},
        {"the first and last C1 controls", "\xC2\x80x\xC2\x9F", "\\xC2\\x80x\\xC2\\x9F"},
        {"the C1 control sequence start",
         "a\xC2\x9B"
         "2J",
         "a\\xC2\\x9B2J"},
        {"the first character after C1", "\xC2\xA0", "\xC2\xA0"},
        {"a lone 8-bit control sequence start",
         "a\x9B"
         "2J",
         "a\\x9B2J"},
        {"Latin-1 bytes",
         "Gr\xFC\xDF"
         "e",
         "Gr\\xFC\\xDFe"},
        {"a sequence cut short", "\xE6\x97", "\\xE6\\x97"},
        {"a sequence cut short by a control", "\xE6\x1B", "\\xE6\\x1B"},
        {"an overlong NUL", "\xC0\x80", "\\xC0\\x80"},
        {"an overlong slash", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    };
    // All cases share one EXPECT_EQ, so SCOPED_TRACE adds the case name to any failure message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nlos::ShownText(c.text), c.shown);
    }
}

}  // namespace
