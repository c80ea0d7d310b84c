#ifndef SEEDS_H
#define SEEDS_H
// The seed logs shared by the fuzzer's corpus, the sample input and the
// benchmark input.

#include <string>
#include <vector>
#include <logbuilder.h>

/// One valid log, named after what it holds ("ud-<component>-<subsection>-<kind>.bin",
/// "src-...", "core-...").
struct Seed
{
    std::string    name;
    testlog::Bytes bytes;
};

/// Every seed: the sections of the log core first, then the records and
/// reference codes of every plug-in.
std::vector<Seed> allSeeds();

#endif
