#ifndef NUVFMEMTEST_H
#define NUVFMEMTEST_H
// Helpers of the tests of the diagnostics memory decoders: run a decoder over
// a copy of some bytes of exactly their size and collect what it prints.

#include <functional>
#include <string>
#include <vector>
#include "logbuilder.h"
#include "testutil.h"

namespace nuvftest
{

typedef std::vector<std::string> Lines;
typedef std::function<bool(void*, uint32_t, VoskUsrParser&)> Decoder;

struct Printed
{
    bool  result = false;
    Lines lines;
};

/// The text lines a decoder prints for the bytes, and its result. The bytes are
/// copied into a buffer of exactly their size, so that a read past them is caught.
inline Printed text(const Decoder& i_decoder, const testlog::Bytes& i_data)
{
    testutil::TextCapture l_cap;
    std::vector<uint8_t> l_copy(i_data);
    Printed l_p;
    l_p.result = i_decoder(l_copy.empty() ? nullptr : l_copy.data(), static_cast<uint32_t>(l_copy.size()),
                           l_cap.parser);
    l_p.lines = l_cap.lines();
    return l_p;
}

/// The XML a decoder prints for the bytes.
inline std::string xml(const Decoder& i_decoder, const testlog::Bytes& i_data)
{
    testutil::XmlCapture l_cap;
    std::vector<uint8_t> l_copy(i_data);
    i_decoder(l_copy.empty() ? nullptr : l_copy.data(), static_cast<uint32_t>(l_copy.size()), l_cap.parser);
    return l_cap.str();
}

/// The lines of a text hex dump of the bytes.
inline Lines dump(const testlog::Bytes& i_bytes)
{
    testutil::TextCapture l_cap;
    l_cap.parser.PrintHexDump(i_bytes.data(), static_cast<uint32_t>(i_bytes.size()));
    return l_cap.lines();
}

/// The lines of a section whose decoder asks for the core's dump as well: the
/// decoded lines, the dump of the body and a blank line.
inline Lines thenDumped(Lines i_decoded, const testlog::Bytes& i_body)
{
    for (const std::string& l : dump(i_body))
        i_decoded.push_back(l);
    i_decoded.push_back(testutil::blank());
    return i_decoded;
}

} // namespace nuvftest

#endif
