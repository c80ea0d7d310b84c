#ifndef SEEDS_H
#define SEEDS_H
// The seed logs shared by the fuzzer's corpus, the sample input and the
// benchmark input.

#include <string>
#include <vector>
#include <logbuilder.h>

/// One log, named after what it holds ("ud-<component>-<subsection>-<kind>.bin",
/// "src-...", "core-...", "damaged-...").
struct Seed
{
    std::string    name;
    testlog::Bytes bytes;
};

/// Whether a seed is a log of typical shape, fit for the sample and the
/// benchmark; the log core's edge cases and the damaged shapes are for the
/// fuzzer alone.
bool typicalSeed(const Seed& i_seed);

/// Every seed: the sections of the log core first, then the records and
/// reference codes of every plug-in.
std::vector<Seed> allSeeds();

#endif
