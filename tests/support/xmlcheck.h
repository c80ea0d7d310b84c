#ifndef XMLCHECK_H
#define XMLCHECK_H
// A fast well-formedness check of the tool's XML documents, for tests that
// print many of them and for the fuzzing harness.

#include <string>

namespace testutil
{

/// Empty when the document is well-formed in the shape the XML formatter
/// writes: one tag a line (a start tag, an end tag, or an empty element with
/// quoted attributes), correct nesting, entities and characters; else what is
/// wrong and the line.
std::string xmlShapeError(const std::string& i_doc);

} // namespace testutil

#endif
