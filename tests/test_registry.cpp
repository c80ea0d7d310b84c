// Plug-in registration records and the registry: ordering, lookup by
// (component, kind, creator), dispatch, and the static registrations.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include <srcisrc.h>
#include <voskplugincenter.h>
#include <voskplugins.h>
#include "testutil.h"

using testlog::LogBuilder;
using testutil::blank;
using testutil::line;
using testutil::TextCapture;
using Lines = std::vector<std::string>;

namespace
{

// Creators that no real plug-in uses, so the records below never share a key
// with a static one.
const voskCreator CREATOR_X = static_cast<voskCreator>('x');
// A second creator that differs from CREATOR_X alone, so records on the same component can be told
// apart by creator and a dispatch with one creator can be checked never to reach the other's
// record.
const voskCreator CREATOR_Y = static_cast<voskCreator>('y');

// Each callback appends one entry here. Tests compare the exact sequence to see which records were
// reached and in what order. It is global and outlives each test, so it is cleared before every
// checked run.
std::vector<std::string> g_calls;

// Logs the body length it was handed, so a dispatch with a 3-byte body shows up as "dataA 3". It
// returns true so the center reports success.
bool dataA(VoskUsrParser&, void*, uint32_t i_len, voskver_t, vosksubsec_t)
{
    g_calls.push_back("dataA " + std::to_string(i_len));
    return true;
}
// Prints the version through the parser so the captured text shows which arguments arrived. It
// returns false when the subsection is 0, which lets a test see that a callback's refusal comes
// back from the center.
bool dataB(VoskUsrParser& i_parser, void*, uint32_t, voskver_t i_ver, vosksubsec_t i_sst)
{
    g_calls.push_back("dataB");
    i_parser.PrintNumber("Version", "%u", i_ver);
    return i_sst != 0;
}
bool srcA(VoskUsrParser&, const SrciSrc&)
{
    g_calls.push_back("srcA");
    return true;
}
// Logs the id it received, so a call with 42 yields "mruA 42".
bool mruA(VoskUsrParser&, uint32_t i_id)
{
    g_calls.push_back("mruA " + std::to_string(i_id));
    return true;
}
bool pwrA(VoskUsrParser&, const char* i_name)
{
    g_calls.push_back(std::string("pwrA ") + i_name);
    return true;
}

// Copies the singleton's current list into a vector. Later records can then be created or
// destroyed without touching the snapshot, and two snapshots can be compared for equality.
std::vector<vosk::Plugin*> registered()
{
    const auto& l_list = vosk::PluginCenter::Instance()->Plugins();
    return std::vector<vosk::Plugin*>(l_list.begin(), l_list.end());
}

// For a pointer not in the list, std::find gives end, so the result equals the list size. The
// ordering test relies on that to detect a missing record.
size_t indexOf(const std::vector<vosk::Plugin*>& i_list, const vosk::Plugin* i_p)
{
    return static_cast<size_t>(std::find(i_list.begin(), i_list.end(), i_p) - i_list.begin());
}

// All four records are registered while they are in scope. The expected order is l_b (0x0100),
// then l_d (0x0900), then l_a (0x2700, X), then l_c (0x2700, Y): l_c shares l_a's component but
// was registered later, so it must follow it.
TEST(CoreRegistry, RecordsAreKeptInComponentOrderAndEqualIdsInRegistrationOrder)
{
    vosk::DataPlugin l_a(0x2700, dataA, CREATOR_X);
    vosk::DataPlugin l_b(0x0100, dataA, CREATOR_X);
    vosk::DataPlugin l_c(0x2700, dataA, CREATOR_Y);
    vosk::DataPlugin l_d(0x0900, dataA, CREATOR_X);
    std::vector<vosk::Plugin*> l_list = registered();
    size_t l_ia = indexOf(l_list, &l_a), l_ib = indexOf(l_list, &l_b), l_ic = indexOf(l_list, &l_c),
           l_id = indexOf(l_list, &l_d);
    // A missing record has an index equal to the size, so this fails before the order checks
    // compare meaningless positions.
    ASSERT_LT(std::max({l_ia, l_ib, l_ic, l_id}), l_list.size());
    EXPECT_LT(l_ib, l_id);
    EXPECT_LT(l_id, l_ia);
    EXPECT_LT(l_ia, l_ic);
    // The whole list stays sorted, and a later record never overtakes an
    // earlier one of the same component (the static 0x0100 record of the host
    // firmware comes first).
    for (size_t i = 1; i < l_list.size(); ++i)
        EXPECT_LE(l_list[i - 1]->compId(), l_list[i]->compId());
    // The entry just before l_b must also be 0x0100. So the new 0x0100 record was placed after an
    // existing one of equal id, not ahead of it.
    EXPECT_EQ(l_list[l_ib - 1]->compId(), 0x0100);
}

// Five records share component 0x7D00: one of each kind from CREATOR_X, plus a data record from
// CREATOR_Y. Each call must pick out exactly one of them by kind and creator.
TEST(CoreRegistry, EachCallFindsOnlyItsOwnKindAndCreator)
{
    vosk::DataPlugin l_data(0x7D00, dataA, CREATOR_X);
    vosk::SrcPlugin l_src(0x7D00, srcA, CREATOR_X);
    vosk::MruPlugin l_mru(0x7D00, mruA, CREATOR_X);
    vosk::PwrPlugin l_pwr(0x7D00, pwrA, CREATOR_X);
    vosk::DataPlugin l_dataY(0x7D00, dataB, CREATOR_Y);
    vosk::PluginCenter* l_center = vosk::PluginCenter::Instance();
    // Captures what the parser prints; of the callbacks here, only dataB prints.
    TextCapture l_cap;
    uint8_t l_body[3] = {1, 2, 3};
    SrciSrc l_refCode;

    g_calls.clear();
    // Body of length 3, version 1, subsection 1, creator X: this must reach dataA only, not dataB.
    EXPECT_TRUE(l_center->CallDataPlugin(0x7D00, l_cap.parser, l_body, 3, 1, 1, CREATOR_X));
    EXPECT_TRUE(l_center->CallSrcPlugin(0x7D00, l_cap.parser, l_refCode, CREATOR_X));
    EXPECT_TRUE(l_center->CallMruPlugin(0x7D00, l_cap.parser, 42, CREATOR_X));
    EXPECT_TRUE(l_center->CallPwrPlugin(0x7D00, l_cap.parser, "PWR1900", CREATOR_X));
    // Creator Y with version 7 and subsection 1 reaches dataB, which prints "Version 7" and
    // returns true.
    EXPECT_TRUE(l_center->CallDataPlugin(0x7D00, l_cap.parser, l_body, 3, 7, 1, CREATOR_Y));
    // A callback's false is passed on.
    EXPECT_FALSE(l_center->CallDataPlugin(0x7D00, l_cap.parser, l_body, 3, 7, 0, CREATOR_Y));
    // One entry per call that found a record, in call order, so no call reached two records. Each
    // call made later in this test misses.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"dataA 3", "srcA", "mruA 42", "pwrA PWR1900", "dataB", "dataB"}));
    // Both dataB calls printed before returning, including the one that returned false, so its
    // line stays in the output.
    EXPECT_EQ(l_cap.lines(), (Lines{line("Version", "7"), line("Version", "7")}));

    // Same component and kind, other creator; or a component nobody registered.
    g_calls.clear();
    TextCapture l_none;
    const voskCreator l_other = static_cast<voskCreator>('z');
    EXPECT_FALSE(l_center->CallDataPlugin(0x7D00, l_none.parser, l_body, 3, 1, 1, l_other));
    // CREATOR_Y owns only a data record on 0x7D00, so a reference-code call with Y must miss: the
    // kind has to match as well.
    EXPECT_FALSE(l_center->CallSrcPlugin(0x7D00, l_none.parser, l_refCode, CREATOR_Y));
    // The neighbouring component 0x7D01 has no record, so lookup needs the exact component, not
    // the nearest one.
    EXPECT_FALSE(l_center->CallDataPlugin(0x7D01, l_none.parser, l_body, 3, 1, 1, CREATOR_X));
    EXPECT_FALSE(l_center->CallPwrPlugin(0x7D01, l_none.parser, "x", CREATOR_X));
    // A miss invokes no callback and prints nothing.
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(l_none.str(), "");
    // LoadPlugin is expected to report true for a creator and component that have no record.
    EXPECT_TRUE(l_center->LoadPlugin(l_other, 0xFFFF));
}

// A record's presence in the list is tied to the object's lifetime: construction with a callback
// adds it, destruction removes it.
TEST(CoreRegistry, RecordsLeaveTheListWhenDestroyed)
{
    std::vector<vosk::Plugin*> l_before = registered();
    {
        // With a null callback the constructor leaves the list unchanged, as the next check
        // confirms.
        vosk::DataPlugin l_null(0x7D10, nullptr, CREATOR_X);
        vosk::SrcPlugin l_nullSrc(0x7D10, nullptr, CREATOR_X);
        EXPECT_EQ(registered(), l_before) << "a record without callback is never registered";
        TextCapture l_cap;
        // Nothing holds this key, so the call fails instead of calling a null callback.
        EXPECT_FALSE(vosk::PluginCenter::Instance()->CallDataPlugin(0x7D10, l_cap.parser, nullptr, 0, 0, 0, CREATOR_X));
    }
    // Destroying records that were never registered must not remove anyone else's entry.
    EXPECT_EQ(registered(), l_before);
    {
        vosk::DataPlugin l_rec(0x7D10, dataA, CREATOR_X);
        EXPECT_EQ(registered().size(), l_before.size() + 1);
        // Deregistering a key nobody holds changes nothing.
        vosk::DataPlugin l_probe(0x7D11, nullptr, CREATOR_X);
        // The size check after this call shows that l_rec, on another component, is left in place.
        vosk::PluginCenter::Instance()->Deregister(l_probe);
        EXPECT_EQ(registered().size(), l_before.size() + 1);
    }
    // l_rec's destructor took it back out.
    EXPECT_EQ(registered(), l_before);
}

namespace
{

// The kinds of registration record, as the table below names them.
const char* kindOf(const vosk::Plugin* i_p)
{
    // Each kind is tested by dynamic_cast; the first match names it. Any other type yields "?",
    // which matches no row of the expected table.
    if (dynamic_cast<const vosk::DataPlugin*>(i_p))
        return "data";
    if (dynamic_cast<const vosk::SrcPlugin*>(i_p))
        return "reference code";
    if (dynamic_cast<const vosk::MruPlugin*>(i_p))
        return "replacement unit";
    if (dynamic_cast<const vosk::PwrPlugin*>(i_p))
        return "power procedure";
    return "?";
}

} // namespace

// Lists the static registrations of the two real creators. Each row must be present exactly once,
// and every record of those creators must appear in the table. So a missing, duplicated or
// unlisted registration each fails.
TEST(CoreRegistry, EveryPlugInOfTheToolIsRegistered)
{
    // One expected key, with the kind spelled as kindOf returns it.
    struct Record
    {
        comp_id_t   cid;
        std::string kind;
        voskCreator creator;
    };
    // 11 data rows, 40 reference-code rows and 9 further rows: 60 expected records in all.
    std::vector<Record> l_expected;
    // Host firmware: the user-details decoders of its components.
    for (comp_id_t l_cid : {0x0100, 0x0300, 0x0500, 0x0700, 0x0900, 0x0A00, 0x0E00, 0x1100, 0x1A00, 0x1D00, 0x1E00})
        l_expected.push_back({l_cid, "data", VOSK_CID_KESTLE});
    // Host firmware: the forty generated reference-code describers.
    for (comp_id_t l_cid : {0x0100, 0x0200, 0x0300, 0x0400, 0x0500, 0x0600, 0x0700, 0x0800, 0x0900, 0x0A00,
                            0x0B00, 0x0C00, 0x0D00, 0x0E00, 0x0F00, 0x1000, 0x1100, 0x1200, 0x1300, 0x1400,
                            0x1600, 0x1700, 0x1800, 0x1900, 0x1A00, 0x1B00, 0x1C00, 0x1D00, 0x1E00, 0x1F00,
                            0x2200, 0x2300, 0x2400, 0x2500, 0x2600, 0x2700, 0x2800, 0x3300, 0x3400, 0x9000})
        l_expected.push_back({l_cid, "reference code", VOSK_CID_KESTLE});
    const Record l_others[] = {
        // Host firmware: the diagnostics plug-in.
        {0xE500, "data", VOSK_CID_KESTLE},
        {0xE500, "reference code", VOSK_CID_KESTLE},
        // Service processor: thermal management, the embedded controller, power.
        {0x2600, "data", VOSK_CID_SP},
        {0x2600, "reference code", VOSK_CID_SP},
        {0x2A00, "data", VOSK_CID_SP},
        {0x2A00, "reference code", VOSK_CID_SP},
        {0x2700, "data", VOSK_CID_SP},
        {0x2700, "reference code", VOSK_CID_SP},
        {0x2700, "power procedure", VOSK_CID_SP},
    };
    // Appends the nine mixed rows after the two generated groups; the order of the table does not
    // matter to the checks.
    l_expected.insert(l_expected.end(), std::begin(l_others), std::end(l_others));

    // A record matches a row only when component, creator and kind all agree.
    auto l_is = [](const Record& i_r, const vosk::Plugin* i_p) {
        return i_p->compId() == i_r.cid && i_p->creator() == i_r.creator && kindOf(i_p) == i_r.kind;
    };
    // Taken after the earlier tests' scoped records were destroyed, so it holds only what is
    // registered now.
    std::vector<vosk::Plugin*> l_list = registered();
    // Comparing the count with 1 catches both a missing registration (0) and a duplicate one (2 or
    // more).
    for (const Record& r : l_expected)
        EXPECT_EQ(std::count_if(l_list.begin(), l_list.end(), [&](const vosk::Plugin* p) { return l_is(r, p); }), 1)
            << std::hex << r.cid << " " << r.kind << " " << static_cast<char>(r.creator);
    // Every record of the two creators stands in the table above.
    for (const vosk::Plugin* p : l_list)
    {
        // Records of other creators are outside this table and are skipped.
        if (p->creator() != VOSK_CID_KESTLE && p->creator() != VOSK_CID_SP)
            continue;
        EXPECT_TRUE(std::any_of(l_expected.begin(), l_expected.end(), [&](const Record& r) { return l_is(r, p); }))
            << "a registration this test does not list: " << std::hex << p->compId() << " " << kindOf(p) << " "
            << static_cast<char>(p->creator());
    }
}

// ---- Dispatch from a log, through the tool built with the test plug-ins ----

TEST(CoreRegistry, UserDataReachesThePluginOfItsComponentAndCreator)
{
    testlog::Bytes l_body = {0xDE, 0xAD, 0xBE, 0xEF};
    // Builds a log of the given creator with one user-data section on component 0x7E00, version 3
    // and the given subsection, carrying the four-byte body.
    auto l_log = [&](char i_creator, uint8_t i_sst) {
        return LogBuilder().creator(i_creator).ud(0x7E00, i_sst, 3, l_body).build();
    };
    // What the tool prints for the body when no plug-in takes it: a blank line, one dump row, and
    // a blank line.
    const Lines l_dump = {
        blank(), "|   00000000     DEADBEEF" + std::string(35, ' ') + "...." + std::string(15, ' ') + "|", blank()};

    // With creator 'T', the test plug-in for 0x7E00 prints the length, version and subsection it
    // received: 4, 3 and 5 here.
    auto l_t = testutil::runWithTestPlugins({"-d", "-S"}, l_log('T', 5));
    ASSERT_EQ(l_t.status, 0) << l_t.err;
    Lines l_decoded = testutil::sectionBody(l_t.lines(), "User Defined Data");
    // Ensures there are at least three lines before taking the last three, so the iterator
    // arithmetic stays inside the vector.
    ASSERT_GE(l_decoded.size(), 3u);
    EXPECT_EQ(Lines(l_decoded.end() - 3, l_decoded.end()),
              (Lines{line("Test Data Length", "4"), line("Test Data Version", "3"),
                     line("Test Data Subsection", "5")}));

    // The same section in a log of another creator finds no plug-in.
    auto l_e = testutil::runWithTestPlugins({"-d", "-S"}, l_log('E', 5));
    // Creator 'E' has no plug-in on 0x7E00, so the section ends with the plain dump.
    Lines l_plain = testutil::sectionBody(l_e.lines(), "User Defined Data");
    ASSERT_GE(l_plain.size(), 3u);
    EXPECT_EQ(Lines(l_plain.end() - 3, l_plain.end()), l_dump);

    // A plug-in that declines after printing leaves its lines and the dump.
    auto l_declined = testutil::runWithTestPlugins({"-d", "-S"}, l_log('T', 0xFF));
    // Subsection 0xFF makes the test plug-in print its three lines and then decline. The dump is
    // still added after them: a refusal falls back to the dump whatever was already printed.
    Lines l_both = testutil::sectionBody(l_declined.lines(), "User Defined Data");
    ASSERT_GE(l_both.size(), 6u);
    EXPECT_EQ(Lines(l_both.end() - 6, l_both.end()),
              (Lines{line("Test Data Length", "4"), line("Test Data Version", "3"), line("Test Data Subsection", "255"),
                     l_dump[0], l_dump[1], l_dump[2]}));
}

TEST(CoreRegistry, SectionsOfUnknownIdsAndEmptyBodiesAreDispatchedToo)
{
    // A section with the id "DH" (version 1, subsection 2, two body bytes) followed by a user-data
    // section with version 1, subsection 4 and an empty body, both on 0x7E00.
    testlog::Bytes l_bytes = LogBuilder()
                                 .creator('T')
                                 .section("DH", 1, 2, 0x7E00, {1, 2})
                                 .ud(0x7E00, 4, 1, {})
                                 .build();
    auto l_r = testutil::runWithTestPlugins({"-d", "-S"}, l_bytes);
    // An id the tool does not know is headed "Unknown" with the id in hex.
    Lines l_dh = testutil::sectionBody(l_r.lines(), "Unknown - 0x4448");
    Lines l_ud = testutil::sectionBody(l_r.lines(), "User Defined Data");
    ASSERT_GE(l_dh.size(), 3u);
    ASSERT_GE(l_ud.size(), 3u);
    // The plug-in gets the unknown section's body: length 2, version 1, subsection 2.
    EXPECT_EQ(Lines(l_dh.end() - 3, l_dh.end()),
              (Lines{line("Test Data Length", "2"), line("Test Data Version", "1"),
                     line("Test Data Subsection", "2")}));
    // An empty body is still dispatched, with length 0.
    EXPECT_EQ(Lines(l_ud.end() - 3, l_ud.end()),
              (Lines{line("Test Data Length", "0"), line("Test Data Version", "1"),
                     line("Test Data Subsection", "4")}));
}

} // namespace
