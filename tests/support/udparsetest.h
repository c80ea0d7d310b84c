#ifndef UDPARSETEST_H
#define UDPARSETEST_H
// Helpers for tests of the host-firmware record parsers: run one parser over
// some bytes and collect the text or XML lines it prints, and build the lines
// a hex dump of some bytes prints.

#include <string>
#include <vector>
#include "logbuilder.h"
#include "testutil.h"

namespace udtest
{

/// The text lines the parser prints for the data. The bytes are copied into a
/// buffer of exactly their size, so that a read past them is caught.
template <class Parser>
std::vector<std::string> textLines(const testlog::Bytes& i_data, voskver_t i_version = 1)
{
    testutil::TextCapture l_cap;
    std::vector<uint8_t> l_copy(i_data);
    Parser().parse(i_version, l_cap.parser, l_copy.empty() ? nullptr : l_copy.data(),
                   static_cast<uint32_t>(l_copy.size()));
    return l_cap.lines();
}

/// The XML lines the parser prints for the data.
template <class Parser>
std::vector<std::string> xmlLines(const testlog::Bytes& i_data, voskver_t i_version = 1)
{
    testutil::XmlCapture l_cap;
    std::vector<uint8_t> l_copy(i_data);
    Parser().parse(i_version, l_cap.parser, l_copy.empty() ? nullptr : l_copy.data(),
                   static_cast<uint32_t>(l_copy.size()));
    return l_cap.lines();
}

/// The lines of a text hex dump of the bytes.
inline std::vector<std::string> dumpLines(const testlog::Bytes& i_bytes)
{
    testutil::TextCapture l_cap;
    l_cap.parser.PrintHexDump(i_bytes.data(), static_cast<uint32_t>(i_bytes.size()));
    return l_cap.lines();
}

/// Concatenation of line lists.
inline std::vector<std::string> join(std::initializer_list<std::vector<std::string>> i_parts)
{
    std::vector<std::string> l_all;
    for (const auto& l_part : i_parts)
        l_all.insert(l_all.end(), l_part.begin(), l_part.end());
    return l_all;
}

/// The lines a user-data section prints after its three header lines, for
/// the i_occurrence-th "User Defined Data" section of a text report.
inline std::vector<std::string> udBody(const std::vector<std::string>& i_report, int i_occurrence = 0)
{
    std::vector<std::string> l_body = testutil::sectionBody(i_report, "User Defined Data", i_occurrence);
    if (l_body.size() < 3)
        return {};
    return std::vector<std::string>(l_body.begin() + 3, l_body.end());
}

} // namespace udtest

#endif
