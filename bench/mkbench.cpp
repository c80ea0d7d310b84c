// Writes a large input for the benchmark: many logs of typical shape, made
// with the tests' log builder.

#include <cstdio>
#include <cstdlib>
#include <logbuilder.h>

using namespace testlog;

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: %s OUTPUT MEGABYTES\n", argv[0]);
        return 2;
    }
    size_t l_target = static_cast<size_t>(atol(argv[2])) << 20;
    FILE* l_f = fopen(argv[1], "wb");
    if (!l_f)
    {
        perror(argv[1]);
        return 1;
    }

    Bytes l_callouts = calloutSection({
        callout('H', "U78AB.001.WZS0001-P1-C9", fruIdentity(0x1D, "01AB234", "2B4E", "YL10ABC12345")),
        callout('M', "U78AB.001.WZS0001-P2", fruIdentity(0x42, "ZorvSP01", "", "")),
    });
    Bytes l_eh = ehBody("SYMPTOM1");
    // Secondary reference codes with rows in the host firmware's describers.
    Bytes l_ssLong = SrcBuilder().word(2, 0x000000E0).word(3, 0x00002400).refCode("BC8A1A38").build();
    Bytes l_ssRepeated = SrcBuilder().word(2, 0x000000E0).word(3, 0x00000700).refCode("BC8A2409").build();
    // Thermal-management records: a summary, a power-cap summary and a thermal record.
    Bytes l_plaskSummary = Buf().bytes({0x01, 0x03, 0x05, 0x0A}).u32(7200).u16(2000).u16(2500).u16(3000)
                               .u16(3500).u16(4000).u16(0).u8(0x03).u8(1).u16(1500).u8(0);
    Buf l_plaskPcap;
    for (uint16_t i = 0; i < 36; ++i)
        l_plaskPcap.u16(static_cast<uint16_t>(200 + i));
    Bytes l_plaskThermal = Buf().u8(25).u8(0).u16(2).u16(300)
                               .u8(2).u8(1).u16(1000).u16(3000).u16(2900).u16(3100)
                               .u8(2).u16(0xFFFF).u16(2000).u16(1900).u16(2100)
                               .u8(2).u8(4).str("CPU0").u8(4).str("proc").bytes({45, 30, 80, 50})
                               .u8(5).str("DIMM3").u8(3).str("mem").bytes({38, 30, 60, 40});
    Bytes l_plaskSrc = SrcBuilder().word(3, 0x00008A00).word(9, 3).refCode("B18A2601").build();

    // The power component's trace (entries of several descriptions, a dump
    // continuation) and regulator telemetry, in the service processor's logs.
    Buf l_powrTrace;
    const uint32_t l_codes[] = {0x18EC0085, 0x18214F10, 0x1830A100, 0x19009000, 0x02410C01, 0x02423000,
                                0x18070102, 0x01001234, 0xFFFF0010, 0x00000000, 0x00000000, 0x182A0099};
    for (uint32_t i = 0; i < 48; ++i)
        l_powrTrace.u16(static_cast<uint16_t>(i * 37)).u8(0xFE).u16(0x0001).u8(0x02).u16(static_cast<uint16_t>(i * 37))
            .u32(l_codes[i % 12]);
    Buf l_powrVrm;
    l_powrVrm.u8(1).u16(2).bytes(bcdTime(0x2024, 0x05, 0x17, 0x10, 0x30, 0x00))
        .bytes(bcdTime(0x2024, 0x05, 0x17, 0x10, 0x31, 0x00)).u8(2);
    for (const char* l_rail : {"VDD", "VCS"})
        l_powrVrm.str(l_rail).u8(0).u16(2).u16(0).u8(3).u8(0).u16(0xD2B0).u8(16).u16(0xE0C8).u8(32).u16(0xFC00)
            .u16(1).u8(2).u8(1).u16(0xD2B4).u8(33).u16(0xE0CA);

    size_t l_written = 0;
    uint32_t l_n = 0;
    while (l_written < l_target)
    {
        Buf l_body;
        for (uint32_t i = 0; i < 3000 + (l_n % 7) * 100; ++i)
            l_body.u8(static_cast<uint8_t>(i * 7 + l_n));
        Bytes l_src = SrcBuilder().word(2, 0x030000F0).word(3, 0x2B4E0010).word(5, 0x00000100 + l_n)
                          .refCode("B181A3C4").callouts(l_callouts).build();
        // The embedded controller's error-log entry, with a binary entry;
        // decoded in the logs of the service processor.
        Bytes l_mirv = Buf()
                           .u16(0xBEEF).u8(1).u8(0x42).u8(0x11).u8(2).u8(0x89).u16(0).u16(0x1234).u8(1)
                           .u8(2).u64(0x04).u8(3).u16(0)
                           .u8(1).u8(0).u16(0x0C15).u32(5).u64(l_n).u8(7).u8(1).u8(3).u8(1)
                           .u32(1).u32(2).u32(3).u16(200).u16(68)
                           .u8(1).u8(3).u16(64).fill(64, static_cast<uint8_t>(l_n));
        Bytes l_log = LogBuilder()
                          .creator(l_n % 2 ? 'B' : 'E')
                          .eid(0x50000000 + l_n)
                          .section("PS", 1, 0, 0x2700, l_src)
                          .section("EH", 1, 0, 0x2700, l_eh)
                          .section("SS", 1, 0, 0x1A00, l_ssLong)
                          .section("SS", 1, 0, 0x2400, l_ssRepeated)
                          .ud(0x2700, 1, 1, l_body)
                          .ud(0x0100, 1, 1, Buf().str("a string record of the host firmware").u8(0))
                          .ud(0x0900, 1, 1, Buf().u32(l_n % 3 ? 0x00C06BE1 : 0x00ABCDEF))
                          .ud(0x0900, 3, 1, Buf().u32(0x90000000 + l_n).u32(0xBC81))
                          .ud(0x0900, 2, 1, Buf().u32(0xE21D2E10).u64(l_n))
                          .ud(0x0900, 2, 1, Buf().u32(0x0B2E062C).u32(l_n % 8).fill(48 + (l_n % 3) * 52, 0x5C))
                          .ud(0x0900, 2, 1, Buf().u32(l_n % 2 ? 0x3DFEF28C : 0x846D009C).u64(0x8000000F00012345ULL))
                          .section("SS", 1, 0, 0x2A00,
                                   SrcBuilder().word(3, 0x0400).word(9, 0x0E000070 + l_n % 8).refCode("BC002A17").build())
                          .ud(0x2A00, 0, 1, l_mirv)
                          .ud(0x2A00, 0xE0, 1, Buf().u8(1).u8(2).u8(0xE0).u16(16).u8(0).u16(0x55).u32(1).u32(l_n))
                          .ud(0x2700, 0, 1, l_powrTrace)
                          .ud(0x2700, 4, 1, l_powrVrm)
                          .build();
        if (fwrite(l_log.data(), 1, l_log.size(), l_f) != l_log.size())
        {
            perror(argv[1]);
            return 1;
        }
        l_written += l_log.size();
        if (l_n % 4 == 0)
        {
            Bytes l_plask = LogBuilder()
                                .eid(0x60000000 + l_n)
                                .section("PS", 1, 0, 0x2600, l_plaskSrc)
                                .ud(0x2600, 8, 1, l_plaskSummary)
                                .ud(0x2600, 18, 1, l_plaskPcap)
                                .ud(0x2600, 19, 2, l_plaskThermal)
                                .build();
            if (fwrite(l_plask.data(), 1, l_plask.size(), l_f) != l_plask.size())
            {
                perror(argv[1]);
                return 1;
            }
            l_written += l_plask.size();
        }
        if (l_n % 4 == 1)
        {
            // Hardware diagnostics: a reference code and capture data, plain
            // and compressed (the same bytes as literals, then a run).
            Buf l_chips;
            l_chips.u32(0x00210001).u32(2).u16(0xF3D6).u16(8).u64(0x8000000000000000ULL | l_n);
            l_chips.u16(0x506A).u16(16).fill(16, static_cast<uint8_t>(l_n));
            l_chips.u32(0x00050000).u32(2).u16(0x7B49).u16(12).u32(0x9A800000).u32(l_n).u32(2);
            l_chips.u16(0xE410).u16(8).u64(l_n);
            l_chips.u32(0x00060001).u32(1).u16(0xC6D1).u16(8).u32(0x12340000).u32(0xE001FFC0);
            l_chips.u32(0xFFFFFFFF);
            Bytes l_capture = Buf().u32(static_cast<uint32_t>(l_chips.size())).bytes(l_chips.data());
            Buf l_packed;
            for (size_t i = 0; i < l_capture.size(); ++i)
            {
                if (i % 8 == 0)
                    l_packed.u8(0x00);
                l_packed.u8(l_capture[i]);
            }
            l_packed.u8(0x80).u16(0x0005);
            Bytes l_nuvf = LogBuilder()
                               .creator('B')
                               .eid(0x70000000 + l_n)
                               .section("PS", 1, 0, 0xE500,
                                        SrcBuilder().refCode("B181E504").word(6, 0x00210001).word(7, l_n)
                                            .word(8, 0xBD1C0000 + l_n % 52).build())
                               .ud(0xE500, 1, 1, l_capture)
                               .ud(0xE500, 1, 2, l_packed)
                               .build();
            if (fwrite(l_nuvf.data(), 1, l_nuvf.size(), l_f) != l_nuvf.size())
            {
                perror(argv[1]);
                return 1;
            }
            l_written += l_nuvf.size();
        }
        if (l_n % 4 == 3)
        {
            // Hardware-diagnostics memory records: failure analysis with a
            // memory callout, an extended memory unit, and memory blocks.
            Bytes l_pfa = Buf().u32(0).u32(0).u32(1).u32(0x00050000).u32(0x00A02042).u32(0x80000000 | l_n)
                              .u32(0x00030020).u32(0x0103E300).u32(2).u32(0x00050000).bytes({1, 6, 0xE6})
                              .u32(0xA78C0800 | ((l_n % 72) << 8)).bytes({2, 2, 0})
                              .u32(1).u32(0x00050000).u32(0xDD24);
            Bytes l_mru = Buf().u32(0xA7CC0000 | ((l_n % 72) << 8)).u8(l_n % 9).u8(0xA0).fill(74, 0x21);
            Buf l_chips;
            l_chips.u32(0x000D0001).u32(3);
            l_chips.u16(0x7116).u16(14).bytes({0x05, 0x3A, 0x85, 0x01, 0x23, 0xF9, 0x45}).u8(l_n % 256)
                .bytes({0x10, 0, 0, 0, 0, 0});
            l_chips.u16(0x1716).u16(26).u8(0xC0).u8(l_n % 9).fill(6, 0)
                .bytes({0x0C, 0x05, 0x23, 0x81, 0x90, 0x12, 0x34, 0x29, 0x56})
                .bytes({0x01, 0x00, static_cast<uint8_t>(l_n % 64), 0x81, 0x05, 0x12, 0x34, 0x29, 0x56});
            l_chips.u16(0x031C).u16(21).u8(1).fill(20, static_cast<uint8_t>(l_n));
            l_chips.u32(0x00240003).u32(2);
            l_chips.u16(0x1D95).u16(14).bytes({0x2C, 0x01, 0, 5, 72, 10, 71, 0xFF, 4, 1, 2, 3, 4, 5});
            l_chips.u16(0x752E).u16(6).bytes({0x2F, 0x48, 0x09, 0xE1, 0x29, 0x40});
            l_chips.u32(0xFFFFFFFF);
            Bytes l_memory = LogBuilder()
                                 .creator('B')
                                 .eid(0x78000000 + l_n)
                                 .ud(0xE500, 51, 1, l_pfa)
                                 .ud(0xE500, 62, 1, l_mru)
                                 .ud(0xE500, 1, 1, Buf().u32(static_cast<uint32_t>(l_chips.size())).bytes(l_chips))
                                 .build();
            if (fwrite(l_memory.data(), 1, l_memory.size(), l_f) != l_memory.size())
            {
                perror(argv[1]);
                return 1;
            }
            l_written += l_memory.size();
        }
        ++l_n;
    }
    fclose(l_f);
    printf("%u logs, %zu bytes\n", l_n, l_written);
    return 0;
}
