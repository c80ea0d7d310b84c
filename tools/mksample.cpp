// Writes the sample input of the README: two logs of typical shape, then one
// log for every record kind and reference-code family that a plug-in decodes
// (the seed logs of the plug-ins), each with an entry ID of its own.

#include <cstdio>
#include "seeds.h"

using namespace testlog;

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }

    // A log of the service processor: reference code with two callouts,
    // extended user header, machine type and one user-data section.
    Bytes l_callouts = calloutSection({
        callout('M', "U78AB.001.WZS0001-P1", fruIdentity(0x1D, "01AB234", "2B4E", "YL10ABC12345")),
        callout('H', "U78AB.001.WZS0001-P2-C3", fruIdentity(0x1C, "02CD567", "52A1", "")),
    });
    Bytes l_src = SrcBuilder()
                      .word(2, 0x030000F0)
                      .word(3, 0x2B4E0010)
                      .word(5, 0x03000000)
                      .word(6, 0x12345678)
                      .refCode("B181A3C4")
                      .callouts(l_callouts)
                      .build();
    Bytes l_eh = ehBody("B181A3C4_01AB234");
    Bytes l_mt = Buf().fixed("9080-HEX", 8).fixed("13ABCDE", 12);
    Bytes l_log1 = LogBuilder()
                       .creator('E')
                       .eid(0x50001234)
                       .plid(0x90001234)
                       .cssver("FW950")
                       .subsystem(0x57)
                       .severity(0x40)
                       .eventType(0x00)
                       .actions(0xA800)
                       .actionStatus(0x01004300)
                       .section("PS", 1, 0, 0x2700, l_src)
                       .section("EH", 1, 0, 0x2700, l_eh)
                       .section("MT", 1, 0, 0x2700, l_mt)
                       .ud(0x2700, 1, 1, Buf().str("Power control network trace, entry 1").u32(0xDEADBEEF))
                       .build();

    // A log of the host firmware with a reference code of its own format.
    Bytes l_src2 = SrcBuilder().word(2, 0x000000E0).word(3, 0x00000A01).refCode("BC8A1234").build();
    Bytes l_log2 = LogBuilder()
                       .creator('B')
                       .eid(0x90000042)
                       .plid(0x90000042)
                       .phComp(0x0100)
                       .uhComp(0x0100)
                       .subsystem(0x8A)
                       .severity(0x20)
                       .actions(0x2000)
                       .section("PS", 1, 0, 0x0100, l_src2)
                       .ud(0x0100, 1, 1, Buf().str("Kestle string record").u8(0))
                       .build();

    Bytes l_all = concat({l_log1, l_log2});
    uint32_t l_eid = 0x50002000;
    for (Seed& s : allSeeds())
    {
        if (!typicalSeed(s))
            continue;
        setEid(s.bytes, l_eid++);
        l_all.insert(l_all.end(), s.bytes.begin(), s.bytes.end());
    }
    FILE* l_f = fopen(argv[1], "wb");
    if (!l_f || fwrite(l_all.data(), 1, l_all.size(), l_f) != l_all.size() || fclose(l_f) != 0)
    {
        perror(argv[1]);
        return 1;
    }
    return 0;
}
