// Capture data (subsection type 1): the registers the diagnostics firmware
// captured, chip by chip, with the structured blocks among them handed to
// their decoders. Records of version 2 and later are compressed.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nuvf/nuvfcompress.h>
#include <nuvf/nuvfdecoders.h>
#include <nuvf/nuvfhash.h>
#include <nuvf/nuvftables.h>
#include <utilbufreader.h>
#include <vector>
#include <voskusrparser.h>
#include <voskutility.h>

namespace NUVF::KESTLE
{

namespace
{

/// Chip id that ends the list of chips.
constexpr uint32_t CHIP_LIST_END = 0xFFFFFFFF;

/// Decoder of a processor block; it takes the record over whatever it prints.
typedef bool (*ProcessorBlockDecoder)(void* i_data, uint32_t i_len, VoskUsrParser& i_parser);

using Util::hashName;

const vosk::HashItem<uint32_t, ProcessorBlockDecoder> g_processorBlocks[] = {
    {hashName("TOD_ERROR_DATA"), parseTodFfdcData},
    {hashName(LD_CR_FFDC::L2TITLE), parseL2LdCrFfdc},
    {hashName(LD_CR_FFDC::L3TITLE), parseL3LdCrFfdc},
};

/// Up to four bytes as a big-endian word, left-aligned.
uint32_t leftWord(const uint8_t* i_bytes, uint32_t i_count)
{
    uint32_t l_word = 0;
    for (uint32_t i = 0; i < 4; ++i)
        l_word = (l_word << 8) | (i < i_count ? i_bytes[i] : 0);
    return l_word;
}

/// Prints one register record that states i_size data bytes, of which the
/// capture bytes hold the first i_have at i_data.
void printRegister(VoskUsrParser& i_parser, uint16_t i_sigId, uint16_t i_size, const uint8_t* i_data,
                   uint32_t i_have, TARGETING::TYPE i_chipType)
{
    RegIdStruct l_reg;
    const RegisterIdTable& l_regs = GetRegisterIdTable();
    RegisterIdTable::const_iterator l_unit = l_regs.find(i_chipType);
    if (l_unit != l_regs.end())
    {
        std::map<uint32_t, RegIdStruct>::const_iterator l_row = l_unit->second.find(i_sigId);
        if (l_row != l_unit->second.end())
            l_reg = l_row->second;
    }
    char l_label[72];
    snprintf(l_label, sizeof(l_label), " %s", l_reg.name.c_str());

    if (i_size == 0)
    {
        i_parser.PrintString(l_label, "No Data Found");
        return;
    }
    // A block's decoder gets a private copy of the bytes present and their
    // count, never the stated length, which may claim up to 64 KB the data
    // does not hold. A copy of no bytes is still a buffer, so that a block
    // whose bytes are all missing prints as an empty block.
    std::unique_ptr<uint8_t[]> l_copy = std::make_unique<uint8_t[]>(i_have);
    std::copy(i_data, i_data + i_have, l_copy.get());
    const vosk::HashItem<uint32_t, ProcessorBlockDecoder>* l_block =
        vosk::TableLookup(static_cast<uint32_t>(i_sigId), g_processorBlocks, vosk::TableSize(g_processorBlocks));
    if (l_block)
    {
        l_block->iv_Val(l_copy.get(), i_have, i_parser);
        return;
    }
    if (parseMemCaptureBlock(i_sigId, l_copy.get(), i_have, i_parser, i_chipType))
        return;
    if (i_size <= 8)
    {
        // The bytes the data lacks read as zeros.
        uint32_t l_word1 = leftWord(i_data, std::min<uint32_t>(i_have, 4));
        uint32_t l_word2 = i_have > 4 ? leftWord(i_data + 4, i_have - 4) : 0;
        char l_value[100];
        snprintf(l_value, sizeof(l_value), "(0x%016llX) 0x%08x 0x%08x", static_cast<unsigned long long>(l_reg.addr),
                 l_word1, l_word2);
        i_parser.PrintString(l_label, l_value);
        return;
    }
    i_parser.PrintString(l_label, "");
    i_parser.PrintHexDump(i_data, i_have);
}

/// Walks the chips of the capture bytes; ends at the list's end marker or
/// where the bytes do not hold the next field.
void walkChips(VoskUsrParser& i_parser, UtilBufReader& io_capture)
{
    while (io_capture.has(4))
    {
        uint32_t l_chipId = io_capture.u32();
        if (l_chipId == CHIP_LIST_END || !io_capture.has(4))
            return;
        uint32_t l_regCount = io_capture.u32();

        TARGETING::TYPE l_type = TARGETING::TYPE_NA;
        char l_name[CHIP_NAME_SIZE];
        getTargetInfo(l_chipId, l_type, l_name, sizeof(l_name));
        // The line is bounded to a name's size, like the name itself.
        char l_chipLine[CHIP_NAME_SIZE + 16];
        snprintf(l_chipLine, sizeof(l_chipLine), "%s (0x%08x)", l_name, l_chipId);
        l_chipLine[CHIP_NAME_SIZE - 1] = '\0';
        i_parser.PrintString(l_chipLine, "*********************************************");

        for (uint32_t i = 0; i < l_regCount; ++i)
        {
            if (!io_capture.has(4))
                return;
            uint16_t l_sigId = io_capture.u16();
            uint16_t l_size = io_capture.u16();
            // A record that the capture bytes cut short is shown with the
            // bytes present; the next record test then ends the walk.
            uint32_t l_have = std::min<uint32_t>(l_size, io_capture.remaining());
            const uint8_t* l_bytes = io_capture.bytes(l_have);
            printRegister(i_parser, l_sigId, l_size, l_bytes, l_have, l_type);
        }
    }
}

} // namespace

bool parseCaptureData(void* i_buffer, uint32_t i_buflen, VoskUsrParser& i_parser, voskver_t i_ver)
{
    std::vector<uint8_t> l_buffer(CaptureDataSize, 0);
    const uint8_t* l_data = static_cast<const uint8_t*>(i_buffer);
    uint32_t l_len = i_buffer ? i_buflen : 0;
    const bool l_compressed = i_ver >= 2;
    if (l_compressed)
    {
        size_t l_size = l_buffer.size();
        NuvfCompressBuffer::uncompressBuffer(l_data, l_len, l_buffer.data(), l_size);
        l_data = l_buffer.data();
        l_len = static_cast<uint32_t>(l_size);
    }

    // The capture bytes end where the size word says or at the end of the
    // data, whichever comes first.
    UtilBufReader l_record(l_data, l_len);
    uint32_t l_captureSize = l_record.u32();
    uint32_t l_captureLen = l_record.failed() ? 0 : std::min(l_captureSize, l_record.remaining());
    UtilBufReader l_capture(l_record.bytes(l_captureLen), l_captureLen);

    i_parser.PrintBlank();
    i_parser.PrintHeading("NUV Capture Data");
    i_parser.PrintBlank();
    walkChips(i_parser, l_capture);
    i_parser.PrintBlank();

    if (!l_compressed)
    {
        i_parser.PrintHeading("Capture Buffer");
        return false;
    }
    i_parser.PrintHeading("Uncompressed Capture Buffer");
    i_parser.PrintBlank();
    i_parser.PrintHexDump(l_data, l_len);
    i_parser.PrintBlank();
    return true;
}

} // namespace NUVF::KESTLE
