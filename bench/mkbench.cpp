// Writes a large input for the benchmark: logs of every record kind in a
// realistic mix, made with the tests' log builder. Prints the number of logs
// and of bytes written.

#include <cstdio>
#include <cstdlib>
#include "seeds.h"

using namespace testlog;

namespace
{

// A large log of typical shape: a reference code with callouts, its extended
// header, secondary codes with describer rows, a 3 KB service-processor
// record and records of the host firmware, the hardware procedures, the
// embedded controller and the power component.
Bytes typicalLog(uint32_t i_n)
{
    static const Bytes s_callouts = calloutSection({
        callout('H', "U78AB.001.WZS0001-P1-C9", fruIdentity(0x1D, "01AB234", "2B4E", "YL10ABC12345")),
        callout('M', "U78AB.001.WZS0001-P2", fruIdentity(0x42, "ZorvSP01", "", "")),
    });
    static const Bytes s_eh = ehBody("SYMPTOM1");
    static const Bytes s_ssLong = SrcBuilder().word(2, 0x000000E0).word(3, 0x00002400).refCode("BC8A1A38").build();
    static const Bytes s_ssRepeated = SrcBuilder().word(2, 0x000000E0).word(3, 0x00000700).refCode("BC8A2409").build();
    Buf l_body;
    for (uint32_t i = 0; i < 3000 + (i_n % 7) * 100; ++i)
        l_body.u8(static_cast<uint8_t>(i * 7 + i_n));
    Bytes l_src = SrcBuilder().word(2, 0x030000F0).word(3, 0x2B4E0010).word(5, 0x00000100 + i_n)
                      .refCode("B181A3C4").callouts(s_callouts).build();
    Bytes l_mirv = Buf()
                       .u16(0xBEEF).u8(1).u8(0x42).u8(0x11).u8(2).u8(0x89).u16(0).u16(0x1234).u8(1)
                       .u8(2).u64(0x04).u8(3).u16(0)
                       .u8(1).u8(0).u16(0x0C15).u32(5).u64(i_n).u8(7).u8(1).u8(3).u8(1)
                       .u32(1).u32(2).u32(3).u16(200).u16(68)
                       .u8(1).u8(3).u16(64).fill(64, static_cast<uint8_t>(i_n));
    return LogBuilder()
        .creator(i_n % 2 ? 'B' : 'E')
        .section("PS", 1, 0, 0x2700, l_src)
        .section("EH", 1, 0, 0x2700, s_eh)
        .section("SS", 1, 0, 0x1A00, s_ssLong)
        .section("SS", 1, 0, 0x2400, s_ssRepeated)
        .ud(0x2700, 1, 1, l_body)
        .ud(0x0100, 1, 1, Buf().str("a string record of the host firmware").u8(0))
        .ud(0x0900, 1, 1, Buf().u32(i_n % 3 ? 0x00C06BE1 : 0x00ABCDEF))
        .ud(0x0900, 3, 1, Buf().u32(0x90000000 + i_n).u32(0xBC81))
        .ud(0x0900, 2, 1, Buf().u32(0xE21D2E10).u64(i_n))
        .section("SS", 1, 0, 0x2A00, SrcBuilder().word(3, 0x0400).word(9, 0x0E000070 + i_n % 8).refCode("BC002A17").build())
        .ud(0x2A00, 0, 1, l_mirv)
        .build();
}

} // namespace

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

    // One log in eight is a large log of typical shape: a reference code with
    // callouts, its extended header, secondary codes and several user-data
    // records of the service processor and the host firmware. The others are
    // the seed logs in turn: one small log for every record kind of every
    // plug-in, capture data and failure data among them.
    std::vector<Seed> l_seeds;
    for (Seed& s : allSeeds())
        if (typicalSeed(s))
            l_seeds.push_back(std::move(s));

    size_t l_written = 0;
    uint32_t l_n = 0;
    size_t l_next = 0;
    auto l_write = [&](Bytes& io_log) {
        setEid(io_log, 0x50000000 + l_n++);
        l_written += io_log.size();
        return fwrite(io_log.data(), 1, io_log.size(), l_f) == io_log.size();
    };
    while (l_written < l_target)
    {
        Bytes l_log;
        if (l_n % 8 == 0)
            l_log = typicalLog(l_n);
        else
        {
            l_log = l_seeds[l_next].bytes;
            l_next = (l_next + 1) % l_seeds.size();
        }
        if (!l_write(l_log))
        {
            perror(argv[1]);
            return 1;
        }
    }
    fclose(l_f);
    printf("%u logs, %zu bytes\n", l_n, l_written);
    return 0;
}
