// The seed logs: one small valid log per kind of section and per record kind
// of every plug-in, made with the tests' log builder. The fuzzer's corpus,
// the sample input and the benchmark input are made of them.

#include "seeds.h"

#include <utility>
#include <qvfwUdIds.h>

using namespace testlog;

namespace
{


// A log of the host firmware holding one user-data section.
Bytes hostLog(uint16_t i_comp, uint8_t i_sst, uint8_t i_ver, const Bytes& i_body)
{
    // Sets creator 'B' and uses the same component in both header component fields and in the
    // user-data section. pluginSeeds, tolkSeeds, ffdcSeeds and the 0xE500 seeds build their logs
    // through here, differing only in subtype, version and body.
    return LogBuilder().creator('B').phComp(i_comp).uhComp(i_comp).ud(i_comp, i_sst, i_ver, i_body).build();
}

Bytes eh()
{
    // The extended user header body of core-eh.bin; its text joins the reference code "B181A3C4"
    // with the "01AB234" string used in the callouts.
    return ehBody("B181A3C4_01AB234");
}

// Callouts with FRU identities of every kind of field, a PCE and an MRU list.
Bytes allCallouts()
{
    // Seven callouts, two with an empty location code. The last one's FRU identity has only the
    // serial string, and concat chains the PCE and the MRU list after it, so all three belong to
    // one callout.
    return calloutSection({
        callout('H', "U78AB.001.WZS0001-P1", fruIdentity(0x1D, "01AB234", "2B4E", "YL10ABC12345")),
        callout('M', "", fruIdentity(0x42, "PWR1900", "", "")),
        callout('A', "U78AB.001-P2", fruIdentity(0x2C, "02CD567", "52A1", "")),
        callout('B', "", fruIdentity(0x3A, "PWR1904", "", "")),
        callout('C', "U78AB.001-P3", fruIdentity(0xC8, "TESTFRU", "", "")),
        callout('L', "U78AB.001-P4", fruIdentity(0xE9, "SYMBFRU", "", "SN0000000001")),
        callout('H', "U78AB.001-P5",
                concat({fruIdentity(0x91, "", "", "YL10ABC99999"), pce("9080-HEX", "13ABCDE", "CEC1", 8),
                        mruList({{'H', 0x1234}, {'M', 0x5678}, {'L', 0x9ABC}})})),
    });
}

// Seeds for the log core rather than for a plug-in. Their names start with "core-", which
// typicalSeed uses to keep them out of the sample.
std::vector<Seed> coreSeeds()
{
    std::vector<Seed> l_seeds;

    // A log with no sections beyond what LogBuilder writes by default.
    l_seeds.push_back({"core-headers-only.bin", LogBuilder().build()});

    Bytes l_psF0 = SrcBuilder()
                       .word(2, 0x030000F0)
                       .word(3, 0x2B4E0010)
                       .word(4, 0x00000A01)
                       .word(5, 0x03C00000)
                       .word(6, 0x12345678)
                       .refCode("B181A3C4")
                       .callouts(allCallouts())
                       .build();
    // Creator 'E', with component 0x2700 both in the primary header and on the "PS" section.
    l_seeds.push_back({"core-ps-f0-callouts.bin",
                       LogBuilder().creator('E').phComp(0x2700).section("PS", 1, 0, 0x2700, l_psF0).build()});

    Bytes l_psE0 = SrcBuilder()
                       .word(2, 0x000000E0)
                       .word(3, 0x00000A01)
                       .word(5, 0x03200000)
                       .refCode("BC8A1234")
                       .callouts(calloutSection({callout('H', "U78AB.001-P1", fruIdentity(0x1C, "01AB234", "2B4E", "")),
                                                 callout('L', "", fruIdentity(0x42, "PWR2402", "", ""))}))
                       .build();
    // One secondary code with no callouts and one (l_ssOther) whose word 2 differs from the 0xE0
    // of the others, so the log carries reference codes of two word-2 values.
    Bytes l_ssE0 = SrcBuilder().word(2, 0x000000E0).refCode("BC8A5678").build();
    Bytes l_ssOther = SrcBuilder()
                          .word(2, 0x00000011)
                          .refCode("A7001111")
                          .callouts(calloutSection({callout('M', "U78AB.001-P9", fruIdentity(0x01, "", "", "S1"))}))
                          .build();
    // One "PS" section followed by two "SS" sections, so the same section ID repeats within one
    // log.
    l_seeds.push_back({"core-ps-e0-ss.bin", LogBuilder()
                                                 .creator('B')
                                                 .phComp(0x0100)
                                                 .section("PS", 1, 0, 0x0100, l_psE0)
                                                 .section("SS", 1, 0, 0x0100, l_ssE0)
                                                 .section("SS", 1, 0, 0x0100, l_ssOther)
                                                 .build()});

    l_seeds.push_back({"core-eh.bin", LogBuilder().section("EH", 1, 0, 0x2700, eh()).build()});
    l_seeds.push_back(
        {"core-mt.bin", LogBuilder().section("MT", 1, 0, 0x2700, Buf().fixed("9080-HEX", 8).fixed("13ABCDE", 12)).build()});
    l_seeds.push_back({"core-ud-no-plugin.bin",
                       LogBuilder().ud(0x2700, 1, 1, Buf().str("Power control network trace").u32(0xDEADBEEF)).build()});
    // The seed's name marks subtype 7 as having no registered parser. The body is a
    // zero-terminated string.
    l_seeds.push_back({"core-ud-unregistered-type.bin", hostLog(qvfw::VOSK_COMP_ID, 7, 1, Buf().str("printk").u8(0))});
    // Two section IDs, "DH" and "ZZ", the latter with component 0.
    l_seeds.push_back({"core-unknown-sid.bin", LogBuilder()
                                                    .section("DH", 1, 2, 0x2700, Buf().u32(0x01020304))
                                                    .section("ZZ", 1, 0, 0, Buf().u32(0x05060708))
                                                    .build()});
    // A section that ends its log, then a second log that the scan finds.
    l_seeds.push_back({"core-ends-log.bin",
                       concat({LogBuilder()
                                   .sectionCount(4)
                                   .section("CH", 1, 0, 0x2700, Buf().u32(0x11111111))
                                   .ud(0x2700, 1, 1, Buf().u32(0x22222222))
                                   .build(),
                               LogBuilder().eid(0x50000002).build()})});
    // Component 0x3100 with subtypes 12 and 21; each body is a text followed by eight filler bytes
    // (0x5A here, 0xA5 in the next seed).
    l_seeds.push_back({"core-trace-12.bin", LogBuilder().ud(0x3100, 12, 1, Buf().str("SP trace").fill(8, 0x5A)).build()});
    l_seeds.push_back({"core-trace-21.bin", LogBuilder().ud(0x3100, 21, 1, Buf().str("QV trace").fill(8, 0xA5)).build()});
    return l_seeds;
}

// The 16-byte address frame of the runtime records, then the structure.
Bytes runtimeRecord(const Bytes& i_structure)
{
    // Every runtime seed gets the same frame, so only the structure after it differs between the
    // naca, spira and tuple records.
    return Buf().u32(0x00000001).u32(0x02000000).u32(0x80000000).u32(0x00001000).bytes(i_structure);
}

Bytes hash64(uint8_t i_first)
{
    Bytes l_hash(64);
    for (size_t i = 0; i < l_hash.size(); ++i)
        l_hash[i] = static_cast<uint8_t>(i_first + i);
    return l_hash;
}

// One host-firmware log per row of the table, each holding a single user-data section; the seed's
// file name is built from the component, subtype and record name.
std::vector<Seed> pluginSeeds()
{
    using namespace qvfw;
    // comp, sst and ver are handed to hostLog together with the body.
    struct Record
    {
        uint16_t    comp;
        uint8_t     sst;
        uint8_t     ver;
        const char* name;
        Bytes       body;
    };
    // The same seven bytes that the target parser's tests print as "Physical:/Sys0/Node0/Proc1".
    const Bytes l_physPath = {0x23, 0x01, 0x00, 0x02, 0x00, 0x05, 0x01};
    // Every row is at version 1 except "eeprom" at version 2. Rows that share a component and
    // subtype, such as the six callout rows, need distinct names, or their file names would
    // collide.
    const std::vector<Record> l_records = {
        {VOSK_COMP_ID, VOSK_UDT_STRING, 1, "string", Buf().str("hello").u8(0).str("world").u8(0)},
        {VOSK_COMP_ID, VOSK_UDT_TARGET, 1, "target",
         Buf()
             .u32(0xEEEEEEEE)
             .fixed("Proc", 24)
             .u32(0x00050000).u32(3).u32(5).u32(20)
             .u32(0x0F7ABB7C).bytes(l_physPath)
             .u32(0x0B5AFCD7).bytes({0x11, 0x05, 0x02})
             .u32(0xFFFFFFFF)},
        {VOSK_COMP_ID, VOSK_UDT_BACKTRACE, 1, "backtrace", Buf().u64(0x1000).u64(0xFEDCBA9876543210ULL)},
        {VOSK_COMP_ID, VOSK_UDT_ATTRIBUTE, 1, "attribute",
         Buf()
             .u32(0x0A4D2083).bytes({0x01, 0, 0, 0})
             .u32(0x0C0BB633).u32(1).u32(2).u32(3).u32(0xFFFFFFFF)
             .u32(0x000116C3).u8(0x2A)},
        {VOSK_COMP_ID, VOSK_UDT_LOGREGISTER, 1, "logregister",
         Buf().u32(0x00050000).u8(4)
             .u8(1)
             .u8(4).u64(0x1234).u8(4).bytes({0xDE, 0xAD, 0xBE, 0xEF})
             .u8(20).u64(1).u64(2).u64(0x50).u8(1).u8(0x5A)
             .u8(11).u64(3).u64(0x80000000).u8(0)},
        {VOSK_COMP_ID, VOSK_UDT_CALLOUT, 1, "callout-hw",
         Buf().u8(1).fill(3, 0).u32(6).u32(0).u32(227).u32(0x10).bytes({0x22, 0x01, 0x00, 0x05, 0x01})},
        {VOSK_COMP_ID, VOSK_UDT_CALLOUT, 1, "callout-bus",
         Buf().u8(3).fill(3, 0).u32(2).u32(7).u32(0).u32(0).bytes({0xF0, 0x22, 0x01, 0x00, 0x05, 0x01})},
        {VOSK_COMP_ID, VOSK_UDT_CALLOUT, 1, "callout-clock", Buf().u8(4).fill(3, 0).u32(4).u32(3).u32(2).u32(255).u8(0x10)},
        {VOSK_COMP_ID, VOSK_UDT_CALLOUT, 1, "callout-part", Buf().u8(5).fill(3, 0).u32(5).u32(7).u32(1).u32(210).u8(0xF0)},
        {VOSK_COMP_ID, VOSK_UDT_CALLOUT, 1, "callout-procedure", Buf().u8(2).fill(3, 0).u32(1).u32(94).u32(0).u32(0)},
        {VOSK_COMP_ID, VOSK_UDT_CALLOUT, 1, "callout-sensor", Buf().u8(6).fill(3, 0).u32(6).u32(0x1234).u32(0).u32(0)},
        {VOSK_COMP_ID, VOSK_UDT_SENSOR, 1, "sensor", Buf().u32(0x12345).fill(3, 0).u8(5).u32(2)},
        {VOSK_COMP_ID, VOSK_UDT_STRING_SET, 1, "stringset",
         Buf().str("Reason").u8(0).str("timeout").u8(0).str("Where").u8(0).str("here").u8(0)},
        {VOSK_COMP_ID, VOSK_UDT_BUILD, 1, "build", Buf().u32(20180517).u32(930).fixed("fw-1.2", 20)},
        {VOSK_COMP_ID, VOSK_UDT_SYSSTATE, 1, "sysstate", Buf{0x0A, 0x03, 0x01, 0x02}},
        {BRIXO_COMP_ID, BRIXO_UDT_PIB, 1, "pib", Buf{0x02}},
        {BRIXO_COMP_ID, BRIXO_UDT_GRIVOK_CACHE_MISMATCH, 1, "cache-mismatch",
         Buf().u64(0x0000000007010800ULL).u64(0xFF).u64(0xFE).u64(0xF0).u64(0xF0).u64(0xE0).u64(0x99)},
        {INITSVC_COMP_ID, INIT_SVC_UDT_ISTEP, 1, "istep", Buf{0x00, 0x0A, 0x00, 0x03}.str("host_discover_targets").u8(0)},
        {I2C_COMP_ID, I2C_UDT_PARAMETERS, 1, "i2c",
         Buf()
             .u8(1).u8(0xAB).u32(0x00050001).u64(8).u64(0x0000000100000002ULL).u8(3).u8(1).u64(0xA2)
             .u8(1).u8(0).u8(1).u64(400).bytes({0x01, 0x00}).u64(0x10).u64(0x1000)},
        {TULV_COMP_ID, TULV_UDT_PRESENCE, 1, "presence",
         Buf().u32(0x00050000).u32(0x00050001).u8(2).u8(1).u8(0).u16(0x8001).u16(3).u64(1).bytes({0x01, 0x00, 0xFF})},
        {TULV_COMP_ID, TULV_UDT_OPERATION, 1, "operation", Buf().u32(0x00050003).u64(0x123456780000200AULL).u8(1)},
        {EEPROM_COMP_ID, EEPROM_UDT_PARAMETERS, 2, "eeprom",
         Buf()
             .u8(1).u8(0x12).u32(0x00010203).u64(5).u64(0x1122334455667788ULL).u64(0).u64(1).u64(2).u64(0xA0)
             .u8(2).u64(0x40).u64(64).u64(3).u64(0xFFFFFFFF00000005ULL)},
        {MBOX_COMP_ID, MBOX_UDT_MBOXMSG_DATA, 1, "mboxmsg",
         Buf()
             .u32(0x12).u32(0xFFFF0002).u32(0xAB).u32(0x80000000).u64(1).u64(0x8000000000000001ULL).u64(4)
             .bytes({0x55, 0x66, 0x77, 0x88})},
        {RUNTIME_COMP_ID, RUNTIME_UDT_NACA, 1, "naca",
         runtimeRecord(Buf()
                           .u64(0x0102030405060708ULL).fill(0x28, 0).u64(0xFFFFFFFF00000001ULL).fill(0x68, 0)
                           .u32(0x100).fill(0x1B7 - 0xA4, 0).u8(0x5A))},
        {RUNTIME_COMP_ID, RUNTIME_UDT_SPIRA, 1, "spira",
         runtimeRecord(Buf()
                           .bytes({0x00, 0x01}).str("SPIRAS").u16(0).u32(0x42).fill(0x34 - 14, 0).u32(2).fill(8, 0)
                           .u64(0x1000000000ULL).u16(0).u16(1).u32(0).u32(0).fill(12, 0xEE)
                           .u64(0x1000000001ULL).u16(1).u16(2).u32(0x100).u32(0x80).fill(12, 0xEE))},
        {RUNTIME_COMP_ID, RUNTIME_UDT_TUPLE, 1, "tuple",
         runtimeRecord(Buf().u64(0xAABBCCDD00112233ULL).u16(2).u16(1).u32(0x40).u32(0x20).fill(12, 0))},
        {VPD_COMP_ID, VPD_UDT_PARAMETERS, 1, "vpd", Buf().u8(1).u32(0x00050000).u64(0x10).u64(0x1234567800000002ULL).u64(3)},
        {VPD_COMP_ID, VPD_UDT_CONFIG_PARMS, 1, "vpd-config", Buf().u32(0x00050001).fill(56, 0x11)},
        {SECURE_COMP_ID, SECURE_UDT_SYSTEM_HW_KEY_HASH, 1, "system-key-hash", hash64(0)},
        {SECURE_COMP_ID, SECURE_UDT_TARGET_HW_KEY_HASH, 1, "target-key-hash", Buf().u32(0x00050000).u8(1).bytes(hash64(0x80))},
        {SECURE_COMP_ID, SECURE_UDT_SECURITY_SETTINGS, 1, "security-settings", Buf{0x01, 0x00, 0x01}},
        {SECURE_COMP_ID, SECURE_UDT_VERIFY_INFO, 1, "verify-info",
         Buf().str("OCC").u8(0).u64(0x0000000100000000ULL).u32(2).u32(0x100).u32(0x101).bytes(hash64(0)).bytes(hash64(0x40))},
    };

    std::vector<Seed> l_seeds;
    for (const Record& r : l_records)
    {
        char l_name[96];
        // For example, component 0x2600, subtype 8 and name "summary" give
        // "ud-2600-08-summary.bin". %02u pads subtypes below 10 to two digits, and snprintf cuts
        // any name longer than 95 characters instead of overrunning l_name.
        snprintf(l_name, sizeof(l_name), "ud-%04X-%02u-%s.bin", r.comp, r.sst, r.name);
        l_seeds.push_back({l_name, hostLog(r.comp, r.sst, r.ver, r.body)});
    }
    return l_seeds;
}

// The hardware-procedure records: return codes known and unknown, failure
// data with its ID and without a whole one, and a failed step's error.
std::vector<Seed> tolkSeeds()
{
    using namespace qvfw;
    // All rows share TOLK_COMP_ID and version 1, so only the subtype, name and body vary.
    // "hwp-rc-unknown" adds a second word, and "hwp-ffdc-short" is just two bytes, shorter than
    // the leading word the other ffdc row starts with.
    const struct
    {
        uint8_t     sst;
        const char* name;
        Bytes       body;
    } l_records[] = {
        {TOLK_UDT_HWP_RCVALUE, "hwp-rc", Buf().u32(0x00C06BE1)},
        {TOLK_UDT_HWP_RCVALUE, "hwp-rc-unknown", Buf().u32(0x01C06BE1).u32(0x12345678)},
        {TOLK_UDT_HWP_FFDC, "hwp-ffdc", Buf().u32(0x00ABCDEF).u32(8).u64(0x0123456789ABCDEFULL)},
        {TOLK_UDT_HWP_FFDC, "hwp-ffdc-short", Buf{0x00, 0xAB}},
        {TOLK_UDT_HWP_ISTEP_ERROR, "hwp-istep-error", Buf().u32(0x90000012).u32(0x0000BC81)},
    };
    std::vector<Seed> l_seeds;
    for (const auto& r : l_records)
    {
        char l_name[96];
        // The same naming scheme as pluginSeeds, with the component fixed to TOLK_COMP_ID.
        snprintf(l_name, sizeof(l_name), "ud-%04X-%02u-%s.bin", TOLK_COMP_ID, r.sst, r.name);
        l_seeds.push_back({l_name, hostLog(TOLK_COMP_ID, r.sst, 1, r.body)});
    }
    return l_seeds;
}

// Failure data of hardware procedures, one record per kind of table entry:
// a field row, a register group with a whole chip block and two spare bytes,
// the two access failures, and an ID outside the table.
std::vector<Seed> ffdcSeeds()
{
    using namespace qvfw;
    // All five rows share the subtype TOLK_UDT_HWP_FFDC; they differ only in the leading word and
    // what follows it, so their file names differ only by the row name.
    const struct
    {
        const char* name;
        Bytes       body;
    } l_records[] = {
        {"ffdc-field", Buf().u32(0xE21D2E10).u64(0x0000000500000001ULL)},
        {"ffdc-group", Buf().u32(0x0B2E062C).u32(0x1A).fill(48, 0x5C).u16(0xEEEE)},
        {"ffdc-address", Buf().u32(0x3DFEF28C).u64(0x8000000F00012345ULL)},
        {"ffdc-pib-rc", Buf().u32(0x846D009C).u32(0x00000005)},
        {"ffdc-unknown", Buf().u32(0x00000000).fill(20, 0x61)},
    };
    std::vector<Seed> l_seeds;
    for (const auto& r : l_records)
    {
        char l_name[96];
        snprintf(l_name, sizeof(l_name), "ud-%04X-%02u-%s.bin", TOLK_COMP_ID, TOLK_UDT_HWP_FFDC, r.name);
        l_seeds.push_back({l_name, hostLog(TOLK_COMP_ID, TOLK_UDT_HWP_FFDC, 1, r.body)});
    }
    return l_seeds;
}

// A log of the host firmware whose reference codes have rows in the
// describers of their components: a primary one and secondary ones with a
// long wrapped text, a repeated label, no user-data line, and no row.
std::vector<Seed> describerSeeds()
{
    // Word 3 carries the module ID shifted into its second byte, so module 0x24 gives 0x00002400.
    // Word 2 is 0xE0 for every code made here.
    auto l_src = [](const char* i_refCode, uint8_t i_moduleId) {
        return SrcBuilder().word(2, 0x000000E0).word(3, static_cast<uint32_t>(i_moduleId) << 8).refCode(i_refCode).build();
    };
    // One primary and four secondary codes, each naming a different component in its section
    // header: 0x1900, 0x1A00, 0x2400, 0x2600 and 0x2800.
    Bytes l_log = LogBuilder()
                      .creator('B')
                      .section("PS", 1, 0, 0x1900, l_src("BC8A1901", 0x02))
                      .section("SS", 1, 0, 0x1A00, l_src("BC8A1A38", 0x24))
                      .section("SS", 1, 0, 0x2400, l_src("B1002409", 0x07))
                      .section("SS", 1, 0, 0x2600, l_src("AC002601", 0x04))
                      .section("SS", 1, 0, 0x2800, l_src("BC8A2701", 0x01))
                      .build();
    return {{"src-describers.bin", l_log}};
}

// Records of the embedded controller (component 0x2A00) in logs of the
// service processor: error-log entries with every kind of user-detail entry,
// call-home logs of each layout, a trace buffer and an exception record.
std::vector<Seed> mirvcSeeds()
{
    // The fields before the two 16-bit counts take 72 bytes. The first count is 84 plus the
    // chain's length and the second is the chain's length itself, so a 10-byte chain gives 94 and
    // 10. Both counts are cast to 16 bits.
    auto entry = [](const Bytes& i_chain) {
        return Buf()
            .u16(0xBEEF).u8(1).u8(0x42).u8(0x11).u8(2).u8(0x89).u16(0).u16(0x1234).u8(2)
            .u8(2).u64(0x04).u8(3).u16(0)
            .u8(1).u64(0x10203).u8(1).u16(0)
            .u8(1).u8(0).u16(0x0C15).u32(5).u64(0x1122334455667788ULL).u8(7).u8(1).u8(3).u8(1)
            .u32(1).u32(2).u32(3).u16(static_cast<uint16_t>(84 + i_chain.size())).u16(static_cast<uint16_t>(i_chain.size()))
            .bytes(i_chain);
    };
    // A 4-byte head (the byte 1, the type, a 16-bit length) comes before the data, so udEntry(3,
    // {0xCA, 0xFE}) yields six bytes with length 2.
    auto udEntry = [](uint8_t i_type, const Bytes& i_data) {
        return Buf().u8(1).u8(i_type).u16(static_cast<uint16_t>(i_data.size())).bytes(i_data);
    };
    // A call-home log of the layout's exact length, two modes.
    auto callHome = [](uint8_t i_version) {
        Buf l_b;
        l_b.u32(0x43484F4D).u8(i_version).u8(1).u32(70000).u8(2);
        uint32_t l_sensors = i_version == 0 ? 102 : 74;
        if (i_version == 0)
            l_b.fill(40, 0).u16(102);
        else
        {
            l_b.fill(16, 3).u16(74).bytes({0x1A, 3}).fill(22, 0);
            if (i_version == 2)
                l_b.u32(0x12AB).u32(0).u32(1);
        }
        for (uint32_t m = 0; m < 2; ++m)
        {
            // The two blocks differ only in their first byte, 5 and then 10.
            l_b.u8(m ? 10 : 5).u32(100);
            for (uint32_t k = 0; k < l_sensors; ++k)
                l_b.u16(static_cast<uint16_t>(k)).u16(1).u16(0xFFFF).u16(7).u32(0);
        }
        return Bytes(l_b);
    };
    // Creator 'E', with component 0x2A00 in both headers and on the section.
    auto mirvLog = [](uint8_t i_sst, uint8_t i_ver, const Bytes& i_body) {
        return LogBuilder().creator('E').phComp(0x2A00).uhComp(0x2A00).ud(0x2A00, i_sst, i_ver, i_body).build();
    };
    // 32 bytes: 22 of 0x11, a 16-bit 0x01A0 and 8 of 0x22. They are used both as a type-1 entry
    // inside the error-log entry and on their own as subtype 2.
    Bytes l_trace = Buf().fill(22, 0x11).u16(0x01A0).fill(8, 0x22);
    // Reference codes with a row of one variant and with a choosing row.
    auto l_src = [](const char* i_refCode, uint8_t i_moduleId, uint32_t i_word9) {
        return SrcBuilder().word(2, 0x000000E0).word(3, static_cast<uint32_t>(i_moduleId) << 8).word(9, i_word9)
            .refCode(i_refCode).build();
    };
    Bytes l_srcLog = LogBuilder()
                         .creator('E')
                         .phComp(0x2A00)
                         .section("PS", 1, 0, 0x2A00, l_src("B1002AA0", 0x17, 0x0C000090))
                         .section("SS", 1, 0, 0x2A00, l_src("BC002A17", 0x04, 0x0E000073))
                         .section("SS", 1, 0, 0x2A00, l_src("BC002A00", 0x05, 0x01000129))
                         .build();
    // These file names are written by hand in the "ud-COMP-SST-name" pattern, with subtype 0xE0
    // appearing as 224.
    return {
        {"src-2A00-mirvc.bin", l_srcLog},
        {"ud-2A00-00-mirvc-entry.bin",
         mirvLog(0, 1, entry(concat({udEntry(3, {0xCA, 0xFE}), udEntry(4, {1, 2, 3}), udEntry(1, l_trace)})))},
        {"ud-2A00-00-mirvc-callhome-v0.bin", mirvLog(0, 1, entry(udEntry(2, callHome(0))))},
        {"ud-2A00-00-mirvc-callhome-v1.bin", mirvLog(0, 1, entry(udEntry(2, callHome(1))))},
        {"ud-2A00-00-mirvc-callhome-v2.bin", mirvLog(0, 1, entry(udEntry(2, callHome(2))))},
        {"ud-2A00-02-mirvc-trace.bin", mirvLog(2, 1, l_trace)},
        {"ud-2A00-224-mirvc-exception.bin",
         mirvLog(0xE0, 1, Buf().u8(1).u8(2).u8(0xE0).u16(16).u8(0).u16(0x55).u32(0xDEAD).u32(0xBEEF).fill(16, 0x33))},
    };
}

// The thermal-management records of the service processor (component 0x2600),
// one seed per record kind, and one reference code the component describes.
std::vector<Seed> plaskSeeds()
{
    // 0x2600 serves as the user-data component and also as the section component of the "PS"
    // reference code.
    const uint16_t l_comp = 0x2600;
    struct Record
    {
        uint8_t     sst;
        uint8_t     ver;
        const char* name;
        Bytes       body;
    };
    // Eighteen values, 100 through 117, take 36 bytes; the power-caps body repeats them for 72
    // bytes.
    Buf l_pcap;
    for (uint16_t i = 0; i < 18; ++i)
        l_pcap.u16(static_cast<uint16_t>(100 + i));
    // 4 + 4 + 7 bytes, then 40 filler bytes, a zero byte and the word 7, 60 bytes in all.
    Buf l_mirvReset;
    l_mirvReset.bytes({0x01, 0x02, 0x01, 0x01}).u32(0x00050001).bytes({0x03, 0x00, 0x01, 0x02, 0x03, 0x01, 0x01});
    l_mirvReset.fill(40, 0xA5).u8(0).u32(7);
    // "thermal" is the only row at version 2. Its two strings are each preceded by the byte 4,
    // equal to their length.
    const std::vector<Record> l_records = {
        {8, 1, "summary",
         Buf().bytes({0x01, 0x03, 0x05, 0x0A}).u32(3600).u16(2000).u16(2500).u16(3000).u16(3500).u16(4000).u16(0)
             .u8(0x03).u8(1).u16(1500).u8(0)},
        {10, 1, "controller-log", Buf{0x01, 0x02, 0x03, 0x00, 0x01, 0x00, 0xA0, 0, 0x03, 0x01, 0, 0, 0x12, 0, 0, 0, 0}},
        {12, 1, "truncated-message", Buf().u16(0x0A0B).u16(4).u8(0xFF).u8(0).u8(229).u8(0).bytes({1, 2, 3, 4})},
        {16, 1, "interface-reset", Buf{0x00, 0x01, 0x04, 0x01, 0x00}},
        {17, 1, "controller-reset", l_mirvReset},
        {18, 1, "power-caps", Buf(l_pcap).bytes(l_pcap)},
        {19, 2, "thermal",
         Buf().u8(25).u8(0).u16(2).u16(1200)
             .u8(1).u8(1).u16(0xFFFF).u16(3000).u16(2800).u16(3100)
             .u8(1).u8(4).str("CPU0").u8(4).str("proc").bytes({45, 30, 80, 50})},
    };
    std::vector<Seed> l_seeds;
    for (const Record& r : l_records)
    {
        char l_name[96];
        snprintf(l_name, sizeof(l_name), "ud-%04X-%02u-%s.bin", l_comp, r.sst, r.name);
        // Unlike hostLog, this sets no creator and no header components; only the section carries
        // 0x2600.
        l_seeds.push_back({l_name, LogBuilder().ud(l_comp, r.sst, r.ver, r.body).build()});
    }
    // Word 3 holds 0x8A00 and word 9 holds 2.
    Bytes l_src = SrcBuilder().word(3, 0x00008A00).word(9, 2).refCode("B18A2601").build();
    l_seeds.push_back({"src-2600-choosing.bin", LogBuilder().section("PS", 1, 0, l_comp, l_src).build()});
    return l_seeds;
}

// Logs of the service processor's power component: a trace with entries of
// every kind of description (dump and reference-code continuations, suffixes,
// a timestamp mismatch, stray bytes), regulator telemetry, and a reference code.
std::vector<Seed> powrSeeds()
{
    // Each entry is twelve bytes: a 16-bit time, 0xFE, a 16-bit 0x0001, 0x02, a 16-bit copy and
    // the 32-bit code.
    auto entry = [](uint16_t i_time, uint16_t i_copy, uint32_t i_code) {
        return Buf().u16(i_time).u8(0xFE).u16(0x0001).u8(0x02).u16(i_copy).u32(i_code).data();
    };
    // The loop passes 0x0E8D as both the time and its copy. Only the entry appended afterwards has
    // them differ (0xFFFF against 0x0102). Sixteen entries make 192 bytes, and 2 stray bytes, that
    // entry and 3 stray bytes bring the total to 209.
    Buf l_trace;
    for (uint32_t l_code : {0x18EC0085u, 0x18214F10u, 0x1830A100u, 0x1803F600u, 0x1805E900u, 0x19009000u,
                            0x02423000u, 0x02410C01u, 0x18070102u, 0x01001234u, 0x182000EFu, 0x02000000u,
                            0xFFFF0010u, 0x00000000u, 0x00000000u, 0x182A0099u})
        l_trace.bytes(entry(0x0E8D, 0x0E8D, l_code));
    l_trace.bytes({0x00, 0xFE}).bytes(entry(0xFFFF, 0x0102, 0x18EC0003)).bytes({0x00, 0x01, 0xFE});

    // A byte, a 16-bit count and two BCD timestamps come first. Then follow the byte 2 and two
    // named groups, "VDD" and "VCS", each name ended by a zero byte and followed by its values.
    Buf l_vrm;
    l_vrm.u8(2).u16(2).bytes(bcdTime(0x2024, 0x05, 0x17, 0x10, 0x30, 0x00)).bytes(bcdTime(0x2024, 0x05, 0x17, 0x10, 0x31, 0x00));
    l_vrm.u8(2);
    l_vrm.str("VDD").u8(0).u16(2).u16(0).u8(3).u8(0).u16(0xD2B0).u8(16).u16(0xE0C8).u8(32).u16(0xFC00);
    l_vrm.u16(1).u8(2).u8(33).u16(0x8001).u8(34).u16(0x7BFF);
    l_vrm.str("VCS").u8(0).u16(1).u16(1).u8(3).u8(1).u16(0x07FF).u8(2).u16(0x0000).u8(17).u16(0x7C00);

    // Words 2, 3 and 6 to 9 are all set to distinct patterns, so a printed word can be matched to
    // its position by its value.
    Bytes l_src = SrcBuilder()
                      .word(2, 0x01020304)
                      .word(3, 0xAABBCCDD)
                      .word(6, 0x66666666)
                      .word(7, 0x77777777)
                      .word(8, 0x88888888)
                      .word(9, 0x99999999)
                      .refCode("11001F00")
                      .build();
    // Takes the builder by value, so each call adds creator 'E' and component 0x2700 to its own
    // copy. "powr-src" uses the same code for both the primary and the secondary section.
    auto powrLog = [](LogBuilder i_b) { return i_b.creator('E').phComp(0x2700).uhComp(0x2700).build(); };
    return {
        {"powr-trace.bin", powrLog(LogBuilder().ud(0x2700, 0, 1, l_trace))},
        {"powr-vrm-telemetry.bin", powrLog(LogBuilder().ud(0x2700, 4, 1, l_vrm))},
        {"powr-src.bin", powrLog(LogBuilder().section("PS", 1, 0, 0x2700, l_src).section("SS", 1, 0, 0x2700, l_src))},
    };
}

// Records of the hardware diagnostics (component 0xE500) in logs of the host
// firmware: reference codes of a hardware indication and of an internal
// fault, capture data plain and compressed with registers and processor
// blocks, and a record of an unknown subsection type.
std::vector<Seed> nuvfSeeds()
{
    // Three blocks, each made of a leading word, a count and that many entries of a 16-bit ID, a
    // 16-bit length and the bytes. The counts 3, 2 and 2 match the entries written, one entry has
    // length 0, and the word 0xFFFFFFFF ends the list.
    Buf l_chips;
    l_chips.u32(0x00210001).u32(3);
    l_chips.u16(0xF3D6).u16(8).bytes({0x80, 0, 0, 0, 0, 0, 0, 0x01});
    l_chips.u16(0x506A).u16(3).bytes({0xAB, 0xCD, 0xEF});
    l_chips.u16(0x1234).u16(0);
    l_chips.u32(0x00050000).u32(2);
    l_chips.u16(0x7B49).u16(12).bytes({0x9A, 0x80, 0x00, 0x00, 0, 0, 0, 1, 0, 0, 0, 2});
    l_chips.u16(0xFAD7).u16(9).fill(9, 0x11);
    l_chips.u32(0x00060001).u32(2);
    l_chips.u16(0xC6D1).u16(8).bytes({0x12, 0x34, 0x00, 0x00, 0xE0, 0x01, 0xFF, 0xC0});
    l_chips.u16(0xC6DA).u16(8).bytes({0x00, 0x00, 0xFF, 0xE0, 0x00, 0x00, 0x40, 0x01});
    l_chips.u32(0xFFFFFFFF);
    // The blocks take 31 + 37 + 32 + 4 = 104 bytes, so the record is a 4-byte 104 followed by
    // them, 108 bytes in all.
    Bytes l_capture = Buf().u32(static_cast<uint32_t>(l_chips.size())).bytes(l_chips.data());
    // Compressed: the record's bytes as literals, eight to a flag byte, then a
    // back-reference to the first three bytes.
    Buf l_packed;
    // 108 literals need a flag byte before each group of eight, 14 flags at offsets 0, 8, …, 104,
    // which makes 122 bytes. The trailing 0x80 and its two bytes bring the total to 125.
    for (size_t i = 0; i < l_capture.size(); ++i)
    {
        if (i % 8 == 0)
            l_packed.u8(0x00);
        l_packed.u8(l_capture[i]);
    }
    l_packed.u8(0x80).u16(0x0000);

    // Both codes sit under component 0xE500; the primary sets words 3, 6, 7 and 8, the secondary
    // only word 6.
    Bytes l_srcs = LogBuilder()
                       .creator('B')
                       .section("PS", 1, 0, 0xE500,
                                SrcBuilder().refCode("B181E504").word(3, 0x2A00).word(6, 0x00210001).word(7, 0x1234)
                                    .word(8, 0xBD1C0000).build())
                       .section("SS", 1, 0, 0xE500, SrcBuilder().refCode("B181E580").word(6, 0x00050000).build())
                       .build();
    // The plain and the compressed capture differ in section version, 1 and 2, as well as in body;
    // "ud-E500-02-unknown" is subtype 2 with three bytes.
    return {
        {"nuvf-src.bin", l_srcs},
        {"ud-E500-01-capture.bin", hostLog(0xE500, 1, 1, l_capture)},
        {"ud-E500-01-capture-compressed.bin", hostLog(0xE500, 1, 2, l_packed)},
        {"ud-E500-02-unknown.bin", hostLog(0xE500, 2, 1, Buf{0x01, 0x02, 0x03})},
    };
}

// The memory records of the hardware diagnostics: a failure-analysis record
// with a memory callout and signatures, extended memory replacement units of a
// buffered and of a directly attached DIMM, and capture data holding every
// memory block.
std::vector<Seed> nuvfMemSeeds()
{
    // Eight words, then the count 3 with three groups of a word and three bytes, then the count 2
    // followed by five words.
    Bytes l_pfa = Buf()
                      .u32(0).u32(0).u32(1).u32(0x00050000).u32(0x00A02042).u32(0xA0910000).u32(0x00030020)
                      .u32(0x0103E300)
                      .u32(3).u32(0x00050000).bytes({1, 6, 0xE6}).u32(0xA78C0800).bytes({2, 2, 0})
                      .u32(0x12345678).bytes({0, 1, 0xE3})
                      .u32(2).u32(0x00050000).u32(0xDD24).u32(0x00210001).u32(0xBD1C0000);
    // Word, card type A, buffered DIMM, then the DQ map from bit 43.
    Bytes l_buffered = Buf().u32(0xA7CC0800).u8(0).u8(0xA0).fill(74, 0x21);
    // The same 80-byte shape as l_buffered (a word, two bytes and 74 filler bytes), with a
    // different word, second byte and filler.
    Bytes l_direct = Buf().u32(0x04C08008).u8(1).u8(0x40).fill(74, 0x42);

    Buf l_chips;
    // Captures l_chips by reference, so records land in call order after whichever block head was
    // written last.
    auto l_record = [&l_chips](uint16_t i_id, const Bytes& i_data) {
        l_chips.u16(i_id).u16(static_cast<uint16_t>(i_data.size())).bytes(i_data);
    };
    // A block head with count 7 followed by seven records, then a head with count 2 and two
    // records. The lists come to 132 + 25 + 4 = 161 bytes and the record to 165.
    l_chips.u32(0x000D0001).u32(7);
    l_record(0x7116, {0x05, 0x3A, 0x85, 0x01, 0x23, 0xF9, 0x45, 0x01, 0x10, 0, 0, 0, 0, 0});
    l_record(0x1716, Buf().u8(0xC0).u8(1).fill(6, 0).bytes({0x0C, 0x05, 0x23, 0x81, 0x90, 0x12, 0x34, 0x29, 0x56}));
    l_record(0xC8A5, {0x03, 0x05, 0x07, 0x01});
    l_record(0x6443, {0x02, 0x64, 0x02, 0xE0, 0x09});
    l_record(0x1D95, {0x2C, 0x01, 0, 5, 72, 10, 71, 0xFF, 4, 1, 2, 3, 4, 5});
    l_record(0xFAAB, Buf().u8(1).fill(20, 0x0F));
    l_record(0x031C, Buf().u8(0).fill(20, 0x80));
    l_chips.u32(0x00240003).u32(2);
    l_record(0x752E, {0x2F, 0x48, 0x09, 0xE1, 0x29, 0x40});
    l_record(0xA570, {0x12, 0x0C, 0x40});
    l_chips.u32(0xFFFFFFFF);
    Bytes l_capture = Buf().u32(static_cast<uint32_t>(l_chips.size())).bytes(l_chips.data());
    return {
        {"ud-E500-51-pfa.bin", hostLog(0xE500, 51, 1, l_pfa)},
        {"ud-E500-62-memmru-buffered.bin", hostLog(0xE500, 62, 1, l_buffered)},
        {"ud-E500-62-memmru-direct.bin", hostLog(0xE500, 62, 1, l_direct)},
        {"ud-E500-01-memory-blocks.bin", hostLog(0xE500, 1, 1, l_capture)},
    };
}

// Damaged shapes that once made reports far bigger than their logs: a callout
// section whose word count runs past its 84-byte "PS" section, four logs in a
// row; and capture records whose stated length runs past the data, a register
// and a memory block. Damaged shapes that once made a log reach into the next
// one: an 80-byte "PS" section whose flags announce a callout section, a "UD"
// section after it; and a callout whose location code runs past its "PS"
// section; each followed by another log.
std::vector<Seed> damagedSeeds()
{
    // One damaged "PS" code reused by four logs with EIDs 0x50000001 through 0x50000004, so each
    // log's output can be told apart.
    Bytes l_src = SrcBuilder().word(2, 0xE0).callouts(Buf().u8(0xC0).u8(0).u16(0xFF01)).build();
    Bytes l_logs;
    for (uint32_t i = 0; i < 4; ++i)
    {
        Bytes l_log = LogBuilder().eid(0x50000001 + i).section("PS", 1, 0, 0x2700, l_src).build();
        l_logs.insert(l_logs.end(), l_log.begin(), l_log.end());
    }

    // A single entry whose 16-bit length field is 0xFFFF while only 72 bytes follow. The outer
    // length word holds the true 84 (an 8-byte head, a 4-byte entry head and 72 bytes).
    auto l_capture = [](uint32_t i_chip, uint16_t i_id) {
        Buf l_chips;
        l_chips.u32(i_chip).u32(1).u16(i_id).u16(0xFFFF).fill(72, 0x01);
        return Bytes(Buf().u32(static_cast<uint32_t>(l_chips.size())).bytes(l_chips.data()));
    };
    // Appended to two of the damaged seeds, so that another log follows each of them.
    Bytes l_next = LogBuilder().eid(0x50000002).ud(0x2700, 1, 1, Buf().str("next")).build();
    Bytes l_headerPast = LogBuilder()
                             .section("PS", 1, 0, 0x2700, SrcBuilder().word(2, 0xE0).flags(0x01).build())
                             .ud(0x2700, 1, 1, Buf().str("after"))
                             .build();
    Bytes l_cutCode = Buf().u8(0xC0).u8(0).u16(52).u8(204).u8(0x20).u8('H').u8(200).str("U1-P");
    Bytes l_cutCallout =
        LogBuilder().section("PS", 1, 0, 0x2700, SrcBuilder().word(2, 0xE0).callouts(l_cutCode).build()).build();
    // Appended after build, so l_next stays a log of its own rather than becoming a section of the
    // damaged one.
    l_headerPast.insert(l_headerPast.end(), l_next.begin(), l_next.end());
    l_cutCallout.insert(l_cutCallout.end(), l_next.begin(), l_next.end());
    return {
        {"damaged-callouts-past-section.bin", l_logs},
        {"damaged-callout-header-past-section.bin", l_headerPast},
        {"damaged-callout-cut-by-section.bin", l_cutCallout},
        {"damaged-capture-register-past-data.bin", hostLog(0xE500, 1, 1, l_capture(0x00210001, 0xF3D6))},
        {"damaged-capture-block-past-data.bin", hostLog(0xE500, 1, 1, l_capture(0x000D0001, 0xC8A5))},
    };
}

} // namespace

// rfind at position 0 tests only for a prefix. "core-eh.bin" and
// "damaged-callouts-past-section.bin" are left out, while "ud-2600-08-summary.bin" and
// "powr-trace.bin" are kept.
bool typicalSeed(const Seed& i_seed)
{
    return i_seed.name.rfind("core-", 0) != 0 && i_seed.name.rfind("damaged-", 0) != 0;
}

// Each kind function runs once, in the listed order, which fixes the order of the returned seeds.
// The seeds are moved out of each temporary vector, and every listed function must have the type
// std::vector<Seed>().
std::vector<Seed> allSeeds()
{
    std::vector<Seed> l_seeds;
    for (std::vector<Seed> (*l_kind)() : {coreSeeds, pluginSeeds, tolkSeeds, ffdcSeeds, describerSeeds, mirvcSeeds,
                                          plaskSeeds, nuvfSeeds, nuvfMemSeeds, powrSeeds, damagedSeeds})
        for (Seed& s : l_kind())
            l_seeds.push_back(std::move(s));
    return l_seeds;
}
