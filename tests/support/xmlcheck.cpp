/*
 * Checks, line by line, that an XML document has the narrow shape the tool's formatter writes, and
 * reports the first fault as text. checkXml walks the newline-ended lines with a stack of open
 * element names; each line must be a start tag, an end tag or an empty element with quoted
 * attributes. checkName, utf8Char and the entity list check names, value characters and
 * references. Any fault calls fail, which throws Malformed; xmlShapeError catches it and returns
 * its text, or an empty string when no fault is found.
 */
#include "xmlcheck.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace testutil
{

namespace
{

// Carries the message up from any depth of checkXml, so the first fault ends the whole check.
struct Malformed
{
    std::string what;
};

[[noreturn]] void fail(const char* i_what, const std::string& i_line)
{
    throw Malformed{std::string(i_what) + ": " + i_line};
}

// Names are ASCII letters, '_' and, after the first character, digits; '-', ':' and '.' are
// rejected.
bool nameChar(unsigned char c, bool i_first)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (!i_first && c >= '0' && c <= '9');
}

// Checks a name at p; returns the position after it.
size_t checkName(const std::string& i_line, size_t p)
{
    if (p >= i_line.size() || !nameChar(i_line[p], true))
        fail("name", i_line);
    while (p < i_line.size() && nameChar(i_line[p], false))
        ++p;
    return p;
}

// Length of a valid UTF-8 sequence of an XML character at p, or 0.
size_t utf8Char(const std::string& s, size_t p)
{
    unsigned char c = s[p];
    // Raw control characters, tab and newline included, give 0, so they must be written as
    // references such as "&#9;".
    if (c < 0x80)
        return c >= 0x20 ? 1 : 0;
    // Continuation bytes and the overlong lead bytes 0xC0 and 0xC1 give 0; so do leads above 0xF4
    // and sequences that would run past the string.
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || c > 0xF4 || p + n > s.size())
        return 0;
    // Keeps the lead byte's payload bits: for "é" (C3 A9), n is 2, the mask is 0x1F, and cp
    // becomes (0x03 << 6) | 0x29 = 0xE9.
    uint32_t cp = c & (0x7F >> n);
    for (size_t i = 1; i < n; ++i)
    {
        unsigned char t = s[p + i];
        if ((t & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (t & 0x3F);
    }
    // Rejects overlong three- and four-byte forms, surrogates, values above U+10FFFF and the
    // noncharacters U+FFFE and U+FFFF.
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ||
        cp == 0xFFFE || cp == 0xFFFF)
        return 0;
    return n;
}

void checkXml(const std::string& i_doc)
{
    std::vector<std::string> l_stack;
    size_t l_start = 0;
    bool l_root = false;
    while (l_start < i_doc.size())
    {
        size_t l_nl = i_doc.find('\n', l_start);
        // Every line, the last one included, must end with '\n'.
        if (l_nl == std::string::npos)
            fail("unterminated line", i_doc.substr(l_start));
        std::string l_line = i_doc.substr(l_start, l_nl - l_start);
        l_start = l_nl + 1;
        // "<a>" is the shortest line that can pass.
        if (l_line.size() < 3 || l_line[0] != '<')
            fail("line", l_line);
        if (l_line[1] == '/')
        {
            size_t e = checkName(l_line, 2);
            if (e + 1 != l_line.size() || l_line[e] != '>')
                fail("end tag", l_line);
            if (l_stack.empty() || l_stack.back() != l_line.substr(2, e - 2))
                fail("nesting", l_line);
            l_stack.pop_back();
            continue;
        }
        size_t e = checkName(l_line, 1);
        std::string l_name = l_line.substr(1, e - 1);
        if (e < l_line.size() && l_line[e] == '>')
        {
            if (e + 1 != l_line.size())
                fail("start tag", l_line);
            // l_root stays true after the root closes, so a second top-level start tag fails.
            if (l_stack.empty() && l_root)
                fail("second root", l_line);
            l_root = true;
            l_stack.push_back(l_name);
            continue;
        }
        // Whatever reaches here must be an empty element, and these are only allowed inside an
        // open element.
        if (l_stack.empty())
            fail("content outside the root", l_line);
        std::vector<std::string> l_attrs;
        while (e < l_line.size() && l_line[e] == ' ')
        {
            size_t a = checkName(l_line, e + 1);
            std::string l_attr = l_line.substr(e + 1, a - e - 1);
            for (const std::string& s : l_attrs)
                if (s == l_attr)
                    fail("repeated attribute", l_line);
            l_attrs.push_back(l_attr);
            // Needs both the '=' and the opening quote to be present right after the name.
            if (a + 1 >= l_line.size() || l_line[a] != '=' || l_line[a + 1] != '"')
                fail("attribute", l_line);
            size_t v = a + 2;
            while (v < l_line.size() && l_line[v] != '"')
            {
                if (l_line[v] == '<')
                    fail("'<' in a value", l_line);
                if (l_line[v] == '&')
                {
                    // Only these eight references are accepted; any other '&' fails.
                    static const char* const s_entities[] = {"&quot;", "&apos;", "&gt;",  "&lt;",
                                                             "&amp;",  "&#9;",   "&#10;", "&#13;"};
                    size_t l_len = 0;
                    for (const char* ent : s_entities)
                        if (l_line.compare(v, strlen(ent), ent) == 0)
                            l_len = strlen(ent);
                    if (!l_len)
                        fail("entity", l_line);
                    v += l_len;
                    continue;
                }
                size_t n = utf8Char(l_line, v);
                if (!n)
                    fail("character", l_line);
                v += n;
            }
            if (v >= l_line.size())
                fail("unterminated value", l_line);
            e = v + 1;
        }
        // The element must end in "/>", optionally followed by a single space.
        if (l_line.compare(e, std::string::npos, "/>") != 0 && l_line.compare(e, std::string::npos, "/> ") != 0)
            fail("empty element", l_line);
    }
    if (!l_stack.empty())
        fail("unclosed element", l_stack.back());
}

} // namespace

std::string xmlShapeError(const std::string& i_doc)
{
    try
    {
        checkXml(i_doc);
    }
    catch (const Malformed& e)
    {
        // The text is the kind of fault, then ": " and the offending line.
        return e.what;
    }
    return std::string();
}

} // namespace testutil
