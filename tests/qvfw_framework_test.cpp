// The host-firmware parser framework: registration of the ten data plug-ins,
// dispatch by creator and subsection type, and the parser factory.

#include <gtest/gtest.h>

#include <algorithm>
#include <qvfwUdIds.h>
#include <voskplugincenter.h>
#include <voskplugins.h>
#include <voskudparserfactory.h>
#include "udparsetest.h"

using testlog::Buf;
using testlog::LogBuilder;
using testutil::blank;
using testutil::line;

namespace
{

// The ten components expected to carry host-firmware data plug-ins.
// SubsectionTypeZeroIsADumpInEveryComponent adds its sections in this order, so index i of this
// array names section i of that test's report.
const uint16_t g_hostFirmwareComps[] = {
    qvfw::VOSK_COMP_ID,  qvfw::BRIXO_COMP_ID,   qvfw::INITSVC_COMP_ID, qvfw::I2C_COMP_ID,
    qvfw::TULV_COMP_ID,  qvfw::EEPROM_COMP_ID,  qvfw::MBOX_COMP_ID,    qvfw::RUNTIME_COMP_ID,
    qvfw::VPD_COMP_ID,   qvfw::SECURE_COMP_ID,
};

// The test counts matches rather than finding one. A component with no matching plug-in gives 0,
// one registered twice gives 2, and both fail.
TEST(UdFramework, TenHostFirmwareDataPluginsAreRegisteredForCreatorB)
{
    const auto& l_plugins = vosk::PluginCenter::Instance()->Plugins();
    for (uint16_t l_comp : g_hostFirmwareComps)
    {
        // The dynamic_cast keeps out plug-ins of another kind that share the component id and
        // creator 'B'.
        auto l_isHostData = [l_comp](vosk::Plugin* p) {
            return p->compId() == l_comp && p->creator() == static_cast<voskCreator>('B') &&
                   dynamic_cast<vosk::DataPlugin*>(p) != nullptr;
        };
        EXPECT_EQ(1, std::count_if(l_plugins.begin(), l_plugins.end(), l_isHostData))
            << "component 0x" << std::hex << l_comp;
    }
}

// The registry calls the component's callback, which reports whether a parser
// exists for the subsection type.
TEST(UdFramework, CallbackReportsWhetherAParserIsRegistered)
{
    vosk::PluginCenter* l_center = vosk::PluginCenter::Instance();
    // Four 0xFF bytes. Under creator 'B' the target parser turns them into a single line, as
    // DispatchDependsOnCreatorAndSubsectionType shows.
    uint8_t l_sentinel[] = {0xFF, 0xFF, 0xFF, 0xFF};
    // Each case gives the subsection type, the creator, the expected return of CallDataPlugin and
    // the number of lines it must print. Only the target subsection under 'B' decodes. Printk and
    // no-format subsections return false for this component, and creator 'E' returns false even
    // for the target type; every false case prints nothing.
    struct Case
    {
        uint8_t     sst;
        voskCreator creator;
        bool        decoded;
        size_t      lines;
    } l_cases[] = {
        {VOSK_UDT_TARGET, static_cast<voskCreator>('B'), true, 1},
        {VOSK_UDT_PRINTK, static_cast<voskCreator>('B'), false, 0},
        {VOSK_UDT_NOFORMAT, static_cast<voskCreator>('B'), false, 0},
        {VOSK_UDT_TARGET, static_cast<voskCreator>('E'), false, 0},
    };
    for (const Case& c : l_cases)
    {
        // A new capture per case, so the line count covers that one call alone.
        testutil::TextCapture l_cap;
        EXPECT_EQ(c.decoded, l_center->CallDataPlugin(qvfw::VOSK_COMP_ID, l_cap.parser, l_sentinel,
                                                      sizeof(l_sentinel), 1, c.sst, c.creator))
            << "subsection " << int(c.sst) << " creator " << char(c.creator);
        EXPECT_EQ(c.lines, l_cap.lines().size());
    }

    // A parser that prints nothing still counts as decoded.
    testutil::TextCapture l_cap;
    // Null data of length 0. The return value tells that a parser exists, not that it printed
    // anything.
    EXPECT_TRUE(l_center->CallDataPlugin(qvfw::VOSK_COMP_ID, l_cap.parser, nullptr, 0, 1, VOSK_UDT_TARGET,
                                         static_cast<voskCreator>('B')));
    EXPECT_TRUE(l_cap.lines().empty());
}

// The same two sections are decoded under 'B' and under 'E'. Under 'B' the printk section still
// falls back to the dump and only the target section is decoded; under 'E' both are dumped.
TEST(UdFramework, DispatchDependsOnCreatorAndSubsectionType)
{
    testlog::Bytes l_sentinel = Buf{0xFF, 0xFF, 0xFF, 0xFF};
    testlog::Bytes l_printk = Buf{0x41, 0x42, 0x00, 0x07};
    auto l_log = [&](char i_creator) {
        return LogBuilder()
            .creator(i_creator)
            .ud(qvfw::VOSK_COMP_ID, VOSK_UDT_PRINTK, 1, l_printk)
            .ud(qvfw::VOSK_COMP_ID, VOSK_UDT_TARGET, 1, l_sentinel)
            .build();
    };
    // The fallback form of a section body: a blank line, the hex dump of its bytes, then another
    // blank line.
    auto l_dumped = [](const testlog::Bytes& i_bytes) {
        return udtest::join({{blank()}, udtest::dumpLines(i_bytes), {blank()}});
    };

    // The run must exit with status 0; its error output is shown if it does not.
    auto l_b = testutil::run({"-d", "-S"}, l_log('B'));
    ASSERT_EQ(0, l_b.status) << l_b.err;
    // udBody index 0 is the printk section and index 1 the target section, in the order the
    // builder added them.
    EXPECT_EQ(l_dumped(l_printk), udtest::udBody(l_b.lines(), 0));
    EXPECT_EQ(std::vector<std::string>{line("Target", "MASTER_PROCESSOR_CHIP_TARGET_SENTINEL")},
              udtest::udBody(l_b.lines(), 1));

    auto l_e = testutil::run({"-d", "-S"}, l_log('E'));
    ASSERT_EQ(0, l_e.status) << l_e.err;
    EXPECT_EQ(l_dumped(l_printk), udtest::udBody(l_e.lines(), 0));
    EXPECT_EQ(l_dumped(l_sentinel), udtest::udBody(l_e.lines(), 1));
}

// No component has a parser for subsection type 0, so each of the ten sections falls back to the
// blank, dump, blank form.
TEST(UdFramework, SubsectionTypeZeroIsADumpInEveryComponent)
{
    LogBuilder l_builder;
    l_builder.creator('B');
    testlog::Bytes l_body = Buf{0x01, 0x00, 0x00, 0x00, 0x02};
    for (uint16_t l_comp : g_hostFirmwareComps)
        l_builder.ud(l_comp, 0, 1, l_body);
    auto l_run = testutil::run({"-d", "-S"}, l_builder.build());
    ASSERT_EQ(0, l_run.status) << l_run.err;
    auto l_dumped = udtest::join({{blank()}, udtest::dumpLines(l_body), {blank()}});
    // Ten matches the array size, so each section is checked against the component it was built
    // for.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(l_dumped, udtest::udBody(l_run.lines(), i)) << "component 0x" << std::hex
                                                               << g_hostFirmwareComps[i];
}

// A zero-length target section still counts as decoded, as the null-data call in the callback test
// shows. The section therefore holds only its three header lines and no fallback dump; the second
// of them gives the subsection type as 2.
TEST(UdFramework, EmptyTargetSectionPrintsNothingAndNoDump)
{
    auto l_run = testutil::run({"-d", "-S"},
                               LogBuilder().creator('B').ud(qvfw::VOSK_COMP_ID, VOSK_UDT_TARGET, 1, {}).build());
    ASSERT_EQ(0, l_run.status) << l_run.err;
    auto l_section = testutil::sectionBody(l_run.lines(), "User Defined Data");
    ASSERT_EQ(3u, l_section.size());
    EXPECT_EQ(line("Sub-section type", "2"), l_section[1]);
}

// Parsers of a test factory that count the live objects.
int g_liveParsers = 0;

// Each instance prints its template ID as the Parser number, so a test can see which registration
// made it. Construction and destruction move g_liveParsers up and down, and a return to zero means
// every parser made was destroyed.
template <int ID>
class CountedParser : public ERRORLOG::VoskUserDetailsParser
{
  public:
    CountedParser() { ++g_liveParsers; }
    ~CountedParser() override { --g_liveParsers; }
    void parse(voskver_t, VoskUsrParser& i_parser, void*, const uint32_t) const override
    {
        i_parser.PrintNumber("Parser", "%d", ID);
    }
};

class TestFactory : public ERRORLOG::VoskUserDetailsParserFactory
{
  public:
    TestFactory()
    {
        // Type 5 is registered twice; the later CountedParser<2> takes the place of
        // CountedParser<1>, which LaterRegistrationReplacesEarlierOne checks.
        registerParser<CountedParser<1>>(5);
        registerParser<CountedParser<2>>(5);
        registerParser<CountedParser<3>>(6);
    }
};

TEST(UdFramework, LaterRegistrationReplacesEarlierOne)
{
    TestFactory l_factory;
    // createParser returns a new object that the caller deletes; after both deletes the live count
    // must be back at zero.
    ERRORLOG::VoskUserDetailsParser* l_parser = l_factory.createParser(5);
    EXPECT_NE(nullptr, dynamic_cast<CountedParser<2>*>(l_parser));
    delete l_parser;
    l_parser = l_factory.createParser(6);
    EXPECT_NE(nullptr, dynamic_cast<CountedParser<3>*>(l_parser));
    delete l_parser;
    // A type with no registration yields null and constructs nothing.
    EXPECT_EQ(nullptr, l_factory.createParser(7));
    EXPECT_EQ(0, g_liveParsers);
}

TEST(UdFramework, CallbackPrintsThroughTheRegisteredParserAndKeepsNothing)
{
    testutil::TextCapture l_cap;
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(ERRORLOG::voskUdParse<TestFactory>(l_cap.parser, nullptr, 0, 1, 5));
    // Type 4 has no parser, so the call returns false and prints no line, leaving the capture with
    // exactly the 100 lines of the loop.
    EXPECT_FALSE(ERRORLOG::voskUdParse<TestFactory>(l_cap.parser, nullptr, 0, 1, 4));
    // Zero live parsers after 101 calls means voskUdParse destroys the parser it makes on each
    // call.
    EXPECT_EQ(0, g_liveParsers);
    auto l_lines = l_cap.lines();
    ASSERT_EQ(100u, l_lines.size());
    EXPECT_EQ(line("Parser", "2"), l_lines[0]);
}

} // namespace
